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

// What each address opens as, exactly as the desktop's opener gets it.
const AddressCase addressCases[] = {
    // web and mail addresses as written
    {"http://www.example.pl", "http://www.example.pl"},
    {"  https://example.pl/a?b=1  ", "https://example.pl/a?b=1"},
    {"HTTP://X.PL", "http://x.pl"},
    {"mailto:a@b.pl", "mailto:a@b.pl"},
    {"MailTo:jan@example.pl?subject=Oferta", "mailto:jan@example.pl?subject=Oferta"},
    {"http://[::1]:8080/x", "http://[::1]:8080/x"},
    // no scheme: a web address
    {"www.example.pl", "http://www.example.pl"},
    {"  www.x.pl  ", "http://www.x.pl"},
    {"example.pl/oferta/index.html", "http://example.pl/oferta/index.html"},
    {"sklep-24.example.pl", "http://sklep-24.example.pl"},
    {"intranet", "http://intranet"},
    {"xterm", "http://xterm"},
    {"192.168.1.10", "http://192.168.1.10"},
    {"www.example.pl.", "http://www.example.pl."},
    {"www.firma.pl/katalog z ofertą", "http://www.firma.pl/katalog%20z%20ofert%C4%85"},
    {"www.firma.pl/100%", "http://www.firma.pl/100%25"},
    {"www.firma.pl/a%20b", "http://www.firma.pl/a%20b"},
    {"żółw.example.pl", "http://xn--w-uga1v8h.example.pl"},
    {"jan@example.pl", "http://jan@example.pl"},
    // host and port
    {"localhost:8080", "http://localhost:8080"},
    {"192.168.1.10:8080/app", "http://192.168.1.10:8080/app"},
    {"www.example.pl:8080", "http://www.example.pl:8080"},
    {"intranet:81?x=1", "http://intranet:81?x=1"},
    {"intranet:81#top", "http://intranet:81#top"},
    {"[::1]:8080/x", "http://[::1]:8080/x"},
    {"localhost:99999", ""},
    // nothing to open
    {"", ""},
    {"   ", ""},
    {"http://", ""},
    {"https:///x", ""},
    {"http:x.pl", ""},
    {"mailto:", ""},
    {"www.exa mple.pl", ""},
    {"http://example.pl x", ""},
    {"www.example.pl\nxterm", ""},
    {"www.example.pl\txterm", ""},
    // local paths
    {"/usr/bin/xterm", ""},
    {"//example.pl", ""},
    {"./run.sh", ""},
    {"..", ""},
    {".example.pl", ""},
    {"~/x", ""},
    {"~jan", ""},
    {"C:\\x", ""},
    {"c:/x", ""},
    {"c:80", ""},
    {"\\\\server\\share", ""},
    // other schemes
    {"file:///etc/passwd", ""},
    {"FILE:/etc/passwd", ""},
    {"javascript:alert(1)", ""},
    {"ftp://x", ""},
    {"data:text/html,<b>x</b>", ""},
    {"smb://serwer/dział", ""},
    {"intranet:8080x", ""},
    {"www.example.pl:abc", ""},
};

} // namespace

// Each case is traced by its address so a failure names the input; both sides go through fromUtf8,
// so non-ASCII cases compare as text.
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
    // The opener must answer true exactly when the table's expected result is non-empty.
    for (const AddressCase &c : addressCases)
        EXPECT_EQ(opener.open(QString::fromUtf8(c.address)), *c.opened != '\0') << c.address;
    // One recorded call per table row, failures included.
    ASSERT_EQ(opener.calls().size(), qsizetype(std::size(addressCases)));
    EXPECT_EQ(opener.calls()[7].address, QStringLiteral("  www.x.pl  "));
    EXPECT_EQ(opener.calls()[7].opened, QStringLiteral("http://www.x.pl"));
}

// Only refused addresses are tried, so the test opens nothing on the desktop.
TEST(AddressRulesTest, DesktopOpenerRefusesWhatTheRulesRefuse)
{
    DesktopAddressOpener opener;
    for (const AddressCase &c : addressCases) {
        // An empty expected string marks a refused case.
        if (*c.opened == '\0') {
            EXPECT_FALSE(opener.open(QString::fromUtf8(c.address))) << c.address;
        }
    }
}
