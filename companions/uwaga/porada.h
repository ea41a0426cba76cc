#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The tip of the day and its show flag, both in the folder "Uwaga". QtCore only.
namespace uwaga {

QString tipFilePath(const QString &dataDirectory);
QString showFlagPath(const QString &dataDirectory);

// The flag byte that keeps the window from coming; any other byte shows it.
constexpr std::uint8_t hideWindow = 0;
constexpr std::uint8_t showWindow = 1;

// Lines joined by CR LF in Windows-1250; IoError when the file cannot be read or written.
QStringList readTip(const QString &path);
void writeTip(const QString &path, const QStringList &lines);

// The tip as it was read: its bytes and the lines the memo shows of them.
struct LoadedTip {
    QByteArray bytes;
    QStringList lines;
};
LoadedTip loadTip(const QString &path);
LoadedTip tipOf(const QByteArray &fileBytes);
// Lines that are still the loaded ones go back as the loaded bytes, so a close without an
// edit leaves the file as it was (its final break and line breaks of any kind included).
void writeTip(const QString &path, const QStringList &lines, const LoadedTip &loaded);

// A missing flag file is created holding 1.
void createShowFlagWhenMissing(const QString &path);
// The file's first byte; IoError 100 when it is empty.
std::uint8_t readShowFlag(const QString &path);
// The same from bytes already read from path (named in the error).
std::uint8_t showFlagOf(const QByteArray &fileBytes, const QString &path);
// Rewrites the file with exactly one byte.
void writeShowFlag(const QString &path, bool show);

} // namespace uwaga
