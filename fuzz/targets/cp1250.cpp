// Windows-1250 at the file boundary: every byte is read as a character and written back as
// the same byte.
#include "fuzz/support.h"
#include "platform/text/cp1250.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString text = platform::fromCp1250(bytes);
    fuzz::require(text.size() == bytes.size(), "one character a byte");
    fuzz::require(platform::toCp1250(text) == bytes, "bytes survive a round trip");
    for (const QChar c : text)
        fuzz::require(platform::fromCp1250(QByteArray(1, platform::cp1250Byte(c))) == QString(c),
                      "each character has its byte");
    // Text from anywhere (an edit, a command line): one byte a character, '?' for the rest.
    QString utf16(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(utf16.data(), data, size / 2 * 2);
    const QByteArray written = platform::toCp1250(utf16);
    fuzz::require(written.size() <= utf16.size(), "never more bytes than characters");
    return 0;
}
