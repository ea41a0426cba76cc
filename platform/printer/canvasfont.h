#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QtGlobal>

namespace platform {

// Colour values as the programs store them: 0x00BBGGRR, or a system colour code
// (high byte 0xFF, low byte the system colour index).
constexpr quint32 windowTextColor = 0xFF000008;
constexpr quint32 windowColor = 0xFF000005;
constexpr quint32 black = 0x00000000;
constexpr quint32 white = 0x00FFFFFF;

// Style bits of a canvas font.
enum FontStyleBit : int {
    StyleBold = 0x1,
    StyleItalic = 0x2,
    StyleUnderline = 0x4,
    StyleStrikeOut = 0x8,
};

// The canvas font as the programs set it. Height is in device pixels: negative is the
// character height without internal leading (the em size), positive the cell height with
// it, 0 the canvas's default size.
struct CanvasFont
{
    QString name = defaultFamily();
    int height = 0;
    int style = 0;
    quint32 color = windowTextColor;

    static QString defaultFamily() { return QStringLiteral("Sans Serif"); }
    // Size used for height 0.
    static constexpr int defaultPoints = 8;

    bool operator==(const CanvasFont &o) const
    {
        return name == o.name && height == o.height && style == o.style && color == o.color;
    }
    bool operator!=(const CanvasFont &o) const { return !(*this == o); }
};

// A colour value on paper. System colours are those of a printed page: the window text
// is black and the window white, whatever the desktop theme.
QColor canvasColor(quint32 value);

// The QFont that draws `font` on a device of `dpiY` pixels per inch. Pixel sizes are
// device pixels of that device.
QFont canvasQFont(const CanvasFont &font, int dpiY);

} // namespace platform
