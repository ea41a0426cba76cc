// Counted texts: a length byte, then the text; a length over the capacity reads as the
// capacity. The first input byte picks the capacity, the rest is the field as stored.
#include "fuzz/support.h"
#include "platform/files/record.h"
#include "platform/text/countedtext.h"
#include "platform/text/cp1250.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int capacity = std::min<int>(data[0], int(size) - 2);
    const QByteArray field = fuzz::bytesOf(data + 1, size - 1);

    const QString text = platform::CountedText::read(field.constData(), capacity);
    fuzz::require(text.size() <= capacity && text.size() <= data[1], "no more than the length and the capacity");
    fuzz::require(platform::toCp1250(text) == field.mid(1, text.size()), "the text is the bytes behind the length");

    // The same field inside a record, at an offset, written back and read again.
    platform::Record record(field);
    fuzz::require(record.text(0, capacity) == text, "a record reads the field alike");
    platform::Record copy(record.bytes());
    copy.setText(0, capacity, text);
    fuzz::require(copy.text(0, capacity) == text, "what was read is kept");
    fuzz::require(copy.bytes().mid(text.size() + 1) == record.bytes().mid(text.size() + 1),
                  "bytes behind the text stay");
    fuzz::require(platform::CountedText::cut(platform::fromCp1250(field), capacity).size() <= capacity,
                  "cut to the capacity");
    return 0;
}
