#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Host (and optional port) of the maker's HTTP server, without a scheme. The build-time default
// gives way to the environment variable QUORLIN_DOWNLOAD_SERVER when that is set and not empty.
QString downloadServer();

// The maker's details, shown on the maker's card, in the copyright label and the update messages.
QString makerName();
QString makerStreet();
QString makerTown(); // postal code and town
QString makerPhone();
QString makerWebAddress(); // host name without a scheme
QString makerMailAddress();
QString makerCopyright();

// The maker's photograph: a JPEG held as a Qt resource (readable with QFile), and its bytes.
QString makerPhotographPath();
QByteArray makerPhotograph();

} // namespace platform
