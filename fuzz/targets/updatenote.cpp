// "Admini/27.txt" as downloaded by the update check: latest version, kind, note.
#include "cardfile/admin/adminrecords.h"
#include "cardfile/admin/narzedzia_admini.h"
#include "fuzz/support.h"
#include "platform/files/textfile.h"

// Splits the fuzz input into text lines and passes the first three to updateMessage, as latest
// version, kind and note, against the program's own version code.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList lines = platform::textLines(fuzz::bytesOf(data, size));
    // Lines past the end of the input read as empty strings, so short or empty files still reach
    // updateMessage.
    const auto line = [&](int k) { return k < lines.size() ? lines.at(k) : QString(); };
    cardfile::updateMessage(QLatin1String(cardfile::kProgramVersionCode), line(0), line(1), line(2),
                            QStringLiteral("www.example.pl"));
    return 0;
}
