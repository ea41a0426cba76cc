#pragma once

#include "companions/uwaga/porada.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class Tuwaga_f;
}

// The tip of the day: shown, editable, written back at every close with the show flag.
class Tuwaga_f : public QWidget
{
    Q_OBJECT
public:
    explicit Tuwaga_f(QWidget *parent = nullptr);
    ~Tuwaga_f() override;

    void FormCreate();
    void FormCloseQuery();

    Ui::Tuwaga_f *ui() { return m_ui.get(); }
    // The memo's lines as they are written to the tip file.
    QStringList memoLines() const;

    QString DataDirectory;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::Tuwaga_f> m_ui;
    uwaga::LoadedTip m_loadedTip;
};

extern Tuwaga_f *uwaga_f;
