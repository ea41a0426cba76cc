#include "platform/files/safefile.h"

#include "platform/files/ioerror.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

BeforeReplaceHook &hook()
{
    static BeforeReplaceHook h;
    return h;
}

// No write bit at all is the read-only attribute; it holds for root as well.
bool isReadOnly(const struct stat &st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// A temporary file of `name` is "." + name + ".new-" + six letters or digits of mkstemp's.
constexpr char kTemporaryMark[] = ".new-";
constexpr int kRandomPart = 6;
// A write that stopped this long ago is no write any more.
constexpr time_t kStaleAfterSeconds = 60;

QByteArray temporaryPrefix(const QByteArray &fileName)
{
    return "." + fileName + kTemporaryMark;
}

bool isTemporaryOf(const char *entry, const QByteArray &prefix)
{
    const qsizetype length = qsizetype(std::strlen(entry));
    if (length != prefix.size() + kRandomPart || std::strncmp(entry, prefix.constData(), size_t(prefix.size())) != 0)
        return false;
    for (const char *c = entry + prefix.size(); *c; ++c) {
        if (!((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9')))
            return false;
    }
    return true;
}

// Removes what killed or crashed writes of fileName left in folder. A write in flight holds
// the lock on its temporary file until the rename, and a fresh file may be one whose lock is
// not taken yet; both stay. Nothing here may fail the write that already succeeded.
void removeStaleTemporaries(const QByteArray &folder, const QByteArray &fileName)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const QByteArray prefix = temporaryPrefix(fileName);
    const int dirFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    while (const dirent *entry = ::readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, prefix))
            continue;
        Fd fd(::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (st.st_mtime > now - kStaleAfterSeconds)
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still the file that was checked, not one renamed onto its name since.
        struct stat again {};
        if (::fstatat(dirFd, entry->d_name, &again, AT_SYMLINK_NOFOLLOW) == 0 && again.st_dev == st.st_dev
            && again.st_ino == st.st_ino)
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

void setBeforeReplaceHook(BeforeReplaceHook h)
{
    hook() = std::move(h);
}

namespace {

Fd openForReading(const QString &path, struct stat &st)
{
    const QByteArray native = QFile::encodeName(path);
    Fd fd(::open(native.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw IoError(IoError::codeFromErrno(errno, path), IoError::Operation::Open, path);
    if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode))
        throw IoError(IoError::AccessDenied, IoError::Operation::Open, path);
    return Fd(fd.release());
}

// Reads into buffer until it holds size bytes or the file ends; the count read.
qsizetype readUpTo(const Fd &fd, const QString &path, char *buffer, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd.get(), buffer + done, size_t(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw IoError(IoError::ReadBeyondEnd, IoError::Operation::Read, path);
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

} // namespace

QByteArray readWholeFile(const QString &path, qsizetype limit)
{
    struct stat st {};
    const Fd fd = openForReading(path, st);
    QByteArray data;
    // One buffer of the file's present size, not grown read by read. What it holds is still
    // what the reads return, should the file change meanwhile.
    if (S_ISREG(st.st_mode) && st.st_size > 0)
        data.reserve(qsizetype(limit < 0 ? st.st_size : std::min<off_t>(st.st_size, limit)));
    char buffer[65536];
    while (limit < 0 || data.size() < limit) {
        const qsizetype want = limit < 0 ? qsizetype(sizeof buffer) : std::min(qsizetype(sizeof buffer), limit - data.size());
        const qsizetype n = readUpTo(fd, path, buffer, want);
        data.append(buffer, n);
        if (n < want)
            break;
    }
    return data;
}

qsizetype readFileStart(const QString &path, char *buffer, qsizetype size)
{
    struct stat st {};
    return readUpTo(openForReading(path, st), path, buffer, size);
}

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QByteArray nativeFolder = QFile::encodeName(folder);
    const QByteArray native = QFile::encodeName(path);

    struct stat folderStat {};
    if (::stat(nativeFolder.constData(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
        throw IoError(IoError::PathNotFound, IoError::Operation::Open, path);

    struct stat old {};
    const bool exists = ::stat(native.constData(), &old) == 0;
    if (exists && (S_ISDIR(old.st_mode) || isReadOnly(old)))
        throw IoError(IoError::AccessDenied, IoError::Operation::Open, path);
    if (isReadOnly(folderStat) || ::access(nativeFolder.constData(), W_OK) != 0)
        throw IoError(IoError::AccessDenied, IoError::Operation::Open, path);
    if (exists && ::access(native.constData(), W_OK) != 0)
        throw IoError(IoError::AccessDenied, IoError::Operation::Open, path);

    const QByteArray nativeName = QFile::encodeName(info.fileName());
    QByteArray temp = nativeFolder + "/" + temporaryPrefix(nativeName) + QByteArray(kRandomPart, 'X');
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        throw IoError(IoError::codeFromErrno(errno, path), IoError::Operation::Open, path);
    // Held until the rename: tells a clean-up by another program that this write is alive.
    ::flock(fd.get(), LOCK_EX);
    const QString tempPath = QFile::decodeName(temp);

    auto fail = [&](int code, IoError::Operation op) {
        ::unlink(temp.constData());
        throw IoError(code, op, path);
    };

    const mode_t mode = exists ? (old.st_mode & 07777) : mode_t(0666 & ~[] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }());
    ::fchmod(fd.get(), mode);

    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(IoError::DiskWriteError, IoError::Operation::Write);
        }
        done += n;
    }
    if (::fsync(fd.get()) != 0)
        fail(IoError::DiskWriteError, IoError::Operation::Write);

    if (hook()) {
        try {
            hook()(tempPath);
        } catch (...) {
            ::unlink(temp.constData());
            throw;
        }
    }

    if (::rename(temp.constData(), native.constData()) != 0)
        fail(IoError::codeFromErrno(errno, path), IoError::Operation::Rename);
    // The data is on disk (fsync); closing only gives up the lock.
    ::close(fd.release());
    // Make the rename itself durable.
    Fd dir(::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    removeStaleTemporaries(nativeFolder, nativeName);
}

} // namespace platform
