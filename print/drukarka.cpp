/*
 * Converts print units to device pixels on the process's printer. InitPrinterMetrics fills the
 * shared Metrics from the printer's resolution, raised or lowered by the stored percentage
 * correction, and the drawing calls multiply by the pixels per unit it leaves. Before any init
 * these are zero, so everything lands at 0,0. BeginPrintJob stores the correction, recomputes the
 * metrics and starts the document.
 */
#include "print/drukarka.h"

#include "platform/printer/currentprinter.h"
#include "platform/printer/printer.h"

#include <cmath>

namespace drukarka {
namespace {

// 32-bit products wrap as the original arithmetic does, without undefined behaviour.
std::int32_t times(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

std::int32_t divideRounded(std::int32_t a, std::int32_t b)
{
    // A zero divisor gives 0, so zero pixels per unit yields zero page sizes rather than a fault;
    // 720 / 25 = 28.8 rounds to 29.
    return b == 0 ? 0 : roundHalfEven(static_cast<long double>(a) / b);
}

} // namespace

PrinterMetrics &Metrics()
{
    static PrinterMetrics metrics;
    return metrics;
}

std::int32_t roundHalfEven(long double value)
{
    const long double r = std::nearbyint(value); // the default rounding mode: half to even
    // The negated test also sends NaN to 0, as it does any value outside 32 bits.
    if (!(r >= INT32_MIN && r <= INT32_MAX))
        return 0;
    return static_cast<std::int32_t>(r);
}

void InitPrinterMetrics()
{
    PrinterMetrics &m = Metrics();
    platform::Printer &p = platform::printer();
    m.DpiX = p.dpiX();
    m.DpiY = p.dpiY();
    // A correction of 5 on 600 dpi adds 5 / 100 * 600 = 30, giving 630; the correction stays in
    // Metrics for later calls.
    m.DpiX += roundHalfEven(static_cast<long double>(m.CorrectionX) / 100 * m.DpiX);
    m.DpiY += roundHalfEven(static_cast<long double>(m.CorrectionY) / 100 * m.DpiY);
    m.PageHeightPx = p.pageHeight();
    m.PageWidthPx = p.pageWidth();
    m.PxPerMmX = divideRounded(m.DpiX, 25);
    m.PxPerMmY = divideRounded(m.DpiY, 25);
    m.PageHeightMm = divideRounded(m.PageHeightPx, m.PxPerMmY);
    m.PageWidthMm = divideRounded(m.PageWidthPx, m.PxPerMmX);
}

void BeginPrintJob(std::int32_t correctionX, std::int32_t correctionY)
{
    Metrics().CorrectionX = correctionX;
    Metrics().CorrectionY = correctionY;
    InitPrinterMetrics();
    platform::printer().beginDoc();
}

void EndPrintJob()
{
    platform::printer().endDoc();
}

void PrintRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    const PrinterMetrics &m = Metrics();
    platform::printer().rectangle(times(x, m.PxPerMmX), times(y, m.PxPerMmY),
                                  times(x + w, m.PxPerMmX), times(y + h, m.PxPerMmY));
}

void PrintText(std::int32_t x, std::int32_t y, const QString &text)
{
    const PrinterMetrics &m = Metrics();
    platform::printer().textOut(times(x, m.PxPerMmX), times(y, m.PxPerMmY), text);
}

void SetPrintFont(const QString &name, std::int32_t points)
{
    platform::Printer &p = platform::printer();
    p.setFontName(name);
    // Points to pixels at 72 points per inch, negated: 10 points at 300 dpi is 3000 / 72 = 41.67,
    // so the height is -42.
    p.setFontHeight(-roundHalfEven(static_cast<long double>(times(points, Metrics().DpiY)) / 72));
}

void SetPrintFontColor(std::uint32_t color)
{
    platform::printer().setFontColor(color);
}

void SetPrintPenColor(std::uint32_t color)
{
    platform::printer().setPenColor(color);
}

void SetPrintBold(std::uint8_t flag)
{
    // Only 1 and 0 act, and each replaces the whole style; any other flag leaves it as it was.
    if (flag == 1)
        platform::printer().setFontStyle(platform::StyleBold);
    else if (flag == 0)
        platform::printer().setFontStyle(0);
}

void SetLandscape()
{
    platform::printer().setOrientation(platform::Orientation::Landscape);
}

void SetPortrait()
{
    platform::printer().setOrientation(platform::Orientation::Portrait);
}

} // namespace drukarka
