/*
 * Tests the path helpers in temporary folders: dataPath matching existing names regardless of case
 * while new names stay as written, preferring an exact-case match, then changing the current
 * directory, fileExists and deleteFile.
 */
#include "fileshelpers.h"

#include "platform/files/ioerror.h"
#include "platform/files/paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(Paths, FolderNamesMatchWithoutRegardToCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Admini");
    QDir(dir.path()).mkpath("NOTATKI");
    putFile(dir.path() + "/Admini/Siec.dat", "x");

    // Traced: "\ADMINI\siec.dat" finds the existing Admini and Siec.dat; "FONT\font_mavisto.dat"
    // matches nothing, so it keeps its spelling; a trailing separator yields the folder itself
    // without a slash.
    const struct {
        const char *relative;
        const char *expected;
    } cases[] = {
        {"\\ADMINI\\siec.dat", "/Admini/Siec.dat"},
        {"/Admini/historia.dat", "/Admini/historia.dat"},
        {"\\notatki\\Velmar_id_tematow.dat", "/NOTATKI/Velmar_id_tematow.dat"},
        {"FONT\\font_mavisto.dat", "/FONT/font_mavisto.dat"},
        {"\\admini\\", "/Admini"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dataPath(dir.path(), c.relative), dir.path() + c.expected) << c.relative;
}

TEST(Paths, ExactNameIsPreferred)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("admini");
    QDir(dir.path()).mkpath("Admini");
    EXPECT_EQ(dataPath(dir.path(), "\\Admini\\x"), dir.path() + "/Admini/x");
    EXPECT_EQ(dataPath(dir.path(), "\\admini\\x"), dir.path() + "/admini/x");
}

TEST(Paths, CurrentDirectoryExistsAndDelete)
{
    QTemporaryDir dir;
    const QString before = currentDirectory();
    setCurrentDirectory(dir.path());
    EXPECT_EQ(QDir(currentDirectory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    try {
        // A folder that does not exist must throw IoError with code 3, the I/O error paths.h gives
        // for a failed change.
        setCurrentDirectory(dir.path() + "/nowhere");
        ADD_FAILURE();
    } catch (const IoError &e) {
        EXPECT_EQ(e.code(), 3);
    }
    setCurrentDirectory(before);

    const QString f = dir.path() + "/f.dat";
    EXPECT_FALSE(fileExists(f));
    putFile(f, "1");
    EXPECT_TRUE(fileExists(f));
    // A folder does not count as an existing file.
    EXPECT_FALSE(fileExists(dir.path()));
    EXPECT_TRUE(deleteFile(f));
    EXPECT_FALSE(deleteFile(f));
}
