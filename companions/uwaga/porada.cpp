#include "companions/uwaga/porada.h"

#include "platform/files/ioerror.h"
#include "platform/files/paths.h"
#include "platform/files/safefile.h"
#include "platform/files/textfile.h"

namespace uwaga {

QString tipFilePath(const QString &dataDirectory)
{
    return platform::dataPath(dataDirectory, QStringLiteral("\\Uwaga\\uwaga.dat"));
}

QString showFlagPath(const QString &dataDirectory)
{
    return platform::dataPath(dataDirectory, QStringLiteral("\\UWAGA\\wlacz.dat"));
}

QStringList readTip(const QString &path)
{
    return platform::readTextLines(path);
}

void writeTip(const QString &path, const QStringList &lines)
{
    platform::writeTextLines(path, lines);
}

void createShowFlagWhenMissing(const QString &path)
{
    if (!platform::fileExists(path))
        writeShowFlag(path, true);
}

std::uint8_t readShowFlag(const QString &path)
{
    const QByteArray bytes = platform::readWholeFile(path, 1);
    if (bytes.isEmpty())
        throw platform::IoError(platform::IoError::ReadBeyondEnd, platform::IoError::Operation::Read, path);
    return static_cast<std::uint8_t>(bytes.at(0));
}

void writeShowFlag(const QString &path, bool show)
{
    platform::writeWholeFile(path, QByteArray(1, char(show ? showWindow : hideWindow)));
}

} // namespace uwaga
