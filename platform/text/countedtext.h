#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// A text field of fixed capacity: one length byte, then `capacity` bytes of Windows-1250.
// Stored values are cut to the capacity; a length byte above it reads as the capacity.
struct CountedText {
    static QString read(const char *field, int capacity);
    // Writes length byte and text into field (capacity + 1 bytes); bytes behind the text stay.
    static void write(char *field, int capacity, const QString &text);
    // The text as the field would keep it.
    static QString cut(const QString &text, int capacity);
};

} // namespace platform
