// Tests of the data root a window works in, with the server folder probe.
#include "cardfile/tests/windowtest.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/admin/dataroot.h"
#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/ui/application.h"
#include "platform/ui/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace cardfile;
using platform::ScriptedDialogs;

class DataRootTest : public WindowTest
{
protected:
    void writeSettings(std::uint8_t mode, const QString &local, const QString &server)
    {
        NetworkSettings s;
        s.setMode(mode);
        s.setLocalPath(local);
        s.setServerPath(server);
        platform::SingleRecordFile::write(data.file("Admini/siec.dat"), s.record);
    }
};

TEST_F(DataRootTest, MissingSettingsAreCreatedInLocalMode)
{
    EXPECT_EQ(ResolveDataRoot(true), platform::currentDirectory());
    const QByteArray cwd = QFile::encodeName(platform::currentDirectory());
    QByteArray expected(403, '\0');
    expected[0] = 1;
    expected.replace(1, 201, counted(cwd, 200));
    EXPECT_EQ(data.bytes("Admini/siec.dat"), expected);
}

TEST_F(DataRootTest, ModesChooseTheRoot)
{
    const struct {
        std::uint8_t mode;
        QString expected;
    } cases[] = {{1, "/lokalny"}, {0, platform::currentDirectory()}, {3, platform::currentDirectory()}};
    for (const auto &c : cases) {
        writeSettings(c.mode, "/lokalny", "/serwer");
        EXPECT_EQ(ResolveDataRoot(true), c.expected) << int(c.mode);
    }
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(DataRootTest, ReachableServer)
{
    ContactBookFolder server;
    writeSettings(0, "", "");
    platform::SingleRecordFile::write(server.file("Admini/siec.dat"), NetworkSettings().record);
    writeSettings(2, "/lokalny", server.path());
    EXPECT_EQ(ResolveDataRoot(true), server.path());
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(DataRootTest, UnreachableServerWithoutTheProbeIsNotAsked)
{
    writeSettings(2, "/lokalny", "/nie/ma/serwera");
    EXPECT_EQ(ResolveDataRoot(false), QStringLiteral("/nie/ma/serwera"));
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(DataRootTest, UnreachableServerYesSwitchesToLocalAndEnds)
{
    ContactBookFolder serverWithoutSettings;
    writeSettings(2, "/lokalny", serverWithoutSettings.path());
    script->queue(ScriptedDialogs::yes(ScriptedDialogs::Kind::YesNo));
    script->queue(ScriptedDialogs::ok());
    EXPECT_THROW(ResolveDataRoot(true), ProcessEnded);
    ASSERT_EQ(script->shown().size(), 2u);
    EXPECT_EQ(script->shown()[0].title, QStringLiteral("Informacja"));
    EXPECT_EQ(script->shown()[0].text, serverUnreachableText());
    EXPECT_TRUE(serverUnreachableText().contains(QStringLiteral("dostępny.\rWlącz")));
    EXPECT_EQ(script->shown()[1].text, QStringLiteral("Uruchom ponownie program"));
    NetworkSettings after;
    platform::SingleRecordFile::read(data.file("Admini/siec.dat"), after.record);
    EXPECT_EQ(after.mode(), 1);
    EXPECT_EQ(after.localPath(), QStringLiteral("/lokalny"));
    EXPECT_EQ(after.serverPath(), serverWithoutSettings.path());
}

TEST_F(DataRootTest, UnreachableServerNoEndsWithoutChanges)
{
    writeSettings(2, "/lokalny", "/nie/ma/serwera");
    const QByteArray before = data.bytes("Admini/siec.dat");
    script->queue(ScriptedDialogs::no(ScriptedDialogs::Kind::YesNo));
    EXPECT_THROW(ResolveDataRoot(true), ProcessEnded);
    EXPECT_EQ(data.bytes("Admini/siec.dat"), before);
    EXPECT_EQ(script->shown().size(), 1u);
}
