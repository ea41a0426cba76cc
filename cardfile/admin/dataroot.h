// The data root a window works in, with the server folder probe.
#pragma once

#include <QString>

namespace cardfile {

// The data root of a window: the current directory, or the local or server folder that
// "\Admini\siec.dat" names (created with mode 1 when missing); a local folder stored as the
// current directory's own stored form is the current directory. With probeServer in server
// mode, an unreachable server asks whether to switch to local mode; both answers end the
// program.
QString ResolveDataRoot(bool probeServer);

// The four lines of the probe's question, joined by a carriage return.
QString serverUnreachableText();

} // namespace cardfile
