/*
 * Exercises writeWholeFile and readWholeFile. A write fills a temporary file beside its target and
 * then replaces the target, so an interruption leaves the old contents whole. The before-replace
 * hook runs between those two steps, and the tests use it to fail a write or, in a child process,
 * to freeze one. Each write also deletes leftover temporaries of the same target. The tests pin
 * which names, ages and kinds of entry count as leftovers, and check that a live writer's file is
 * spared.
 */
#include "fileshelpers.h"

#include "platform/files/ioerror.h"
#include "platform/files/safefile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

class SafeFileTest : public ::testing::Test
{
protected:
    // Cleared after each test, so a hook set by one test, such as one that throws, cannot reach
    // the writes of the next.
    void TearDown() override { setBeforeReplaceHook({}); }
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
    // Hidden entries are counted too, since temporaries have a leading dot; 1 means only the
    // target remains.
    int entries() const { return int(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size()); }
};

TEST_F(SafeFileTest, ReplacesContentsAndKeepsPermissions)
{
    putFile(path("a.dat"), "old contents");
    ::chmod(QFile::encodeName(path("a.dat")).constData(), 0640);
    writeWholeFile(path("a.dat"), "new");
    EXPECT_EQ(fileBytes(path("a.dat")), QByteArray("new"));
    struct stat st {};
    ::stat(QFile::encodeName(path("a.dat")).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(), 1) << "no temporary file left behind";
}

TEST_F(SafeFileTest, InterruptedWriteLeavesTheOldFileWhole)
{
    putFile(path("a.dat"), "old contents");
    QString seenTemporary;
    setBeforeReplaceHook([&](const QString &temp) {
        seenTemporary = temp;
        EXPECT_EQ(fileBytes(temp), QByteArray("half-new"));
        // Throwing here stops the write after the temporary is complete but before it replaces the
        // target.
        throw IoError(IoError::DiskWriteError, IoError::Operation::Write, temp);
    });
    EXPECT_THROW(writeWholeFile(path("a.dat"), "half-new"), IoError);
    EXPECT_FALSE(seenTemporary.isEmpty());
    EXPECT_EQ(QFileInfo(seenTemporary).absolutePath(), dir.path()) << "temporary file beside the target";
    EXPECT_EQ(fileBytes(path("a.dat")), QByteArray("old contents"));
    // The temporary the hook saw is gone after the failure, so only the untouched target is left.
    EXPECT_EQ(entries(), 1);
}

TEST_F(SafeFileTest, ReadOnlyFileFailsWith5AndKeepsItsContents)
{
    putFile(path("ro.dat"), "keep me");
    ::chmod(QFile::encodeName(path("ro.dat")).constData(), 0444);
    try {
        writeWholeFile(path("ro.dat"), "overwrite");
        FAIL();
    } catch (const IoError &e) {
        EXPECT_EQ(e.code(), 5);
    }
    EXPECT_EQ(fileBytes(path("ro.dat")), QByteArray("keep me"));
}

TEST_F(SafeFileTest, ReadOnlyFolderFailsWith5)
{
    QDir(dir.path()).mkdir("ro");
    const QString folder = path("ro");
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    try {
        writeWholeFile(folder + "/x.dat", "x");
        ADD_FAILURE();
    } catch (const IoError &e) {
        EXPECT_EQ(e.code(), 5);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_FALSE(QFile::exists(folder + "/x.dat"));
}

TEST_F(SafeFileTest, ReadLimitAndDirectory)
{
    putFile(path("a.dat"), "0123456789");
    // A limit of 4 returns only the first four bytes; without one the whole file comes back, and a
    // directory is refused.
    EXPECT_EQ(readWholeFile(path("a.dat"), 4), QByteArray("0123"));
    EXPECT_EQ(readWholeFile(path("a.dat")), QByteArray("0123456789"));
    EXPECT_THROW(readWholeFile(dir.path()), IoError);
}

namespace {

void setAge(const QString &path, int seconds)
{
    // Both access and modification times are set to now minus `seconds`; lutimes changes a
    // symbolic link's own times, not its target's, which the link case below needs.
    const QDateTime when = QDateTime::currentDateTime().addSecs(-seconds);
    struct timeval times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::lutimes(QFile::encodeName(path).constData(), times), 0) << qPrintable(path);
}

} // namespace

// Writing a.dat may remove only regular files named a dot, the exact target name, ".new-" and six
// letters or digits, and only when they are not recent.
TEST_F(SafeFileTest, AWriteRemovesOnlyStaleTemporaryFilesOfItsOwnTarget)
{
    putFile(path("a.dat"), "old");
    putFile(path("victim.dat"), "not ours");
    const struct {
        const char *name;
        int age;
        bool removed;
    } entries[] = {
        {".a.dat.new-Ab12Cd", 120, true},
        {".a.dat.new-zZ09yY", 3600 * 24 * 30, true},
        {".a.dat.new-Q9q9Q9", 0, false},   // a write in flight
        {".a.dat.new-Rr5Rr5", 30, false},  // likewise, not yet a minute old
        {".b.dat.new-Ab12Cd", 120, false}, // another file's
        {".a.dat.new-Ab12C", 120, false},
        {".a.dat.new-Ab12Cde", 120, false},
        {".a.dat.new-Ab_2Cd", 120, false},
        {".a.dat.new-Ab12Cd.swp", 120, false},
        {"a.dat.new-Ab12Cd", 120, false},
        {".xa.dat.new-Ab12Cd", 120, false},
        {".A.DAT.new-Ab12Cd", 120, false},
        {".a.dat.Ab12Cd", 120, false},
        {".a.dat.old-Ab12Cd", 120, false},
    };
    for (const auto &e : entries) {
        // In the table, 120 s and 30 days are stale, while 0 s and 30 s may be writes in flight.
        // Every other row breaks the name pattern in one place: another target, five or seven
        // characters, an underscore, a suffix, no leading dot, an extra prefix, other letter case,
        // no "new-", or "old-".
        putFile(path(e.name), QByteArray(1000, 'x'));
        setAge(path(e.name), e.age);
    }
    QDir(dir.path()).mkdir(".a.dat.new-Dir000");
    setAge(path(".a.dat.new-Dir000"), 120);
    // A matching name that is a link must be kept, and victim.dat, which it points to, must keep
    // its contents.
    ASSERT_EQ(::symlink("victim.dat", QFile::encodeName(path(".a.dat.new-Lnk000")).constData()), 0);
    setAge(path(".a.dat.new-Lnk000"), 120);

    writeWholeFile(path("a.dat"), "new");

    EXPECT_EQ(fileBytes(path("a.dat")), QByteArray("new"));
    for (const auto &e : entries)
        EXPECT_NE(QFileInfo::exists(path(e.name)), e.removed) << e.name;
    EXPECT_TRUE(QFileInfo(path(".a.dat.new-Dir000")).isDir());
    EXPECT_TRUE(QFileInfo(path(".a.dat.new-Lnk000")).isSymLink());
    EXPECT_EQ(fileBytes(path("victim.dat")), QByteArray("not ours"));
}

// A writer in a process of its own: it stops after its temporary file is complete, before the
// rename, and tells the parent where that file is.
class StoppedWriter
{
public:
    // The child's hook sends the temporary's path through the pipe and then pauses forever, so
    // that file stays complete and never renamed until the parent kills the child. If the pipe or
    // fork fails, or the child exits without reaching the hook, the parent reads end of file and
    // the path stays empty, which the test checks.
    StoppedWriter(const QString &target, const QByteArray &bytes)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            setBeforeReplaceHook([&](const QString &temp) {
                const QByteArray name = QFile::encodeName(temp) + '\n';
                if (::write(fds[1], name.constData(), size_t(name.size())) < 0)
                    ::_exit(2);
                for (;;)
                    ::pause();
            });
            // Reached only if the write returns without calling the hook; _exit skips atexit
            // handlers and static destructors of the copied test program.
            writeWholeFile(target, bytes);
            ::_exit(1);
        }
        ::close(fds[1]);
        QByteArray line;
        char c;
        // Reads a byte at a time until the newline; end of file, when the child dies or exits
        // first, also ends the loop.
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(fds[0]);
        m_temporary = QFile::decodeName(line);
    }
    ~StoppedWriter() { kill(); }
    // waitpid reaps the killed child, and resetting m_pid makes the destructor's later call do
    // nothing.
    void kill()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    const QString &temporary() const { return m_temporary; }

private:
    pid_t m_pid = -1;
    QString m_temporary;
};

TEST_F(SafeFileTest, AKilledWritersTemporaryFileGoesAtTheNextWriteAndALiveOneStays)
{
    putFile(path("big.dat"), "old");
    StoppedWriter writer(path("big.dat"), QByteArray(400 * 1024, 'w'));
    ASSERT_FALSE(writer.temporary().isEmpty()) << "the writer never reached its rename";
    // The whole 400 KiB is already in the temporary when the hook runs.
    EXPECT_EQ(QFileInfo(writer.temporary()).size(), 400 * 1024);
    // Even aged, the file of a writer that is still alive is its write in flight.
    setAge(writer.temporary(), 120);
    writeWholeFile(path("big.dat"), "second");
    EXPECT_TRUE(QFileInfo::exists(writer.temporary()));

    writer.kill();
    EXPECT_TRUE(QFileInfo::exists(writer.temporary())) << "a kill leaves the file behind";
    EXPECT_EQ(fileBytes(path("big.dat")), QByteArray("second"));
    // Once its writer is dead, the file survives a write while 0 s old and is removed by the next
    // write once aged 120 s.
    setAge(writer.temporary(), 0);
    writeWholeFile(path("big.dat"), "third");
    EXPECT_TRUE(QFileInfo::exists(writer.temporary())) << "under a minute old: it may be a write in flight";
    setAge(writer.temporary(), 120);
    writeWholeFile(path("big.dat"), "fourth");
    EXPECT_FALSE(QFileInfo::exists(writer.temporary()));
    EXPECT_EQ(fileBytes(path("big.dat")), QByteArray("fourth"));
    EXPECT_EQ(entries(), 1);
}
