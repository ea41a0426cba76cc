#pragma once

#include <QString>
#include <cstdint>

// Printing in print units: one unit is the printer's resolution divided by 25 (1/25 inch).
// Everything draws on the process's printer object.
namespace drukarka {

struct PrinterMetrics {
    std::int32_t CorrectionX = 0; // percent
    std::int32_t CorrectionY = 0;
    std::int32_t PageHeightMm = 0;
    std::int32_t PageWidthMm = 0;
    std::int32_t DpiX = 0;
    std::int32_t DpiY = 0;
    std::int32_t PageHeightPx = 0;
    std::int32_t PageWidthPx = 0;
    std::int32_t PxPerMmX = 0;
    std::int32_t PxPerMmY = 0;
};

// The state of the current print job; zero until the first job of the run.
PrinterMetrics &Metrics();

// Rounds to the nearest integer, a half to the even neighbour, in extended precision.
std::int32_t roundHalfEven(long double value);

void InitPrinterMetrics();
void BeginPrintJob(std::int32_t correctionX, std::int32_t correctionY);
void EndPrintJob();
void PrintRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
void PrintText(std::int32_t x, std::int32_t y, const QString &text);
void SetPrintFont(const QString &name, std::int32_t points);
void SetPrintFontColor(std::uint32_t color);
void SetPrintPenColor(std::uint32_t color);
void SetPrintBold(std::uint8_t flag);
void SetLandscape();
void SetPortrait();

} // namespace drukarka
