/*
 * Checks the process-wide service registry and the built-in settings. Fakes installed through the
 * SystemServices setters receive the calls made through its getters. Passing nullptr puts back the
 * real implementations, which dynamic_cast identifies. The settings tests cover the download
 * server taken from the environment with a built-in fallback, and the maker's details in the form
 * the program uses them, including a linked photograph.
 */
#include "qtprinters.h"

#include "platform/system/addressrules.h"
#include "platform/system/curldownloader.h"
#include "platform/system/desktopaddressopener.h"
#include "platform/system/detachedprogramstarter.h"
#include "platform/system/fakedownloader.h"
#include "platform/system/forcedonlinetest.h"
#include "platform/system/interfaceonlinetest.h"
#include "platform/system/recordingaddressopener.h"
#include "platform/system/recordingprogramstarter.h"
#include "platform/system/systemservices.h"
#include "platform/system/systemsettings.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SystemServicesTest, FakesReplaceTheRealServicesAndNullRestoresThem)
{
    RecordingProgramStarter starter;
    RecordingAddressOpener opener;
    FakeDownloader downloader;
    ForcedOnlineTest online(false);

    SystemServices::setStarter(&starter);
    SystemServices::setOpener(&opener);
    SystemServices::setDownloader(&downloader);
    SystemServices::setOnlineTest(&online);
    SystemServices::starter().start(QStringLiteral("terminy.exe \"Fenwary\""));
    SystemServices::opener().open(QStringLiteral("www.example.pl"));
    // The fake reports failure and records the request, which is counted below.
    EXPECT_FALSE(SystemServices::downloader().download(QStringLiteral("http://x.example/"), QStringLiteral("/nonexistent/x"), 1));
    EXPECT_FALSE(SystemServices::onlineTest().isOnline());
    EXPECT_EQ(starter.calls().size(), 1);
    EXPECT_EQ(opener.calls().size(), 1);
    EXPECT_EQ(downloader.requests().size(), 1);
    EXPECT_EQ(online.calls(), 1);

    // Each setter is reset so that later tests in the same process get the real services again.
    SystemServices::setStarter(nullptr);
    SystemServices::setOpener(nullptr);
    SystemServices::setDownloader(nullptr);
    SystemServices::setOnlineTest(nullptr);
    EXPECT_NE(dynamic_cast<DetachedProgramStarter *>(&SystemServices::starter()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopAddressOpener *>(&SystemServices::opener()), nullptr);
    EXPECT_NE(dynamic_cast<CurlDownloader *>(&SystemServices::downloader()), nullptr);
    EXPECT_NE(dynamic_cast<InterfaceOnlineTest *>(&SystemServices::onlineTest()), nullptr);
}

TEST(SystemSettingsTest, DownloadServerComesFromTheEnvironmentWhenSet)
{
    const QByteArray saved = qgetenv("QUORLIN_DOWNLOAD_SERVER");
    // Both the value and whether it was set are kept, so an unset variable ends up unset again
    // rather than set to empty.
    const bool wasSet = qEnvironmentVariableIsSet("QUORLIN_DOWNLOAD_SERVER");

    qunsetenv("QUORLIN_DOWNLOAD_SERVER");
    const QString builtIn = downloadServer();
    EXPECT_FALSE(builtIn.isEmpty());
    EXPECT_FALSE(builtIn.contains(QLatin1Char('/'))) << "a host, not an address";
    qputenv("QUORLIN_DOWNLOAD_SERVER", "127.0.0.1:8123");
    EXPECT_EQ(downloadServer(), QStringLiteral("127.0.0.1:8123"));
    // A value of only spaces counts as not set and gives the built-in server.
    qputenv("QUORLIN_DOWNLOAD_SERVER", "  ");
    EXPECT_EQ(downloadServer(), builtIn);

    if (wasSet)
        qputenv("QUORLIN_DOWNLOAD_SERVER", saved);
    else
        qunsetenv("QUORLIN_DOWNLOAD_SERVER");
}

TEST(SystemSettingsTest, MakersDetailsAreUsableAsTheProgramsUseThem)
{
    for (const QString &value : {makerName(), makerStreet(), makerTown(), makerPhone(), makerCopyright()})
        EXPECT_FALSE(value.trimmed().isEmpty());
    // The card opens "http://" + the web address and "mailto:" + the mail address.
    EXPECT_EQ(addressToOpen(makerWebAddress()), QStringLiteral("http://") + makerWebAddress());
    EXPECT_EQ(addressToOpen(QStringLiteral("mailto:") + makerMailAddress()), QStringLiteral("mailto:") + makerMailAddress());
    EXPECT_TRUE(makerMailAddress().contains(QLatin1Char('@')));

    const QByteArray photo = makerPhotograph();
    ASSERT_GT(photo.size(), 4) << "the photograph resource is linked in";
    // JPEG data begins with FF D8 FF and ends with FF D9; the size check before it makes sure
    // there are bytes to test.
    EXPECT_TRUE(photo.startsWith("\xFF\xD8\xFF")) << "a JPEG file";
    EXPECT_TRUE(photo.endsWith("\xFF\xD9"));
}
