#pragma once

#include "platform/system/downloader.h"

namespace platform {

// Downloads over HTTP or HTTPS with libcurl. The body goes to a temporary file beside path,
// renamed over it only when the transfer is complete.
class CurlDownloader : public Downloader
{
public:
    struct Limits
    {
        int connectTimeoutMs = 10000;
        int totalTimeoutMs = 60000;
        int maxRedirects = 5;
        // The suite downloads small texts and pictures; a server sending more is refused.
        qint64 maxBytes = 16 * 1024 * 1024;
    };

    CurlDownloader() = default;
    explicit CurlDownloader(const Limits &limits) : m_limits(limits) {}

    bool download(const QString &url, const QString &path) override;

private:
    Limits m_limits;
};

} // namespace platform
