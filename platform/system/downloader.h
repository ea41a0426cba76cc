#pragma once

#include <QDeadlineTimer>
#include <QString>

namespace platform {

// Downloads a URL into a file, blocking the calling thread until it ends. True only for a
// complete transfer with an HTTP 2xx answer and a body of at most maxBytes; the file at path
// is then the whole body. On failure path is as it was before (absent, or its old contents).
// The caller knows what it downloads, so it chooses the limit per file. A download also ends,
// as a failure, when the deadline passes: a caller that makes several shares one deadline
// between them, so later downloads get only what is left.
class Downloader
{
public:
    virtual ~Downloader() = default;
    virtual bool download(const QString &url, const QString &path, qint64 maxBytes, QDeadlineTimer deadline) = 0;
    bool download(const QString &url, const QString &path, qint64 maxBytes)
    {
        return download(url, path, maxBytes, QDeadlineTimer(QDeadlineTimer::Forever));
    }
};

} // namespace platform
