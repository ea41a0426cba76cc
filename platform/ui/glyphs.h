#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace platform {

// A button glyph drawn on the spot: a short ASCII symbol on a coloured rounded square, in
// the application font. Drawing is far
// cheaper at start-up than decoding a stack of picture files for every button.
QIcon glyphIcon(const QString &symbol, const QColor &colour, int size = 24);

} // namespace platform
