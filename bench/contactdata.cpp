/*
 * Builds benchmark data folders by copying a skeleton tree, filling a contact store with kContacts
 * entries whose card fields are cut to full capacity, resetting the counter file, writing
 * synthetic camera JPEGs and setting a contact's photograph path. Each function opens its own
 * ContactStore on the folder, so the calls share nothing but the files on disk. makeDataFolder has
 * to run first, since setPhotograph loads the store it changes.
 */
#include "contactdata.h"

#include "cardfile/contacts/contactstore.h"
#include "platform/files/safefile.h"
#include "platform/files/singlerecordfile.h"
#include "platform/jpeg/tests/jpegencoder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace bench {
namespace {

// Walks SKELETON_DIR recursively, hidden entries included, and rebuilds each directory by its
// relative path; it copies every file except ".gitkeep" placeholders. QFile::copy does not
// overwrite, so a target that already exists keeps its contents.
void copySkeleton(const QString &to)
{
    const QDir from(QStringLiteral(SKELETON_DIR));
    QDirIterator it(from.path(), QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    // The target root is created first, so files at the top level of the skeleton have a folder to
    // go into.
    QDir(to).mkpath(QStringLiteral("."));
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + from.relativeFilePath(source);
        if (it.fileInfo().isDir())
            QDir(to).mkpath(from.relativeFilePath(source));
        else if (it.fileName() != QLatin1String(".gitkeep"))
            QFile::copy(source, target);
    }
}

// A text of the field's full capacity, so the widgets get as much as the store can hold.
QString filled(const QString &start, int capacity)
{
    // Worked example: start "007" with capacity 10 grows to "007 żółć" (8 chars), then to 13
    // chars, and left(10) gives "007 żółć ż". A start longer than the capacity is simply cut.
    QString text = start;
    while (text.size() < capacity)
        text += QStringLiteral(" żółć");
    return text.left(capacity);
}

} // namespace

void makeDataFolder(const QString &folder)
{
    using cardfile::ContactField;
    copySkeleton(folder);
    cardfile::ContactStore store;
    store.setDataDirectory(folder);
    // Missing store files are created before load, so a fresh skeleton still loads as an empty
    // store.
    store.createFilesWhenMissing();
    store.load();
    cardfile::ContactBook &book = store.book();
    for (int i = 0; i < kContacts; ++i) {
        const QString id = cardfile::identifierText(i);
        book.setText(ContactField::ListText, i, id + QStringLiteral(" Kowalczyk-Wiśniewski ") + id);
        book.setText(ContactField::ContactId, i, id);
        for (ContactField field : cardfile::kCardFields)
            book.setText(field, i, filled(id, cardfile::fieldCapacity(field)));
    }
    // The store is saved first and the counter then set to kContacts, so the next addition gets
    // identifier kContacts. The reload checks that every generated entry reads back from disk.
    store.save();
    setCounter(folder, kContacts);
    store.load();
    if (store.items().size() != kContacts)
        throw std::runtime_error("generated store does not list every contact");
}

void setCounter(const QString &folder, int value)
{
    cardfile::ContactStore store;
    store.setDataDirectory(folder);
    // The counter is a 4-byte record with the int32 at offset 0.
    platform::Record counter(4);
    counter.setInt32(0, value);
    platform::SingleRecordFile::write(store.counterPath(), counter);
}

void writeCameraPhotograph(const QString &path, int seed)
{
    const int width = 4000, height = 3000;
    QImage image(width, height, QImage::Format_RGB32);
    // The seed is mixed before use, so seeds 0, 1 and 2 give distinct generators; seed 0 starts
    // the generator at 1.
    std::mt19937 random(std::uint32_t(seed) * 7919u + 1u);
    std::uniform_int_distribution<int> grain(-10, 10);
    const double phase = seed * 0.7;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double fy = double(y) / height;
        for (int x = 0; x < width; ++x) {
            const double fx = double(x) / width;
            // light ranges from 0.15 to 0.75 around 0.45, and texture adds up to ±0.12. For
            // example, light 0.45 with tint 1.1 and no texture gives 255*0.495 ≈ 126, then ±10
            // grain, clamped to 0..255.
            const double light = 0.45 + 0.3 * std::sin(5.0 * fx + phase) * std::cos(3.0 * fy);
            const double texture = 0.12 * std::sin(x * 0.083 + 3.0 * std::sin(y * 0.031 + phase))
                                   * std::sin(y * 0.067 + x * 0.0021);
            auto channel = [&](double tint) {
                return std::clamp(int(255.0 * (light * tint + texture)) + grain(random), 0, 255);
            };
            line[x] = qRgb(channel(1.1), channel(0.95), channel(0.8));
        }
    }
    // The image is encoded as a baseline JPEG at quality 92 and written out as one whole file.
    platform::writeWholeFile(path, encodeJpeg(image, JpegKind::Baseline, 92));
}

void setPhotograph(const QString &folder, int index, const QString &path)
{
    cardfile::ContactStore store;
    store.setDataDirectory(folder);
    // Each call loads and saves the whole store, so every photograph set costs a full store
    // rewrite.
    store.load();
    store.book().setText(cardfile::ContactField::PhotoPath, index, path);
    store.save();
}

} // namespace bench
