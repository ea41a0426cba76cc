#include "platform/ui/fontchoicedialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

QColor colorFromValue(std::uint32_t value)
{
    if ((value & 0xFF000000u) == 0xFF000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (value & 0xFFu) {
        case 5: return palette.color(QPalette::Base);       // window background
        case 8: return palette.color(QPalette::WindowText); // window text
        case 15: return palette.color(QPalette::Button);
        case 18: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::WindowText);
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::uint32_t valueFromColor(const QColor &color)
{
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8
           | std::uint32_t(color.blue()) << 16;
}

FontChoiceDialog::FontChoiceDialog(const FontChoice &initial, QWidget *parent)
    : QDialog(parent), m_initial(initial), m_color(initial.color)
{
    setWindowTitle(QStringLiteral("Czcionka"));
    m_fonts = new QFontDialog(this);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setWindowFlags(Qt::Widget);
    QFont font(initial.name.isEmpty() ? QFont().family() : initial.name);
    if (initial.size > 0)
        font.setPointSize(initial.size);
    font.setBold(initial.style & 1);
    font.setItalic(initial.style & 2);
    font.setUnderline(initial.style & 4);
    font.setStrikeOut(initial.style & 8);
    m_fonts->setCurrentFont(font);

    m_colorButton = new QPushButton(QStringLiteral("Kolor..."), this);
    m_colorButton->setAccessibleName(QStringLiteral("Kolor"));
    connect(m_colorButton, &QPushButton::clicked, this, &FontChoiceDialog::pickColor);
    showColor();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_colorButton);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(bottom);
}

void FontChoiceDialog::pickColor()
{
    const QColor c = QColorDialog::getColor(colorFromValue(m_color), this, QStringLiteral("Kolor"));
    if (!c.isValid())
        return;
    m_color = valueFromColor(c);
    m_colorPicked = true;
    showColor();
}

void FontChoiceDialog::showColor()
{
    QPixmap swatch(16, 16);
    swatch.fill(colorFromValue(m_color));
    m_colorButton->setIcon(QIcon(swatch));
}

FontChoice FontChoiceDialog::choice() const
{
    const QFont f = m_fonts->currentFont();
    FontChoice c;
    c.name = f.family();
    c.size = f.pointSize() > 0 ? f.pointSize() : qRound(f.pointSizeF());
    c.style = std::uint8_t((f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0)
                           | (f.strikeOut() ? 8 : 0));
    c.color = m_color;
    c.colorPicked = m_colorPicked;
    return c;
}

} // namespace platform
