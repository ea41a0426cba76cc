/*
 * Records each command line with its split and its answer. Over-long lines get TooLong whatever
 * setResult() chose, and nothing is started.
 */
#include "platform/system/recordingprogramstarter.h"

#include "platform/system/commandline.h"

namespace platform {

StartResult RecordingProgramStarter::start(const QString &commandLine)
{
    // Split even for over-long lines, so the recorded call still shows program and arguments.
    const CommandLine split = splitCommandLine(commandLine);
    const StartResult result =
        commandLine.size() > maxCommandLineLength ? StartResult::TooLong : m_result;
    m_calls.append({commandLine, split.program, split.arguments, result});
    return result;
}

} // namespace platform
