// "Admini/dane_kop_log_1.dat": the picture's file and place, the picture printed there.
#include "fuzz/envelope.h"
#include "platform/files/singlerecordfile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    cardfile::EnvelopeLogo logo;
    fuzz::reported([&] {
        platform::SingleRecordFile::readBytes(fuzz::bytesOf(data, size), QStringLiteral("dane_kop_log_1.dat"), logo.record);
        cardfile::EnvelopeOptions options;
        options.setPicture(1);
        // The named file is not opened here: the picture's reader has a target of its own.
        fuzz::printEnvelopeOf(cardfile::EnvelopeLayout::initial(), logo, options, cardfile::FormOfAddress());
    });
    return 0;
}
