#pragma once

#include "platform/files/record.h"

#include <QDate>
#include <QString>

namespace terminy {

constexpr int kSlotCount = 96;

// The day file: 96 slot labels, then 96 tasks, each a counted text of 200.
struct DayPlan {
    static constexpr int kSize = 38592;
    static constexpr int kTextCapacity = 200;
    static constexpr int kEntrySize = kTextCapacity + 1;
    static constexpr int kTasksOffset = kSlotCount * kEntrySize;

    platform::Record record{kSize};

    // Rows 1..96.
    QString SlotTime(int row) const { return record.text(slotOffset(row), kTextCapacity); }
    void setSlotTime(int row, const QString &text) { record.setText(slotOffset(row), kTextCapacity, text); }
    QString Task(int row) const { return record.text(taskOffset(row), kTextCapacity); }
    void setTask(int row, const QString &text) { record.setText(taskOffset(row), kTextCapacity, text); }

    static int slotOffset(int row) { return (row - 1) * kEntrySize; }
    static int taskOffset(int row) { return kTasksOffset + (row - 1) * kEntrySize; }
};

// Row r starts at 06:00 plus 15 (r - 1) minutes, wrapping at midnight: "06:00" ... "05:45".
QString slotLabel(int row);

// Year, "-", two-digit month, "-", two-digit day: 2007-03-05.
QString dayDateText(const QDate &date);

// DataDirectory + "\TERMINARZ\" + date text + ".dat".
QString dayFilePath(const QString &dataDirectory, const QString &dateText);

// Reads the day's file into buffer; a missing file is made first from the buffer as it is.
void openDayFile(const QString &path, DayPlan &buffer);

// "Liczba zdefiniowanych zadań w terminarzu na 2007-03-05 to 4"
QString countLine(const QString &dateText, int taskCount);

} // namespace terminy
