/*
 * Helpers for one day's planner file: the label of each quarter-hour slot, the date text that
 * names the file, the file's path, opening the file into a DayPlan buffer, and the count line
 * shown under the grid.
 */
#include "terminy/dayplan.h"

#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"

namespace terminy {

QString slotLabel(int row)
{
    // Row 73 gives 6*60 + 15*72 = 1440, which wraps to 0, so "00:00". Row 96 gives 1785 % 1440 =
    // 345, so "05:45".
    const int minutes = (6 * 60 + 15 * (row - 1)) % (24 * 60);
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString dayDateText(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString dayFilePath(const QString &dataDirectory, const QString &dateText)
{
    return platform::dataPath(dataDirectory, QStringLiteral("\\TERMINARZ\\") + dateText + QStringLiteral(".dat"));
}

void openDayFile(const QString &path, DayPlan &buffer)
{
    if (!platform::fileExists(path))
        platform::SingleRecordFile::write(path, buffer.record);
    platform::SingleRecordFile::read(path, buffer.record);
}

QString countLine(const QString &dateText, int taskCount)
{
    return QStringLiteral("Liczba zdefiniowanych zadań w terminarzu na ") + dateText + QStringLiteral(" to ")
           + QString::number(taskCount);
}

} // namespace terminy
