/*
 * Tests the JPEG decoder on pictures made by the test encoder: colour kinds, damaged, truncated
 * and random bytes, dimension limits, shown-size and clipped decodes, and file loading. Pixels are
 * compared within a tolerance, since JPEG is lossy, except in clipped decodes, which must equal
 * the top-left of the whole decode exactly. Memory bounds are checked by running a decode in a
 * forked child whose address space is capped a fixed amount above its start, so any large
 * allocation fails there and the resulting message comes back through a pipe.
 */
#include "jpegencoder.h"

#include "platform/files/ioerror.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/jpeg/pictureerror.h"

#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// Defined under either compiler's way of announcing the address sanitizer; the tests that cap the
// address space skip themselves then.
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

using namespace platform;

// Messages compared in failures read as text.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Four quadrants: red, green / blue, white.
QImage quadrants(int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // For the default 64 x 48, columns 0 to 31 and rows 0 to 23 are the top-left quadrant;
            // the points tested lie 8 pixels inside each quadrant, away from blur at the borders.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            image.setPixel(x, y, !bottom ? (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0))
                                         : (right ? qRgb(255, 255, 255) : qRgb(0, 0, 255)));
        }
    return image;
}

::testing::AssertionResult near(QRgb actual, QRgb expected, int tolerance = 12)
{
    // Each channel may differ by at most `tolerance`, but alpha must be exactly 255, as it is in
    // any RGB32 pixel.
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance && qAlpha(actual) == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hex << "got 0x" << actual << ", expected about 0x" << expected;
}

} // namespace

TEST(JpegDecoder, DecodesGoodFilesToRgb32)
{
    const QImage source = quadrants();
    const struct {
        JpegKind kind;
        const char *name;
    } kinds[] = {
        {JpegKind::Baseline, "baseline"},
        {JpegKind::Progressive, "progressive"},
        {JpegKind::Grayscale, "grayscale"},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.name);
        const QImage image = decodeJpeg(encodeJpeg(source, k.kind));
        ASSERT_EQ(image.size(), QSize(64, 48));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        for (QPoint p : {QPoint(8, 8), QPoint(56, 8), QPoint(8, 40), QPoint(56, 40)}) {
            QRgb expected = source.pixel(p);
            // A grayscale JPEG keeps only the luminance, so the expected pixel is the source's
            // gray level in every channel.
            if (k.kind == JpegKind::Grayscale) {
                const int g = qGray(expected);
                expected = qRgb(g, g, g);
            }
            EXPECT_TRUE(near(image.pixel(p), expected)) << p.x() << ", " << p.y();
        }
    }
}

TEST(JpegDecoder, DecodesAdobeCmyk)
{
    const struct {
        int c, m, y, k;
        QRgb expected;
    } cases[] = {
        {0, 0, 0, 0, qRgb(255, 255, 255)},
        {0, 0, 0, 255, qRgb(0, 0, 0)},
        {0, 255, 255, 0, qRgb(255, 0, 0)},
        {255, 0, 0, 0, qRgb(0, 255, 255)},
        {0, 0, 0, 128, qRgb(127, 127, 127)},
    };
    // The expected values follow R = (255 − c)(255 − k) / 255 and the same for the other channels:
    // k = 128 gives 255 × 127 / 255 = 127.
    for (const auto &c : cases) {
        const QImage image = decodeJpeg(encodeAdobeCmykJpeg(16, 8, c.c, c.m, c.y, c.k));
        ASSERT_EQ(image.size(), QSize(16, 8));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        // The centre pixel of the flat 16 x 8 picture, away from any edge.
        EXPECT_TRUE(near(image.pixel(8, 4), c.expected))
            << "cmyk " << c.c << " " << c.m << " " << c.y << " " << c.k;
    }
}

TEST(JpegDecoder, TruncatedFilesAreRefused)
{
    const QByteArray good = encodeJpeg(quadrants(), JpegKind::Baseline);
    const qsizetype scan = markerAt(good, 0xDA);
    ASSERT_GT(scan, 0);
    // The scan header's length field counts itself but not the two marker bytes: a scan at 600
    // with length 12 has headers ending at 614.
    const qsizetype scanHeaderEnd = scan + 2 + ((uchar(good[scan + 2]) << 8) | uchar(good[scan + 3]));

    const struct {
        const char *what;
        qsizetype length;
    } cuts[] = {
        {"start marker only", 2},
        {"inside the headers", scan / 2},
        {"headers only", scanHeaderEnd},
        {"half", good.size() / 2},
        {"all but the last data bytes", good.size() - 10},
        {"all but the end marker", good.size() - 2},
    };
    // Every cut must be refused, even one missing only the end marker.
    for (const auto &cut : cuts)
        EXPECT_THROW(decodeJpeg(good.left(cut.length)), PictureError) << cut.what;

    // The same progressive picture cut short has only its first passes.
    const QByteArray progressive = encodeJpeg(quadrants(), JpegKind::Progressive);
    EXPECT_THROW(decodeJpeg(progressive.left(progressive.size() / 2)), PictureError);
}

TEST(JpegDecoder, EmptyAndRandomBytesAreRefused)
{
    EXPECT_THROW(decodeJpeg(QByteArray()), PictureError);
    EXPECT_THROW(decodeJpeg(QByteArray("\xFF\xD8", 2)), PictureError);

    // Fixed seed, so a failing round repeats.
    std::mt19937 random(20240601);
    for (int round = 0; round < 50; ++round) {
        // Each round is between 1 and 4000 bytes.
        QByteArray bytes(1 + int(random() % 4000), '\0');
        for (char &b : bytes)
            b = char(random());
        // Half of them after a valid start marker, to reach the marker parser.
        if (round % 2)
            bytes.prepend("\xFF\xD8");
        EXPECT_THROW(decodeJpeg(bytes), PictureError) << "round " << round;
    }
}

namespace {

// Only a PictureError is caught, so any other exception fails the calling test; "(decoded)" means
// that nothing was thrown.
QString messageOf(const std::function<void()> &decode)
{
    try {
        decode();
    } catch (const PictureError &e) {
        return e.message();
    }
    return QStringLiteral("(decoded)");
}

const QString tooLargeText = QStringLiteral("Obraz JPEG jest zbyt duży");
const QString invalidText = QStringLiteral("Nieprawidłowy obraz JPEG");

} // namespace

TEST(JpegDecoder, AbsurdDimensionsAreRefusedAsTooLargeBeforeDecoding)
{
    const QByteArray good = encodeJpeg(quadrants(), JpegKind::Baseline);
    const struct {
        int width, height;
    } sizes[] = {{60000, 60000}, {maxJpegSide + 1, 8}, {8, maxJpegSide + 1}, {10000, 10001}};
    for (const auto &s : sizes) {
        const QByteArray bytes = withFrameSize(good, s.width, s.height);
        // An empty result would mean that no frame header was rewritten.
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(messageOf([&] { decodeJpeg(bytes); }), tooLargeText) << s.width << " x " << s.height;
    }
    // Decoded small, a progressive picture still keeps every coefficient of the whole: far
    // more than libjpeg may take here.
    const QByteArray progressive = encodeJpeg(quadrants(), JpegKind::Progressive);
    EXPECT_EQ(messageOf([&] { decodeJpeg(withFrameSize(progressive, 65500, 65500), QSize(95, 123)); }),
              tooLargeText);
    // No pixels at all is a damaged file, not a large one.
    EXPECT_EQ(messageOf([&] { decodeJpeg(withFrameSize(good, 0, 48)); }), invalidText);
}

namespace {

// Smooth colour everywhere, so a pixel compares with its neighbours' average.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 255 - (x + y) * 127 / (width + height)));
    return image;
}

} // namespace

TEST(JpegDecoder, ShownSizeDecodeLooksLikeTheWholeDecodeScaled)
{
    const struct {
        const char *what;
        QByteArray jpeg;
        QSize shown;
    } cases[] = {
        {"photograph control", encodeJpeg(gradient(800, 600)), QSize(95, 123)},
        {"envelope preview", encodeJpeg(gradient(1600, 1200), JpegKind::Progressive), QSize(188, 116)},
        {"grayscale", encodeJpeg(gradient(640, 480), JpegKind::Grayscale), QSize(95, 123)},
        {"smaller than shown", encodeJpeg(gradient(64, 48)), QSize(95, 123)},
        {"cmyk", encodeAdobeCmykJpeg(320, 240, 0, 255, 255, 0), QSize(40, 40)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each result is compared with the whole decode scaled the same way, at the 16 inner
        // points of a 5 x 5 grid: for 95 x 123 the first point is (19, 24).
        const QImage shown = decodeJpeg(c.jpeg, c.shown);
        ASSERT_EQ(shown.size(), c.shown);
        EXPECT_EQ(shown.format(), QImage::Format_RGB32);
        const QImage expected =
            decodeJpeg(c.jpeg).scaled(c.shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int i = 1; i < 5; ++i)
            for (int j = 1; j < 5; ++j) {
                const QPoint p(c.shown.width() * i / 5, c.shown.height() * j / 5);
                EXPECT_TRUE(near(shown.pixel(p), expected.pixel(p), 10)) << p.x() << ", " << p.y();
            }
    }
}

TEST(JpegDecoder, AHugePictureIsTooLargeWholeButDecodesAtAShownSize)
{
    // 108 megapixels, as a phone camera takes them, cheap to make as a flat ramp.
    const int width = 12000, height = 9000;
    // 12000 x 9000 is 108,000,000 pixels, beyond maxJpegPixels when decoded whole.
    ASSERT_GT(qint64(width) * height, maxJpegPixels);
    const QByteArray jpeg = encodeGrayRamp(width, height);
    EXPECT_EQ(messageOf([&] { decodeJpeg(jpeg); }), tooLargeText);

    const QImage photo = decodeJpeg(jpeg, QSize(95, 123));
    ASSERT_EQ(photo.size(), QSize(95, 123));
    for (int x : {5, 47, 90}) {
        // The centre of column x's share of the ramp: x = 47 gives 95 × 255 / 190 = 127.
        const int level = (2 * x + 1) * 255 / (2 * 95);
        EXPECT_TRUE(near(photo.pixel(x, 60), qRgb(level, level, level))) << x;
    }
    // Shown nearly whole, the reduced picture is too large again.
    EXPECT_EQ(messageOf([&] { decodeJpeg(jpeg, QSize(11000, 8000)); }), tooLargeText);
}

TEST(JpegDecoder, AHeaderClaimingMoreThanItsDataHoldsIsRefused)
{
    // A few hundred bytes that claim a large picture: its data ends at the end marker long
    // before the picture does, which libjpeg would pad with gray, allocated in full.
    for (JpegKind kind : {JpegKind::Baseline, JpegKind::Progressive, JpegKind::Grayscale}) {
        QByteArray bytes = encodeJpeg(quadrants(), kind);
        // Only one of the two frame markers is present, and max() picks the one found.
        const qsizetype frame = std::max(markerAt(bytes, 0xC0), markerAt(bytes, 0xC2));
        ASSERT_GT(frame, 0);
        // After the marker (2 bytes), the length (2) and the precision (1) come the height and
        // then the width, both set here to 2048.
        bytes[frame + 5] = char(2048 >> 8);
        bytes[frame + 6] = char(2048 & 0xFF);
        bytes[frame + 7] = char(2048 >> 8);
        bytes[frame + 8] = char(2048 & 0xFF);
        EXPECT_THROW(decodeJpeg(bytes), PictureError) << int(kind);
    }
}

namespace {

qint64 addressSpaceBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// The message `decode` ends with in a child process that may map at most `headroom` more
// bytes than it has at the start, so that any large allocation fails there.
QString messageWithin(qint64 headroom, const std::function<void()> &decode)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("(no pipe)");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Measured in the child after fork(), so the cap is relative to the child's own address
        // space.
        const rlimit limit{rlim_t(addressSpaceBytes() + headroom), rlim_t(addressSpaceBytes() + headroom)};
        QByteArray text = "(no limit)";
        if (::setrlimit(RLIMIT_AS, &limit) == 0) {
            try {
                text = messageOf(decode).toUtf8();
            } catch (...) {
                text = "(another error)";
            }
        }
        // "(no limit)" is sent when setrlimit() fails, so that case fails the comparison rather
        // than passing unchecked.
        const ssize_t written = ::write(channel[1], text.constData(), size_t(text.size()));
        ::_exit(written == text.size() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray text;
    char buffer[256];
    // Reads until the child closes its end of the pipe.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crash, or any other nonzero exit, comes back as text, so the caller's expectation fails
    // and shows the status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("(child ended with status %1)").arg(status);
    return QString::fromUtf8(text);
}

} // namespace

TEST(JpegDecoder, AShortFileClaimingAHugePictureAllocatesOnlyWhatItsDataFills)
{
#ifdef UNDER_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer maps its own shadow memory";
#endif
    // 10000 x 10000 is within the pixel limit; decoded whole it would take 400 MB.
    const int side = 10000;
    // 10000 x 10000 is exactly 100,000,000 pixels, the limit itself; at 4 bytes per RGB32 pixel
    // the whole decode would be 400 MB against 64 MB of headroom.
    ASSERT_LE(qint64(side) * side, maxJpegPixels);
    const qint64 headroom = 64 * 1024 * 1024;
    QTemporaryDir dir;
    for (JpegKind kind : {JpegKind::Baseline, JpegKind::Grayscale}) {
        const QByteArray claim = withFrameSize(encodeJpeg(gradient(64, 48), kind), side, side);
        ASSERT_FALSE(claim.isEmpty());
        const QString path = dir.filePath(QStringLiteral("obraz%1.jpg").arg(int(kind)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(claim);
        file.close();
        const struct {
            const char *what;
            std::function<void()> decode;
        } ways[] = {
            {"bytes whole", [&] { decodeJpeg(claim); }},
            {"file whole", [&] { loadJpegFile(path); }},
            {"file at the envelope preview's size", [&] { loadJpegFile(path, QSize(188, 116)); }},
        };
        for (const auto &way : ways)
            EXPECT_EQ(messageWithin(headroom, way.decode), invalidText) << way.what << ", kind " << int(kind);
    }
    // The same room holds a sound picture of a few megapixels decoded whole.
    const QByteArray sound = encodeJpeg(gradient(2000, 1500));
    EXPECT_EQ(messageWithin(headroom, [&] {
                  if (decodeJpeg(sound).size() != QSize(2000, 1500))
                      throw PictureError(QStringLiteral("wrong size"));
              }),
              QStringLiteral("(decoded)"));
}

TEST(JpegDecoder, DamagedBytesNeverCrashNorPrint)
{
    const QByteArray good = encodeJpeg(quadrants(), JpegKind::Progressive);
    int decoded = 0, refused = 0;
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 400; ++i) {
        QByteArray bytes = good;
        // (i × 7919) mod size walks the changed byte across the whole file, and each copy differs
        // from the good one in that single byte.
        bytes[(i * 7919) % bytes.size()] = char((i * 31 + 7) & 0xFF);
        // Damage in the picture data decodes with wrong pixels; damage in the headers is
        // refused. Anything else escaping, or a crash, fails the test.
        try {
            if (decodeJpeg(bytes).size() == QSize(64, 48))
                ++decoded;
        } catch (const PictureError &) {
            ++refused;
        }
    }
    // libjpeg's warnings and errors must not reach stderr.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Both outcomes must occur, so the damage reaches both the picture data and the headers.
    EXPECT_GT(decoded, 0);
    EXPECT_GT(refused, 0);
}

TEST(JpegFile, LoadsAndReportsTheFile)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("logo.jpg");
    const QString bad = dir.filePath("zly.jpg");
    {
        // Both files are closed at the end of the block, so their bytes are on disk before they
        // are loaded.
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeJpeg(quadrants(), JpegKind::Baseline));
        QFile g(bad);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("nie obraz");
    }
    EXPECT_EQ(loadJpegFile(good).size(), QSize(64, 48));

    try {
        loadJpegFile(bad);
        FAIL() << "a text file decoded";
    } catch (const PictureError &e) {
        EXPECT_EQ(e.path(), bad);
        EXPECT_EQ(e.message(), QStringLiteral("Nieprawidłowy obraz JPEG"));
    }

    try {
        // PictureFile's stat() fails first, so a missing file is an IoError and never a
        // PictureError.
        loadJpegFile(dir.filePath("brak.jpg"));
        FAIL() << "a missing file loaded";
    } catch (const IoError &e) {
        EXPECT_EQ(e.code(), IoError::FileNotFound);
    }
}

TEST(JpegFile, DecodesAsItReadsAndRefusesWhatEndsEarly)
{
    QTemporaryDir dir;
    const QByteArray baseline = encodeJpeg(gradient(640, 480));
    const QByteArray progressive = encodeJpeg(gradient(640, 480), JpegKind::Progressive);
    const struct {
        const char *what;
        QByteArray bytes;
        bool sound;
    } files[] = {
        {"baseline", baseline, true},
        {"progressive", progressive, true},
        {"markers to skip", withLargeMarkers(baseline), true},
        {"cut in the picture data", baseline.left(baseline.size() / 2), false},
        {"progressive cut short", progressive.left(progressive.size() * 2 / 3), false},
        {"cut inside a skipped marker", withLargeMarkers(baseline).left(70000), false},
        {"empty", QByteArray(), false},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.what);
        // The same path is rewritten with Truncate for every case, so a shorter file leaves none
        // of the last one behind.
        const QString path = dir.filePath(QStringLiteral("obraz.jpg"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(f.bytes);
        file.close();
        if (f.sound) {
            // Decoding while reading must give exactly the image that decoding the same bytes in
            // memory gives, whole and at a shown size.
            EXPECT_EQ(loadJpegFile(path), decodeJpeg(f.bytes));
            EXPECT_EQ(loadJpegFile(path, QSize(95, 123)), decodeJpeg(f.bytes, QSize(95, 123)));
        } else {
            EXPECT_EQ(messageOf([&] { loadJpegFile(path); }), invalidText);
            EXPECT_EQ(messageOf([&] { loadJpegFile(path, QSize(95, 123)); }), invalidText);
        }
    }
}

namespace {

// Colour that changes from pixel to pixel, so any difference in chroma upsampling at a crop
// edge shows.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Seeded from the size, so the same size always gives the same picture.
    std::mt19937 random(quint32(width * 7919 + height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(int(random() & 0xFF), int(random() & 0xFF), int(random() & 0xFF)));
    return image;
}

// The newsboard's picture box inside its frame.
const QSize box(299, 227);

} // namespace

TEST(JpegDecoder, AClippedPictureIsExactlyTheTopLeftOfTheWholeDecode)
{
    const struct {
        const char *what;
        QSize size;
    } sizes[] = {
        {"smaller than the box", QSize(64, 48)},
        {"the box", box},
        {"one more each way", box + QSize(1, 1)},
        {"one MCU less than the crop's margin", box + QSize(15, 15)},
        {"the crop's margin", box + QSize(16, 16)},
        {"odd, not whole MCUs", QSize(333, 241)},
        {"wide and low", QSize(1200, 40)},
        {"narrow and tall", QSize(40, 1200)},
        {"larger both ways", QSize(900, 700)},
    };
    for (const auto &s : sizes) {
        const QImage source = noise(s.size.width(), s.size.height());
        const struct {
            const char *what;
            QByteArray jpeg;
        } kinds[] = {
            {"baseline", encodeJpeg(source, JpegKind::Baseline, 90)},
            {"progressive", encodeJpeg(source, JpegKind::Progressive, 90)},
            {"grayscale", encodeJpeg(source, JpegKind::Grayscale, 90)},
            {"cmyk", encodeAdobeCmykJpeg(s.size.width(), s.size.height(), 20, 200, 90, 30)},
        };
        for (const auto &k : kinds) {
            const QImage whole = decodeJpeg(k.jpeg);
            // The box, and one that ends at an MCU's edge.
            for (const QSize within : {box, QSize(320, 240)}) {
                SCOPED_TRACE(std::string(s.what) + ", " + k.what + ", box " + std::to_string(within.width()));
                const QImage clipped = decodeJpegClipped(k.jpeg, within);
                // boundedTo() takes the smaller side each way: 64 x 48 stays 64 x 48, and 1200 x
                // 40 in the box gives 299 x 40.
                ASSERT_EQ(clipped.size(), s.size.boundedTo(within));
                EXPECT_EQ(clipped.format(), QImage::Format_RGB32);
                // Exact equality: chroma upsampling at the crop's edges must match that of the
                // whole decode.
                EXPECT_TRUE(clipped == whole.copy(QRect(QPoint(0, 0), clipped.size())));
            }
        }
    }
}

TEST(JpegDecoder, AClippedPictureIsReadFromAFileAndDamageWithinTheBoxIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("oferta.jpg"));
    const auto put = [&](const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    const QByteArray baseline = encodeJpeg(noise(1000, 800), JpegKind::Baseline, 90);
    const QByteArray progressive = encodeJpeg(noise(1000, 800), JpegKind::Progressive, 90);
    put(baseline);
    EXPECT_TRUE(loadJpegFileClipped(path, box) == decodeJpeg(baseline).copy(QRect(QPoint(0, 0), box)));

    // Cut within the rows the box shows, or anywhere in a progressive picture (all its scans
    // are read before the first row).
    for (const QByteArray &cut : {baseline.left(baseline.size() / 20), progressive.left(progressive.size() * 9 / 10)}) {
        put(cut);
        EXPECT_EQ(messageOf([&] { loadJpegFileClipped(path, box); }), invalidText);
    }
}

TEST(JpegDecoder, AClippedHugePictureCostsLittleMemoryOrIsTooLarge)
{
#ifdef UNDER_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer maps its own shadow memory";
#endif
    const qint64 headroom = 64 * 1024 * 1024;
    // 100 megapixels in one scan: only the rows down to the box's bottom are decoded.
    const QByteArray huge = encodeGrayRamp(10000, 10000);
    // One scan is decoded only down to the box's bottom row, so 100 megapixels fit in 64 MB.
    EXPECT_EQ(messageWithin(headroom, [&] {
                  const QImage shown = decodeJpegClipped(huge, box);
                  // The ramp climbs 255 levels over 10000 columns: nearly black in the box.
                  if (shown.size() != box || qRed(shown.pixel(box.width() - 1, 0)) > 12)
                      throw PictureError(QStringLiteral("wrong picture"));
              }),
              QStringLiteral("(decoded)"));

    // The widest picture libjpeg takes costs only a few of its rows.
    const QByteArray widest = encodeGrayRamp(maxJpegSide, 400);
    EXPECT_EQ(messageWithin(headroom, [&] {
                  if (decodeJpegClipped(widest, box).size() != box)
                      throw PictureError(QStringLiteral("wrong size"));
              }),
              QStringLiteral("(decoded)"));

    // A progressive picture keeps every coefficient of the whole; at 10000 x 10000 that is
    // 300 MB, refused from the header before anything is allocated.
    const QByteArray progressive = withFrameSize(encodeJpeg(gradient(64, 48), JpegKind::Progressive), 10000, 10000);
    // 300 MB for 100 million pixels is 3 bytes each, far over maxJpegClippedDecoderBytes.
    EXPECT_EQ(messageWithin(headroom, [&] { decodeJpegClipped(progressive, box); }), tooLargeText);
    // One of a few megapixels fits.
    const QByteArray fits = encodeJpeg(gradient(3000, 2000), JpegKind::Progressive);
    // At 3 bytes a pixel, 6 million pixels need 18 MB of coefficients, under the 48 MB of
    // maxJpegClippedDecoderBytes.
    EXPECT_EQ(messageWithin(headroom, [&] {
                  if (decodeJpegClipped(fits, box).size() != box)
                      throw PictureError(QStringLiteral("wrong size"));
              }),
              QStringLiteral("(decoded)"));
}
