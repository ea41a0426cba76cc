// Tests of the text editor for the reusable voucher titles.
#include "cardfile/tests/windowtest.h"

#include "cardfile/vouchers/logowania.h"
#include "ui_logowania_f.h"
#include "platform/files/paths.h"
#include "platform/printer/currentprinter.h"
#include "platform/printer/recordingprinter.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripteddialogs.h"
#include "platform/ui/windows.h"
#include "print/czcionki.h"
#include "print/drukarka.h"
#include "print/tests/storedfontsizes.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

using platform::RecordedCall;
using platform::ScriptedDialogs;

// Drives the fixed-text editor window Tlogowania_f through the logowania globals that name the
// file to edit, the caption and the mode. Each test arranges files through data and opens the
// window with FormCreate inside platform::runGuarded. It then acts on the memo and the buttons and
// reads back the bytes written. SpeedButton4 hides the window and, in mode 2 but not in modes 0, 1
// or 3, writes the memo to the file with CRLF breaks; SpeedButton3 prints to the printer installed
// with platform::setPrinter. The fixture resets the globals and the printer around every test, so
// no test inherits another's settings.
class LogowaniaTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The czcionki state is reset so that no font from an earlier test carries over.
        czcionki::resetState();
        // The name has backslashes and a leading separator, yet the tests find the file as
        // DOKUMENTY/kptresc.dat under data, so the window resolves it against its data root.
        logowania::EditorFileName = QStringLiteral("\\DOKUMENTY\\kptresc.dat");
        logowania::EditorCaption = QStringLiteral("Edytor stałej treści");
        // Mode 2 is the mode in which SpeedButton4 writes the file; OnlyModeTwoSaves covers the
        // others.
        logowania::EditorMode = 2;
    }
    void TearDown() override
    {
        // The installed printer is dropped so that a RecordingPrinter does not outlive its test.
        platform::setPrinter(nullptr);
        logowania::EditorFileName.clear();
        logowania::EditorCaption.clear();
        logowania::EditorMode = 0;
        WindowTest::TearDown();
    }
    bool open()
    {
        // Returns false when the guarded run stops, as it does when the documents folder is
        // missing; the window then stays hidden.
        return platform::runGuarded([&] { platform::openWindow(&window, [&] { window.FormCreate(); }); });
    }
    QPlainTextEdit *memo() { return window.ui()->Memo1; }
    Tlogowania_f window;
};

TEST_F(LogowaniaTest, MissingFileIsCreatedEmptyAndWrittenBackEmpty)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Edytor stałej treści"));
    // data.bytes returns an empty array here rather than the marker for an absent file, so opening
    // created the file empty.
    EXPECT_EQ(data.bytes("DOKUMENTY/kptresc.dat"), QByteArray());
    EXPECT_TRUE(memo()->toPlainText().isEmpty());
    // SpeedButton4 hides the window and writes the memo back.
    window.ui()->SpeedButton4->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(data.bytes("DOKUMENTY/kptresc.dat"), QByteArray());
}

TEST_F(LogowaniaTest, PowrotWritesTheWholeFileBackWithCrLfBreaks)
{
    // Each case pairs the stored bytes, the memo text after loading and the bytes after saving.
    // CRLF, bare LF and bare CR each become one break, a final break and an empty last line are
    // kept, and every break is written back as CRLF. The single-byte letters and the 0xA0 byte
    // come back as the same bytes.
    const struct {
        QByteArray stored;
        QString shown;
        QByteArray written;
    } cases[] = {
        {"Zaliczka\r\nKaucja", QStringLiteral("Zaliczka\nKaucja"), "Zaliczka\r\nKaucja"},
        {"A\r\nB\r\n", QStringLiteral("A\nB\n"), "A\r\nB\r\n"},
        {"A\r\nB\r\n\r\n", QStringLiteral("A\nB\n\n"), "A\r\nB\r\n\r\n"},
        {"\r\n", QStringLiteral("\n"), "\r\n"},
        {"Czynsz\nKaucja\n", QStringLiteral("Czynsz\nKaucja\n"), "Czynsz\r\nKaucja\r\n"},
        {"Czynsz\rKaucja\r", QStringLiteral("Czynsz\nKaucja\n"), "Czynsz\r\nKaucja\r\n"},
        {"Zaliczka\rOp\xB3" "ata\nCzynsz\r\nKaucja\r\n", QStringLiteral("Zaliczka\nOpłata\nCzynsz\nKaucja\n"),
         "Zaliczka\r\nOp\xB3" "ata\r\nCzynsz\r\nKaucja\r\n"},
        {"", QString(), ""},
        {"Op\xB3" "ata za \xBF\xF3\xB3w \x9C" "wi\xEA" "t\xA0" "12\r\n\xA3\xD3" "D\x8F\r\n",
         QStringLiteral("Opłata za żółw święt") + QChar(0xA0) + QStringLiteral("12\nŁÓDŹ\n"),
         "Op\xB3" "ata za \xBF\xF3\xB3w \x9C" "wi\xEA" "t\xA0" "12\r\n\xA3\xD3" "D\x8F\r\n"},
    };
    // The same window object is opened again for each case, so each opening must reload the file
    // and replace the memo.
    for (const auto &c : cases) {
        data.put("DOKUMENTY/kptresc.dat", c.stored);
        ASSERT_TRUE(open());
        // QTextDocument keeps paragraph breaks as U+2029, so they are mapped to '\n' before the
        // comparison.
        EXPECT_EQ(memo()->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), c.shown)
            << c.stored.toHex().constData();
        window.ui()->SpeedButton4->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(data.bytes("DOKUMENTY/kptresc.dat"), c.written) << c.stored.toHex().constData();
    }
}

TEST_F(LogowaniaTest, TypingAfterAFinalBreakStartsANewLine)
{
    data.put("DOKUMENTY/kptresc.dat", QByteArray("Zaliczka\r\nKaucja\r\n"));
    ASSERT_TRUE(open());
    // After the final CRLF the cursor sits on an empty last line, so the typed word lands on its
    // own line.
    memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo(), QStringLiteral("Czynsz"));
    QTest::keyClick(memo(), Qt::Key_Return);
    window.ui()->SpeedButton4->click();
    // The Return adds one more break, which is written back as a final CRLF.
    EXPECT_EQ(data.bytes("DOKUMENTY/kptresc.dat"), QByteArray("Zaliczka\r\nKaucja\r\nCzynsz\r\n"));
}

TEST_F(LogowaniaTest, OnlyModeTwoSaves)
{
    data.put("DOKUMENTY/kptresc.dat", QByteArray("stare"));
    // None of these modes saves, so the file keeps "stare" after the memo is replaced and
    // SpeedButton4 is pressed.
    for (std::uint8_t mode : {0, 1, 3}) {
        logowania::EditorMode = mode;
        ASSERT_TRUE(open());
        memo()->setPlainText(QStringLiteral("nowe"));
        window.ui()->SpeedButton4->click();
        EXPECT_EQ(data.bytes("DOKUMENTY/kptresc.dat"), QByteArray("stare")) << int(mode);
    }
}

TEST_F(LogowaniaTest, MissingFolderLeavesTheWindowUnshown)
{
    // Without the DOKUMENTY folder, opening fails and exactly one dialog is shown.
    QDir(data.file("DOKUMENTY")).removeRecursively();
    EXPECT_FALSE(open());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(script->shown().size(), 1u);
}

TEST_F(LogowaniaTest, TheMemoTakesThePrintFont)
{
    // The font record is 76 bytes, with a counted face name from byte 4, the size at byte 68 and
    // the style at byte 72.
    QByteArray font(76, '\0');
    font.replace(4, 8, QByteArray("\x07" "Courier"));
    font[68] = 14;
    font[72] = 3; // bold italic
    data.put("FONT/font_mavisto.dat", font);
    ASSERT_TRUE(open());
    EXPECT_EQ(memo()->font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(memo()->font().pointSize(), 14);
    EXPECT_TRUE(memo()->font().bold());
    EXPECT_TRUE(memo()->font().italic());
    // The memo text colour is black.
    EXPECT_EQ(memo()->palette().color(QPalette::Text), QColor(0, 0, 0));
}

TEST_F(LogowaniaTest, TheMemoTakesStoredSizesOutOfRangeInRange)
{
    ASSERT_TRUE(open());
    // This is the size from the form design, which the memo keeps when a stored size has no usable
    // value.
    const int designed = memo()->font().pointSize();
    for (const StoredFontSize &c : storedFontSizes()) {
        QByteArray font(76, '\0');
        font.replace(4, 8, QByteArray("\x07" "Courier"));
        for (int i = 0; i < 4; ++i)
            font[68 + i] = char((std::uint32_t(c.stored) >> (8 * i)) & 0xFF);
        data.put("FONT/font_mavisto.dat", font);
        // A fresh window for each size, so the font comes from the file at creation and not from
        // the previous window.
        Tlogowania_f fresh;
        ASSERT_TRUE(platform::runGuarded([&] { platform::openWindow(&fresh, [&] { fresh.FormCreate(); }); }));
        // A stored size with a usable value above zero is applied; any other leaves the designed
        // size.
        EXPECT_EQ(fresh.ui()->Memo1->font().pointSize(), c.usable > 0 ? c.usable : designed) << c.stored;
        platform::closeWindow(&fresh);
    }
}

TEST_F(LogowaniaTest, StartUpWithoutAFileResolvesTheRootAndLoadsNothing)
{
    logowania::EditorFileName.clear();
    logowania::EditorCaption.clear();
    // With no file name, FormCreate only resolves the data root, which becomes the current
    // directory, and leaves the caption empty.
    window.FormCreate();
    EXPECT_EQ(window.DataRoot(), platform::currentDirectory());
    // After start-up, Admini/siec.dat exists under the data folder.
    EXPECT_TRUE(platform::fileExists(data.file("Admini/siec.dat")));
    EXPECT_EQ(window.windowTitle(), QString());
}

TEST_F(LogowaniaTest, UnreachableServerAsksAndEnds)
{
    // A 403-byte network settings record, with byte 0 set to 2 and a counted 15-character path at
    // offset 202 that does not exist.
    QByteArray settings(403, '\0');
    settings[0] = 2;
    settings.replace(202, 16, QByteArray("\x0F" "/nie/ma/takiego"));
    data.put("Admini/siec.dat", settings);
    // Answering Yes and then OK ends the process with ProcessEnded and leaves byte 0 of the
    // settings at 1.
    script->queue(ScriptedDialogs::yes(ScriptedDialogs::Kind::YesNo));
    script->queue(ScriptedDialogs::ok());
    EXPECT_THROW(window.FormCreate(), ProcessEnded);
    EXPECT_EQ(data.bytes("Admini/siec.dat")[0], 1);

    data.put("Admini/siec.dat", settings);
    // Answering No also ends the process, but leaves the settings bytes untouched.
    script->queue(ScriptedDialogs::no(ScriptedDialogs::Kind::YesNo));
    EXPECT_THROW(window.FormCreate(), ProcessEnded);
    EXPECT_EQ(data.bytes("Admini/siec.dat"), settings);
}

TEST_F(LogowaniaTest, PrintoutHeadingAndWrappedLines)
{
    ASSERT_TRUE(open());
    QStringList lines;
    // 51 numbered lines make the printout run past the first page.
    for (int i = 0; i < 51; ++i)
        lines << QStringLiteral("linia %1").arg(i);
    memo()->setPlainText(lines.join('\n'));
    auto p = std::make_unique<platform::RecordingPrinter>(600);
    platform::RecordingPrinter *printer = p.get();
    platform::setPrinter(std::move(p));
    script->queue(ScriptedDialogs::print(true));
    window.ui()->SpeedButton3->click();
    auto texts = printer->calls(RecordedCall::Kind::TextOut);
    // One TextOut for the heading, which is the caption, and one for each of the 51 lines.
    ASSERT_EQ(texts.size(), 52u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Edytor stałej treści"));
    // The last line, index 50, is placed at (16 + 5 × 50) × 24 = 6384.
    EXPECT_EQ(texts[51].y1, (16 + 5 * 50) * 24);
    EXPECT_EQ(printer->calls(RecordedCall::Kind::NewPage).size(), 1u) << "an empty page 2 after 51 lines";

    // A line longer than the memo is wide prints as the memo shows it.
    const QString longLine = QStringLiteral("słowo ").repeated(40).trimmed();
    memo()->setPlainText(longLine);
    // The window is shown and events processed so that the memo lays out its wrapping before
    // shownLines reads it.
    window.show();
    QCoreApplication::processEvents();
    const QStringList shown = window.shownLines();
    ASSERT_GT(shown.size(), 1);
    // Joined with spaces, the shown lines give back the long line, so wrapping breaks only at
    // spaces.
    EXPECT_EQ(shown.join(' '), longLine);
    printer->clear();
    script->queue(ScriptedDialogs::print(true));
    window.ui()->SpeedButton3->click();
    texts = printer->calls(RecordedCall::Kind::TextOut);
    // The printout follows the memo's wrapping: the heading plus one TextOut for each shown line.
    ASSERT_EQ(int(texts.size()), 1 + shown.size());
    EXPECT_EQ(texts[1].text, shown[0]);
}
