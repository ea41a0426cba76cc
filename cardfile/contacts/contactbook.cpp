// The contact store's record layout.
#include "cardfile/contacts/contactbook.h"

#include <QByteArray>
#include <cstring>
#include <stdexcept>

namespace cardfile {
namespace {

constexpr std::array<int, kContactFieldCount> kCapacities = {200, 10, 30, 30, 50, 50, 30,
                                                             30,  30, 50, 50, 50, 250};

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
    if (entry < 0 || entry >= kBookEntries)
        throw std::out_of_range("contact entry outside the store");
    return fieldOffset(field) + entry * (fieldCapacity(field) + 1);
}

QString ContactBook::text(ContactField field, int entry) const
{
    return m_record.text(elementOffset(field, entry), fieldCapacity(field));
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
        std::memcpy(m_record.bytes().data() + elementOffset(field, toEntry),
                    from.m_record.bytes().constData() + from.elementOffset(field, fromEntry),
                    size_t(size));
    }
}

void ContactBook::clearEntry(int entry)
{
    for (int f = 0; f < kContactFieldCount; ++f) {
        const auto field = static_cast<ContactField>(f);
        std::memset(m_record.bytes().data() + elementOffset(field, entry), 0, size_t(fieldCapacity(field) + 1));
    }
}

QString identifierText(int counter)
{
    return QString::number(counter).rightJustified(3, QLatin1Char('0'));
}

} // namespace cardfile
