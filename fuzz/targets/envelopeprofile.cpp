// A named envelope profile ("*.pro"): layout, logo and options in one file, printed as read.
#include "fuzz/envelope.h"
#include "platform/files/singlerecordfile.h"

// Reads the fuzz input as a whole envelope profile and splits it into layout, logo and options. It
// joins the three parts again and requires the result to equal the record read, byte for byte. It
// then prints an envelope from the parts with a default form of address.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    cardfile::EnvelopeProfile profile;
    fuzz::reported([&] {
        platform::SingleRecordFile::readBytes(fuzz::bytesOf(data, size), QStringLiteral("profil.pro"), profile.record);
        const cardfile::EnvelopeProfile again =
            cardfile::EnvelopeProfile::join(profile.layout(), profile.logo(), profile.options());
        fuzz::require(again.record.bytes() == profile.record.bytes(), "a profile is its three parts");
        fuzz::printEnvelopeOf(profile.layout(), profile.logo(), profile.options(), cardfile::FormOfAddress());
    });
    return 0;
}
