// The envelope printout.
#include "cardfile/envelopes/envelopeprintout.h"

#include "platform/printer/currentprinter.h"
#include "platform/printer/printer.h"
#include "platform/text/numbers.h"
#include "print/czcionki.h"
#include "print/drukarka.h"

#include <algorithm>
#include <cmath>

namespace cardfile {
namespace {

// Sums wrap as 32-bit arithmetic does, without undefined behaviour on silly inputs.
std::int32_t plus(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// A device pixel of the picture's edges; beyond the farthest pixel it stays there, off the page.
int devicePixel(long double value)
{
    return static_cast<int>(std::clamp<long double>(value, -platform::farthestPixel, platform::farthestPixel));
}

} // namespace

QRect envelopePictureRect(std::int32_t xp, std::int32_t yp, int width, int height)
{
    const int left = devicePixel(std::nearbyint(2.5L * xp)); // the default rounding: half to even
    const int top = devicePixel(std::nearbyint(2.5L * yp));
    const int right = devicePixel(std::trunc(2.5L * (static_cast<long double>(xp) + width)));
    const int bottom = devicePixel(std::trunc(2.5L * (static_cast<long double>(yp) + height)));
    // Right and bottom lie just outside the picture, as the canvas takes them.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void printEnvelope(const EnvelopeTexts &e)
{
    using namespace drukarka;
    const std::int32_t s = platform::readInteger(e.spacing);
    const std::int32_t xs = platform::readInteger(e.senderLeft);
    const std::int32_t ys = platform::readInteger(e.senderTop);
    const std::int32_t xa = platform::readInteger(e.addressLeft);
    const std::int32_t ya = platform::readInteger(e.addressTop);

    const FontSettings &settings = czcionki::CurrentSettings();
    platform::Printer &printer = platform::printer();
    printer.setFontStyle(settings.Style());
    printer.setFontColor(settings.Color());

    if (e.landscape)
        SetLandscape();
    else
        SetPortrait();

    try {
        printer.beginDoc();
        std::int32_t y = ys;
        InitPrinterMetrics();

        if (e.picture) {
            const std::int32_t xp = platform::readInteger(e.pictureLeft);
            const std::int32_t yp = platform::readInteger(e.pictureTop);
            if (!e.image.isNull())
                printer.stretchDraw(envelopePictureRect(xp, yp, e.image.width(), e.image.height()), e.image);
        }

        SetPrintFont(czcionki::CurrentFontName(), czcionki::usableFontSize(czcionki::CurrentFontSize()));
        for (std::size_t k = 0; k < e.sender.size(); ++k) {
            if (k > 0)
                y = plus(y, s);
            PrintText(xs, plus(y, 1), e.sender[k]);
        }

        y = ys;
        PrintText(xa, ya, e.form);
        for (const QString &line : e.recipient) {
            y = plus(y, s);
            PrintText(plus(xa, 5), plus(ya, y), line);
        }
        printer.endDoc();
    } catch (...) {
        // A failing printer leaves no document open and the printer in portrait.
        printer.abortDoc();
        try {
            SetPortrait();
        } catch (...) {
        }
        throw;
    }
    SetPortrait();
}

} // namespace cardfile
