#include "fileshelpers.h"

#include "platform/files/ioerror.h"
#include "platform/files/safefile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform;

class SafeFileTest : public ::testing::Test
{
protected:
    void TearDown() override { setBeforeReplaceHook({}); }
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
    int entries() const { return int(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size()); }
};

TEST_F(SafeFileTest, ReplacesContentsAndKeepsPermissions)
{
    putFile(path("a.dat"), "old contents");
    ::chmod(QFile::encodeName(path("a.dat")).constData(), 0640);
    writeWholeFile(path("a.dat"), "new");
    EXPECT_EQ(fileBytes(path("a.dat")), QByteArray("new"));
    struct stat st {};
    ::stat(QFile::encodeName(path("a.dat")).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(), 1) << "no temporary file left behind";
}

TEST_F(SafeFileTest, InterruptedWriteLeavesTheOldFileWhole)
{
    putFile(path("a.dat"), "old contents");
    QString seenTemporary;
    setBeforeReplaceHook([&](const QString &temp) {
        seenTemporary = temp;
        EXPECT_EQ(fileBytes(temp), QByteArray("half-new"));
        throw IoError(IoError::DiskWriteError, IoError::Operation::Write, temp);
    });
    EXPECT_THROW(writeWholeFile(path("a.dat"), "half-new"), IoError);
    EXPECT_FALSE(seenTemporary.isEmpty());
    EXPECT_EQ(QFileInfo(seenTemporary).absolutePath(), dir.path()) << "temporary file beside the target";
    EXPECT_EQ(fileBytes(path("a.dat")), QByteArray("old contents"));
    EXPECT_EQ(entries(), 1);
}

TEST_F(SafeFileTest, ReadOnlyFileFailsWith5AndKeepsItsContents)
{
    putFile(path("ro.dat"), "keep me");
    ::chmod(QFile::encodeName(path("ro.dat")).constData(), 0444);
    try {
        writeWholeFile(path("ro.dat"), "overwrite");
        FAIL();
    } catch (const IoError &e) {
        EXPECT_EQ(e.code(), 5);
    }
    EXPECT_EQ(fileBytes(path("ro.dat")), QByteArray("keep me"));
}

TEST_F(SafeFileTest, ReadOnlyFolderFailsWith5)
{
    QDir(dir.path()).mkdir("ro");
    const QString folder = path("ro");
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    try {
        writeWholeFile(folder + "/x.dat", "x");
        ADD_FAILURE();
    } catch (const IoError &e) {
        EXPECT_EQ(e.code(), 5);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_FALSE(QFile::exists(folder + "/x.dat"));
}

TEST_F(SafeFileTest, ReadLimitAndDirectory)
{
    putFile(path("a.dat"), "0123456789");
    EXPECT_EQ(readWholeFile(path("a.dat"), 4), QByteArray("0123"));
    EXPECT_EQ(readWholeFile(path("a.dat")), QByteArray("0123456789"));
    EXPECT_THROW(readWholeFile(dir.path()), IoError);
}
