/*
 * Pixel checks of the shared canvas painting code. Each test paints onto an image, by default 200
 * by 100 and filled with gray, and then inspects pixels, so any pixel still gray was left
 * untouched. The tests cover the rectangle's outline and fill, where text lands and its colour and
 * background box, coordinates at the far ends of the int range, and stretched images.
 */
#include "platform/printer/canvaspainting.h"

#include <QFontMetrics>
#include <QPainter>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const QColor gray(128, 128, 128);
// Canvas colours are blue-green-red, so 0x0000FF is pure red and 0x00FFFF is red plus green, which
// is yellow.
constexpr quint32 red = 0x0000FF;
constexpr quint32 yellow = 0x00FFFF;

QImage paint(const std::function<void(QPainter &)> &draw, QSize size = QSize(200, 100))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(gray);
    QPainter painter(&image);
    draw(painter);
    // The painter is ended before the image is returned, so all drawing has reached the image.
    painter.end();
    return image;
}

bool isDark(QRgb rgb)
{
    // A qGray value below 64 counts as ink; the gray background at 128 and yellow at about 215 are
    // well above it.
    return qGray(rgb) < 64;
}

QFont testFont(int height)
{
    CanvasFont f;
    f.height = height;
    // A negative height is the em size in pixels at any resolution, so testFont(-40) gives
    // 40-pixel type.
    return canvasQFont(f, 300);
}

} // namespace

TEST(CanvasPainting, RectangleIsOutlinedOnePixelWideAndFilled)
{
    // Corners given either way round must paint the same picture. For (5,5)-(15,12), the outline
    // takes columns 5 to 14 and rows 5 to 11, and column 15 and row 12 stay gray.
    for (bool reversed : {false, true}) {
        const QImage image = paint([&](QPainter &p) {
            if (reversed)
                paintRectangle(p, 15, 12, 5, 5, red, yellow);
            else
                paintRectangle(p, 5, 5, 15, 12, red, yellow);
        });
        const struct {
            int x, y;
            QColor expected;
        } pixels[] = {
            {5, 5, Qt::red},     {14, 5, Qt::red},    {5, 11, Qt::red},  {14, 11, Qt::red},
            {10, 5, Qt::red},    {14, 8, Qt::red},    {6, 6, Qt::yellow}, {13, 10, Qt::yellow},
            {15, 8, gray},       {10, 12, gray},      {4, 8, gray},       {10, 4, gray},
        };
        for (const auto &px : pixels)
            EXPECT_EQ(image.pixelColor(px.x, px.y), px.expected)
                << "(" << px.x << ", " << px.y << ")" << (reversed ? " reversed" : "");
    }
}

TEST(CanvasPainting, TextHasItsTopLeftAtThePointOnABrushColouredBox)
{
    const QFont font = testFont(-40);
    const int x = 10, y = 20;
    const QImage image = paint([&](QPainter &p) { paintText(p, x, y, "HH", font, black, yellow); });

    // The metrics come from a painter on an image, the same kind of device the text was painted
    // on.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter measure(&probe);
    measure.setFont(font);
    const QFontMetrics m = measure.fontMetrics();
    // The box is inclusive: the advance minus one is the last yellow column, and ascent plus
    // descent minus one is the last yellow row.
    const int right = x + m.horizontalAdvance("HH") - 1;
    const int bottom = y + m.ascent() + m.descent() - 1;
    measure.end();

    EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(right, y), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(x, bottom), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(x - 1, y), gray);
    EXPECT_EQ(image.pixelColor(x, y - 1), gray);
    EXPECT_EQ(image.pixelColor(right + 1, y), gray);
    EXPECT_EQ(image.pixelColor(x, bottom + 1), gray);

    // The capitals stand on the baseline at y + ascent.
    int lowestInk = -1;
    // H has no descender, so the lowest dark row inside the box is expected within one row of the
    // last row above the baseline.
    for (int row = y; row <= bottom; ++row)
        for (int col = x; col <= right; ++col)
            if (isDark(image.pixel(col, row)))
                lowestInk = row;
    EXPECT_NEAR(lowestInk, y + m.ascent() - 1, 1);
}

TEST(CanvasPainting, TextAtTheEndsOfTheCoordinateRangePaintsNothingOnThePage)
{
    // Printouts pass on positions that stored numbers gave, products wrapped and all.
    const QFont font = testFont(-40);
    const struct {
        int x, y;
    } far[] = {
        {INT_MAX, 0}, {0, INT_MAX}, {INT_MAX - 3, INT_MAX - 3}, {INT_MAX - 20, 10},
        {INT_MIN, 0}, {0, INT_MIN}, {INT_MIN, INT_MIN},
    };
    // Text at any of these positions lies wholly off the image, so the result must equal a fresh
    // gray image. Near INT_MAX, adding the text's width to x would pass the int range.
    for (const auto &p : far) {
        const QImage image = paint([&](QPainter &painter) { paintText(painter, p.x, p.y, "HH", font, black, yellow); });
        QImage untouched(image.size(), QImage::Format_RGB32);
        untouched.fill(gray);
        EXPECT_EQ(image, untouched) << p.x << ", " << p.y;
    }
}

TEST(CanvasPainting, RectangleReachingPastBothEndsOfTheRangeCoversThePage)
{
    // The rectangle spans the whole int range, so its outline lies far outside the image and every
    // visible pixel must be brush yellow.
    const QImage image = paint([](QPainter &p) { paintRectangle(p, INT_MIN, INT_MIN, INT_MAX, INT_MAX, red, yellow); });
    QImage filled(image.size(), QImage::Format_RGB32);
    filled.fill(Qt::yellow);
    EXPECT_EQ(image, filled);
}

TEST(CanvasPainting, TextInTheFontColour)
{
    const QImage image = paint([&](QPainter &p) {
        // Twenty full-block characters (U+2588) in 60-pixel type cover far more than 100 pixels
        // with solid red ink.
        paintText(p, 0, 0, QString(20, QChar(0x2588)), testFont(-60), red, white);
    });
    int redPixels = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int col = 0; col < image.width(); ++col)
            if (image.pixelColor(col, row) == QColor(Qt::red))
                ++redPixels;
    EXPECT_GT(redPixels, 100);
}

TEST(CanvasPainting, RectangleDrawnAfterTextCoversIt)
{
    const QFont font = testFont(-30);
    const QImage image = paint([&](QPainter &p) {
        paintText(p, 20, 20, "Koperta", font, black, white);
        paintRectangle(p, 10, 10, 190, 90, red, yellow);
    });
    // Only the interior from (11,11) to (188,88) is checked, because the red outline falls on
    // columns 10 and 189 and on rows 10 and 89.
    for (int row = 11; row < 89; ++row)
        for (int col = 11; col < 189; ++col)
            ASSERT_EQ(image.pixelColor(col, row), QColor(Qt::yellow)) << col << ", " << row;
}

TEST(CanvasPainting, PictureIsStretchedIntoTheRectangle)
{
    // A 2 by 1 picture stretched to 40 by 20 turns each source pixel into a 20 by 20 block: red at
    // columns 10 to 29 and blue at columns 30 to 49.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::blue);
    const QImage image = paint([&](QPainter &p) {
        paintStretched(p, QRect(10, 10, 40, 20), picture);
        paintStretched(p, QRect(100, 10, 40, 20), QImage()); // no picture: nothing
    });
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(12, 28), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(47, 28), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(9, 20), gray);
    EXPECT_EQ(image.pixelColor(50, 20), gray);
    EXPECT_EQ(image.pixelColor(10, 30), gray);
    // (120,20) lies inside the second target, which must stay gray because that image was null.
    EXPECT_EQ(image.pixelColor(120, 20), gray);
}
