/*
 * Tests QtPrinter writing PDF files through its QPrinter: default and chosen resolutions, the
 * sheet size in device pixels, orientation locked while a document is open, and an unwritable
 * file. Where pdftotext is installed, further tests print text, read back its word boxes with
 * pdfWords, and compare positions and widths with device pixels converted to points at 72 per
 * inch.
 */
#include "platform/printer/printererror.h"
#include "platform/printer/qtprinter.h"
#include "platform/printer/tests/pdfwords.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using Word = PdfWord;

// Returns the first word whose text matches exactly, or null; the pointer is into words and lives
// only as long as that list.
const Word *findWord(const QList<Word> &words, const QString &text)
{
    for (const Word &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

} // namespace

TEST(QtPrinter, PdfOutputKeepsTheChosenResolution)
{
    QTemporaryDir dir;
    QtPrinter p;
    p.qprinter()->setOutputFileName(dir.filePath("a.pdf"));
    EXPECT_EQ(p.qprinter()->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(p.dpiX(), 600);
    EXPECT_EQ(p.dpiY(), 600);

    p.setResolution(300);
    p.qprinter()->setOutputFileName(QString());
    // Clearing and setting the output file again checks that 300 survives a new PDF target instead
    // of falling back to the 600 seen at first.
    p.qprinter()->setOutputFileName(dir.filePath("b.pdf"));
    EXPECT_EQ(p.dpiX(), 300);
}

TEST(QtPrinter, APdfFilePrintsOnTheWholeSheet)
{
    // An A4 sheet of a PDF file is 595 x 842 points; a file has no unprintable edge,
    // whatever margins were asked for.
    const struct {
        int dpi;
        QMarginsF margins; // millimetres, as a page setup might leave them
    } cases[] = {
        {300, {}},
        {600, {}},
        {600, {20, 15, 10, 25}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dpi);
        QTemporaryDir dir;
        QtPrinter p;
        p.setResolution(c.dpi);
        p.qprinter()->setOutputFileName(dir.filePath("a4.pdf"));
        p.qprinter()->setPageSize(QPageSize(QPageSize::A4));
        p.qprinter()->setPageMargins(c.margins, QPageLayout::Millimeter);
        // At 300 dpi the width is 595 / 72 * 300 = 2479.2 pixels and at 600 dpi 4958.3; every case
        // expects these whatever margins were set, within a pixel.
        EXPECT_NEAR(p.pageWidth(), 595.0 / 72 * c.dpi, 1.0);
        EXPECT_NEAR(p.pageHeight(), 842.0 / 72 * c.dpi, 1.0);
    }
}

TEST(QtPrinter, LandscapeSwapsThePageAndCannotBeSetWhilePrinting)
{
    QTemporaryDir dir;
    QtPrinter p;
    p.qprinter()->setOutputFileName(dir.filePath("o.pdf"));
    const int width = p.pageWidth();
    const int height = p.pageHeight();
    ASSERT_LT(width, height);

    p.setOrientation(Orientation::Landscape);
    EXPECT_EQ(p.orientation(), Orientation::Landscape);
    EXPECT_NEAR(p.pageWidth(), height, 2);
    EXPECT_NEAR(p.pageHeight(), width, 2);

    p.beginDoc();
    // A refused change throws PrinterError and leaves the landscape setting in place; after endDoc
    // the same change goes through and the width is exact again.
    EXPECT_THROW(p.setOrientation(Orientation::Portrait), PrinterError);
    EXPECT_EQ(p.orientation(), Orientation::Landscape);
    p.endDoc();
    p.setOrientation(Orientation::Portrait);
    EXPECT_EQ(p.pageWidth(), width);
}

TEST(QtPrinter, UnwritableOutputFileIsAPrinterError)
{
    QtPrinter p;
    p.qprinter()->setOutputFileName("/nonexistent-folder/x.pdf");
    // beginDoc reports the unopenable file as PrinterError, and printing() stays false afterwards.
    EXPECT_THROW(p.beginDoc(), PrinterError);
    EXPECT_FALSE(p.printing());
}

TEST(QtPrinter, TextLandsAtItsDevicePointInThePdf)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext not installed";

    for (int dpi : {600, 300}) {
        SCOPED_TRACE(dpi);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("page.pdf");
        QtPrinter p;
        p.setResolution(dpi);
        p.qprinter()->setOutputFileName(pdf);
        // Margins a page setup may leave behind move nothing: a file's printable area is
        // the whole sheet, so device pixel (0, 0) is the sheet's top-left corner.
        p.qprinter()->setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);

        // 24 points at either resolution.
        const int em = dpi / 3;
        p.beginDoc();
        p.setFontHeight(-em);
        // Positions are whole inches: at 600 dpi, (600, 1200) pixels is (72, 144) points from the
        // sheet's corner.
        p.textOut(dpi, 2 * dpi, "Koperta");
        // A word outside ASCII checks that the text round-trips through the PDF.
        p.textOut(3 * dpi, 4 * dpi, QStringLiteral("Łódź"));
        p.newPage();
        p.textOut(dpi / 2, dpi / 2, "Druga");
        p.endDoc();

        const QList<Word> words = pdfWords(pdf);
        // Device pixels to points: 3 * dpi becomes 216 at either resolution.
        const auto toPoints = [dpi](double px) { return px * 72.0 / dpi; };
        const struct {
            const char *text;
            int page;
            int x, y;
        } expected[] = {
            {"Koperta", 1, dpi, 2 * dpi},
            {"Łódź", 1, 3 * dpi, 4 * dpi},
            {"Druga", 2, dpi / 2, dpi / 2},
        };
        for (const auto &e : expected) {
            const Word *w = findWord(words, QString::fromUtf8(e.text));
            ASSERT_NE(w, nullptr) << e.text;
            EXPECT_EQ(w->page, e.page) << e.text;
            EXPECT_NEAR(w->xMin, toPoints(e.x), 0.5) << e.text;
            // yMin is the top of the word box, so textOut's y is taken as the top of the text
            // cell, not its baseline.
            EXPECT_NEAR(w->yMin, toPoints(e.y), 1.0) << e.text;
            // The cell of a 24-point em, not of 24 pixels or of a 1200 dpi scale.
            EXPECT_GT(w->yMax - w->yMin, 24.0) << e.text;
            EXPECT_LT(w->yMax - w->yMin, 32.0) << e.text;
        }
    }
}

TEST(QtPrinter, ADevicesUnprintableEdgesTurnWithALandscapePage)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext not installed";

    // A device whose upright sheet cannot be printed on for 10 points on the left, 20 at the
    // top, 30 on the right and 40 at the bottom, given as a print device gives them.
    const QMarginsF upright(10, 20, 30, 40);
    // Portrait: corner (10, 20), printable 595 - 10 - 30 by 842 - 20 - 40. Landscape: the upright
    // bottom 40 becomes the left edge and the upright left 10 the top, giving corner (40, 10) and
    // 782 by 555.
    const struct {
        Orientation orientation;
        QPointF corner; // the printable corner on the page, points from its top-left
        QSizeF printable;
    } cases[] = {
        {Orientation::Portrait, {10, 20}, {595 - 40, 842 - 60}},
        {Orientation::Landscape, {40, 10}, {842 - 60, 595 - 40}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.orientation == Orientation::Landscape ? "landscape" : "portrait");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("edges.pdf");
        QtPrinter p;
        p.qprinter()->setOutputFileName(pdf);
        // The same margins are given as the layout's margins and as its minimum margins, so the
        // printable area is exactly what the device allows.
        QPageLayout device(QPageSize(QPageSize::A4), QPageLayout::Portrait, upright,
                           QPageLayout::Point, upright);
        ASSERT_TRUE(p.qprinter()->setPageLayout(device));
        p.setOrientation(c.orientation);
        const double pt = 72.0 / p.dpiX();
        // pageWidth and pageHeight count only the printable area, not the sheet.
        EXPECT_NEAR(p.pageWidth() * pt, c.printable.width(), 0.5);
        EXPECT_NEAR(p.pageHeight() * pt, c.printable.height(), 0.5);

        p.beginDoc();
        p.setFontHeight(-100);
        p.textOut(0, 0, "Narożnik");
        p.textOut(600, 1200, "Dalej");
        p.newPage();
        p.textOut(0, 0, "Druga");
        p.endDoc();

        const QList<Word> words = pdfWords(pdf);
        const struct {
            const char *text;
            int page;
            QPointF at; // device pixels
        } expected[] = {
            {"Narożnik", 1, {0, 0}},
            {"Dalej", 1, {600, 1200}},
            {"Druga", 2, {0, 0}},
        };
        for (const auto &e : expected) {
            const Word *w = findWord(words, QString::fromUtf8(e.text));
            ASSERT_NE(w, nullptr) << e.text;
            EXPECT_EQ(w->page, e.page) << e.text;
            // Device (0, 0) is the printable corner; at 600 dpi, Dalej at (600, 1200) lands at
            // (82, 164) in portrait and (112, 154) in landscape.
            EXPECT_NEAR(w->xMin, c.corner.x() + e.at.x() * pt, 0.5) << e.text;
            EXPECT_NEAR(w->yMin, c.corner.y() + e.at.y() * pt, 1.0) << e.text;
        }
    }
}

TEST(QtPrinter, CourierNewAmountsLineUpOnTheRight)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext not installed";

    // Amounts are right-justified with blanks to one width; only a fixed-pitch face puts
    // their last digits one under the other.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("amounts.pdf");
    QtPrinter p;
    p.qprinter()->setOutputFileName(pdf);
    p.beginDoc();
    p.setFontName("Courier New");
    p.setFontHeight(-75); // 9 points at 600 dpi
    // pdftotext drops the leading blanks, so the words looked up below are the bare amounts; each
    // string is eight characters, so the last digits share an x in a fixed-pitch face.
    p.textOut(3600, 1200, " 1200.50");
    p.textOut(3600, 1320, "   22.00");
    p.textOut(3600, 1440, "    7.10");
    p.endDoc();

    const QList<Word> words = pdfWords(pdf);
    const Word *wide = findWord(words, "1200.50");
    ASSERT_NE(wide, nullptr);
    for (const char *amount : {"22.00", "7.10"}) {
        const Word *w = findWord(words, amount);
        ASSERT_NE(w, nullptr) << amount;
        EXPECT_NEAR(w->xMax, wide->xMax, 0.1) << amount;
    }
    // Seven characters of a 9-point fixed-pitch face are 7 x 0.6 em wide.
    EXPECT_NEAR(wide->xMax - wide->xMin, 7 * 0.6 * 9, 0.3);
}

TEST(QtPrinter, MeasuredTextIsAsWideAsOnPaper)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext not installed";

    QTemporaryDir dir;
    const QString pdf = dir.filePath("widths.pdf");
    QtPrinter p;
    p.qprinter()->setOutputFileName(pdf);
    // Non-ASCII words in two faces and three heights: -50, -80 and -110 pixels for k = 0, 1, 2,
    // the last in Courier New.
    const QStringList texts{QStringLiteral("dziewięćdziesiąt"), QStringLiteral("Słownie"),
                            QStringLiteral("tysiące")};
    p.beginDoc();
    QList<int> widths;
    for (int k = 0; k < texts.size(); ++k) {
        p.setFontName(k == 2 ? "Courier New" : "Arial");
        p.setFontHeight(-(50 + 30 * k));
        // The extent is taken with the same font just before drawing, in device pixels.
        widths << p.textExtent(texts[k]).width();
        p.textOut(600, 600 + 400 * k, texts[k]);
    }
    p.endDoc();

    const QList<Word> words = pdfWords(pdf);
    for (int k = 0; k < texts.size(); ++k) {
        const Word *w = findWord(words, texts[k]);
        ASSERT_NE(w, nullptr) << texts[k].toStdString();
        // The printer keeps its default resolution here, so pixels convert at 72 /
        // defaultResolution; the PDF box must match the measured width within half a point.
        EXPECT_NEAR(w->xMax - w->xMin, widths[k] * 72.0 / QtPrinter::defaultResolution, 0.5)
            << texts[k].toStdString();
    }
}
