#include "platform/files/programlock.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstring>
#include <limits.h>
#include <unistd.h>

namespace platform {
namespace {

// What the signal handler may touch: a plain buffer and a flag, nothing that allocates.
char guardedPath[PATH_MAX];
volatile std::sig_atomic_t guarded = 0;

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void removeGuardedLock(int signal)
{
    if (guarded)
        ::unlink(guardedPath);
    // The handler was reset to the default on entry, so this ends the process as the signal
    // would have.
    std::raise(signal);
}

void installHandlers()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = removeGuardedLock;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : kTerminationSignals) {
        struct sigaction previous {};
        // A signal that was ignored when the program started (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

ProgramLock::ProgramLock(const QString &folder, const QString &program)
    : m_path(QDir(folder).absoluteFilePath(fileName(program))), m_file(m_path)
{
    // The lock lasts the whole run, so its age says nothing; only a dead holder makes it stale.
    m_file.setStaleLockTime(0);
}

ProgramLock::~ProgramLock()
{
    release();
}

QString ProgramLock::fileName(const QString &program)
{
    return QLatin1Char('.') + program + QStringLiteral(".lock");
}

ProgramLock::Outcome ProgramLock::take()
{
    if (m_taken)
        return Outcome::Taken;
    if (m_file.tryLock(0)) {
        m_taken = true;
        return Outcome::Taken;
    }
    return m_file.error() == QLockFile::LockFailedError ? Outcome::HeldByAnother
                                                         : Outcome::NotPossible;
}

void ProgramLock::release()
{
    if (!m_taken)
        return;
    const QByteArray native = QFile::encodeName(m_path);
    if (guarded && std::strcmp(guardedPath, native.constData()) == 0)
        guarded = 0;
    m_file.unlock();
    m_taken = false;
}

void ProgramLock::releaseOnTerminationSignals()
{
    if (!m_taken)
        return;
    const QByteArray native = QFile::encodeName(m_path);
    if (native.size() >= qsizetype(sizeof guardedPath))
        return;
    guarded = 0;
    std::memcpy(guardedPath, native.constData(), size_t(native.size()) + 1);
    guarded = 1;
    installHandlers();
}

} // namespace platform
