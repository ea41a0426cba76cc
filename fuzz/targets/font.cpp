// "FONT/font_mavisto.dat": the print font the contact book and the planner share, as every
// printout uses it: a titled job, the envelope's body and the voucher's faces.
#include "cardfile/envelopes/envelopeprintout.h"
#include "cardfile/vouchers/kpprintout.h"
#include "fuzz/support.h"
#include "platform/printer/canvasfont.h"
#include "platform/printer/currentprinter.h"
#include "print/czcionki.h"
#include "print/drukarka.h"
#include "print/titledjob.h"

#include <QFontInfo>

#include <set>
#include <tuple>

namespace {

// The printouts read of the font what the record decodes to, and lay it out in the face its
// name resolves to; a face printed before at that size and style prints the same again,
// whatever name led to it (most fuzzed names are no installed face and fall back to one of a
// few), and its colour is only set, never measured. The shrinking of the voucher's words
// alone lays them out up to 72 times, so printing again is most of an input's cost.
bool printedBefore(const FontSettings &font)
{
    platform::CanvasFont canvas;
    canvas.name = font.Name();
    canvas.style = font.Style();
    const QFontInfo face(platform::canvasQFont(canvas, 96));
    static std::set<std::tuple<bool, QString, bool, std::int32_t, std::uint8_t>> printed;
    if (printed.size() >= 65536)
        printed.clear();
    return !printed
                .emplace(font.Name().isEmpty(), face.family(), face.fixedPitch(),
                         czcionki::usableFontSize(font.Size()), font.Style())
                .second;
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
