/*
 * Tests that loadJpegFile and PictureCache refuse what is not a readable picture, follow changes
 * to files on disk, and decode large pictures off the calling thread. Fixtures come from
 * jpegencoder. refusal turns whatever a load throws into a comparable string, so table-driven
 * cases compare messages rather than exception types. Tests that could block on a pipe or device
 * arm HangGuard first. The asynchronous test creates its own QCoreApplication and calls settle to
 * drain the global thread pool and posted events before it checks deliveries.
 */
#include "jpegencoder.h"

#include "platform/files/ioerror.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/jpeg/picturecache.h"
#include "platform/jpeg/pictureerror.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

const QString invalidText = QStringLiteral("Nieprawidłowy obraz JPEG");
const QString tooLargeText = QStringLiteral("Obraz JPEG jest zbyt duży");

// A reader that waits on a pipe or reads a device for ever ends the test process instead of
// holding up the whole run.
struct HangGuard
{
    // SIGALRM's default action terminates the process; the destructor cancels the alarm once the
    // test body is done.
    HangGuard() { ::alarm(60); }
    ~HangGuard() { ::alarm(0); }
};

QImage plain(QRgb colour, int width = 32, int height = 24)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A fatal assertion in a void helper returns only from write, not from the calling test, which
    // then carries on and fails on its own checks.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The message of the PictureError that `load` throws, checked to name `path`.
QString refusal(const std::function<QImage()> &load, const QString &path)
{
    try {
        load();
    } catch (const PictureError &e) {
        EXPECT_EQ(e.path(), path);
        return e.message();
    } catch (const IoError &e) {
        // An IoError is reduced to its code, so a removed file compares as "I/O error 2" in the
        // tables.
        return QStringLiteral("I/O error %1").arg(e.code());
    }
    // Reached only when nothing is thrown; the readable text makes a missed refusal show up
    // clearly in the failure output.
    return QStringLiteral("(loaded)");
}

bool isRed(QRgb p)
{
    // Loose thresholds, because lossy JPEG coding shifts a plain colour by a few levels.
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

bool isGreen(QRgb p)
{
    return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60;
}

} // namespace

TEST(PictureFile, WhatIsNoRegularFileOrTooLongIsRefusedWithoutWaiting)
{
    HangGuard guard;
    QTemporaryDir dir;
    const QString fifo = dir.filePath("potok.jpg");
    // Opening a named pipe for reading blocks until a writer appears, which is why the HangGuard
    // is armed.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.jpg");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString link = dir.filePath("zero.jpg");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(link).constData()), 0);
    // A sound picture at its start, then a hole up to one byte past what is ever read.
    const QString longFile = dir.filePath("dlugi.jpg");
    write(longFile, encodeJpeg(plain(qRgb(255, 0, 0))));
    // Grows the file with a sparse hole to one byte past maxJpegFileBytes, so it is refused for
    // size although it starts as a valid picture.
    ASSERT_TRUE(QFile::resize(longFile, maxJpegFileBytes + 1));

    const struct {
        const char *what;
        QString path;
        QString message;
    } cases[] = {
        {"named pipe", fifo, invalidText},
        {"character device", QStringLiteral("/dev/zero"), invalidText},
        {"link to a device", link, invalidText},
        {"folder", folder, invalidText},
        {"file longer than any picture", longFile, tooLargeText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each path is checked through all three entry points: a plain load, a scaled load and the
        // cache.
        EXPECT_EQ(refusal([&] { return loadJpegFile(c.path); }, c.path), c.message);
        EXPECT_EQ(refusal([&] { return loadJpegFile(c.path, QSize(95, 123)); }, c.path), c.message);
        PictureCache cache;
        EXPECT_EQ(refusal([&] { return cache.load(c.path, QSize(95, 123)); }, c.path), c.message);
    }

    // The same long file cut to its picture is read.
    ASSERT_TRUE(QFile::resize(longFile, encodeJpeg(plain(qRgb(255, 0, 0))).size()));
    EXPECT_TRUE(isRed(loadJpegFile(longFile).pixel(4, 4)));
}

TEST(PictureCache, ShowsTheFileAsItIsNow)
{
    HangGuard guard;
    QTemporaryDir dir;
    const QString path = dir.filePath("zdjecie.jpg");
    const QString other = dir.filePath("inne.jpg");
    const QByteArray red = encodeJpeg(plain(qRgb(255, 0, 0)));
    const QByteArray green = encodeJpeg(plain(qRgb(0, 255, 0)));
    const QByteArray greenLarger = encodeJpeg(plain(qRgb(0, 255, 0), 64, 48));
    // Deliberately not the 32x24 aspect ratio: first.size() must still equal shown, so the picture
    // is scaled to the requested box.
    const QSize shown(20, 30);

    const struct {
        const char *what;
        std::function<void()> change;
        QString expected; // "green", or the refusal
    } cases[] = {
        {"replaced by another file", [&] {
             write(other, green);
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(other, path));
         }, QStringLiteral("green")},
        {"rewritten in place", [&] { write(path, greenLarger); }, QStringLiteral("green")},
        {"damaged", [&] { write(path, red.left(red.size() / 2)); }, invalidText},
        {"replaced by a named pipe", [&] {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }, invalidText},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(path)); }, QStringLiteral("I/O error 2")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left at the path, such as a pipe, or nothing at all.
        QFile::remove(path);
        write(path, red);
        PictureCache cache;
        const QImage first = cache.load(path, shown);
        ASSERT_EQ(first.size(), shown);
        EXPECT_TRUE(isRed(first.pixel(10, 15)));
        EXPECT_TRUE(isRed(cache.load(path, shown).pixel(10, 15)));
        // Another size of the same file is a picture of its own.
        EXPECT_EQ(cache.load(path, QSize(7, 9)).size(), QSize(7, 9));

        // Runs after the cache holds red entries for both sizes; the next load must reflect the
        // file as it is now, not those entries.
        c.change();
        if (c.expected == QLatin1String("green")) {
            const QImage now = cache.load(path, shown);
            ASSERT_EQ(now.size(), shown);
            EXPECT_TRUE(isGreen(now.pixel(10, 15)));
        } else {
            EXPECT_EQ(refusal([&] { return cache.load(path, shown); }, path), c.expected);
        }
    }
}

namespace {

// Noise compresses badly, so a picture of modest size has more data than is decoded at once.
QByteArray noisyJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed makes every run produce identical bytes.
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top 24 bits of state become the pixel's RGB value.
            image.setPixel(x, y, state >> 8);
        }
    return encodeJpeg(image, JpegKind::Baseline, 95);
}

// What reached the control, and when.
struct Delivery
{
    QImage picture;
    QString failure;
    // Counts success and failure callbacks together, so a double delivery shows as 2.
    int calls = 0;
};

// Everything the workers still do, and the events they leave, is over.
void settle()
{
    QThreadPool::globalInstance()->waitForDone();
    // A second pass handles events that handlers in the first pass posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(PictureCache, ALargePictureIsDecodedAsideAndOnlyTheLatestRequestIsShown)
{
    int argc = 1;
    char name[] = "picturefile_test";
    char *argv[] = {name, nullptr};
    // Workers deliver their results through the event loop, which needs a QCoreApplication.
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QSize shown(95, 123);
    const QByteArray large = noisyJpeg(900, 700);
    // These two assertions pin the preconditions: the large file must take the background path and
    // the small one the immediate path.
    ASSERT_GT(large.size(), jpegBytesDecodedAtOnce);
    const QByteArray small = encodeJpeg(plain(qRgb(0, 255, 0)));
    ASSERT_LE(small.size(), jpegBytesDecodedAtOnce);
    const QString largePath = dir.filePath("aparat.jpg");
    const QString damagedPath = dir.filePath("uszkodzone.jpg");
    const QString smallPath = dir.filePath("male.jpg");
    write(largePath, large);
    // Keeps the headers but cuts the compressed data, so the damage shows only while decoding.
    write(damagedPath, large.left(large.size() * 2 / 3));
    write(smallPath, small);
    // Reference result decoded synchronously; the asynchronous path must match it exactly.
    const QImage largeShown = decodeJpeg(large, shown);

    // ShownAtOnce means the callback ran before settle; ShownLater and FailedLater mean it ran
    // only during settle; Nothing means it never ran.
    enum class Expect { ShownLater, ShownAtOnce, FailedLater, Nothing };
    const struct {
        const char *what;
        QString path;
        std::function<void(PictureCache &)> before, after;
        Expect expect;
        QImage picture;
    } cases[] = {
        {"large picture", largePath, {}, {}, Expect::ShownLater, largeShown},
        {"small picture", smallPath, {}, {}, Expect::ShownAtOnce, decodeJpeg(small, shown)},
        {"large picture kept from before", largePath, [&](PictureCache &c) { c.load(largePath, shown); }, {},
         Expect::ShownAtOnce, largeShown},
        {"large picture damaged in its data", damagedPath, {}, {}, Expect::FailedLater, {}},
        {"finished at once for a first paint", largePath, {}, [](PictureCache &c) { c.finishPending(); },
         Expect::ShownAtOnce, largeShown},
        {"a later load shows another picture", largePath, {},
         [&](PictureCache &c) { c.load(smallPath, shown); }, Expect::Nothing, {}},
        {"cancelled", largePath, {}, [](PictureCache &c) { c.cancel(); }, Expect::Nothing, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Delivery got;
        {
            PictureCache cache;
            if (c.before)
                c.before(cache);
            cache.request(
                c.path, shown,
                [&](const QImage &picture) {
                    got.picture = picture;
                    ++got.calls;
                },
                [&](std::exception_ptr error) {
                    ++got.calls;
                    got.failure = refusal([&]() -> QImage { std::rethrow_exception(error); }, c.path);
                });
            if (c.after)
                c.after(cache);
            // Calls made before settle are those answered synchronously, from the cache or from
            // finishPending.
            const int atOnce = got.calls;
            settle();
            EXPECT_EQ(got.calls, c.expect == Expect::Nothing ? 0 : 1);
            EXPECT_EQ(atOnce, c.expect == Expect::ShownAtOnce ? 1 : 0);
            if (c.expect == Expect::FailedLater)
                EXPECT_EQ(got.failure, invalidText);
            else
                EXPECT_EQ(got.picture, c.picture);
        }
    }

    // The cache's end drops its pending request, and the worker still finishes cleanly.
    Delivery got;
    {
        PictureCache cache;
        // Both callbacks capture got, which outlives the cache; the pending request is dropped
        // before settle lets the worker run.
        cache.request(largePath, shown, [&](const QImage &) { ++got.calls; },
                      [&](std::exception_ptr) { ++got.calls; });
    }
    settle();
    EXPECT_EQ(got.calls, 0);
    // What is wrong before the data is thrown by the request itself.
    PictureCache cache;
    EXPECT_EQ(refusal([&] {
                  cache.request(smallPath + "x", shown, [](const QImage &) {}, [](std::exception_ptr) {});
                  return QImage();
              }, smallPath + "x"),
              QStringLiteral("I/O error 2"));
    // Over 400 KiB that are not JPEG at all; like a missing file, this is rejected by request
    // itself rather than through the failure callback.
    write(damagedPath, QByteArray("nie obraz, ale długi ") + QByteArray(400 * 1024, 'x'));
    EXPECT_EQ(refusal([&] {
                  cache.request(damagedPath, shown, [](const QImage &) {}, [](std::exception_ptr) {});
                  return QImage();
              }, damagedPath),
              invalidText);
}
