#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Plain text files in Windows-1250. CR, LF and CR LF each end a line; a final break adds no
// empty line.
QStringList readTextLines(const QString &path);
QStringList splitTextLines(const QString &text);

// Lines joined by CR LF, no break after the last.
void writeTextLines(const QString &path, const QStringList &lines);

} // namespace platform
