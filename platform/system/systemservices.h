#pragma once

namespace platform {

class AddressOpener;
class Downloader;
class OnlineTest;
class ProgramStarter;

// The one place the programs reach the system services through. The real implementations are
// made on first use; tests put fakes in (the caller keeps ownership) and nullptr puts the real
// one back.
class SystemServices
{
public:
    static ProgramStarter &starter();
    static AddressOpener &opener();
    static Downloader &downloader();
    static OnlineTest &onlineTest();

    static void setStarter(ProgramStarter *starter);
    static void setOpener(AddressOpener *opener);
    static void setDownloader(Downloader *downloader);
    static void setOnlineTest(OnlineTest *onlineTest);
};

} // namespace platform
