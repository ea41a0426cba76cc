#pragma once

#include <QString>

namespace platform {

// What the desktop may be asked to open for an address typed or downloaded: the address as a
// fully encoded URL (exactly what goes to the desktop's opener), or the empty text when
// nothing may be opened.
// - Blanks around it are dropped; a control character anywhere refuses it.
// - A local path refuses it: it begins with "/", "~", ".", "\" or a drive letter and colon.
// - http:, https: (with a host) and mailto: (with an address) are opened; file: and every
//   other scheme are refused, so an address can never run a program or show a local file.
// - "host:digits", optionally followed by "/", "?" or "#" and more, is a host with a port.
// - Anything else is a web address: "http://" goes before it.
// Blanks and letters outside ASCII are percent-encoded; a host outside ASCII goes in its
// ASCII form.
QString addressToOpen(const QString &address);

} // namespace platform
