#include "platform/jpeg/jpegdecoder.h"

#include "platform/files/safefile.h"
#include "platform/jpeg/pictureerror.h"

#include <QtEndian>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace platform {

namespace {

const char *const invalidJpeg = "Nieprawidłowy obraz JPEG";

// libjpeg reports errors through callbacks that must not return; we jump back to the phase
// that called it. The phases below keep only plain C data alive across their setjmp.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

void emitMessage(j_common_ptr cinfo, int level)
{
    // A premature end, of the file or of a scan's data before the next marker, is only a
    // warning to libjpeg, which pads the picture with gray; for us the file is damaged. (A
    // few hundred bytes whose header claims 10000 x 10000 would otherwise decode in full.)
    if (level < 0 && (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER))
        errorExit(cinfo);
}

void outputMessage(j_common_ptr)
{
}

struct Decoder
{
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    bool created = false;
    bool cmyk = false;
};

bool tooLarge(JDIMENSION width, JDIMENSION height)
{
    return width == 0 || height == 0 || width > JDIMENSION(maxJpegSide)
           || height > JDIMENSION(maxJpegSide)
           || qint64(width) * qint64(height) > maxJpegPixels;
}

// Header and decoder set-up; false on any libjpeg error or a refused size.
bool startDecoding(Decoder &d, const unsigned char *data, unsigned long size)
{
    d.cinfo.err = jpeg_std_error(&d.error.base);
    d.error.base.error_exit = errorExit;
    d.error.base.emit_message = emitMessage;
    d.error.base.output_message = outputMessage;
    if (setjmp(d.error.jump))
        return false;

    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    jpeg_mem_src(&d.cinfo, data, size);
    jpeg_read_header(&d.cinfo, TRUE);
    if (tooLarge(d.cinfo.image_width, d.cinfo.image_height))
        return false;

    switch (d.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        d.cinfo.out_color_space =
            QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        d.cinfo.out_color_space = JCS_CMYK;
        d.cmyk = true;
        break;
    default:
        return false;
    }
    jpeg_start_decompress(&d.cinfo);
    return true;
}

// Scan lines straight into the image rows, or through `row` for CMYK.
bool readLines(Decoder &d, uchar *bits, qsizetype bytesPerLine, unsigned char *row)
{
    if (setjmp(d.error.jump))
        return false;

    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        uchar *line = bits + qsizetype(d.cinfo.output_scanline) * bytesPerLine;
        JSAMPROW target = d.cmyk ? row : line;
        if (jpeg_read_scanlines(&d.cinfo, &target, 1) != 1)
            return false;
        if (d.cmyk) {
            // Adobe writes CMYK inverted, so each stored value is already 255 - ink.
            const bool inverted = d.cinfo.saw_Adobe_marker;
            auto *out = reinterpret_cast<QRgb *>(line);
            for (JDIMENSION x = 0; x < d.cinfo.output_width; ++x) {
                int c = row[4 * x], m = row[4 * x + 1], y = row[4 * x + 2], k = row[4 * x + 3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    y = 255 - y;
                    k = 255 - k;
                }
                out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        throw PictureError(QString::fromUtf8(invalidJpeg));

    Decoder d{};
    struct Cleanup
    {
        Decoder &d;
        ~Cleanup()
        {
            if (d.created)
                jpeg_destroy_decompress(&d.cinfo);
        }
    } cleanup{d};

    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (!startDecoding(d, data, static_cast<unsigned long>(bytes.size())))
        throw PictureError(QString::fromUtf8(invalidJpeg));

    QImage image(int(d.cinfo.output_width), int(d.cinfo.output_height), QImage::Format_RGB32);
    if (image.isNull())
        throw PictureError(QString::fromUtf8(invalidJpeg));
    std::vector<unsigned char> row(d.cmyk ? size_t(d.cinfo.output_width) * 4 : 0);
    if (!readLines(d, image.bits(), image.bytesPerLine(), row.data()))
        throw PictureError(QString::fromUtf8(invalidJpeg));
    return image;
}

QImage loadJpegFile(const QString &path)
{
    const QByteArray bytes = readWholeFile(path);
    try {
        return decodeJpeg(bytes);
    } catch (const PictureError &e) {
        throw PictureError(e.message(), path);
    }
}

} // namespace platform
