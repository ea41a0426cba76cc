/*
 * Builds date and time texts from a locale's own formats but keeps the program's fixed field
 * order: firstSeparator pulls the separator out of the locale's format, and the public functions
 * put it between zero-padded fields.
 */
#include "platform/text/datetimetext.h"

namespace platform {
namespace {

// Returns the first character after a field letter that is neither a field letter nor a quote, so
// "dd.MM.yyyy" gives '.'; a format with no such character gives fallback.
QChar firstSeparator(const QString &format, QChar fallback, const QString &fieldLetters)
{
    bool seenField = false;
    for (QChar c : format) {
        if (fieldLetters.contains(c)) {
            seenField = true;
        } else if (seenField && c != QLatin1Char('\'')) {
            return c;
        }
    }
    return fallback;
}

} // namespace

QChar dateSeparator(const QLocale &locale)
{
    // The C locale has no short date of its own worth taking; it separates with "/".
    if (locale.language() == QLocale::C)
        return QLatin1Char('/');
    return firstSeparator(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'),
                          QStringLiteral("dMy"));
}

QString shortDateText(const QDate &date, const QLocale &locale)
{
    const QChar sep = dateSeparator(locale);
    return QStringLiteral("%1%2%3%2%4")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(sep)
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString longTimeText(const QTime &time, const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    // Twelve-hour only when the long format holds an 'a' or 'A' marker.
    const bool twelveHour = locale.language() != QLocale::C
                            && (format.contains(QLatin1Char('a'), Qt::CaseInsensitive));
    const QChar sep = locale.language() == QLocale::C
                          ? QLatin1Char(':')
                          : firstSeparator(format, QLatin1Char(':'), QStringLiteral("hHm"));
    const QString pattern = twelveHour ? QStringLiteral("h%1mm%1ss AP") : QStringLiteral("HH%1mm%1ss");
    return time.toString(pattern.arg(sep));
}

} // namespace platform
