#include "platform/ui/glyphs.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace platform {

QIcon glyphIcon(const QString &symbol, const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int inset = size / 12;
    const QRect square(inset, inset, size - 2 * inset, size - 2 * inset);
    painter.fillRect(square, colour);
    painter.setPen(colour.darker(130));
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    // The application's own font: no further font to look up and load.
    painter.setFont(QFont());
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, symbol);
    painter.end();
    return QIcon(pixmap);
}

} // namespace platform
