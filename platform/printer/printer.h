#pragma once

#include "platform/printer/canvasfont.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace platform {

enum class Orientation { Portrait, Landscape };

// Device pixels farther than this from the origin lie on no page. Positions that stored
// numbers give may go anywhere; the canvas draws nothing that reaches beyond, so that the
// rectangle sums of the painting code (a width, a far corner) never overflow.
constexpr int farthestPixel = 1'000'000'000;

// The printer object: page metrics, the document and its canvas. All coordinates are
// device pixels with the origin at the top-left corner of the printable area.
//
// Canvas settings (font, pen, brush) and the orientation stay on the object from one
// document to the next. Drawing outside a document draws nothing.
class Printer
{
public:
    Printer() = default;
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;
    virtual ~Printer();

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // Printable area.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;

    virtual Orientation orientation() const = 0;
    // Throws PrinterError while a document is open.
    void setOrientation(Orientation orientation);

    // Each throws PrinterError when the document is in the wrong state or the device fails.
    void beginDoc();
    void endDoc();
    void newPage();
    // Drops the open document, if any; never throws.
    void abortDoc();
    bool printing() const { return m_printing; }

    const CanvasFont &font() const { return m_font; }
    // An empty name leaves the name as it is.
    void setFont(const CanvasFont &font);
    void setFontName(const QString &name);
    void setFontHeight(int height);
    void setFontStyle(int style);
    void setFontColor(quint32 color);

    quint32 penColor() const { return m_penColor; }
    void setPenColor(quint32 color) { m_penColor = color; }
    quint32 brushColor() const { return m_brushColor; }
    void setBrushColor(quint32 color) { m_brushColor = color; }

    // Outlined with a pen one device pixel wide and filled with the brush; the right and
    // bottom edges (x2, y2) lie just outside.
    void rectangle(int x1, int y1, int x2, int y2);
    // Top-left corner of the text at (x, y), on a box painted in the brush colour.
    void textOut(int x, int y, const QString &text);
    // The box textOut paints for `text` in the current font, in device pixels: the text's
    // advance by the font's ascent plus descent. Works outside a document too.
    QSize textExtent(const QString &text) const { return measureText(text); }
    void stretchDraw(const QRect &target, const QImage &image);

protected:
    virtual void applyOrientation(Orientation orientation) = 0;
    virtual void startDocument() = 0;
    virtual void finishDocument() = 0;
    virtual void startPage() = 0;
    virtual void dropDocument() = 0;
    virtual void drawRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void drawText(int x, int y, const QString &text) = 0;
    virtual void drawStretched(const QRect &target, const QImage &image) = 0;
    virtual QSize measureText(const QString &text) const = 0;

private:
    CanvasFont m_font;
    quint32 m_penColor = black;
    quint32 m_brushColor = white;
    bool m_printing = false;
};

} // namespace platform
