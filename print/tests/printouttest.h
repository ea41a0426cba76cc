#pragma once

// A printout test: a recording printer at 600 dpi as the process printer, the print font and
// the printer metrics as at program start.

#include "platform/printer/currentprinter.h"
#include "platform/printer/recordingprinter.h"
#include "print/czcionki.h"
#include "print/drukarka.h"

#include <gtest/gtest.h>

class PrintoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto p = std::make_unique<platform::RecordingPrinter>(600);
        printer = p.get();
        platform::setPrinter(std::move(p));
        czcionki::resetState();
        drukarka::Metrics() = drukarka::PrinterMetrics();
    }
    void TearDown() override { platform::setPrinter(nullptr); }
    // The font settings as a read of the settings file leaves them.
    void useFont(const char *name, int size, std::uint8_t style, std::uint32_t color)
    {
        czcionki::CurrentSettings().setName(QLatin1String(name));
        czcionki::CurrentSettings().setSize(size);
        czcionki::CurrentSettings().setStyle(style);
        czcionki::CurrentSettings().setColor(color);
        czcionki::CurrentFontName() = QLatin1String(name);
        czcionki::CurrentFontSize() = size;
    }
    platform::RecordingPrinter *printer = nullptr;
};
