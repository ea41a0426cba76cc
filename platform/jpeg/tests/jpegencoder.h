#pragma once

#include <QByteArray>
#include <QImage>

// Fixtures made with libjpeg's own compressor, so the tests need no image plugin.
enum class JpegKind { Baseline, Progressive, Grayscale };

QByteArray encodeJpeg(const QImage &image, JpegKind kind = JpegKind::Baseline, int quality = 95);

// A picture in one CMYK colour, stored inverted as Adobe applications write it.
QByteArray encodeAdobeCmykJpeg(int width, int height, int c, int m, int y, int k);

// A grayscale ramp from black at the left edge to white at the right, made row by row, so a
// picture of any size costs one row of memory to make.
QByteArray encodeGrayRamp(int width, int height, int quality = 10);

// Offset of the first marker `code` (FF code) after the start of image; -1 when there is none.
qsizetype markerAt(const QByteArray &jpeg, unsigned char code);

// The picture with another size written into its frame header (baseline or progressive), so a
// few hundred bytes claim a picture of any size; empty when it has no such header.
QByteArray withFrameSize(const QByteArray &jpeg, int width, int height);

// Application markers of nearly 64 KiB after the start marker, which a reader skips.
QByteArray withLargeMarkers(const QByteArray &jpeg, int count = 2);
