/*
 * Converts between Windows-1250 file bytes and Qt strings. Reading decodes the bytes and turns
 * every CR, LF or CR LF into '\n', and the line readers then split on it. Writing turns '\n' into
 * CR LF, encodes, and hands the bytes to writeWholeFile.
 */
#include "platform/files/textfile.h"

#include "platform/files/safefile.h"
#include "platform/text/cp1250.h"

namespace platform {

QStringList splitTextLines(const QString &text)
{
    // A break at the very end ends the last line; it starts no empty one.
    QStringList lines = unifyLineBreaks(text).split(QLatin1Char('\n'));
    // "" splits to [""], which becomes no lines, and "a\n" gives ["a",""] and then ["a"]; only one
    // trailing empty string goes, so "\n\n" keeps two empty lines.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList readTextLines(const QString &path)
{
    return textLines(readWholeFile(path));
}

QStringList textLines(const QByteArray &fileBytes)
{
    return splitTextLines(fromCp1250(fileBytes));
}

void writeTextLines(const QString &path, const QStringList &lines)
{
    // An empty list joins to an empty string, so the file is written empty.
    writeWholeFile(path, toCp1250(lines.join(QStringLiteral("\r\n"))));
}

QString unifyLineBreaks(const QString &text)
{
    QString out;
    // Output is never longer than input: a CR LF shrinks to one character, and everything else
    // maps one to one.
    out.reserve(text.size());
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out.append(QLatin1Char('\n'));
            // Only a CR followed by LF merges into one break; "\n\r" stays two.
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

QString readWholeText(const QString &path)
{
    return wholeText(readWholeFile(path));
}

QString wholeText(const QByteArray &fileBytes)
{
    return unifyLineBreaks(fromCp1250(fileBytes));
}

void writeWholeText(const QString &path, const QString &text)
{
    QString crlf = text;
    // A final '\n' becomes a final CR LF, so wholeText followed by this keeps a file's last break.
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    writeWholeFile(path, toCp1250(crlf));
}

} // namespace platform
