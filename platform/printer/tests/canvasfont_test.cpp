/*
 * Tests for the canvas colour and font conversions. Colour values are laid out blue-green-red.
 * Font heights count as the em size when negative and as the cell height when positive, and zero
 * means the default. The tests also cover style bits and fixed-pitch faces, which stay fixed pitch
 * even when another face stands in.
 */
#include "platform/printer/canvasfont.h"

#include <QFontMetrics>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

TEST(CanvasColor, ValuesAreBgrAndSystemColoursArePaperColours)
{
    // Red sits in each value's low byte, so 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    // windowTextColor and windowColor map to black text on white paper.
    const struct {
        quint32 value;
        QColor expected;
    } cases[] = {
        {0x000000, QColor(0, 0, 0)},
        {0x0000FF, QColor(255, 0, 0)},
        {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {0x808000, QColor(0, 128, 128)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
        {windowTextColor, QColor(0, 0, 0)},
        {windowColor, QColor(255, 255, 255)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(canvasColor(c.value), c.expected) << std::hex << c.value;
}

TEST(CanvasQFont, NegativeHeightIsTheEmSizeInDevicePixels)
{
    const struct {
        int height;
        int dpi;
        int pixelSize;
    } cases[] = {
        {-50, 300, 50},
        {-50, 600, 50},
        {-1, 600, 1},
        {-200, 72, 200},
        // Height 0 is the canvas default: 8 points at the device's resolution.
        {0, 600, 67},
        {0, 300, 33},
        {0, 72, 8},
    };
    // For height 0, 8 points at 600 dpi is 8 * 600 / 72 = 66.7 pixels, expected as 67; at 300 dpi
    // 33.3 gives 33, and at 72 dpi exactly 8.
    for (const auto &c : cases) {
        CanvasFont f;
        f.height = c.height;
        EXPECT_EQ(canvasQFont(f, c.dpi).pixelSize(), c.pixelSize)
            << "height " << c.height << " at " << c.dpi << " dpi";
    }
}

TEST(CanvasQFont, PositiveHeightIsTheCellHeight)
{
    for (int height : {20, 50, 120}) {
        CanvasFont f;
        f.height = height;
        const QFont font = canvasQFont(f, 600);
        const QFontMetrics metrics(font);
        EXPECT_LT(font.pixelSize(), height) << "the cell includes the internal leading";
        // The measured ascent plus descent may miss the requested cell height by up to 2 pixels
        // either way.
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), height, 2) << height;
    }
}

TEST(CanvasQFont, HugeCellHeightsGiveAHugeEmSize)
{
    // -1000000 points at 600 dpi ask for a cell of 8333333 pixels.
    for (int height : {8333333, std::numeric_limits<int>::max()}) {
        CanvasFont f;
        f.height = height;
        const int em = canvasQFont(f, 600).pixelSize();
        // The em size must lie strictly between half the cell and the cell itself, so even INT_MAX
        // must still yield a large positive em size.
        EXPECT_GT(em, height / 2) << height;
        EXPECT_LT(em, height) << height;
    }
}

TEST(CanvasQFont, NameAndStyleBits)
{
    const struct {
        int style;
        bool bold, italic, underline, strikeOut;
    } cases[] = {
        {0, false, false, false, false},
        {StyleBold, true, false, false, false},
        {StyleItalic, false, true, false, false},
        {StyleUnderline, false, false, true, false},
        {StyleStrikeOut, false, false, false, true},
        {StyleBold | StyleItalic | StyleUnderline | StyleStrikeOut, true, true, true, true},
    };
    // Each flag must turn on only its own QFont attribute, and the all-flags case checks that they
    // combine.
    for (const auto &c : cases) {
        CanvasFont f;
        f.name = "DejaVu Serif";
        f.style = c.style;
        const QFont font = canvasQFont(f, 300);
        EXPECT_EQ(font.family(), "DejaVu Serif");
        EXPECT_EQ(font.bold(), c.bold) << c.style;
        EXPECT_EQ(font.italic(), c.italic) << c.style;
        EXPECT_EQ(font.underline(), c.underline) << c.style;
        EXPECT_EQ(font.strikeOut(), c.strikeOut) << c.style;
    }
}

TEST(CanvasQFont, FixedPitchFacesGetAFixedPitchFaceWhereverTheyAreMissing)
{
    // Whatever face stands in, narrow and wide letters take one advance.
    const auto fixed = [](const QString &name) {
        CanvasFont f;
        f.name = name;
        f.height = -75;
        const QFontMetricsF m(canvasQFont(f, 600));
        // In a proportional face ten i's and ten W's differ widely in advance; in a fixed-pitch
        // face the two agree within half a pixel.
        return qAbs(m.horizontalAdvance("iiiiiiiiii") - m.horizontalAdvance("WWWWWWWWWW")) < 0.5;
    };
    for (const char *name : {"Courier New", "Courier", "Lucida Console", "DejaVu Sans Mono"})
        EXPECT_TRUE(fixed(QString::fromUtf8(name))) << name;
    for (const char *name : {"Arial", "DejaVu Sans", "Sans Serif"})
        EXPECT_FALSE(fixed(QString::fromUtf8(name))) << name;
}
