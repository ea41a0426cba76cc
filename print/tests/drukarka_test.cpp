/*
 * Checks the print-unit arithmetic against a recording printer installed per test at a chosen
 * resolution. install also resets the shared metrics, since a correction set by one case would
 * otherwise reach the next through Metrics.
 */
#include "print/drukarka.h"

#include "platform/printer/currentprinter.h"
#include "platform/printer/printererror.h"
#include "platform/printer/recordingprinter.h"

#include <gtest/gtest.h>

using namespace drukarka;
using platform::RecordedCall;
using platform::RecordingPrinter;

class DrukarkaTest : public ::testing::Test
{
protected:
    RecordingPrinter &install(int dpi)
    {
        auto p = std::make_unique<RecordingPrinter>(dpi);
        RecordingPrinter &ref = *p;
        platform::setPrinter(std::move(p));
        Metrics() = PrinterMetrics();
        return ref;
    }
    void TearDown() override { platform::setPrinter(nullptr); }
};

TEST_F(DrukarkaTest, RoundingIsHalfToEven)
{
    // Ties go to the even neighbour: 12.5 to 12, 0.5 to 0, -2.5 to -2; 28.8 is 720 / 25.
    const std::pair<long double, int> cases[] = {{37.5L, 38}, {12.5L, 12}, {14.4L, 14}, {28.8L, 29},
                                                 {-2.5L, -2}, {41.6667L, 42}, {0.5L, 0}};
    for (const auto &[v, r] : cases)
        EXPECT_EQ(roundHalfEven(v), r) << double(v);
}

TEST_F(DrukarkaTest, PrintUnitsPerResolution)
{
    const struct {
        int dpi;
        int perUnit;
    } cases[] = {{600, 24}, {300, 12}, {360, 14}, {720, 29}};
    for (const auto &c : cases) {
        RecordingPrinter &p = install(c.dpi);
        InitPrinterMetrics();
        EXPECT_EQ(Metrics().PxPerMmX, c.perUnit) << c.dpi;
        EXPECT_EQ(Metrics().PxPerMmY, c.perUnit) << c.dpi;
        EXPECT_EQ(Metrics().PageHeightPx, p.pageHeight());
        EXPECT_EQ(Metrics().PageWidthMm, roundHalfEven((long double)p.pageWidth() / c.perUnit));
    }
}

TEST_F(DrukarkaTest, TextAndRectanglesLandOnDevicePixels)
{
    RecordingPrinter &p600 = install(600);
    InitPrinterMetrics();
    p600.beginDoc();
    PrintText(10, 6, QStringLiteral("tekst"));
    ASSERT_EQ(p600.calls(RecordedCall::Kind::TextOut).size(), 1u);
    // 600 dpi gives 24 pixels per unit: 10 * 24 = 240 and 6 * 24 = 144.
    EXPECT_EQ(p600.calls(RecordedCall::Kind::TextOut)[0].x1, 240);
    EXPECT_EQ(p600.calls(RecordedCall::Kind::TextOut)[0].y1, 144);

    RecordingPrinter &p300 = install(300);
    InitPrinterMetrics();
    p300.beginDoc();
    PrintRect(10, 45, 140, 5);
    const auto rects = p300.calls(RecordedCall::Kind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    // At 12 pixels per unit the far corner is (10 + 140) * 12 = 1800 and (45 + 5) * 12 = 600.
    EXPECT_EQ(QRect(QPoint(rects[0].x1, rects[0].y1), QPoint(rects[0].x2, rects[0].y2)),
              QRect(QPoint(120, 540), QPoint(1800, 600)));
}

TEST_F(DrukarkaTest, FontHeightsAt300Dpi)
{
    RecordingPrinter &p = install(300);
    InitPrinterMetrics();
    // The height is points * 300 / 72: 9 gives 37.5 and 3 gives 12.5, both ties, rounded to the
    // even 38 and 12.
    const std::pair<int, int> cases[] = {{12, -50}, {10, -42}, {9, -38}, {3, -12}, {0, 0}};
    for (const auto &[points, height] : cases) {
        SetPrintFont(QStringLiteral("Arial"), points);
        EXPECT_EQ(p.font().height, height) << points;
        EXPECT_EQ(p.font().name, QStringLiteral("Arial"));
    }
    SetPrintFont(QString(), 12);
    EXPECT_EQ(p.font().name, QStringLiteral("Arial")) << "an empty name changes nothing";
}

TEST_F(DrukarkaTest, CorrectionOfBeginPrintJobStaysForLaterJobs)
{
    RecordingPrinter &p = install(600);
    BeginPrintJob(5, 0);
    EXPECT_TRUE(p.printing());
    // 5 percent of 600 is 30; 630 / 25 = 25.2 rounds to 25, while Y keeps 24.
    EXPECT_EQ(Metrics().DpiX, 630);
    EXPECT_EQ(Metrics().PxPerMmX, 25);
    EXPECT_EQ(Metrics().DpiY, 600);
    EXPECT_EQ(Metrics().PxPerMmY, 24);
    EndPrintJob();
    EXPECT_FALSE(p.printing());
    // A fresh init outside BeginPrintJob reuses the correction left in Metrics.
    InitPrinterMetrics();
    EXPECT_EQ(Metrics().DpiX, 630);
}

TEST_F(DrukarkaTest, BoldReplacesTheWholeStyle)
{
    RecordingPrinter &p = install(600);
    p.setFontStyle(platform::StyleItalic | platform::StyleUnderline);
    // Flag 2 is neither 1 nor 0, so the italic and underline set before it stay.
    SetPrintBold(2);
    EXPECT_EQ(p.font().style, platform::StyleItalic | platform::StyleUnderline);
    SetPrintBold(1);
    EXPECT_EQ(p.font().style, platform::StyleBold);
    p.setFontStyle(platform::StyleItalic | platform::StyleUnderline);
    SetPrintBold(0);
    EXPECT_EQ(p.font().style, 0);
}

TEST_F(DrukarkaTest, ColoursAndOrientation)
{
    RecordingPrinter &p = install(600);
    SetPrintFontColor(0x0000FF);
    SetPrintPenColor(0x808000);
    EXPECT_EQ(p.font().color, 0x0000FFu);
    EXPECT_EQ(p.penColor(), 0x808000u);
    SetLandscape();
    EXPECT_EQ(p.orientation(), platform::Orientation::Landscape);
    BeginPrintJob(0, 0);
    // Once a job has begun, the recording printer is expected to refuse an orientation change.
    EXPECT_THROW(SetPortrait(), platform::PrinterError);
}
