#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <memory>

namespace platform {

// Limits of what is decoded, checked before anything large is allocated. The side is the
// largest libjpeg itself accepts; the pixels bound the picture decoded, which for a picture
// decoded at a shown size is the reduced one; the bytes bound what is read of a file, far more
// than a camera writes for the largest picture decoded whole.
constexpr int maxJpegSide = 65500;
constexpr qint64 maxJpegPixels = 100'000'000;
constexpr qint64 maxJpegFileBytes = 64 * 1024 * 1024;
// libjpeg's own working memory (a progressive picture keeps all its coefficients).
constexpr qint64 maxJpegDecoderBytes = 4 * maxJpegPixels;
// The same for a picture clipped to a box: what it decodes is small, so only the coefficients
// of a picture stored in several scans (progressive) can be large, and they are bounded here.
constexpr qint64 maxJpegClippedDecoderBytes = 48 * 1024 * 1024;

// How a control shows a picture of another size: stretched to its size, or at the picture's
// natural size from the top-left corner, clipped at the control's right and bottom.
enum class JpegFit { Stretched, Clipped };

// Decodes a JPEG (grayscale, colour or CMYK) into a Format_RGB32 image at its natural size.
// Anything that is not a complete, sound JPEG throws PictureError, as does one too large.
QImage decodeJpeg(const QByteArray &bytes);

// The same picture for a control that shows it stretched to `shown` device pixels: libjpeg
// decodes it at the smallest of its reduced sizes that still covers `shown`, and that is
// smoothly scaled to exactly `shown`. Only that reduced size has to be within the limits.
QImage decodeJpeg(const QByteArray &bytes, QSize shown);

// The part of the picture at its natural size that a control of `box` pixels shows from its
// top-left corner: at most `box`, less where the picture is smaller. Only that part is
// decoded (a picture in one scan is read no further than the box's last row), and libjpeg's
// memory is bounded by maxJpegClippedDecoderBytes; a picture needing more is too large.
QImage decodeJpegClipped(const QByteArray &bytes, QSize box);

// Reads a picture file and decodes it whole or at a shown size. Only a regular file is read,
// opened without blocking, and never more than maxJpegFileBytes: a folder, a named pipe or a
// device is a PictureError, as is a longer file. A missing or unreadable file is an IoError.
// The file is decoded as it is read, never held whole.
QImage loadJpegFile(const QString &path);
QImage loadJpegFile(const QString &path, QSize shown);
QImage loadJpegFileClipped(const QString &path, QSize box);

class PictureFile;
// Decodes an opened picture file as it is read, whole when `shown` is not a valid size. Errors
// name the file; a read error is the run-time I/O error.
QImage decodeJpegFile(PictureFile &file, QSize shown = QSize(), JpegFit fit = JpegFit::Stretched);

// One decode in two steps: the header is read at once, so a file that is no JPEG or too large
// is refused there; the picture data is decoded by finish(), perhaps later and on another
// thread (one at a time). Whole when `shown` is not a valid size; clipped to it as `fit` says.
class JpegDecoding
{
public:
    JpegDecoding(std::unique_ptr<PictureFile> file, QSize shown, JpegFit fit = JpegFit::Stretched);
    JpegDecoding(PictureFile &file, QSize shown, JpegFit fit = JpegFit::Stretched);
    JpegDecoding(const QByteArray &bytes, QSize shown, JpegFit fit = JpegFit::Stretched);
    ~JpegDecoding();
    JpegDecoding(const JpegDecoding &) = delete;
    JpegDecoding &operator=(const JpegDecoding &) = delete;

    // The picture, with the damage of its data thrown; a null image when `stop` was set while
    // it was decoded.
    QImage finish(const std::atomic_bool *stop = nullptr);
    // How much compressed data finish() has to go through.
    qint64 dataBytes() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace platform
