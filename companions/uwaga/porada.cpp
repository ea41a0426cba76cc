#include "companions/uwaga/porada.h"

#include "platform/files/ioerror.h"
#include "platform/files/paths.h"
#include "platform/files/safefile.h"
#include "platform/files/textfile.h"
#include "platform/text/cp1250.h"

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
    return loadTip(path).lines;
}

void writeTip(const QString &path, const QStringList &lines)
{
    platform::writeTextLines(path, lines);
}

LoadedTip loadTip(const QString &path)
{
    LoadedTip tip;
    tip.bytes = platform::readWholeFile(path);
    tip.lines = platform::splitTextLines(platform::fromCp1250(tip.bytes));
    return tip;
}

void writeTip(const QString &path, const QStringList &lines, const LoadedTip &loaded)
{
    // An empty memo is one empty line; an empty file, none. Both are the same text.
    if (lines.join(QLatin1Char('\n')) == loaded.lines.join(QLatin1Char('\n')))
        platform::writeWholeFile(path, loaded.bytes);
    else
        writeTip(path, lines);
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
