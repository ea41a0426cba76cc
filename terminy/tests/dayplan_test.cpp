/*
 * Checks the day-plan helpers and the fixed-size day record behind them: slot labels, date text,
 * where slot times and tasks sit in the record's bytes, and how openDayFile creates, reads or
 * refuses a day file. The record is 38592 bytes, made of two halves of 96 slots at 201 bytes each.
 * Each slot holds a length byte and then up to 200 text bytes. Slot times fill the first half and
 * tasks the second, from byte 19296. The file tests run in a temporary folder that holds a
 * TERMINARZ subfolder.
 */
#include "terminy/dayplan.h"

#include "platform/files/ioerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using terminy::DayPlan;

// Row 1 is 06:00 and each row adds a quarter hour, so row 73, 72 quarters or 18 hours later, is
// 00:00 and row 96 ends at 05:45.
TEST(SlotLabels, QuarterHoursFromSixWrappingAtMidnight)
{
    const struct {
        int row;
        const char *label;
    } cases[] = {{1, "06:00"}, {2, "06:15"}, {4, "06:45"}, {5, "07:00"}, {16, "09:45"},
                 {17, "10:00"}, {72, "23:45"}, {73, "00:00"}, {74, "00:15"}, {96, "05:45"}};
    for (const auto &c : cases)
        EXPECT_EQ(terminy::slotLabel(c.row), QLatin1String(c.label)) << c.row;
}

// Month and day are zero-padded to two digits, as 2000-10-09 shows.
TEST(DayDateText, YearDashTwoDigitMonthDashTwoDigitDay)
{
    const struct {
        QDate date;
        const char *text;
    } cases[] = {{QDate(2007, 3, 5), "2007-03-05"},
                 {QDate(2024, 12, 31), "2024-12-31"},
                 {QDate(2000, 10, 9), "2000-10-09"},
                 {QDate(2024, 2, 29), "2024-02-29"}};
    for (const auto &c : cases)
        EXPECT_EQ(terminy::dayDateText(c.date), QLatin1String(c.text));
}

TEST(DayPlanRecord, SlotTimesInTheFirstHalfTasksInTheSecond)
{
    DayPlan plan;
    plan.setSlotTime(1, QStringLiteral("06:00"));
    plan.setSlotTime(96, QStringLiteral("05:45"));
    plan.setTask(1, QStringLiteral("Zebranie zarządu"));
    // 250 characters go in but only 200 are kept, and Task(96) returns the cut text.
    plan.setTask(96, QString(250, QLatin1Char('x')));

    // Row 96 starts at 95 * 201 = 19095 in the first half and at 19296 + 19095 = 38391 in the
    // second. The 16-character task takes a length byte 0x10 and one byte per character, 17 bytes
    // in all.
    QByteArray expected(38592, '\0');
    expected.replace(0, 6, QByteArray("\x05" "06:00"));
    expected.replace(95 * 201, 6, QByteArray("\x05" "05:45"));
    expected.replace(19296, 17, QByteArray("\x10" "Zebranie zarz\xB9" "du"));
    // The length byte of the cut task is 200, not 250.
    expected[19296 + 95 * 201] = char(200);
    expected.replace(19296 + 95 * 201 + 1, 200, QByteArray(200, 'x'));
    EXPECT_EQ(plan.record.bytes(), expected);
    EXPECT_EQ(plan.Task(1), QStringLiteral("Zebranie zarządu"));
    EXPECT_EQ(plan.Task(96), QString(200, QLatin1Char('x')));
}

TEST(DayPlanRecord, ShorterTextLeavesTheBytesBehindIt)
{
    DayPlan plan;
    plan.setTask(3, QStringLiteral("abcdef"));
    plan.setTask(3, QStringLiteral("xy"));
    // Only the length byte and two text bytes are rewritten, so "cdef" from the older text stays
    // in the slot. Task reads only as many bytes as the length byte says.
    EXPECT_EQ(plan.record.bytes().mid(DayPlan::taskOffset(3), 8), QByteArray("\x02xycdef\0", 8));
    EXPECT_EQ(plan.Task(3), QStringLiteral("xy"));
}

class DayFileTest : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary folder with the day folder in it.
    void SetUp() override { QDir(dir.path()).mkdir(QStringLiteral("TERMINARZ")); }
    QByteArray bytes(const QString &path)
    {
        QFile f(path);
        // "<missing>" can never equal a 38592-byte record, so a file that cannot be opened fails
        // the compare.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

TEST_F(DayFileTest, PathNamesTheDayInTheFolder)
{
    // The expected path takes the spelling of the folder that exists on disk, "Terminarz", not the
    // upper-case name.
    QDir(dir.path()).rmdir(QStringLiteral("TERMINARZ"));
    QDir(dir.path()).mkdir(QStringLiteral("Terminarz"));
    EXPECT_EQ(terminy::dayFilePath(dir.path(), QStringLiteral("2007-03-05")),
              dir.path() + QStringLiteral("/Terminarz/2007-03-05.dat"));
}

TEST_F(DayFileTest, MissingFileIsMadeFromTheBufferThenRead)
{
    const QString path = terminy::dayFilePath(dir.path(), QStringLiteral("2007-03-05"));
    DayPlan buffer;
    // With no file present, the buffer's all-zero record is written out first and then read back.
    terminy::openDayFile(path, buffer);
    EXPECT_EQ(bytes(path), QByteArray(38592, '\0'));
    EXPECT_EQ(buffer.record.bytes(), QByteArray(38592, '\0'));
}

TEST_F(DayFileTest, ExistingFileIsReadWhole)
{
    const QString path = terminy::dayFilePath(dir.path(), QStringLiteral("2007-03-05"));
    QByteArray stored(38592, '\0');
    // Task row 2 starts at 19296 + 201 = 19497.
    stored.replace(19296 + 201, 4, QByteArray("\x03" "abc"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stored);
    }
    DayPlan buffer;
    // The leftover task must be overwritten, because the whole file replaces the buffer.
    buffer.setTask(5, QStringLiteral("left over"));
    terminy::openDayFile(path, buffer);
    EXPECT_EQ(buffer.record.bytes(), stored);
    EXPECT_EQ(buffer.Task(2), QStringLiteral("abc"));
}

TEST_F(DayFileTest, FailuresRaiseTheIoError)
{
    const QString shortFile = terminy::dayFilePath(dir.path(), QStringLiteral("2007-03-06"));
    {
        QFile f(shortFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte short of a full record.
        f.write(QByteArray(38591, '\0'));
    }
    DayPlan buffer;
    try {
        terminy::openDayFile(shortFile, buffer);
        ADD_FAILURE() << "a short file was read";
    } catch (const platform::IoError &e) {
        EXPECT_EQ(e.code(), platform::IoError::ReadBeyondEnd);
    }

    // With the folder gone, opening fails and must not create the folder again.
    QDir(dir.path() + QStringLiteral("/TERMINARZ")).removeRecursively();
    EXPECT_THROW(terminy::openDayFile(terminy::dayFilePath(dir.path(), QStringLiteral("2007-03-05")), buffer),
                 platform::IoError);
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/TERMINARZ")));
}

TEST(CountLine, NamesTheDateAndTheCount)
{
    EXPECT_EQ(terminy::countLine(QStringLiteral("2007-03-05"), 4),
              QStringLiteral("Liczba zdefiniowanych zadań w terminarzu na 2007-03-05 to 4"));
    EXPECT_EQ(terminy::countLine(QStringLiteral("2024-12-31"), 0),
              QStringLiteral("Liczba zdefiniowanych zadań w terminarzu na 2024-12-31 to 0"));
}
