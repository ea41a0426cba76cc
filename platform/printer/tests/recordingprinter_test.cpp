/*
 * Tests RecordingPrinter, which notes each document and drawing call together with the font, pen
 * and brush in force at that moment, and the global printer slot set by setPrinter. They cover
 * canvas defaults, settings kept across documents, the rules for beginDoc, endDoc, newPage and
 * abortDoc, orientation locked while printing, and that textExtent matches the box paintText
 * fills.
 */
#include "platform/printer/canvaspainting.h"
#include "platform/printer/currentprinter.h"
#include "platform/printer/printererror.h"
#include "platform/printer/qtprinter.h"
#include "platform/printer/recordingprinter.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using Call = RecordedCall;

TEST(RecordingPrinter, RecordsCallsWithTheCanvasStateOfTheirMoment)
{
    RecordingPrinter p(300);
    p.beginDoc();
    p.setFontName("Arial");
    p.setFontHeight(-50);
    p.textOut(120, 540, "Tytuł");
    p.setFontStyle(StyleBold | StyleUnderline);
    p.setFontColor(0x0000FF);
    p.setFontName(""); // keeps Arial
    // An empty text is still recorded, now with the bold, underlined, blue font.
    p.textOut(120, 600, "");
    p.setPenColor(0x808000);
    p.rectangle(120, 540, 1800, 600);
    p.setBrushColor(0x00FFFF);
    // The brush change shows in this call only; the earlier rectangle kept white.
    p.textOut(0, 0, "x");
    p.newPage();
    // Only the target rectangle and the image's size are recorded, not its pixels.
    p.stretchDraw(QRect(8, 5, 250, 100), QImage(100, 40, QImage::Format_RGB32));
    p.endDoc();

    CanvasFont first;
    first.name = "Arial";
    first.height = -50;
    CanvasFont second = first;
    second.style = StyleBold | StyleUnderline;
    second.color = 0x0000FF;

    // Font, pen and brush setters leave no entries of their own; their effect appears only in the
    // calls they precede.
    const QList<Call> expected{
        Call::beginDoc(),
        Call::textOut(120, 540, "Tytuł", first, white),
        Call::textOut(120, 600, "", second, white),
        Call::rectangle(120, 540, 1800, 600, 0x808000, white),
        Call::textOut(0, 0, "x", second, 0x00FFFF),
        Call::newPage(),
        Call::stretchDraw(QRect(8, 5, 250, 100), QSize(100, 40)),
        Call::endDoc(),
    };
    EXPECT_EQ(p.calls(), expected);
}

TEST(RecordingPrinter, CanvasDefaultsAreBlackTextInTheSystemColourOnWhite)
{
    RecordingPrinter p;
    EXPECT_EQ(p.font(), CanvasFont());
    EXPECT_EQ(p.font().color, windowTextColor);
    EXPECT_EQ(p.font().height, 0);
    EXPECT_FALSE(p.font().name.isEmpty());
    EXPECT_EQ(p.penColor(), black);
    EXPECT_EQ(p.brushColor(), white);
}

TEST(RecordingPrinter, SettingsPersistAcrossDocuments)
{
    RecordingPrinter p;
    p.setFontName("Tahoma");
    p.setFontHeight(-42);
    p.setFontStyle(StyleItalic);
    p.setPenColor(0x0000FF);
    p.setOrientation(Orientation::Landscape);
    p.beginDoc();
    p.endDoc();
    p.beginDoc();
    p.textOut(1, 2, "a");
    p.rectangle(0, 0, 10, 10);
    p.endDoc();

    // Font, style and pen set before the first document still apply in the second; calls(kind)
    // keeps only that kind of call.
    const QList<Call> texts = p.calls(Call::Kind::TextOut);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].font.name, "Tahoma");
    EXPECT_EQ(texts[0].font.height, -42);
    EXPECT_EQ(texts[0].font.style, StyleItalic);
    EXPECT_EQ(p.calls(Call::Kind::Rectangle).at(0).penColor, 0x0000FFu);
    EXPECT_EQ(p.orientation(), Orientation::Landscape);
}

TEST(RecordingPrinter, OrientationCannotChangeWhilePrinting)
{
    // With a 4000 by 6000 page, landscape swaps the two sizes.
    RecordingPrinter p(600, QSize(4000, 6000));
    p.setOrientation(Orientation::Landscape);
    EXPECT_EQ(p.pageWidth(), 6000);
    EXPECT_EQ(p.pageHeight(), 4000);

    p.beginDoc();
    try {
        p.setOrientation(Orientation::Portrait);
        FAIL() << "orientation changed while printing";
    } catch (const PrinterError &e) {
        // The refusal's message is compared word for word.
        EXPECT_EQ(e.message(), QStringLiteral("Nie można zmienić orientacji w trakcie drukowania"));
    }
    EXPECT_EQ(p.orientation(), Orientation::Landscape);
    EXPECT_TRUE(p.printing());
    p.endDoc();

    p.setOrientation(Orientation::Portrait);
    EXPECT_EQ(p.pageWidth(), 4000);
    // The refused change leaves no entry; the accepted ones before and after the document do.
    EXPECT_EQ(p.calls(), (QList<Call>{Call::setOrientation(Orientation::Landscape),
                                      Call::beginDoc(), Call::endDoc(),
                                      Call::setOrientation(Orientation::Portrait)}));
}

TEST(RecordingPrinter, DocumentStateErrors)
{
    const struct {
        const char *what;
        // Steps take the Printer base, so the rules are checked through the common interface.
        std::function<void(Printer &)> steps;
    } cases[] = {
        {"end without begin", [](Printer &p) { p.endDoc(); }},
        {"new page without begin", [](Printer &p) { p.newPage(); }},
        {"begin twice", [](Printer &p) { p.beginDoc(); p.beginDoc(); }},
        {"end twice", [](Printer &p) { p.beginDoc(); p.endDoc(); p.endDoc(); }},
    };
    for (const auto &c : cases) {
        // A fresh printer for each case, so one case's open document cannot affect the next.
        RecordingPrinter p;
        EXPECT_THROW(c.steps(p), PrinterError) << c.what;
    }
}

TEST(RecordingPrinter, DrawingOutsideADocumentDrawsNothing)
{
    RecordingPrinter p;
    p.textOut(0, 0, "przed");
    p.rectangle(0, 0, 5, 5);
    p.beginDoc();
    p.abortDoc();
    // After abortDoc the document is closed, so this text is not recorded.
    p.textOut(0, 0, "po");
    p.abortDoc(); // nothing open: no call
    EXPECT_EQ(p.calls(), (QList<Call>{Call::beginDoc(), Call::abortDoc()}));
    EXPECT_FALSE(p.printing());
    p.beginDoc(); // an aborted document can be followed by a new one
    EXPECT_TRUE(p.printing());
}

TEST(CurrentPrinter, TestsCanInstallARecordingPrinter)
{
    auto recording = std::make_unique<RecordingPrinter>(300);
    RecordingPrinter *installed = recording.get();
    // setPrinter takes ownership, and printer() returns exactly the installed object.
    setPrinter(std::move(recording));
    EXPECT_EQ(&printer(), installed);

    setPrinter(nullptr);
    // With the slot cleared, printer() supplies a QtPrinter.
    EXPECT_NE(dynamic_cast<QtPrinter *>(&printer()), nullptr);
    setPrinter(nullptr);
}

TEST(RecordingPrinter, MeasuresTheBoxAPainterPaintsAndRecordsNoCall)
{
    RecordingPrinter p(300);
    p.setFontName("Arial");
    p.setFontHeight(-50);
    p.setFontStyle(StyleBold);
    const QString text = QStringLiteral("Słownie :dwa złote");
    const QSize measured = p.textExtent(text);
    EXPECT_TRUE(p.calls().isEmpty());

    // The box paintText paints in the brush colour, found pixel by pixel.
    QImage image(2000, 200, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    paintText(painter, 10, 20, text, canvasQFont(p.font(), 300), black, 0x00FFFF);
    painter.end();
    int right = 10, bottom = 20;
    // Scans right along row 20 and down column 10 until the gray background shows; a box 400
    // pixels wide ends the scan at x = 410, giving a width of 400.
    while (image.pixelColor(right, 20) != QColor(Qt::gray))
        ++right;
    while (image.pixelColor(10, bottom) != QColor(Qt::gray))
        ++bottom;
    EXPECT_EQ(measured, QSize(right - 10, bottom - 20));
}
