// "DOKUMENTY/nrkp.dat" and "nrkw.dat": the next voucher's number and suffix, shown in the
// window, printed in the title, and written back one higher.
#include "cardfile/vouchers/kpdocument.h"
#include "cardfile/vouchers/kpprintout.h"
#include "fuzz/support.h"
#include "platform/files/singlerecordfile.h"
#include "platform/text/numbers.h"

// Reads the fuzz input as the voucher counter record and requires its number to survive conversion
// to decimal text and back. It builds the next counter with the same suffix and the number one
// higher. It then prints a voucher page carrying the shown number and suffix. The GUI is started
// once, before any input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    wkp::VoucherCounter counter;
    fuzz::reported([&] {
        platform::SingleRecordFile::readBytes(fuzz::bytesOf(data, size), QStringLiteral("nrkp.dat"), counter.record);
        const QString shown = QString::number(counter.number());
        fuzz::require(platform::readInteger(shown) == counter.number(), "the number shown reads back as stored");
        wkp::VoucherCounter next = counter;
        next.setSuffix(counter.suffix());
        // The increment is done in unsigned arithmetic so the largest number wraps instead of
        // overflowing a signed int. For example, 2147483647 becomes 2147483648u, which casts back
        // to -2147483648, and -1 becomes 0.
        next.setNumber(static_cast<std::int32_t>(static_cast<std::uint32_t>(platform::readInteger(shown)) + 1u));

        wkp::VoucherPage page;
        page.kind = 1;
        page.number = shown;
        page.suffix = counter.suffix();
        page.total = QStringLiteral("    0.00");
        fuzz::usePagePrinter();
        wkp::printVoucher(page);
    });
    return 0;
}
