// Pictures: contact photographs, the envelope logo, downloaded offer pictures.
#include "fuzz/support.h"
#include "platform/jpeg/jpegdecoder.h"

// Decodes the fuzz input as a JPEG inside fuzz::reported and requires the picture it returns to be
// non-null and no wider or taller than maxJpegSide.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::reported([&] {
        const QImage image = platform::decodeJpeg(fuzz::bytesOf(data, size));
        fuzz::require(!image.isNull(), "a decoded picture has pixels");
        fuzz::require(image.width() <= platform::maxJpegSide && image.height() <= platform::maxJpegSide,
                      "within the decoder's limits");
    });
    return 0;
}
