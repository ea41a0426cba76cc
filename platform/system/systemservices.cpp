/*
 * Keeps one replacement pointer per service and hands out either that replacement or a real
 * implementation made on first need. The set functions only swap the pointer, so a replacement
 * must outlive its use and be set back to nullptr before it is destroyed.
 */
#include "platform/system/systemservices.h"

#include "platform/system/curldownloader.h"
#include "platform/system/desktopaddressopener.h"
#include "platform/system/detachedprogramstarter.h"
#include "platform/system/interfaceonlinetest.h"

namespace platform {
namespace {

// Null means the real implementation is used; the pointed-to objects are not owned here.
ProgramStarter *replacedStarter = nullptr;
AddressOpener *replacedOpener = nullptr;
Downloader *replacedDownloader = nullptr;
OnlineTest *replacedOnlineTest = nullptr;

// Each Real type gets its own function-local static. It is built on the first call made without a
// replacement and then kept for the rest of the program.
template<typename Real, typename Interface>
Interface &serviceOr(Interface *replacement)
{
    if (replacement)
        return *replacement;
    // Never built while a replacement is set from the start; C++ makes this first construction
    // happen only once, even across threads.
    static Real real;
    return real;
}

} // namespace

ProgramStarter &SystemServices::starter()
{
    return serviceOr<DetachedProgramStarter>(replacedStarter);
}

AddressOpener &SystemServices::opener()
{
    return serviceOr<DesktopAddressOpener>(replacedOpener);
}

Downloader &SystemServices::downloader()
{
    return serviceOr<CurlDownloader>(replacedDownloader);
}

OnlineTest &SystemServices::onlineTest()
{
    return serviceOr<InterfaceOnlineTest>(replacedOnlineTest);
}

// A reference already returned by starter() still refers to the old object after this.
void SystemServices::setStarter(ProgramStarter *starter)
{
    replacedStarter = starter;
}

void SystemServices::setOpener(AddressOpener *opener)
{
    replacedOpener = opener;
}

void SystemServices::setDownloader(Downloader *downloader)
{
    replacedDownloader = downloader;
}

void SystemServices::setOnlineTest(OnlineTest *onlineTest)
{
    replacedOnlineTest = onlineTest;
}

} // namespace platform
