#pragma once

#include "platform/system/programstarter.h"

namespace platform {

// Splits the line, looks the program up in programFolders() and starts it detached, without a
// shell, in the current directory.
class DetachedProgramStarter : public ProgramStarter
{
public:
    StartResult start(const QString &commandLine) override;
};

} // namespace platform
