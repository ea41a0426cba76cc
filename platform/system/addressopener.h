#pragma once

#include <QString>

namespace platform {

// Opens a web or mail address with the desktop ("open" in the old shell) by the rules of
// addressToOpen(); true when something was handed over. Nothing else is ever opened.
class AddressOpener
{
public:
    virtual ~AddressOpener() = default;
    virtual bool open(const QString &address) = 0;
};

} // namespace platform
