/*
 * Reads and writes fields of one fixed-size record at byte offsets in its buffer: counted text
 * through CountedText, little-endian 32-bit integers and single bytes. Every accessor calls check
 * first, which throws std::out_of_range for a field reaching past the record.
 */
#include "platform/files/record.h"

#include "platform/text/countedtext.h"

#include <stdexcept>

namespace platform {

Record::Record(int size) : m_bytes(size, '\0') {}

void Record::check(int offset, int length) const
{
    // A layout that overruns its record is a programming error, not bad input.
    if (offset < 0 || length < 0 || offset + length > size())
        throw std::out_of_range("record field outside the record");
}

QString Record::text(int offset, int capacity) const
{
    // A text field of capacity n spans n + 1 bytes here, so reads and writes both check that whole
    // span.
    check(offset, capacity + 1);
    return CountedText::read(m_bytes.constData() + offset, capacity);
}

void Record::setText(int offset, int capacity, const QString &text)
{
    check(offset, capacity + 1);
    CountedText::write(m_bytes.data() + offset, capacity, text);
}

std::int32_t Record::int32(int offset) const
{
    check(offset, 4);
    const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData() + offset);
    // Least significant byte first: bytes 01 02 00 00 give 513, and FF FF FF FF give -1 after the
    // cast below.
    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                            | std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(v);
}

void Record::setInt32(int offset, std::int32_t value)
{
    check(offset, 4);
    const auto v = static_cast<std::uint32_t>(value);
    char *p = m_bytes.data() + offset;
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint8_t Record::byte(int offset) const
{
    check(offset, 1);
    return static_cast<std::uint8_t>(m_bytes.at(offset));
}

void Record::setByte(int offset, std::uint8_t value)
{
    check(offset, 1);
    m_bytes[offset] = static_cast<char>(value);
}

} // namespace platform
