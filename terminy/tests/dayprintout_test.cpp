/*
 * Checks printDay's output through the recording printer: the page heading, a label box and a task
 * box for each non-empty task in slot order, forty-one rows a page, the 80-character cut, and
 * which font style the heading and the rows get. Positions are compared in print units of u device
 * pixels. Looping tests run the fixture's SetUp again before each case and check only the calls of
 * that case.
 */
#include "terminy/dayprintout.h"

#include "platform/printer/currentprinter.h"
#include "platform/printer/recordingprinter.h"
#include "print/czcionki.h"
#include "print/drukarka.h"
#include "terminy/dayplan.h"

#include "print/tests/printouttest.h"

#include <gtest/gtest.h>

using platform::CanvasFont;
using platform::RecordedCall;
using platform::RecordingPrinter;

namespace {

// At 600 dpi one print unit is 24 device pixels.
constexpr int u = 24;

// All 96 labels in row order, from 06:00 to 05:45.
QStringList slotLabels()
{
    QStringList labels;
    for (int r = 1; r <= 96; ++r)
        labels << terminy::slotLabel(r);
    return labels;
}

// A 96-entry task list with "Zadanie r" in the given rows and empty strings elsewhere, so rows can
// be chosen by slot number.
QStringList tasksInRows(const QList<int> &rows)
{
    QStringList tasks;
    for (int r = 1; r <= 96; ++r)
        tasks << (rows.contains(r) ? QStringLiteral("Zadanie %1").arg(r) : QString());
    return tasks;
}

// Tasks in rows 1..n. firstTasks(0) gives an all-empty list.
QStringList firstTasks(int n)
{
    QList<int> rows;
    for (int r = 1; r <= n; ++r)
        rows << r;
    return tasksInRows(rows);
}

// The top of every slot box, page by page.
std::vector<std::vector<int>> rowTops(const RecordingPrinter &p)
{
    // Page 1 exists before any NewPage, so an empty print still gives one empty list. Only
    // rectangles that start at x = 10u are counted: these are the label boxes, one per printed
    // row, with their tops in print units.
    std::vector<std::vector<int>> pages(1);
    for (const RecordedCall &c : p.calls()) {
        if (c.kind == RecordedCall::Kind::NewPage)
            pages.emplace_back();
        else if (c.kind == RecordedCall::Kind::Rectangle && c.x1 == 10 * u)
            pages.back().push_back(c.y1 / u);
    }
    return pages;
}

} // namespace

using DayPrintoutTest = PrintoutTest;

TEST_F(DayPrintoutTest, HeadingThenRowsInSlotOrderWithoutGaps)
{
    useFont("Arial", 10, platform::StyleItalic, 0x000000FF);
    QStringList tasks = tasksInRows({});
    tasks[0] = QStringLiteral("Poranna kawa");
    tasks[50] = QStringLiteral("Kolacja z zarządem");
    // tasks[0] is row 1 at 06:00 and tasks[50] is row 51, 50 quarters later at 18:30. The empty
    // rows between them print nothing, so the second row sits right below the first.
    terminy::printDay(QStringLiteral("Fenwary 2007-03-05"), slotLabels(), tasks);

    const CanvasFont heading{QStringLiteral("Arial"), -125, platform::StyleBold, 0x000000FF};
    const CanvasFont body{QStringLiteral("Arial"), -83, platform::StyleItalic, 0x000000FF};
    // Each row is two boxes 6u high: the label box from 10u to 25u and the task box from 25u to
    // 180u. Text starts 1u in from a box's top left. The heading is at (10u, 6u) and the first row
    // at 15u.
    const QList<RecordedCall> expected = {
        RecordedCall::beginDoc(),
        RecordedCall::textOut(10 * u, 6 * u, QStringLiteral("Fenwary 2007-03-05"), heading, platform::white),
        RecordedCall::rectangle(10 * u, 15 * u, 25 * u, 21 * u, platform::black, platform::white),
        RecordedCall::rectangle(25 * u, 15 * u, 180 * u, 21 * u, platform::black, platform::white),
        RecordedCall::textOut(11 * u, 16 * u, QStringLiteral("06:00"), body, platform::white),
        RecordedCall::textOut(26 * u, 16 * u, QStringLiteral("Poranna kawa"), body, platform::white),
        RecordedCall::rectangle(10 * u, 21 * u, 25 * u, 27 * u, platform::black, platform::white),
        RecordedCall::rectangle(25 * u, 21 * u, 180 * u, 27 * u, platform::black, platform::white),
        RecordedCall::textOut(11 * u, 22 * u, QStringLiteral("18:30"), body, platform::white),
        RecordedCall::textOut(26 * u, 22 * u, QStringLiteral("Kolacja z zarządem"), body, platform::white),
        RecordedCall::endDoc(),
    };
    EXPECT_EQ(printer->calls(), expected);
}

TEST_F(DayPrintoutTest, FortyOneRowsAPage)
{
    // Lists count row tops 6u apart, starting at first.
    auto tops = [](int first, int count) {
        std::vector<int> t;
        for (int i = 0; i < count; ++i)
            t.push_back(first + 6 * i);
        return t;
    };
    // Page 1 holds 41 rows, from 15 down to 15 + 40 * 6 = 255. Later pages start at 10, so their
    // 41st row is at 250. Exactly 41 or 82 tasks still open a new, empty page after the last full
    // one. 96 tasks fill 41 + 41 + 14 rows.
    const struct {
        int tasks;
        std::vector<std::vector<int>> pages;
    } cases[] = {
        {0, {{}}},
        {1, {tops(15, 1)}},
        {41, {tops(15, 41), {}}},
        {42, {tops(15, 41), tops(10, 1)}},
        {82, {tops(15, 41), tops(10, 41), {}}},
        {96, {tops(15, 41), tops(10, 41), tops(10, 14)}},
    };
    for (const auto &c : cases) {
        // The font is set again after SetUp, so each case prints with the same font.
        SetUp();
        useFont("Arial", 10, 0, 0);
        terminy::printDay(QStringLiteral("T"), slotLabels(), firstTasks(c.tasks));
        EXPECT_EQ(rowTops(*printer), c.pages) << c.tasks << " tasks";
        ASSERT_FALSE(printer->calls().isEmpty());
        EXPECT_EQ(printer->calls().back(), RecordedCall::endDoc());
        // The heading only on page 1.
        EXPECT_EQ(printer->calls(RecordedCall::Kind::TextOut).front().text, QStringLiteral("T"));
        // One heading, plus a label and a task for each non-empty row.
        EXPECT_EQ(printer->calls(RecordedCall::Kind::TextOut).size(), 1 + 2 * c.tasks);
    }
    // After the loop the printer holds the 96-task case.
    EXPECT_EQ(rowTops(*printer)[0].back(), 255);
    EXPECT_EQ(rowTops(*printer)[1].back(), 250);
}

TEST_F(DayPrintoutTest, TasksCutToEightyCharacters)
{
    useFont("Arial", 10, 0, 0);
    // Eighty characters with a non-ASCII last one, so the cut is counted in characters, not bytes.
    const QString eighty = QString(79, QLatin1Char('a')) + QStringLiteral("ż");
    // A task of 81 characters loses its last one, and 200 characters shrink to 80. A single space
    // counts as a task, so its row is printed.
    const struct {
        QString task;
        QString printed;
    } cases[] = {
        {eighty, eighty},
        {eighty + QStringLiteral("b"), eighty},
        {QString(200, QLatin1Char('c')), QString(80, QLatin1Char('c'))},
        {QStringLiteral(" "), QStringLiteral(" ")},
    };
    for (const auto &c : cases) {
        SetUp();
        QStringList tasks = tasksInRows({});
        // Index 4 is row 5, labelled 07:00.
        tasks[4] = c.task;
        terminy::printDay(QStringLiteral("T"), slotLabels(), tasks);
        const auto texts = printer->calls(RecordedCall::Kind::TextOut);
        ASSERT_EQ(texts.size(), 3);
        EXPECT_EQ(texts[1].text, QStringLiteral("07:00"));
        EXPECT_EQ(texts[2].text, c.printed);
    }
}

TEST_F(DayPrintoutTest, HeadingIsBoldOnlyRowsTakeTheFullStyle)
{
    const std::uint8_t all = platform::StyleBold | platform::StyleItalic | platform::StyleUnderline
                             | platform::StyleStrikeOut;
    useFont("Courier New", 12, all, 0x00112233);
    terminy::printDay(QStringLiteral("T"), slotLabels(), firstTasks(1));
    const auto texts = printer->calls(RecordedCall::Kind::TextOut);
    ASSERT_EQ(texts.size(), 3);
    // The size-12 heading prints taller than the rows, -142 against -100, and takes only bold. The
    // rows keep every style bit, and both keep the colour.
    EXPECT_EQ(texts[0].font, (CanvasFont{QStringLiteral("Courier New"), -142, platform::StyleBold, 0x00112233}));
    EXPECT_EQ(texts[1].font, (CanvasFont{QStringLiteral("Courier New"), -100, all, 0x00112233}));
}

TEST_F(DayPrintoutTest, WithoutFontSettingsTheNameStaysAndTheSizeIsZero)
{
    terminy::printDay(QStringLiteral("T"), slotLabels(), firstTasks(1));
    const auto texts = printer->calls(RecordedCall::Kind::TextOut);
    ASSERT_EQ(texts.size(), 3);
    // With no font set, the rows get height 0 and no style or colour. The heading still gets bold
    // and its own height, -42.
    EXPECT_EQ(texts[0].font, (CanvasFont{CanvasFont::defaultFamily(), -42, platform::StyleBold, 0}));
    EXPECT_EQ(texts[1].font, (CanvasFont{CanvasFont::defaultFamily(), 0, 0, 0}));
}
