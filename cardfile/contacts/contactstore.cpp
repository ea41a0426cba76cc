// The contact store and counter: load, order, add, change, delete, save.
#include "cardfile/contacts/contactstore.h"

#include "platform/files/ioerror.h"
#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/text/countedtext.h"
#include "platform/text/cp1250.h"
#include "platform/text/numbers.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace cardfile {

using platform::Record;
namespace SingleRecordFile = platform::SingleRecordFile;

namespace {

// The list's own order: by text, without regard to case.
bool listsBefore(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

void ContactStore::setDataDirectory(const QString &dataDirectory)
{
    m_dataDirectory = dataDirectory;
}

QString ContactStore::bookPath() const
{
    return platform::dataPath(m_dataDirectory,
                              QStringLiteral("\\NOTATKI\\") + kFilePrefix + "nazwy_tematow.dat");
}

QString ContactStore::counterPath() const
{
    return platform::dataPath(m_dataDirectory,
                              QStringLiteral("\\NOTATKI\\") + kFilePrefix + "id_tematow.dat");
}

QString ContactStore::fallbackPicturePath() const
{
    return platform::dataPath(m_dataDirectory, QStringLiteral("\\LOGO\\Chmury.jpg"));
}

QString ContactStore::shownPhotograph() const
{
    if (m_selected < 0)
        return QString();
    const QString photo = m_book.text(ContactField::PhotoPath, m_selected);
    // The fallback is already on show; loading it a second time would change nothing.
    if (photo.isEmpty() || photo == fallbackPicturePath() || !platform::fileExists(photo))
        return QString();
    return photo;
}

void ContactStore::createFilesWhenMissing()
{
    const QString counter = counterPath();
    if (!platform::fileExists(counter))
        SingleRecordFile::write(counter, Record(4));
    const QString book = bookPath();
    if (!platform::fileExists(book))
        SingleRecordFile::write(book, Record(kBookRecordSize));
}

void ContactStore::load()
{
    // Straight into the book: the store is 437 KB, read at every start.
    loadWith([this] { SingleRecordFile::readInPlace(bookPath(), m_book.record()); });
}

void ContactStore::load(const QByteArray &fileBytes)
{
    loadWith([&] { SingleRecordFile::readBytes(fileBytes, bookPath(), m_book.record()); });
}

void ContactStore::loadWith(const std::function<void()> &read)
{
    m_loaded = false;
    try {
        read();
    } catch (...) {
        m_book.clear();
        throw;
    }
    m_loaded = true;
    fillListFromBook();
}

void ContactStore::save()
{
    if (!m_loaded)
        return;
    SingleRecordFile::write(bookPath(), m_book.record());
}

void ContactStore::clearList()
{
    m_items.clear();
    m_selected = -1;
}

std::vector<QString> ContactStore::bringIntoListOrder()
{
    // A store written by hand or by an older book may hold its entries out of the list's
    // order or behind free ones; list item i must be entry i, so sort and compact them, each
    // with its whole card. Equal texts keep their order, as the list keeps them.
    std::vector<QString> texts(kBookEntries);
    std::vector<int> used;
    for (int i = 0; i < kBookEntries; ++i) {
        if (m_book.isFree(i))
            continue;
        texts[std::size_t(i)] = m_book.text(ContactField::ListText, i);
        used.push_back(i);
    }
    std::stable_sort(used.begin(), used.end(),
                     [&texts](int a, int b) { return listsBefore(texts[std::size_t(a)], texts[std::size_t(b)]); });
    std::vector<QString> ordered;
    ordered.reserve(used.size());
    bool inOrder = true;
    for (std::size_t k = 0; k < used.size(); ++k) {
        inOrder = inOrder && used[k] == int(k);
        ordered.push_back(texts[std::size_t(used[k])]);
    }
    if (inOrder)
        return ordered;
    // In place, entry by entry: no second store of 437 KB. at[s] is the file entry now in
    // slot s, slot[e] where file entry e is now.
    std::vector<int> at(kBookEntries), slot(kBookEntries);
    for (int i = 0; i < kBookEntries; ++i)
        at[std::size_t(i)] = slot[std::size_t(i)] = i;
    for (std::size_t k = 0; k < used.size(); ++k) {
        const int from = slot[std::size_t(used[k])];
        if (from == int(k))
            continue;
        m_book.swapEntries(int(k), from);
        const int displaced = at[k];
        at[std::size_t(from)] = displaced;
        slot[std::size_t(displaced)] = from;
        at[k] = used[k];
        slot[std::size_t(used[k])] = int(k);
    }
    m_book.clearFrom(int(used.size()));
    return ordered;
}

void ContactStore::fillListFromBook()
{
    const std::vector<QString> texts = bringIntoListOrder();
    clearList();
    for (const QString &text : texts)
        insertSorted(text);
}

int ContactStore::insertSorted(const QString &text)
{
    // A new equal text goes after the old ones.
    int index = int(m_items.size());
    while (index > 0 && listsBefore(text, m_items.at(index - 1)))
        --index;
    m_items.insert(index, text);
    if (m_selected >= index)
        ++m_selected;
    return index;
}

int ContactStore::highestIdentifierInUse() const
{
    int highest = -1;
    for (const QString &item : m_items)
        highest = std::max(highest, int(platform::readInteger(item.left(3))));
    return highest;
}

ContactStore::AddResult ContactStore::add(const QString &name)
{
    m_lastAdded = -1;
    if (!m_loaded)
        return {AddOutcome::NotLoaded};
    const Record counter = SingleRecordFile::read(counterPath(), 4);
    // A counter behind the identifiers in use would hand out duplicates.
    const int next = std::max(counter.int32(0), highestIdentifierInUse() + 1);
    if (m_items.size() >= kBookEntries)
        return {AddOutcome::BookFull};
    if (next >= 1000)
        return {AddOutcome::IdentifiersUsedUp};

    const QString id = identifierText(next);
    const QString text = id + QLatin1Char(' ') + name;
    const int listIndex = insertSorted(text);
    m_lastAdded = listIndex;
    // A new identifier sorts last among the items that begin with one; should a hand-written
    // item sort after it, the entries behind move up so that item and entry stay together.
    for (int e = int(m_items.size()) - 1; e > listIndex; --e)
        m_book.copyEntry(m_book, e - 1, e);
    m_book.clearEntry(listIndex);
    m_book.setText(ContactField::ListText, listIndex, text);
    m_book.setText(ContactField::ContactId, listIndex, id);

    Record written(4);
    written.setInt32(0, next + 1);
    SingleRecordFile::write(counterPath(), written);
    return {AddOutcome::Added, listIndex};
}

QString ContactStore::refusalText(AddOutcome outcome)
{
    switch (outcome) {
    case AddOutcome::BookFull:
        return QStringLiteral("Lista kontaktów jest pełna (501 pozycji). "
                              "Usuń niepotrzebny kontakt, aby dodać nowy.");
    case AddOutcome::IdentifiersUsedUp:
        return QStringLiteral("Wykorzystano wszystkie numery kontaktów (000-999). "
                              "Nie można dodać nowego kontaktu.");
    case AddOutcome::NotLoaded:
        return notLoadedText();
    case AddOutcome::Added:
        break;
    }
    return {};
}

QString ContactStore::notLoadedText()
{
    return QStringLiteral("Kontakty nie zostały wczytane przy uruchomieniu programu, więc nie można "
                          "ich dodawać, zmieniać ani usuwać.\rUsuń przyczynę zgłoszonego błędu "
                          "i uruchom program ponownie.");
}

QString ContactStore::photoPathRefusal(const QString &path)
{
    const QByteArray stored = platform::toCp1250(path);
    if (platform::fromCp1250(stored) != path)
        return QStringLiteral("Tego zdjęcia nie można dołączyć: jego ścieżka zawiera znaki, których "
                              "kartoteka nie potrafi zapisać (np. litery cyrylicy).\rPrzenieś zdjęcie "
                              "do folderu, którego nazwa ma tylko litery polskie lub łacińskie, "
                              "i wybierz je ponownie.");
    if (stored.size() > fieldCapacity(ContactField::PhotoPath))
        return QStringLiteral("Tego zdjęcia nie można dołączyć: jego ścieżka ma ponad %1 znaków, "
                              "a kartoteka zapisuje najwyżej %1.\rPrzenieś zdjęcie do folderu "
                              "o krótszej ścieżce i wybierz je ponownie.")
            .arg(fieldCapacity(ContactField::PhotoPath));
    return {};
}

void ContactStore::renameSelected(const QString &name)
{
    if (m_selected < 0)
        throw std::out_of_range("Indeks listy poza zakresem (-1)");
    const QString text = m_items.at(m_selected).left(3) + QLatin1Char(' ') + name;
    m_items[m_selected] = text;
    m_book.setText(ContactField::ListText, m_selected, text);
}

void ContactStore::removeSelected()
{
    if (m_selected >= 0)
        m_items[m_selected].clear();

    // Every item's entry with the item's text, the emptied one left out, moved up in place.
    int a = 0;
    for (int i = 0; i < m_items.size() && i < kBookEntries; ++i) {
        if (i != a)
            m_book.copyEntry(m_book, i, a);
        m_book.setText(ContactField::ListText, a, m_items.at(i));
        if (!m_book.isFree(a))
            ++a;
    }
    m_book.clearFrom(a);
    fillListFromBook();
    save();
    select(0);
}

void ContactStore::storeFields(const std::array<QString, 10> &fields,
                               const std::optional<QString> &photoPath)
{
    if (m_selected < 0)
        return;
    for (std::size_t k = 0; k < kCardFields.size(); ++k)
        m_book.setText(kCardFields[k], m_selected, fields[k]);
    if (photoPath)
        m_book.setText(ContactField::PhotoPath, m_selected, *photoPath);
}

int ContactStore::findNext(const QString &text) const
{
    if (text.isEmpty())
        return -1;
    for (int i = m_selected + 1; i < m_items.size(); ++i) {
        if (m_items.at(i).contains(text, Qt::CaseSensitive))
            return i;
    }
    return -1;
}

} // namespace cardfile
