/*
 * Runs a small HTTP stub on the loopback interface that serves one connection at a time. The
 * constructor binds an ephemeral port and starts a thread that loops in run(): it accepts a
 * client, hands it to serve(), and closes it before the next accept. Tests register canned raw
 * answers per request path through reply, hang, trickle and pace. Those tables and the list of
 * requested paths are shared with the server thread under m_mutex. serve reads the request head,
 * takes the path from the request line, and sends the raw bytes at once, byte by byte, at a byte
 * rate, or not at all; DownloadServerOverride points the download setting at such a server and
 * clears proxy variables until it is destroyed.
 */
#include "httptestserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtGlobal>

#include <chrono>
#include <stdexcept>

namespace {

// Port 0 lets the kernel pick a free ephemeral port at bind time; port and address are both put in
// network byte order.
sockaddr_in loopback(quint16 port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Reads back the port the kernel chose for a socket bound to port 0, converted to host byte order.
quint16 boundPort(int fd)
{
    sockaddr_in address {};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    return ntohs(address.sin_port);
}

// True only when poll reports the fd ready within timeoutMs; a timeout (0) and an error (-1) both
// give false, so callers loop and get to re-check m_stop.
bool readable(int fd, int timeoutMs)
{
    pollfd p {fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

// Loops because send may write fewer bytes than asked. MSG_NOSIGNAL turns a write to a closed peer
// into an error return instead of SIGPIPE. An error or zero result ends the loop with the rest
// unsent.
void sendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

} // namespace

HttpTestServer::HttpTestServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(0);
    // Socket, bind and listen must all succeed before the thread starts, so run() only ever polls
    // a listening socket; the backlog of 16 lets connections queue while serve handles one client.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0)
        throw std::runtime_error("test server cannot listen on 127.0.0.1");
    m_port = boundPort(m_listener);
    // The thread uses this object's members until the destructor sets m_stop and joins it.
    m_thread = std::thread([this] { run(); });
}

HttpTestServer::~HttpTestServer()
{
    // Setting m_stop before join lets the loops in run and serve end, since they re-check it
    // between short waits.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

void HttpTestServer::reply(const QByteArray &path, const QByteArray &raw)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A later call for the same path replaces the earlier raw answer.
    m_replies.insert(path, raw);
}

void HttpTestServer::hang(const QByteArray &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // In serve, hanging is checked first, so it overrides any reply registered for the same path.
    m_hanging << path;
}

void HttpTestServer::trickle(const QByteArray &path, const QByteArray &raw, int intervalMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // trickle and pace both store raw in m_replies; serve checks trickling before pacing, so a
    // path registered with both trickles.
    m_replies.insert(path, raw);
    m_trickling.insert(path, intervalMs);
}

void HttpTestServer::pace(const QByteArray &path, const QByteArray &raw, int bytesPerSecond)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies.insert(path, raw);
    m_pacing.insert(path, bytesPerSecond);
}

QString HttpTestServer::url(const QByteArray &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + QString::fromUtf8(path);
}

QList<QByteArray> HttpTestServer::requestedPaths() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy taken under the lock, in arrival order, duplicates kept.
    return m_requested;
}

QByteArray HttpTestServer::response(int status, const QByteArray &body, const QByteArray &extraHeaders)
{
    // The reason phrase is a fixed placeholder and Content-Length always matches body.
    // extraHeaders sit just before the blank line, so each header in it must end with CRLF.
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

QByteArray HttpTestServer::chunked(const QByteArray &body, int chunkSize)
{
    QByteArray raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    // chunkSize must be positive or the loop never advances. Sizes are written in hex: a 20-byte
    // body with chunkSize 8 gives chunks of 8, 8 and 4, then the zero chunk. An empty body gives
    // only the zero chunk.
    for (qsizetype at = 0; at < body.size(); at += chunkSize) {
        const QByteArray chunk = body.mid(at, chunkSize);
        raw += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return raw + "0\r\n\r\n";
}

quint16 HttpTestServer::closedPort()
{
    // Binds an ephemeral port without listening and closes the socket, so nothing listens on the
    // returned port when it is returned.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(0);
    ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const quint16 port = boundPort(fd);
    ::close(fd);
    return port;
}

void HttpTestServer::run()
{
    while (!m_stop) {
        // The 50 ms poll keeps an idle loop checking m_stop.
        if (!readable(m_listener, 50))
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        serve(client);
        ::close(client);
    }
}

void HttpTestServer::serve(int client)
{
    // Reads the request head, bounded in size and time.
    QByteArray request;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Reads until the blank line that ends the head, 64 KiB, stop, or 5 seconds. A request body
    // past the head is not read.
    while (!request.contains("\r\n\r\n") && request.size() < 65536 && !m_stop
           && std::chrono::steady_clock::now() < deadline) {
        if (!readable(client, 50))
            continue;
        char buffer[4096];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        // A connection that closes or fails before the head is complete gets no answer and no
        // entry in m_requested.
        if (n <= 0)
            return;
        request.append(buffer, n);
    }
    // The target is the second space-separated word of the request line: "GET /file HTTP/1.1"
    // gives "/file". A malformed or empty line gives an empty path, which is still recorded.
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray path = first.size() >= 2 ? first[1] : QByteArray();

    QByteArray raw;
    bool hangs = false;
    int trickleMs = -1;
    int rate = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requested << path;
        hangs = m_hanging.contains(path);
        trickleMs = m_trickling.value(path, -1);
        rate = m_pacing.value(path, -1);
        // Paths with nothing registered get a built-in 404 answer.
        raw = m_replies.value(path, response(404, "nie ma"));
    }
    if (hangs) {
        // Discards whatever the client sends, sending nothing, until it closes or the server
        // stops.
        while (!m_stop) {
            if (readable(client, 50)) {
                char buffer[256];
                if (::recv(client, buffer, sizeof buffer, 0) <= 0)
                    break; // the client gave up
            }
        }
        return;
    }
    if (trickleMs >= 0) {
        // The head includes its blank line: a 38-byte head plus CRLFCRLF puts head at 42. If raw
        // has no blank line, indexOf gives -1 and head is 3.
        const qsizetype head = raw.indexOf("\r\n\r\n") + 4;
        sendAll(client, raw.left(head));
        for (qsizetype at = head; at < raw.size() && !m_stop; ++at) {
            std::this_thread::sleep_for(std::chrono::milliseconds(trickleMs));
            if (::send(client, raw.constData() + at, 1, MSG_NOSIGNAL) != 1)
                return; // the client gave up
        }
    } else if (rate > 0) {
        // What is due by the clock, so a late wake-up catches up and the rate holds on average.
        const auto start = std::chrono::steady_clock::now();
        qsizetype sent = 0;
        while (sent < raw.size() && !m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now() - start).count();
            // Example: at 1000 bytes per second, 250 bytes are due after 250 ms. A late wake-up at
            // 320 ms makes 320 due, and the backlog goes out at once.
            const qsizetype due = qMin(raw.size(), qsizetype(elapsedMs * rate / 1000));
            if (due > sent) {
                const ssize_t n = ::send(client, raw.constData() + sent, size_t(due - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    return; // the client gave up
                sent += n;
            }
        }
    } else {
        sendAll(client, raw);
    }
    ::shutdown(client, SHUT_WR);
}

namespace {

// The download-server variable plus both spellings of each proxy variable, since either case may
// be read.
const char *const overriddenVariables[] = {"QUORLIN_DOWNLOAD_SERVER", "http_proxy", "HTTP_PROXY", "https_proxy",
                                           "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};

} // namespace

DownloadServerOverride::DownloadServerOverride(const HttpTestServer &server)
{
    for (const char *name : overriddenVariables) {
        // Only variables that were set are saved, so the destructor can tell an unset variable
        // from an empty one.
        if (qEnvironmentVariableIsSet(name))
            m_saved.insert(name, qgetenv(name));
        qunsetenv(name);
    }
    // Set after the loop cleared it, so the saved value is the one from before.
    qputenv("QUORLIN_DOWNLOAD_SERVER", "127.0.0.1:" + QByteArray::number(server.port()));
}

DownloadServerOverride::~DownloadServerOverride()
{
    // Saved values are restored, and all others are unset again, including the download-server
    // variable when it had no value before.
    for (const char *name : overriddenVariables) {
        if (m_saved.contains(name))
            qputenv(name, m_saved.value(name));
        else
            qunsetenv(name);
    }
}
