#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Every data file holds Windows-1250; conversion happens only at the file boundary.
QByteArray toCp1250(const QString &text);
QString fromCp1250(const QByteArray &bytes);
QString fromCp1250(const char *data, int size);

// One character; '?' when the code page cannot hold it.
char cp1250Byte(QChar c);

} // namespace platform
