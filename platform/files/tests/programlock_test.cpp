#include "platform/files/programlock.h"
#include "tests/support/timebound.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/time.h>

using platform::ProgramLock;

namespace {

// The other process: LOCK_HOLDER, which takes a lock and holds it until its stdin closes.
class Holder
{
public:
    Holder(const QString &folder, const QString &program)
    {
        m_process.setProgram(QStringLiteral(LOCK_HOLDER));
        m_process.setArguments({folder, program});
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
    bool running() const { return m_process.state() == QProcess::Running; }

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

TEST_F(ProgramLockTest, AMissingFolderCannotHoldALock)
{
    ProgramLock lock(dir.path() + QStringLiteral("/brak"), QStringLiteral("cardfile"));
    EXPECT_EQ(lock.take(), ProgramLock::Outcome::NotPossible);
}
