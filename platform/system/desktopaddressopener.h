#pragma once

#include "platform/system/addressopener.h"

namespace platform {

// Hands the address to QDesktopServices (xdg-open on this system). Needs a QGuiApplication;
// without one nothing is opened.
class DesktopAddressOpener : public AddressOpener
{
public:
    bool open(const QString &address) override;
};

} // namespace platform
