/*
 * Tests CurlDownloader against a local HttpTestServer, and FakeDownloader on its own. Each test
 * downloads into a fresh temporary folder and checks three things: the result, the target's bytes,
 * and the number of entries in the folder. The target holds the new body on success, or the old
 * contents or no file on failure. The entry count shows no temporary file is left behind. Cases
 * cover status codes, bodies framed by length, chunks or close, redirects, refused and silent
 * connections, time limits, the caller's size limit and the deadline.
 */
#include "qtprinters.h"

#include "httptestserver.h"

#include "platform/system/curldownloader.h"
#include "platform/system/fakedownloader.h"
#include "tests/support/timebound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <iterator>
#include <memory>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// ASSERT_TRUE only returns from this helper, so a failed create marks the test failed but the
// caller goes on.
void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing file reads as "<missing>", so comparing it with any expected body, even an empty one,
// fails visibly.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The first byte is zero and the values change from byte to byte, so a body cut at a zero byte or
// altered as text shows up; the default size is over 64 KiB.
QByteArray binaryBody(int size = 70000)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((qint64(i) * 7919) >> 3);
    return bytes;
}

// More than any case here sends, for the tests that are not about the limit.
constexpr qint64 ample = 1024 * 1024;

// A port on 127.0.0.1 whose listener never accepts and whose queue is full: the kernel drops
// further connection requests, so a connect hangs as to a host that does not answer.
class FullListener
{
public:
    // Binding to port 0 lets the kernel pick a free loopback port, read back with getsockname().
    // The fillers must connect after that call, since only then does address hold the port.
    FullListener()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // In-out for getsockname(), which writes the real length back.
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length);
        ::listen(m_listener, 0);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Non-blocking, so these connects return at once instead of hanging like the one under
        // test.
        for (int &filler : m_fillers) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr *>(&address), sizeof address);
        }
    }
    ~FullListener()
    {
        for (const int filler : m_fillers)
            ::close(filler);
        ::close(m_listener);
    }
    FullListener(const FullListener &) = delete;
    FullListener &operator=(const FullListener &) = delete;

    // The path only gives the URL its usual shape; no request ever reaches a handler.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/Tamrik/27.txt").arg(m_port); }

private:
    int m_listener = -1;
    int m_fillers[2] = {-1, -1};
    quint16 m_port = 0;
};

} // namespace

class DownloadTest : public ::testing::Test
{
protected:
    // Runs once before the suite; the variables are unset for the whole process and not restored
    // afterwards.
    static void SetUpTestSuite()
    {
        // The server is on this machine; no proxy of the environment may stand in between.
        for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }

    // gtest builds a new fixture for each TEST_F, so every test gets its own server and empty
    // folder.
    HttpTestServer server;
    QTemporaryDir dir;
    QString target() const { return dir.filePath(QStringLiteral("27.txt")); }
    // Hidden entries are counted too, so a temporary file with a dot name is not missed.
    int entries() const
    {
        return int(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size());
    }
};

// Every case runs twice, with no target and over an old file, so both failure outcomes are
// checked: no file created, and old bytes kept.
TEST_F(DownloadTest, FileIsWrittenOnlyForACompleteSuccessfulTransfer)
{
    // The body contains CRLF pairs, so the download must keep bytes exactly, with no line-ending
    // change.
    const QByteArray version = "2.7.1\r\nd\r\nwersja z poprawkami\r\n";
    const QByteArray binary = binaryBody();
    struct Case
    {
        const char *name;
        QByteArray path;
        QByteArray raw;
        bool succeeds;
        QByteArray body;
    };
    // body matters only when succeeds is true. The redirect row resolves to /Tamrik/27.txt, served
    // by the first row, so its body is version.
    const Case cases[] = {
        {"200 with length", "/Tamrik/27.txt", HttpTestServer::response(200, version), true, version},
        {"200 until close", "/close", "HTTP/1.0 200 OK\r\n\r\n" + version, true, version},
        {"200 empty", "/empty", HttpTestServer::response(200, ""), true, ""},
        {"200 binary", "/foto.jpg", HttpTestServer::response(200, binary), true, binary},
        {"200 chunked", "/chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n3\r\nfgh\r\n0\r\n\r\n", true,
         "abcdefgh"},
        {"redirect", "/moved", HttpTestServer::response(302, "", "Location: /Tamrik/27.txt\r\n"), true, version},
        {"404", "/missing.txt", HttpTestServer::response(404, "<html>nie ma</html>"), false, {}},
        {"500", "/broken", HttpTestServer::response(500, "error"), false, {}},
        {"body cut short", "/short",
         "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n0123456789", false, {}},
        {"chunked cut short", "/chunked-short",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n", false, {}},
        {"redirect loop", "/loop", HttpTestServer::response(302, "", "Location: /loop\r\n"), false, {}},
    };
    // One downloader serves all cases, so nothing left from one download may change the next.
    CurlDownloader downloader;
    for (const Case &c : cases)
        server.reply(c.path, c.raw);

    for (const Case &c : cases) {
        for (const bool hadOldFile : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (hadOldFile ? ", over an old file" : ", no old file"));
            QFile::remove(target());
            if (hadOldFile)
                putFile(target(), "old contents");
            EXPECT_EQ(downloader.download(server.url(c.path), target(), ample), c.succeeds);
            if (c.succeeds)
                EXPECT_EQ(fileBytes(target()), c.body);
            else if (hadOldFile)
                EXPECT_EQ(fileBytes(target()), QByteArray("old contents"));
            else
                EXPECT_FALSE(QFile::exists(target()));
            // One entry when a file should be there (new body or old contents), otherwise none.
            EXPECT_EQ(entries(), (c.succeeds || hadOldFile) ? 1 : 0) << "no temporary file left behind";
        }
    }
}

// Uses the port from HttpTestServer::closedPort(); the failure must keep the old file and add no
// other entry.
TEST_F(DownloadTest, ConnectionRefusedFails)
{
    putFile(target(), "old contents");
    const QString url = QStringLiteral("http://127.0.0.1:%1/Tamrik/27.txt").arg(HttpTestServer::closedPort());
    EXPECT_FALSE(CurlDownloader().download(url, target(), ample));
    EXPECT_EQ(fileBytes(target()), QByteArray("old contents"));
    EXPECT_EQ(entries(), 1);
}

// Only the total timeout is lowered, to 400 ms; the 5000 ms check leaves room for a slow machine.
TEST_F(DownloadTest, SilentServerFailsWithinTheTimeLimit)
{
    server.hang("/Tamrik/27.txt");
    CurlDownloader::Limits limits;
    limits.totalTimeoutMs = 400;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(CurlDownloader(limits).download(server.url("/Tamrik/27.txt"), target(), ample));
    EXPECT_LT(timer.elapsed(), 5000);
    // No old file was put here, so zero entries means nothing was created.
    EXPECT_EQ(entries(), 0);
}

// The low-speed limit is one second while the total timeout is a minute. Each path must fail in
// under 30 s, so it is the low-speed limit that ends them.
TEST_F(DownloadTest, SlowOrSilentServerIsGivenUpLongBeforeTheTotalTimeout)
{
    // A trickle of one byte every 200 ms would take minutes for this body.
    server.trickle("/trickle", HttpTestServer::response(200, QByteArray(2000, 't')), 200);
    // The same pace with 100-byte chunks, so chunked framing is held to the low-speed limit too.
    server.trickle("/trickle-chunked", HttpTestServer::chunked(QByteArray(2000, 't'), 100), 200);
    server.hang("/silent");
    CurlDownloader::Limits limits;
    limits.lowSpeedSeconds = 1;
    limits.totalTimeoutMs = 60000; // alone it would hold the caller a minute

    for (const char *path : {"/trickle", "/trickle-chunked", "/silent"}) {
        SCOPED_TRACE(path);
        // The old file is put back for each path, so every case checks that it survives.
        putFile(target(), "old contents");
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(CurlDownloader(limits).download(server.url(path), target(), ample));
        EXPECT_LT(timer.elapsed(), 30000);
        EXPECT_EQ(fileBytes(target()), QByteArray("old contents"));
        EXPECT_EQ(entries(), 1) << "no temporary file left behind";
    }
}

// Registered under the %20 form, so the request matches only if the blank is encoded on the way
// out.
TEST_F(DownloadTest, NameWithBlankIsSentEncoded)
{
    server.reply("/Tamrik/Reklama/opis_dwa%20slowa.txt", HttpTestServer::response(200, "opis"));
    EXPECT_TRUE(CurlDownloader().download(server.url("/Tamrik/Reklama/opis_dwa slowa.txt"), target(), ample));
    EXPECT_EQ(fileBytes(target()), QByteArray("opis"));
}

// The folder Admini does not exist; zero entries shows it is not created either.
TEST_F(DownloadTest, MissingTargetFolderFails)
{
    server.reply("/Tamrik/27.txt", HttpTestServer::response(200, "2.7"));
    EXPECT_FALSE(CurlDownloader().download(server.url("/Tamrik/27.txt"),
                                           dir.filePath(QStringLiteral("Admini/27.txt")), ample));
    EXPECT_EQ(entries(), 0);
}

TEST_F(DownloadTest, OnlyHttpAddressesAreFetched)
{
    const QString local = dir.filePath(QStringLiteral("secret.txt"));
    putFile(local, "local secret");
    CurlDownloader downloader;
    for (const QString &url : {QStringLiteral("file://") + local, QStringLiteral("ftp://127.0.0.1/x"),
                               QStringLiteral("/Tamrik/27.txt"), QString()}) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_FALSE(downloader.download(url, target(), ample));
        EXPECT_FALSE(QFile::exists(target()));
    }
    // The redirect points at the same local file, so following it would copy its contents into the
    // target.
    server.reply("/jump", HttpTestServer::response(302, "", "Location: file://" + local.toUtf8() + "\r\n"));
    EXPECT_FALSE(downloader.download(server.url("/jump"), target(), ample)) << "a redirect may not leave HTTP";
    EXPECT_FALSE(QFile::exists(target()));
}

// Runs the fake through a success, an unknown URL, an unwritable path and a limit one below the
// body size, then checks the log's order and outcomes.
TEST(FakeDownloaderTest, ServesTheTableAndRecordsRequests)
{
    QTemporaryDir dir;
    FakeDownloader downloader;
    downloader.serve(QStringLiteral("http://s.example/a.txt"), "bytes of a");
    const QString target = dir.filePath(QStringLiteral("a.txt"));
    // "bytes of a" is exactly 10 bytes, equal to the limit, so it is served.
    EXPECT_TRUE(downloader.download(QStringLiteral("http://s.example/a.txt"), target, 10));
    EXPECT_EQ(fileBytes(target), QByteArray("bytes of a"));
    EXPECT_FALSE(downloader.download(QStringLiteral("http://s.example/b.txt"), dir.filePath(QStringLiteral("b.txt")), 10));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.txt"))));
    // The folder no does not exist, so the write fails and the request is logged as failed.
    EXPECT_FALSE(downloader.download(QStringLiteral("http://s.example/a.txt"), dir.filePath(QStringLiteral("no/a.txt")), 10));
    const QString over = dir.filePath(QStringLiteral("over.txt"));
    EXPECT_FALSE(downloader.download(QStringLiteral("http://s.example/a.txt"), over, 9)) << "over the limit";
    EXPECT_FALSE(QFile::exists(over));
    // All four calls are logged, the failed ones included; the fourth is the one over the limit.
    ASSERT_EQ(downloader.requests().size(), 4);
    EXPECT_EQ(downloader.requests()[1].url, QStringLiteral("http://s.example/b.txt"));
    EXPECT_TRUE(downloader.requests()[0].succeeded);
    EXPECT_FALSE(downloader.requests()[2].succeeded);
    EXPECT_FALSE(downloader.requests()[3].succeeded);
}

// limit is 65536, so exact has 65536 bytes and over has 65537. Length, chunks and close framing
// must each give the same verdict.
TEST_F(DownloadTest, BodyOverTheCallersLimitIsRefusedAndTheFileKept)
{
    // One byte over the limit fails; exactly the limit passes; announced or not.
    constexpr qint64 limit = 64 * 1024;
    const QByteArray exact = binaryBody(int(limit));
    const QByteArray over = binaryBody(int(limit) + 1);
    // Many times the limit, sent without an announced length.
    const QByteArray huge = binaryBody(20 * 1024 * 1024);
    struct Case
    {
        const char *name;
        QByteArray raw;
        bool succeeds;
    };
    // In "one over in the last chunk" the first chunk is exactly limit bytes, so the excess
    // arrives only in a one-byte final chunk.
    const Case cases[] = {
        {"exact with length", HttpTestServer::response(200, exact), true},
        {"exact chunked", HttpTestServer::chunked(exact, 4096), true},
        {"exact until close", "HTTP/1.0 200 OK\r\n\r\n" + exact, true},
        {"one over with length", HttpTestServer::response(200, over), false},
        {"one over chunked", HttpTestServer::chunked(over, 4096), false},
        {"one over in the last chunk", HttpTestServer::chunked(over, int(limit)), false},
        {"one over until close", "HTTP/1.0 200 OK\r\n\r\n" + over, false},
        {"huge chunked", HttpTestServer::chunked(huge, 65536), false},
        {"huge until close", "HTTP/1.0 200 OK\r\n\r\n" + huge, false},
    };
    CurlDownloader downloader;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("/body", c.raw);
        putFile(target(), "old contents");
        EXPECT_EQ(downloader.download(server.url("/body"), target(), limit), c.succeeds);
        // The only rows that succeed send exact, so a success must leave exactly those bytes.
        EXPECT_EQ(fileBytes(target()), c.succeeds ? exact : QByteArray("old contents"));
        EXPECT_EQ(entries(), 1) << "no temporary file left behind";
    }
    server.reply("/empty", HttpTestServer::response(200, ""));
    // A limit of 0 still accepts an empty body, since 0 bytes is not over 0.
    EXPECT_TRUE(downloader.download(server.url("/empty"), target(), 0));
    EXPECT_EQ(fileBytes(target()), QByteArray());
}

// Seven slow cases run in parallel, each from its own paced server at 1200 bytes a second, just
// above the default low-speed limit. Each must end within bound plus slack. The long bodies must
// also outlast the low-speed window, which shows it was the overall bound that ended them.
TEST_F(DownloadTest, AServerJustAboveTheLowSpeedLimitIsGivenUpWithinTheBound)
{
    // Steadily above the low-speed limit, so that limit never ends these; each would hold the
    // caller well over a minute without a bound on the whole download.
    constexpr int rate = 1200;
    const CurlDownloader::Limits limits;
    // Guards the premise: if the default low-speed limit reaches the rate, these cases no longer
    // test the overall bound.
    ASSERT_GT(rate, limits.lowSpeedBytesPerSecond);
    // The most a caller is held by one download, and what outlives the low-speed limit.
    constexpr qint64 bound = 15000;
    // lowSpeedSeconds seconds plus one more, in ms; ending sooner would mean the low-speed limit
    // fired.
    const qint64 pastLowSpeed = limits.lowSpeedSeconds * 1000 + 1000;
    const auto headerLines = [](int count) {
        QByteArray lines;
        for (int i = 0; i < count; ++i)
            lines += "X-Wypelnienie: " + QByteArray(80, 'h') + "\r\n";
        return lines;
    };
    // 6000 bytes at 1200 a second is 5 s, inside the bound, so this row must succeed.
    const QByteArray shortBody(6000, 's'); // five seconds at the rate
    constexpr int noDeadline = -1;
    struct Case
    {
        const char *name;
        QByteArray raw; // paced at the rate; empty: a connect that hangs
        int deadlineMs;
        bool succeeds;
        QByteArray body;
        qint64 atLeastMs; // for the slow ones: the low-speed limit did not end it
        qint64 atMostMs;
    };
    // A 100000-byte body at 1200 bytes a second needs about 83 s, so only the bound can end it.
    // The last row instead sets a 3 s deadline that must end it first, after at least 2.5 s.
    const Case cases[] = {
        {"body with its length", HttpTestServer::response(200, QByteArray(100000, 'b')), noDeadline, false, {},
         pastLowSpeed, bound + testsupport::boundMs(5000)},
        {"body until close", "HTTP/1.0 200 OK\r\n\r\n" + QByteArray(100000, 'c'), noDeadline, false, {},
         pastLowSpeed, bound + testsupport::boundMs(5000)},
        {"slow head", "HTTP/1.1 200 OK\r\n" + headerLines(800) + "Content-Length: 2\r\n\r\nok", noDeadline, false,
         {}, 0, bound + testsupport::boundMs(5000)},
        // Seven seconds a hop, six hops.
        {"slow redirects", HttpTestServer::response(302, "", "Location: /file\r\n" + headerLines(95)), noDeadline,
         false, {}, 0, bound + testsupport::boundMs(5000)},
        {"connect that hangs", {}, noDeadline, false, {}, 0, bound + testsupport::boundMs(5000)},
        {"short enough at the rate", HttpTestServer::response(200, shortBody), noDeadline, true, shortBody, 4500,
         bound},
        {"body within a nearer deadline", HttpTestServer::response(200, QByteArray(100000, 'b')), 3000, false,
         {}, 2500, 3000 + testsupport::boundMs(5000)},
    };
    const auto count = std::size(cases);
    // One server per case, so the pacing of one connection cannot delay another.
    std::vector<std::unique_ptr<HttpTestServer>> servers;
    FullListener hanging;
    std::vector<QString> urls;
    for (const Case &c : cases) {
        servers.push_back(std::make_unique<HttpTestServer>());
        // pace() is called for the hanging row too, but that row's URL points at the full
        // listener.
        servers.back()->pace("/file", c.raw, rate);
        urls.push_back(c.raw.isEmpty() ? hanging.url() : servers.back()->url("/file"));
    }

    // All at once, so the test takes one bound rather than one for each case.
    std::vector<bool> succeeded(count);
    std::vector<qint64> elapsedMs(count);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i) {
        // The deadline is made inside the thread, just before the download, so its countdown
        // starts with that case.
        threads.emplace_back([&, i] {
            const QDeadlineTimer deadline = cases[i].deadlineMs == noDeadline
                ? QDeadlineTimer(QDeadlineTimer::Forever)
                : QDeadlineTimer(cases[i].deadlineMs);
            QElapsedTimer timer;
            timer.start();
            // Each case writes a file named by its index, so the checks below can tell the cases
            // apart.
            succeeded[i] = CurlDownloader().download(urls[i], dir.filePath(QString::number(i)), ample, deadline);
            elapsedMs[i] = timer.elapsed();
        });
    }
    for (std::thread &t : threads)
        t.join();

    // Counts the files expected to remain, so the folder check below allows exactly those.
    int files = 0;
    for (size_t i = 0; i < count; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(succeeded[i], c.succeeds);
        EXPECT_GE(elapsedMs[i], c.atLeastMs);
        EXPECT_LE(elapsedMs[i], c.atMostMs);
        if (c.succeeds) {
            EXPECT_EQ(fileBytes(dir.filePath(QString::number(i))), c.body);
            ++files;
        } else {
            EXPECT_FALSE(QFile::exists(dir.filePath(QString::number(i))));
        }
    }
    EXPECT_EQ(entries(), files) << "no temporary file left behind";
}

// A deadline of 0 has already passed, so the downloader must fail without sending a request and
// must keep the old file. The second call, with time left, shows that the same server and URL
// work.
TEST_F(DownloadTest, ADeadlineAlreadyPassedAsksNothing)
{
    server.reply("/Tamrik/27.txt", HttpTestServer::response(200, "2.7.1"));
    putFile(target(), "old contents");
    EXPECT_FALSE(CurlDownloader().download(server.url("/Tamrik/27.txt"), target(), ample, QDeadlineTimer(0)));
    // Shows nothing was sent, not merely that a result was thrown away.
    EXPECT_TRUE(server.requestedPaths().isEmpty());
    EXPECT_EQ(fileBytes(target()), QByteArray("old contents"));
    EXPECT_TRUE(CurlDownloader().download(server.url("/Tamrik/27.txt"), target(), ample, QDeadlineTimer(testsupport::boundMs(5000))));
    EXPECT_EQ(fileBytes(target()), QByteArray("2.7.1"));
}
