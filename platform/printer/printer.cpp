/*
 * Base printer that guards the document state and canvas settings, then forwards to protected
 * virtual hooks that a backend overrides. beginDoc, then any number of newPage calls, then endDoc
 * must come in that order, and a wrong order throws. Drawing calls made outside a document are
 * dropped without error. setOrientation is refused while printing.
 */
#include "platform/printer/printer.h"

#include "platform/printer/printererror.h"

namespace platform {

Printer::~Printer() = default;

void Printer::setOrientation(Orientation orientation)
{
    if (m_printing)
        throw PrinterError(QStringLiteral("Nie można zmienić orientacji w trakcie drukowania"));
    applyOrientation(orientation);
}

void Printer::beginDoc()
{
    if (m_printing)
        throw PrinterError(QStringLiteral("Drukowanie już trwa"));
    startDocument();
    // The flag is set only after startDocument returns, so a device that throws leaves the printer
    // not printing and beginDoc can be tried again.
    m_printing = true;
}

void Printer::endDoc()
{
    if (!m_printing)
        throw PrinterError(QStringLiteral("Drukarka nie drukuje"));
    // The document is over even when the device fails to finish it.
    m_printing = false;
    finishDocument();
}

void Printer::newPage()
{
    if (!m_printing)
        throw PrinterError(QStringLiteral("Drukarka nie drukuje"));
    startPage();
}

void Printer::abortDoc()
{
    if (!m_printing)
        return;
    // The flag is cleared before the backend drops its job, so the state is closed whatever
    // dropDocument does.
    m_printing = false;
    dropDocument();
}

void Printer::setFont(const CanvasFont &font)
{
    const QString name = m_font.name;
    m_font = font;
    if (m_font.name.isEmpty())
        m_font.name = name;
}

void Printer::setFontName(const QString &name)
{
    if (!name.isEmpty())
        m_font.name = name;
}

void Printer::setFontHeight(int height)
{
    m_font.height = height;
}

void Printer::setFontStyle(int style)
{
    // Bits outside the four style flags are discarded, so StyleBold combined with any unknown bit
    // stores only StyleBold.
    m_font.style = style & (StyleBold | StyleItalic | StyleUnderline | StyleStrikeOut);
}

void Printer::setFontColor(quint32 color)
{
    m_font.color = color;
}

void Printer::rectangle(int x1, int y1, int x2, int y2)
{
    if (m_printing)
        drawRectangle(x1, y1, x2, y2);
}

void Printer::textOut(int x, int y, const QString &text)
{
    if (m_printing)
        drawText(x, y, text);
}

void Printer::stretchDraw(const QRect &target, const QImage &image)
{
    if (m_printing)
        drawStretched(target, image);
}

} // namespace platform
