// Tests of the contact store and counter: load, order, add, change, delete, save.
#include "cardfile/tests/datafolder.h"

#include "cardfile/contacts/contactstore.h"
#include "platform/files/ioerror.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace cardfile;

// Every test starts from newly created files that are already loaded, so add() is not refused as
// NotLoaded.
class ContactStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.setDataDirectory(data.path());
        store.createFilesWhenMissing();
        store.load();
    }
    // The counter is four bytes, least significant first; counter() reads them back in that order.
    void setCounter(std::int32_t v) { data.put("NOTATKI/Velmar_id_tematow.dat", int32le(v)); }
    std::int32_t counter() const
    {
        const QByteArray b = data.bytes("NOTATKI/Velmar_id_tematow.dat");
        // The top byte is widened to unsigned before the 24-bit shift. Bytes 01 00 00 00 read as
        // 1.
        return std::int32_t(std::uint8_t(b[0]) | std::uint8_t(b[1]) << 8 | std::uint8_t(b[2]) << 16
                            | std::uint32_t(std::uint8_t(b[3])) << 24);
    }
    // A failed ASSERT here stops only this helper, so the calling test goes on with fewer names
    // added.
    void addAll(std::initializer_list<const char *> names)
    {
        for (const char *n : names)
            ASSERT_EQ(store.add(QString::fromUtf8(n)).outcome, ContactStore::AddOutcome::Added);
    }
    // Element k is the prefix followed by k, for example "f0" to "f9". A stored field therefore
    // shows which slot it came from.
    std::array<QString, 10> fields(const QString &prefix) const
    {
        std::array<QString, 10> f;
        for (int k = 0; k < 10; ++k)
            f[std::size_t(k)] = prefix + QString::number(k);
        return f;
    }
    ContactBookFolder data;
    ContactStore store;
};

TEST_F(ContactStoreTest, NewFilesHoldZeros)
{
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_id_tematow.dat"), QByteArray(4, '\0'));
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), QByteArray(kBookRecordSize, '\0'));
    EXPECT_TRUE(store.items().isEmpty());
}

TEST_F(ContactStoreTest, IdentifierTexts)
{
    const std::pair<int, const char *> cases[] = {{0, "000"}, {7, "007"}, {42, "042"}, {123, "123"}, {999, "999"}};
    for (const auto &[n, text] : cases)
        EXPECT_EQ(identifierText(n), QLatin1String(text));
}

// The counter is moved to 41 while only 000 is in use, so the next identifier is 041. The empty
// name leaves a trailing blank in "041 ". The new item sorts after the selected one, so selection
// 0 still names the same contact.
TEST_F(ContactStoreTest, AddHandsOutTheNextIdentifierAndKeepsTheSelection)
{
    addAll({"Kowalski"});
    EXPECT_EQ(store.items(), QStringList{"000 Kowalski"});
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(store.selected(), -1) << "the new item is not selected";

    store.select(0);
    setCounter(41);
    addAll({""});
    EXPECT_EQ(store.items(), (QStringList{"000 Kowalski", "041 "}));
    EXPECT_EQ(store.selected(), 0);
    EXPECT_EQ(store.book().text(ContactField::ListText, 1), QStringLiteral("041 "));
    EXPECT_EQ(store.book().text(ContactField::ContactId, 1), QStringLiteral("041"));
    EXPECT_EQ(counter(), 42);
}

// The list shows "000 " plus all 250 characters, which is 254. The stored list text keeps only its
// first 200.
TEST_F(ContactStoreTest, LongNameIsShownWholeAndStoredCut)
{
    const QString name(250, QLatin1Char('x'));
    ASSERT_EQ(store.add(name).outcome, ContactStore::AddOutcome::Added);
    EXPECT_EQ(store.items().at(0).size(), 254);
    EXPECT_EQ(store.book().text(ContactField::ListText, 0), (QStringLiteral("000 ") + name).left(200));
}

// Renaming keeps the item's entry, its identifier 011 and its card field "f0". With nothing
// selected the rename throws the index error.
TEST_F(ContactStoreTest, RenameChangesTheItemInPlace)
{
    setCounter(11);
    addAll({"Alfa", "Zeta"});
    store.select(0);
    store.storeFields(fields("f"), std::nullopt);
    store.renameSelected(QStringLiteral("Żaneta"));
    EXPECT_EQ(store.items(), (QStringList{QStringLiteral("011 Żaneta"), "012 Zeta"}));
    EXPECT_EQ(store.selected(), 0);
    EXPECT_EQ(store.book().text(ContactField::ContactId, 0), QStringLiteral("011"));
    EXPECT_EQ(store.book().text(ContactField::imie, 0), QStringLiteral("f0"));

    store.select(-1);
    EXPECT_THROW(store.renameSelected(QStringLiteral("x")), std::out_of_range);
}

// Each entry gets fields prefix i followed by 0 to 9, plus a photograph. Removing entry 3 shifts 4
// and 5 down, so entry 3 now holds old entry 4's last field, "49", and entry 5 is freed and empty.
// The file then matches memory.
TEST_F(ContactStoreTest, DeleteCompactsTheStoreAndWritesIt)
{
    addAll({"a", "b", "c", "d", "e", "f"});
    for (int i = 0; i < 6; ++i) {
        store.select(i);
        store.storeFields(fields(QString::number(i)), QStringLiteral("/zdjecia/%1.jpg").arg(i));
    }
    store.select(3);
    store.removeSelected();
    EXPECT_EQ(store.items(), (QStringList{"000 a", "001 b", "002 c", "004 e", "005 f"}));
    EXPECT_EQ(store.selected(), 0);
    EXPECT_EQ(store.book().text(ContactField::komunikator, 3), QStringLiteral("49"));
    EXPECT_EQ(store.book().text(ContactField::PhotoPath, 4), QStringLiteral("/zdjecia/5.jpg"));
    EXPECT_TRUE(store.book().isFree(5));
    EXPECT_EQ(store.book().text(ContactField::PhotoPath, 5), QString());
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), store.book().record().bytes());
}

// Nothing is removed, yet item 0 is still selected and the store is still written.
TEST_F(ContactStoreTest, DeleteWithNothingSelectedRemovesNothing)
{
    addAll({"a", "b"});
    store.select(-1);
    store.removeSelected();
    EXPECT_EQ(store.items().size(), 2);
    EXPECT_EQ(store.selected(), 0);
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), store.book().record().bytes());
}

// Each field is a length byte followed by its capacity, and every array holds 501 entries.
// Identifiers therefore start at 501×201 = 100701, and the first card field starts at 100701 +
// 501×11 = 106212. The 60-character mail is cut to its capacity of 50.
TEST_F(ContactStoreTest, StoreFieldsLandAtTheirOffsetsCut)
{
    addAll({"Nowak"});
    store.select(0);
    std::array<QString, 10> f = fields("v");
    f[7] = QString(60, QLatin1Char('m')); // mail, capacity 50
    f[0] = QStringLiteral("Jan Żółć");
    store.storeFields(f, QStringLiteral("/home/zdjęcie.jpg"));
    store.save();

    const QByteArray file = data.bytes("NOTATKI/Velmar_nazwy_tematow.dat");
    ASSERT_EQ(file.size(), kBookRecordSize);
    EXPECT_EQ(file.mid(0, 201), counted("000 Nowak", 200));
    EXPECT_EQ(file.mid(100701, 11), counted("000", 10));
    // The eight-character name fills eight bytes after its length byte.
    EXPECT_EQ(file.mid(106212, 31), counted("Jan \xAF\xF3\xB3\xE6", 30));
    EXPECT_EQ(file.mid(234969, 51), counted(QByteArray(50, 'm'), 50));
    EXPECT_EQ(file.mid(286071, 51), counted("v9", 50));
    EXPECT_EQ(file.mid(311622, 251), counted("/home/zdj\xEA" "cie.jpg", 250));
    // Entry 1 stays free.
    EXPECT_EQ(file.mid(201, 201), QByteArray(201, '\0'));
}

// The list order matches add order here, since the identifiers are 000 to 004. The search begins
// after the selection, so from 2 it finds nothing: "004 kowal" differs in case. With no selection
// it begins at 0, and empty text matches nothing.
TEST_F(ContactStoreTest, SearchStepsForwardAndNeverWraps)
{
    addAll({"Kowalski", "Nowak", "Kowalczyk", "Zając", "kowal"});
    store.select(0);
    EXPECT_EQ(store.findNext(QStringLiteral("Kowal")), 2);
    store.select(2);
    EXPECT_EQ(store.findNext(QStringLiteral("Kowal")), -1) << "case-sensitive, no wrap";
    store.select(-1);
    EXPECT_EQ(store.findNext(QStringLiteral("Kowal")), 0);
    EXPECT_EQ(store.findNext(QStringLiteral("003")), 3);
    EXPECT_EQ(store.findNext(QString()), -1);
}

// Identifiers stop at 999. With the counter at 1000 the add is refused, and neither the list nor
// the counter changes.
TEST_F(ContactStoreTest, FullBookAndUsedUpIdentifiersAddNothing)
{
    setCounter(998);
    addAll({"a"});
    EXPECT_EQ(store.items().last(), QStringLiteral("998 a"));
    addAll({"b"});
    EXPECT_EQ(store.items().last(), QStringLiteral("999 b"));
    EXPECT_EQ(store.add(QStringLiteral("c")).outcome, ContactStore::AddOutcome::IdentifiersUsedUp);
    EXPECT_EQ(store.items().size(), 2);
    EXPECT_EQ(counter(), 1000);
}

// Once every entry is used, the refused add leaves the list, the record bytes and the counter of
// 501 as they were.
TEST_F(ContactStoreTest, FullBookIsRefused)
{
    for (int i = 0; i < kBookEntries; ++i)
        ASSERT_EQ(store.add(QStringLiteral("k")).outcome, ContactStore::AddOutcome::Added);
    const QByteArray before = store.book().record().bytes();
    EXPECT_EQ(store.add(QStringLiteral("k")).outcome, ContactStore::AddOutcome::BookFull);
    EXPECT_EQ(store.items().size(), kBookEntries);
    EXPECT_EQ(store.book().record().bytes(), before);
    EXPECT_EQ(counter(), 501);
}

// Setting the counter back to 0 while 005 and 006 are in use does not reuse them. The next
// identifier is the highest in use plus one, 007, and the counter becomes 8.
TEST_F(ContactStoreTest, CounterBehindTheIdentifiersInUseIsOvertaken)
{
    setCounter(5);
    addAll({"a", "b"}); // 005, 006
    setCounter(0);
    addAll({"c"});
    EXPECT_EQ(store.items().last(), QStringLiteral("007 c"));
    EXPECT_EQ(counter(), 8);
}

// A file holding only one counted text is shorter than a store, so load() fails with code 100. The
// store then stays unloaded: add is refused without spending an identifier, and save and
// removeSelected leave the file byte for byte as it was.
TEST_F(ContactStoreTest, AStoreThatCouldNotBeLoadedIsNeverOverwritten)
{
    const QByteArray shortFile("\x05" "000 x");
    data.put("NOTATKI/Velmar_nazwy_tematow.dat", shortFile);
    ContactStore broken;
    broken.setDataDirectory(data.path());
    try {
        broken.load();
        FAIL();
    } catch (const platform::IoError &e) {
        EXPECT_EQ(e.code(), 100);
    }
    EXPECT_FALSE(broken.loaded());
    setCounter(7);
    EXPECT_EQ(broken.add(QStringLiteral("x")).outcome, ContactStore::AddOutcome::NotLoaded);
    EXPECT_EQ(counter(), 7) << "no identifier is used up for a contact that could not be kept";
    EXPECT_TRUE(broken.items().isEmpty());
    broken.save();
    broken.removeSelected();
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), shortFile);
}

// Without the counter file, add throws before any item is inserted.
TEST_F(ContactStoreTest, MissingCounterFileAddsNothing)
{
    QFile::remove(data.file("NOTATKI/Velmar_id_tematow.dat"));
    EXPECT_THROW(store.add(QStringLiteral("a")), platform::IoError);
    EXPECT_TRUE(store.items().isEmpty());
}

namespace {
// A hand-written entry: its list text, and every other element that text with the array's
// number, so each element shows where it came from.
QByteArray handWritten(const QByteArray &listText, int array)
{
    // For example, ("007 Zeta", 2) gives "007 Zeta/2".
    return array == 0 ? listText : listText + "/" + QByteArray::number(array);
}
} // namespace

// Loading reorders memory so that entry k holds the k-th list item, with all 13 arrays moving
// together. Free entries are squeezed out. "005 mid" and "005 Mid" keep their file order.
TEST_F(ContactStoreTest, LoadBringsHandWrittenEntriesIntoTheListsOrderWithTheirCards)
{
    const struct {
        const char *name;
        std::vector<std::pair<int, QByteArray>> entries; // index in the file, list text
        std::vector<int> order;                          // file indexes in list order
    } cases[] = {
        {"out of order", {{0, "007 Zeta"}, {1, "003 Alfa"}}, {1, 0}},
        {"free entry first", {{1, "004 Beta"}}, {1}},
        {"gaps, disorder and texts equal but for case",
         {{0, "007 Zeta"}, {2, "003 Alfa"}, {3, "005 mid"}, {5, "005 Mid"}, {500, "001 Last"}},
         {500, 2, 3, 5, 0}},
    };
    for (const auto &c : cases) {
        QByteArray file(kStoreSize, '\0');
        for (const auto &[index, text] : c.entries) {
            for (int a = 0; a < 13; ++a)
                putElement(file, a, index, handWritten(text, a));
        }
        data.put("NOTATKI/Velmar_nazwy_tematow.dat", file);
        ContactStore loaded;
        loaded.setDataDirectory(data.path());
        loaded.load();

        QStringList shown;
        QByteArray expected(kStoreSize, '\0');
        // The expected file puts the k-th shown item, with every array's element, at entry k.
        for (std::size_t k = 0; k < c.order.size(); ++k) {
            const QByteArray text = std::find_if(c.entries.begin(), c.entries.end(), [&](const auto &e) {
                                        return e.first == c.order[k];
                                    })->second;
            shown << QString::fromLatin1(text);
            for (int a = 0; a < 13; ++a)
                putElement(expected, a, int(k), handWritten(text, a));
        }
        EXPECT_EQ(loaded.items(), shown) << c.name;
        // Loading alone writes nothing; only save() stores the new order.
        EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), file) << c.name << ": the file waits for its next write";
        loaded.save();
        EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), expected) << c.name;
    }
}

// The short bytes, the disordered bytes and bytes longer than a store must give the same error,
// loaded flag, items and saved file whether they come from the file or are handed to load()
// directly.
TEST_F(ContactStoreTest, BytesReadElsewhereLoadAsTheFileHoldingThemDoes)
{
    QByteArray disordered(kStoreSize, '\0');
    putElement(disordered, 0, 3, "007 Zeta");
    putElement(disordered, kStoreImie, 3, "karta Zety");
    putElement(disordered, 0, 9, "002 Alfa");
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"short", QByteArray("\x05" "000 x")},
        {"out of order", disordered},
        {"longer than a store", disordered + QByteArray("\x09rest of it")},
    };
    const char *path = "NOTATKI/Velmar_nazwy_tematow.dat";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        struct Outcome {
            int error = 0;
            bool loaded = false;
            QStringList items;
            QByteArray saved;
        } fromFile, fromBytes;
        for (Outcome *o : {&fromFile, &fromBytes}) {
            // The file is rewritten before each pass, so the first pass's save cannot feed the
            // second.
            data.put(path, c.bytes);
            ContactStore loaded;
            loaded.setDataDirectory(data.path());
            try {
                if (o == &fromFile)
                    loaded.load();
                else
                    loaded.load(c.bytes);
            } catch (const platform::IoError &e) {
                o->error = e.code();
            }
            o->loaded = loaded.loaded();
            o->items = loaded.items();
            loaded.save();
            o->saved = data.bytes(path);
        }
        EXPECT_EQ(fromBytes.error, fromFile.error);
        EXPECT_EQ(fromBytes.loaded, fromFile.loaded);
        EXPECT_EQ(fromBytes.items, fromFile.items);
        EXPECT_EQ(fromBytes.saved, fromFile.saved);
    }
}

// "Zeta" carries no identifier. "004 Nowy" sorts before it, so the new contact takes entry 0 and
// Zeta moves to entry 1 with its card. Only the new entry gets an identifier element.
TEST_F(ContactStoreTest, AnItemThatSortsBeforeAHandWrittenOneGetsAnEntryOfItsOwn)
{
    QByteArray file(kStoreSize, '\0');
    putElement(file, 0, 0, "Zeta");
    putElement(file, kStoreImie, 0, "karta Zety");
    data.put("NOTATKI/Velmar_nazwy_tematow.dat", file);
    setCounter(4);
    ContactStore loaded;
    loaded.setDataDirectory(data.path());
    loaded.load();
    ASSERT_EQ(loaded.add(QStringLiteral("Nowy")).outcome, ContactStore::AddOutcome::Added);
    EXPECT_EQ(loaded.items(), (QStringList{"004 Nowy", "Zeta"}));
    loaded.save();

    QByteArray expected(kStoreSize, '\0');
    putElement(expected, 0, 0, "004 Nowy");
    putElement(expected, 1, 0, "004");
    putElement(expected, 0, 1, "Zeta");
    putElement(expected, kStoreImie, 1, "karta Zety");
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), expected);
}

// The 250-byte path is kept and the 251-byte one is refused. The ą path is 247 characters, which
// fits only because each ą is one byte. Cyrillic letters and an emoji are refused for a reason
// other than length.
TEST_F(ContactStoreTest, PhotographPathsTheStoreCannotKeepAreNamed)
{
    const struct {
        QString path;
        bool kept;
    } cases[] = {
        {QStringLiteral("/home/ania/zdjęcia/Żółw.jpg"), true},
        {QStringLiteral("/home/ania/фото/a.jpg"), false},
        {QStringLiteral("/home/ania/\U0001F600.jpg"), false},
        {QStringLiteral("/") + QString(245, QLatin1Char('d')) + QStringLiteral(".jpg"), true}, // 250
        {QStringLiteral("/") + QString(246, QLatin1Char('d')) + QStringLiteral(".jpg"), false},
        {QStringLiteral("/") + QString(241, QChar(0x0105)) + QStringLiteral("/.jpg"), true}, // ą is one byte
    };
    for (const auto &c : cases)
        EXPECT_EQ(ContactStore::photoPathRefusal(c.path).isEmpty(), c.kept) << c.path.toStdString();
    EXPECT_NE(ContactStore::photoPathRefusal(cases[1].path), ContactStore::photoPathRefusal(cases[4].path))
        << "each says its own reason";
}
