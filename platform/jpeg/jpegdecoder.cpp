#include "platform/jpeg/jpegdecoder.h"

#include "platform/files/ioerror.h"
#include "platform/jpeg/picturefile.h"
#include "platform/jpeg/pictureerror.h"

#include <QtEndian>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace platform {

namespace {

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

// libjpeg's input read from a picture file in pieces, so the file is never held whole, and
// never read beyond maxJpegFileBytes.
struct FileSource
{
    jpeg_source_mgr base;
    PictureFile *file;
    qint64 total;
    bool readFailed;
    bool tooLong;
    JOCTET buffer[65536];
};

void initSource(j_decompress_ptr)
{
}

void termSource(j_decompress_ptr)
{
}

boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    auto *src = reinterpret_cast<FileSource *>(cinfo->src);
    const qint64 n = src->file->readSome(src->buffer, qint64(sizeof src->buffer));
    if (n < 0) {
        src->readFailed = true;
        ERREXIT(cinfo, JERR_FILE_READ);
    }
    src->total += n;
    if (src->total > maxJpegFileBytes) {
        src->tooLong = true;
        ERREXIT(cinfo, JERR_FILE_READ);
    }
    if (n == 0) {
        // The end of the file before the end of the picture: libjpeg's usual fake end marker
        // with its warning, which emitMessage turns into a refusal.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        src->base.next_input_byte = src->buffer;
        src->base.bytes_in_buffer = 2;
        return TRUE;
    }
    src->base.next_input_byte = src->buffer;
    src->base.bytes_in_buffer = size_t(n);
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr *src = cinfo->src;
    size_t left = size_t(count);
    while (left > src->bytes_in_buffer) {
        left -= src->bytes_in_buffer;
        src->bytes_in_buffer = 0;
        fillInputBuffer(cinfo);
    }
    src->next_input_byte += left;
    src->bytes_in_buffer -= left;
}

struct Decoder
{
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    bool created = false;
    bool cmyk = false;
    // Set for a file; bytes in memory go through libjpeg's own memory source.
    FileSource *file = nullptr;
    // The rows decoded so far. They grow as the data arrives, so a short file whose header
    // claims a huge picture costs only what it holds.
    uchar *rows = nullptr;
    JDIMENSION rowCapacity = 0;
    std::vector<unsigned char> cmykRow;
    // Valid when the picture is shown at its natural size clipped to this box; then only the
    // rows and columns within it are decoded.
    QSize clip;
    // The picture as it is handed over: the whole output, or the part within the box.
    JDIMENSION shownWidth = 0;
    JDIMENSION shownHeight = 0;

    ~Decoder()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
        std::free(rows);
    }
};

void setSource(Decoder &d, const unsigned char *data, unsigned long size)
{
    if (!d.file) {
        jpeg_mem_src(&d.cinfo, data, size);
        return;
    }
    FileSource *src = d.file;
    src->base.init_source = initSource;
    src->base.fill_input_buffer = fillInputBuffer;
    src->base.skip_input_data = skipInputData;
    src->base.resync_to_restart = jpeg_resync_to_restart;
    src->base.term_source = termSource;
    src->base.bytes_in_buffer = 0;
    src->base.next_input_byte = nullptr;
    d.cinfo.src = &src->base;
}

enum class Outcome { Decoded, Invalid, TooLarge, ReadFailed, Stopped };

// What a libjpeg error means to the user: a sound picture beyond our means, or a bad file.
Outcome failure(const Decoder &d)
{
    if (d.file && d.file->tooLong)
        return Outcome::TooLarge;
    if (d.file && d.file->readFailed)
        return Outcome::ReadFailed;
    switch (d.error.base.msg_code) {
    case JERR_IMAGE_TOO_BIG:
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
        return Outcome::TooLarge;
    default:
        return Outcome::Invalid;
    }
}

// The reduction M/8 libjpeg decodes at: the smallest that still covers `shown`, whole when
// `shown` is not given or larger than the picture.
void chooseScale(jpeg_decompress_struct &cinfo, QSize shown)
{
    cinfo.scale_denom = 8;
    for (unsigned int num = shown.isValid() ? 1 : 8; num <= 8; ++num) {
        cinfo.scale_num = num;
        jpeg_calc_output_dimensions(&cinfo);
        if (cinfo.output_width >= JDIMENSION(shown.width())
            && cinfo.output_height >= JDIMENSION(shown.height()))
            return;
    }
}

// What libjpeg keeps of a picture stored in several scans (progressive, or one scan for each
// component): every coefficient of the whole picture, whatever part of it is shown.
qint64 coefficientBytes(jpeg_decompress_struct &cinfo)
{
    if (!jpeg_has_multiple_scans(&cinfo))
        return 0;
    qint64 total = 0;
    for (int ci = 0; ci < cinfo.num_components; ++ci) {
        const jpeg_component_info &c = cinfo.comp_info[ci];
        const auto roundUp = [](qint64 n, qint64 unit) { return (n + unit - 1) / unit * unit; };
        total += roundUp(c.width_in_blocks, c.h_samp_factor) * roundUp(c.height_in_blocks, c.v_samp_factor)
                 * qint64(sizeof(JBLOCK));
    }
    return total;
}

// The header and the size decoded at; any libjpeg error or a refused size ends it. Reads
// only the markers before the first scan.
Outcome readHeader(Decoder &d, const unsigned char *data, unsigned long size, QSize shown)
{
    d.cinfo.err = jpeg_std_error(&d.error.base);
    d.error.base.error_exit = errorExit;
    d.error.base.emit_message = emitMessage;
    d.error.base.output_message = outputMessage;
    if (setjmp(d.error.jump))
        return failure(d);

    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    setSource(d, data, size);
    jpeg_read_header(&d.cinfo, TRUE);
    const JDIMENSION width = d.cinfo.image_width, height = d.cinfo.image_height;
    if (width == 0 || height == 0)
        return Outcome::Invalid;
    if (width > JDIMENSION(maxJpegSide) || height > JDIMENSION(maxJpegSide))
        return Outcome::TooLarge;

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
        return Outcome::Invalid;
    }
    // The limit is on what is allocated: the picture as decoded, and libjpeg's own memory.
    if (d.clip.isValid()) {
        chooseScale(d.cinfo, QSize());
        d.shownWidth = std::min(d.cinfo.output_width, JDIMENSION(d.clip.width()));
        d.shownHeight = std::min(d.cinfo.output_height, JDIMENSION(d.clip.height()));
        if (coefficientBytes(d.cinfo) > maxJpegClippedDecoderBytes)
            return Outcome::TooLarge;
        d.cinfo.mem->max_memory_to_use = long(maxJpegClippedDecoderBytes);
    } else {
        chooseScale(d.cinfo, shown);
        d.shownWidth = d.cinfo.output_width;
        d.shownHeight = d.cinfo.output_height;
        d.cinfo.mem->max_memory_to_use = long(maxJpegDecoderBytes);
    }
    if (qint64(d.shownWidth) * qint64(d.shownHeight) > maxJpegPixels)
        return Outcome::TooLarge;
    return Outcome::Decoded;
}

qsizetype bytesPerLine(const Decoder &d)
{
    return qsizetype(d.cinfo.output_width) * 4;
}

// Room for at least one more row: doubled each time, never beyond the height handed over.
bool growRows(Decoder &d)
{
    const JDIMENSION height = d.shownHeight;
    const JDIMENSION capacity = std::min(height, std::max<JDIMENSION>(16, d.rowCapacity * 2));
    void *grown = std::realloc(d.rows, size_t(capacity) * size_t(bytesPerLine(d)));
    if (!grown)
        return false;
    d.rows = static_cast<uchar *>(grown);
    d.rowCapacity = capacity;
    return true;
}

// Only the columns within the box: libjpeg crops at whole MCU columns, and one MCU more to the
// right keeps the colour of the last shown columns as the whole picture has it (the chroma
// upsampling looks at the next column).
void cropToBox(Decoder &d)
{
    const JDIMENSION mcuWidth = JDIMENSION(d.cinfo.max_h_samp_factor * d.cinfo.min_DCT_scaled_size);
    JDIMENSION width = std::min(d.cinfo.output_width, d.shownWidth + mcuWidth);
    JDIMENSION left = 0;
    if (width < d.cinfo.output_width)
        jpeg_crop_scanline(&d.cinfo, &left, &width);
}

// Decoder start (a progressive picture reads all its scans here), then the scan lines into
// the rows, through `cmykRow` for CMYK, up to the last row handed over. A set `stop` ends it
// between lines.
Outcome readLines(Decoder &d, const std::atomic_bool *stop)
{
    if (setjmp(d.error.jump))
        return failure(d);

    jpeg_start_decompress(&d.cinfo);
    if (d.clip.isValid())
        cropToBox(d);
    if (d.cmyk)
        d.cmykRow.resize(size_t(d.cinfo.output_width) * 4);
    while (d.cinfo.output_scanline < d.shownHeight) {
        if (stop && stop->load(std::memory_order_relaxed))
            return Outcome::Stopped;
        if (d.cinfo.output_scanline == d.rowCapacity && !growRows(d))
            return Outcome::TooLarge;
        uchar *line = d.rows + qsizetype(d.cinfo.output_scanline) * bytesPerLine(d);
        JSAMPROW target = d.cmyk ? d.cmykRow.data() : line;
        if (jpeg_read_scanlines(&d.cinfo, &target, 1) != 1)
            return Outcome::Invalid;
        if (d.cmyk) {
            const unsigned char *row = d.cmykRow.data();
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
    // Rows below the box are never decoded; the picture's end is checked only when it was read.
    if (d.cinfo.output_scanline == d.cinfo.output_height)
        jpeg_finish_decompress(&d.cinfo);
    else
        jpeg_abort_decompress(&d.cinfo);
    return Outcome::Decoded;
}

// The decoded rows handed to an image that frees them.
QImage takeImage(Decoder &d)
{
    QImage image(d.rows, int(d.shownWidth), int(d.shownHeight), bytesPerLine(d),
                 QImage::Format_RGB32, [](void *rows) { std::free(rows); }, d.rows);
    if (!image.isNull())
        d.rows = nullptr;
    return image;
}

// Errors name the file when there is one.
[[noreturn]] void refuse(Outcome outcome, const PictureFile *file)
{
    const QString path = file ? file->path() : QString();
    if (outcome == Outcome::ReadFailed)
        throw IoError(IoError::ReadBeyondEnd, IoError::Operation::Read, path);
    throw outcome == Outcome::TooLarge ? PictureError::tooLarge(path) : PictureError::invalid(path);
}

QSize atLeastOnePixel(QSize shown)
{
    return QSize(std::max(shown.width(), 1), std::max(shown.height(), 1));
}

QImage toShownSize(const QImage &reduced, QSize shown)
{
    if (!shown.isValid() || reduced.size() == shown)
        return reduced;
    return reduced.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// From `bytes`, or read from `file` when one is given.
struct JpegDecoding::State
{
    QByteArray bytes;
    std::unique_ptr<PictureFile> ownedFile;
    PictureFile *file = nullptr;
    QSize shown;
    JpegFit fit = JpegFit::Stretched;
    std::unique_ptr<FileSource> source;
    Decoder d{};

    void start()
    {
        if (file) {
            source = std::make_unique<FileSource>();
            source->file = file;
            d.file = source.get();
        } else if (bytes.isEmpty()) {
            refuse(Outcome::Invalid, file);
        }
        // Clipped, the box is no size to scale to.
        if (fit == JpegFit::Clipped)
            d.clip = std::exchange(shown, QSize());
        const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
        const Outcome read = readHeader(d, data, static_cast<unsigned long>(bytes.size()), shown);
        if (read != Outcome::Decoded)
            refuse(read, file);
    }
};

JpegDecoding::JpegDecoding(std::unique_ptr<PictureFile> file, QSize shown, JpegFit fit)
    : m_state(std::make_unique<State>())
{
    m_state->ownedFile = std::move(file);
    m_state->file = m_state->ownedFile.get();
    m_state->shown = shown.isValid() ? atLeastOnePixel(shown) : QSize();
    m_state->fit = fit;
    m_state->start();
}

JpegDecoding::JpegDecoding(PictureFile &file, QSize shown, JpegFit fit) : m_state(std::make_unique<State>())
{
    m_state->file = &file;
    m_state->shown = shown.isValid() ? atLeastOnePixel(shown) : QSize();
    m_state->fit = fit;
    m_state->start();
}

JpegDecoding::JpegDecoding(const QByteArray &bytes, QSize shown, JpegFit fit)
    : m_state(std::make_unique<State>())
{
    m_state->bytes = bytes;
    m_state->shown = shown.isValid() ? atLeastOnePixel(shown) : QSize();
    m_state->fit = fit;
    m_state->start();
}

JpegDecoding::~JpegDecoding() = default;

QImage JpegDecoding::finish(const std::atomic_bool *stop)
{
    Decoder &d = m_state->d;
    const Outcome read = readLines(d, stop);
    if (read == Outcome::Stopped)
        return QImage();
    if (read != Outcome::Decoded)
        refuse(read, m_state->file);
    const QImage image = takeImage(d);
    if (image.isNull())
        refuse(Outcome::TooLarge, m_state->file);
    return toShownSize(image, m_state->shown);
}

qint64 JpegDecoding::dataBytes() const
{
    return m_state->file ? m_state->file->stamp().size : m_state->bytes.size();
}

QImage decodeJpeg(const QByteArray &bytes)
{
    return JpegDecoding(bytes, QSize()).finish();
}

QImage decodeJpeg(const QByteArray &bytes, QSize shown)
{
    return JpegDecoding(bytes, atLeastOnePixel(shown)).finish();
}

QImage decodeJpegClipped(const QByteArray &bytes, QSize box)
{
    return JpegDecoding(bytes, atLeastOnePixel(box), JpegFit::Clipped).finish();
}

QImage decodeJpegFile(PictureFile &file, QSize shown, JpegFit fit)
{
    return JpegDecoding(file, shown, fit).finish();
}

QImage loadJpegFile(const QString &path)
{
    PictureFile file(path);
    return decodeJpegFile(file);
}

QImage loadJpegFile(const QString &path, QSize shown)
{
    PictureFile file(path);
    return decodeJpegFile(file, atLeastOnePixel(shown));
}

QImage loadJpegFileClipped(const QString &path, QSize box)
{
    PictureFile file(path);
    return decodeJpegFile(file, atLeastOnePixel(box), JpegFit::Clipped);
}

} // namespace platform
