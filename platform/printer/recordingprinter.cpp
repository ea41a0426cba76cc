/*
 * Test printer that appends a RecordedCall for each hook the Printer base forwards, capturing the
 * pen, brush and font in force at that moment. The page size is stored in portrait and swapped for
 * landscape. Resolution and page size can change at any time without being recorded. Text is
 * measured with the same font conversion the QtPrinter uses, but with no paint device given.
 */
#include "platform/printer/recordingprinter.h"

#include "platform/printer/canvaspainting.h"

#include <QFontMetrics>

namespace platform {

RecordingPrinter::RecordingPrinter(int dpi, QSize portraitPageSize)
    : m_dpiX(dpi), m_dpiY(dpi), m_pageSize(portraitPageSize)
{
}

void RecordingPrinter::setResolution(int dpiX, int dpiY)
{
    m_dpiX = dpiX;
    m_dpiY = dpiY;
}

void RecordingPrinter::setPageSize(QSize portraitPageSize)
{
    m_pageSize = portraitPageSize;
}

QList<RecordedCall> RecordingPrinter::calls(RecordedCall::Kind kind) const
{
    QList<RecordedCall> result;
    for (const RecordedCall &c : m_calls)
        if (c.kind == kind)
            result.append(c);
    return result;
}

int RecordingPrinter::pageWidth() const
{
    // Landscape swaps the sides, so the default 4761 by 6816 portrait page reports a width of
    // 6816.
    return m_orientation == Orientation::Landscape ? m_pageSize.height() : m_pageSize.width();
}

int RecordingPrinter::pageHeight() const
{
    return m_orientation == Orientation::Landscape ? m_pageSize.width() : m_pageSize.height();
}

void RecordingPrinter::applyOrientation(Orientation orientation)
{
    m_orientation = orientation;
    // Orientation changes are recorded too; the base forwards them only outside a document, so
    // they appear between documents.
    m_calls.append(RecordedCall::setOrientation(orientation));
}

void RecordingPrinter::startDocument()
{
    m_calls.append(RecordedCall::beginDoc());
}

void RecordingPrinter::finishDocument()
{
    m_calls.append(RecordedCall::endDoc());
}

void RecordingPrinter::startPage()
{
    m_calls.append(RecordedCall::newPage());
}

void RecordingPrinter::dropDocument()
{
    m_calls.append(RecordedCall::abortDoc());
}

void RecordingPrinter::drawRectangle(int x1, int y1, int x2, int y2)
{
    m_calls.append(RecordedCall::rectangle(x1, y1, x2, y2, penColor(), brushColor()));
}

void RecordingPrinter::drawText(int x, int y, const QString &text)
{
    m_calls.append(RecordedCall::textOut(x, y, text, font(), brushColor()));
}

void RecordingPrinter::drawStretched(const QRect &target, const QImage &image)
{
    // Only the image's size is kept, so the image's contents never affect comparisons.
    m_calls.append(RecordedCall::stretchDraw(target, image.size()));
}

QSize RecordingPrinter::measureText(const QString &text) const
{
    return textBox(QFontMetrics(canvasQFont(font(), dpiY())), text);
}

} // namespace platform
