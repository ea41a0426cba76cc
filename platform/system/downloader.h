#pragma once

#include <QString>

namespace platform {

// Downloads a URL into a file, blocking the calling thread until it ends. True only for a
// complete transfer with an HTTP 2xx answer and a body of at most maxBytes; the file at path
// is then the whole body. On failure path is as it was before (absent, or its old contents).
// The caller knows what it downloads, so it chooses the limit per file.
class Downloader
{
public:
    virtual ~Downloader() = default;
    virtual bool download(const QString &url, const QString &path, qint64 maxBytes) = 0;
};

} // namespace platform
