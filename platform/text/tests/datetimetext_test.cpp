/*
 * Checks the date and time texts for the C locale and for Polish in Poland, whose short date
 * separates with '.' and whose long time the test expects as 24-hour.
 */
#include "platform/text/datetimetext.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DateTimeText, ShortDateUsesTheSystemSeparator)
{
    const QDate date(2024, 3, 5);
    EXPECT_EQ(shortDateText(date, QLocale::c()), QStringLiteral("05/03/2024"));
    EXPECT_EQ(shortDateText(date, QLocale(QLocale::Polish, QLocale::Poland)), QStringLiteral("05.03.2024"));
}

TEST(DateTimeText, LongTimeIs24HourInCAndPolish)
{
    const QTime time(18, 7, 9);
    EXPECT_EQ(longTimeText(time, QLocale::c()), QStringLiteral("18:07:09"));
    EXPECT_EQ(longTimeText(time, QLocale(QLocale::Polish, QLocale::Poland)), QStringLiteral("18:07:09"));
    EXPECT_EQ(longTimeText(QTime(0, 0, 0), QLocale::c()), QStringLiteral("00:00:00"));
}
