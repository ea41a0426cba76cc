#pragma once

#include "platform/system/downloader.h"

#include <QByteArray>
#include <QHash>
#include <QList>

namespace platform {

// Serves bytes from a table instead of the network, for tests of the callers. A URL not in the
// table fails, and so do bytes over the caller's limit; a served file is written safely, and a
// path that cannot be written fails. It answers at once, so no deadline is ever reached.
class FakeDownloader : public Downloader
{
public:
    struct Request
    {
        QString url;
        QString path;
        bool succeeded;
    };

    using Downloader::download;
    bool download(const QString &url, const QString &path, qint64 maxBytes, QDeadlineTimer deadline) override;

    void serve(const QString &url, const QByteArray &bytes) { m_served.insert(url, bytes); }
    void remove(const QString &url) { m_served.remove(url); }
    const QList<Request> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    QHash<QString, QByteArray> m_served;
    QList<Request> m_requests;
};

} // namespace platform
