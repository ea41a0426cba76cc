// Tests of the data root a window works in, with the server folder probe.
#include "cardfile/tests/windowtest.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/admin/dataroot.h"
#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/ui/application.h"
#include "platform/ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

using namespace cardfile;
using platform::ScriptedDialogs;

class DataRootTest : public WindowTest
{
protected:
    // Writes the mode byte and both paths into the test folder's Admini/siec.dat, the file
    // ResolveDataRoot reads.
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
    // With no settings file the current directory is the root, and a 403-byte file is created. It
    // holds mode 1, then the local path field (a length byte and 200 bytes) with the current
    // directory, then an empty server field.
    EXPECT_EQ(ResolveDataRoot(true), platform::currentDirectory());
    const QByteArray cwd = QFile::encodeName(platform::currentDirectory());
    QByteArray expected(403, '\0');
    expected[0] = 1;
    expected.replace(1, 201, counted(cwd, 200));
    EXPECT_EQ(data.bytes("Admini/siec.dat"), expected);
}

TEST_F(DataRootTest, ModesChooseTheRoot)
{
    // Mode 1 takes the local path, while modes 0 and 3 fall back to the current directory; none of
    // them shows a dialog.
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

// A folder below the test's data folder, made with an "Admini" of its own: name is appended
// to the data folder's path, then padded with nested folders of "x" to length characters.
static QString makeFolder(const QString &base, const QString &name, int length = 0)
{
    // Example: base "/t", name "dlugi" and length 230 start as "/t/dlugi". Then "/" plus 40 x's is
    // added while more than 41 characters are missing. Last comes "/" plus the remainder less one,
    // so the path ends at exactly 230.
    QString path = base + QLatin1Char('/') + name;
    while (path.size() < length)
        path += QLatin1Char('/') + QString(std::min(40, int(length - path.size()) - 1), QLatin1Char('x'));
    EXPECT_TRUE(QDir().mkpath(path + QStringLiteral("/Admini")));
    return path;
}

// What the settings hold for a folder named in ASCII and "ñ", built without the code page.
static QByteArray storedAscii(const QString &folder)
{
    // Each "ñ" becomes "?" and the result is cut to 200 bytes, as the field stores it.
    return folder.toUtf8().replace("\xC3\xB1", "?").left(200);
}

// Local mode keeps the current folder when the settings hold that folder's own stored form, even a
// lossy or cut one. Any other stored path, including another folder's lossy form, becomes the root
// as it stands.
TEST_F(DataRootTest, LocalModeRunsInTheFolderWhoseOwnStoredFormItHolds)
{
    const QString base = data.path();
    ContactBookFolder other;
    const QString othersForm = other.path() + QStringLiteral("/dane_?");
    const QString n = makeFolder(base, QStringLiteral("dane_ñ"));
    const QString deep = makeFolder(base, QStringLiteral("dlugi"), 230);
    const QString both = makeFolder(base, QStringLiteral("oba_ñ"), 230);
    const QString polish = makeFolder(base, QStringLiteral("dane_żółw"));
    const struct {
        const char *what;
        QString folder;
        QString storedHere;  // null: the settings are created there
        QByteArray created;  // LocalPath as the created settings hold it
        QString expected;    // the data root
    } cases[] = {
        {"a letter outside the code page", n, {}, storedAscii(n), n},
        {"a 230-byte path", deep, {}, storedAscii(deep), deep},
        {"both", both, {}, storedAscii(both), both},
        {"a folder the field holds", polish, {}, base.toLatin1() + "/dane_\xBF\xF3\xB3w", polish},
        {"another folder", makeFolder(base, QStringLiteral("kopia_ñ")), other.path(), {}, other.path()},
        {"another folder's stored form", makeFolder(base, QStringLiteral("obcy_ñ")), othersForm, {}, othersForm},
    };
    // Both long cases must really reach 230 characters, past the 200-byte field.
    ASSERT_EQ(deep.size(), 230);
    ASSERT_EQ(both.size(), 230);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::setCurrentDirectory(c.folder);
        const QString settingsFile = c.folder + QStringLiteral("/Admini/siec.dat");
        // A null storedHere leaves no settings file, so the first resolution creates one.
        if (!c.storedHere.isNull()) {
            NetworkSettings s;
            s.setMode(1);
            s.setLocalPath(c.storedHere);
            platform::SingleRecordFile::write(settingsFile, s.record);
        }
        EXPECT_EQ(ResolveDataRoot(true), c.expected);
        // The created file must hold the folder's stored form, checked byte for byte.
        if (c.storedHere.isNull()) {
            QByteArray created(403, '\0');
            created[0] = 1;
            created.replace(1, 201, counted(c.created, 200));
            QFile f(settingsFile);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), created);
        }
        // Again, from the file the first resolution left.
        EXPECT_EQ(ResolveDataRoot(false), c.expected);
    }
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(DataRootTest, ServerModeKeepsItsFolderInAFolderTheFieldCannotHold)
{
    const QString folder = makeFolder(data.path(), QStringLiteral("dane_ñ"));
    platform::setCurrentDirectory(folder);
    NetworkSettings s;
    s.setMode(2);
    s.setLocalPath(folder);
    s.setServerPath(folder);
    platform::SingleRecordFile::write(folder + QStringLiteral("/Admini/siec.dat"), s.record);
    // In server mode the server path is taken as stored, so the folder with "ñ" comes back in its
    // "?" form.
    EXPECT_EQ(ResolveDataRoot(false), data.path() + QStringLiteral("/dane_?"));
}

TEST_F(DataRootTest, ReachableServer)
{
    ContactBookFolder server;
    writeSettings(0, "", "");
    // The server counts as reachable because it has an Admini/siec.dat of its own.
    platform::SingleRecordFile::write(server.file("Admini/siec.dat"), NetworkSettings().record);
    writeSettings(2, "/lokalny", server.path());
    EXPECT_EQ(ResolveDataRoot(true), server.path());
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(DataRootTest, UnreachableServerWithoutTheProbeIsNotAsked)
{
    writeSettings(2, "/lokalny", "/nie/ma/serwera");
    // Without the probe the server path is returned unchecked and no dialog is shown.
    EXPECT_EQ(ResolveDataRoot(false), QStringLiteral("/nie/ma/serwera"));
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(DataRootTest, UnreachableServerYesSwitchesToLocalAndEnds)
{
    ContactBookFolder serverWithoutSettings;
    writeSettings(2, "/lokalny", serverWithoutSettings.path());
    // Yes to the question, then OK to the restart notice.
    script->queue(ScriptedDialogs::yes(ScriptedDialogs::Kind::YesNo));
    script->queue(ScriptedDialogs::ok());
    // The run ends after both dialogs, and the settings are rewritten to mode 1 with both paths
    // kept.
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
    // No ends the run too, but the settings file keeps its bytes and only the question is shown.
    EXPECT_THROW(ResolveDataRoot(true), ProcessEnded);
    EXPECT_EQ(data.bytes("Admini/siec.dat"), before);
    EXPECT_EQ(script->shown().size(), 1u);
}
