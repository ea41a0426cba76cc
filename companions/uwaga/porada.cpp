/*
 * Reads and writes the tip file and the one-byte show flag in the data folder's "Uwaga" directory.
 * A tip is kept as a LoadedTip, its bytes and its lines, so that the three-argument writeTip can
 * put the exact bytes back when the lines are unchanged and otherwise writes the lines through the
 * text-file writer. The flag is only the file's first byte, and an empty file raises IoError
 * ReadBeyondEnd instead of giving a value.
 */
#include "companions/uwaga/porada.h"

#include "platform/files/ioerror.h"
#include "platform/files/paths.h"
#include "platform/files/safefile.h"
#include "platform/files/textfile.h"
#include "platform/text/cp1250.h"

namespace uwaga {

QString tipFilePath(const QString &dataDirectory)
{
    // The two paths spell the folder differently; the tests expect both to resolve to the one
    // existing folder, whatever its case.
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
    return tipOf(platform::readWholeFile(path));
}

LoadedTip tipOf(const QByteArray &fileBytes)
{
    LoadedTip tip;
    tip.bytes = fileBytes;
    // Per the tests, "jeden\ndwa\r\ntrzy\r\n" gives three lines, so a final break adds no empty
    // line.
    tip.lines = platform::textLines(fileBytes);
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
    // A missing file throws IoError from the read; extra bytes after the first are never looked
    // at.
    return showFlagOf(platform::readWholeFile(path, 1), path);
}

std::uint8_t showFlagOf(const QByteArray &bytes, const QString &path)
{
    if (bytes.isEmpty())
        throw platform::IoError(platform::IoError::ReadBeyondEnd, platform::IoError::Operation::Read, path);
    // The cast keeps 0xFF as 255, not -1.
    return static_cast<std::uint8_t>(bytes.at(0));
}

void writeShowFlag(const QString &path, bool show)
{
    // Longer content is replaced, so the file always ends up one byte long.
    platform::writeWholeFile(path, QByteArray(1, char(show ? showWindow : hideWindow)));
}

} // namespace uwaga
