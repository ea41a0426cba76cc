#pragma once

#include <QWidget>
#include <array>
#include <memory>

class QLineEdit;
namespace Ui {
class Tfirma_f;
}

// The user's own company lines: name and address, tax number, bank and account.
class Tfirma_f : public QWidget
{
    Q_OBJECT
public:
    explicit Tfirma_f(QWidget *parent = nullptr);
    ~Tfirma_f() override;

    void FormCreate();
    void SpeedButton2Click(); // Akceptuj
    void SpeedButton1Click(); // Rezygnuj

    std::array<QLineEdit *, 6> lines();
    Ui::Tfirma_f *ui();

    // The controls are built when the window is first shown: start-up only loads the data.
    void setVisible(bool visible) override;

private:
    void ensureUi();
    void showCompanyLines();

    std::unique_ptr<Ui::Tfirma_f> m_ui;
};

extern Tfirma_f *firma_f;
