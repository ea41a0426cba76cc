// The contact store's record layout.
#include "cardfile/contacts/contactbook.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace cardfile {
namespace {

// Capacities in ContactField order; each element takes one byte more than its capacity.
constexpr std::array<int, kContactFieldCount> kCapacities = {200, 10, 30, 30, 50, 50, 30,
                                                             30,  30, 50, 50, 50, 250};

// Each field's 501 elements lie end to end, so a field's offset is the summed array sizes before
// it: ListText takes 201 × 501 = 100701 bytes, so ContactId starts at 100701 and imie at 100701 +
// 11 × 501 = 106212.
constexpr std::array<int, kContactFieldCount> offsets()
{
    std::array<int, kContactFieldCount> result{};
    int offset = 0;
    for (int i = 0; i < kContactFieldCount; ++i) {
        result[i] = offset;
        offset += (kCapacities[i] + 1) * kBookEntries;
    }
    return result;
}

constexpr auto kOffsets = offsets();
// 251 bytes, the PhotoPath element, sized so that one buffer in swapEntries holds any element.
constexpr int kLargestElement = *std::max_element(kCapacities.begin(), kCapacities.end()) + 1;
// The last array adds 251 × 501 = 125751 bytes, and 311622 + 125751 gives exactly the record size.
static_assert(kOffsets[12] + 251 * kBookEntries == kBookRecordSize, "store layout");
static_assert(kOffsets[1] == 100701 && kOffsets[2] == 106212 && kOffsets[12] == 311622, "offsets");

} // namespace

int fieldCapacity(ContactField field)
{
    return kCapacities[static_cast<int>(field)];
}

int fieldOffset(ContactField field)
{
    return kOffsets[static_cast<int>(field)];
}

ContactBook::ContactBook() : m_record(kBookRecordSize) {}

int ContactBook::elementOffset(ContactField field, int entry) const
{
    // Only the entry is checked; any index from 0 to 500 is accepted.
    if (entry < 0 || entry >= kBookEntries)
        throw std::out_of_range("contact entry outside the store");
    // For example, imie of entry 3 lies at 106212 + 3 × 31 = 106305.
    return fieldOffset(field) + entry * (fieldCapacity(field) + 1);
}

QString ContactBook::text(ContactField field, int entry) const
{
    return m_record.text(elementOffset(field, entry), fieldCapacity(field));
}

bool ContactBook::isFree(int entry) const
{
    // Only the element's first byte is read; the rest of the entry is not looked at.
    return m_record.byte(elementOffset(ContactField::ListText, entry)) == 0;
}

void ContactBook::setText(ContactField field, int entry, const QString &text)
{
    m_record.setText(elementOffset(field, entry), fieldCapacity(field), text);
}

void ContactBook::copyEntry(const ContactBook &from, int fromEntry, int toEntry)
{
    for (int f = 0; f < kContactFieldCount; ++f) {
        const auto field = static_cast<ContactField>(f);
        const int size = fieldCapacity(field) + 1;
        // Whole elements are copied, unused bytes after the text included, so no earlier content
        // survives in the target.
        std::memcpy(m_record.bytes().data() + elementOffset(field, toEntry),
                    from.m_record.bytes().constData() + from.elementOffset(field, fromEntry),
                    size_t(size));
    }
}

void ContactBook::swapEntries(int a, int b)
{
    char *bytes = m_record.bytes().data();
    char held[kLargestElement];
    for (int f = 0; f < kContactFieldCount; ++f) {
        const auto field = static_cast<ContactField>(f);
        char *first = bytes + elementOffset(field, a);
        char *second = bytes + elementOffset(field, b);
        const auto size = size_t(fieldCapacity(field) + 1);
        std::memcpy(held, first, size);
        std::memcpy(first, second, size);
        std::memcpy(second, held, size);
    }
}

void ContactBook::clearEntry(int entry)
{
    for (int f = 0; f < kContactFieldCount; ++f) {
        const auto field = static_cast<ContactField>(f);
        std::memset(m_record.bytes().data() + elementOffset(field, entry), 0, size_t(fieldCapacity(field) + 1));
    }
}

void ContactBook::clearFrom(int entry)
{
    // Past the last entry nothing is cleared; a negative entry reaches elementOffset and throws.
    if (entry >= kBookEntries)
        return;
    // Each array holds its elements one after another, so the entries from one on are one
    // run of bytes in each.
    for (int f = 0; f < kContactFieldCount; ++f) {
        const auto field = static_cast<ContactField>(f);
        // From entry 500 this clears one element per field; from entry 0 it clears the whole
        // record.
        std::memset(m_record.bytes().data() + elementOffset(field, entry), 0,
                    size_t((kBookEntries - entry) * (fieldCapacity(field) + 1)));
    }
}

QString identifierText(int counter)
{
    // For example, 7 becomes "007" and 1234 stays "1234".
    return QString::number(counter).rightJustified(3, QLatin1Char('0'));
}

} // namespace cardfile
