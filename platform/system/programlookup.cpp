/*
 * Finds the executable a command line names. programFolders() builds the ordered search list from
 * the program's own folder, the current directory and PATH. findProgram() returns the first
 * executable regular file in that list, or checks a name with a slash directly.
 */
#include "platform/system/programlookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool isExecutableFile(const QString &path)
{
    // stat() follows symbolic links, so a link to an executable file counts; a directory passes
    // access(X_OK) but fails S_ISREG.
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    return ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode)
        && ::access(native.constData(), X_OK) == 0;
}

QString ownFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Library code may run before an application object exists (tools, tests).
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

QStringList programFolders()
{
    QStringList folders;
    const QString own = ownFolder();
    // An empty own folder, as when /proc/self/exe cannot be resolved, is left out instead of being
    // searched as an empty path.
    if (!own.isEmpty())
        folders << own;
    folders << QDir::currentPath();
    const QString path = qEnvironmentVariable("PATH");
    // Empty PATH parts are dropped, so "a::b" gives only a and b and adds no extra
    // current-directory entry.
    for (const QString &entry : path.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << entry;
    return folders;
}

QString findProgram(const QString &name, const QStringList &folders)
{
    if (name.isEmpty())
        return {};
    // A name with a slash is a path, a relative one taken against the current directory; the
    // folders are not searched.
    if (name.contains(QLatin1Char('/'))) {
        return isExecutableFile(name) ? QFileInfo(name).absoluteFilePath() : QString();
    }
    for (const QString &folder : folders) {
        // A relative PATH entry is resolved against the current directory by absoluteFilePath.
        const QString candidate = QDir(folder).absoluteFilePath(name);
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

} // namespace platform
