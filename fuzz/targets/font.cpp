// "FONT/font_mavisto.dat": the print font the contact book and the planner share, as every
// printout uses it: a titled job, the envelope's body and the voucher's faces.
#include "cardfile/envelopes/envelopeprintout.h"
#include "cardfile/vouchers/kpprintout.h"
#include "fuzz/support.h"
#include "platform/printer/currentprinter.h"
#include "print/czcionki.h"
#include "print/drukarka.h"
#include "print/titledjob.h"

#include <set>
#include <tuple>

namespace {

// The printouts read of the font what the record decodes to; the rest of its bytes changes
// nothing there. A font printed before prints the same again, and most mutations leave the
// decoded font as it was (the shrinking of the voucher's words alone lays them out up to 72
// times).
bool printedBefore(const FontSettings &font)
{
    static std::set<std::tuple<QString, std::int32_t, std::uint8_t, std::uint32_t>> printed;
    if (printed.size() >= 65536)
        printed.clear();
    return !printed.emplace(font.Name(), font.Size(), font.Style(), font.Color()).second;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::dataFolder();
    fuzz::putFile(QStringLiteral("FONT/font_mavisto.dat"), fuzz::bytesOf(data, size));
    czcionki::resetState();
    fuzz::reported([&] {
        Tfont_f::CzytajFonty(QString::fromLatin1(czcionki::kFileName));
        const std::int32_t usable = czcionki::usableFontSize(czcionki::CurrentFontSize());
        fuzz::require(usable >= 0 && usable <= czcionki::kMaxFontSize, "a usable size");
        if (printedBefore(czcionki::CurrentSettings()))
            return;

        fuzz::usePagePrinter();
        const int line = beginTitledJob(QStringLiteral("Fenwary"));
        drukarka::PrintText(10, line, QStringLiteral("Zażółć gęślą jaźń"));
        platform::printer().endDoc();

        cardfile::EnvelopeTexts envelope;
        envelope.sender = {QStringLiteral("Firma"), QString(), QString(), QString()};
        envelope.form = QStringLiteral("Pan");
        cardfile::printEnvelope(envelope);

        wkp::VoucherPage page;
        page.kind = 1;
        page.total = QStringLiteral("  123.45");
        page.fontName = czcionki::CurrentFontName();
        page.fontSize = czcionki::CurrentFontSize();
        wkp::printVoucher(page);
    });
    return 0;
}
