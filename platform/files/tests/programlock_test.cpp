#include "platform/files/programlock.h"
#include "tests/support/timebound.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using platform::ProgramLock;

namespace {

// The other process: LOCK_HOLDER, which takes a lock and holds it until its stdin closes.
class Holder
{
public:
    // With a user given, the holder runs as that user (setpriv; the tests must run as root).
    Holder(const QString &folder, const QString &program, const QString &user = {},
           const QStringList &extra = {})
    {
        if (user.isEmpty()) {
            m_process.setProgram(QStringLiteral(LOCK_HOLDER));
            m_process.setArguments(QStringList{folder, program} + extra);
        } else {
            m_process.setProgram(QStringLiteral("setpriv"));
            m_process.setArguments({QStringLiteral("--reuid=") + user, QStringLiteral("--regid=") + user,
                                    QStringLiteral("--clear-groups"), QStringLiteral(LOCK_HOLDER),
                                    folder, program});
        }
        m_process.start();
        m_process.waitForStarted(testsupport::boundMs(30000));
        m_process.waitForReadyRead(testsupport::boundMs(20000));
        said = m_process.readLine().trimmed();
    }
    ~Holder()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    void end()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(testsupport::boundMs(20000));
    }
    void signal(int number)
    {
        // A holder that never started has no id: kill(0) would signal the test's own group.
        const pid_t pid = pid_t(m_process.processId());
        ASSERT_GT(pid, 0);
        ::kill(pid, number);
        m_process.waitForFinished(testsupport::boundMs(20000));
    }
    QByteArray nextLine()
    {
        if (!m_process.canReadLine())
            m_process.waitForReadyRead(testsupport::boundMs(20000));
        return m_process.readLine().trimmed();
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }

    QByteArray said;

private:
    QProcess m_process;
};

// QProcess wants an application object for its notifiers.
QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "platform_files_tests";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

} // namespace

class ProgramLockTest : public ::testing::Test
{
protected:
    void SetUp() override { application(); }
    QString lockFile(const char *program) const
    {
        return dir.path() + QLatin1Char('/') + ProgramLock::fileName(QLatin1String(program));
    }
    QTemporaryDir dir;
};

TEST_F(ProgramLockTest, ASecondCopyOnTheSameFolderIsRefusedWhileTheFirstRuns)
{
    Holder first(dir.path(), QStringLiteral("cardfile"));
    ASSERT_EQ(first.said, QByteArray("taken"));
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/.cardfile.lock")));

    Holder second(dir.path(), QStringLiteral("cardfile"));
    EXPECT_EQ(second.said, QByteArray("held"));

    // The lock lasts the whole run: an old lock of a live process is still its lock.
    const struct timeval hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(lockFile("cardfile")).constData(), hourAgo), 0);
    ProgramLock here(dir.path(), QStringLiteral("cardfile"));
    EXPECT_EQ(here.take(), ProgramLock::Outcome::HeldByAnother);
    EXPECT_TRUE(first.running());

    // Another program on the same folder, and the same program on another folder, run beside it.
    ProgramLock planner(dir.path(), QStringLiteral("terminy"));
    EXPECT_EQ(planner.take(), ProgramLock::Outcome::Taken);
    QTemporaryDir otherFolder;
    ProgramLock elsewhere(otherFolder.path(), QStringLiteral("cardfile"));
    EXPECT_EQ(elsewhere.take(), ProgramLock::Outcome::Taken);
}

TEST_F(ProgramLockTest, EveryEndOfTheHolderFreesTheFolder)
{
    struct Case {
        const char *name;
        int signal; // 0: a normal end
        bool fileRemains;
    };
    const Case cases[] = {
        {"normal end", 0, false},
        {"SIGTERM", SIGTERM, false},
        {"SIGINT", SIGINT, false},
        {"SIGHUP", SIGHUP, false},
        // Nothing runs at a kill; the next copy takes the stale lock over.
        {"SIGKILL", SIGKILL, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            Holder holder(dir.path(), QStringLiteral("cardfile"));
            ASSERT_EQ(holder.said, QByteArray("taken"));
            if (c.signal)
                holder.signal(c.signal);
            else
                holder.end();
            ASSERT_FALSE(holder.running());
        }
        EXPECT_EQ(QFile::exists(lockFile("cardfile")), c.fileRemains);
        ProgramLock next(dir.path(), QStringLiteral("cardfile"));
        EXPECT_EQ(next.take(), ProgramLock::Outcome::Taken);
        next.release();
        EXPECT_FALSE(QFile::exists(lockFile("cardfile")));
    }
}

TEST_F(ProgramLockTest, ALeftFileNamingALiveCopyElsewhereDoesNotRefuse)
{
    // A copy killed here left its file; its process id now belongs to a copy that runs on
    // another folder, so the file reads exactly as that copy's own lock does.
    QTemporaryDir otherFolder;
    Holder elsewhere(otherFolder.path(), QStringLiteral("cardfile"));
    ASSERT_EQ(elsewhere.said, QByteArray("taken"));
    QFile theirs(otherFolder.path() + QStringLiteral("/.cardfile.lock"));
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    const QByteArray left = theirs.readAll();
    ASSERT_TRUE(left.startsWith(QByteArray::number(elsewhere.pid()) + '\n')) << left.constData();
    QFile planted(lockFile("cardfile"));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    ASSERT_EQ(planted.write(left), left.size());
    planted.close();

    Holder here(dir.path(), QStringLiteral("cardfile"));
    EXPECT_EQ(here.said, QByteArray("taken"));
    // Each still keeps a second copy out of its own folder, and ends there without a trace.
    EXPECT_EQ(Holder(dir.path(), QStringLiteral("cardfile")).said, QByteArray("held"));
    EXPECT_EQ(Holder(otherFolder.path(), QStringLiteral("cardfile")).said, QByteArray("held"));
    here.end();
    EXPECT_FALSE(QFile::exists(lockFile("cardfile")));
    EXPECT_TRUE(elsewhere.running());
}

TEST_F(ProgramLockTest, AProgramTheHolderStartedDoesNotHoldItsLock)
{
    pid_t child = 0;
    {
        Holder holder(dir.path(), QStringLiteral("cardfile"), {}, {QStringLiteral("child")});
        ASSERT_EQ(holder.said, QByteArray("taken"));
        child = pid_t(holder.nextLine().toInt());
        ASSERT_GT(child, 0);
        holder.signal(SIGKILL);
    }
    // The started program runs on; the folder is free all the same.
    EXPECT_EQ(::kill(child, 0), 0) << "the started program ended with its holder";
    ProgramLock next(dir.path(), QStringLiteral("cardfile"));
    EXPECT_EQ(next.take(), ProgramLock::Outcome::Taken);
    ::kill(child, SIGKILL);
}

TEST_F(ProgramLockTest, AnotherUsersLockFileStillKeepsCopiesApart)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "needs root and setpriv to run a copy as another user";
    // A folder shared by two users; the file is made by the first, readable only to the other.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString nobody = QStringLiteral("65534");
    {
        // The build may lie where that user cannot reach it.
        QTemporaryDir open;
        ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
        if (Holder(open.path(), QStringLiteral("cardfile"), nobody).said != "taken")
            GTEST_SKIP() << "the lock holder does not run as user " << nobody.toStdString();
    }
    {
        Holder first(dir.path(), QStringLiteral("cardfile"));
        ASSERT_EQ(first.said, QByteArray("taken"));
        EXPECT_EQ(Holder(dir.path(), QStringLiteral("cardfile"), nobody).said, QByteArray("held"));
        first.signal(SIGKILL);
    }
    // The file a killed copy left is taken over, and held against the first user too.
    ASSERT_TRUE(QFile::exists(lockFile("cardfile")));
    Holder other(dir.path(), QStringLiteral("cardfile"), nobody);
    EXPECT_EQ(other.said, QByteArray("taken"));
    EXPECT_EQ(Holder(dir.path(), QStringLiteral("cardfile")).said, QByteArray("held"));
}

TEST_F(ProgramLockTest, AMissingFolderCannotHoldALock)
{
    ProgramLock lock(dir.path() + QStringLiteral("/brak"), QStringLiteral("cardfile"));
    EXPECT_EQ(lock.take(), ProgramLock::Outcome::NotPossible);
}
