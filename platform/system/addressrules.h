#pragma once

#include <QString>

namespace platform {

// What the desktop may be asked to open for an address: a web or mail address as given
// (trimmed), a bare host name such as www.example.pl as "http://" + it, and otherwise the
// empty text. A local path, a file: address, a program name or any other scheme opens nothing,
// so an address typed into a contact can never run a program.
QString addressToOpen(const QString &address);

} // namespace platform
