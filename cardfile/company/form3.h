// The maker's card.
#pragma once

#include "platform/ui/lazywindow.h"

#include <QTimer>
#include <QWidget>
#include <memory>

namespace Ui {
class Tform3;
}

// The maker's card: the maker's details, the web page and a mail to the maker.
class Tform3 : public platform::LazyWindow
{
    Q_OBJECT
public:
    explicit Tform3(QWidget *parent = nullptr);
    ~Tform3() override;

    void SpeedButton1Click(); // Odwiedź witrynę www autora
    void SpeedButton2Click(); // Wyślij pocztę
    void SpeedButton3Click(); // Powrót
    void Timer1Timer();

    Ui::Tform3 *ui();

private:
    void buildControls() override;

    std::unique_ptr<Ui::Tform3> m_ui;
    QTimer Timer1;
};

extern Tform3 *form3;
