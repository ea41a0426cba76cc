// "Admini/siec.dat": the data-root mode and the two folders; the windows resolve their data
// root from it and build their files' paths below it.
#include "cardfile/admin/dataroot.h"
#include "cardfile/envelopes/envelopeprofile.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::putFile(QStringLiteral("Admini/siec.dat"), fuzz::bytesOf(data, size));
    fuzz::reported([&] {
        const QString root = cardfile::ResolveDataRoot(false);
        // The path only: what lies below a hand-written root is not opened here.
        cardfile::envelopeLayoutPath(root);
    });
    return 0;
}
