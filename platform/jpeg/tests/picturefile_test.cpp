#include "jpegencoder.h"

#include "platform/files/ioerror.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/jpeg/picturecache.h"
#include "platform/jpeg/pictureerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

const QString invalidText = QStringLiteral("Nieprawidłowy obraz JPEG");
const QString tooLargeText = QStringLiteral("Obraz JPEG jest zbyt duży.");

// A reader that waits on a pipe or reads a device for ever ends the test process instead of
// holding up the whole run.
struct HangGuard
{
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
        return QStringLiteral("I/O error %1").arg(e.code());
    }
    return QStringLiteral("(loaded)");
}

bool isRed(QRgb p)
{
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
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.jpg");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString link = dir.filePath("zero.jpg");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(link).constData()), 0);
    // A sound picture at its start, then a hole up to one byte past what is ever read.
    const QString longFile = dir.filePath("dlugi.jpg");
    write(longFile, encodeJpeg(plain(qRgb(255, 0, 0))));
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
        QFile::remove(path);
        write(path, red);
        PictureCache cache;
        const QImage first = cache.load(path, shown);
        ASSERT_EQ(first.size(), shown);
        EXPECT_TRUE(isRed(first.pixel(10, 15)));
        EXPECT_TRUE(isRed(cache.load(path, shown).pixel(10, 15)));
        // Another size of the same file is a picture of its own.
        EXPECT_EQ(cache.load(path, QSize(7, 9)).size(), QSize(7, 9));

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
