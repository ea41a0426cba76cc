// "Admini/dane_kop_1.dat": the sender lines and the block positions, printed on an envelope.
#include "fuzz/envelope.h"
#include "platform/files/singlerecordfile.h"

// Reads the fuzz input as the envelope layout record and prints an envelope from it at each size
// from 1 to 4. The logo, the form of address and every option except the size are defaults. The
// GUI is started once, before any input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    cardfile::EnvelopeLayout layout;
    fuzz::reported([&] {
        platform::SingleRecordFile::readBytes(fuzz::bytesOf(data, size), QStringLiteral("dane_kop_1.dat"), layout.record);
        cardfile::EnvelopeOptions options;
        for (std::uint8_t s = 1; s <= 4; ++s) {
            options.setSize(s);
            fuzz::printEnvelopeOf(layout, cardfile::EnvelopeLogo(), options, cardfile::FormOfAddress());
        }
    });
    return 0;
}
