#include "platform/files/programlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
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

bool sameFile(int fd, const char *path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path, &named) == 0 && held.st_dev == named.st_dev
           && held.st_ino == named.st_ino;
}

// Who holds it, in the lines earlier versions wrote and read (process id, program, host), so
// that an earlier version started beside this one still sees a live holder.
void describeHolder(int fd)
{
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                            + QCoreApplication::applicationName().toUtf8() + '\n'
                            + QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, text.constData(), size_t(text.size()), 0);
}

} // namespace

ProgramLock::ProgramLock(const QString &folder, const QString &program)
    : m_path(QDir(folder).absoluteFilePath(fileName(program)))
{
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
    if (m_fd >= 0)
        return Outcome::Taken;
    const QByteArray native = QFile::encodeName(m_path);
    // A holder ending between our open and our lock removes the file we opened; a lock on a
    // removed file keeps no one out, so it is taken again on the file the name now gives.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Not inherited by the programs this one starts, which would hold it past its end.
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // Another user's file, or a read-only folder: a lock needs no writing, only the file.
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return Outcome::NotPossible;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::NotPossible;
        }
        if (sameFile(fd, native.constData())) {
            describeHolder(fd);
            m_fd = fd;
            return Outcome::Taken;
        }
        ::close(fd);
    }
    return Outcome::HeldByAnother;
}

void ProgramLock::release()
{
    if (m_fd < 0)
        return;
    const QByteArray native = QFile::encodeName(m_path);
    if (guarded && std::strcmp(guardedPath, native.constData()) == 0)
        guarded = 0;
    // Removed while still held, so that no one takes the lock on a file about to go.
    ::unlink(native.constData());
    ::close(m_fd);
    m_fd = -1;
}

void ProgramLock::releaseOnTerminationSignals()
{
    if (m_fd < 0)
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
