#include "platform/printer/qtprinter.h"

#include "platform/printer/canvaspainting.h"
#include "platform/printer/printererror.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>

namespace platform {
namespace {

// Qt keeps a print device's minimum margins as the device states them, for the sheet
// upright, whatever the page's orientation. A landscape page is the sheet turned a quarter
// anticlockwise: its left edge is the sheet's bottom, its top the sheet's left.
QMarginsF turnedWithThePage(const QPageLayout &layout)
{
    const QMarginsF upright = layout.minimumMargins();
    if (layout.orientation() != QPageLayout::Landscape)
        return upright;
    return {upright.bottom(), upright.left(), upright.top(), upright.right()};
}

} // namespace

QtPrinter::QtPrinter()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Set explicitly: a resolution set by hand survives the dialog's switch between a
    // printer and a file, the mode's default does not.
    m_printer->setResolution(defaultResolution);
}

QtPrinter::~QtPrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

void QtPrinter::setResolution(int dpi)
{
    m_printer->setResolution(dpi);
}

int QtPrinter::dpiX() const
{
    return m_printer->resolution();
}

int QtPrinter::dpiY() const
{
    return m_printer->resolution();
}

QPageLayout QtPrinter::printableLayout() const
{
    // Positions count from the corner of what the device can print on, not from margins
    // of our own: the page margins are the device's minimum ones, nothing more.
    QPageLayout layout = m_printer->pageLayout();
    const QMarginsF minimum = turnedWithThePage(layout);
    layout.setMode(QPageLayout::StandardMode);
    layout.setMinimumMargins(minimum);
    layout.setMargins(minimum);
    return layout;
}

int QtPrinter::pageWidth() const
{
    return printableLayout().paintRectPixels(m_printer->resolution()).width();
}

int QtPrinter::pageHeight() const
{
    return printableLayout().paintRectPixels(m_printer->resolution()).height();
}

Orientation QtPrinter::orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape
               ? Orientation::Landscape
               : Orientation::Portrait;
}

void QtPrinter::applyOrientation(Orientation orientation)
{
    m_printer->setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
}

void QtPrinter::startDocument()
{
    if (!m_printer->isValid())
        throw PrinterError(QStringLiteral("Brak zainstalowanej drukarki"));
    // The dialog may have left margins of its own; the origin is the printable corner. It is
    // moved there on the whole sheet: the printer takes no margins below the upright minimum
    // ones, which a landscape page's turned margins may be.
    const QPoint corner = printableLayout().paintRectPixels(m_printer->resolution()).topLeft();
    m_printer->setFullPage(true);
    if (!m_painter.begin(m_printer.get())) {
        m_printer->setFullPage(false);
        throw PrinterError(QStringLiteral("Nie można rozpocząć drukowania"));
    }
    m_painter.translate(corner);
}

void QtPrinter::finishDocument()
{
    const bool ended = m_painter.end();
    // The next dialog finds the printer as it left it.
    m_printer->setFullPage(false);
    if (!ended)
        throw PrinterError(QStringLiteral("Nie można zakończyć drukowania"));
}

void QtPrinter::startPage()
{
    if (!m_printer->newPage())
        throw PrinterError(QStringLiteral("Nie można rozpocząć nowej strony"));
}

void QtPrinter::dropDocument()
{
    m_printer->abort();
    if (m_painter.isActive())
        m_painter.end();
    m_printer->setFullPage(false);
}

void QtPrinter::drawRectangle(int x1, int y1, int x2, int y2)
{
    paintRectangle(m_painter, x1, y1, x2, y2, penColor(), brushColor());
}

void QtPrinter::drawText(int x, int y, const QString &text)
{
    paintText(m_painter, x, y, text, canvasQFont(font(), dpiY()), font().color, brushColor());
}

void QtPrinter::drawStretched(const QRect &target, const QImage &image)
{
    paintStretched(m_painter, target, image);
}

// Measured on the printer itself, as the painter on it measures what it paints.
QSize QtPrinter::measureText(const QString &text) const
{
    return textBox(QFontMetrics(canvasQFont(font(), dpiY()), m_printer.get()), text);
}

} // namespace platform
