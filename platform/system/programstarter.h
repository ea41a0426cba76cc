#pragma once

#include <QString>

namespace platform {

enum class StartResult {
    Started,
    NotFound, // no such program; nothing was started
    TooLong,  // the line is longer than maxCommandLineLength; nothing was started
    Failed,   // found, but the system could not start it
};

// Starts a program from a command line and forgets it: no waiting, no result from the
// program. Callers of the old kind ignore the result; it is there for tests and logs.
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;
    virtual StartResult start(const QString &commandLine) = 0;
};

} // namespace platform
