#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace platform {

// One fixed-size record of a data file, as its bytes. Fields not set keep what the buffer
// holds; every accessor is bounds-checked against the record size by the caller's layout.
class Record
{
public:
    explicit Record(int size);
    explicit Record(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    int size() const { return int(m_bytes.size()); }
    const QByteArray &bytes() const { return m_bytes; }
    QByteArray &bytes() { return m_bytes; }
    void fill(char value) { m_bytes.fill(value); }

    QString text(int offset, int capacity) const;
    void setText(int offset, int capacity, const QString &text);

    std::int32_t int32(int offset) const;
    void setInt32(int offset, std::int32_t value);
    std::uint32_t uint32(int offset) const { return static_cast<std::uint32_t>(int32(offset)); }
    void setUint32(int offset, std::uint32_t value) { setInt32(offset, static_cast<std::int32_t>(value)); }

    std::uint8_t byte(int offset) const;
    void setByte(int offset, std::uint8_t value);

private:
    void check(int offset, int length) const;
    QByteArray m_bytes;
};

} // namespace platform
