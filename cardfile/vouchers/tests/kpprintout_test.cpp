// Tests of the voucher printout, both copies on one page.
#include "cardfile/vouchers/kpprintout.h"
#include "platform/printer/canvasfont.h"
#include "platform/printer/currentprinter.h"
#include "platform/printer/qtprinter.h"
#include "platform/printer/recordingprinter.h"
#include "platform/printer/tests/pdfwords.h"
#include "platform/system/tests/qtprinters.h"
#include "print/tests/storedfontsizes.h"

#include <QFontMetrics>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using platform::CanvasFont;
using platform::RecordedCall;

namespace {

// Colours as the recorded pens and fonts carry them; in a black-and-white page every one of them
// is expected as 0.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kTeal = 0x808000;
// One layout unit is 24 printer pixels at 600 dpi. For example, rect(10, 3, 170, 1) records 240,72
// to 4320,96.
constexpr int kUnit = 24; // 600 dpi / 25

// Only the first and last title and amount rows are filled, to pin both ends of the table. The
// fourth payer line is empty, and amounts are space-padded as displayed. The total 123.45 must
// stay in step with the fixed words line in expectedCopy.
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

CanvasFont font(const QString &name, int height, int style, quint32 colour)
{
    CanvasFont f;
    f.name = name;
    f.height = height;
    f.style = style;
    f.color = colour;
    return f;
}

// The face of the titles and the body, and their heights at 600 dpi.
struct Faces {
    // The heights below are negative pixel heights, as the printer records them.
    const char *name; // null: the printer's default face
    int title;
    int body;
};
// 10 pt at 600 dpi is 83 pixels, 15 pt 125.
constexpr Faces kArial10{"Arial", -125, -83};

// One copy as the page must show it, written out from the layout in print units.
QList<RecordedCall> expectedCopy(const wkp::VoucherPage &p, int a, const Faces &faces = kArial10)
{
    // Boxes get the red pen only in colour; the teal title font and the red texts fall to 0
    // otherwise.
    const quint32 pen = p.colour ? kRed : 0;
    const auto colour = [&](quint32 c) { return p.colour ? c : 0u; };
    const auto rect = [&](int x, int y, int w, int h) {
        return RecordedCall::rectangle(x * kUnit, y * kUnit, (x + w) * kUnit, (y + h) * kUnit, pen,
                                       platform::white);
    };
    const auto text = [&](int x, int y, const QString &t, const CanvasFont &f) {
        return RecordedCall::textOut(x * kUnit, y * kUnit, t, f, platform::white);
    };
    const QString face = faces.name ? QString::fromUtf8(faces.name) : CanvasFont::defaultFamily();
    const CanvasFont title = font(face, faces.title, 1, colour(kTeal));
    const CanvasFont body = font(face, faces.body, 0, 0);
    const CanvasFont bold = font(face, faces.body, 1, 0);
    const CanvasFont red = font(face, faces.body, 0, colour(kRed));
    // The amounts, Razem and the total keep a fixed 9 pt face whatever face is stored.
    const CanvasFont amounts = font(QStringLiteral("Courier New"), -75, 0, 0); // 9 pt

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
    // The amount column has 11 boxes; the eleventh, at row a+95, is the total's box and gets no
    // text of its own.
    for (int i = 0; i <= 10; ++i) {
        c << rect(150, a + 45 + 5 * i, 30, 5);
        if (i < 10)
            c << text(152, a + 46 + 5 * i, p.amounts[std::size_t(i)], amounts);
    }
    // Razem sits at x 135 beside the total at 152, one unit below the words line, which starts at
    // x 12 on row a+95.
    c << text(135, a + 96, QStringLiteral("Razem"), amounts);
    c << text(152, a + 96, p.total, amounts);
    // This words line fits only the sample's 123.45, so expectedCopy is used only with pages
    // keeping that total.
    c << text(12, a + 95, QStringLiteral("Słownie :sto dwadzieścia trzy złote czterdzieści pięć groszy"), body);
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

// The whole job: one page with the copy at 0 and the copy 140 units below it.
void expectTwoCopies(const QList<RecordedCall> &calls, const wkp::VoucherPage &page, const Faces &faces = kArial10)
{
    // Begin and end wrap both copies, the second 140 units lower. The size is asserted first, so
    // the loop below never indexes past either list.
    QList<RecordedCall> expected;
    expected << RecordedCall::beginDoc();
    expected << expectedCopy(page, 0, faces);
    expected << expectedCopy(page, 140, faces);
    expected << RecordedCall::endDoc();
    ASSERT_EQ(calls.size(), expected.size());
    for (int i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], expected[i]) << "call " << i;
}

// A recording printer at 600 dpi as the process printer, for each case of a table.
template <class Case>
class RecordingPrinterTest : public ::testing::TestWithParam<Case>
{
protected:
    // Ownership of the recording printer moves to the process; the raw pointer is kept to read its
    // calls. TearDown removes it so other tests do not see it.
    void SetUp() override
    {
        auto p = std::make_unique<platform::RecordingPrinter>(600);
        printer = p.get();
        platform::setPrinter(std::move(p));
    }
    void TearDown() override { platform::setPrinter(nullptr); }
    platform::RecordingPrinter *printer = nullptr;
};

using KpPrintoutTest = RecordingPrinterTest<std::pair<int, bool>>;

} // namespace

TEST_P(KpPrintoutTest, TwoCopiesOnOnePage)
{
    // Each parameter pairs a voucher kind with the colour flag.
    const auto [kind, colour] = GetParam();
    const wkp::VoucherPage page = samplePage(std::uint8_t(kind), colour);
    wkp::printVoucher(page);
    expectTwoCopies(printer->calls(), page);
}

// Both kinds, each printed with and without colour.
INSTANTIATE_TEST_SUITE_P(KindsAndColours, KpPrintoutTest,
                         ::testing::Values(std::pair{1, false}, std::pair{1, true}, std::pair{2, false},
                                           std::pair{2, true}));

namespace {

// A readable name, the face and size stored on the page, and the faces expected on paper.
struct FontCase {
    const char *what;
    const char *storedName;
    std::int32_t storedSize;
    Faces faces;
};

// Gives the parameter a readable name in test output instead of its raw bytes.
void PrintTo(const FontCase &c, std::ostream *out)
{
    *out << c.what;
}

using KpPrintoutFonts = RecordingPrinterTest<FontCase>;

} // namespace

// The printer keeps its font from one job to the next, so the page is checked at the second
// print of the run, after a first one left the amounts' face set.
TEST_P(KpPrintoutFonts, BothCopiesTakeTheFacesOfTheirTexts)
{
    const FontCase &fc = GetParam();
    wkp::VoucherPage page = samplePage(1, true);
    page.fontName = QString::fromUtf8(fc.storedName);
    page.fontSize = fc.storedSize;
    wkp::printVoucher(page);
    // Drops the first job's calls, so only the second print is compared.
    printer->clear();
    wkp::printVoucher(page);
    expectTwoCopies(printer->calls(), page, fc.faces);
}

// No stored face is the default face; a stored size of 0 is the default height for the body
// and the default points (8) under the titles' 5 more: 13 pt is 108 pixels, 14 pt 117, 9 pt 75.
INSTANTIATE_TEST_SUITE_P(
    StoredFonts, KpPrintoutFonts,
    ::testing::Values(FontCase{"no font file", "", 0, {nullptr, -108, 0}},
                      FontCase{"a stored font", "Arial", 10, kArial10},
                      FontCase{"a stored size 0", "Arial", 0, {"Arial", -108, 0}},
                      FontCase{"a stored size without a face", "", 9, {nullptr, -117, -75}}));

// Kind 0 is neither receipt nor payment. Only text calls are checked; the boxes are not.
TEST(KpPrintoutOther, UnknownKindPrintsNoTitleAndNoSecondCaption)
{
    auto p = std::make_unique<platform::RecordingPrinter>(600);
    platform::RecordingPrinter *printer = p.get();
    platform::setPrinter(std::move(p));
    // No fixture is used here, so the printer is installed and removed by hand around the print.
    wkp::printVoucher(samplePage(0, false));
    for (const RecordedCall &call : printer->calls(RecordedCall::Kind::TextOut)) {
        EXPECT_FALSE(call.text.startsWith(QStringLiteral("Dowód"))) << call.text.toStdString();
        EXPECT_NE(call.text, QStringLiteral("Komu :"));
        EXPECT_NE(call.text, QStringLiteral("Od kogo :"));
    }
    platform::setPrinter(nullptr);
}

namespace {

// The expected words for each total, "Słownie :" included. The layout test compares them against
// the printed lines joined by a blank.
const char *const kWords1322 = "Słownie :jeden tysiąc trzysta dwadzieścia dwa złote dwadzieścia dwa grosze";
const char *const kWords1234567 = "Słownie :jeden milion dwieście trzydzieści cztery tysiące pięćset "
                                  "sześćdziesiąt siedem złotych osiemdziesiąt dziewięć groszy";
const char *const kWords1999999999 = "Słownie :jeden miliard dziewięćset dziewięćdziesiąt dziewięć milionów "
                                     "dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset "
                                     "dziewięćdziesiąt dziewięć złotych dziewięćdziesiąt dziewięć groszy";

// The face the words are printed in, against the body face.
enum class Face { Body, Smaller, Either };

// A total and body size, the words expected for it, and how large the words' face may be.
struct WordsLayoutCase {
    const char *total;
    int points;
    const char *words;
    Face face;
};

void PrintTo(const WordsLayoutCase &c, std::ostream *out)
{
    *out << c.total << " at " << c.points << " pt";
}

using KpPrintoutWords = RecordingPrinterTest<WordsLayoutCase>;

// The painted box of a recorded text, measured as the printout's printer measures it.
QRect box(const RecordedCall &c)
{
    // Measures with the recorded font turned into a QFont at 600 dpi. The width is the text's
    // advance and the height is ascent plus descent, so two boxes overlap only if their drawn text
    // would.
    const QFontMetrics m(platform::canvasQFont(c.font, 600));
    return QRect(c.x1, c.y1, m.horizontalAdvance(c.text), m.ascent() + m.descent());
}

} // namespace

// In each copy, texts starting between rows a+95 and a+110 are sorted out. Anything at x 12 counts
// as a words line; the rest are found by their text.
TEST_P(KpPrintoutWords, StayLeftOfTheTotalAndAboveTheSignatures)
{
    const WordsLayoutCase &wc = GetParam();
    wkp::VoucherPage page = samplePage(1, false);
    page.total = QString::fromUtf8(wc.total);
    page.fontSize = wc.points;
    wkp::printVoucher(page);
    // The body height the page should use, e.g. 10 pt gives -83.3 rounded to -83, and 8 pt gives
    // -67.
    const int bodyHeight = -qRound(wc.points * 600 / 72.0);

    const QList<RecordedCall> texts = printer->calls(RecordedCall::Kind::TextOut);
    for (int a : {0, 140}) {
        SCOPED_TRACE(a);
        QList<RecordedCall> words;
        const RecordedCall *razem = nullptr;
        const RecordedCall *total = nullptr;
        const RecordedCall *caption = nullptr;
        for (const RecordedCall &c : texts) {
            if (c.y1 < (a + 95) * kUnit || c.y1 >= (a + 110) * kUnit)
                continue;
            if (c.x1 == 12 * kUnit)
                words << c;
            else if (c.text == QStringLiteral("Razem"))
                razem = &c;
            else if (c.text == page.total)
                total = &c;
            else if (c.text == QStringLiteral("wystawił"))
                caption = &c;
        }
        ASSERT_TRUE(razem && total && caption);
        ASSERT_FALSE(words.isEmpty());
        // The words may wrap once but never into a third line.
        EXPECT_LE(words.size(), 2);

        QStringList joined;
        for (const RecordedCall &w : words)
            joined << w.text;
        // Joining with a blank and trimming undoes a wrap at a blank, so the lines together must
        // read exactly the expected words.
        EXPECT_EQ(joined.join(QLatin1Char(' ')).trimmed(), QString::fromUtf8(wc.words));

        const int razemX = razem->x1;
        EXPECT_EQ(razemX, 135 * kUnit);
        const int signaturesY = (a + 105) * kUnit;
        for (int k = 0; k < words.size(); ++k) {
            const QRect b = box(words[k]);
            // Each line must end strictly left of Razem's x and stay clear of both Razem and the
            // total.
            EXPECT_LT(b.x() + b.width(), razemX) << words[k].text.toStdString();
            EXPECT_FALSE(b.intersects(box(*razem)));
            EXPECT_FALSE(b.intersects(box(*total)));
            // The line's bottom may touch the signature row but not cross it.
            EXPECT_LE(b.y() + b.height(), signaturesY) << words[k].text.toStdString();
            if (k > 0) {
                // A second line must start no higher than the first line's bottom.
                EXPECT_GE(b.y(), words[k - 1].y1 + box(words[k - 1]).height()) << "lines overlap";
            }
            EXPECT_EQ(words[k].font.height, words[0].font.height) << "one face for both lines";
        }
        // Heights are negative, so a greater value is a smaller face. Body needs exactly the body
        // size, Smaller a strictly smaller one, and Either at most the body size.
        if (wc.face == Face::Body) {
            EXPECT_EQ(words[0].font.height, bodyHeight);
        } else if (wc.face == Face::Smaller) {
            EXPECT_GT(words[0].font.height, bodyHeight) << "two lines of the body face cannot hold them";
        } else {
            EXPECT_GE(words[0].font.height, bodyHeight);
        }
        EXPECT_EQ(caption->font.height, bodyHeight) << "the captions keep the body face";
    }
}

INSTANTIATE_TEST_SUITE_P(
    TotalsAndFaces, KpPrintoutWords,
    ::testing::Values(WordsLayoutCase{" 1322.22", 8, kWords1322, Face::Body},
                      WordsLayoutCase{" 1322.22", 10, kWords1322, Face::Body},
                      WordsLayoutCase{" 1322.22", 12, kWords1322, Face::Body},
                      WordsLayoutCase{"1234567.89", 8, kWords1234567, Face::Body},
                      WordsLayoutCase{"1234567.89", 10, kWords1234567, Face::Either},
                      WordsLayoutCase{"1234567.89", 12, kWords1234567, Face::Either},
                      WordsLayoutCase{"1999999999.99", 8, kWords1999999999, Face::Either},
                      WordsLayoutCase{"1999999999.99", 10, kWords1999999999, Face::Smaller},
                      WordsLayoutCase{"1999999999.99", 12, kWords1999999999, Face::Smaller},
                      WordsLayoutCase{"1999999999.99", 40, kWords1999999999, Face::Smaller}));

// Checks the real layout on paper: a QtPrinter writes a PDF, and pdftotext gives each word's box.
// The test is skipped when that tool is absent.
TEST(KpPrintoutPdf, WordsEndLeftOfRazemOnPaper)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kp.pdf"));
    auto qt = std::make_unique<platform::QtPrinter>();
    qt->qprinter()->setOutputFileName(pdf);
    platform::setPrinter(std::move(qt));
    wkp::VoucherPage page = samplePage(1, false);
    page.total = QStringLiteral("1999999999.99");
    wkp::printVoucher(page);
    // The process printer is released before the file is read.
    platform::setPrinter(nullptr);

    const QList<PdfWord> words = pdfWords(pdf);
    QList<const PdfWord *> razems;
    for (const PdfWord &w : words)
        if (w.text == QStringLiteral("Razem"))
            razems << &w;
    ASSERT_EQ(razems.size(), 2) << "both copies show Razem";

    // One layout unit is 72 / 25 = 2.88 points.
    const double unit = 72.0 / 25; // a print unit in points
    const QStringList expected = QString::fromUtf8(kWords1999999999).split(QLatin1Char(' '));
    for (const PdfWord *razem : razems) {
        SCOPED_TRACE(razem->yMin);
        // The words start a unit above Razem's top; the signature row is 9 units below it.
        const double top = razem->yMin - 2 * unit;
        const double signatures = razem->yMin + 9 * unit;
        QList<const PdfWord *> line;
        for (const PdfWord &w : words)
            if (w.yMin >= top && w.yMin < signatures && w.xMax < razem->xMin + 5 * unit
                && w.text != QStringLiteral("Razem"))
                line << &w;
        // Words whose tops differ by more than 1 point are on different lines; within a line they
        // sort left to right.
        std::sort(line.begin(), line.end(), [](const PdfWord *l, const PdfWord *r) {
            return std::abs(l->yMin - r->yMin) > 1 ? l->yMin < r->yMin : l->xMin < r->xMin;
        });
        QStringList texts;
        for (const PdfWord *w : line)
            texts << w->text;
        EXPECT_EQ(texts, expected);

        struct Line {
            double top, bottom;
        };
        QList<Line> lines;
        for (const PdfWord *w : line) {
            EXPECT_LT(w->xMax, razem->xMin) << w->text.toStdString();
            EXPECT_LE(w->yMax, signatures + 0.5) << w->text.toStdString();
            // A top within 1 point of the current line's top joins that line and widens its
            // bottom; otherwise it starts a new line.
            if (lines.isEmpty() || std::abs(w->yMin - lines.last().top) > 1)
                lines.append({w->yMin, w->yMax});
            else
                lines.last().bottom = std::max(lines.last().bottom, w->yMax);
        }
        // At the default size the longest total needs exactly two lines.
        EXPECT_EQ(lines.size(), 2);
        for (int k = 1; k < lines.size(); ++k)
            EXPECT_GE(lines[k].top, lines[k - 1].bottom - 0.5) << "lines overlap";
    }
}

// For each stored size in the table, a fresh printer prints one page, and the chosen texts'
// heights are checked against that row's expected heights.
TEST(KpPrintoutOther, StoredSizesOutOfRangePrintAtTheNearestUsableSize)
{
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
                // The default size counts as 8 points under the titles' 5 more: 13 pt.
                EXPECT_EQ(call.font.height, c.usable > 0 ? c.titleHeight : -108) << c.stored;
                ++titles;
            } else if (call.text == QStringLiteral("Wystawił :") || call.text == QStringLiteral("Tytułem")
                       || call.text == page.titles[0]) {
                EXPECT_EQ(call.font.height, c.bodyHeight) << c.stored;
                ++bodies;
            } else if (call.text == QStringLiteral("Razem")) {
                EXPECT_EQ(call.font.height, -75) << "the amounts keep their own size";
            }
        }
        // Each copy has two title texts (number line and date) and three body texts (Wystawił,
        // Tytułem and the first title), so the two copies give 4 and 6.
        EXPECT_EQ(titles, 4) << c.stored;
        EXPECT_EQ(bodies, 6) << c.stored;
        platform::setPrinter(nullptr);
    }
}
