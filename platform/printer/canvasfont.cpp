#include "platform/printer/canvasfont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>
#include <limits>

namespace platform {

QColor canvasColor(quint32 value)
{
    if ((value >> 24) == 0xFF)
        return (value & 0xFF) == (windowColor & 0xFF) ? QColor(Qt::white) : QColor(Qt::black);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

namespace {

// Em size whose ascent + descent is `cellHeight`; measured on a large reference size so
// hinting of small sizes does not skew the ratio.
int emForCellHeight(QFont font, int cellHeight)
{
    constexpr int reference = 1000;
    font.setPixelSize(reference);
    const QFontMetricsF metrics(font);
    const qreal cell = metrics.ascent() + metrics.descent();
    if (cell <= 0)
        return cellHeight;
    // In floating point: a large cell height times the reference overflows an int.
    const qreal em = qreal(cellHeight) * reference / cell;
    return qMax(1, int(std::lround(qMin(em, qreal(std::numeric_limits<int>::max())))));
}

// Fixed-pitch faces that settings files name, installed here or not: where the face is
// missing, its substitute must be fixed-pitch too, or columns of figures print ragged.
bool isFixedPitchFamily(const QString &family)
{
    static const QStringList known = {
        QStringLiteral("Courier New"),    QStringLiteral("Courier"),
        QStringLiteral("Lucida Console"), QStringLiteral("Lucida Sans Typewriter"),
        QStringLiteral("Consolas"),       QStringLiteral("Fixedsys"),
        QStringLiteral("Terminal"),
    };
    return known.contains(family, Qt::CaseInsensitive) || QFontDatabase::isFixedPitch(family);
}

} // namespace

QFont canvasQFont(const CanvasFont &font, int dpiY)
{
    const QString family = font.name.isEmpty() ? CanvasFont::defaultFamily() : font.name;
    QFont f(family);
    if (isFixedPitchFamily(family)) {
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    } else {
        f.setStyleHint(QFont::SansSerif);
    }
    f.setBold(font.style & StyleBold);
    f.setItalic(font.style & StyleItalic);
    f.setUnderline(font.style & StyleUnderline);
    f.setStrikeOut(font.style & StyleStrikeOut);
    // Kerning would make widths differ from the advance sums the layouts assume.
    f.setKerning(false);

    if (font.height < 0)
        f.setPixelSize(-font.height);
    else if (font.height > 0)
        f.setPixelSize(emForCellHeight(f, font.height));
    else
        f.setPixelSize(qMax(1, int(std::lround(CanvasFont::defaultPoints * dpiY / 72.0))));
    return f;
}

} // namespace platform
