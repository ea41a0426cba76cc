#include "platform/system/desktopaddressopener.h"

#include "platform/system/addressrules.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace platform {

bool DesktopAddressOpener::open(const QString &address)
{
    const QString target = addressToOpen(address);
    if (target.isEmpty())
        return false;
    const QUrl url = QUrl::fromEncoded(target.toLatin1(), QUrl::StrictMode);
    // The scheme is checked again on the parsed form, so a trick in the text cannot slip past.
    const QString scheme = url.scheme();
    if (!url.isValid()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")
            && scheme != QLatin1String("mailto")))
        return false;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace platform
