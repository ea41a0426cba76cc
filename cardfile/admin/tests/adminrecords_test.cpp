// Tests of the administration records: data root, run history, version, company data, archiver list.
#include "cardfile/tests/datafolder.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/admin/runhistory.h"
#include "platform/files/ioerror.h"
#include "platform/files/paths.h"
#include "platform/text/datetimetext.h"

#include <QDate>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

using namespace cardfile;

// Runs each test inside its data folder, as the program runs in its current directory.
class AdminRecordsTest : public ::testing::Test
{
protected:
    // The records are read and written relative to the current directory, so each test moves into
    // its own data folder and TearDown moves back.
    void SetUp() override
    {
        before = platform::currentDirectory();
        platform::setCurrentDirectory(data.path());
    }
    void TearDown() override { platform::setCurrentDirectory(before); }
    ContactBookFolder data;
    QString before;
};

TEST_F(AdminRecordsTest, ArchiveFolderListEntries)
{
    const QByteArray bytes = archiveFolderList(QStringLiteral("/dane")).bytes();
    // 52 slots of 201 bytes each, a length byte and 200 characters. Slot 0 is the root with a
    // slash, slots 1 to 11 are the folder masks, slot 51 is the bare root, and the rest stay zero.
    ASSERT_EQ(bytes.size(), 10452);
    QByteArray expected(10452, '\0');
    auto put = [&](int k, const QByteArray &text) { expected.replace(201 * k, 201, counted(text, 200)); };
    put(0, "/dane/");
    const char *folders[] = {"Docledger", "Taskpad", "Admini", "Dokumenty", "Komentarze", "Koperta",
                             "Koperty", "Logo", "Notatki", "Terminarz", "Uwaga"};
    for (int k = 1; k <= 11; ++k)
        put(k, QByteArray("/dane/") + folders[k - 1] + "/*.*");
    put(51, "/dane");
    EXPECT_EQ(bytes, expected);
}

TEST_F(AdminRecordsTest, ArchiveFolderListNamesTheFoldersAsTheyAreOnDisk)
{
    // The written names, each with the folder's name on disk, or none.
    const char *written[] = {"Docledger", "Taskpad",  "Admini",  "Dokumenty", "Komentarze", "Koperta",
                             "Koperty",   "Logo",     "Notatki", "Terminarz", "Uwaga"};
    const struct {
        const char *name;
        std::vector<const char *> onDisk; // one per written name; nullptr: no such folder
    } cases[] = {
        {"upper case", {nullptr, nullptr, "ADMINI", "DOKUMENTY", nullptr, nullptr, nullptr, "LOGO",
                        "NOTATKI", "TERMINARZ", "UWAGA"}},
        {"mixed case", {"docLedger", "TaskPad", "Admini", "dokumenty", "KOMENTARZE", "Koperta",
                        "kOPERTY", "Logo", "NoTaTkI", "terminarz", nullptr}},
    };
    // Each case uses a fresh folder. A folder that exists in another letter case puts its on-disk
    // name into the mask, while a missing one keeps the written name.
    for (const auto &c : cases) {
        DataFolder folder;
        QByteArray expected(10452, '\0');
        auto put = [&](int k, const QByteArray &text) { expected.replace(201 * k, 201, counted(text, 200)); };
        const QByteArray dir = QFile::encodeName(folder.path());
        put(0, dir + "/");
        for (int k = 1; k <= 11; ++k) {
            const char *disk = c.onDisk[std::size_t(k - 1)];
            if (disk)
                QDir(folder.path()).mkdir(QLatin1String(disk));
            put(k, dir + "/" + (disk ? disk : written[k - 1]) + "/*.*");
        }
        put(51, dir);
        writeArchiveFolderList(folder.path());
        EXPECT_EQ(folder.bytes("vaulter_config.dat"), expected) << c.name;
    }
}

TEST_F(AdminRecordsTest, ArchiveFolderListCutsLongFolders)
{
    const QString longDir = QStringLiteral("/") + QString(220, QLatin1Char('d'));
    const platform::Record r = archiveFolderList(longDir);
    EXPECT_EQ(r.text(201 * 3, 200), (longDir + "/Admini/*.*").left(200));
    EXPECT_EQ(r.byte(201 * 3), 200);
}

TEST_F(AdminRecordsTest, CompanyDataCreatedLoadedAndStored)
{
    LoadCompanyData();
    // Loading with no file creates six empty 51-byte fields, 306 bytes in all.
    EXPECT_EQ(data.bytes("Admini/firma.dat"), QByteArray(306, '\0'));
    StoreCompanyData({QStringLiteral("Firma Żak"), "ul. Polna 1", "00-001 Wieś", "NIP 123",
                      QString(60, QLatin1Char('b')), ""});
    QByteArray expected;
    // Each Polish letter is stored as a single byte, and the 60-character line is cut to its
    // 50-byte field.
    expected += counted("Firma \xAF" "ak", 50);
    expected += counted("ul. Polna 1", 50);
    expected += counted("00-001 Wie\x9C", 50);
    expected += counted("NIP 123", 50);
    expected += counted(QByteArray(50, 'b'), 50);
    expected += counted("", 50);
    EXPECT_EQ(data.bytes("Admini/firma.dat"), expected);
    EXPECT_EQ(companyData().data.line(0), QStringLiteral("Firma Żak"));
    LoadCompanyData();
    // After reloading, the cut line reads back as 50 characters.
    EXPECT_EQ(companyData().data.line(4), QString(50, QLatin1Char('b')));
}

TEST_F(AdminRecordsTest, ShortCompanyFileFailsWith100)
{
    // One byte short of the 306 the company file needs.
    data.put("Admini/firma.dat", QByteArray(305, '\0'));
    try {
        LoadCompanyData();
        FAIL();
    } catch (const platform::IoError &e) {
        EXPECT_EQ(e.code(), 100);
    }
}

TEST_F(AdminRecordsTest, VersionFileIsCreatedOnceAndNeverRewritten)
{
    createVersionFileWhenMissing(data.path());
    EXPECT_EQ(data.bytes("Admini/wer.dat"), counted(kProgramVersionCode, 10));
    // An existing file with other contents is kept as it is.
    data.put("Admini/wer.dat", counted("00.01", 10));
    createVersionFileWhenMissing(data.path());
    EXPECT_EQ(data.bytes("Admini/wer.dat"), counted("00.01", 10));
}

TEST_F(AdminRecordsTest, FirstRunIsCountedOneAndRecorded)
{
    prepareRun();
    // 79 bytes: three 16-byte fields for date, time and count, then 31 reserved bytes.
    EXPECT_EQ(data.bytes("Admini/historia.dat"), QByteArray(79, '\0'));
    EXPECT_EQ(runState().thisRunCount, 1);
    runState().thisRunDate = QStringLiteral("05/03/2024");
    runState().thisRunTime = QStringLiteral("09:15:00");
    recordRun();
    QByteArray expected = counted("05/03/2024", 15) + counted("09:15:00", 15) + counted("1", 15);
    expected += QByteArray(31, '\0');
    EXPECT_EQ(data.bytes("Admini/historia.dat"), expected);
}

TEST_F(AdminRecordsTest, RunCountReadsItsLeadingDigitsAndKeepsReservedBytes)
{
    // The count field is read up to its first non-digit after any blanks. "12abc" gives 13 and "
    // 7" gives 8, while "" and "x" count as 0 and give 1.
    const struct {
        const char *count;
        int next;
    } cases[] = {{"12abc", 13}, {"", 1}, {" 7", 8}, {"x", 1}};
    for (const auto &c : cases) {
        QByteArray file = counted("01/01/2020", 15) + counted("10:00:00", 15) + counted(c.count, 15);
        file += QByteArray(31, '\x5A');
        data.put("Admini/historia.dat", file);
        prepareRun();
        EXPECT_EQ(runState().thisRunCount, c.next) << c.count;
        EXPECT_EQ(runState().thisRunDate, platform::shortDateText(QDate::currentDate()));
        recordRun();
        // The 31 reserved bytes after offset 48 survive the rewrite.
        EXPECT_EQ(data.bytes("Admini/historia.dat").mid(48), QByteArray(31, '\x5A'));
    }
}

TEST_F(AdminRecordsTest, LongTextsAreCutTo15)
{
    prepareRun();
    runState().thisRunDate = QString(20, QLatin1Char('d'));
    recordRun();
    // A 20-character date keeps its first 15, behind a length byte of 15.
    EXPECT_EQ(data.bytes("Admini/historia.dat").left(16), counted(QByteArray(15, 'd'), 15));
}

TEST_F(AdminRecordsTest, ArchiveFolderListIsRewrittenWhenItDiffers)
{
    data.put("vaulter_config.dat", QByteArray("stare"));
    // Different contents are replaced by the full list.
    writeArchiveFolderList(data.path());
    EXPECT_EQ(data.bytes("vaulter_config.dat"), archiveFolderList(data.path()).bytes());
    // Identical bytes: the file is not replaced (the same inode stays).
    const auto inode = [&] {
        struct stat st {};
        ::stat(QFile::encodeName(data.file("vaulter_config.dat")).constData(), &st);
        return st.st_ino;
    };
    const auto original = inode();
    writeArchiveFolderList(data.path());
    EXPECT_EQ(inode(), original);
}
