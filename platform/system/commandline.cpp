/*
 * Splits a command line in one pass with an index: leading blanks first, then the program name
 * with its own quoting, then arguments under the C runtime rules for blanks, quotes and
 * backslashes.
 */
#include "platform/system/commandline.h"

namespace platform {
namespace {

bool isBlank(QChar c)
{
    // Only space and tab separate words; other whitespace stays inside them.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

CommandLine splitCommandLine(const QString &line)
{
    CommandLine result;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && isBlank(line[i]))
        ++i;

    // The program name: quotes toggle, backslashes are plain characters.
    bool quoted = false;
    for (; i < n; ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && isBlank(c))
            break;
        else
            result.program += c;
    }
    // "C:\Prog\App.EXE" gives C:\Prog\App.
    if (result.program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        result.program.chop(4);

    for (;;) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        QString argument;
        quoted = false;
        while (i < n) {
            const QChar c = line[i];
            if (c == QLatin1Char('\\')) {
                qsizetype slashes = 0;
                while (i < n && line[i] == QLatin1Char('\\')) {
                    ++slashes;
                    ++i;
                }
                if (i < n && line[i] == QLatin1Char('"')) {
                    // Backslashes before a quote are halved: three backslashes and a quote give
                    // one backslash and a literal quote; two give one backslash, and the quote
                    // then opens or closes quoting.
                    argument += QString(slashes / 2, QLatin1Char('\\'));
                    if (slashes % 2 == 1) {
                        argument += QLatin1Char('"');
                        ++i;
                    }
                    // An even count leaves the quote to the quote rule below.
                } else {
                    argument += QString(slashes, QLatin1Char('\\'));
                }
                continue;
            }
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote is one literal quote and quoting continues:
                // "a""b" gives a"b.
                if (quoted && i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                    argument += QLatin1Char('"');
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
                continue;
            }
            if (!quoted && isBlank(c))
                break;
            argument += c;
            ++i;
        }
        // Appended even when empty, so "" stands for an empty argument; an unclosed quote runs to
        // the end of the line.
        result.arguments << argument;
    }
    return result;
}

} // namespace platform
