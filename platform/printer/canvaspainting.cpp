#include "platform/printer/canvaspainting.h"

#include <QFontMetrics>
#include <QPainter>
#include <utility>

namespace platform {

void paintRectangle(QPainter &painter, int x1, int y1, int x2, int y2, quint32 penColor,
                    quint32 brushColor)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (w <= 0 || h <= 0)
        return;

    // The outline is the outermost ring of pixels of the box, drawn as filled strips so
    // that it is exactly one device pixel wide on every device and never antialiased.
    const QColor pen = canvasColor(penColor);
    painter.fillRect(QRect(x1, y1, w, h), canvasColor(brushColor));
    painter.fillRect(QRect(x1, y1, w, 1), pen);
    painter.fillRect(QRect(x1, y2 - 1, w, 1), pen);
    painter.fillRect(QRect(x1, y1, 1, h), pen);
    painter.fillRect(QRect(x2 - 1, y1, 1, h), pen);
}

QSize textBox(const QFontMetrics &metrics, const QString &text)
{
    return QSize(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
}

void paintText(QPainter &painter, int x, int y, const QString &text, const QFont &font,
               quint32 fontColor, quint32 brushColor)
{
    if (text.isEmpty())
        return;
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(QRect(QPoint(x, y), textBox(metrics, text)), canvasColor(brushColor));
    painter.setPen(canvasColor(fontColor));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

void paintStretched(QPainter &painter, const QRect &target, const QImage &image)
{
    if (image.isNull() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

} // namespace platform
