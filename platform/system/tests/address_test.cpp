#include "qtprinters.h"

#include "platform/system/addressrules.h"
#include "platform/system/desktopaddressopener.h"
#include "platform/system/recordingaddressopener.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct AddressCase
{
    const char *address;
    const char *opened; // "" when nothing may be opened
};

const AddressCase addressCases[] = {
    {"http://www.example.pl", "http://www.example.pl"},
    {"  https://example.pl/a?b=1  ", "https://example.pl/a?b=1"},
    {"HTTP://EXAMPLE.PL", "HTTP://EXAMPLE.PL"},
    {"mailto:jan@example.pl", "mailto:jan@example.pl"},
    {"MailTo:jan@example.pl?subject=Oferta", "MailTo:jan@example.pl?subject=Oferta"},
    {"www.example.pl", "http://www.example.pl"},
    {"example.pl/oferta/index.html", "http://example.pl/oferta/index.html"},
    {"sklep-24.example.pl", "http://sklep-24.example.pl"},
    {"żółw.example.pl", "http://żółw.example.pl"},
    {"192.168.1.10", "http://192.168.1.10"},
    {"", ""},
    {"   ", ""},
    {"http://", ""},
    {"mailto:", ""},
    {"/usr/bin/xterm", ""},
    {"./run.sh", ""},
    {"~/bin/x", ""},
    {"xterm", ""},
    {"file:///etc/passwd", ""},
    {"FILE:/etc/passwd", ""},
    {"javascript:alert(1)", ""},
    {"ftp://example.pl", ""},
    {"smb://serwer/dział", ""},
    {"C:\\Windows\\calc.exe", ""},
    {"www..example.pl", ""},
    {".example.pl", ""},
    {"www.example.pl.", ""},
    {"www.example.pl:8080", ""},
    {"www.exa mple.pl", ""},
    {"http://example.pl x", ""},
    {"www.example.pl\nxterm", ""},
};

} // namespace

TEST(AddressRulesTest, OnlyWebAndMailAddressesAreOpened)
{
    for (const AddressCase &c : addressCases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(addressToOpen(QString::fromUtf8(c.address)), QString::fromUtf8(c.opened));
    }
}

TEST(AddressRulesTest, RecordingOpenerAppliesTheSameRules)
{
    RecordingAddressOpener opener;
    for (const AddressCase &c : addressCases)
        EXPECT_EQ(opener.open(QString::fromUtf8(c.address)), *c.opened != '\0') << c.address;
    ASSERT_EQ(opener.calls().size(), qsizetype(std::size(addressCases)));
    EXPECT_EQ(opener.calls()[5].address, QStringLiteral("www.example.pl"));
    EXPECT_EQ(opener.calls()[5].opened, QStringLiteral("http://www.example.pl"));
}

TEST(AddressRulesTest, DesktopOpenerRefusesWhatTheRulesRefuse)
{
    DesktopAddressOpener opener;
    for (const AddressCase &c : addressCases) {
        if (*c.opened == '\0') {
            EXPECT_FALSE(opener.open(QString::fromUtf8(c.address))) << c.address;
        }
    }
}
