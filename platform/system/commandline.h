#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The programs build their command lines in a 200-character buffer; a longer line is refused
// rather than cut, since a cut could fall inside a quoted argument.
constexpr int maxCommandLineLength = 200;

// A command line split into the program to look up and its arguments.
struct CommandLine
{
    QString program;
    QStringList arguments;
};

// Splits a line by the Windows rules: the program name runs to the first blank outside quotes
// (quotes in it only group), a trailing ".exe" in any case is dropped; the arguments follow
// the C runtime rules for blanks, quotes, "" inside quotes and backslashes before a quote.
CommandLine splitCommandLine(const QString &line);

} // namespace platform
