#pragma once

#include "platform/ui/dialogs.h"

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

namespace platform {

// Font dialog with effects and colour: Qt's font chooser plus a colour button. What the user
// leaves alone comes back as it was given.
class FontChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FontChoiceDialog(const FontChoice &initial, QWidget *parent = nullptr);
    FontChoice choice() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The stored font as the font database has it: its face here, the style of its weight
    // and slant, the size in points.
    static QFont databaseFont(const QFont &wanted, int pointSize);
    void keepStyleAcrossFamilies(const QFont &font);
    void pickColor();
    void showColor();

    QFontDialog *m_fonts;
    QPushButton *m_colorButton;
    FontChoice m_initial;
    QFont m_shown; // the font the chooser opened on
    QFont m_last;
    bool m_adjusting = false;
    std::uint32_t m_color;
    bool m_colorPicked = false;
};

// 0x00BBGGRR, or a system colour code (0xFF0000nn) taken from the palette.
QColor colorFromValue(std::uint32_t value);
std::uint32_t valueFromColor(const QColor &color);

} // namespace platform
