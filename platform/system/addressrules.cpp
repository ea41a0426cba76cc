#include "platform/system/addressrules.h"

#include <QUrl>

namespace platform {
namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            return true;
    }
    return false;
}

bool isLocalPath(const QString &text)
{
    const QChar first = text.front();
    if (first == QLatin1Char('/') || first == QLatin1Char('~') || first == QLatin1Char('.')
        || first == QLatin1Char('\\'))
        return true;
    return text.size() >= 2 && isAsciiLetter(first) && text.at(1) == QLatin1Char(':');
}

// Where the colon after a leading scheme name stands ("name:", the name a letter followed by
// letters, digits, "+", "-" or "."); -1 when the text does not begin with one.
qsizetype schemeColon(const QString &text)
{
    if (!isAsciiLetter(text.front()))
        return -1;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(':'))
            return i;
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != QLatin1Char('+') && c != QLatin1Char('-')
            && c != QLatin1Char('.'))
            return -1;
    }
    return -1;
}

// "intranet:8080" or "www.example.pl:8080/app": digits after the colon, then the end or the
// start of a path, query or fragment, are a port.
bool portFollows(const QString &text, qsizetype colon)
{
    qsizetype i = colon + 1;
    while (i < text.size() && isAsciiDigit(text.at(i)))
        ++i;
    if (i == colon + 1)
        return false;
    return i == text.size() || text.at(i) == QLatin1Char('/') || text.at(i) == QLatin1Char('?')
           || text.at(i) == QLatin1Char('#');
}

} // namespace

QString addressToOpen(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty() || hasControlCharacter(text) || isLocalPath(text))
        return {};
    const qsizetype colon = schemeColon(text);
    const bool web = colon < 0 || portFollows(text, colon);
    const QUrl url(web ? QStringLiteral("http://") + text : text, QUrl::TolerantMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty())
            return {};
    } else if (scheme == QLatin1String("mailto")) {
        if (url.path().isEmpty())
            return {};
    } else {
        return {};
    }
    return QString::fromLatin1(url.toEncoded());
}

} // namespace platform
