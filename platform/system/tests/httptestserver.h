#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <QMap>

#include <atomic>
#include <mutex>
#include <thread>

// A tiny HTTP server on 127.0.0.1 and an ephemeral port, in a thread of its own. Each path
// answers with the raw bytes it was given, then the connection is closed; so a test can send
// a body shorter than its Content-Length, or nothing at all. Unknown paths get a 404.
class HttpTestServer
{
public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer &) = delete;
    HttpTestServer &operator=(const HttpTestServer &) = delete;

    void reply(const QByteArray &path, const QByteArray &raw);
    // Accepts the request and then sends nothing until the client gives up.
    void hang(const QByteArray &path);
    // Sends the head of raw at once, then its body one byte every intervalMs.
    void trickle(const QByteArray &path, const QByteArray &raw, int intervalMs);
    // Sends the whole of raw, head included, steadily at bytesPerSecond.
    void pace(const QByteArray &path, const QByteArray &raw, int bytesPerSecond);

    quint16 port() const { return m_port; }
    QString url(const QByteArray &path) const;
    QList<QByteArray> requestedPaths() const;

    static QByteArray response(int status, const QByteArray &body,
                               const QByteArray &extraHeaders = {});
    // A 200 answer without a length: the body in chunks of chunkSize bytes.
    static QByteArray chunked(const QByteArray &body, int chunkSize);

    // A port on 127.0.0.1 that nothing listens on.
    static quint16 closedPort();

private:
    void run();
    void serve(int client);

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QHash<QByteArray, QByteArray> m_replies;
    QList<QByteArray> m_hanging;
    QHash<QByteArray, int> m_trickling;
    QHash<QByteArray, int> m_pacing;
    QList<QByteArray> m_requested;
    std::thread m_thread;
};

// For its lifetime the programs download from the given server (QUORLIN_DOWNLOAD_SERVER), and
// no proxy of the environment stands in between.
class DownloadServerOverride
{
public:
    explicit DownloadServerOverride(const HttpTestServer &server);
    ~DownloadServerOverride();
    DownloadServerOverride(const DownloadServerOverride &) = delete;
    DownloadServerOverride &operator=(const DownloadServerOverride &) = delete;

private:
    QMap<QByteArray, QByteArray> m_saved; // variables that were set, and their values
};
