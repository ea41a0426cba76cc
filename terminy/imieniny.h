#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace terminy {

// The Polish name days of every date of a leap year, built into the program.
class NameDayTable
{
public:
    static constexpr int kCapacity = 50;

    // Every possible date from 1 January to 31 December; impossible dates stay empty.
    void Fill();
    // Month 1..12, day 1..31; empty outside the table.
    QString entry(int month, int day) const;

private:
    std::array<QString, 12 * 31> m_entries;
};

// 1 = Sunday ... 7 = Saturday.
int weekdayNumber(const QDate &date);
// "niedziela" ... "sobota"; empty for a number outside 1..7.
QString weekdayName(int number);

} // namespace terminy
