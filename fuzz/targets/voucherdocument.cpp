// A saved voucher ("*.kpw"): its twenty cells back in the grid, the amounts aligned and
// totalled as the window does, the voucher printed.
#include "cardfile/vouchers/kpdocument.h"
#include "cardfile/vouchers/kpprintout.h"
#include "fuzz/support.h"
#include "platform/files/singlerecordfile.h"
#include "platform/text/numbers.h"

// Reads the fuzz input as a saved voucher document and copies each of its kRows rows into a kind-2
// colour page as a title and an amount. It reformats the non-zero amounts, totals them and prints
// the page. The GUI is started once, before any input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    wkp::VoucherDocument document;
    fuzz::reported([&] {
        platform::SingleRecordFile::readBytes(fuzz::bytesOf(data, size), QStringLiteral("dokument.kpw"),
                                              document.record);
        wkp::VoucherPage page;
        page.kind = 2;
        page.colour = true;
        page.number = QStringLiteral("7");
        double total = 0;
        for (int r = 0; r < wkp::VoucherDocument::kRows; ++r) {
            page.titles[std::size_t(r)] = document.cell(0, r);
            QString amount = document.cell(1, r);
            const double value = platform::readDecimal(amount);
            // Only a cell that reads as non-zero is reformatted; a cell that reads as 0 keeps its
            // text as stored.
            if (value != 0)
                amount = platform::formatAmount(value);
            page.amounts[std::size_t(r)] = amount;
            // The total adds the value of the text that will be printed, so it follows the shown
            // amounts rather than the raw cells.
            total += platform::readDecimal(amount);
        }
        page.total = platform::formatAmount(total);
        fuzz::usePagePrinter();
        wkp::printVoucher(page);
    });
    return 0;
}
