/*
 * Returns fixed maker details as strings and the photograph from a Qt resource. Only the download
 * server can change: at build time through SUITE_DOWNLOAD_SERVER, or at run time through the
 * environment.
 */
#include "platform/system/systemsettings.h"

#include <QFile>

#ifndef SUITE_DOWNLOAD_SERVER
// Used only when the build does not define SUITE_DOWNLOAD_SERVER itself.
#define SUITE_DOWNLOAD_SERVER "pobieranie.quorlin.example"
#endif

namespace platform {

QString downloadServer()
{
    // Trimmed first, so a value of only blanks counts as unset and the build-time default is used.
    const QString fromEnvironment = qEnvironmentVariable("QUORLIN_DOWNLOAD_SERVER").trimmed();
    return fromEnvironment.isEmpty() ? QStringLiteral(SUITE_DOWNLOAD_SERVER) : fromEnvironment;
}

QString makerName()
{
    return QStringLiteral("Quorlin Oprogramowanie s.c.");
}

QString makerStreet()
{
    return QStringLiteral("ul. Jarzębinowa 14/2");
}

QString makerTown()
{
    return QStringLiteral("64-999 Borówkowo Wielkie");
}

QString makerPhone()
{
    return QStringLiteral("61 555 01 27");
}

QString makerWebAddress()
{
    return QStringLiteral("www.quorlin.example");
}

QString makerMailAddress()
{
    return QStringLiteral("biuro@quorlin.example");
}

QString makerCopyright()
{
    return QStringLiteral("Copyright © Quorlin Oprogramowanie s.c.");
}

QString makerPhotographPath()
{
    return QStringLiteral(":/platform/system/maker.jpg");
}

QByteArray makerPhotograph()
{
    QFile file(makerPhotographPath());
    // An unreadable resource gives empty bytes instead of an error, so callers must handle an
    // empty photograph.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace platform
