#pragma once

#include <QString>

namespace bench {

constexpr int kContacts = 501;

// Copies the data folder skeleton to folder and writes a store holding kContacts entries
// (identifiers 000..500, every card field filled) with the counter at kContacts.
void makeDataFolder(const QString &folder);

// The counter file set back to value, so repeated additions reuse the same identifier.
void setCounter(const QString &folder, int value);

} // namespace bench
