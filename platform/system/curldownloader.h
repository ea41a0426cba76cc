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
        // Whatever the server does (a steady trickle just above the low-speed limit, slow
        // headers, redirects), the caller waits no longer than this for one download.
        int totalTimeoutMs = 15000;
        int maxRedirects = 5;
        // A server that sends less than this for this long is given up on, so a trickle or a
        // server that never answers does not hold the window for the whole total timeout.
        int lowSpeedBytesPerSecond = 1000;
        int lowSpeedSeconds = 10;
    };

    CurlDownloader() = default;
    explicit CurlDownloader(const Limits &limits) : m_limits(limits) {}

    using Downloader::download;
    bool download(const QString &url, const QString &path, qint64 maxBytes, QDeadlineTimer deadline) override;

private:
    Limits m_limits;
};

} // namespace platform
