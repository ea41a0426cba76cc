#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace platform {

// The system's date separator: the first separator of the locale's short date format.
QChar dateSeparator(const QLocale &locale = QLocale::system());

// The program-wide short date format "dd/mm/yyyy", "/" being the system's date separator.
QString shortDateText(const QDate &date, const QLocale &locale = QLocale::system());

// The system's long time format: hours, minutes and seconds with the locale's separator,
// 24-hour unless the locale writes an AM/PM marker.
QString longTimeText(const QTime &time, const QLocale &locale = QLocale::system());

} // namespace platform
