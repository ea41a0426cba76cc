/*
 * Reads integers and decimals from typed or stored text without ever failing, taking the longest
 * readable beginning, and formats money amounts; readDecimal measures the valid part itself and
 * then leaves the conversion to Qt in the C locale.
 */
#include "platform/text/numbers.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

// Value of a hexadecimal or decimal digit, or -1 when it is not one or is too large for base: 'a'
// gives 10, so -1 in base 10.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    return v < base ? v : -1;
}

} // namespace

std::int32_t readInteger(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && (text.at(i) == QLatin1Char('$') || text.at(i) == QLatin1Char('x')
                  || text.at(i) == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Accumulated as unsigned 32 bits: an over-long number wraps instead of failing.
    std::uint32_t value = 0;
    int digits = 0;
    for (; i < n; ++i) {
        const int d = digitValue(text.at(i), base);
        if (d < 0)
            break;
        value = value * std::uint32_t(base) + std::uint32_t(d);
        ++digits;
    }
    if (digits == 0)
        return 0;
    // Text after the digits drops the sign: "-5x" gives 5.
    if (i < n)
        return static_cast<std::int32_t>(value);
    // 0u - value negates modulo 2^32, so "-2147483648" ends as INT32_MIN.
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

double readDecimal(const QString &text)
{
    const QByteArray s = text.toLatin1();
    const char *p = s.constData();
    int i = 0;
    // constData is null-terminated, so each scan stops at the end without a size check.
    while (p[i] == ' ')
        ++i;
    const int start = i;
    if (p[i] == '-' || p[i] == '+')
        ++i;
    int mantissaDigits = 0;
    while (p[i] >= '0' && p[i] <= '9') {
        ++i;
        ++mantissaDigits;
    }
    // A point is taken only with digits on one side or both: ".5" and "7." read, "." alone gives
    // 0.
    if (p[i] == '.') {
        int j = i + 1;
        int decimals = 0;
        while (p[j] >= '0' && p[j] <= '9') {
            ++j;
            ++decimals;
        }
        if (mantissaDigits + decimals > 0) {
            mantissaDigits += decimals;
            i = j;
        }
    }
    if (mantissaDigits == 0)
        return 0.0;
    // An exponent counts only when a digit follows, so "1e" reads as 1.
    if (p[i] == 'e' || p[i] == 'E') {
        int j = i + 1;
        if (p[j] == '-' || p[j] == '+')
            ++j;
        if (p[j] >= '0' && p[j] <= '9') {
            while (p[j] >= '0' && p[j] <= '9')
                ++j;
            i = j;
        }
    }
    const QByteArray valid(p + start, i - start);
    const double v = valid.toDouble(); // C locale, whatever the system's

    return std::isfinite(v) ? v : 0.0;
}

QString formatAmount(double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    QString s = QString::number(value, 'f', 2);
    // A small negative such as -0.001 rounds to "-0.00".
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    return s.rightJustified(8, QLatin1Char(' '), false);
}

} // namespace platform
