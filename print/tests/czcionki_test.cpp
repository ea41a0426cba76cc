/*
 * Drives the font-settings service with scripted dialog answers in a temporary directory, then
 * checks the saved bytes and the shared current values. SetUp makes the FONT folder, points the
 * current directory there, installs the script and resets the state, which otherwise lasts the
 * whole process and would carry over from earlier tests.
 */
#include "print/czcionki.h"

#include "platform/files/ioerror.h"
#include "platform/files/paths.h"
#include "platform/ui/scripteddialogs.h"
#include "print/tests/storedfontsizes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::FontChoice;
using platform::ScriptedDialogs;

class CzcionkiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("FONT");
        before = platform::currentDirectory();
        platform::setCurrentDirectory(dir.path());
        auto d = std::make_unique<ScriptedDialogs>();
        script = d.get();
        platform::setDialogs(std::move(d));
        // Must run before each test: the state is static and outlives any one fixture.
        czcionki::resetState();
    }
    void TearDown() override
    {
        platform::setDialogs(nullptr);
        platform::setCurrentDirectory(before);
    }
    QByteArray file() const
    {
        QFile f(dir.path() + "/FONT/font_mavisto.dat");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void putFile(const QByteArray &b) const
    {
        QFile f(dir.path() + "/FONT/font_mavisto.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    QTemporaryDir dir;
    QString before;
    ScriptedDialogs *script = nullptr;
    Tfont_f window;
};

TEST_F(CzcionkiTest, ArialExampleBytes)
{
    script->queue(ScriptedDialogs::font({QStringLiteral("Arial"), 10, 5, 0, true}));
    window.ZapiszFonty(czcionki::kFileName);
    QByteArray expected(76, '\0');
    // Length byte 5 and the letters at 4, size 10 at 68, style 5 at 72; colour 0 leaves bytes 0 to
    // 3 zero.
    expected.replace(4, 6, QByteArray("\x05" "Arial"));
    expected[68] = 0x0A;
    expected[72] = 0x05;
    EXPECT_EQ(file(), expected);
    EXPECT_EQ(czcionki::CurrentFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(czcionki::CurrentFontSize(), 10);
}

TEST_F(CzcionkiTest, FirstRunDialogAndUnpickedColour)
{
    EXPECT_EQ(window.FontDialog1().name, QStringLiteral("Tahoma"));
    EXPECT_EQ(window.FontDialog1().size, 8);
    FontChoice keepsColour{QStringLiteral("Verdana"), 9, 0, 0xFF000008u, false};
    script->queue(ScriptedDialogs::font(keepsColour));
    window.ZapiszFonty(czcionki::kFileName);
    EXPECT_EQ(script->lastFontShown().color, 0xFF000008u);
    // 0xFF000008 is stored low byte first: 08 00 00 FF.
    EXPECT_EQ(file().left(4), QByteArray("\x08\x00\x00\xFF", 4));
}

TEST_F(CzcionkiTest, AlwaysSeventySixBytesAndNameCutTo60)
{
    const QString longName(80, QLatin1Char('F'));
    for (const QString &name : {QStringLiteral("A"), longName}) {
        script->queue(ScriptedDialogs::font({name, 12, 0, 0x123456, true}));
        window.ZapiszFonty(czcionki::kFileName);
        EXPECT_EQ(file().size(), 76);
    }
    EXPECT_EQ(czcionki::CurrentFontName(), QString(60, QLatin1Char('F')));
    // The 80-letter name keeps its first 60 letters, and the length byte says 60.
    EXPECT_EQ(uchar(file()[4]), 60);
}

TEST_F(CzcionkiTest, PreloadFromTheFileAndCancelLeavesItUntouched)
{
    QByteArray stored(76, '\0');
    stored.replace(0, 4, QByteArray("\xFF\x00\x00\x00", 4));
    stored.replace(4, 8, QByteArray("\x07" "Courier"));
    // Byte 65 lies between the name's last byte, 64, and the size at 68.
    stored[65] = 'x'; // filler bytes travel as they are
    stored[68] = 14;
    stored[72] = 0x02;
    putFile(stored);
    script->queue(ScriptedDialogs::cancel(ScriptedDialogs::Kind::Font));
    window.ZapiszFonty(czcionki::kFileName);
    EXPECT_EQ(script->lastFontShown().name, QStringLiteral("Courier"));
    EXPECT_EQ(script->lastFontShown().size, 14);
    EXPECT_EQ(script->lastFontShown().style, 2);
    EXPECT_EQ(script->lastFontShown().color, 0xFFu);
    EXPECT_EQ(file(), stored);
    // Cancel returns before the current name and size are set, although the preload has already
    // read the file into the current record.
    EXPECT_EQ(czcionki::CurrentFontSize(), 0) << "Cancel sets no current values";

    script->queue(ScriptedDialogs::font({QStringLiteral("Courier"), 16, 2, 0xFF, false}));
    window.ZapiszFonty(czcionki::kFileName);
    // The chosen record starts as a copy of the preloaded one, so the filler byte is written back
    // unchanged.
    EXPECT_EQ(file()[65], 'x');
    EXPECT_EQ(file()[68], 16);
}

TEST_F(CzcionkiTest, ReadMissingShortAndGood)
{
    Tfont_f::CzytajFonty(czcionki::kFileName);
    EXPECT_TRUE(czcionki::CurrentFontName().isEmpty());
    EXPECT_EQ(czcionki::CurrentFontSize(), 0);

    // One byte short of 76: the read throws IoError, carrying the code the test checks.
    putFile(QByteArray(75, '\0'));
    try {
        Tfont_f::CzytajFonty(czcionki::kFileName);
        FAIL();
    } catch (const platform::IoError &e) {
        EXPECT_EQ(e.code(), 100);
    }

    QByteArray good(76, '\0');
    good.replace(4, 6, QByteArray("\x05" "Arial"));
    good[68] = 11;
    putFile(good);
    Tfont_f::CzytajFonty(czcionki::kFileName);
    EXPECT_EQ(czcionki::CurrentFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(czcionki::CurrentFontSize(), 11);
}

TEST_F(CzcionkiTest, SavingWithoutTheFolderFailsAndKeepsTheState)
{
    // Without the folder the write throws, and the current values stay empty because they are
    // assigned only after the write.
    QDir(dir.path() + "/FONT").removeRecursively();
    script->queue(ScriptedDialogs::font({QStringLiteral("Arial"), 10, 0, 0, true}));
    EXPECT_THROW(window.ZapiszFonty(czcionki::kFileName), platform::IoError);
    EXPECT_TRUE(czcionki::CurrentFontName().isEmpty());
    // Size 0, because no file was ever read into the current record.
    EXPECT_EQ(czcionki::CurrentSettings().Size(), 0);
}

TEST_F(CzcionkiTest, OutOfRangeSizesAreReadAsStoredAndSavedInRange)
{
    for (const StoredFontSize &c : storedFontSizes()) {
        const std::int32_t stored = c.stored;
        const std::int32_t inRange = c.usable;
        QByteArray bytes(76, '\0');
        bytes.replace(4, 6, QByteArray("\x05" "Arial"));
        for (int i = 0; i < 4; ++i)
            bytes[68 + i] = char((std::uint32_t(stored) >> (8 * i)) & 0xFF);
        bytes[72] = 0x01;
        putFile(bytes);

        // Reading keeps the record as the file holds it and leaves the file alone.
        Tfont_f::CzytajFonty(czcionki::kFileName);
        // An out-of-range size is neither clamped nor rewritten on reading.
        EXPECT_EQ(czcionki::CurrentSettings().record.bytes(), bytes) << stored;
        EXPECT_EQ(file(), bytes) << stored;

        // The dialog opens on the size in range, and OK on what it shows stores that size.
        script->queue(ScriptedDialogs::cancel(ScriptedDialogs::Kind::Font));
        window.ZapiszFonty(czcionki::kFileName);
        const FontChoice shown = script->lastFontShown();
        // The dialog is preloaded through usableFontSize, so it shows the clamped size.
        EXPECT_EQ(shown.size, inRange) << stored;
        EXPECT_EQ(file(), bytes) << stored;
        script->queue(ScriptedDialogs::font(shown));
        window.ZapiszFonty(czcionki::kFileName);
        QByteArray saved = bytes;
        for (int i = 0; i < 4; ++i)
            saved[68 + i] = char((std::uint32_t(inRange) >> (8 * i)) & 0xFF);
        EXPECT_EQ(file(), saved) << stored;
        EXPECT_EQ(czcionki::CurrentFontSize(), inRange) << stored;

        // A dialog that hands the stored size back unchanged stores it in range as well.
        putFile(bytes);
        FontChoice unchanged = shown;
        // Even the raw size handed back by the dialog is clamped by ZapiszFonty before it is
        // stored.
        unchanged.size = stored;
        script->queue(ScriptedDialogs::font(unchanged));
        window.ZapiszFonty(czcionki::kFileName);
        EXPECT_EQ(file(), saved) << stored;
    }
}
