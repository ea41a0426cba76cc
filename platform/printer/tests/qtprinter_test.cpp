#include "platform/printer/printererror.h"
#include "platform/printer/qtprinter.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Word
{
    int page;
    QString text;
    double xMin, yMin, xMax, yMax; // points from the top-left of the sheet
};

// The words of a PDF with their boxes, as pdftotext finds them.
QList<Word> pdfWords(const QString &pdf)
{
    QProcess tool;
    tool.start("pdftotext", {"-bbox", pdf, "-"});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());

    QList<Word> words;
    int page = 0;
    static const QRegularExpression token(
        R"re(<page\b|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        words.append({page, m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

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
    p.qprinter()->setOutputFileName(dir.filePath("b.pdf"));
    EXPECT_EQ(p.dpiX(), 300);

    // The page is the printable area in device pixels of that resolution.
    const QRectF area = p.qprinter()->pageRect(QPrinter::DevicePixel);
    EXPECT_EQ(p.pageWidth(), qRound(area.width()));
    EXPECT_EQ(p.pageHeight(), qRound(area.height()));
    EXPECT_GT(p.pageWidth(), 7 * 300);
    EXPECT_LT(p.pageWidth(), qRound(8.5 * 300));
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
        const QPointF origin = p.qprinter()->pageRect(QPrinter::DevicePixel).topLeft();

        // 24 points at either resolution.
        const int em = dpi / 3;
        p.beginDoc();
        p.setFontHeight(-em);
        p.textOut(dpi, 2 * dpi, "Koperta");
        p.textOut(3 * dpi, 4 * dpi, QStringLiteral("Łódź"));
        p.newPage();
        p.textOut(dpi / 2, dpi / 2, "Druga");
        p.endDoc();

        const QList<Word> words = pdfWords(pdf);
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
            EXPECT_NEAR(w->xMin, toPoints(origin.x() + e.x), 2.0) << e.text;
            EXPECT_NEAR(w->yMin, toPoints(origin.y() + e.y), 2.0) << e.text;
            // The cell of a 24-point em, not of 24 pixels or of a 1200 dpi scale.
            EXPECT_GT(w->yMax - w->yMin, 24.0) << e.text;
            EXPECT_LT(w->yMax - w->yMin, 32.0) << e.text;
        }
    }
}

TEST(QtPrinter, MeasuredTextIsAsWideAsOnPaper)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext not installed";

    QTemporaryDir dir;
    const QString pdf = dir.filePath("widths.pdf");
    QtPrinter p;
    p.qprinter()->setOutputFileName(pdf);
    const QStringList texts{QStringLiteral("dziewięćdziesiąt"), QStringLiteral("Słownie"),
                            QStringLiteral("tysiące")};
    p.beginDoc();
    QList<int> widths;
    for (int k = 0; k < texts.size(); ++k) {
        p.setFontName(k == 2 ? "Courier New" : "Arial");
        p.setFontHeight(-(50 + 30 * k));
        widths << p.textExtent(texts[k]).width();
        p.textOut(600, 600 + 400 * k, texts[k]);
    }
    p.endDoc();

    const QList<Word> words = pdfWords(pdf);
    for (int k = 0; k < texts.size(); ++k) {
        const Word *w = findWord(words, texts[k]);
        ASSERT_NE(w, nullptr) << texts[k].toStdString();
        EXPECT_NEAR(w->xMax - w->xMin, widths[k] * 72.0 / QtPrinter::defaultResolution, 0.5)
            << texts[k].toStdString();
    }
}
