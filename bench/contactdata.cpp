#include "contactdata.h"

#include "cardfile/contactstore.h"
#include "platform/files/singlerecordfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <stdexcept>

namespace bench {
namespace {

void copySkeleton(const QString &to)
{
    const QDir from(QStringLiteral(SKELETON_DIR));
    QDirIterator it(from.path(), QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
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
    platform::Record counter(4);
    counter.setInt32(0, value);
    platform::SingleRecordFile::write(store.counterPath(), counter);
}

} // namespace bench
