/*
 * Judges being online in two steps. currentEntries() reads the interface list from getifaddrs(),
 * and anyOnline() judges that list, so tests can give anyOnline() made-up entries.
 */
#include "platform/system/interfaceonlinetest.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

bool InterfaceOnlineTest::isOnline()
{
    return anyOnline(currentEntries());
}

bool InterfaceOnlineTest::anyOnline(const QList<Entry> &entries)
{
    // Both flags must be set, so an interface that is up but not running does not count.
    const unsigned needed = IFF_UP | IFF_RUNNING;
    for (const Entry &entry : entries) {
        if ((entry.flags & needed) == needed && !(entry.flags & IFF_LOOPBACK) && entry.hasAddress)
            return true;
    }
    return false;
}

QList<InterfaceOnlineTest::Entry> InterfaceOnlineTest::currentEntries()
{
    QList<Entry> entries;
    ifaddrs *list = nullptr;
    // When getifaddrs() fails the list is empty, so isOnline() answers false.
    if (::getifaddrs(&list) != 0)
        return entries;
    for (const ifaddrs *a = list; a; a = a->ifa_next) {
        // An entry with no address (ifa_addr null) is taken as AF_UNSPEC, so it never counts as
        // carrying an address.
        const int family = a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC;
        // getifaddrs() gives one entry per interface and address, so one interface can appear
        // several times; any qualifying entry is enough.
        entries.append({QString::fromLocal8Bit(a->ifa_name), unsigned(a->ifa_flags),
                        family == AF_INET || family == AF_INET6});
    }
    ::freeifaddrs(list);
    return entries;
}

} // namespace platform
