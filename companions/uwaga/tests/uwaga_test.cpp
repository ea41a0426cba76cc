/*
 * Drives the tip window through WindowTest. Each start() builds a fresh Tuwaga_f and runs
 * FormCreate through the guard, returning the exit code when it ended the process and -1
 * otherwise. closeWindow() then shows and closes the window, so closeEvent writes both files. The
 * tests check what the flag makes of a start, that every close writes one flag byte, that unedited
 * tips come back byte for byte, and that failed reads or writes become error boxes while the
 * window still closes.
 */
#include "companions/tests/windowtest.h"

#include "companions/uwaga/uwaga.h"
#include "ui_uwaga_f.h"

#include <QDir>
#include <QTest>
#include <QTextCursor>
#include <sys/stat.h>

namespace {

// The two flag contents a close writes: 1 when the box is unchecked, 0 when it is checked. zero is
// built with an explicit size because a string literal would end at its NUL.
const QByteArray one("\x01");
const QByteArray zero(1, '\0');

} // namespace

class UwagaTest : public WindowTest
{
protected:
    // The data folder starts with an empty "Uwaga" folder; the test that removes it relies on
    // this.
    UwagaTest() : WindowTest({"Uwaga"}) {}

    // Starts a fresh window as the program does; -1 when it was not ended.
    int start()
    {
        // Replacing the pointer destroys the window of the previous start, so each pass of a loop
        // sees a new window.
        window = std::make_unique<Tuwaga_f>();
        return run([&] { window->FormCreate(); });
    }
    // DataFolder::bytes gives "<missing>" for a file that does not exist, as the first test
    // expects.
    QByteArray tip() const { return data.bytes(QStringLiteral("Uwaga/uwaga.dat")); }
    QByteArray flag() const { return data.bytes(QStringLiteral("Uwaga/wlacz.dat")); }
    void putTip(const QByteArray &b) { data.put(QStringLiteral("Uwaga/uwaga.dat"), b); }
    void putFlag(const QByteArray &b) { data.put(QStringLiteral("Uwaga/wlacz.dat"), b); }
    void closeWindow()
    {
        // The window is shown first, so that isVisible after the close tells whether the close
        // went through.
        window->show();
        window->close();
    }

    std::unique_ptr<Tuwaga_f> window;
};

TEST_F(UwagaTest, FirstStartCreatesTheFlagAndACloseWritesAnEmptyTip)
{
    // With no flag file, the start creates one holding 1 and shows the window. With no tip file,
    // the memo stays empty and no tip is written yet.
    ASSERT_EQ(start(), -1);
    EXPECT_EQ(flag(), one);
    EXPECT_EQ(tip(), QByteArray("<missing>"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Porada dnia"));
    EXPECT_TRUE(window->ui()->Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(window->ui()->wlacz->isChecked());
    closeWindow();
    EXPECT_FALSE(window->isVisible());
    // The loaded tip is empty and the memo's lines {""} join to "", so the empty loaded bytes are
    // written, leaving a zero-byte file.
    EXPECT_EQ(tip(), QByteArray());
    EXPECT_EQ(flag(), one);
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(UwagaTest, TheFlagDecidesAndEveryCloseWritesOneByte)
{
    struct Case {
        QByteArray stored;
        bool shown;
        bool checked;
        QByteArray written;
    };
    // Every stored value other than a leading 0 shows the window. What a close writes depends only
    // on the box, so 2, 0xFF or a four-byte file become a single 1 or 0.
    const Case cases[] = {
        {one, true, false, one},
        {one, true, true, zero},
        {"\x02", true, false, one},
        {"\x02", true, true, zero},
        {"\xFF", true, false, one},
        {QByteArray("\x05\x00\x00\x07", 4), true, false, one},
        {QByteArray("\x05\x00\x00\x07", 4), true, true, zero},
    };
    for (const Case &c : cases) {
        putFlag(c.stored);
        ASSERT_EQ(start(), -1) << c.stored.toHex().constData();
        window->ui()->wlacz->setChecked(c.checked);
        closeWindow();
        EXPECT_EQ(flag(), c.written) << c.stored.toHex().constData() << c.checked;
    }
}

TEST_F(UwagaTest, FlagZeroEndsAtOnceAndWritesNothing)
{
    // A leading 0 hides the window even with more bytes after it. Ending at once leaves both files
    // as they were and creates no other file.
    for (const QByteArray &stored : {zero, QByteArray("\x00\x01", 2)}) {
        putFlag(stored);
        putTip("Porada\r\n");
        // FormCreate calls endProcess(0), which the fixture's handler turns into ProcessEnded, so
        // start() returns 0.
        EXPECT_EQ(start(), 0);
        EXPECT_EQ(flag(), stored);
        EXPECT_EQ(tip(), QByteArray("Porada\r\n"));
        EXPECT_EQ(data.files(), (QStringList{QStringLiteral("Uwaga/uwaga.dat"), QStringLiteral("Uwaga/wlacz.dat")}));
    }
}

TEST_F(UwagaTest, CheckingTheBoxKeepsTheWindowAwayFromTheNextStart)
{
    ASSERT_EQ(start(), -1);
    // Checking the box makes the close write 0, which the next start reads and ends on.
    window->ui()->wlacz->click();
    closeWindow();
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(flag(), zero);
}

TEST_F(UwagaTest, ACloseWithoutEditsWritesTheLoadedTipBackByteForByte)
{
    struct Case {
        QByteArray stored;
        QString shown;
    };
    // Final breaks, empty lines, LF-only, CR-only and mixed breaks all show as lines joined by
    // '\n'. Each comes back unchanged, because the memo's lines still equal the loaded ones. For
    // example, "jeden\r\n\r\n" shows as "jeden\n".
    const Case cases[] = {
        {"Czy wiesz, \xBF" "e\r\nF1 to pomoc", QStringLiteral("Czy wiesz, że\nF1 to pomoc")},
        {"Czy wiesz, \xBF" "e\r\nF1 to pomoc\r\n", QStringLiteral("Czy wiesz, że\nF1 to pomoc")},
        {"jeden\r\n\r\n", QStringLiteral("jeden\n")},
        {"jeden\r\n\r\ntrzy", QStringLiteral("jeden\n\ntrzy")},
        {"unix\nkoniec\n", QStringLiteral("unix\nkoniec")},
        {"mac\rkoniec\r", QStringLiteral("mac\nkoniec")},
        {"unix\nmac\rkoniec\r\n", QStringLiteral("unix\nmac\nkoniec")},
        {"tw\xF3rca\xA0programu \x9C" "wi\xEAty \xA3\xD3" "D\x8F\r\n",
         QStringLiteral("twórca") + QChar(0xA0) + QStringLiteral("programu święty ŁÓDŹ")},
        {"", QString()},
        {"\r\n", QString()},
    };
    for (const Case &c : cases) {
        putTip(c.stored);
        ASSERT_EQ(start(), -1);
        // No-break spaces become plain spaces on both sides before the display is compared; the
        // byte check after the close still covers them.
        EXPECT_EQ(window->ui()->Memo1->toPlainText().replace(QChar(0xA0), QLatin1Char(' ')),
                  QString(c.shown).replace(QChar(0xA0), QLatin1Char(' ')));
        closeWindow();
        EXPECT_EQ(tip(), c.stored) << c.stored.toHex().constData();
    }
}

TEST_F(UwagaTest, AnEditUndoneIsNoEdit)
{
    const QByteArray stored("Porada na dzi\x9C\r\nF1 to pomoc\r\n");
    putTip(stored);
    ASSERT_EQ(start(), -1);
    QPlainTextEdit *memo = window->ui()->Memo1;
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("!"));
    // Typing and then deleting restores the same lines, so the close treats the text as unedited
    // and writes the stored bytes back.
    QTest::keyClick(memo, Qt::Key_Backspace);
    closeWindow();
    EXPECT_EQ(tip(), stored);

    // A real edit writes the memo's lines, CR LF between them.
    ASSERT_EQ(start(), -1);
    window->ui()->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(window->ui()->Memo1, QStringLiteral("!"));
    closeWindow();
    // The file loses its final break, since the lines are joined with CR LF only between them.
    EXPECT_EQ(tip(), QByteArray("Porada na dzi\x9C\r\nF1 to pomoc!"));
}

TEST_F(UwagaTest, AnEditedTipIsWrittenAtClose)
{
    putTip("stara porada");
    ASSERT_EQ(start(), -1);
    QPlainTextEdit *memo = window->ui()->Memo1;
    memo->selectAll();
    QTest::keyClicks(memo, QStringLiteral("Nowa"));
    // Return starts a new block, while Shift+Return puts a line separator inside one. memoLines
    // splits on both, so each becomes a CR LF in the file.
    QTest::keyClick(memo, Qt::Key_Return);
    memo->insertPlainText(QStringLiteral("łódź"));
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(memo, QStringLiteral("dalej"));
    closeWindow();
    EXPECT_EQ(tip(), QByteArray("Nowa\r\n\xB3\xF3" "d\x9F\r\ndalej"));
}

TEST_F(UwagaTest, AnEmptyFlagFileIsShownAsTheErrorAndTheWindowStillComes)
{
    // The empty flag file exists, so it is not recreated. Reading it fails with IoError 100, which
    // is shown as one box after the tip has already been loaded, and the window still comes.
    putFlag("");
    putTip("porada");
    ASSERT_EQ(start(), -1);
    ASSERT_EQ(errorsShown().size(), 1);
    EXPECT_TRUE(errorsShown().at(0).contains(QStringLiteral("100"))) << errorsShown().at(0).toStdString();
    EXPECT_EQ(window->ui()->Memo1->toPlainText(), QStringLiteral("porada"));
    closeWindow();
    // The box is unchecked, so the close replaces the empty file with a 1.
    EXPECT_EQ(flag(), one);
}

TEST_F(UwagaTest, WithoutTheFolderEveryStepFailsWithABoxAndTheWindowStillCloses)
{
    // Without the folder, creating the flag fails at start (one box). At close, the tip write and
    // the flag write each fail in their own guard (two more boxes), and no file is made.
    QDir(data.path()).rmdir(QStringLiteral("Uwaga"));
    ASSERT_EQ(start(), -1);
    EXPECT_EQ(errorsShown().size(), 1);
    closeWindow();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(errorsShown().size(), 3);
    EXPECT_EQ(data.files(), QStringList());
}

TEST_F(UwagaTest, AReadOnlyTipIsShownAsTheErrorAndTheFlagIsStillWritten)
{
    putTip("zablokowana");
    putFlag(one);
    ::chmod(QFile::encodeName(data.file(QStringLiteral("Uwaga/uwaga.dat"))).constData(), 0444);
    ASSERT_EQ(start(), -1);
    EXPECT_EQ(window->ui()->Memo1->toPlainText(), QStringLiteral("zablokowana"));
    window->ui()->Memo1->setPlainText(QStringLiteral("zmieniona"));
    window->ui()->wlacz->setChecked(true);
    closeWindow();
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(errorsShown().size(), 1);
    EXPECT_TRUE(errorsShown().at(0).contains(QStringLiteral("uwaga.dat")));
    EXPECT_EQ(tip(), QByteArray("zablokowana"));
    EXPECT_EQ(flag(), zero);
}

TEST_F(UwagaTest, AReadOnlyFlagIsShownAsTheErrorAndKeepsItsByte)
{
    // Here only the flag write fails, so its byte stays 2. The tip, which had no file, is written
    // as an empty file.
    putFlag("\x02");
    ::chmod(QFile::encodeName(data.file(QStringLiteral("Uwaga/wlacz.dat"))).constData(), 0444);
    ASSERT_EQ(start(), -1);
    window->ui()->wlacz->setChecked(true);
    closeWindow();
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(errorsShown().size(), 1);
    EXPECT_TRUE(errorsShown().at(0).contains(QStringLiteral("wlacz.dat")));
    EXPECT_EQ(flag(), QByteArray("\x02"));
    EXPECT_EQ(tip(), QByteArray());
}

TEST_F(UwagaTest, TheWindowHasOnlyACloseBoxAndStaysOnTop)
{
    ASSERT_EQ(start(), -1);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    // The constructor sets this client size.
    EXPECT_EQ(window->size(), QSize(479, 153));
    EXPECT_EQ(window->ui()->Label1->text(), QStringLiteral("Czy wiesz że"));
    EXPECT_EQ(window->ui()->wlacz->text(), QStringLiteral("nie pokazuj tego okna więcej"));
    EXPECT_EQ(window->ui()->Memo1->accessibleName(), window->ui()->Label1->text());
    EXPECT_FALSE(window->ui()->Memo1->isReadOnly());
}
