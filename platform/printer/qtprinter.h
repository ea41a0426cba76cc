#pragma once

#include "platform/printer/printer.h"

#include <QPageLayout>
#include <QPainter>
#include <memory>

class QPrinter;

namespace platform {

// The printer object on a QPrinter: a system printer or a PDF file, as the print dialog
// leaves it configured.
class QtPrinter : public Printer
{
public:
    // QPrinter's high-resolution default for PDF is 1200 dpi; the suite prints at 600
    // unless told otherwise.
    static constexpr int defaultResolution = 600;

    QtPrinter();
    ~QtPrinter() override;

    // For the print dialog, which chooses the printer, the output file and the page.
    QPrinter *qprinter() { return m_printer.get(); }
    // Pixels per inch of the output, a printer's or a file's alike.
    void setResolution(int dpi);

    int dpiX() const override;
    int dpiY() const override;
    int pageWidth() const override;
    int pageHeight() const override;
    Orientation orientation() const override;

protected:
    void applyOrientation(Orientation orientation) override;
    void startDocument() override;
    void finishDocument() override;
    void startPage() override;
    void dropDocument() override;
    void drawRectangle(int x1, int y1, int x2, int y2) override;
    void drawText(int x, int y, const QString &text) override;
    void drawStretched(const QRect &target, const QImage &image) override;
    QSize measureText(const QString &text) const override;

private:
    QPageLayout printableLayout() const;

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
};

} // namespace platform
