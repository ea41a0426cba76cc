// Plain text files read by lines or whole: the version file of the update check, voucher
// titles, downloaded descriptions, the text editor's files.
#include "fuzz/support.h"
#include "platform/files/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QStringList lines = platform::textLines(bytes);
    qsizetype characters = 0;
    for (const QString &line : lines) {
        fuzz::require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')), "no break inside a line");
        characters += line.size();
    }
    fuzz::require(characters <= bytes.size(), "lines hold the file's characters");
    const QString whole = platform::wholeText(bytes);
    fuzz::require(!whole.contains(QLatin1Char('\r')), "every break is one newline");
    fuzz::require(platform::splitTextLines(whole) == lines, "whole text and lines agree");
    return 0;
}
