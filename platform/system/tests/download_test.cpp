#include "qtprinters.h"

#include "httptestserver.h"

#include "platform/system/curldownloader.h"
#include "platform/system/fakedownloader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray binaryBody()
{
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(char((i * 7919) >> 3));
    return bytes;
}

} // namespace

class DownloadTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The server is on this machine; no proxy of the environment may stand in between.
        for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }

    HttpTestServer server;
    QTemporaryDir dir;
    QString target() const { return dir.filePath(QStringLiteral("27.txt")); }
    int entries() const
    {
        return int(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size());
    }
};

TEST_F(DownloadTest, FileIsWrittenOnlyForACompleteSuccessfulTransfer)
{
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
    CurlDownloader downloader;
    for (const Case &c : cases)
        server.reply(c.path, c.raw);

    for (const Case &c : cases) {
        for (const bool hadOldFile : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (hadOldFile ? ", over an old file" : ", no old file"));
            QFile::remove(target());
            if (hadOldFile)
                putFile(target(), "old contents");
            EXPECT_EQ(downloader.download(server.url(c.path), target()), c.succeeds);
            if (c.succeeds)
                EXPECT_EQ(fileBytes(target()), c.body);
            else if (hadOldFile)
                EXPECT_EQ(fileBytes(target()), QByteArray("old contents"));
            else
                EXPECT_FALSE(QFile::exists(target()));
            EXPECT_EQ(entries(), (c.succeeds || hadOldFile) ? 1 : 0) << "no temporary file left behind";
        }
    }
}

TEST_F(DownloadTest, ConnectionRefusedFails)
{
    putFile(target(), "old contents");
    const QString url = QStringLiteral("http://127.0.0.1:%1/Tamrik/27.txt").arg(HttpTestServer::closedPort());
    EXPECT_FALSE(CurlDownloader().download(url, target()));
    EXPECT_EQ(fileBytes(target()), QByteArray("old contents"));
    EXPECT_EQ(entries(), 1);
}

TEST_F(DownloadTest, SilentServerFailsWithinTheTimeLimit)
{
    server.hang("/Tamrik/27.txt");
    CurlDownloader::Limits limits;
    limits.totalTimeoutMs = 400;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(CurlDownloader(limits).download(server.url("/Tamrik/27.txt"), target()));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(entries(), 0);
}

TEST_F(DownloadTest, NameWithBlankIsSentEncoded)
{
    server.reply("/Tamrik/Reklama/opis_dwa%20slowa.txt", HttpTestServer::response(200, "opis"));
    EXPECT_TRUE(CurlDownloader().download(server.url("/Tamrik/Reklama/opis_dwa slowa.txt"), target()));
    EXPECT_EQ(fileBytes(target()), QByteArray("opis"));
}

TEST_F(DownloadTest, MissingTargetFolderFails)
{
    server.reply("/Tamrik/27.txt", HttpTestServer::response(200, "2.7"));
    EXPECT_FALSE(CurlDownloader().download(server.url("/Tamrik/27.txt"),
                                           dir.filePath(QStringLiteral("Admini/27.txt"))));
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
        EXPECT_FALSE(downloader.download(url, target()));
        EXPECT_FALSE(QFile::exists(target()));
    }
    server.reply("/jump", HttpTestServer::response(302, "", "Location: file://" + local.toUtf8() + "\r\n"));
    EXPECT_FALSE(downloader.download(server.url("/jump"), target())) << "a redirect may not leave HTTP";
    EXPECT_FALSE(QFile::exists(target()));
}

TEST(FakeDownloaderTest, ServesTheTableAndRecordsRequests)
{
    QTemporaryDir dir;
    FakeDownloader downloader;
    downloader.serve(QStringLiteral("http://s.example/a.txt"), "bytes of a");
    const QString target = dir.filePath(QStringLiteral("a.txt"));
    EXPECT_TRUE(downloader.download(QStringLiteral("http://s.example/a.txt"), target));
    EXPECT_EQ(fileBytes(target), QByteArray("bytes of a"));
    EXPECT_FALSE(downloader.download(QStringLiteral("http://s.example/b.txt"), dir.filePath(QStringLiteral("b.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.txt"))));
    EXPECT_FALSE(downloader.download(QStringLiteral("http://s.example/a.txt"), dir.filePath(QStringLiteral("no/a.txt"))));
    ASSERT_EQ(downloader.requests().size(), 3);
    EXPECT_EQ(downloader.requests()[1].url, QStringLiteral("http://s.example/b.txt"));
    EXPECT_TRUE(downloader.requests()[0].succeeded);
    EXPECT_FALSE(downloader.requests()[2].succeeded);
}

TEST_F(DownloadTest, BodyOverTheSizeLimitIsRefused)
{
    putFile(target(), "old contents");
    CurlDownloader::Limits limits;
    limits.maxBytes = 1000;
    // One byte over the limit fails; exactly the limit passes.
    server.reply("/big", HttpTestServer::response(200, QByteArray(1001, 'x')));
    EXPECT_FALSE(CurlDownloader(limits).download(server.url("/big"), target()));
    server.reply("/exact", HttpTestServer::response(200, QByteArray(1000, 'y')));
    EXPECT_TRUE(CurlDownloader(limits).download(server.url("/exact"), target()));
    EXPECT_EQ(fileBytes(target()), QByteArray(1000, 'y'));
}
