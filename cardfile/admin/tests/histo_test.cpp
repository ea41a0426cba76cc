// Tests of the history window.
#include "cardfile/tests/windowtest.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/admin/modul_hist.h"
#include "cardfile/admin/runhistory.h"
#include "ui_histo_f.h"
#include "platform/files/singlerecordfile.h"
#include "platform/ui/guard.h"
#include "platform/ui/windows.h"

using platform::ScriptedDialogs;

class HistoTest : public WindowTest
{
protected:
    // False when the guarded opening or FormCreate failed.
    bool open()
    {
        return platform::runGuarded([&] { platform::openWindow(&window, [&] { window.FormCreate(); }); });
    }
    // Points the window at root through mode-1 settings in the test folder.
    void useLocalRoot(const QString &root)
    {
        cardfile::NetworkSettings s;
        s.setMode(1);
        s.setLocalPath(root);
        platform::SingleRecordFile::write(data.file("Admini/siec.dat"), s.record);
    }
    Thisto_f window;
};

TEST_F(HistoTest, NewRecordShowsEmptyTextsAndTheVersion)
{
    ASSERT_TRUE(open());
    EXPECT_TRUE(window.isVisible());
    // Opening with no history file creates it as 79 zero bytes.
    EXPECT_EQ(data.bytes("Admini/historia.dat"), QByteArray(79, '\0'));
    EXPECT_EQ(window.ui()->Label4->text(), QString());
    EXPECT_EQ(window.ui()->Label5->text(), QString());
    // An empty count still gets the " razy" suffix.
    EXPECT_EQ(window.ui()->Label6->text(), QStringLiteral(" razy"));
    EXPECT_EQ(window.ui()->Label10->text(), QString()) << "no version file";
    // The tooltip holds the whole data root, not the shortened text.
    EXPECT_EQ(window.ui()->Label8->toolTip(), data.path());

    cardfile::createVersionFileWhenMissing(data.path());
    data.put("Admini/historia.dat", counted("05/03/2024", 15) + counted("09:15:00", 15) + counted("12", 15)
                                        + QByteArray(31, '\0'));
    ASSERT_TRUE(open());
    EXPECT_EQ(window.ui()->Label4->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(window.ui()->Label5->text(), QStringLiteral("09:15:00"));
    EXPECT_EQ(window.ui()->Label6->text(), QStringLiteral("12 razy"));
    EXPECT_EQ(window.ui()->Label10->text(), QString::fromLatin1(cardfile::kProgramVersionCode));
    // The window reads into the same shared buffer that recordRun writes from.
    EXPECT_EQ(cardfile::runState().buffer.runCount(), QStringLiteral("12")) << "the shared buffer";
    window.ui()->SpeedButton1->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(HistoTest, TheDataRootsHistoryIsShown)
{
    ContactBookFolder root;
    root.put("Admini/historia.dat", counted("01/01/2025", 15) + QByteArray(64, '\0'));
    useLocalRoot(root.path());
    ASSERT_TRUE(open());
    // The history comes from the data root named in the settings, not from the current directory.
    EXPECT_EQ(window.ui()->Label4->text(), QStringLiteral("01/01/2025"));
    EXPECT_EQ(window.DataRoot(), root.path());
}

TEST_F(HistoTest, ShortenedRoot)
{
    const QString s30(30, 'a'), s31 = QStringLiteral("b") + s30, s45 = QString(14, 'c') + s31;
    EXPECT_EQ(Thisto_f::shortenedRoot(s30), s30);
    EXPECT_EQ(Thisto_f::shortenedRoot(s31), s31);
    // A 45-character root keeps its last 31 by dropping the first 14, while 30 and 31 characters
    // pass whole.
    EXPECT_EQ(Thisto_f::shortenedRoot(s45), s45.mid(14));
    EXPECT_EQ(Thisto_f::shortenedRoot(s45).size(), 31);
}

TEST_F(HistoTest, RootWithoutAdminiKeepsTheDefaultsAndStaysHidden)
{
    QTemporaryDir bare;
    useLocalRoot(bare.path());
    // A root with no Admini folder makes the opening fail with one error dialog. The window stays
    // hidden and the labels keep their defaults.
    EXPECT_FALSE(open());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.ui()->Label4->text(), QStringLiteral("nieznana"));
    EXPECT_EQ(window.ui()->Label5->text(), QStringLiteral("nieznany"));
    EXPECT_EQ(window.ui()->Label6->text(), QStringLiteral("0"));
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
}

TEST_F(HistoTest, ShortVersionFileFails)
{
    data.put("Admini/wer.dat", QByteArray(5, '\0'));
    // A 5-byte version file is too short to read, so opening fails and the version label stays
    // empty.
    EXPECT_FALSE(open());
    EXPECT_EQ(window.ui()->Label10->text(), QString());
}
