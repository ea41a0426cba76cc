#pragma once

#include <QString>

namespace bench {

constexpr int kContacts = 501;

// Copies the data folder skeleton to folder and writes a store holding kContacts entries
// (identifiers 000..500, every card field filled) with the counter at kContacts.
void makeDataFolder(const QString &folder);

// The counter file set back to value, so repeated additions reuse the same identifier.
void setCounter(const QString &folder, int value);

// A 4000 x 3000 JPEG with the detail and size of a 12-megapixel camera photograph (gradients,
// texture, sensor noise; quality 92, 4:2:0), written to path; the seed varies the picture.
void writeCameraPhotograph(const QString &path, int seed);

// Contact `index` of the store in folder gets `path` as its photograph.
void setPhotograph(const QString &folder, int index, const QString &path);

} // namespace bench
