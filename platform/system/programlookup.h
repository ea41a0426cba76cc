#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Where a program named without a folder is looked for, in this order: the running program's
// own folder, the current directory, then each folder of PATH.
QStringList programFolders();

// The first executable regular file called name in folders, as an absolute path; a name with a
// "/" is taken as it stands. Empty when there is none.
QString findProgram(const QString &name, const QStringList &folders);

} // namespace platform
