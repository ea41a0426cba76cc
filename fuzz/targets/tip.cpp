// "Uwaga/uwaga.dat": the tip of the day, shown by lines; closed unedited it is written back
// byte for byte.
#include "companions/uwaga/porada.h"
#include "fuzz/support.h"
#include "platform/files/safefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const uwaga::LoadedTip tip = uwaga::tipOf(bytes);
    const QString path = fuzz::dataFolder() + QStringLiteral("/Uwaga/uwaga.dat");
    uwaga::writeTip(path, tip.lines, tip);
    fuzz::require(platform::readWholeFile(path) == bytes, "an unedited tip is written back as it was");
    return 0;
}
