// "UWAGA/wlacz.dat": the one byte that keeps the tip window from coming.
#include "companions/uwaga/porada.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::reported([&] {
        const std::uint8_t flag = uwaga::showFlagOf(fuzz::bytesOf(data, size), QStringLiteral("wlacz.dat"));
        fuzz::require(size > 0 && flag == data[0], "the first byte");
    });
    return 0;
}
