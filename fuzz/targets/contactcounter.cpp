// The contact counter "NOTATKI/Velmar_id_tematow.dat" beside a store of the book's own
// making: contacts added until the identifiers run out or the counter fails.
#include "cardfile/contacts/contactstore.h"
#include "fuzz/support.h"
#include "platform/files/safefile.h"

#include <QFile>
#include <QSet>

namespace {

const QByteArray &storeOfThreeContacts()
{
    static const QByteArray bytes = [] {
        const QString &folder = fuzz::dataFolder();
        QFile::remove(folder + QStringLiteral("/NOTATKI/Velmar_nazwy_tematow.dat"));
        QFile::remove(folder + QStringLiteral("/NOTATKI/Velmar_id_tematow.dat"));
        cardfile::ContactStore store;
        store.setDataDirectory(folder);
        store.createFilesWhenMissing();
        store.load();
        for (const char *name : {"Kowalski", "Nowak", "Wiśniewska"})
            store.add(QString::fromUtf8(name));
        store.save();
        return platform::readWholeFile(store.bookPath());
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString &folder = fuzz::dataFolder();
    fuzz::putFile(QStringLiteral("NOTATKI/Velmar_nazwy_tematow.dat"), storeOfThreeContacts());
    fuzz::putFile(QStringLiteral("NOTATKI/Velmar_id_tematow.dat"), fuzz::bytesOf(data, size));

    cardfile::ContactStore store;
    store.setDataDirectory(folder);
    store.load();
    for (int k = 0; k < 3; ++k) {
        cardfile::ContactStore::AddResult result;
        bool failed = true;
        fuzz::reported([&] {
            result = store.add(QStringLiteral("Zieliński"));
            failed = false;
        });
        if (failed || result.outcome != cardfile::ContactStore::AddOutcome::Added)
            break;
    }
    QSet<QString> identifiers;
    for (const QString &item : store.items()) {
        fuzz::require(!identifiers.contains(item.left(3)), "no identifier is handed out twice");
        identifiers.insert(item.left(3));
    }
    return 0;
}
