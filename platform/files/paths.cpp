/*
 * Resolves a relative path below a folder, accepting either slash and any letter case. dataPath
 * swaps each part for the directory entry matching it case-insensitively. The remaining functions
 * wrap the current directory, existence checks and unlink; setCurrentDirectory throws IoError when
 * chdir fails.
 */
#include "platform/files/paths.h"

#include "platform/files/ioerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The entry of folder named like name: the exact name first, else one differing only in case.
QString matchEntry(const QString &folder, const QString &name)
{
    // An existing exact name wins without reading the folder; lstat also accepts a dangling
    // symlink.
    const QString exact = folder + QLatin1Char('/') + name;
    struct stat st {};
    if (::lstat(QFile::encodeName(exact).constData(), &st) == 0)
        return name;
    DIR *dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder).constData());
    // A missing or unreadable folder leaves the name as given, so a path is still built for files
    // that do not exist yet.
    if (!dir)
        return name;
    QString found;
    while (dirent *entry = ::readdir(dir)) {
        const QString candidate = QFile::decodeName(entry->d_name);
        // The first match in readdir order is taken; when several entries differ only in case,
        // which one wins is unspecified.
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
            found = candidate;
            break;
        }
    }
    ::closedir(dir);
    return found.isEmpty() ? name : found;
}

} // namespace

QString dataPath(const QString &folder, const QString &relative)
{
    QString result = folder.isEmpty() ? currentDirectory() : folder;
    // Trailing slashes are dropped, but a lone / is kept; for example, /data// becomes /data.
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString base = result == QLatin1String("/") ? QString() : result;
        if (part == QLatin1String("."))
            continue;
        // A .. part is kept literally, neither resolved nor matched. For example, folder /d and
        // Admini\FIRMA.dat give /d/Admini/firma.dat when those are the entries on disk.
        result = base + QLatin1Char('/') + (part == QLatin1String("..") ? part : matchEntry(base, part));
    }
    return result;
}

QString currentDirectory()
{
    return QDir::currentPath();
}

void setCurrentDirectory(const QString &path)
{
    if (::chdir(QFile::encodeName(path).constData()) != 0)
        throw IoError(IoError::PathNotFound, IoError::Operation::ChangeDirectory, path);
}

bool fileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool deleteFile(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

} // namespace platform
