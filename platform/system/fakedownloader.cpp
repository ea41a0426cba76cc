/*
 * Answers downloads from the served table and writes the bytes with writeWholeFile. Every call,
 * failed or not, is appended to the request log with its outcome, and the deadline is ignored.
 */
#include "platform/system/fakedownloader.h"

#include "platform/files/ioerror.h"
#include "platform/files/safefile.h"

namespace platform {

bool FakeDownloader::download(const QString &url, const QString &path, qint64 maxBytes, QDeadlineTimer)
{
    bool ok = false;
    const auto found = m_served.constFind(url);
    // An unknown URL or bytes over maxBytes leave ok false and the file untouched; a size equal to
    // maxBytes passes.
    if (found != m_served.constEnd() && found.value().size() <= maxBytes) {
        try {
            writeWholeFile(path, found.value());
            ok = true;
        } catch (const IoError &) {
            // A write that fails becomes a failed request instead of reaching the caller.
            ok = false;
        }
    }
    m_requests.append({url, path, ok});
    return ok;
}

} // namespace platform
