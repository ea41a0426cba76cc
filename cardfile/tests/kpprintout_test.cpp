/*
 * Tests the voucher printout by installing a 600 dpi recording printer as the current printer,
 * running wkp::printVoucher and comparing the recorded calls with calls rebuilt from the layout in
 * print units. expectedCopy converts layout units into device pixels through kUnit and writes out
 * one copy, and the main test expects two such copies between a single beginDoc and endDoc. That
 * test runs for kinds 1 and 2, each in black and in colour. Two further tests check an unknown
 * kind and how stored font sizes map to printed heights.
 */
#include "cardfile/kpprintout.h"
#include "platform/printer/canvasfont.h"
#include "platform/printer/currentprinter.h"
#include "platform/printer/recordingprinter.h"
#include "print/tests/storedfontsizes.h"

#include <gtest/gtest.h>

using platform::CanvasFont;
using platform::RecordedCall;

namespace {

// Colours the printout uses in colour mode; expectedCopy turns each of them into 0 for a black
// page, because black mode keeps the black set at the start of the job.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kTeal = 0x808000;
constexpr int kUnit = 24; // 600 dpi / 25

// Only rows 0 and 9 carry text, yet the empty rows are still printed as empty text calls. The
// total 123.45 matches the words line written into expectedCopy, and the payer's fourth line is
// empty.
wkp::VoucherPage samplePage(std::uint8_t kind, bool colour)
{
    wkp::VoucherPage p;
    p.kind = kind;
    p.colour = colour;
    p.number = QStringLiteral("7");
    p.suffix = QStringLiteral("2006");
    p.date = QStringLiteral("05/03/2026");
    p.company = {QStringLiteral("Firma"), QStringLiteral("ul. Polna 1"), QStringLiteral("00-001 Wieś"),
                QStringLiteral("NIP 123")};
    p.payer = {QStringLiteral("Jan Kowal"), QStringLiteral("ul. Długa 2"), QStringLiteral("Kraków"), QString()};
    p.titles[0] = QStringLiteral("Zaliczka");
    p.titles[9] = QStringLiteral("Czynsz");
    p.amounts[0] = QStringLiteral("  100.00");
    p.amounts[9] = QStringLiteral("   23.45");
    p.total = QStringLiteral("  123.45");
    p.fontName = QStringLiteral("Arial");
    p.fontSize = 10;
    return p;
}

CanvasFont font(const char *name, int height, int style, quint32 colour)
{
    CanvasFont f;
    f.name = QString::fromUtf8(name);
    f.height = height;
    f.style = style;
    f.color = colour;
    return f;
}

// One copy as the page must show it, written out from the layout in print units.
QList<RecordedCall> expectedCopy(const wkp::VoucherPage &p, int a)
{
    // In black mode the pen and every font colour become 0, so one set of expectations serves both
    // parameter values.
    const quint32 pen = p.colour ? kRed : 0;
    const auto colour = [&](quint32 c) { return p.colour ? c : 0u; };
    // Layout units become device corners: rect(10, 3, 170, 1) draws from (240, 72) to (4320, 96)
    // with a white brush.
    const auto rect = [&](int x, int y, int w, int h) {
        return RecordedCall::rectangle(x * kUnit, y * kUnit, (x + w) * kUnit, (y + h) * kUnit, pen,
                                       platform::white);
    };
    const auto text = [&](int x, int y, const QString &t, const CanvasFont &f) {
        return RecordedCall::textOut(x * kUnit, y * kUnit, t, f, platform::white);
    };
    // 10 pt at 600 dpi is 83 pixels, 15 pt 125, 9 pt 75.
    const CanvasFont title = font("Arial", -125, 1, colour(kTeal));
    const CanvasFont body = font("Arial", -83, 0, 0);
    const CanvasFont bold = font("Arial", -83, 1, 0);
    const CanvasFont red = font("Arial", -83, 0, colour(kRed));
    // The amounts column, "Razem" and the total use Courier New at 9 points, whatever the page's
    // fontSize is.
    const CanvasFont amounts = font("Courier New", -75, 0, 0);

    QList<RecordedCall> c;
    c << rect(10, a + 3, 170, 1);
    c << text(10, a + 6,
              (p.kind == 1 ? QStringLiteral("Dowód wpłaty KP nr ") : QStringLiteral("Dowód wypłaty KW nr "))
                  + p.number + QLatin1Char('/') + p.suffix,
              title);
    c << text(155, a + 6, p.date, title);
    c << text(10, a + 12, QStringLiteral("Wystawił :"), body);
    c << text(100, a + 12, p.kind == 1 ? QStringLiteral("Od kogo :") : QStringLiteral("Komu :"), body);
    c << rect(10, a + 16, 80, 20);
    for (int k = 0; k < 4; ++k)
        c << text(12, a + 17 + 4 * k, p.company[std::size_t(k)], red);
    c << rect(100, a + 16, 80, 20);
    for (int k = 0; k < 4; ++k)
        c << text(102, a + 17 + 4 * k, p.payer[std::size_t(k)], red);
    c << text(12, a + 40, QStringLiteral("Tytułem"), bold);
    c << text(152, a + 40, QStringLiteral("Kwota"), bold);
    for (int i = 0; i < 10; ++i) {
        c << rect(10, a + 45 + 5 * i, 140, 5);
        c << text(12, a + 46 + 5 * i, p.titles[std::size_t(i)], body);
    }
    // Eleven boxes are drawn, and the last one, at a + 95, holds no amount; "Razem" and the total
    // are written beside it at a + 96.
    for (int i = 0; i <= 10; ++i) {
        c << rect(150, a + 45 + 5 * i, 30, 5);
        if (i < 10)
            c << text(152, a + 46 + 5 * i, p.amounts[std::size_t(i)], amounts);
    }
    c << text(135, a + 96, QStringLiteral("Razem"), amounts);
    c << text(152, a + 96, p.total, amounts);
    // At the body face these words fit on one line, so exactly one call is expected for them.
    c << text(12, a + 95, QStringLiteral("Słownie :sto dwadzieścia trzy złotych czterdzieści pięć groszy"), body);
    for (int x : {10, 35, 60, 85})
        c << rect(x, a + 105, 25, 5);
    c << rect(110, a + 105, 70, 5);
    const std::pair<int, const char *> captions[] = {
        {11, "wystawił"}, {36, "sprawdził"}, {61, "zatwierdził"}, {86, "raport kasowy"}, {111, "pokwitowanie kwoty"}};
    for (const auto &[x, caption] : captions)
        c << text(x, a + 106, QString::fromUtf8(caption), red);
    for (int x : {10, 35, 60, 85})
        c << rect(x, a + 110, 25, 10);
    c << rect(110, a + 110, 70, 10);
    return c;
}

// Each test installs a fresh recording printer and removes it in TearDown, so later tests start
// with no printer set.
class KpPrintoutTest : public ::testing::TestWithParam<std::pair<int, bool>>
{
protected:
    void SetUp() override
    {
        auto p = std::make_unique<platform::RecordingPrinter>(600);
        printer = p.get();
        platform::setPrinter(std::move(p));
    }
    void TearDown() override { platform::setPrinter(nullptr); }
    platform::RecordingPrinter *printer = nullptr;
};

} // namespace

TEST_P(KpPrintoutTest, TwoCopiesOnOnePage)
{
    const auto [kind, colour] = GetParam();
    const wkp::VoucherPage page = samplePage(std::uint8_t(kind), colour);
    wkp::printVoucher(page);

    // The second copy starts 140 units lower on the same page, inside the same document.
    QList<RecordedCall> expected;
    expected << RecordedCall::beginDoc();
    expected << expectedCopy(page, 0);
    expected << expectedCopy(page, 140);
    expected << RecordedCall::endDoc();
    const QList<RecordedCall> &calls = printer->calls();
    // Checking the size first keeps the loop's indexing in range and reports a missing or extra
    // call as a single failure.
    ASSERT_EQ(calls.size(), expected.size());
    for (int i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], expected[i]) << "call " << i;
}

INSTANTIATE_TEST_SUITE_P(KindsAndColours, KpPrintoutTest,
                         ::testing::Values(std::pair{1, false}, std::pair{1, true}, std::pair{2, false},
                                           std::pair{2, true}));

// Kind 0 is neither 1 nor 2, so the title line and the "Od kogo" / "Komu" caption are skipped,
// while the date and the rest still print.
TEST(KpPrintoutOther, UnknownKindPrintsNoTitleAndNoSecondCaption)
{
    auto p = std::make_unique<platform::RecordingPrinter>(600);
    platform::RecordingPrinter *printer = p.get();
    platform::setPrinter(std::move(p));
    wkp::printVoucher(samplePage(0, false));
    for (const RecordedCall &call : printer->calls(RecordedCall::Kind::TextOut)) {
        EXPECT_FALSE(call.text.startsWith(QStringLiteral("Dowód"))) << call.text.toStdString();
        EXPECT_NE(call.text, QStringLiteral("Komu :"));
        EXPECT_NE(call.text, QStringLiteral("Od kogo :"));
    }
    platform::setPrinter(nullptr);
}

TEST(KpPrintoutOther, StoredSizesOutOfRangePrintAtTheNearestUsableSize)
{
    // A new printer for each stored size keeps the calls of one run apart from the next.
    for (const StoredFontSize &c : storedFontSizes()) {
        auto p = std::make_unique<platform::RecordingPrinter>(600);
        platform::RecordingPrinter *printer = p.get();
        platform::setPrinter(std::move(p));
        wkp::VoucherPage page = samplePage(1, false);
        page.fontSize = c.stored;
        wkp::printVoucher(page);

        int titles = 0, bodies = 0;
        for (const RecordedCall &call : printer->calls(RecordedCall::Kind::TextOut)) {
            if (call.text.startsWith(QStringLiteral("Dowód wpłaty KP nr ")) || call.text == page.date) {
                EXPECT_EQ(call.font.height, c.titleHeight) << c.stored;
                ++titles;
            } else if (call.text == QStringLiteral("Wystawił :") || call.text == QStringLiteral("Tytułem")
                       || call.text == page.titles[0]) {
                EXPECT_EQ(call.font.height, c.bodyHeight) << c.stored;
                ++bodies;
            } else if (call.text == QStringLiteral("Razem")) {
                EXPECT_EQ(call.font.height, -75) << "the amounts keep their own size";
            }
        }
        // The title and the date on each of the two copies make 4; "Wystawił", "Tytułem" and the
        // first title row on each copy make 6.
        EXPECT_EQ(titles, 4) << c.stored;
        EXPECT_EQ(bodies, 6) << c.stored;
        platform::setPrinter(nullptr);
    }
}
