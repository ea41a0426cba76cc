// "Admini/dane_kop_for.dat": the form of address, printed above the recipient.
#include "fuzz/envelope.h"
#include "platform/files/singlerecordfile.h"

// Reads the fuzz input as the form-of-address record and prints an envelope with it. The layout is
// the initial one, and the logo and options are defaults. The GUI is started once, before any
// input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    cardfile::FormOfAddress form;
    fuzz::reported([&] {
        platform::SingleRecordFile::readBytes(fuzz::bytesOf(data, size), QStringLiteral("dane_kop_for.dat"), form.record);
        fuzz::printEnvelopeOf(cardfile::EnvelopeLayout::initial(), cardfile::EnvelopeLogo(), cardfile::EnvelopeOptions(), form);
    });
    return 0;
}
