/*
 * Tests program lookup and the two program starters. findProgram is checked against three scratch
 * folders standing for the own folder, current directory and PATH, and programFolders against a
 * controlled directory and PATH. DetachedProgramStarter runs the real probe beside the test
 * binary, and the output file that waitForLines polls for shows the directory and arguments the
 * probe received. RecordingProgramStarter is checked to split, record and refuse lines like the
 * real one, and EnvironmentGuard puts back the directory and PATH these tests change.
 */
#include "qtprinters.h"

#include "platform/system/commandline.h"
#include "platform/system/detachedprogramstarter.h"
#include "platform/system/programlookup.h"
#include "platform/system/recordingprogramstarter.h"
#include "tests/support/timebound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform;

namespace {

// The mode is set after writing, so 0755 gives an executable file and 0644 a plain one.
// ASSERT_TRUE here only returns from this helper.
void makeFile(const QString &path, mode_t mode)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// Waits, bounded, for a file that a started program writes.
QStringList waitForLines(const QString &path, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    // The probe renames its output into place, so once the file exists it is whole.
    while (!QFileInfo::exists(path) && timer.elapsed() < testsupport::boundMs(timeoutMs))
        QThread::msleep(20);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no file>")};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Each probe line ends with a newline, so split leaves a trailing empty element that is
    // dropped: "a\nb\n" gives a and b.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Keeps the process's current directory and PATH as they were.
class EnvironmentGuard
{
public:
    EnvironmentGuard() : m_cwd(QDir::currentPath()), m_path(qgetenv("PATH")) {}
    ~EnvironmentGuard()
    {
        QDir::setCurrent(m_cwd);
        qputenv("PATH", m_path);
    }

private:
    QString m_cwd;
    QByteArray m_path;
};

} // namespace

class ProgramLookupTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    QStringList folders;

    void SetUp() override
    {
        // Indexes 0, 1 and 2 are own, cwd and path, which the cases' folder numbers refer to.
        for (const char *name : {"own", "cwd", "path"}) {
            const QString folder = root.filePath(QLatin1String(name));
            QDir().mkpath(folder);
            folders << folder;
        }
    }
};

TEST_F(ProgramLookupTest, FirstExecutableRegularFileInFolderOrderWins)
{
    enum Kind { Executable, Plain, Folder };
    struct Placed
    {
        int folder;
        Kind kind;
    };
    struct Case
    {
        const char *name;
        QList<Placed> placed;
        int expectedFolder; // -1: not found
    };
    const Case cases[] = {
        {"everywhere", {{0, Executable}, {1, Executable}, {2, Executable}}, 0},
        {"cwd_and_path", {{1, Executable}, {2, Executable}}, 1},
        {"only_path", {{2, Executable}}, 2},
        {"not_executable_first", {{0, Plain}, {1, Executable}}, 1},
        {"folder_first", {{0, Folder}, {2, Executable}}, 2},
        {"never_executable", {{0, Plain}, {1, Folder}}, -1},
        {"nowhere", {}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses its own name as the program name, so files left by earlier cases in the
        // shared folders never match.
        const QString name = QLatin1String(c.name);
        for (const Placed &p : c.placed) {
            const QString path = folders[p.folder] + QLatin1Char('/') + name;
            // A folder with the program's name must be passed over, as the folder_first case
            // shows.
            if (p.kind == Folder)
                QDir().mkpath(path);
            else
                makeFile(path, p.kind == Executable ? 0755 : 0644);
        }
        const QString expected =
            c.expectedFolder < 0 ? QString() : folders[c.expectedFolder] + QLatin1Char('/') + name;
        EXPECT_EQ(findProgram(name, folders), expected);
    }
}

TEST_F(ProgramLookupTest, NameWithSlashIsTakenAsItStands)
{
    makeFile(folders[2] + QStringLiteral("/tool"), 0755);
    makeFile(folders[2] + QStringLiteral("/plain"), 0644);
    makeFile(folders[0] + QStringLiteral("/tool"), 0755);
    // A name with a slash is checked as a path only. The executable of the same base name in
    // folders[0] is not chosen, and a plain file, a missing relative path or an empty name gives
    // an empty result.
    EXPECT_EQ(findProgram(folders[2] + QStringLiteral("/tool"), folders), folders[2] + QStringLiteral("/tool"));
    EXPECT_EQ(findProgram(folders[2] + QStringLiteral("/plain"), folders), QString());
    EXPECT_EQ(findProgram(QStringLiteral("missing/tool"), folders), QString());
    EXPECT_EQ(findProgram(QString(), folders), QString());
}

TEST_F(ProgramLookupTest, SearchesOwnFolderThenCurrentDirectoryThenPath)
{
    EnvironmentGuard guard;
    ASSERT_TRUE(QDir::setCurrent(folders[1]));
    // The empty entry between the two colons is expected to be dropped, leaving four folders: own,
    // current, and the two PATH entries.
    qputenv("PATH", "/nonexistent/one::/nonexistent/two");
    const QStringList searched = programFolders();
    ASSERT_EQ(searched.size(), 4);
    // The own folder is recognised by holding the executable system_probe.
    EXPECT_TRUE(QFileInfo(searched[0] + QStringLiteral("/system_probe")).isExecutable())
        << "the test binary's own folder comes first";
    // Compared in canonical form because the current directory may be reported in a different form
    // than the temporary folder path.
    EXPECT_EQ(QFileInfo(searched[1]).canonicalFilePath(), QFileInfo(folders[1]).canonicalFilePath());
    EXPECT_EQ(searched.mid(2), QStringList({"/nonexistent/one", "/nonexistent/two"}));
}

class DetachedStarterTest : public ::testing::Test
{
protected:
    // Declared first so it is destroyed last, after the starter and the temporary folder.
    EnvironmentGuard guard;
    QTemporaryDir work;
    DetachedProgramStarter starter;

    // The started program runs in the current directory; one away from the test binary's
    // folder shows that the probe is found through the own-folder rule.
    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(work.path())); }
    QString out(const char *name) const { return work.filePath(QLatin1String(name)); }
};

TEST_F(DetachedStarterTest, StartsProgramBesideOwnBinaryWithUtf8Arguments)
{
    // The line holds a quoted output path, non-ASCII text, a quoted argument with two spaces, an
    // escaped quote and an empty quoted argument. The expected list shows that each reaches the
    // probe as one argument and that ".exe" is dropped from the program name.
    const QString line = QStringLiteral("system_probe.exe \"%1\" Żółw \"dwa  słowa\" a\\\"b \"\"")
                             .arg(out("args.txt"));
    ASSERT_EQ(starter.start(line), StartResult::Started);
    const QStringList lines = waitForLines(out("args.txt"));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(QFileInfo(lines[0]).canonicalFilePath(), QFileInfo(work.path()).canonicalFilePath())
        << "the program inherits the current directory";
    EXPECT_EQ(lines.mid(1), QStringList({"Żółw", "dwa  słowa", "a\"b", ""}));
}

TEST_F(DetachedStarterTest, LineOf200IsStartedAnd201IsRefused)
{
    const QString head201 = QStringLiteral("system_probe.exe \"%1\" ").arg(out("refused.txt"));
    // Padding is sized from each head, so the lines are exactly 201 and 200 characters whatever
    // the temporary path's length; the ASSERTs check that the paths left room for it.
    const QString line201 = head201 + QString(201 - head201.size(), QLatin1Char('x'));
    const QString head200 = QStringLiteral("system_probe.exe \"%1\" ").arg(out("started.txt"));
    const QString padding(200 - head200.size(), QLatin1Char('y'));
    ASSERT_GT(padding.size(), 0);
    ASSERT_EQ(line201.size(), 201);

    EXPECT_EQ(starter.start(line201), StartResult::TooLong);
    EXPECT_EQ(starter.start(head200 + padding), StartResult::Started);
    const QStringList lines = waitForLines(out("started.txt"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], padding) << "the whole line reached the program";
    // A refused line starts nothing, so its output file never appears.
    EXPECT_FALSE(QFileInfo::exists(out("refused.txt")));
}

TEST_F(DetachedStarterTest, MissingProgramStartsNothing)
{
    EXPECT_EQ(starter.start(QStringLiteral("jotter_not_installed_q7.exe \"007 Drukarnia\" 007")),
              StartResult::NotFound);
    // An empty line and an empty quoted program name report NotFound just as a missing program
    // does.
    EXPECT_EQ(starter.start(QString()), StartResult::NotFound);
    EXPECT_EQ(starter.start(QStringLiteral("\"\"")), StartResult::NotFound);
}

TEST(RecordingStarterTest, RecordsSplitLinesAndRefusesLongOnesLikeTheRealOne)
{
    RecordingProgramStarter starter;
    EXPECT_EQ(starter.start(QStringLiteral("terminy.exe \"Fenwary\"")), StartResult::Started);
    starter.setResult(StartResult::NotFound);
    EXPECT_EQ(starter.start(QStringLiteral("mailer.exe a b")), StartResult::NotFound);
    // 11 + 190 = 201 characters, one over the 200 accepted above, so TooLong wins over the
    // NotFound result set just before.
    const QString tooLong = QStringLiteral("mailer.exe ") + QString(190, QLatin1Char('m'));
    EXPECT_EQ(starter.start(tooLong), StartResult::TooLong);

    ASSERT_EQ(starter.calls().size(), 3);
    EXPECT_EQ(starter.calls()[0].commandLine, QStringLiteral("terminy.exe \"Fenwary\""));
    EXPECT_EQ(starter.calls()[0].program, QStringLiteral("terminy"));
    EXPECT_EQ(starter.calls()[0].arguments, QStringList({"Fenwary"}));
    EXPECT_EQ(starter.calls()[1].arguments, QStringList({"a", "b"}));
    // Refused calls are still recorded, along with their result.
    EXPECT_EQ(starter.calls()[2].commandLine, tooLong) << "recorded whole, not cut";
    EXPECT_EQ(starter.calls()[2].result, StartResult::TooLong);
}
