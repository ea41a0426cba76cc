#include "platform/jpeg/picturefile.h"

#include "platform/files/ioerror.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/jpeg/pictureerror.h"

#include <QFile>


#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

PictureFile::PictureFile(const QString &path) : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    // Looked at before opening: opening a named pipe waits for a writer, a device may do
    // anything.
    struct stat named {};
    if (::stat(native.constData(), &named) != 0)
        throw IoError(IoError::codeFromErrno(errno, path), IoError::Operation::Open, path);
    if (!S_ISREG(named.st_mode))
        throw PictureError::invalid(path);

    // Non-blocking and checked again on the descriptor, in case the name was replaced by
    // something else between the two.
    m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        throw IoError(IoError::codeFromErrno(errno, path), IoError::Operation::Open, path);
    struct stat opened {};
    if (::fstat(m_fd, &opened) != 0) {
        const int error = errno;
        ::close(m_fd);
        throw IoError(IoError::codeFromErrno(error, path), IoError::Operation::Open, path);
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(m_fd);
        throw PictureError::invalid(path);
    }
    if (opened.st_size > maxJpegFileBytes) {
        ::close(m_fd);
        throw PictureError::tooLarge(path);
    }
    m_stamp.device = quint64(opened.st_dev);
    m_stamp.inode = quint64(opened.st_ino);
    m_stamp.size = qint64(opened.st_size);
    m_stamp.modifiedNs = qint64(opened.st_mtim.tv_sec) * 1'000'000'000 + opened.st_mtim.tv_nsec;
    m_stamp.changedNs = qint64(opened.st_ctim.tv_sec) * 1'000'000'000 + opened.st_ctim.tv_nsec;
}

PictureFile::~PictureFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 PictureFile::readSome(void *buffer, qint64 size) noexcept
{
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size_t(size));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

} // namespace platform
