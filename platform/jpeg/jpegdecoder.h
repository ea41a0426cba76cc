#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Largest picture accepted; larger headers are refused before anything is allocated.
constexpr int maxJpegSide = 16384;
constexpr qint64 maxJpegPixels = 100'000'000;

// Decodes a JPEG (grayscale, colour or CMYK) into a Format_RGB32 image. Anything that is not
// a complete, sound JPEG throws PictureError.
QImage decodeJpeg(const QByteArray &bytes);

// Reads the file (IoError when it cannot) and decodes it.
QImage loadJpegFile(const QString &path);

} // namespace platform
