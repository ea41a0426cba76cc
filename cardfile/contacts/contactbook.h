// The contact store's record layout.
#pragma once

#include "platform/files/record.h"

#include <QString>
#include <array>

namespace cardfile {

// The 13 arrays of the contact store, in file order.
enum class ContactField {
    ListText,
    ContactId,
    imie,
    nazwisko,
    ulica,
    miejscowosc,
    telefon,
    fax,
    komorka,
    mail,
    www,
    komunikator,
    PhotoPath,
};

constexpr int kContactFieldCount = 13;
constexpr int kBookEntries = 501;
constexpr int kBookRecordSize = 437373;

// The ten fields the main window's edits show, in the order of the edits.
constexpr std::array<ContactField, 10> kCardFields = {
    ContactField::imie,    ContactField::nazwisko, ContactField::ulica, ContactField::miejscowosc,
    ContactField::telefon, ContactField::fax,      ContactField::komorka, ContactField::mail,
    ContactField::www,     ContactField::komunikator,
};

int fieldCapacity(ContactField field);
int fieldOffset(ContactField field);

// The contact store record: 501 entries, each the 13 elements with the same index.
class ContactBook
{
public:
    ContactBook();

    QString text(ContactField field, int entry) const;
    void setText(ContactField field, int entry, const QString &text);
    // No list text: its count byte is zero.
    bool isFree(int entry) const;

    // Copies all 13 elements of one entry.
    void copyEntry(const ContactBook &from, int fromEntry, int toEntry);
    // Exchanges all 13 elements of two entries.
    void swapEntries(int a, int b);
    // Zero bytes in all 13 elements of one entry.
    void clearEntry(int entry);
    // The same for that entry and every one after it.
    void clearFrom(int entry);
    void clear() { m_record.fill('\0'); }

    platform::Record &record() { return m_record; }
    const platform::Record &record() const { return m_record; }

private:
    int elementOffset(ContactField field, int entry) const;
    platform::Record m_record;
};

// Three digits with leading zeros; longer numbers stay as they are.
QString identifierText(int counter);

} // namespace cardfile
