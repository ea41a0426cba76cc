#include "platform/ui/fontchoicedialog.h"

#include "platform/ui/caption.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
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
    setCaption(this, QStringLiteral("Czcionka"));
    m_fonts = new QFontDialog(this);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setWindowFlags(Qt::Widget);
    // The chooser is a dialog of its own: it would take Escape for itself and close inside
    // this one, and its lists keep Enter. Both keys belong to this dialog.
    m_fonts->installEventFilter(this);
    for (QWidget *child : m_fonts->findChildren<QWidget *>())
        child->installEventFilter(this);
    QFont wanted = initial.name.isEmpty() ? QFont() : QFont(initial.name);
    wanted.setBold(initial.style & 1);
    wanted.setItalic(initial.style & 2);
    wanted.setUnderline(initial.style & 4);
    wanted.setStrikeOut(initial.style & 8);
    m_fonts->setCurrentFont(databaseFont(wanted, initial.size > 0 ? initial.size : QFont().pointSize()));
    // What the chooser shows is the baseline: only what the user changes from it replaces the
    // stored values, so a face this machine lacks, or one the chooser spells otherwise, stays.
    m_shown = m_fonts->currentFont();
    m_last = m_shown;
    connect(m_fonts, &QFontDialog::currentFontChanged, this, &FontChoiceDialog::keepStyleAcrossFamilies);

    m_colorButton = new QPushButton(QStringLiteral("Kolor..."), this);
    m_colorButton->setAccessibleName(QStringLiteral("Kolor"));
    connect(m_colorButton, &QPushButton::clicked, this, &FontChoiceDialog::pickColor);
    showColor();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The chooser's own hidden OK would otherwise count as this dialog's default button.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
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

bool FontChoiceDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && (watched == m_fonts || m_fonts->isAncestorOf(static_cast<QWidget *>(watched)))) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Cancel)) {
            reject();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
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

QFont FontChoiceDialog::databaseFont(const QFont &wanted, int pointSize)
{
    // The face and style the font really gets here; the chooser's own lookup by style name
    // fails on names such as "Book" and then takes whatever style its list holds first.
    const QFontInfo matched(wanted);
    const QString family = matched.family();
    const QStringList styles = QFontDatabase::styles(family);
    auto fits = [&](const QString &style) {
        const QFont f = QFontDatabase::font(family, style, pointSize);
        return f.bold() == wanted.bold() && f.italic() == wanted.italic();
    };
    QString style = matched.styleName();
    if (!styles.contains(style) || !fits(style)) {
        // The plainest fitting style: "Bold" before "Condensed Bold".
        QString best;
        for (const QString &s : styles) {
            if (fits(s) && (best.isEmpty() || s.size() < best.size()))
                best = s;
        }
        if (!best.isEmpty())
            style = best;
    }
    QFont font = styles.contains(style) ? QFontDatabase::font(family, style, pointSize) : wanted;
    font.setPointSize(pointSize);
    font.setUnderline(wanted.underline());
    font.setStrikeOut(wanted.strikeOut());
    return font;
}

void FontChoiceDialog::keepStyleAcrossFamilies(const QFont &font)
{
    // A new family keeps the weight and slant that were chosen, not whatever style row the
    // chooser falls back to when the old style's name is not in the new family's list.
    const QFont before = m_last;
    m_last = font;
    if (m_adjusting || font.family() == before.family()
        || (font.bold() == before.bold() && font.italic() == before.italic()))
        return;
    QFont wanted(font.family());
    wanted.setBold(before.bold());
    wanted.setItalic(before.italic());
    wanted.setUnderline(font.underline());
    wanted.setStrikeOut(font.strikeOut());
    const int size = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    const QFont kept = databaseFont(wanted, size);
    if (kept.family() != font.family())
        return;
    m_adjusting = true;
    m_fonts->setCurrentFont(kept);
    m_adjusting = false;
    m_last = m_fonts->currentFont();
}

FontChoice FontChoiceDialog::choice() const
{
    const QFont f = m_fonts->currentFont();
    auto points = [](const QFont &font) {
        return font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    };
    FontChoice c = m_initial;
    if (f.family() != m_shown.family())
        c.name = f.family();
    if (points(f) != points(m_shown))
        c.size = points(f);
    auto bit = [&](std::uint8_t mask, bool now, bool shown) {
        if (now != shown)
            c.style = std::uint8_t(now ? c.style | mask : c.style & ~mask);
    };
    bit(1, f.bold(), m_shown.bold());
    bit(2, f.italic(), m_shown.italic());
    bit(4, f.underline(), m_shown.underline());
    bit(8, f.strikeOut(), m_shown.strikeOut());
    c.color = m_color;
    c.colorPicked = m_colorPicked;
    return c;
}

} // namespace platform
