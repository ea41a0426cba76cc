#pragma once

#include <QString>

namespace platform {

// Joins folder with a relative part written as "\Admini\siec.dat", "/Admini/historia.dat" or
// "FONT\font_mavisto.dat". Each existing name is matched without regard to letter case; a
// name that does not exist yet stays as written. The result is a native path.
QString dataPath(const QString &folder, const QString &relative);

// The process's current directory, and changing it (the I/O error, code 3, on failure).
QString currentDirectory();
void setCurrentDirectory(const QString &path);

bool fileExists(const QString &path);
// Deletes a file; false when there was none or it could not be deleted.
bool deleteFile(const QString &path);

} // namespace platform
