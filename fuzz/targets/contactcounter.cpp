// The contact counter "NOTATKI/Velmar_id_tematow.dat" beside a store of the book's own
// making: contacts added until the identifiers run out or the counter fails.
#include "cardfile/contacts/contactstore.h"
#include "fuzz/support.h"

#include <QFile>
#include <QSet>

namespace {

// The store of three contacts, written once and loaded once: adding a contact writes the
// counter only, so the file stays as it was, and a copy of the loaded store is the store a
// fresh load gives, without reading its 437 KB again for every input.
const cardfile::ContactStore &storeOfThreeContacts()
{
    static const cardfile::ContactStore loaded = [] {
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
        store.load();
        return store;
    }();
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    cardfile::ContactStore store = storeOfThreeContacts();
    fuzz::putFile(QStringLiteral("NOTATKI/Velmar_id_tematow.dat"), fuzz::bytesOf(data, size));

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
