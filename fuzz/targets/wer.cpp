// "Admini/wer.dat": the installed version code, compared with the server's by the update check.
#include "cardfile/admin/adminrecords.h"
#include "cardfile/admin/narzedzia_admini.h"
#include "fuzz/support.h"
#include "platform/files/singlerecordfile.h"

// Reads the fuzz input as the installed version file and runs updateMessage with its version code
// against four fixed latest-version strings, one of them empty. Each call uses kind 1 and the same
// note.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    cardfile::VersionFile version;
    fuzz::reported([&] {
        platform::SingleRecordFile::readBytes(fuzz::bytesOf(data, size), QStringLiteral("wer.dat"), version.record);
        for (const char *latest : {"27.01", "27.02", "", "26.99"})
            cardfile::updateMessage(version.versionCode(), QLatin1String(latest), QStringLiteral("1"),
                                    QStringLiteral("Nowa wersja"), QStringLiteral("www.example.pl"));
    });
    return 0;
}
