/*
 * Drives the planner window end to end under PlannerTest: start-up, loading and saving day files,
 * calendar clicks, font settings, printing, closing, the clock, the window's shape, and typing or
 * screen-reader access in the task grid. Each test starts the program on a fixed day and acts
 * through the window's handlers or Qt events. It then compares the boxes the script recorded, the
 * bytes under TERMINARZ and FONT, and the printer's calls. Answers are queued before the action
 * whose box takes them. A clicked day whose load failed cannot be saved or printed, while a start
 * day that failed can still be.
 */
#include "plannertest.h"

#include "ui_terminarz_f.h"

#include "platform/text/datetimetext.h"
#include "tests/support/closerequest.h"
#include "print/tests/storedfontsizes.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <QTest>
#include <functional>

using platform::ScriptedDialogs;
using Kind = platform::ScriptedDialogs::Kind;

namespace {
// 2007-03-05 is a Monday, so Label2 reads poniedziałek.
const QDate kMonday(2007, 3, 5);
// The path is relative to the data folder, as file(), bytes() and put() take it.
const QString kMondayFile = QStringLiteral("TERMINARZ/2007-03-05.dat");

// The slot label of row r, worked out here: six o'clock plus r - 1 quarters.
QByteArray slotText(int row)
{
    // Row 1 is 24 quarters after midnight. Row 51 gives 74 quarters: hour 74 / 4 = 18 and minute 2
    // * 15 = 30, so "18:30". Row 73 gives 96 quarters: hour 24 % 24 = 0, so "00:00".
    const int quarters = 24 + row - 1;
    return QStringLiteral("%1:%2")
        .arg((quarters / 4) % 24, 2, 10, QLatin1Char('0'))
        .arg((quarters % 4) * 15, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

std::map<int, QByteArray> allSlotTexts()
{
    // Every save writes all 96 labels into the first half, whatever the file held there before.
    std::map<int, QByteArray> texts;
    for (int r = 1; r <= 96; ++r)
        texts[r] = slotText(r);
    return texts;
}
} // namespace

void PlannerTest::clickDate(const QDate &date)
{
    QCalendarWidget *calendar = window->ui()->MonthCalendar1;
    // setSelectedDate alone does not emit clicked, so the signal is sent by hand to run the
    // window's click handler as a mouse click would.
    calendar->setSelectedDate(date);
    emit calendar->clicked(date);
}

using TerminarzTest = PlannerTest;

TEST_F(TerminarzTest, FirstStartMakesAnEmptyDayFile)
{
    start(kMonday);
    // A first start shows no box at all, although the day file did not exist yet.
    EXPECT_TRUE(script->shown().empty());
    EXPECT_EQ(bytes(kMondayFile), QByteArray(38592, '\0'));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fenwary 2007-03-05"));
    EXPECT_EQ(window->ui()->Label1->text(), QStringLiteral("Liczba zdefiniowanych zadań w terminarzu na 2007-03-05 to 0"));
    EXPECT_EQ(window->ui()->MonthCalendar1->selectedDate(), kMonday);
    EXPECT_EQ(window->cell(0, 0), QStringLiteral("Godziny"));
    EXPECT_EQ(window->cell(1, 0), QStringLiteral("Zaplanowane zadania"));
    for (int r = 1; r <= 96; ++r) {
        EXPECT_EQ(window->cell(0, r), QString::fromLatin1(slotText(r))) << r;
        EXPECT_TRUE(window->cell(1, r).isEmpty()) << r;
    }
    // The data directory is the current directory that PlannerTest set.
    EXPECT_EQ(window->DataDirectory(), dir.path());
}

TEST_F(TerminarzTest, CaptionIsTheTitleASpaceAndTheDate)
{
    // With no title argument, or an empty one, the caption starts with the separating space. Only
    // the first argument after the program name is used, quotes and all.
    const struct {
        QStringList arguments;
        const char *caption;
    } cases[] = {
        {{QStringLiteral("terminy"), QStringLiteral("Fenwary")}, "Fenwary 2007-03-05"},
        {{QStringLiteral("terminy")}, " 2007-03-05"},
        {{QStringLiteral("terminy"), QString()}, " 2007-03-05"},
        {{QStringLiteral("terminy"), QStringLiteral("Zażółć \"x\""), QStringLiteral("dalej")}, "Zażółć \"x\" 2007-03-05"},
    };
    for (const auto &c : cases) {
        start(kMonday, c.arguments);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
    }
}

TEST_F(TerminarzTest, LoadShowsTheTasksAndCountsRowsOfSpaces)
{
    std::map<int, QByteArray> strange;
    strange[1] = "nie godzina";
    strange[50] = "12:34";
    // The first half is filled with odd texts: row 1 holds text that is no time, and row 50 a
    // wrong time.
    put(kMondayFile, dayFile(strange, {{1, "Poczta"}, {40, "Spotkanie z zarz\xB9" "dem"}, {77, "   "}, {96, "Koniec dnia"}}));
    start(kMonday);
    EXPECT_EQ(window->cell(1, 1), QStringLiteral("Poczta"));
    EXPECT_EQ(window->cell(1, 40), QStringLiteral("Spotkanie z zarządem"));
    EXPECT_EQ(window->cell(1, 77), QStringLiteral("   "));
    EXPECT_EQ(window->cell(1, 96), QStringLiteral("Koniec dnia"));
    EXPECT_TRUE(window->cell(1, 2).isEmpty());
    // The first half of the file is never read back.
    EXPECT_EQ(window->cell(0, 1), QStringLiteral("06:00"));
    EXPECT_EQ(window->cell(0, 50), QStringLiteral("18:15"));
    // Row 77 holds only spaces but still counts, so there are four tasks.
    EXPECT_EQ(window->TaskCount(), 4);
    EXPECT_EQ(window->ui()->Label1->text(), QStringLiteral("Liczba zdefiniowanych zadań w terminarzu na 2007-03-05 to 4"));
}

TEST_F(TerminarzTest, SaveWritesSlotLabelsAndTasksCutTo200)
{
    start(kMonday);
    // 203 characters: the cut at 200 keeps the 199 d's and ń and drops "abc". The ń is stored as a
    // single byte.
    const QString longTask = QString(199, QLatin1Char('d')) + QStringLiteral("ńabc");
    window->setCell(1, 1, QStringLiteral("Zebranie"));
    window->setCell(1, 2, QStringLiteral("Łódź, dworzec"));
    window->setCell(1, 60, longTask);
    window->setCell(1, 96, QStringLiteral(" "));
    // The save ends with an Information box, which the queued ok answers.
    script->queue(ScriptedDialogs::ok());
    window->SpeedButton2Click();

    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, Kind::Information);
    EXPECT_EQ(script->shown()[0].text, QStringLiteral("Zadania zapisane."));
    EXPECT_EQ(bytes(kMondayFile),
              dayFile(allSlotTexts(), {{1, "Zebranie"}, {2, "\xA3\xF3" "d\x9F, dworzec"},
                                       {60, QByteArray(199, 'd') + "\xF1"}, {96, " "}}));
    // The count line keeps the last load's count.
    EXPECT_EQ(window->TaskCount(), 0);
    EXPECT_EQ(window->ui()->Label1->text(), QStringLiteral("Liczba zdefiniowanych zadań w terminarzu na 2007-03-05 to 0"));

    // A restart reads the file back. Row 96's single space now counts too, giving 4.
    start(kMonday);
    EXPECT_EQ(window->cell(1, 60), QString(199, QLatin1Char('d')) + QStringLiteral("ń"));
    EXPECT_EQ(window->cell(1, 2), QStringLiteral("Łódź, dworzec"));
    EXPECT_EQ(window->TaskCount(), 4);
}

TEST_F(TerminarzTest, TextTypedInAnOpenCellIsSaved)
{
    start(kMonday);
    window->show();
    QTableWidget *grid = window->ui()->terminy;
    // Grid row 4 is slot row 5, since grid rows start at 0 for row 1.
    grid->editItem(grid->item(4, 1));
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // The text is still in the open editor when the save runs, so the save has to pick it up from
    // there.
    QTest::keyClicks(editor, QStringLiteral("Lekarz"));
    script->queue(ScriptedDialogs::ok());
    window->SpeedButton2Click();
    EXPECT_EQ(bytes(kMondayFile), dayFile(allSlotTexts(), {{5, "Lekarz"}}));
}

namespace {
// Qt's warnings while it lives, for a test that the grid gives none.
class QtWarnings
{
public:
    // A Qt message handler is a plain function pointer, hence the static members. The list is
    // cleared on creation and the previous handler is put back on destruction, so two instances
    // alive at once would share one list.
    QtWarnings() { s_seen.clear(); s_before = qInstallMessageHandler(&QtWarnings::take); }
    ~QtWarnings() { qInstallMessageHandler(s_before); }
    const QStringList &seen() const { return s_seen; }

private:
    static void take(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        // Debug and info messages are ignored. Warnings and worse are kept.
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_seen << text;
    }
    static inline QStringList s_seen;
    static inline QtMessageHandler s_before = nullptr;
};

// The grid with the keyboard, on the cell of `row` (1..96).
QTableWidget *focusTaskCell(Tterminarz_f *window, int row)
{
    window->show();
    // QApplication::focusWidget only points into an active window, so the typing helpers need the
    // wait.
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QTableWidget *grid = window->ui()->terminy;
    grid->setFocus();
    // Column 1 holds the tasks, and the grid row is row - 1.
    grid->setCurrentCell(row - 1, 1);
    return grid;
}

// Keys as the keyboard delivers them: each to the widget that has the focus at that moment.
void typeKeys(const QString &text)
{
    // The focus widget is looked up again for each key, so keys follow the focus as editors open
    // and close during typing.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void pressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}
} // namespace

TEST_F(TerminarzTest, KeysTypedInOneGoFillTheirOwnRowsWithoutWarnings)
{
    // Return ends a cell, Down goes on to the next: as quick typing delivers them, each key
    // before the event loop turns again.
    start(kMonday);
    QTableWidget *grid = focusTaskCell(window, 1);
    QtWarnings warnings;
    for (int row = 1; row <= 4; ++row) {
        typeKeys(QStringLiteral("Zadanie %1").arg(row));
        pressKey(Qt::Key_Return);
        pressKey(Qt::Key_Down);
    }
    // Runs the posted events and the deferred deletes of closed editors, where warnings from late
    // events would appear.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join(QLatin1Char('\n')).toStdString();
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(window->cell(1, row), QStringLiteral("Zadanie %1").arg(row));
    // Four Down presses from index 0 leave the current row at index 4, which is slot row 5.
    EXPECT_EQ(grid->currentRow(), 4);
    script->queue(ScriptedDialogs::ok());
    window->SpeedButton2Click();
    EXPECT_EQ(bytes(kMondayFile),
              dayFile(allSlotTexts(), {{1, "Zadanie 1"}, {2, "Zadanie 2"}, {3, "Zadanie 3"}, {4, "Zadanie 4"}}));
}

TEST_F(TerminarzTest, TextSetThroughAccessibilityInAnOpenCellIsSaved)
{
    start(kMonday);
    QTableWidget *grid = focusTaskCell(window, 7);
    QtWarnings warnings;
    // The editor opens on grid row 6, slot row 7, which focusTaskCell already made current.
    grid->editItem(grid->item(6, 1));
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // What a screen reader's "set text" does to the cell's editor.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(editor);
    ASSERT_NE(access, nullptr);
    ASSERT_NE(access->editableTextInterface(), nullptr);
    // replaceText over the whole current length puts the new text into the editor with no key
    // events.
    access->editableTextInterface()->replaceText(0, access->textInterface()->characterCount(),
                                                 QStringLiteral("Księgowa"));
    // The cell already holds the text while the editor is still open.
    EXPECT_EQ(window->cell(1, 7), QStringLiteral("Księgowa"));
    script->queue(ScriptedDialogs::ok());
    window->SpeedButton2Click();
    EXPECT_EQ(bytes(kMondayFile), dayFile(allSlotTexts(), {{7, "Ksi\xEAgowa"}}));
    EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TerminarzTest, TypingInsideATaskKeepsTheCursorWhereItIs)
{
    start(kMonday);
    window->setCell(1, 3, QStringLiteral("Tel do Ani"));
    QTableWidget *grid = focusTaskCell(window, 3);
    grid->editItem(grid->item(2, 1));
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // Home and then three Rights place the cursor after "Tel", so "efon" is inserted there, giving
    // "Telefon do Ani". A cursor that jumped to the end would give "Tel do Aniefon".
    QTest::keyClick(editor, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClicks(editor, QStringLiteral("efon"));
    EXPECT_EQ(window->cell(1, 3), QStringLiteral("Telefon do Ani"));
}

TEST_F(TerminarzTest, AnAccessibilityPressAnswersBeforeTheButtonsBoxOpens)
{
    // The box of a handler run inside the press would keep the screen reader waiting for
    // the press's answer until the box is closed.
    start(kMonday);
    window->show();
    // Each answer closes the box its button opens: ok for the save notice, a cancelled print
    // dialog, and a cancelled font dialog.
    const struct {
        QToolButton *button;
        ScriptedDialogs::Answer answer;
        Kind box;
    } cases[] = {
        {window->ui()->SpeedButton2, ScriptedDialogs::ok(), Kind::Information},
        {window->ui()->SpeedButton3, ScriptedDialogs::print(false), Kind::Print},
        {window->ui()->SpeedButton4, ScriptedDialogs::cancel(Kind::Font), Kind::Font},
    };
    for (const auto &c : cases) {
        // Drops whatever the last case showed and queued.
        script->clear();
        script->queue(c.answer);
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(c.button);
        ASSERT_NE(access, nullptr);
        ASSERT_NE(access->actionInterface(), nullptr);
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Right after the press nothing has been shown. The box appears only once the event loop
        // runs.
        EXPECT_TRUE(script->shown().empty()) << c.button->accessibleName().toStdString();
        QCoreApplication::processEvents();
        ASSERT_EQ(script->shown().size(), 1u) << c.button->accessibleName().toStdString();
        EXPECT_EQ(script->shown()[0].kind, c.box);
    }
}

TEST_F(TerminarzTest, CalendarClickDropsUnsavedEditsAndLeavesTheFileAlone)
{
    // Monday's file has tasks in rows 3 and 10, and the 7th has one in row 8. The 6th has no file
    // yet.
    put(kMondayFile, dayFile({}, {{3, "Stare zadanie"}, {10, QByteArray(200, 'z')}}));
    put(QStringLiteral("TERMINARZ/2007-03-07.dat"), dayFile({}, {{8, "Dentysta"}}));
    start(kMonday);
    // Kept to show that later clicks leave these start-day labels alone.
    const QString startWeekday = window->ui()->Label2->text();
    const QString startNames = window->ui()->Label3->text();

    clickDate(QDate(2007, 3, 6));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fenwary 2007-03-06"));
    // The new day's file is made from an emptied buffer, not the last day's record.
    EXPECT_EQ(bytes(QStringLiteral("TERMINARZ/2007-03-06.dat")), QByteArray(38592, '\0'));
    EXPECT_TRUE(window->cell(1, 3).isEmpty());
    EXPECT_EQ(window->ui()->Label1->text(), QStringLiteral("Liczba zdefiniowanych zadań w terminarzu na 2007-03-06 to 0"));

    // Typed but not saved: the next click discards it without asking and writes nothing to the
    // 6th.
    window->setCell(1, 4, QStringLiteral("Nie zapisane"));
    clickDate(QDate(2007, 3, 7));
    EXPECT_EQ(bytes(QStringLiteral("TERMINARZ/2007-03-06.dat")), QByteArray(38592, '\0'));
    EXPECT_TRUE(window->cell(1, 4).isEmpty());
    EXPECT_EQ(window->cell(1, 8), QStringLiteral("Dentysta"));
    EXPECT_EQ(window->TaskCount(), 1);
    // DateText follows the clicked day.
    EXPECT_EQ(window->DateText(), QStringLiteral("2007-03-07"));

    // The same day again is read again.
    window->setCell(1, 8, QStringLiteral("Zmienione"));
    clickDate(QDate(2007, 3, 7));
    EXPECT_EQ(window->cell(1, 8), QStringLiteral("Dentysta"));

    // The weekday, name days, titles and slot labels stay as they were at start.
    EXPECT_EQ(window->ui()->Label2->text(), startWeekday);
    EXPECT_EQ(window->ui()->Label3->text(), startNames);
    EXPECT_EQ(window->cell(1, 0), QStringLiteral("Zaplanowane zadania"));
    EXPECT_EQ(window->cell(0, 73), QStringLiteral("00:00"));
    // Clicks never rewrite Monday's file, so its first half stays zero.
    EXPECT_EQ(bytes(kMondayFile), dayFile({}, {{3, "Stare zadanie"}, {10, QByteArray(200, 'z')}}));
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(TerminarzTest, ClickedDaySavesIntoItsOwnFile)
{
    start(kMonday);
    // The grid saves into the clicked day's file, and Monday's file keeps the zeros from the
    // start.
    clickDate(QDate(2024, 12, 31));
    window->setCell(1, 1, QStringLiteral("Sylwester"));
    script->queue(ScriptedDialogs::ok());
    window->SpeedButton2Click();
    EXPECT_EQ(bytes(QStringLiteral("TERMINARZ/2024-12-31.dat")), dayFile(allSlotTexts(), {{1, "Sylwester"}}));
    EXPECT_EQ(bytes(kMondayFile), QByteArray(38592, '\0'));
}

TEST_F(TerminarzTest, AFailedStartStillGivesTheGridItsTitlesSlotLabelsAndCaption)
{
    const QDate tuesday(2007, 3, 6);
    const QString tuesdayFile = QStringLiteral("TERMINARZ/2007-03-06.dat");
    const QString wednesdayFile = QStringLiteral("TERMINARZ/2007-03-07.dat");
    // The question names the start day, whose file did not load.
    const QString question = QStringLiteral("Plik zadań na 2007-03-05 nie został wczytany. Zastąpić go ?");
    enum class FirstSave { Saved, Asked, FolderMissing };
    // In each case the start shows one error that names the file that failed. Only the font case
    // still loads the day, so only then does Label1 show a count and the first save go straight
    // through.
    const struct {
        const char *what;
        std::function<void()> prepare;
        const char *failingFile;
        FirstSave firstSave;
    } cases[] = {
        {"no folder", [&] { QDir(dir.path()).rmdir(QStringLiteral("TERMINARZ")); }, "2007-03-05.dat",
         FirstSave::FolderMissing},
        {"short day file", [&] { put(kMondayFile, dayFile({}, {{2, "Poczta"}}).left(38591)); }, "2007-03-05.dat",
         FirstSave::Asked},
        {"short font file", [&] { put(QStringLiteral("FONT/font_mavisto.dat"), QByteArray(75, '\0')); },
         "font_mavisto.dat", FirstSave::Saved},
    };
    for (const auto &c : cases) {
        // The day folder is rebuilt and the font file removed before each case, since the steps
        // below write into both.
        QDir(file(QStringLiteral("TERMINARZ"))).removeRecursively();
        QDir(dir.path()).mkdir(QStringLiteral("TERMINARZ"));
        QFile::remove(file(QStringLiteral("FONT/font_mavisto.dat")));
        c.prepare();
        // Kept from before start, to show that a "Nie" answer writes nothing. It is "<missing>"
        // when the file does not exist.
        const QByteArray mondayBefore = bytes(kMondayFile);
        script->clear();
        start(kMonday);
        ASSERT_EQ(script->shown().size(), 1u) << c.what;
        EXPECT_EQ(script->shown()[0].kind, Kind::Error);
        EXPECT_TRUE(script->shown()[0].text.contains(QLatin1String(c.failingFile))) << c.what;

        EXPECT_EQ(window->cell(0, 0), QStringLiteral("Godziny")) << c.what;
        EXPECT_EQ(window->cell(1, 0), QStringLiteral("Zaplanowane zadania"));
        for (int r = 1; r <= 96; ++r)
            EXPECT_EQ(window->cell(0, r), QString::fromLatin1(slotText(r))) << c.what << " row " << r;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Fenwary 2007-03-05"));
        EXPECT_EQ(window->ui()->Label2->text(), QStringLiteral("poniedziałek"));
        EXPECT_FALSE(window->ui()->Label3->text().isEmpty());
        // The count line stays empty unless the day file loaded.
        EXPECT_EQ(window->ui()->Label1->text().isEmpty(), c.firstSave != FirstSave::Saved) << c.what;

        // Nothing of another day is in the grid, so what is typed for this one may be saved.
        window->setCell(1, 4, QStringLiteral("Wpisane"));
        script->clear();
        // Only the Question of the Asked case and the notice of the Saved case take an answer. The
        // FolderMissing error takes none.
        if (c.firstSave == FirstSave::Asked)
            script->queue(ScriptedDialogs::no());
        if (c.firstSave == FirstSave::Saved)
            script->queue(ScriptedDialogs::ok());
        platform::runGuarded([this] { window->SpeedButton2Click(); });
        ASSERT_EQ(script->shown().size(), 1u) << c.what;
        switch (c.firstSave) {
        case FirstSave::Saved:
            EXPECT_EQ(script->shown()[0].text, QStringLiteral("Zadania zapisane."));
            EXPECT_EQ(bytes(kMondayFile), dayFile(allSlotTexts(), {{4, "Wpisane"}}));
            break;
        case FirstSave::Asked:
            // "Nie" leaves the file that would not load as it is.
            EXPECT_EQ(script->shown()[0].kind, Kind::Question);
            EXPECT_EQ(script->shown()[0].text, question);
            EXPECT_EQ(bytes(kMondayFile), mondayBefore);
            break;
        case FirstSave::FolderMissing:
            // No file to replace, so no question; the folder is still missing.
            EXPECT_EQ(script->shown()[0].kind, Kind::Error);
            EXPECT_TRUE(script->shown()[0].text.contains(QLatin1String("2007-03-05.dat"))) << c.what;
            // Once the folder is back, the save writes the file with the 96 labels and asks
            // nothing, as it does for a missing file.
            QDir(dir.path()).mkdir(QStringLiteral("TERMINARZ"));
            script->clear();
            script->queue(ScriptedDialogs::ok());
            window->SpeedButton2Click();
            ASSERT_EQ(script->shown().size(), 1u);
            EXPECT_EQ(script->shown()[0].text, QStringLiteral("Zadania zapisane."));
            EXPECT_EQ(bytes(kMondayFile), dayFile(allSlotTexts(), {{4, "Wpisane"}}));
            break;
        }
        EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join(QLatin1Char('\n')).toStdString();

        // A click whose load fails leaves this day's tasks in the grid: neither saved over
        // that day nor printed under its date.
        put(wednesdayFile, QByteArray(100, 'x'));
        script->clear();
        clickDate(QDate(2007, 3, 7));
        ASSERT_EQ(script->shown().size(), 1u);
        EXPECT_EQ(script->shown()[0].kind, Kind::Error);
        EXPECT_EQ(window->cell(1, 4), QStringLiteral("Wpisane"));
        script->clear();
        script->queue(ScriptedDialogs::ok());
        script->queue(ScriptedDialogs::ok());
        // Each refusal box takes one queued ok, the save refusal first and then the print refusal.
        // Nothing reaches the printer.
        window->SpeedButton2Click();
        window->SpeedButton3Click();
        ASSERT_EQ(script->shown().size(), 2u);
        EXPECT_EQ(script->shown()[0].text,
                  QStringLiteral("Zadania na 2007-03-07 nie zostały wczytane, więc nie mogą być zapisane."));
        EXPECT_EQ(script->shown()[1].text,
                  QStringLiteral("Zadania na 2007-03-07 nie zostały wczytane, więc nie mogą być wydrukowane."));
        EXPECT_EQ(bytes(wednesdayFile), QByteArray(100, 'x'));
        EXPECT_TRUE(printer->calls().isEmpty());

        // Another day, saved: its file holds the 96 slot labels.
        clickDate(tuesday);
        window->setCell(1, 9, QStringLiteral("Dentysta"));
        script->clear();
        script->queue(ScriptedDialogs::ok());
        window->SpeedButton2Click();
        EXPECT_EQ(script->shown()[0].text, QStringLiteral("Zadania zapisane."));
        EXPECT_EQ(bytes(tuesdayFile), dayFile(allSlotTexts(), {{9, "Dentysta"}})) << c.what;
    }
}

TEST_F(TerminarzTest, ZapiszReplacesAStartDayFileThatWouldNotLoadWhenTheUserSaysSo)
{
    const QString question = QStringLiteral("Plik zadań na 2007-03-05 nie został wczytany. Zastąpić go ?");
    // Three kinds of damage: one byte short, empty, and text of the wrong size. Each makes the
    // start show one error.
    const std::pair<const char *, QByteArray> damaged[] = {
        {"one byte short", dayFile({}, {{2, "Poczta"}}).left(38591)},
        {"empty", QByteArray()},
        {"not a day file", QByteArray(100, 'x')},
    };
    for (const auto &[what, content] : damaged) {
        put(kMondayFile, content);
        script->clear();
        start(kMonday);
        ASSERT_EQ(script->shown().size(), 1u) << what;
        EXPECT_EQ(script->shown()[0].kind, Kind::Error);
        window->setCell(1, 1, QStringLiteral("Zebranie"));
        window->setCell(1, 96, QStringLiteral("Łódź"));

        script->clear();
        // "Nie" leaves the damaged bytes as they were.
        script->queue(ScriptedDialogs::no());
        window->SpeedButton2Click();
        ASSERT_EQ(script->shown().size(), 1u) << what;
        EXPECT_EQ(script->shown()[0].kind, Kind::Question);
        EXPECT_EQ(script->shown()[0].text, question);
        EXPECT_EQ(bytes(kMondayFile), content) << what;

        script->clear();
        // "Tak" is followed by the save notice, so two answers are queued in the order the boxes
        // come.
        script->queue(ScriptedDialogs::yes());
        script->queue(ScriptedDialogs::ok());
        window->SpeedButton2Click();
        ASSERT_EQ(script->shown().size(), 2u) << what;
        EXPECT_EQ(script->shown()[0].text, question);
        EXPECT_EQ(script->shown()[1].text, QStringLiteral("Zadania zapisane."));
        // Row 96 holds Łódź at one byte per character, four bytes.
        const QByteArray saved = dayFile(allSlotTexts(), {{1, "Zebranie"}, {96, "\xA3\xF3" "d\x9F"}});
        EXPECT_EQ(bytes(kMondayFile), saved) << what;

        // The file is whole now: the next "Zapisz" asks no more, the next start reads it.
        script->clear();
        script->queue(ScriptedDialogs::ok());
        window->SpeedButton2Click();
        ASSERT_EQ(script->shown().size(), 1u) << what;
        EXPECT_EQ(script->shown()[0].text, QStringLiteral("Zadania zapisane."));
        script->clear();
        // A fresh start shows no box and finds row 96's task.
        start(kMonday);
        EXPECT_TRUE(script->shown().empty()) << what;
        EXPECT_EQ(window->cell(1, 96), QStringLiteral("Łódź"));
        // Rows 1 and 96 hold tasks, so the count is 2.
        EXPECT_EQ(window->TaskCount(), 2);
    }
}

TEST_F(TerminarzTest, FailedClickKeepsThePreviousTasksButNeverSavesThemOverTheDay)
{
    // Monday holds a task in row 2. The 6th's file is 100 bytes and will not load.
    put(kMondayFile, dayFile({}, {{2, "Poniedzia\xB3kowe"}}));
    const QByteArray damaged(100, 'x');
    put(QStringLiteral("TERMINARZ/2007-03-06.dat"), damaged);
    start(kMonday);

    clickDate(QDate(2007, 3, 6));
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, Kind::Error);
    // The caption already names the 6th, while the grid still shows Monday's row 2.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fenwary 2007-03-06"));
    EXPECT_EQ(window->cell(1, 2), QStringLiteral("Poniedziałkowe"));

    script->clear();
    script->queue(ScriptedDialogs::ok());
    window->SpeedButton2Click();
    EXPECT_EQ(script->shown()[0].text,
              QStringLiteral("Zadania na 2007-03-06 nie zostały wczytane, więc nie mogą być zapisane."));
    // Neither file changed: the 6th keeps its damaged bytes, and Monday's tasks were written
    // nowhere.
    EXPECT_EQ(bytes(QStringLiteral("TERMINARZ/2007-03-06.dat")), damaged);
    EXPECT_EQ(bytes(kMondayFile), dayFile({}, {{2, "Poniedzia\xB3kowe"}}));

    // A good load of a day makes saving possible again.
    clickDate(kMonday);
    script->clear();
    script->queue(ScriptedDialogs::ok());
    window->SpeedButton2Click();
    EXPECT_EQ(script->shown()[0].text, QStringLiteral("Zadania zapisane."));
}

namespace {
QByteArray fontFile(const QByteArray &name, std::int32_t size, std::uint8_t style, std::uint32_t color)
{
    // 76 bytes: the colour in bytes 0 to 3, low byte first; the counted name in bytes 4 to 64; the
    // size in bytes 68 to 71, low byte first; and the style byte at 72. The remaining bytes stay
    // zero.
    QByteArray out(76, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((color >> (8 * i)) & 0xFF);
    out.replace(4, 61, counted(name, 60));
    for (int i = 0; i < 4; ++i)
        out[68 + i] = char((std::uint32_t(size) >> (8 * i)) & 0xFF);
    out[72] = char(style);
    return out;
}
} // namespace

TEST_F(TerminarzTest, GridTakesTheFontSettings)
{
    // Style 0x3 gives bold and italic, and the low byte of colour 0x000000FF shows as red.
    put(QStringLiteral("FONT/font_mavisto.dat"), fontFile("DejaVu Serif", 14, 0x3, 0x000000FF));
    start(kMonday);
    const QTableWidget *grid = window->ui()->terminy;
    EXPECT_EQ(grid->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(grid->font().pointSize(), 14);
    EXPECT_TRUE(grid->font().bold());
    EXPECT_TRUE(grid->font().italic());
    EXPECT_FALSE(grid->font().underline());
    EXPECT_FALSE(grid->font().strikeOut());
    EXPECT_EQ(grid->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(TerminarzTest, WithoutFontSettingsTheGridKeepsItsFontNameAndGoesPlainBlack)
{
    // A window built without being started shows the font family set in the form's design.
    Tterminarz_f design(QStringList{});
    const QString designFamily = design.ui()->terminy->font().family();
    start(kMonday);
    const QTableWidget *grid = window->ui()->terminy;
    EXPECT_EQ(grid->font().family(), designFamily);
    // With no settings file, the size falls back to CanvasFont::defaultPoints.
    EXPECT_EQ(grid->font().pointSize(), platform::CanvasFont::defaultPoints);
    EXPECT_FALSE(grid->font().bold() || grid->font().italic() || grid->font().underline() || grid->font().strikeOut());
    EXPECT_EQ(grid->palette().color(QPalette::Text), QColor(0, 0, 0));

    // A cancelled font dialog writes nothing and leaves the grid as it was.
    script->queue(ScriptedDialogs::cancel(Kind::Font));
    window->SpeedButton4Click();
    // bytes() returns "<missing>" when the file cannot be opened, so no file was made.
    EXPECT_EQ(bytes(QStringLiteral("FONT/font_mavisto.dat")), QByteArray("<missing>"));
    EXPECT_EQ(grid->font().family(), designFamily);
    EXPECT_EQ(grid->font().pointSize(), platform::CanvasFont::defaultPoints);
}

TEST_F(TerminarzTest, FontButtonSavesTheChoiceAndAppliesIt)
{
    start(kMonday);
    // Style 0x4 gives underline. Colour 0x00FF0000 has its set byte third from the bottom, which
    // the grid shows as blue.
    platform::FontChoice choice{QStringLiteral("DejaVu Sans Mono"), 11, 0x4, 0x00FF0000, true};
    script->queue(ScriptedDialogs::font(choice));
    window->SpeedButton4Click();
    EXPECT_EQ(bytes(QStringLiteral("FONT/font_mavisto.dat")), fontFile("DejaVu Sans Mono", 11, 0x4, 0x00FF0000));
    const QTableWidget *grid = window->ui()->terminy;
    EXPECT_EQ(grid->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(grid->font().pointSize(), 11);
    EXPECT_TRUE(grid->font().underline());
    EXPECT_FALSE(grid->font().bold());
    EXPECT_EQ(grid->palette().color(QPalette::Text), QColor(0, 0, 255));
}

TEST_F(TerminarzTest, WeekdayAndNameDayOfTheStartDay)
{
    const QColor navy(0, 0, 128), blue(0, 0, 255), red(255, 0, 0);
    // Saturday's weekday is blue, Sunday's red and every other day navy, while the names stay
    // navy. 2025-03-01 and 2026-03-01 share one entry, since the table goes by month and day only.
    const struct {
        QDate today;
        const char *weekday;
        QColor colour;
        const char *names;
    } cases[] = {
        {QDate(2024, 2, 29), "czwartek", navy, "Dobronieg,Roman"},
        {QDate(2025, 3, 1), "sobota", blue, "Albin,Antonina"},
        {QDate(2026, 3, 1), "niedziela", red, "Albin,Antonina"},
        {kMonday, "poniedziałek", navy, "Adrian,Fryderyk"},
        {QDate(2025, 1, 6), "poniedziałek", navy, "Kacper,Melchior,Baltazar"},
        {QDate(2024, 12, 25), "środa", navy, "Boże Narodzenie"},
        {QDate(2023, 11, 1), "środa", navy, "Wszystkich Świętych"},
    };
    for (const auto &c : cases) {
        start(c.today);
        EXPECT_EQ(window->ui()->Label2->text(), QString::fromUtf8(c.weekday)) << c.weekday;
        // Label2's WindowText colour carries the weekday colour.
        EXPECT_EQ(window->ui()->Label2->palette().color(QPalette::WindowText), c.colour) << c.weekday;
        EXPECT_EQ(window->ui()->Label3->text(), QString::fromUtf8(c.names));
        EXPECT_EQ(window->ui()->Label3->palette().color(QPalette::WindowText), navy);
    }
}

TEST_F(TerminarzTest, SaturdayColourStaysAfterAClick)
{
    start(QDate(2025, 3, 1));
    // Clicking a Monday changes neither the weekday text, nor its Saturday colour, nor the names.
    clickDate(QDate(2025, 3, 3));
    EXPECT_EQ(window->ui()->Label2->text(), QStringLiteral("sobota"));
    EXPECT_EQ(window->ui()->Label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(window->ui()->Label3->text(), QStringLiteral("Albin,Antonina"));
}

TEST_F(TerminarzTest, DrukujPrintsWhatTheGridHolds)
{
    start(kMonday);
    window->setCell(1, 1, QStringLiteral("Nie zapisane"));
    window->setCell(1, 51, QStringLiteral("Kolacja"));
    // The font file is written after start, yet the print uses it, so Drukuj reads the settings
    // again.
    put(QStringLiteral("FONT/font_mavisto.dat"), fontFile("Arial", 10, 0, 0));
    script->queue(ScriptedDialogs::print(true));
    window->SpeedButton3Click();
    const auto texts = printer->calls(platform::RecordedCall::Kind::TextOut);
    QStringList printed;
    for (const auto &t : texts)
        printed << t.text;
    // Row 1's unsaved text is printed, and row 51 follows straight after it with no rows in
    // between.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("Fenwary 2007-03-05"), QStringLiteral("06:00"),
                                    QStringLiteral("Nie zapisane"), QStringLiteral("18:30"), QStringLiteral("Kolacja")}));
    // The settings are read again for the print.
    EXPECT_EQ(texts[0].font.name, QStringLiteral("Arial"));
    // Text sits 1u below the box tops of 15u and 21u, since printed rows are packed 6u apart.
    EXPECT_EQ(texts[1].y1, 16 * 24);
    EXPECT_EQ(texts[3].y1, 22 * 24);
}

TEST_F(TerminarzTest, DrukujRefusesADayThatWasNotLoaded)
{
    put(kMondayFile, dayFile({}, {{2, "Poniedzia\xB3kowe"}}));
    put(QStringLiteral("TERMINARZ/2007-03-06.dat"), QByteArray(100, 'x'));
    start(kMonday);
    clickDate(QDate(2007, 3, 6));
    ASSERT_EQ(script->shown().size(), 1u);
    ASSERT_EQ(window->cell(1, 2), QStringLiteral("Poniedziałkowe"));

    // The caption names the 6th, the grid holds the 5th: that page is never printed.
    script->clear();
    script->queue(ScriptedDialogs::ok());
    window->SpeedButton3Click();
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, Kind::Information);
    EXPECT_EQ(script->shown()[0].text,
              QStringLiteral("Zadania na 2007-03-06 nie zostały wczytane, więc nie mogą być wydrukowane."));
    EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join(QLatin1Char('\n')).toStdString();
    // Only the refusal box is shown, and the printer gets no call at all.
    EXPECT_TRUE(printer->calls().isEmpty());

    // A good load of a day makes printing possible again.
    clickDate(kMonday);
    script->clear();
    script->queue(ScriptedDialogs::print(true));
    window->SpeedButton3Click();
    EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join(QLatin1Char('\n')).toStdString();
    const auto texts = printer->calls(platform::RecordedCall::Kind::TextOut);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].text, QStringLiteral("Fenwary 2007-03-05"));
    // Monday prints under its own date with its row 2 task.
    EXPECT_EQ(texts[2].text, QStringLiteral("Poniedziałkowe"));
}

TEST_F(TerminarzTest, DrukujPrintsTheStartDayThatFailedToLoad)
{
    // Both kinds of start failure still print the grid under the start date.
    const std::pair<const char *, std::function<void()>> failures[] = {
        {"no folder", [&] { QDir(dir.path()).rmdir(QStringLiteral("TERMINARZ")); }},
        {"short day file", [&] { put(kMondayFile, dayFile({}, {{2, "Poczta"}}).left(38591)); }},
    };
    for (const auto &[what, prepare] : failures) {
        QDir(file(QStringLiteral("TERMINARZ"))).removeRecursively();
        QDir(dir.path()).mkdir(QStringLiteral("TERMINARZ"));
        prepare();
        script->clear();
        // Drops the printer calls of the last case.
        printer->clear();
        start(kMonday);
        ASSERT_EQ(script->shown().size(), 1u) << what;
        window->setCell(1, 1, QStringLiteral("Wpisane"));
        script->clear();
        script->queue(ScriptedDialogs::print(true));
        window->SpeedButton3Click();
        EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join(QLatin1Char('\n')).toStdString();
        QStringList printed;
        for (const auto &t : printer->calls(platform::RecordedCall::Kind::TextOut))
            printed << t.text;
        EXPECT_EQ(printed, (QStringList{QStringLiteral("Fenwary 2007-03-05"), QStringLiteral("06:00"),
                                        QStringLiteral("Wpisane")}))
            << what;
    }
}

TEST_F(TerminarzTest, StoredSizesOutOfRangeGiveTheGridAndThePrintoutAUsableSize)
{
    // Each stored size from storedFontSizes() is written into an otherwise plain Arial settings
    // file. A usable size of 0 or below means the grid falls back to defaultPoints.
    for (const StoredFontSize &c : storedFontSizes()) {
        const QByteArray stored = fontFile("Arial", c.stored, 0, 0);
        put(QStringLiteral("FONT/font_mavisto.dat"), stored);
        start(kMonday);
        EXPECT_EQ(window->ui()->terminy->font().pointSize(),
                  c.usable > 0 ? c.usable : platform::CanvasFont::defaultPoints)
            << c.stored;

        printer->clear();
        window->setCell(1, 1, QStringLiteral("Zadanie"));
        script->queue(ScriptedDialogs::print(true));
        window->SpeedButton3Click();
        const auto texts = printer->calls(platform::RecordedCall::Kind::TextOut);
        ASSERT_EQ(texts.size(), 3) << c.stored;
        // Heading and row heights on paper come from the same table, for each stored size.
        EXPECT_EQ(texts[0].font.height, c.titleHeight) << c.stored;
        EXPECT_EQ(texts[1].font.height, c.bodyHeight) << c.stored;
        EXPECT_EQ(texts[2].font.height, c.bodyHeight) << c.stored;

        // The record and the file keep the stored bytes.
        EXPECT_EQ(czcionki::CurrentSettings().record.bytes(), stored) << c.stored;
        EXPECT_EQ(bytes(QStringLiteral("FONT/font_mavisto.dat")), stored) << c.stored;
    }
}

TEST_F(TerminarzTest, CancelledPrintDialogPrintsAndReadsNothing)
{
    // The font file is written after start, so only a print would read it.
    start(kMonday);
    window->setCell(1, 1, QStringLiteral("Zadanie"));
    put(QStringLiteral("FONT/font_mavisto.dat"), fontFile("Arial", 10, 0, 0));
    script->queue(ScriptedDialogs::print(false));
    window->SpeedButton3Click();
    EXPECT_TRUE(printer->calls().isEmpty());
    // Cancelling before anything prints leaves the settings unread, so no font name is loaded.
    EXPECT_TRUE(czcionki::CurrentFontName().isEmpty());
}

TEST_F(TerminarzTest, ZamknijAndTheWindowManagersCloseFadeAndCloseWithoutSaving)
{
    const std::pair<const char *, std::function<void(Tterminarz_f *)>> ways[] = {
        {"Zamknij", [](Tterminarz_f *w) { w->ui()->SpeedButton1->click(); }},
        {"close request", [](Tterminarz_f *w) { requestCloseAsTheWindowManager(w); }},
    };
    for (const auto &[name, close] : ways) {
        start(kMonday);
        window->show();
        window->setCell(1, 1, QStringLiteral("Nie zapisane"));
        // Closing is either a click on Zamknij or a close request like the window manager's.
        close(window);
        EXPECT_TRUE(script->shown().empty()) << name;
        EXPECT_FALSE(window->isVisible()) << name;
        EXPECT_FALSE(window->isEnabled()) << name;
        // Both ways hide and disable the window and leave its opacity at about 10 / 255.
        EXPECT_NEAR(window->windowOpacity(), 10 / 255.0, 1.5 / 255) << name;
        // The unsaved row 1 never reaches the file, which keeps the zeros from the start.
        EXPECT_EQ(bytes(kMondayFile), QByteArray(38592, '\0')) << name;
    }
}

TEST_F(TerminarzTest, ClockShowsTheCurrentTime)
{
    start(kMonday);
    const QString before = platform::longTimeText(QTime::currentTime());
    window->Timer1Timer();
    const QString after = platform::longTimeText(QTime::currentTime());
    const QString shown = window->ui()->Label4->text();
    // The time is read just before and just after the tick, so a second that changes in between
    // still passes.
    EXPECT_TRUE(shown == before || shown == after) << shown.toStdString();
}

TEST_F(TerminarzTest, WindowShape)
{
    start(kMonday);
    EXPECT_EQ(window->size(), QSize(1002, 676));
    // The title bar has no close button but keeps the minimize button.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QTableWidget *grid = window->ui()->terminy;
    EXPECT_EQ(grid->columnWidth(0), 52);
    EXPECT_EQ(grid->columnWidth(1), 657);
    EXPECT_EQ(grid->rowHeight(0), 16);
    // Slot labels and titles are fixed; tasks are edited in place.
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
    // Buttons are found by their accessible names.
    for (const char *name : {"Drukuj", "Zapisz", "Zamknij", "Czcionka"}) {
        bool found = false;
        for (const QToolButton *b : window->findChildren<QToolButton *>())
            found = found || b->accessibleName() == QString::fromUtf8(name);
        EXPECT_TRUE(found) << name;
    }
    EXPECT_EQ(window->ui()->Memo1->toPlainText(),
              QStringLiteral("1. Wybierz datę\n2. Zaplanuj zadania\n3. Zapisz zadania\n\n"
                             "Zadania możesz zaplanować \nwybierając dowolną datę z kalendarza."));
    // The instructions box is disabled, so it cannot be edited.
    EXPECT_FALSE(window->ui()->Memo1->isEnabled());
}
