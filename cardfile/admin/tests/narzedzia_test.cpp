// Tests of the administrator tools and the update check.
#include "cardfile/tests/windowtest.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/admin/narzedzia_admini.h"
#include "cardfile/admin/runhistory.h"
#include "ui_narzedzia_f.h"
#include "platform/system/fakedownloader.h"
#include "platform/system/forcedonlinetest.h"
#include "platform/system/systemservices.h"
#include "platform/system/systemsettings.h"
#include "platform/system/tests/httptestserver.h"
#include "platform/ui/guard.h"
#include "platform/ui/windows.h"

using platform::ScriptedDialogs;

class NarzedziaTest : public WindowTest
{
protected:
    // The fakes are installed before the window opens. The version file is made so the update
    // check has an installed code.
    void SetUp() override
    {
        WindowTest::SetUp();
        platform::SystemServices::setDownloader(&downloader);
        platform::SystemServices::setOnlineTest(&online);
        cardfile::createVersionFileWhenMissing(data.path());
        ASSERT_TRUE(platform::runGuarded([&] { platform::openWindow(&window, [&] { window.FormCreate(); }); }));
    }
    void TearDown() override
    {
        // Null puts back the real downloader and online test for whatever runs next.
        platform::SystemServices::setDownloader(nullptr);
        platform::SystemServices::setOnlineTest(nullptr);
        WindowTest::TearDown();
    }
    QString versionUrl() const
    {
        // Must match the address the update check builds.
        return QStringLiteral("http://") + platform::downloadServer() + QStringLiteral("/Tamrik/27.txt");
    }
    platform::FakeDownloader downloader;
    platform::ForcedOnlineTest online{true};
    Tnarzedzia_f window;
};

TEST_F(NarzedziaTest, ClearingTheHistoryRecreatesItAndCountsThisRunOne)
{
    // A history of 41 runs, to show that the count starts over.
    data.put("Admini/historia.dat", counted("01/01/2020", 15) + counted("10:00:00", 15) + counted("41", 15)
                                        + QByteArray(31, '\0'));
    window.ui()->op3->click();
    EXPECT_TRUE(window.ui()->SpeedButton2->toolTip().startsWith(QStringLiteral("Operacja wyzeruje dane dotyczące historii")));
    script->queue(ScriptedDialogs::yes());
    script->queue(ScriptedDialogs::ok());
    window.ui()->SpeedButton2->click();
    // The history is recreated empty and this run becomes run 1.
    EXPECT_EQ(data.bytes("Admini/historia.dat"), QByteArray(79, '\0'));
    EXPECT_EQ(cardfile::runState().thisRunCount, 1);
    EXPECT_EQ(script->shown().back().text, QStringLiteral("Wybrana operacja została zakończona"));
}

TEST_F(NarzedziaTest, ClearingTheArchiveRegisterDeletesWhatIsThere)
{
    data.put("Admini/data_ar.dat", "x");
    data.put("Admini/data_or.dat", "x");
    data.put("Admini/historia.dat", "keep");
    window.ui()->op4->click();
    script->queue(ScriptedDialogs::yes());
    script->queue(ScriptedDialogs::ok());
    window.ui()->SpeedButton2->click();
    EXPECT_FALSE(QFile::exists(data.file("Admini/data_ar.dat")));
    EXPECT_FALSE(QFile::exists(data.file("Admini/data_or.dat")));
    // Files outside the register list are left alone.
    EXPECT_EQ(data.bytes("Admini/historia.dat"), QByteArray("keep"));
    EXPECT_TRUE(script->problems().isEmpty());
}

TEST_F(NarzedziaTest, NothingSelectedStillReportsCompletionAndNoAnswerChangesNothing)
{
    data.put("Admini/data_ar.dat", "x");
    // After No nothing is deleted and no completion message follows.
    script->queue(ScriptedDialogs::no());
    window.ui()->SpeedButton2->click();
    script->queue(ScriptedDialogs::yes());
    script->queue(ScriptedDialogs::ok());
    // Yes with no choice still brings the completion message, so three dialogs are shown in all.
    window.ui()->SpeedButton2->click();
    EXPECT_TRUE(QFile::exists(data.file("Admini/data_ar.dat")));
    EXPECT_EQ(script->shown().size(), 3u);
    // Every opening clears the choice and the hint.
    window.ui()->op4->click();
    window.FormCreate();
    EXPECT_FALSE(window.ui()->op3->isChecked());
    EXPECT_FALSE(window.ui()->op4->isChecked());
    EXPECT_TRUE(window.ui()->SpeedButton2->toolTip().isEmpty());
}

TEST_F(NarzedziaTest, UpdateMessages)
{
    const QString web = QStringLiteral("www.x.example");
    // Comparisons are exact: "K", an empty kind, or a trailing space on the latest code each
    // change the outcome.
    const struct {
        const char *installed, *latest, *kind;
        QString expected;
    } cases[] = {
        {"27.01", "27.01", "k", QStringLiteral("Posiadasz aktualną wersje programu.")},
        {"27.01", "27.01", "d", QStringLiteral("Na stronie www.x.example znajduję się nowa, darmowa aktualizacja programu.\rPobierz aktualną wersje programu uwaga")},
        {"27.01", "27.02", "k", QStringLiteral("Na stronie www.x.example znajduję się nowa, płatna aktualizacja programu.\rPobierz aktualną wersje programu uwaga")},
        {"27.01", "27.01", "K", QString()},
        {"27.01", "27.01", "", QString()},
        {"27.01", "27.01 ", "k", QStringLiteral("Na stronie www.x.example znajduję się nowa, płatna aktualizacja programu.\rPobierz aktualną wersje programu uwaga")},
    };
    // Placeholders in the note survive unchanged to the end of the message.
    EXPECT_TRUE(cardfile::updateMessage("1", "2", "k", QStringLiteral("%1 i %0"), web).endsWith(QStringLiteral("programu %1 i %0")))
        << "the downloaded note is taken as it stands";
    for (const auto &c : cases)
        EXPECT_EQ(cardfile::updateMessage(c.installed, c.latest, c.kind, QStringLiteral("uwaga"), web), c.expected)
            << c.latest << "/" << c.kind;
}

TEST_F(NarzedziaTest, UpdateCheck)
{
    // Offline: no dialog and no download request.
    online.setOnline(false);
    window.ui()->SpeedButton3->click();
    EXPECT_TRUE(script->shown().empty()) << "offline says nothing";
    EXPECT_TRUE(downloader.requests().isEmpty());

    online.setOnline(true);
    // Online but with nothing served, the download fails and the no-information message is shown.
    script->queue(ScriptedDialogs::ok());
    window.ui()->SpeedButton3->click();
    EXPECT_EQ(script->shown().back().text, QStringLiteral("Brak informacji o nowych wersjach tego programu."));

    // Three CRLF lines hold the installed code, kind "k" and an empty note, which gives the
    // up-to-date message.
    downloader.serve(versionUrl(), QByteArray(cardfile::kProgramVersionCode) + "\r\nk\r\n");
    script->queue(ScriptedDialogs::ok());
    window.ui()->SpeedButton3->click();
    EXPECT_EQ(script->shown().back().text, QStringLiteral("Posiadasz aktualną wersje programu."));
    // The downloaded file is kept in the data folder's Admini.
    EXPECT_TRUE(QFile::exists(data.file("Admini/27.txt")));

    // Without the version file the check ends in an error dialog, with no unhandled problem.
    QFile::remove(data.file("Admini/wer.dat"));
    window.ui()->SpeedButton3->click();
    EXPECT_EQ(script->shown().back().kind, ScriptedDialogs::Kind::Error);
    EXPECT_TRUE(script->problems().isEmpty());
}

TEST_F(NarzedziaTest, AServersNoteNeverMakesAMessageLongerThan200Characters)
{
    HttpTestServer server;
    DownloadServerOverride pointedAtIt(server);
    // The real downloader runs against the local server, so the size limit is applied by an actual
    // download.
    platform::SystemServices::setDownloader(nullptr); // the real one, to 127.0.0.1
    const QString paid = QStringLiteral("Na stronie ") + platform::makerWebAddress()
                         + QStringLiteral(" znajduję się nowa, płatna aktualizacja programu.\rPobierz aktualną wersje programu ");
    // The latest line "0.0" differs from the installed code and the note comes third, so each
    // successful case takes the paid wording followed by the note.
    const auto versionFile = [](const QByteArray &note) { return "0.0\r\nd\r\n" + note + "\r\n"; };
    struct Case
    {
        const char *name;
        QByteArray note;
        QString shown;
    };
    // The second case fills the message to exactly 200 with one character per note byte. One byte
    // more, or 60000, is cut back to 200. 1 MB passes the 64 KiB download limit and fails.
    const Case cases[] = {
        {"short note", "wersja 28", paid + QStringLiteral("wersja 28")},
        {"note to fill 200", QByteArray(200 - paid.size(), '\xB3'), paid + QString(200 - paid.size(), QChar(0x142))},
        {"note one over", QByteArray(201 - paid.size(), 'n'), paid + QString(200 - paid.size(), QLatin1Char('n'))},
        {"60000 characters", QByteArray(60000, 'x'), paid + QString(200 - paid.size(), QLatin1Char('x'))},
        // Over the download limit: the failure's own message, and the last file kept.
        {"1 MB", QByteArray(1024 * 1024, 'y'), QStringLiteral("Brak informacji o nowych wersjach tego programu.")},
    };
    // What Admini/27.txt should hold: the file the last successful download wrote.
    QByteArray lastWritten = "<missing>";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("/Tamrik/27.txt", HttpTestServer::response(200, versionFile(c.note)));
        script->queue(ScriptedDialogs::ok());
        window.ui()->SpeedButton3->click();
        ASSERT_FALSE(script->shown().empty());
        EXPECT_EQ(script->shown().back().text, c.shown);
        EXPECT_LE(script->shown().back().text.size(), 200);
        // A failed download leaves the previous copy in place.
        if (c.shown != QStringLiteral("Brak informacji o nowych wersjach tego programu."))
            lastWritten = versionFile(c.note);
        EXPECT_EQ(data.bytes("Admini/27.txt"), lastWritten);
    }
    // One request per case, the failed one included.
    EXPECT_EQ(server.requestedPaths().size(), 5);
    EXPECT_TRUE(script->problems().isEmpty());
}
