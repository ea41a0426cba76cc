// The contact store and counter: load, order, add, change, delete, save.
#pragma once

#include "cardfile/contacts/contactbook.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace cardfile {

// The contact store in memory with the sorted list that shows it: list item i is entry i.
class ContactStore
{
public:
    static constexpr const char *kFilePrefix = "Velmar_";

    void setDataDirectory(const QString &dataDirectory);
    QString bookPath() const;
    QString counterPath() const;
    // What the photograph control shows for a contact without a photograph of its own.
    QString fallbackPicturePath() const;
    // The selected contact's photograph, shown over the fallback; empty when nothing is
    // selected or the contact has none, names the fallback or names no existing file.
    QString shownPhotograph() const;

    // Creates the counter (holding 0) and the store (all zero) when they are missing.
    void createFilesWhenMissing();
    // Reads the store file and fills the list; selects nothing. Entries out of the list's
    // order, or behind a free one, are brought into it in memory (see fillListFromBook).
    void load();
    // The same for the bytes such a file holds, read elsewhere (a file's first record; a
    // shorter one fails as reading it would).
    void load(const QByteArray &fileBytes);
    // Writes the whole store. Refused while the file was never read whole, so a store that
    // could not be loaded is never overwritten by an empty one.
    void save();
    bool loaded() const { return m_loaded; }

    const QStringList &items() const { return m_items; }
    int selected() const { return m_selected; }
    void select(int index) { m_selected = (index >= 0 && index < m_items.size()) ? index : -1; }
    void clearList();

    enum class AddOutcome { Added, BookFull, IdentifiersUsedUp, NotLoaded };
    struct AddResult {
        AddOutcome outcome = AddOutcome::Added;
        int listIndex = -1;
    };
    // Reads the counter, hands out the next identifier and writes the counter back. When the
    // counter write fails the item is already in; lastAddedIndex() tells where. Refused, the
    // counter untouched, while the store is not loaded: the contact could never be written.
    AddResult add(const QString &name);
    int lastAddedIndex() const { return m_lastAdded; }
    // Changes the selected item's text in place; the index error when nothing is selected.
    void renameSelected(const QString &name);
    // Removes the selected entry, compacts the store, writes it (unless it was never loaded)
    // and selects item 0.
    void removeSelected();
    // The ten card fields into the selected entry, cut to their capacities; the photograph
    // path too when one was picked. Nothing when no item is selected.
    void storeFields(const std::array<QString, 10> &fields, const std::optional<QString> &photoPath);
    // The first item after the selected one whose text holds text; -1 when there is none.
    int findNext(const QString &text) const;

    ContactBook &book() { return m_book; }
    const ContactBook &book() const { return m_book; }

    // Refused additions, as the user reads them.
    static QString refusalText(AddOutcome outcome);
    // Why the contacts may not be changed while the store is not loaded.
    static QString notLoadedText();
    // Why a photograph's path cannot be kept in the store; empty when it can.
    static QString photoPathRefusal(const QString &path);

private:
    // Reads the store through read, which throws on failure (leaving the book empty).
    void loadWith(const std::function<void()> &read);
    int insertSorted(const QString &text);
    // The list texts of the entries in use, in entry order once brought into it.
    std::vector<QString> bringIntoListOrder();
    int highestIdentifierInUse() const;
    void fillListFromBook();

    QString m_dataDirectory;
    ContactBook m_book;
    QStringList m_items;
    int m_selected = -1;
    bool m_loaded = false;
    int m_lastAdded = -1;
};

} // namespace cardfile
