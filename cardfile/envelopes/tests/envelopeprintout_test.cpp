// Tests of the envelope printout.
#include "cardfile/envelopes/envelopeprintout.h"

#include "platform/printer/currentprinter.h"
#include "platform/printer/printererror.h"
#include "platform/printer/recordingprinter.h"
#include "print/czcionki.h"
#include "print/drukarka.h"
#include "print/tests/storedfontsizes.h"

#include <gtest/gtest.h>

using cardfile::EnvelopeTexts;
using platform::CanvasFont;
using platform::Orientation;
using platform::RecordedCall;
using platform::RecordingPrinter;

namespace {

EnvelopeTexts newLayoutEnvelope()
{
    EnvelopeTexts e;
    e.spacing = QStringLiteral("5");
    e.senderLeft = QStringLiteral("5");
    e.senderTop = QStringLiteral("5");
    e.addressLeft = QStringLiteral("50");
    e.addressTop = QStringLiteral("50");
    e.sender = {QStringLiteral("Firma"), QStringLiteral("ul. Polna 1"), QStringLiteral("00-950 Wieś"),
                QStringLiteral("tel. 12")};
    e.form = QStringLiteral("Pan");
    e.recipient = {QStringLiteral("Jan"), QStringLiteral("Kowalski"), QStringLiteral("ul. Łąkowa 3"),
                   QStringLiteral("Kraków")};
    return e;
}

struct Point {
    int x, y;
};

} // namespace

class EnvelopePrintoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        czcionki::resetState();
        auto p = std::make_unique<RecordingPrinter>(600);
        printer = p.get();
        platform::setPrinter(std::move(p));
    }
    void TearDown() override
    {
        platform::setPrinter(nullptr);
        czcionki::resetState();
    }
    // Text positions in device pixels, in the order printed.
    std::vector<Point> textPositions() const
    {
        std::vector<Point> out;
        for (const RecordedCall &c : printer->calls(RecordedCall::Kind::TextOut))
            out.push_back({c.x1, c.y1});
        return out;
    }
    RecordingPrinter *printer = nullptr;
};

TEST_F(EnvelopePrintoutTest, NewLayoutPrintsAtTheWorkedPositions)
{
    // Name, style and colour reach every text call as they are set; the size of 12 is what becomes
    // the negative pixel height below.
    czcionki::CurrentFontName() = QStringLiteral("Courier");
    czcionki::CurrentFontSize() = 12;
    czcionki::CurrentSettings().setStyle(platform::StyleItalic);
    czcionki::CurrentSettings().setColor(0x000000FF);
    const EnvelopeTexts e = newLayoutEnvelope();
    cardfile::printEnvelope(e);

    CanvasFont font;
    font.name = QStringLiteral("Courier");
    font.height = -100; // 12 points at 600 dpi
    font.style = platform::StyleItalic;
    font.color = 0x000000FF;
    const quint32 paper = platform::white;
    // Worked at 24 pixels a unit: sender line k sits at x 5, y 5 + 1 + 5k (6, 11, 16, 21). The
    // form of address sits at the address position 50,50, which is 1200 pixels. Recipient line k
    // sits at x 50 + 5 = 55, y addressTop + senderTop + k × spacing (60 to 75). Portrait is set
    // both before the document and after it, even with no landscape asked.
    const QList<RecordedCall> expected = {
        RecordedCall::setOrientation(Orientation::Portrait),
        RecordedCall::beginDoc(),
        RecordedCall::textOut(5 * 24, 6 * 24, e.sender[0], font, paper),
        RecordedCall::textOut(5 * 24, 11 * 24, e.sender[1], font, paper),
        RecordedCall::textOut(5 * 24, 16 * 24, e.sender[2], font, paper),
        RecordedCall::textOut(5 * 24, 21 * 24, e.sender[3], font, paper),
        RecordedCall::textOut(1200, 1200, e.form, font, paper),
        RecordedCall::textOut(55 * 24, 60 * 24, e.recipient[0], font, paper),
        RecordedCall::textOut(55 * 24, 65 * 24, e.recipient[1], font, paper),
        RecordedCall::textOut(55 * 24, 70 * 24, e.recipient[2], font, paper),
        RecordedCall::textOut(55 * 24, 75 * 24, e.recipient[3], font, paper),
        RecordedCall::endDoc(),
        RecordedCall::setOrientation(Orientation::Portrait),
    };
    // The whole call list is compared, so any extra, missing or reordered call fails.
    EXPECT_EQ(printer->calls(), expected);
}

TEST_F(EnvelopePrintoutTest, PrintUnitsFollowTheResolution)
{
    // Positions scale with the resolution, so the form of address lands at 50 × 12 = 600.
    printer->setResolution(300, 300); // 12 device pixels a unit
    cardfile::printEnvelope(newLayoutEnvelope());
    const auto at = textPositions();
    ASSERT_EQ(at.size(), 9u);
    EXPECT_EQ(at[4].x, 600);
    EXPECT_EQ(at[4].y, 600);
    EXPECT_EQ(at[8].x, 55 * 12);
    EXPECT_EQ(at[8].y, 75 * 12);
}

TEST_F(EnvelopePrintoutTest, EmptyPositionsPrintAtTheOrigin)
{
    EnvelopeTexts e = newLayoutEnvelope();
    // Empty position texts read as zero and empty sender lines are still printed. Each sender line
    // lands at y (0 + 1) × 24 = 24 and the form of address at the origin. The recipient lines land
    // at x 0 + 5 = 5 units and y 0.
    e.spacing.clear();
    e.senderLeft.clear();
    e.senderTop.clear();
    e.addressLeft.clear();
    e.addressTop.clear();
    e.sender = {};
    cardfile::printEnvelope(e);
    const auto at = textPositions();
    ASSERT_EQ(at.size(), 9u) << "empty lines are printed too";
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(at[k].x, 0);
        EXPECT_EQ(at[k].y, 24);
    }
    EXPECT_EQ(at[4].x, 0);
    EXPECT_EQ(at[4].y, 0);
    for (int k = 5; k < 9; ++k) {
        EXPECT_EQ(at[k].x, 5 * 24);
        EXPECT_EQ(at[k].y, 0);
    }
}

TEST_F(EnvelopePrintoutTest, SpacingTextsAreReadAsIntegers)
{
    // Each case pairs a spacing text with the integer it is read as. Sender line k then sits at 5
    // + 1 + k × value units and recipient line k at 50 + 5 + k × value. "-5a" reads as 5, while
    // "-5" reads as -5.
    const struct {
        const char *spacing;
        int value;
    } cases[] = {
        {"12mm", 12}, {"-5a", 5}, {"-5", -5}, {"12.5", 12}, {" 7", 7}, {"", 0}, {"$A", 10}, {"0x10", 16},
    };
    for (const auto &c : cases) {
        // Clearing the recording restarts each case's indexes at the first text.
        printer->clear();
        EnvelopeTexts e = newLayoutEnvelope();
        e.spacing = QString::fromUtf8(c.spacing);
        cardfile::printEnvelope(e);
        const auto at = textPositions();
        ASSERT_EQ(at.size(), 9u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(at[k].y, (5 + 1 + k * c.value) * 24) << c.spacing << " sender " << k;
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(at[4 + k].y, (50 + 5 + k * c.value) * 24) << c.spacing << " recipient " << k;
    }
}

TEST_F(EnvelopePrintoutTest, SenderTopMovesTheRecipientLinesButNotTheFormOfAddress)
{
    EnvelopeTexts e = newLayoutEnvelope();
    e.senderTop = QStringLiteral("30");
    cardfile::printEnvelope(e);
    const auto at = textPositions();
    ASSERT_EQ(at.size(), 9u);
    EXPECT_EQ(at[0].y, 31 * 24);
    EXPECT_EQ(at[4].y, 50 * 24);
    EXPECT_EQ(at[5].y, (50 + 30 + 5) * 24);
    EXPECT_EQ(at[8].y, (50 + 30 + 20) * 24);
}

TEST_F(EnvelopePrintoutTest, LandscapeIsSetBeforeTheDocumentAndPortraitAfter)
{
    EnvelopeTexts e = newLayoutEnvelope();
    // Landscape is the very first call, ahead of beginDoc, and portrait the very last; the printer
    // is left in portrait.
    e.landscape = true;
    cardfile::printEnvelope(e);
    const QList<RecordedCall> calls = printer->calls();
    ASSERT_GE(calls.size(), 3);
    EXPECT_EQ(calls.front(), RecordedCall::setOrientation(Orientation::Landscape));
    EXPECT_EQ(calls[1], RecordedCall::beginDoc());
    EXPECT_EQ(calls.back(), RecordedCall::setOrientation(Orientation::Portrait));
    EXPECT_EQ(printer->orientation(), Orientation::Portrait);
}

TEST_F(EnvelopePrintoutTest, PictureRectangleRoundsLeftAndTopAndTruncatesRightAndBottom)
{
    // Each row gives a typed position and picture size, then the expected edges. The typed units
    // are scaled by 2.5 into device pixels. Left and top are rounded half to even, while right and
    // bottom, position plus size, are truncated toward zero.
    const struct {
        int xp, yp, w, h;
        int left, top, right, bottom;
    } cases[] = {
        {3, 2, 100, 40, 8, 5, 257, 105},    // 7.5 to even 8, 257.5 truncated
        {1, 5, 1, 1, 2, 12, 5, 15},         // 2.5 and 12.5 to even
        {0, 0, 0, 0, 0, 0, 0, 0},
        {-3, -1, 2, 1, -8, -2, -2, 0},      // -7.5 to even -8, -2.5 truncated toward zero
        {-10, 0, 1, 3, -25, 0, -22, 7},     // -22.5 truncated to -22, 7.5 truncated to 7
    };
    for (const auto &c : cases) {
        const QRect r = cardfile::envelopePictureRect(c.xp, c.yp, c.w, c.h);
        EXPECT_EQ(r.left(), c.left) << c.xp;
        EXPECT_EQ(r.top(), c.top) << c.yp;
        // QRect's right() and bottom() are inclusive, so x + width gives the exclusive edge that
        // was truncated.
        EXPECT_EQ(r.x() + r.width(), c.right) << c.xp;
        EXPECT_EQ(r.y() + r.height(), c.bottom) << c.yp;
    }
}

TEST_F(EnvelopePrintoutTest, PositionsAtTheEndsOfTheRangePrintWhereTheir32BitSumsAndProductsWrap)
{
    // The sender's position edits hold up to 50 characters, so the whole 32-bit range.
    const auto wrapped = [](long long v) { return std::int32_t(std::uint32_t(std::uint64_t(v))); };
    for (const std::int32_t v : {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 5, INT32_MAX}) {
        printer->clear();
        EnvelopeTexts e = newLayoutEnvelope();
        e.senderLeft = QString::number(v);
        e.senderTop = QString::number(v);
        e.spacing = QString::number(v);
        cardfile::printEnvelope(e);
        const std::vector<Point> at = textPositions();
        ASSERT_EQ(at.size(), 9u) << v;
        for (int k = 0; k < 4; ++k) {
            const std::int32_t line = wrapped(wrapped(v + 1LL) + (long long)k * v);
            EXPECT_EQ(at[std::size_t(k)].x, wrapped((long long)v * 24)) << v << " sender " << k;
            EXPECT_EQ(at[std::size_t(k)].y, wrapped((long long)line * 24)) << v << " sender " << k;
        }
        // The form of address depends on the address fields only, so sender values at the range
        // ends leave it at 50 units.
        EXPECT_EQ(at[4].x, 1200) << v;
        EXPECT_EQ(at[4].y, 1200) << v;
        for (int k = 1; k <= 4; ++k) {
            const std::int32_t y = wrapped(v + (long long)k * v);
            EXPECT_EQ(at[std::size_t(4 + k)].y, wrapped((50LL + y) * 24)) << v << " recipient " << k;
        }
    }
}

TEST_F(EnvelopePrintoutTest, PicturePositionsFarOffThePageStayOffIt)
{
    // Typed positions whose device pixels lie beyond any page, up to the ends of the 32-bit
    // range. The rectangle's own sums are taken too (its size, its corners again from it).
    const QRect page(0, 0, 20000, 30000);
    // Positions out past roughly ±400000000 units, which at 2.5 pixels a unit lie beyond a billion
    // pixels. Whatever the picture's size, the rectangle must not meet a 20000 by 30000 page. It
    // must also come back unchanged when rebuilt from its corner and size.
    const std::int32_t far[] = {INT32_MIN, INT32_MIN + 1, -858993460, -400000001, 400000000, 858993460,
                                INT32_MAX - 1, INT32_MAX};
    for (std::int32_t xp : far) {
        for (const QSize picture : {QSize(100, 40), QSize(16384, 16384), QSize(0, 0)}) {
            const QRect r = cardfile::envelopePictureRect(xp, xp, picture.width(), picture.height());
            EXPECT_FALSE(r.intersects(page)) << xp << " " << picture.width();
            EXPECT_EQ(QRect(r.topLeft(), r.size()), r) << xp;
            EXPECT_EQ(r.normalized().intersected(page), QRect()) << xp;
        }
        // Only the horizontal position is far, so the vertical edges still follow 2 and 40: top 5,
        // and inclusive bottom 42 × 2.5 − 1 = 104.
        const QRect onlyAcross = cardfile::envelopePictureRect(xp, 2, 100, 40);
        EXPECT_EQ(onlyAcross.top(), 5) << xp;
        EXPECT_EQ(onlyAcross.bottom(), 104) << xp;
    }
    // Far, but within reach: placed as near ones are.
    const QRect farRight = cardfile::envelopePictureRect(399999999, 0, 100, 40);
    EXPECT_EQ(farRight.left(), 999999998); // 999999997.5 to even
    EXPECT_EQ(farRight.right(), platform::farthestPixel - 1);
    // -400000000 × 2.5 is exactly -1000000000. The exclusive right edge is (-400000000 + 100) ×
    // 2.5 = -999999750, so the inclusive right is one below it.
    const QRect farLeft = cardfile::envelopePictureRect(-400000000, 0, 100, 40);
    EXPECT_EQ(farLeft.left(), -1000000000);
    EXPECT_EQ(farLeft.right(), -999999751); // -999999750 just outside
}

TEST_F(EnvelopePrintoutTest, PictureIsDrawnFirstInDevicePixelsWhateverTheResolution)
{
    // The picture rectangle scales the typed units by 2.5 whatever the resolution, so both
    // resolutions give the same rectangle. It is the third call, right after orientation and
    // beginDoc and before any text. The inclusive corner 256,104 is the exclusive 257,105 less
    // one.
    for (int dpi : {600, 300}) {
        printer->clear();
        printer->setResolution(dpi, dpi);
        EnvelopeTexts e = newLayoutEnvelope();
        e.picture = true;
        e.pictureLeft = QStringLiteral("3");
        e.pictureTop = QStringLiteral("2");
        e.image = QImage(100, 40, QImage::Format_RGB32);
        cardfile::printEnvelope(e);
        const QList<RecordedCall> calls = printer->calls();
        ASSERT_GE(calls.size(), 3);
        EXPECT_EQ(calls[2], RecordedCall::stretchDraw(QRect(QPoint(8, 5), QPoint(256, 104)), QSize(100, 40)))
            << dpi;
    }
}

TEST_F(EnvelopePrintoutTest, NoPictureWithoutTheTickOrWithoutAPicture)
{
    // Drawing needs both the tick and a non-null image: an image without the tick draws nothing,
    // and the tick with a null image draws nothing either.
    EnvelopeTexts e = newLayoutEnvelope();
    e.image = QImage(10, 10, QImage::Format_RGB32);
    cardfile::printEnvelope(e);
    EXPECT_TRUE(printer->calls(RecordedCall::Kind::StretchDraw).isEmpty());

    e.picture = true;
    e.image = QImage();
    cardfile::printEnvelope(e);
    EXPECT_TRUE(printer->calls(RecordedCall::Kind::StretchDraw).isEmpty());
}

namespace {
// A printer whose text drawing throws, so the error leaves printEnvelope while a document is open
// in landscape.
class FailingPrinter : public RecordingPrinter
{
protected:
    void drawText(int, int, const QString &) override
    {
        throw platform::PrinterError(QStringLiteral("Błąd sterownika"));
    }
};
} // namespace

TEST_F(EnvelopePrintoutTest, AFailingPrinterIsLeftWithoutADocumentAndInPortrait)
{
    auto p = std::make_unique<FailingPrinter>();
    FailingPrinter *failing = p.get();
    platform::setPrinter(std::move(p));
    EnvelopeTexts e = newLayoutEnvelope();
    e.landscape = true;
    EXPECT_THROW(cardfile::printEnvelope(e), platform::PrinterError);
    // Even after the throw, the printer is not printing, is in portrait, and its last recorded
    // call is the portrait reset.
    EXPECT_FALSE(failing->printing());
    EXPECT_EQ(failing->orientation(), Orientation::Portrait);
    EXPECT_EQ(failing->calls().back(), RecordedCall::setOrientation(Orientation::Portrait));
}

TEST_F(EnvelopePrintoutTest, StoredSizesOutOfRangePrintAtTheNearestUsableSize)
{
    // storedFontSizes pairs each stored size, out-of-range ones included, with the pixel height it
    // should print at. All nine texts must use that height.
    for (const StoredFontSize &c : storedFontSizes()) {
        printer->clear();
        czcionki::CurrentFontSize() = c.stored;
        cardfile::printEnvelope(newLayoutEnvelope());
        const QList<RecordedCall> texts = printer->calls(RecordedCall::Kind::TextOut);
        ASSERT_EQ(texts.size(), 9) << c.stored;
        for (const RecordedCall &t : texts)
            EXPECT_EQ(t.font.height, c.bodyHeight) << c.stored << " " << t.text.toStdString();
    }
}
