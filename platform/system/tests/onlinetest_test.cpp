/*
 * Checks the online test. A table of interface entries shows that only a non-loopback interface
 * with both IFF_UP and IFF_RUNNING and an address counts as online, point-to-point links included.
 * The live probe is compared with anyOnline over the system's entries, and the forced test must
 * answer the value it is given and count its queries.
 */
#include "platform/system/forcedonlinetest.h"
#include "platform/system/interfaceonlinetest.h"

#include <gtest/gtest.h>

#include <net/if.h>

using namespace platform;

namespace {

using Entry = InterfaceOnlineTest::Entry;
// Both flags are needed: the cases with only one of them expect offline.
constexpr unsigned upRunning = IFF_UP | IFF_RUNNING;

} // namespace

TEST(OnlineTestTest, OnlineOnlyThroughAnUpNonLoopbackInterfaceWithAnAddress)
{
    struct Case
    {
        const char *name;
        QList<Entry> entries;
        bool online;
    };
    const Case cases[] = {
        {"no interfaces", {}, false},
        {"loopback only", {{"lo", upRunning | IFF_LOOPBACK, true}}, false},
        {"cable with an address", {{"lo", upRunning | IFF_LOOPBACK, true}, {"eth0", upRunning, true}}, true},
        {"up without carrier", {{"eth0", IFF_UP, true}}, false},
        {"running but down", {{"eth0", IFF_RUNNING, true}}, false},
        {"up without an address", {{"wlan0", upRunning, false}}, false},
        {"second interface online", {{"eth0", IFF_UP, true}, {"wlan0", upRunning, true}}, true},
        {"modem link", {{"ppp0", upRunning | IFF_POINTOPOINT, true}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InterfaceOnlineTest::anyOnline(c.entries), c.online);
    }
}

TEST(OnlineTestTest, ReadsTheSystemsInterfaces)
{
    const QList<Entry> entries = InterfaceOnlineTest::currentEntries();
    bool loopbackSeen = false;
    for (const Entry &e : entries)
        loopbackSeen = loopbackSeen || (e.flags & IFF_LOOPBACK);
    EXPECT_TRUE(loopbackSeen) << "every network namespace has a loopback interface";
    InterfaceOnlineTest test;
    // Expected to agree with anyOnline over the entries read just before; an interface change
    // between the two reads would make them differ.
    EXPECT_EQ(test.isOnline(), InterfaceOnlineTest::anyOnline(entries));
}

TEST(OnlineTestTest, ForcedTestAnswersWhatItIsTold)
{
    ForcedOnlineTest test(false);
    EXPECT_FALSE(test.isOnline());
    test.setOnline(true);
    EXPECT_TRUE(test.isOnline());
    // Two isOnline calls give 2, so calls() counts queries and not setOnline.
    EXPECT_EQ(test.calls(), 2);
}
