#pragma once

#include "platform/ui/dialogs.h"

#include <QColor>
#include <QDialog>

class QFontDialog;
class QPushButton;

namespace platform {

// Font dialog with effects and colour: Qt's font chooser plus a colour button.
class FontChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FontChoiceDialog(const FontChoice &initial, QWidget *parent = nullptr);
    FontChoice choice() const;

private:
    void pickColor();
    void showColor();

    QFontDialog *m_fonts;
    QPushButton *m_colorButton;
    FontChoice m_initial;
    std::uint32_t m_color;
    bool m_colorPicked = false;
};

// 0x00BBGGRR, or a system colour code (0xFF0000nn) taken from the palette.
QColor colorFromValue(std::uint32_t value);
std::uint32_t valueFromColor(const QColor &color);

} // namespace platform
