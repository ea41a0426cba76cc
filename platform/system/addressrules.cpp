#include "platform/system/addressrules.h"

#include <QStringList>

namespace platform {
namespace {

bool hasControlOrBlank(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSpace())
            return true;
    }
    return false;
}

bool isHostCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-');
}

// Labels of letters, digits and hyphens joined by single dots, at least two labels.
bool isBareHost(const QString &host)
{
    const QStringList labels = host.split(QLatin1Char('.'));
    if (labels.size() < 2)
        return false;
    for (const QString &label : labels) {
        if (label.isEmpty())
            return false;
        for (const QChar c : label) {
            if (!isHostCharacter(c))
                return false;
        }
    }
    return true;
}

} // namespace

QString addressToOpen(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty() || hasControlOrBlank(text))
        return {};
    for (const char *scheme : {"http://", "https://", "mailto:"}) {
        const QLatin1String prefix(scheme);
        if (text.startsWith(prefix, Qt::CaseInsensitive))
            return text.size() > prefix.size() ? text : QString();
    }
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const QString host = slash < 0 ? text : text.left(slash);
    return isBareHost(host) ? QStringLiteral("http://") + text : QString();
}

} // namespace platform
