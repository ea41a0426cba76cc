// Tests of the contact list printout.
#include "cardfile/contacts/listprintout.h"

#include "platform/printer/currentprinter.h"
#include "platform/printer/qtprinter.h"
#include "platform/printer/recordingprinter.h"
#include "print/czcionki.h"
#include "print/drukarka.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "print/tests/printouttest.h"
#include "tests/support/timebound.h"

#include <gtest/gtest.h>

using platform::RecordedCall;
using platform::RecordingPrinter;

namespace {

// Items are zero-padded three-digit identifiers with a name, for example "007 Kontakt 7".
QStringList contacts(int n)
{
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << QStringLiteral("%1 Kontakt %2").arg(i, 3, 10, QLatin1Char('0')).arg(i);
    return items;
}

struct Page {
    std::vector<RecordedCall> texts;
};

// Recorded calls split into pages at each NewPage, keeping only TextOut calls. The list starts
// with one page, so text printed before any NewPage falls on page 0.
std::vector<Page> pages(const RecordingPrinter &p)
{
    std::vector<Page> result(1);
    for (const RecordedCall &c : p.calls()) {
        if (c.kind == RecordedCall::Kind::NewPage)
            result.emplace_back();
        else if (c.kind == RecordedCall::Kind::TextOut)
            result.back().texts.push_back(c);
    }
    return result;
}

} // namespace

using ListPrintoutTest = PrintoutTest;

// A page takes 51 items. At 51 the break after the last item leaves an empty page, and at 0 only
// the title prints. Positions are line units times 24: the title is at 6, first-page items start
// at 16, later pages start at 6, and lines step by 5.
TEST_F(ListPrintoutTest, PagesAndPositions)
{
    const struct {
        int contacts;
        std::vector<int> itemsPerPage;
    } cases[] = {{0, {0}}, {51, {51, 0}}, {52, {51, 1}}, {103, {51, 51, 1}}};
    for (const auto &c : cases) {
        // Each case sets the fixture up again, so exactly one EndDoc is recorded per printout.
        SetUp();
        cardfile::printContactList(contacts(c.contacts));
        const auto printed = pages(*printer);
        ASSERT_EQ(printed.size(), c.itemsPerPage.size()) << c.contacts;
        EXPECT_EQ(printer->calls(RecordedCall::Kind::EndDoc).size(), 1u);
        int item = 0;
        for (std::size_t page = 0; page < printed.size(); ++page) {
            const auto &texts = printed[page].texts;
            const int offset = page == 0 ? 1 : 0; // the title
            ASSERT_EQ(int(texts.size()), c.itemsPerPage[page] + offset) << c.contacts << " page " << page;
            for (int j = 0; j < c.itemsPerPage[page]; ++j, ++item) {
                const RecordedCall &t = texts[std::size_t(j + offset)];
                EXPECT_EQ(t.text, contacts(c.contacts).at(item));
                EXPECT_EQ(t.x1, 10 * 24);
                EXPECT_EQ(t.y1, ((page == 0 ? 16 : 6) + 5 * j) * 24);
            }
        }
        EXPECT_EQ(printed[0].texts[0].text, QStringLiteral("Lista kontaktów"));
        EXPECT_EQ(printed[0].texts[0].y1, 6 * 24);
    }
}

// The title keeps the settings' font name and colour but is bold and 5 points larger: 15 points at
// 600 dpi is 15×600/72 = 125. The body keeps italic and underline at 10 points, which is 83.33,
// stored as 83.
TEST_F(ListPrintoutTest, TitleBoldAndLargerBodyInTheSettingsStyle)
{
    useFont("Arial", 10, platform::StyleItalic | platform::StyleUnderline, 0x0000FF);
    cardfile::printContactList(contacts(2));
    const auto texts = printer->calls(RecordedCall::Kind::TextOut);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].font.name, QStringLiteral("Arial"));
    EXPECT_EQ(texts[0].font.height, -125); // 15 points at 600 dpi
    EXPECT_EQ(texts[0].font.style, platform::StyleBold);
    EXPECT_EQ(texts[0].font.color, 0x0000FFu);
    EXPECT_EQ(texts[1].font.height, -83); // 10 points: 83.33
    EXPECT_EQ(texts[1].font.style, platform::StyleItalic | platform::StyleUnderline);
}

// With no settings the title is 0+5 points, which is 41.67 rounded to 42. The body keeps height 0
// and the canvas font's name.
TEST_F(ListPrintoutTest, WithoutSettingsTheTitleIsFivePointsAndTheBodyTheDefault)
{
    cardfile::printContactList(contacts(1));
    const auto texts = printer->calls(RecordedCall::Kind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font.height, -42); // 5 points at 600 dpi: 41.67
    EXPECT_EQ(texts[1].font.height, 0);
    EXPECT_EQ(texts[1].font.name, platform::CanvasFont().name) << "an empty name changes nothing";
}

// This prints 52 contacts through the Qt printer into a PDF, then reads each page with pdftotext.
// The title must appear only on page 1 and item 51 only on page 2. The test is skipped when
// pdftotext is absent.
TEST(ListPrintoutPdf, TextLandsOnTheRightPages)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/lista.pdf";
    auto qt = std::make_unique<platform::QtPrinter>();
    qt->qprinter()->setOutputFileName(pdf);
    platform::setPrinter(std::move(qt));
    czcionki::resetState();
    czcionki::CurrentFontName() = QStringLiteral("DejaVu Sans");
    czcionki::CurrentFontSize() = 10;
    cardfile::printContactList(contacts(52));
    platform::setPrinter(nullptr);

    for (const auto &[page, expected, absent] :
         {std::tuple{1, "Lista kontaktów", "051 Kontakt 51"}, std::tuple{2, "051 Kontakt 51", "Lista"}}) {
        QProcess p;
        p.start(pdftotext, {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        // The wait has an upper bound, so a hung pdftotext fails the test instead of stalling it.
        ASSERT_TRUE(p.waitForFinished(testsupport::boundMs(20000)));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << page << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << page;
    }
}
