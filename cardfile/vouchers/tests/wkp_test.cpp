// Tests of the cash voucher window: KP and KW, numbering, total, change, print.
#include "cardfile/tests/windowtest.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/vouchers/logowania.h"
#include "cardfile/admin/runhistory.h"
#include "cardfile/vouchers/wkp.h"
#include "ui_kp_f.h"
#include "platform/files/paths.h"
#include "platform/printer/currentprinter.h"
#include "platform/printer/recordingprinter.h"
#include "platform/system/recordingprogramstarter.h"
#include "platform/system/systemservices.h"
#include "platform/text/datetimetext.h"
#include "platform/ui/guard.h"
#include "print/czcionki.h"
#include "tests/support/closerequest.h"
#include "tests/support/timebound.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using platform::RecordedCall;
using platform::ScriptedDialogs;

// Exercises the cash voucher window Tkp_f for receipts (kind 1, "Dokument Kp") and payments (kind
// 2, "Dokument Kw"), each opened through openVoucher with a payer's name and address. The fixture
// creates the window with its timer stopped. Tests therefore call Timer1Timer by hand to run the
// pass that formats amounts, sums them into razem and puts the change in reszta; a few restart the
// real timer so that ticks land during typing. Files are arranged through data, dialogs answered
// through script, and printing goes to a RecordingPrinter whose calls are read back. cell and
// setCell take the column first; moveTo and setCurrentCell take the row first.
class KpWindowTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // wkp globals such as DataRoot, CounterPath and ColourPrint are reset, so every test
        // starts from the same state.
        wkp::resetState();
        czcionki::resetState();
        kp_f = new Tkp_f;
        kp_f->timer()->stop(); // the tests tick by hand
        // FormCreate runs once here, before any test body, so the start-up state is what
        // StartUpRunResolvesTheRootOnly sees.
        kp_f->FormCreate();
        // The company record is zeroed before the four lines are set, so no bytes from an earlier
        // test remain.
        cardfile::companyData().data.record.fill('\0');
        const char *company[] = {"Firma Sp. z o.o.", "ul. Polna 1", "00-001 Wieś", "NIP 111-22-33-444"};
        for (int k = 0; k < 4; ++k)
            cardfile::companyData().data.setLine(k, QString::fromUtf8(company[k]));
    }
    void TearDown() override
    {
        platform::setPrinter(nullptr);
        delete kp_f;
        kp_f = nullptr;
        wkp::resetState();
        WindowTest::TearDown();
    }
    bool open(int kind)
    {
        // Returns false when opening stops on an error, such as a missing DOKUMENTY folder.
        return platform::runGuarded([&] {
            openVoucher(kind, QStringLiteral("Jan"), QStringLiteral("Kowal"), QStringLiteral("ul. Długa 2"),
                        QStringLiteral("Kraków"));
        });
    }
    Ui::Tkp_f *ui() { return kp_f->ui(); }
    QTableWidget *grid() { return ui()->tabela; }
    // Types into the grid as a keyboard does: the cell editor once it is open.
    void type(const QString &keys)
    {
        // toLatin1 turns each character into a key code, so only Latin-1 text can be typed this
        // way; the tests type ASCII.
        for (QChar c : keys)
            QTest::keyClick(keyTarget(), c.toLatin1());
    }
    void pressEnter() { QTest::keyClick(keyTarget(), Qt::Key_Return); }
    QWidget *keyTarget()
    {
        // An open cell editor is a visible QLineEdit inside the viewport; without one, keys go to
        // the grid, whose first key opens an editor.
        for (QLineEdit *editor : grid()->viewport()->findChildren<QLineEdit *>())
            if (editor->isVisible())
                return editor;
        return grid();
    }
    void moveTo(int row, int column)
    {
        // Setting the cell and ticking at once lets the window see the move, which is when it
        // formats the amounts left behind.
        grid()->setCurrentCell(row, column);
        kp_f->Timer1Timer();
    }
    // Lets the window's own running timer tick at least once more.
    void waitForTick()
    {
        // The total field is emptied so that only a fresh tick can fill it again.
        ui()->razem->clear();
        (void)QTest::qWaitFor([this] { return !ui()->razem->text().isEmpty(); }, testsupport::boundMs(2000));
        // Fails the test when no tick came within the bound.
        ASSERT_FALSE(ui()->razem->text().isEmpty());
    }
    QStringList lista()
    {
        QStringList items;
        for (int i = 0; i < ui()->lista->count(); ++i)
            items << ui()->lista->item(i)->text();
        return items;
    }
    platform::RecordingPrinter *usePrinter()
    {
        auto p = std::make_unique<platform::RecordingPrinter>(600);
        platform::RecordingPrinter *printer = p.get();
        platform::setPrinter(std::move(p));
        return printer;
    }
    QByteArray counterBytes(std::int32_t number, const QByteArray &suffix = {})
    {
        // A counter record as the window writes it: the number in four little-endian bytes, then
        // the suffix as a counted string of at most ten characters.
        return int32le(number) + counted(suffix, 10);
    }
};

TEST_F(KpWindowTest, StartUpRunResolvesTheRootOnly)
{
    // Start-up sets DataRoot to the current directory but creates neither counter file; data.bytes
    // returns "<missing>" for an absent file.
    EXPECT_EQ(wkp::DataRoot, platform::currentDirectory());
    EXPECT_TRUE(platform::fileExists(data.file("Admini/siec.dat")));
    EXPECT_EQ(kp_f->windowTitle(), QStringLiteral("Dokument KP/KW"));
    EXPECT_EQ(data.bytes("DOKUMENTY/nrkp.dat"), QByteArray("<missing>"));
    EXPECT_EQ(data.bytes("DOKUMENTY/nrkw.dat"), QByteArray("<missing>"));
}

TEST_F(KpWindowTest, FirstReceiptOpening)
{
    ASSERT_TRUE(open(1));
    EXPECT_TRUE(kp_f->isVisible());
    // Opening a receipt with no counter file creates nrkp.dat holding number 1 and an empty
    // suffix.
    EXPECT_EQ(data.bytes("DOKUMENTY/nrkp.dat"), counterBytes(1));
    EXPECT_EQ(kp_f->windowTitle(), QStringLiteral("Dokument Kp"));
    EXPECT_EQ(ui()->Panel1->text(), QStringLiteral("Dowód wpłaty"));
    EXPECT_EQ(ui()->Label8->text(), QStringLiteral("Od kogo"));
    EXPECT_EQ(ui()->data->text(), platform::shortDateText(QDate::currentDate()));
    // The first payer line joins name and surname with a space; the fourth line stays empty.
    const QStringList payer{"Jan Kowal", "ul. Długa 2", "Kraków", ""};
    const QStringList company{"Firma Sp. z o.o.", "ul. Polna 1", "00-001 Wieś", "NIP 111-22-33-444"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(kp_f->payerLines()[std::size_t(k)]->text(), payer[k]);
        EXPECT_EQ(kp_f->companyLines()[std::size_t(k)]->text(), company[k]);
    }
    EXPECT_TRUE(ui()->razem->text().isEmpty());
    kp_f->Timer1Timer();
    // The number field stays empty until a print fills it, and while it is empty SpeedButton15
    // stays disabled.
    EXPECT_TRUE(ui()->numerkp->text().isEmpty());
    EXPECT_FALSE(ui()->SpeedButton15->isEnabled());
    // An empty grid totals "    0.00": amounts are right-aligned in eight characters with two
    // decimals. With no amounts the change field stays empty.
    EXPECT_EQ(ui()->razem->text(), QStringLiteral("    0.00"));
    EXPECT_TRUE(ui()->reszta->text().isEmpty());
}

TEST_F(KpWindowTest, AnExistingCounterIsLeftAsItIs)
{
    // The trailing bytes after the record are kept, so opening does not rewrite an existing
    // counter.
    data.put("DOKUMENTY/nrkp.dat", counterBytes(41, "abc") + QByteArray("tail"));
    ASSERT_TRUE(open(1));
    EXPECT_EQ(data.bytes("DOKUMENTY/nrkp.dat"), counterBytes(41, "abc") + QByteArray("tail"));
}

TEST_F(KpWindowTest, EmptyNamesStillGetTheBlank)
{
    ASSERT_TRUE(platform::runGuarded([] { openVoucher(2, QString(), QString(), QString(), QString()); }));
    // With every name empty, the first payer line is the joining space alone.
    EXPECT_EQ(kp_f->payerLines()[0]->text(), QStringLiteral(" "));
}

TEST_F(KpWindowTest, PaymentAfterReceiptKeepsTheLines)
{
    ASSERT_TRUE(open(1));
    kp_f->setCell(0, 0, QStringLiteral("Zaliczka"));
    // k2 selects colour printing, which the next tick records by setting ColourPrint to 1.
    ui()->k2->setChecked(true);
    kp_f->Timer1Timer();
    EXPECT_EQ(wkp::ColourPrint, 1);
    // SpeedButton1Click hides the window, and the grid cells survive into the next opening.
    kp_f->SpeedButton1Click();
    EXPECT_FALSE(kp_f->isVisible());

    ASSERT_TRUE(open(2));
    EXPECT_EQ(kp_f->windowTitle(), QStringLiteral("Dokument Kw"));
    EXPECT_EQ(ui()->Panel1->text(), QStringLiteral("Dowód wypłaty"));
    EXPECT_EQ(ui()->Label8->text(), QStringLiteral("Komu"));
    // A payment switches the counter file to nrkw.dat and creates it at 1.
    EXPECT_EQ(wkp::CounterPath, data.file("DOKUMENTY/nrkw.dat"));
    EXPECT_EQ(data.bytes("DOKUMENTY/nrkw.dat"), counterBytes(1));
    EXPECT_EQ(kp_f->cell(0, 0), QStringLiteral("Zaliczka"));
    // The opening checks k1 again, so the next tick sets ColourPrint back to 0.
    EXPECT_TRUE(ui()->k1->isChecked());
    kp_f->Timer1Timer();
    EXPECT_EQ(wkp::ColourPrint, 0);
}

TEST_F(KpWindowTest, TheWindowManagersCloseIsPowrot)
{
    ASSERT_TRUE(open(1));
    // The close request is refused: the window is hidden and disabled rather than closed, and it
    // opens again without any dialog.
    EXPECT_FALSE(requestCloseAsTheWindowManager(kp_f));
    EXPECT_FALSE(kp_f->isVisible());
    EXPECT_FALSE(kp_f->isEnabled());
    ASSERT_TRUE(open(2));
    EXPECT_EQ(kp_f->windowTitle(), QStringLiteral("Dokument Kw"));
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(KpWindowTest, MissingDocumentsFolderLeavesTheWindowUnshown)
{
    QDir(data.file("DOKUMENTY")).removeRecursively();
    EXPECT_FALSE(open(1));
    EXPECT_FALSE(kp_f->isVisible());
    // Exactly one error dialog, and the folder is not created.
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
    EXPECT_FALSE(QDir(data.file("DOKUMENTY")).exists());
}

TEST_F(KpWindowTest, TypingAnAmount)
{
    ASSERT_TRUE(open(1));
    moveTo(0, 1);
    // While typing, the cell holds the raw text with the comma turned into a point, and the tick
    // updates the total from it.
    type(QStringLiteral("12,5"));
    EXPECT_EQ(kp_f->cell(1, 0), QStringLiteral("12.5"));
    kp_f->Timer1Timer();
    EXPECT_EQ(ui()->razem->text(), QStringLiteral("   12.50")) << "the total follows the typing";
    // Leaving the cell formats it to eight characters, "   12.50".
    moveTo(1, 1);
    EXPECT_EQ(kp_f->cell(1, 0), QStringLiteral("   12.50"));
    EXPECT_EQ(ui()->razem->text(), QStringLiteral("   12.50"));
}

TEST_F(KpWindowTest, LettersOnlyInTheTitleColumn)
{
    ASSERT_TRUE(open(1));
    moveTo(2, 1);
    // The amount column drops the letter, while the title column takes every character, commas
    // included.
    type(QStringLiteral("1x2"));
    EXPECT_EQ(kp_f->cell(1, 2), QStringLiteral("12"));
    moveTo(2, 0);
    type(QStringLiteral("x,1"));
    EXPECT_EQ(kp_f->cell(0, 2), QStringLiteral("x,1"));
}

TEST_F(KpWindowTest, KeyFilterTable)
{
    ASSERT_TRUE(open(1));
    struct Case {
        int column;
        QChar in, out;
    };
    // tabelaKeyPress returns the character to let through, or a null QChar to drop it. In amounts
    // a comma becomes a point, ASCII digits and Backspace (code 8) pass, and a minus, letters and
    // non-ASCII digits are dropped.
    const Case cases[] = {
        {1, QLatin1Char(','), QLatin1Char('.')}, {1, QLatin1Char('7'), QLatin1Char('7')},
        {1, QLatin1Char('-'), QChar()},          {1, QLatin1Char('e'), QChar()},
        {1, QChar(8), QChar(8)},                 {1, QChar(0x0660), QChar()}, // a non-ASCII digit
        {0, QLatin1Char(','), QLatin1Char(',')}, {0, QLatin1Char('-'), QLatin1Char('-')},
    };
    for (const Case &c : cases) {
        // Filtering depends only on the current column, so row 0 serves every case.
        grid()->setCurrentCell(0, c.column);
        EXPECT_EQ(kp_f->tabelaKeyPress(c.in), c.out) << c.column << " " << c.in.unicode();
    }
}

TEST_F(KpWindowTest, ReformattingOnlyNonZeroAmounts)
{
    ASSERT_TRUE(open(1));
    // Zero, empty and unreadable text stays as typed; other text is read as a number and written
    // with two decimals in at least eight characters. "0.001" rounds to "    0.00", "1.2.3" reads
    // as 1.2, and "1234567.891" keeps all ten characters.
    const std::pair<const char *, const char *> cases[] = {
        {"0", "0"},           {"", ""},          {"abc", "abc"},         {"0.001", "    0.00"},
        {"-3.2", "   -3.20"}, {"1.2.3", "    1.20"}, {"1234567.891", "1234567.89"}, {"  5", "    5.00"},
    };
    int r = 0;
    // Each case goes into its own row of the amount column.
    for (const auto &[in, out] : cases)
        kp_f->setCell(1, r++, QString::fromUtf8(in));
    kp_f->Wyrownaj();
    // The second Wyrownaj checks that formatted text formats to itself.
    kp_f->Wyrownaj();
    r = 0;
    for (const auto &[in, out] : cases)
        EXPECT_EQ(kp_f->cell(1, r++), QString::fromUtf8(out)) << in;
}

TEST_F(KpWindowTest, EnterInATitleCellReformatsCashAndAmounts)
{
    ASSERT_TRUE(open(1));
    // The amount in row 3 is left unformatted, so it shows whether Enter in row 3's title cell
    // reformats it.
    kp_f->setCell(1, 3, QStringLiteral("7.1"));
    moveTo(3, 0);
    type(QStringLiteral("Op"));
    pressEnter();
    QCoreApplication::processEvents();
    // Enter in a title cell formats the empty cash field to "    0.00" and the amount "7.1" to "
    // 7.10", and keeps the typed title.
    EXPECT_EQ(ui()->gotowka->text(), QStringLiteral("    0.00"));
    EXPECT_EQ(kp_f->cell(1, 3), QStringLiteral("    7.10"));
    EXPECT_EQ(kp_f->cell(0, 3), QStringLiteral("Op"));
    kp_f->Timer1Timer();
    // Change is cash minus total: 0 − 7.10 = −7.10.
    EXPECT_EQ(ui()->reszta->text(), QStringLiteral("   -7.10"));
}

TEST_F(KpWindowTest, EnterWhileTypingAnAmountKeepsTheFormattedText)
{
    ASSERT_TRUE(open(1));
    moveTo(0, 1);
    type(QStringLiteral("3,5"));
    pressEnter();
    QCoreApplication::processEvents();
    // Enter in the amount editor commits "3.5" and formats it instead of leaving the raw text.
    EXPECT_EQ(kp_f->cell(1, 0), QStringLiteral("    3.50"));
}

TEST_F(KpWindowTest, CashAndChange)
{
    ASSERT_TRUE(open(1));
    kp_f->setCell(1, 0, QStringLiteral("12.5"));
    struct Case {
        const char *cash;
        const char *change;
    };
    // In each case the change is cash − 12.50, with a comma read as the decimal point, so 1300,5
    // gives 1300.50 − 12.50 = 1288.00. Empty cash gives "    0.00" here.
    const Case cases[] = {{"100", "   87.50"}, {"10", "   -2.50"}, {"12.5", "    0.00"}, {"", "    0.00"},
                          {"1300,5", " 1288.00"}, {"0,25", "  -12.25"}};
    for (const Case &c : cases) {
        ui()->gotowka->setText(QString::fromUtf8(c.cash));
        kp_f->Timer1Timer();
        EXPECT_EQ(ui()->reszta->text(), QString::fromUtf8(c.change)) << c.cash;
        // Ticks compute the change without reformatting the cash field.
        EXPECT_EQ(ui()->gotowka->text(), QString::fromUtf8(c.cash)) << "the tick leaves the typed text";
    }
    ui()->gotowka->setText(QStringLiteral("100"));
    // Enter, sent as a carriage return, formats the cash field; any other key, such as 'x', leaves
    // it as it is.
    kp_f->gotowkaKeyPress(QLatin1Char('\r'));
    EXPECT_EQ(ui()->gotowka->text(), QStringLiteral("  100.00"));
    ui()->gotowka->setText(QStringLiteral("2,5"));
    kp_f->gotowkaKeyPress(QLatin1Char('x'));
    EXPECT_EQ(ui()->gotowka->text(), QStringLiteral("2,5"));
    // Leaving the cash field also formats it.
    kp_f->gotowkaExit();
    EXPECT_EQ(ui()->gotowka->text(), QStringLiteral("    2.50"));
}

TEST_F(KpWindowTest, CashTypedWithADecimalCommaGivesTheChange)
{
    ASSERT_TRUE(open(1));
    kp_f->setCell(1, 0, QStringLiteral("12.5"));
    // The real timer runs here, so a tick falls between keystrokes typed 20 ms apart.
    kp_f->timer()->start();
    QTest::keyClicks(ui()->gotowka, QStringLiteral("1300,5"), Qt::NoModifier, 20);
    waitForTick();
    EXPECT_EQ(ui()->gotowka->text(), QStringLiteral("1300,5"));
    EXPECT_EQ(ui()->reszta->text(), QStringLiteral(" 1288.00"));
    QTest::keyClick(ui()->gotowka, Qt::Key_Return);
    // Return in the field formats it from the whole typed value.
    EXPECT_EQ(ui()->gotowka->text(), QStringLiteral(" 1300.50"));
}

TEST_F(KpWindowTest, AnAmountTypedQuicklyIsFormattedFromTheWholeValue)
{
    ASSERT_TRUE(open(1));
    kp_f->setCell(1, 3, QStringLiteral("7.1"));
    // A click on the amount cell moves the current cell; the timer sees the move at its next
    // tick, which comes while the keys are still being typed into the cell's editor.
    const QRect amount = grid()->visualRect(grid()->model()->index(0, 1));
    // The click goes through the viewport, so the grid moves its current cell as it would for a
    // user.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, amount.center());
    QTest::keyClick(grid(), '1');
    QWidget *editor = keyTarget();
    ASSERT_NE(editor, grid()) << "the first key opens the cell's editor";
    kp_f->timer()->start();
    // Ticks arrive while these keys are typed: the one that sees the move formats row 3 but must
    // leave the cell being edited alone.
    QTest::keyClicks(editor, QStringLiteral("234,5"), Qt::NoModifier, 20);
    (void)QTest::qWaitFor([] { return kp_f->cell(1, 3) == QStringLiteral("    7.10"); }, testsupport::boundMs(1000));
    EXPECT_EQ(kp_f->cell(1, 3), QStringLiteral("    7.10")) << "other amounts are formatted at the move";
    EXPECT_EQ(kp_f->cell(1, 0), QStringLiteral("1234.5")) << "the cell being typed is left alone";
    EXPECT_EQ(qobject_cast<QLineEdit *>(editor)->text(), QStringLiteral("1234.5"));

    // Return commits the editor's text and formats it to " 1234.50".
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(kp_f->cell(1, 0), QStringLiteral(" 1234.50"));
    EXPECT_EQ(keyTarget(), grid()) << "Enter closes the editor";
    waitForTick();
    EXPECT_EQ(kp_f->cell(1, 0), QStringLiteral(" 1234.50"));
    // Total 1234.50 + 7.10 = 1241.60.
    EXPECT_EQ(ui()->razem->text(), QStringLiteral(" 1241.60"));
    EXPECT_EQ(ui()->gotowka->text(), QStringLiteral("    0.00"));
}

TEST_F(KpWindowTest, BackspaceAndDeleteEmptyTheSelectedCells)
{
    ASSERT_TRUE(open(1));
    struct Case {
        Qt::Key key;
        QTableWidgetSelectionRange cells;
        const char *total;
    };
    // Row 0 "Czynsz" 12.50, row 1 "Opłata" 7.10.
    const Case cases[] = {
        {Qt::Key_Backspace, {1, 1, 1, 1}, "   12.50"}, {Qt::Key_Delete, {1, 1, 1, 1}, "   12.50"},
        {Qt::Key_Backspace, {0, 0, 0, 0}, "   19.60"}, {Qt::Key_Delete, {0, 0, 0, 0}, "   19.60"},
        {Qt::Key_Delete, {0, 0, 1, 1}, "    0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        kp_f->setCell(0, 0, QStringLiteral("Czynsz"));
        kp_f->setCell(1, 0, QStringLiteral("   12.50"));
        kp_f->setCell(0, 1, QStringLiteral("Opłata"));
        kp_f->setCell(1, 1, QStringLiteral("    7.10"));
        // moveTo takes the top-left corner of the range, and the whole range is then selected.
        moveTo(c.cells.topRow(), c.cells.leftColumn());
        grid()->setRangeSelected(c.cells, true);
        // Backspace and Delete empty every selected cell at once without opening an editor.
        QTest::keyClick(grid(), c.key);
        EXPECT_EQ(keyTarget(), grid()) << "no editor opened";
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 2; ++col) {
                // A cell is expected to be empty exactly when it lies inside the selected range.
                const bool cleared = r >= c.cells.topRow() && r <= c.cells.bottomRow() && col >= c.cells.leftColumn()
                                     && col <= c.cells.rightColumn();
                // cell takes the column first, so col and r are passed in that order.
                EXPECT_EQ(kp_f->cell(col, r).isEmpty(), cleared) << r << "," << col;
            }
        // Clearing 7.10 leaves 12.50, clearing a title keeps 19.60, and clearing all four gives
        // 0.00.
        kp_f->Timer1Timer();
        EXPECT_EQ(ui()->razem->text(), QString::fromUtf8(c.total));
    }
}

TEST_F(KpWindowTest, EscapeWhileTypingPutsTheCellBack)
{
    ASSERT_TRUE(open(1));
    struct Case {
        int column;
        const char *before;
        bool f2; // the edit started by F2 and End (typed on to the text) instead of a typed key
        const char *keys;
        const char *typed; // what the cell holds before Esc
        const char *totalTyped;
        const char *total;
    };
    // With F2 and End the keys go on the end of the existing text, so "   12.50" plus "9" reads as
    // 12.509, which the tick totals as 12.51. A typed key instead replaces the text.
    const Case cases[] = {
        {1, "   12.50", false, "3,4", "3.4", "    3.40", "   12.50"},
        {1, "   12.50", true, "9", "   12.509", "   12.51", "   12.50"},
        {1, "", false, "5", "5", "    5.00", "    0.00"},
        {0, "Czynsz", false, "abc", "abc", "    0.00", "    0.00"},
        {0, "Czynsz", true, " maj", "Czynsz maj", "    0.00", "    0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        kp_f->setCell(c.column, 0, QString::fromUtf8(c.before));
        moveTo(0, c.column);
        if (c.f2) {
            QTest::keyClick(grid(), Qt::Key_F2);
            QTest::keyClick(keyTarget(), Qt::Key_End);
        }
        type(QString::fromUtf8(c.keys));
        ASSERT_NE(keyTarget(), grid()) << "an editor is open";
        // The cell follows the editor key by key, so the tick totals the typed value before Esc.
        EXPECT_EQ(kp_f->cell(c.column, 0), QString::fromUtf8(c.typed)) << "every key is in the cell";
        kp_f->Timer1Timer();
        EXPECT_EQ(ui()->razem->text(), QString::fromUtf8(c.totalTyped));

        // Esc closes the editor and puts back the text the cell held before the edit.
        QTest::keyClick(keyTarget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(keyTarget(), grid()) << "Esc closes the editor";
        EXPECT_EQ(kp_f->cell(c.column, 0), QString::fromUtf8(c.before));
        kp_f->Timer1Timer();
        EXPECT_EQ(ui()->razem->text(), QString::fromUtf8(c.total));
        EXPECT_EQ(kp_f->cell(c.column, 0), QString::fromUtf8(c.before)) << "the tick keeps it";
        // The cell is emptied so that the next case starts from its own before value.
        kp_f->setCell(c.column, 0, QString());
    }
}

TEST_F(KpWindowTest, EscapeAfterTicksWhileTypingPutsBackTheTextBeforeTheEdit)
{
    ASSERT_TRUE(open(1));
    kp_f->setCell(1, 0, QStringLiteral("   12.50"));
    kp_f->setCell(1, 3, QStringLiteral("7.1"));
    // The click moves the current cell; the running timer sees the move while the keys come.
    const QRect amount = grid()->visualRect(grid()->model()->index(0, 1));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, amount.center());
    // Started after the click, so the ticks during typing are the ones that see the move.
    kp_f->timer()->start();
    QTest::keyClick(grid(), '4');
    QWidget *editor = keyTarget();
    ASSERT_NE(editor, grid());
    QTest::keyClicks(editor, QStringLiteral("0,5"), Qt::NoModifier, 20);
    (void)QTest::qWaitFor([] { return kp_f->cell(1, 3) == QStringLiteral("    7.10"); }, testsupport::boundMs(1000));
    EXPECT_EQ(kp_f->cell(1, 3), QStringLiteral("    7.10"));
    // The typed cell holds the raw "40.5" while row 3 is already formatted.
    EXPECT_EQ(kp_f->cell(1, 0), QStringLiteral("40.5"));
    waitForTick();
    // 40.5 + 7.10 = 47.60.
    EXPECT_EQ(ui()->razem->text(), QStringLiteral("   47.60"));

    QTest::keyClick(editor, Qt::Key_Escape);
    // Esc puts back "   12.50", the text from before the edit, even though ticks ran while typing.
    EXPECT_EQ(kp_f->cell(1, 0), QStringLiteral("   12.50"));
    waitForTick();
    // 12.50 + 7.10 = 19.60.
    EXPECT_EQ(ui()->razem->text(), QStringLiteral("   19.60"));
    EXPECT_EQ(kp_f->cell(1, 0), QStringLiteral("   12.50"));
}

TEST_F(KpWindowTest, LargeTotalIsNotCut)
{
    ASSERT_TRUE(open(1));
    kp_f->setCell(1, 0, QStringLiteral("1234567"));
    kp_f->setCell(1, 9, QStringLiteral("0.89"));
    kp_f->Timer1Timer();
    // 1234567 + 0.89 = 1234567.89 needs ten characters, and the total keeps them all instead of
    // cutting to eight.
    EXPECT_EQ(ui()->razem->text(), QStringLiteral("1234567.89"));
}

// The amounts share one fixed-pitch face, as large as the grid's own while they fit in it and
// smaller only while a longer amount stands in the column; every amount fits its cell.
TEST_F(KpWindowTest, AmountsAreAsLargeAsTheLongestOfThemAllows)
{
    ASSERT_TRUE(open(1));
    QTableWidget *t = grid();
    const QFontMetrics titles(t->item(0, 0)->font());
    const auto face = [t](int row) { return t->item(row, 1)->font(); };
    // fits leaves a margin of four pixels inside the column width.
    const auto fits = [t](int row) {
        const QTableWidgetItem *item = t->item(row, 1);
        return QFontMetrics(item->font()).horizontalAdvance(item->text()) <= t->columnWidth(1) - 4;
    };
    const struct {
        const char *what;
        QString amount; // in row 0; row 5 holds " 1230.00" throughout
        bool asLargeAsTitles;
    } cases[] = {
        {"usual amounts", QStringLiteral("   22.00"), true},
        {"the widest amount shrinks the column", QStringLiteral("1999999999.99"), false},
        {"and its removal brings the face back", QString(), true},
    };
    // Row 5 holds the same amount throughout, so its face shows how the column responds to row 0.
    kp_f->setCell(1, 5, QStringLiteral(" 1230.00"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        kp_f->setCell(1, 0, c.amount);
        EXPECT_TRUE(QFontInfo(face(5)).fixedPitch());
        EXPECT_EQ(face(0), face(5)) << "one face for the column";
        // A height within one pixel of the titles' height counts as being as large as the grid's
        // own face.
        EXPECT_EQ(QFontMetrics(face(5)).height() >= titles.height() - 1, c.asLargeAsTitles)
            << QFontMetrics(face(5)).height() << " against " << titles.height();
        EXPECT_TRUE(fits(0));
        EXPECT_TRUE(fits(5));
    }
}

TEST_F(KpWindowTest, SaveClearReadRestoresTheCells)
{
    ASSERT_TRUE(open(1));
    // 205 characters, more than the 200 that a document cell holds.
    const QString longTitle = QString(205, QLatin1Char('t'));
    kp_f->setCell(0, 0, QStringLiteral("Zaliczka na poczet"));
    kp_f->setCell(0, 4, longTitle);
    kp_f->setCell(1, 0, QStringLiteral("   12.50"));
    kp_f->setCell(1, 9, QStringLiteral("ąę"));
    const QString file = data.file("DOKUMENTY/jeden.kpw");
    // The save dialog is answered with this path; the window asks for no overwrite confirmation
    // and defaults to the kpw extension.
    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::SaveFile, file));
    ui()->SpeedButton3->click();
    EXPECT_FALSE(script->lastFileOptions().overwritePrompt);
    EXPECT_EQ(script->lastFileOptions().defaultExtension, QStringLiteral("kpw"));

    // The file holds the 4020-byte document record: titles first at 201 bytes per cell, amounts
    // from byte 2010, the long title cut to 200 characters and each Polish letter as one byte.
    QByteArray expected(4020, '\0');
    expected.replace(0, 201, counted("Zaliczka na poczet", 200));
    expected.replace(4 * 201, 201, counted(QByteArray(200, 't'), 200));
    expected.replace(2010, 201, counted("   12.50", 200));
    expected.replace(2010 + 9 * 201, 201, counted("\xB9\xEA", 200));
    EXPECT_EQ(data.bytes("DOKUMENTY/jeden.kpw"), expected);

    // SpeedButton14 empties all 20 cells.
    ui()->SpeedButton14->click();
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 10; ++r)
            EXPECT_TRUE(kp_f->cell(c, r).isEmpty());
    kp_f->Timer1Timer();
    EXPECT_EQ(ui()->razem->text(), QStringLiteral("    0.00"));

    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, file));
    // SpeedButton4 reads the file back into the grid; the long title returns cut to 200
    // characters.
    ui()->SpeedButton4->click();
    EXPECT_EQ(kp_f->cell(0, 0), QStringLiteral("Zaliczka na poczet"));
    EXPECT_EQ(kp_f->cell(0, 4), longTitle.left(200));
    EXPECT_EQ(kp_f->cell(1, 0), QStringLiteral("   12.50"));
    EXPECT_EQ(kp_f->cell(1, 9), QStringLiteral("ąę"));
    EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join('\n').toStdString();
}

TEST_F(KpWindowTest, ReadingLeavesTheGridOnFailureAndAlwaysReturnsToTheRoot)
{
    ASSERT_TRUE(open(1));
    kp_f->setCell(0, 0, QStringLiteral("zostaje"));
    // A file of 4019 bytes, one short of a whole document.
    data.put("DOKUMENTY/krotki.kpw", QByteArray(4019, '\x03'));
    // A second folder is made current before each read, to show that the window returns to
    // DataRoot.
    QDir(data.path()).mkpath(QStringLiteral("inny"));

    struct Step {
        ScriptedDialogs::Answer answer;
        bool error;
    };
    // Only the short file raises an error; a missing file, a cancelled dialog and an empty file
    // name pass without one. In every case the grid keeps "zostaje".
    const Step steps[] = {
        {ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, data.file("DOKUMENTY/krotki.kpw")), true},
        {ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, data.file("DOKUMENTY/brak.kpw")), false},
        {ScriptedDialogs::cancel(ScriptedDialogs::Kind::OpenFile), false},
        {ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, QString()), false},
    };
    for (const Step &s : steps) {
        platform::setCurrentDirectory(data.file("inny"));
        script->clear();
        script->queue(s.answer);
        ui()->SpeedButton4->click();
        EXPECT_EQ(kp_f->cell(0, 0), QStringLiteral("zostaje"));
        // Whatever the outcome, the current directory is DataRoot afterwards.
        EXPECT_EQ(platform::currentDirectory(), wkp::DataRoot);
        const bool errorShown = !script->shown().empty() && script->shown().back().kind == ScriptedDialogs::Kind::Error;
        EXPECT_EQ(errorShown, s.error) << s.answer.text.toStdString();
    }
}

TEST_F(KpWindowTest, ALongerDocumentIsReadByItsFirstBytes)
{
    ASSERT_TRUE(open(1));
    QByteArray bytes(4020, '\0');
    bytes.replace(2010, 201, counted("    9.99", 200));
    // A whole document followed by 50 extra bytes.
    data.put("DOKUMENTY/dlugi.kpw", bytes + QByteArray(50, 'x'));
    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, data.file("DOKUMENTY/dlugi.kpw")));
    ui()->SpeedButton4->click();
    // The first 4020 bytes are read, and the only dialog shown is the file dialog, so no error.
    EXPECT_EQ(kp_f->cell(1, 0), QStringLiteral("    9.99"));
    EXPECT_TRUE(script->shown().size() == 1u);
}

TEST_F(KpWindowTest, SaveFailureShowsTheErrorAndReturnsToTheRoot)
{
    ASSERT_TRUE(open(1));
    QDir(data.path()).mkpath(QStringLiteral("inny"));
    platform::setCurrentDirectory(data.file("inny"));
    // A path under a folder that does not exist, so the write fails.
    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::SaveFile, data.file("nie/ma/folderu.kpw")));
    ui()->SpeedButton3->click();
    // First the file dialog, then one error dialog.
    ASSERT_EQ(script->shown().size(), 2u);
    EXPECT_EQ(script->shown()[1].kind, ScriptedDialogs::Kind::Error);
    EXPECT_EQ(platform::currentDirectory(), wkp::DataRoot);
}

TEST_F(KpWindowTest, FixedTextList)
{
    ASSERT_TRUE(open(1));
    ui()->SpeedButton6->click();
    // With no fixed-text file the list stays hidden and no dialog appears.
    EXPECT_FALSE(ui()->lista->isVisible()) << "no file, nothing happens";
    EXPECT_TRUE(script->shown().empty());

    ui()->SpeedButton6->click();
    // Receipt titles come from kptresc.dat and payment titles from kwtresc.dat, one per
    // CRLF-separated line.
    data.put("DOKUMENTY/kptresc.dat", QByteArray("Zaliczka\r\nCzynsz\r\n\r\nOp\xB3" "ata za\r\n"));
    data.put("DOKUMENTY/kwtresc.dat", QByteArray("Wyp\xB3" "ata"));
    ui()->SpeedButton6->click();
    EXPECT_TRUE(ui()->lista->isVisible());
    // The list shows the lines sorted, with the blank line as an empty entry.
    EXPECT_EQ(lista(), (QStringList{"", "Czynsz", "Opłata za", "Zaliczka"}));

    // The current cell is row 5, column 1, yet the chosen title goes into column 0 of that row.
    moveTo(5, 1);
    ui()->lista->setCurrentRow(2);
    // Double-clicking puts the current list item into the title cell, leaves the amount empty and
    // hides the list.
    kp_f->listaDblClick();
    EXPECT_EQ(kp_f->cell(0, 5), QStringLiteral("Opłata za"));
    EXPECT_TRUE(kp_f->cell(1, 5).isEmpty());
    EXPECT_FALSE(ui()->lista->isVisible());

    ui()->SpeedButton6->click();
    // Esc hides the list without choosing anything.
    QTest::keyClick(ui()->lista, Qt::Key_Escape);
    EXPECT_FALSE(ui()->lista->isVisible());

    kp_f->SpeedButton1Click();
    ASSERT_TRUE(open(2));
    ui()->SpeedButton6->click();
    // A file without a final break still gives its one line.
    EXPECT_EQ(lista(), QStringList{"Wypłata"});
}

TEST_F(KpWindowTest, DoubleClickInAnEmptyListDoesNothing)
{
    ASSERT_TRUE(open(1));
    // An empty file exists, so the list opens, but it has no items.
    data.put("DOKUMENTY/kptresc.dat", QByteArray());
    kp_f->setCell(0, 0, QStringLiteral("stoi"));
    ui()->SpeedButton6->click();
    EXPECT_TRUE(ui()->lista->isVisible());
    EXPECT_TRUE(lista().isEmpty());
    // With nothing to choose, the double-click changes no cell and leaves the list open.
    kp_f->listaDblClick();
    EXPECT_TRUE(ui()->lista->isVisible());
    EXPECT_EQ(kp_f->cell(0, 0), QStringLiteral("stoi"));
}

TEST_F(KpWindowTest, FixedTextEditorIsOpenedOnTheKindsFile)
{
    // logowania_f is set so that SpeedButton5 has an editor window to show.
    logowania_f = new Tlogowania_f;
    ASSERT_TRUE(open(2));
    ui()->SpeedButton5->click();
    // For a payment the editor gets kwtresc.dat in backslash form, the caption and mode 2, the
    // mode in which it writes the file back.
    EXPECT_EQ(logowania::EditorFileName, QStringLiteral("\\DOKUMENTY\\kwtresc.dat"));
    EXPECT_EQ(logowania::EditorCaption, QStringLiteral("Edytor stałej treści"));
    EXPECT_EQ(logowania::EditorMode, 2);
    EXPECT_TRUE(logowania_f->isVisible());
    // The voucher window stays enabled while the editor is shown.
    EXPECT_TRUE(kp_f->isEnabled());
    // Opening the editor creates the missing file empty.
    EXPECT_EQ(data.bytes("DOKUMENTY/kwtresc.dat"), QByteArray());
    delete logowania_f;
    logowania_f = nullptr;
    // The fixture does not reset the logowania globals, so this test clears them itself.
    logowania::EditorFileName.clear();
    logowania::EditorCaption.clear();
    logowania::EditorMode = 0;
}

TEST_F(KpWindowTest, EditPanel)
{
    ASSERT_TRUE(open(1));
    // SpeedButton7 opens the panel on the company lines, labelled "Kto".
    ui()->SpeedButton7->click();
    EXPECT_TRUE(ui()->Panel2->isVisible());
    EXPECT_EQ(ui()->Panel2->geometry(), QRect(96, 56, 413, 273));
    EXPECT_EQ(ui()->Label21->text(), QStringLiteral("Kto"));
    EXPECT_EQ(ui()->pole1->text(), QStringLiteral("Firma Sp. z o.o."));
    ui()->pole4->setText(QStringLiteral("NIP 999"));
    // SpeedButton9 copies the fields to the window's labels only; the stored company record keeps
    // its old line.
    ui()->SpeedButton9->click();
    EXPECT_FALSE(ui()->Panel2->isVisible());
    EXPECT_EQ(kp_f->companyLines()[3]->text(), QStringLiteral("NIP 999"));
    EXPECT_EQ(cardfile::companyData().data.line(3), QStringLiteral("NIP 111-22-33-444"));

    // SpeedButton8 opens the panel on the payer lines.
    ui()->SpeedButton8->click();
    EXPECT_EQ(ui()->Label21->text(), QStringLiteral("Komu/Od kogo"));
    EXPECT_EQ(ui()->pole3->text(), QStringLiteral("Kraków"));
    ui()->pole3->setText(QStringLiteral("Gdańsk"));
    // SpeedButton10 closes the panel without copying, so the payer keeps "Kraków".
    ui()->SpeedButton10->click();
    EXPECT_EQ(kp_f->payerLines()[2]->text(), QStringLiteral("Kraków"));

    // Left open over a closing: the next opening empties the fields.
    ui()->SpeedButton8->click();
    kp_f->SpeedButton1Click();
    ASSERT_TRUE(open(1));
    // After reopening, the panel left open is still shown with empty fields. Accepting them
    // empties every payer line and leaves the company lines.
    EXPECT_TRUE(ui()->Panel2->isVisible());
    EXPECT_TRUE(ui()->pole1->text().isEmpty());
    ui()->SpeedButton9->click();
    for (QLabel *label : kp_f->payerLines())
        EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(kp_f->companyLines()[0]->text(), QStringLiteral("Firma Sp. z o.o."));
}

TEST_F(KpWindowTest, HelpPanel)
{
    ASSERT_TRUE(open(1));
    ui()->SpeedButton11->click();
    EXPECT_TRUE(ui()->Panel3->isVisible());
    EXPECT_EQ(ui()->Panel3->geometry(), QRect(8, 8, 613, 293));
    const QStringList lines = ui()->Memo1->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 16);
    EXPECT_TRUE(lines[9].isEmpty());
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\"ręcznie\", ale możesz też wcześniej ")));
    // SpeedButton12 closes the help.
    ui()->SpeedButton12->click();
    EXPECT_FALSE(ui()->Panel3->isVisible());
}

TEST_F(KpWindowTest, HelpLeftOpenOverAClosingStillKeepsTheKeyboardFromTheGrid)
{
    ASSERT_TRUE(open(1));
    ui()->SpeedButton11->click();
    kp_f->SpeedButton1Click();
    ASSERT_TRUE(open(1));
    ASSERT_TRUE(ui()->Panel3->isVisible());
    // The window must be active for the focus changes below to take effect.
    QApplication::setActiveWindow(kp_f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(kp_f));
    grid()->setFocus();
    // While the help is shown, focus sent to the grid lands on the help's close button instead.
    EXPECT_TRUE(ui()->SpeedButton12->hasFocus());
    ui()->SpeedButton12->click();
    grid()->setFocus();
    // Once the help is closed, the grid takes the focus.
    EXPECT_TRUE(grid()->hasFocus());
}

TEST_F(KpWindowTest, SaveParametersIsRefused)
{
    ASSERT_TRUE(open(1));
    ui()->numerkp->setText(QStringLiteral("55"));
    kp_f->Timer1Timer();
    // A typed number enables SpeedButton15.
    ASSERT_TRUE(ui()->SpeedButton15->isEnabled());
    script->queue(ScriptedDialogs::ok());
    // Saving the number is refused with an information dialog, and the counter stays at 1.
    ui()->SpeedButton15->click();
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Information);
    EXPECT_EQ(script->shown()[0].text,
              QStringLiteral("Nie masz uprawnień do tej operacji. Jest ona dostępna jedynie z poziomu Szefa."));
    EXPECT_EQ(data.bytes("DOKUMENTY/nrkp.dat"), counterBytes(1));

    // The next print replaces the typed number by the stored one.
    usePrinter();
    script->queue(ScriptedDialogs::print(true));
    // The print replaces the typed 55 with the stored number 1 and advances the counter to 2.
    ui()->SpeedButton13->click();
    EXPECT_EQ(ui()->numerkp->text(), QStringLiteral("1"));
    EXPECT_EQ(data.bytes("DOKUMENTY/nrkp.dat"), counterBytes(2));
}

TEST_F(KpWindowTest, CalculatorIsStarted)
{
    platform::RecordingProgramStarter starter;
    // The recording starter stands in for SystemServices until it is removed right after the
    // click.
    platform::SystemServices::setStarter(&starter);
    ASSERT_TRUE(open(1));
    ui()->SpeedButton2->click();
    platform::SystemServices::setStarter(nullptr);
    ASSERT_EQ(starter.calls().size(), 1);
    // SpeedButton2 starts "calc.exe" once.
    EXPECT_EQ(starter.calls()[0].commandLine, QStringLiteral("calc.exe"));
}

TEST_F(KpWindowTest, PrintsTakeConsecutiveNumbers)
{
    // Counter 7 with an empty suffix.
    data.put("DOKUMENTY/nrkp.dat", counterBytes(7, "") + QByteArray());
    ASSERT_TRUE(open(1));
    platform::RecordingPrinter *printer = usePrinter();
    for (int n : {7, 8}) {
        printer->clear();
        script->queue(ScriptedDialogs::print(true));
        // At each print, text typed into the suffix field is replaced by the stored empty suffix.
        ui()->rozszerzeniekp->setText(QStringLiteral("wpisane"));
        ui()->SpeedButton13->click();
        EXPECT_EQ(ui()->numerkp->text(), QString::number(n));
        EXPECT_TRUE(ui()->rozszerzeniekp->text().isEmpty());
        const auto texts = printer->calls(RecordedCall::Kind::TextOut);
        ASSERT_FALSE(texts.isEmpty());
        // The first printed text is the heading, with the number taken and then the suffix after
        // the slash.
        EXPECT_EQ(texts[0].text, QStringLiteral("Dowód wpłaty KP nr %1/").arg(n));
    }
    // The two prints took 7 and 8 and left 9 for the next one.
    EXPECT_EQ(data.bytes("DOKUMENTY/nrkp.dat"), counterBytes(9));
    // The payment counter was not advanced: it is either absent or still 1.
    EXPECT_TRUE(data.bytes("DOKUMENTY/nrkw.dat") == counterBytes(1) || data.bytes("DOKUMENTY/nrkw.dat") == "<missing>");
}

TEST_F(KpWindowTest, PrintKeepsTheStoredSuffixAndCutsIt)
{
    data.put("DOKUMENTY/nrkw.dat", int32le(12) + counted("2006", 10));
    ASSERT_TRUE(open(2));
    usePrinter();
    script->queue(ScriptedDialogs::print(true));
    ui()->SpeedButton13->click();
    // The print shows the stored number 12 and suffix "2006", then stores 13 with the suffix
    // unchanged.
    EXPECT_EQ(ui()->numerkp->text(), QStringLiteral("12"));
    EXPECT_EQ(ui()->rozszerzeniekp->text(), QStringLiteral("2006"));
    EXPECT_EQ(data.bytes("DOKUMENTY/nrkw.dat"), int32le(13) + counted("2006", 10));
}

TEST_F(KpWindowTest, PrintShowsWhatTheWindowHolds)
{
    QByteArray font(76, '\0');
    // A 76-byte font record naming Arial at size 10.
    font.replace(4, 6, QByteArray("\x05" "Arial"));
    font[68] = 10;
    data.put("FONT/font_mavisto.dat", font);
    ASSERT_TRUE(open(1));
    ui()->k2->setChecked(true);
    kp_f->setCell(0, 0, QStringLiteral("Zaliczka"));
    kp_f->setCell(1, 0, QStringLiteral("2.02"));
    // The printout uses the text typed in the date field, not today's date.
    ui()->data->setText(QStringLiteral("01/02/2026"));
    // The tick takes ColourPrint from k2 before printing.
    kp_f->Timer1Timer();
    platform::RecordingPrinter *printer = usePrinter();
    script->queue(ScriptedDialogs::print(true));
    ui()->SpeedButton13->click();
    const auto texts = printer->calls(RecordedCall::Kind::TextOut);
    QStringList shown;
    for (const RecordedCall &t : texts)
        shown << t.text;
    // The words line is spelled from the total of 2.02.
    EXPECT_TRUE(shown.contains(QStringLiteral("Słownie :dwa złote dwa grosze")));
    EXPECT_TRUE(shown.contains(QStringLiteral("01/02/2026")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Jan Kowal")));
    EXPECT_TRUE(shown.contains(QStringLiteral("    2.02")));
    EXPECT_EQ(texts[0].font.name, QStringLiteral("Arial"));
    // In colour mode the heading prints in 0x808000 and the first rectangle's pen is 0x0000FF.
    EXPECT_EQ(texts[0].font.color, 0x808000u) << "colour mode";
    EXPECT_EQ(printer->calls(RecordedCall::Kind::Rectangle)[0].penColor, 0x0000FFu);
}

TEST_F(KpWindowTest, PrintLeavesTheFontSettingsAsTheyAre)
{
    // A face with a stored size of 0, and filler bytes that a rewrite would not keep.
    QByteArray sizeZero(76, '\x5a');
    sizeZero.replace(0, 4, QByteArray(4, '\0'));
    sizeZero.replace(4, 6, QByteArray("\x05" "Arial"));
    sizeZero.replace(68, 4, QByteArray(4, '\0'));
    sizeZero[72] = 0;
    // A missing font file and one with size 0 both give the heading height named in the message.
    // The file is left as it is: a missing one stays missing, and the filler bytes stay.
    for (const QByteArray &stored : {QByteArray("<missing>"), sizeZero}) {
        if (stored != "<missing>")
            data.put("FONT/font_mavisto.dat", stored);
        ASSERT_TRUE(open(1));
        platform::RecordingPrinter *printer = usePrinter();
        script->queue(ScriptedDialogs::print(true));
        ui()->SpeedButton13->click();
        const auto texts = printer->calls(RecordedCall::Kind::TextOut);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts[0].font.height, -108) << "the title at 8 + 5 points";
        // The font file is compared byte for byte after the print.
        EXPECT_EQ(data.bytes("FONT/font_mavisto.dat"), stored);
    }
}

TEST_F(KpWindowTest, CancelledPrintTouchesNothing)
{
    ASSERT_TRUE(open(1));
    ui()->numerkp->setText(QStringLiteral("5"));
    platform::RecordingPrinter *printer = usePrinter();
    script->queue(ScriptedDialogs::print(false));
    ui()->SpeedButton13->click();
    // A cancelled print makes no printer calls, keeps the typed number and leaves the counter at
    // 1.
    EXPECT_TRUE(printer->calls().isEmpty());
    EXPECT_EQ(ui()->numerkp->text(), QStringLiteral("5"));
    EXPECT_EQ(data.bytes("DOKUMENTY/nrkp.dat"), counterBytes(1));
}

TEST_F(KpWindowTest, MissingCounterAtPrintShowsTheErrorAndPrintsNothing)
{
    ASSERT_TRUE(open(1));
    // The counter file is removed after opening, so it is missing only when the print starts.
    QFile::remove(data.file("DOKUMENTY/nrkp.dat"));
    platform::RecordingPrinter *printer = usePrinter();
    script->queue(ScriptedDialogs::print(true));
    ui()->SpeedButton13->click();
    EXPECT_TRUE(printer->calls().isEmpty());
    // The print dialog and then an error dialog, with nothing sent to the printer.
    ASSERT_EQ(script->shown().size(), 2u);
    EXPECT_EQ(script->shown()[1].kind, ScriptedDialogs::Kind::Error);
}

TEST_F(KpWindowTest, EveryControlHasAnAccessibleName)
{
    ASSERT_TRUE(open(1));
    for (QWidget *w : kp_f->findChildren<QWidget *>()) {
        // Only buttons, line edits and item views count, and only those placed directly on the
        // window, Panel2 or Panel3.
        const bool reached = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                             || qobject_cast<QAbstractItemView *>(w);
        const bool ours = w->parent() == kp_f || w->parent() == ui()->Panel2 || w->parent() == ui()->Panel3;
        if (reached && ours) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
}

// Qt's dialogs speak Polish through the default locale; the dates the programs store and show
// keep the system's own settings. A copy of this binary runs with American settings while the
// default locale is Polish, and reads what the run record and the voucher hold.
TEST_F(KpWindowTest, RunAndVoucherDatesFollowTheSystemSettingsNotQtsLanguage)
{
    // Without the marker variable, the test starts this binary again with American system settings
    // and only this test selected, and passes on the child's result.
    if (!qEnvironmentVariableIsSet("SYSTEM_DATES_CHILD")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Locale variables that would override LANG are removed.
        for (const char *name : {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LC_NUMERIC", "LANGUAGE"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        env.insert(QStringLiteral("SYSTEM_DATES_CHILD"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=KpWindowTest.RunAndVoucherDatesFollowTheSystemSettingsNotQtsLanguage")});
        // The child must finish within the time bound, exit with 0 and report one passed test.
        ASSERT_TRUE(child.waitForFinished(testsupport::boundMs(60000)));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << qPrintable(output);
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << qPrintable(output);
        return;
    }
    // In the child, Qt's default locale must still be Polish, so the dates below cannot come from
    // it.
    ASSERT_EQ(QLocale().language(), QLocale::Polish);
    const QDate today = QDate::currentDate();
    // Today written as day, month and year with slashes, the form the run record and the voucher
    // are expected to show.
    const QString americanDay = today.toString(QStringLiteral("dd/MM/yyyy"));

    cardfile::prepareRun();
    cardfile::recordRun();
    const QByteArray history = data.bytes("Admini/historia.dat");
    // The run record has a fixed size, with a counted date at byte 0 and a counted time at byte
    // 16.
    ASSERT_EQ(history.size(), cardfile::RunHistory::kSize);
    EXPECT_EQ(history.mid(1, history.at(0)), americanDay.toLatin1());
    const QByteArray time = history.mid(17, history.at(16));
    // The time uses the twelve-hour clock with AM or PM.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d [AP]M$")).match(QString::fromLatin1(time)).hasMatch())
        << time.constData();

    ASSERT_TRUE(open(1));
    // The voucher's date field shows today in the same form.
    EXPECT_EQ(ui()->data->text(), americanDay);
}
