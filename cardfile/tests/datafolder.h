// The contact book's test data folder.
#pragma once

#include "tests/support/datafolder.h"

#include <array>

// A data folder with the folders the contact book expects.
class ContactBookFolder : public DataFolder
{
public:
    ContactBookFolder() : DataFolder({"Admini", "NOTATKI", "LOGO", "FONT", "DOKUMENTY"}) {}
};

// The contact store file built by hand: 13 arrays of 501 counted texts each.
struct StoreArray {
    int offset;
    int capacity;
};
// List text, identifier, the ten card fields in the order of the edits, photograph path.
inline constexpr std::array<StoreArray, 13> kStoreArrays = {{
    {0, 200},      {100701, 10},  {106212, 30}, {121743, 30}, {137274, 50},
    {162825, 50},  {188376, 30},  {203907, 30}, {219438, 30}, {234969, 50},
    {260520, 50},  {286071, 50},  {311622, 250},
}};
inline constexpr int kStoreSize = 437373;
inline constexpr int kStoreImie = 2;
inline constexpr int kStoreUlica = 4;
inline constexpr int kStorePhoto = 12;

inline void putElement(QByteArray &store, int array, int entry, const QByteArray &cp1250)
{
    const StoreArray a = kStoreArrays[std::size_t(array)];
    store.replace(a.offset + entry * (a.capacity + 1), a.capacity + 1, counted(cp1250, a.capacity));
}

inline QByteArray element(const QByteArray &store, int array, int entry)
{
    const StoreArray a = kStoreArrays[std::size_t(array)];
    return store.mid(a.offset + entry * (a.capacity + 1), a.capacity + 1);
}
