/*
 * Fills a 12 by 31 name-day array from the generated entries, each cut to 50, and reads it back by
 * month and day, empty outside the range. Also numbers and names the Polish weekdays.
 */
#include "terminy/imieniny.h"

#include "platform/text/countedtext.h"

namespace terminy {
namespace {

struct NameDay {
    int month;
    int day;
    const char *names; // UTF-8
};

// Generated at configure time from imieniny.tsv, in calendar order.
constexpr NameDay kNameDays[] = {
#include "imieniny_table.inc"
};

} // namespace

void NameDayTable::Fill()
{
    for (const NameDay &d : kNameDays)
        m_entries[std::size_t((d.month - 1) * 31 + (d.day - 1))] =
            platform::CountedText::cut(QString::fromUtf8(d.names), kCapacity);
}

QString NameDayTable::entry(int month, int day) const
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return QString();
    return m_entries[std::size_t((month - 1) * 31 + (day - 1))];
}

int weekdayNumber(const QDate &date)
{
    // QDate counts Monday as 1 and Sunday as 7.
    return date.dayOfWeek() % 7 + 1;
}

QString weekdayName(int number)
{
    static const char *const names[] = {"niedziela", "poniedziałek", "wtorek", "środa",
                                        "czwartek",  "piątek",       "sobota"};
    if (number < 1 || number > 7)
        return QString();
    return QString::fromUtf8(names[number - 1]);
}

} // namespace terminy
