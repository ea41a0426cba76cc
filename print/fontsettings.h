/*
 * Maps the 76-byte record: colour at 0, a length-prefixed name of up to 60 characters at 4, size
 * at 68 and style at 72; the other bytes are filler and are kept as read. setStyle keeps only the
 * low four bits.
 */
#pragma once

#include "platform/files/record.h"

#include <QString>
#include <cstdint>

// "font_mavisto.dat": the print font the contact book and the planner share.
struct FontSettings {
    static constexpr int kSize = 76;
    static constexpr int kNameCapacity = 60;
    platform::Record record{kSize};

    std::uint32_t Color() const { return record.uint32(0); }
    void setColor(std::uint32_t c) { record.setUint32(0, c); }
    QString Name() const { return record.text(4, kNameCapacity); }
    void setName(const QString &n) { record.setText(4, kNameCapacity, n); }
    std::int32_t Size() const { return record.int32(68); }
    void setSize(std::int32_t s) { record.setInt32(68, s); }
    std::uint8_t Style() const { return record.byte(72); }
    void setStyle(std::uint8_t s) { record.setByte(72, s & 0x0F); }
};
