#pragma once

#include "platform/printer/canvasfont.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QFontMetrics;
class QPainter;

namespace platform {

// Canvas drawing on any QPainter, in device pixels; shared by the printer backend and
// image-backed checks of what it draws.
void paintRectangle(QPainter &painter, int x1, int y1, int x2, int y2, quint32 penColor,
                    quint32 brushColor);
// The box paintText paints for `text`: its advance by the font's ascent plus descent.
QSize textBox(const QFontMetrics &metrics, const QString &text);
void paintText(QPainter &painter, int x, int y, const QString &text, const QFont &font,
               quint32 fontColor, quint32 brushColor);
void paintStretched(QPainter &painter, const QRect &target, const QImage &image);

} // namespace platform
