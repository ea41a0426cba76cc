// The company data window.
#pragma once

#include "platform/ui/lazywindow.h"

#include <QWidget>
#include <array>
#include <memory>

class QLineEdit;
namespace Ui {
class Tfirma_f;
}

// The user's own company lines: name and address, tax number, bank and account.
class Tfirma_f : public platform::LazyWindow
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


private:
    void buildControls() override;
    void showCompanyLines();

    std::unique_ptr<Ui::Tfirma_f> m_ui;
};

extern Tfirma_f *firma_f;
