#pragma once

namespace platform {

// Whether the machine has a network connection (LAN or modem in the old terms).
class OnlineTest
{
public:
    virtual ~OnlineTest() = default;
    virtual bool isOnline() = 0;
};

} // namespace platform
