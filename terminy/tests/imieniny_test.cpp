/*
 * Checks the name-day table and the weekday helpers. It covers entries for chosen dates and empty
 * entries for dates that cannot exist or fall outside months 1..12 and days 1..31. It also checks
 * the shape of every entry over a leap year, a table that was never filled, and weekday numbers
 * counted from Sunday as 1, with their Polish names.
 */
#include "terminy/imieniny.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using terminy::NameDayTable;

namespace {
// A table stays empty until Fill() is called, so every case builds one here.
NameDayTable filled()
{
    NameDayTable table;
    table.Fill();
    return table;
}
} // namespace

TEST(NameDayTable, QuotedDates)
{
    const NameDayTable table = filled();
    const struct {
        int month, day;
        const char *entry;
    } cases[] = {
        {1, 1, "Maria,Mieczysław"},       {1, 6, "Kacper,Melchior,Baltazar"}, {2, 14, "Walenty,Zenon"},
        {2, 28, "Makary,Roman"},          {3, 1, "Albin,Antonina"},           {11, 1, "Wszystkich Świętych"},
        {12, 24, "Adam,Ewa"},             {12, 25, "Boże Narodzenie"},        {12, 31, "Melania,Sylwester"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(table.entry(c.month, c.day), QString::fromUtf8(c.entry)) << c.month << "-" << c.day;
}

TEST(NameDayTable, ImpossibleDatesAndOutsideTheTableAreEmpty)
{
    const NameDayTable table = filled();
    // February 30, day 31 of the short months, month or day 0, 13 or 32, and negative values all
    // give empty entries.
    const std::pair<int, int> cases[] = {{2, 30}, {2, 31}, {4, 31}, {6, 31}, {9, 31}, {11, 31},
                                         {0, 1},  {13, 1}, {1, 0},  {1, 32}, {-1, -1}};
    for (const auto &[month, day] : cases)
        EXPECT_TRUE(table.entry(month, day).isEmpty()) << month << "-" << day;
}

TEST(NameDayTable, EveryDateOfALeapYearHoldsNamesInTheirForm)
{
    const NameDayTable table = filled();
    const QRegularExpression twoNames(QStringLiteral("^\\p{Lu}\\p{Ll}+,\\p{Lu}\\p{Ll}+$"));
    // These three dates hold three names or a feast name instead of two names.
    const QSet<QString> exceptions{QStringLiteral("1-6"), QStringLiteral("11-1"), QStringLiteral("12-25")};
    // 2024 is a leap year, so the loop also reaches 2-29. It stops once addDays steps into 2025.
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
        const QString entry = table.entry(d.month(), d.day());
        const QString key = QStringLiteral("%1-%2").arg(d.month()).arg(d.day());
        // Each entry is 8 to 24 characters long.
        EXPECT_GE(entry.size(), 8) << key.toStdString();
        EXPECT_LE(entry.size(), 24) << key.toStdString();
        if (!exceptions.contains(key)) {
            EXPECT_TRUE(twoNames.match(entry).hasMatch()) << key.toStdString() << " " << entry.toStdString();
        }
    }
    EXPECT_TRUE(twoNames.match(table.entry(2, 29)).hasMatch());
}

TEST(NameDayTable, EmptyUntilFilled)
{
    NameDayTable table;
    EXPECT_TRUE(table.entry(1, 1).isEmpty());
}

TEST(Weekdays, NumberFromSundayAndName)
{
    const struct {
        QDate date;
        int number;
        const char *name;
    } cases[] = {
        {QDate(2024, 3, 3), 1, "niedziela"}, {QDate(2007, 3, 5), 2, "poniedziałek"},
        {QDate(2024, 3, 5), 3, "wtorek"},    {QDate(2024, 3, 6), 4, "środa"},
        {QDate(2024, 2, 29), 5, "czwartek"}, {QDate(2024, 3, 8), 6, "piątek"},
        {QDate(2025, 3, 1), 7, "sobota"},
    };
    // Sunday is 1 and Saturday 7. 2007-03-05 is a Monday, hence 2.
    for (const auto &c : cases) {
        EXPECT_EQ(terminy::weekdayNumber(c.date), c.number) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(terminy::weekdayName(c.number), QString::fromUtf8(c.name));
    }
    // Numbers outside 1..7 give an empty name.
    EXPECT_TRUE(terminy::weekdayName(0).isEmpty());
    EXPECT_TRUE(terminy::weekdayName(8).isEmpty());
}
