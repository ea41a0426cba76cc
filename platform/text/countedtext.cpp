/*
 * Converts counted text fields. read clamps the length byte to capacity and decodes that many
 * Windows-1250 bytes, write encodes the text and stores the length byte then the bytes, and cut
 * gives the text as it would be stored.
 */
#include "platform/text/countedtext.h"

#include "platform/text/cp1250.h"

#include <algorithm>
#include <cstring>

namespace platform {

QString CountedText::read(const char *field, int capacity)
{
    // The length byte is read unsigned, so a byte of 200 with capacity 30 reads 30 bytes.
    const int length = std::min(int(static_cast<unsigned char>(field[0])), capacity);
    return fromCp1250(field + 1, length);
}

void CountedText::write(char *field, int capacity, const QString &text)
{
    const QByteArray bytes = toCp1250(text);
    // Also capped at 255, the most one length byte can hold.
    const int length = std::min(int(bytes.size()), std::min(capacity, 255));
    field[0] = static_cast<char>(length);
    std::memcpy(field + 1, bytes.constData(), size_t(length));
}

QString CountedText::cut(const QString &text, int capacity)
{
    return fromCp1250(toCp1250(text).left(capacity));
}

} // namespace platform
