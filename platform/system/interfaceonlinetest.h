#pragma once

#include "platform/system/onlinetest.h"

#include <QList>
#include <QString>

namespace platform {

// Online when an interface other than loopback is up and running and has an IPv4 or IPv6
// address, as getifaddrs() reports them.
class InterfaceOnlineTest : public OnlineTest
{
public:
    // One getifaddrs() entry: the interface's IFF_* flags and whether it carries an address.
    struct Entry
    {
        QString name;
        unsigned flags;
        bool hasAddress;
    };

    bool isOnline() override;

    static bool anyOnline(const QList<Entry> &entries);
    static QList<Entry> currentEntries();
};

} // namespace platform
