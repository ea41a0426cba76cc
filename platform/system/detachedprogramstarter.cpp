/*
 * Starts a program from a command line without waiting for it. The length is checked first, so an
 * over-long line is refused before any lookup; then the line is split, the program is found in
 * programFolders(), and QProcess starts it detached.
 */
#include "platform/system/detachedprogramstarter.h"

#include "platform/system/commandline.h"
#include "platform/system/programlookup.h"

#include <QProcess>

namespace platform {

StartResult DetachedProgramStarter::start(const QString &commandLine)
{
    if (commandLine.size() > maxCommandLineLength)
        return StartResult::TooLong;
    const CommandLine split = splitCommandLine(commandLine);
    const QString program = findProgram(split.program, programFolders());
    if (program.isEmpty())
        return StartResult::NotFound;
    return QProcess::startDetached(program, split.arguments) ? StartResult::Started
                                                              : StartResult::Failed;
}

} // namespace platform
