// "Admini/dane_kop_ori_1.dat": the selected size, the picture and landscape bytes.
#include "fuzz/envelope.h"
#include "platform/files/singlerecordfile.h"

// Reads the fuzz input as the envelope options record and prints an envelope from it. The layout
// is the initial one, the form of address is a default, and the logo's path is set to /logo.jpg.
// The GUI is started once, before any input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    cardfile::EnvelopeOptions options;
    fuzz::reported([&] {
        platform::SingleRecordFile::readBytes(fuzz::bytesOf(data, size), QStringLiteral("dane_kop_ori_1.dat"), options.record);
        cardfile::EnvelopeLogo logo;
        logo.setPath(QStringLiteral("/logo.jpg"));
        fuzz::printEnvelopeOf(cardfile::EnvelopeLayout::initial(), logo, options, cardfile::FormOfAddress());
    });
    return 0;
}
