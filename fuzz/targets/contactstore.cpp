// The contact store "NOTATKI/Velmar_nazwy_tematow.dat" as the contact book uses it: loaded
// and listed, every card shown, searched, a contact added and one removed (which writes the
// store), and the written store read back.
#include "cardfile/contacts/contactstore.h"
#include "fuzz/support.h"
#include "platform/files/safefile.h"

#include <QFile>

namespace {

bool inListOrder(const QStringList &items)
{
    for (qsizetype i = 1; i < items.size(); ++i)
        if (QString::compare(items.at(i - 1), items.at(i), Qt::CaseInsensitive) > 0)
            return false;
    return true;
}

void requireListIsTheStore(const cardfile::ContactStore &store)
{
    const QStringList &items = store.items();
    fuzz::require(items.size() <= cardfile::kBookEntries, "at most 501 contacts");
    fuzz::require(inListOrder(items), "the list is sorted");
    for (int i = 0; i < cardfile::kBookEntries; ++i) {
        fuzz::require(i < items.size() ? store.book().text(cardfile::ContactField::ListText, i) == items.at(i)
                                       : store.book().isFree(i),
                      "list item i is entry i");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString &folder = fuzz::dataFolder();
    // The store the delete writes is read back from its file; none is left from the last input.
    QFile::remove(folder + QStringLiteral("/NOTATKI/Velmar_nazwy_tematow.dat"));
    fuzz::putFile(QStringLiteral("NOTATKI/Velmar_id_tematow.dat"), QByteArray(4, '\0'));

    // One store for every input: each load reads the whole store over the last one, and making
    // one is the store's 437 KB once more. The input is loaded as the file holding it would
    // be, from memory: written to a file first, it would be the 437 KB once more.
    static cardfile::ContactStore store;
    store.setDataDirectory(folder);
    fuzz::reported([&] {
        store.load(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    });
    if (!store.loaded())
        return 0;
    requireListIsTheStore(store);

    for (int i = 0; i < store.items().size(); ++i) {
        store.select(i);
        for (int f = 0; f < cardfile::kContactFieldCount; ++f)
            store.book().text(static_cast<cardfile::ContactField>(f), i).size();
    }
    store.select(-1);
    for (int at = store.findNext(QStringLiteral("a")); at >= 0; at = store.findNext(QStringLiteral("a")))
        store.select(at);

    fuzz::reported([&] { store.add(QStringLiteral("Nowak Jan")); });
    requireListIsTheStore(store);
    store.select(0);
    fuzz::reported([&] { store.removeSelected(); });
    requireListIsTheStore(store);

    const QStringList listed = store.items();
    fuzz::reported([&] { store.load(); });
    fuzz::require(store.loaded() && store.items() == listed, "the written store reads back as listed");
    return 0;
}
