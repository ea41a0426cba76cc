/*
 * Builds JPEG test fixtures in memory with libjpeg's compressor, and offers byte-level helpers
 * that find and rewrite markers in finished files. Compressor owns one compression object and its
 * memory destination. Its constructor sets the size, component count and colour space and then the
 * defaults; callers adjust quality or progression on cinfo before runRows feeds one scanline at a
 * time and copies the result out. The encode functions differ only in how they produce sample
 * rows.
 */
#include "jpegencoder.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// Owns one libjpeg compression object together with the malloc'd output buffer that jpeg_mem_dest
// fills; each instance is meant for a single run.
struct Compressor
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    unsigned char *buffer = nullptr;
    unsigned long size = 0;

    Compressor(int width, int height, int components, J_COLOR_SPACE space)
    {
        cinfo.err = jpeg_std_error(&error);
        jpeg_create_compress(&cinfo);
        // libjpeg allocates buffer itself and updates buffer and size as the compressed data
        // grows, so both start empty.
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = JDIMENSION(width);
        cinfo.image_height = JDIMENSION(height);
        cinfo.input_components = components;
        cinfo.in_color_space = space;
        // Must come after in_color_space is set, because the defaults (component layout,
        // quantisation) are chosen from the colour space.
        jpeg_set_defaults(&cinfo);
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }

    QByteArray run(const std::vector<unsigned char> &samples)
    {
        // Bytes per packed row, e.g. 32 pixels of RGB give 96; samples must hold image_height such
        // rows.
        const size_t stride = size_t(cinfo.image_width) * size_t(cinfo.input_components);
        return runRows([&](JDIMENSION y) { return samples.data() + y * stride; });
    }

    template<typename Row>
    QByteArray runRows(Row row)
    {
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            // jpeg_write_scanlines takes non-const row pointers, although it only reads the
            // samples.
            auto *line = const_cast<unsigned char *>(row(cinfo.next_scanline));
            jpeg_write_scanlines(&cinfo, &line, 1);
        }
        jpeg_finish_compress(&cinfo);
        // size is final only after jpeg_finish_compress has flushed the last bytes.
        return QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size));
    }
};

} // namespace

QByteArray encodeJpeg(const QImage &image, JpegKind kind, int quality)
{
    const bool gray = kind == JpegKind::Grayscale;
    Compressor c(image.width(), image.height(), gray ? 1 : 3, gray ? JCS_GRAYSCALE : JCS_RGB);
    // TRUE limits the quantisation tables to baseline-compatible values.
    jpeg_set_quality(&c.cinfo, quality, TRUE);
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&c.cinfo);

    std::vector<unsigned char> samples;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (gray) {
                samples.push_back(uchar(qGray(p)));
            } else {
                samples.push_back(uchar(qRed(p)));
                samples.push_back(uchar(qGreen(p)));
                samples.push_back(uchar(qBlue(p)));
            }
        }
    return c.run(samples);
}

QByteArray encodeAdobeCmykJpeg(int width, int height, int c, int m, int y, int k)
{
    Compressor comp(width, height, 4, JCS_CMYK);
    jpeg_set_quality(&comp.cinfo, 95, TRUE);
    comp.cinfo.write_Adobe_marker = TRUE;
    std::vector<unsigned char> samples;
    // Every pixel gets the same four inks, each stored as 255 minus the ink, so ink 0 is written
    // as 255.
    for (int i = 0; i < width * height; ++i)
        for (int ink : {c, m, y, k})
            samples.push_back(uchar(255 - ink));
    return comp.run(samples);
}

QByteArray encodeGrayRamp(int width, int height, int quality)
{
    Compressor c(width, height, 1, JCS_GRAYSCALE);
    jpeg_set_quality(&c.cinfo, quality, TRUE);
    std::vector<unsigned char> ramp(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        ramp[size_t(x)] = uchar(width > 1 ? qint64(x) * 255 / (width - 1) : 0);
    return c.runRows([&](JDIMENSION) { return ramp.data(); });
}

qsizetype markerAt(const QByteArray &jpeg, unsigned char code)
{
    // Starts at 2 to skip the FF D8 start marker and stops one byte early so jpeg[i + 1] exists;
    // the first matching byte pair wins.
    for (qsizetype i = 2; i + 1 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && uchar(jpeg[i + 1]) == code)
            return i;
    return -1;
}

QByteArray withFrameSize(const QByteArray &jpeg, int width, int height)
{
    QByteArray bytes = jpeg;
    qsizetype frame = markerAt(bytes, 0xC0);
    if (frame < 0)
        frame = markerAt(bytes, 0xC2);
    if (frame < 0)
        return {};
    // Frame header: FF C0, length (2), precision (1), height (2), width (2).
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

QByteArray withLargeMarkers(const QByteArray &jpeg, int count)
{
    // The length field FF FF counts its own two bytes, hence 0xFFFF - 2 filler bytes.
    QByteArray marker("\xFF\xE9\xFF\xFF", 4);
    marker += QByteArray(0xFFFF - 2, 'x');
    return jpeg.left(2) + marker.repeated(count) + jpeg.mid(2);
}
