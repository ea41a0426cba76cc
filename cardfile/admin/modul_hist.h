// The history window: the last run, the data root and the installed version.
#pragma once

#include "platform/ui/lazywindow.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace Ui {
class Thisto_f;
}

// The history window: the last recorded run of the data root, the data root itself and the
// installed version. Recording a run needs none of its fields, so the main window calls
// PobierzDane before this window exists.
class Thisto_f : public platform::LazyWindow
{
    Q_OBJECT
public:
    explicit Thisto_f(QWidget *parent = nullptr);
    ~Thisto_f() override;

    void FormCreate();
    void SpeedButton1Click(); // Powrót
    void Timer1Timer();

    static void PobierzDane();
    static void ZapiszUruchomienia();

    const QString &DataRoot() const { return m_dataRoot; }
    Ui::Thisto_f *ui();

    // The shortened data root: whole up to 30 characters, else its last 31.
    static QString shortenedRoot(const QString &root);


private:
    struct Texts {
        QString lastDate, lastTime, runCount, root, rootHint, version;
    };
    void buildControls() override;
    void showTexts();

    std::unique_ptr<Ui::Thisto_f> m_ui;
    QTimer Timer1;
    QString m_dataRoot;
    Texts m_texts;
};

extern Thisto_f *histo_f;
