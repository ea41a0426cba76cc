#include "platform/printer/canvaspainting.h"

#include "platform/printer/printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace platform {
namespace {

bool withinReach(qint64 x, qint64 y)
{
    return x >= -farthestPixel && x <= farthestPixel && y >= -farthestPixel && y <= farthestPixel;
}

// What lies beyond the farthest pixel is on no page: a box cut there looks the same.
int reach(int v)
{
    return std::clamp(v, -farthestPixel, farthestPixel);
}

} // namespace

void paintRectangle(QPainter &painter, int x1, int y1, int x2, int y2, quint32 penColor,
                    quint32 brushColor)
{
    x1 = reach(x1);
    y1 = reach(y1);
    x2 = reach(x2);
    y2 = reach(y2);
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
    const QSize box = textBox(metrics, text);
    if (!withinReach(x, y) || !withinReach(qint64(x) + box.width(), qint64(y) + box.height()))
        return;
    painter.fillRect(QRect(QPoint(x, y), box), canvasColor(brushColor));
    painter.setPen(canvasColor(fontColor));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

void paintStretched(QPainter &painter, const QRect &target, const QImage &image)
{
    if (image.isNull() || target.isEmpty())
        return;
    // Not cut: that would stretch the picture otherwise. A picture reaching so far lies
    // almost all off the page.
    if (!withinReach(target.left(), target.top()) || !withinReach(target.right(), target.bottom()))
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

} // namespace platform
