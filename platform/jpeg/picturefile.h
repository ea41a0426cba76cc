#pragma once

#include <QtGlobal>
#include <QString>

namespace platform {

// What tells one state of a file's contents from another: the same file (device and inode),
// its size and the times of its last change.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp &other) const
    {
        return device == other.device && inode == other.inode && size == other.size
               && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
    }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};

// A picture file opened for reading. Only a regular file is opened, and without blocking, so
// that a named pipe, a device or a folder named as a picture can neither hang nor flood the
// reader; a file longer than maxJpegFileBytes is not read at all. Both are a PictureError; a
// missing or unreadable file is the run-time I/O error.
class PictureFile
{
public:
    explicit PictureFile(const QString &path);
    ~PictureFile();
    PictureFile(const PictureFile &) = delete;
    PictureFile &operator=(const PictureFile &) = delete;

    const QString &path() const { return m_path; }
    // The stamp of the opened file, taken from the open descriptor.
    const FileStamp &stamp() const { return m_stamp; }
    // Up to `size` more bytes, 0 at the end, -1 on a read error; never throws, so a decoder
    // written in C can call it.
    qint64 readSome(void *buffer, qint64 size) noexcept;

private:
    QString m_path;
    int m_fd = -1;
    FileStamp m_stamp;
};

} // namespace platform
