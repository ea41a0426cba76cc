#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Plain text files in Windows-1250. CR, LF and CR LF each end a line; a final break adds no
// empty line.
QStringList readTextLines(const QString &path);
// The lines of a file's bytes.
QStringList textLines(const QByteArray &fileBytes);
QStringList splitTextLines(const QString &text);

// Lines joined by CR LF, no break after the last.
void writeTextLines(const QString &path, const QStringList &lines);

// A whole file as one text: each CR, LF or CR LF becomes '\n', a final break included.
QString readWholeText(const QString &path);
QString wholeText(const QByteArray &fileBytes);
QString unifyLineBreaks(const QString &text);
// The text with each '\n' written as CR LF, nothing added after the last line.
void writeWholeText(const QString &path, const QString &text);

} // namespace platform
