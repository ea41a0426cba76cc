/*
 * Unit tests of porada's file functions in a temporary folder: paths that follow the folder's
 * case, tips written in Windows-1250 with CR LF and read back from mixed breaks, the flag taken
 * from the first byte and written as one byte, the IoError of an empty or missing flag, and the
 * creation of a missing flag.
 */
#include "companions/uwaga/porada.h"

#include "platform/files/ioerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace uwaga;

namespace {

class PoradaTest : public ::testing::Test
{
protected:
    // "<missing>" lets a test tell a file that was never written from an empty one.
    QByteArray bytes(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void put(const QString &path, const QByteArray &data) const
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PoradaTest, BothFilesLieInTheOneFolderWhateverItsCase)
{
    // Each spelling gets its own temporary folder, so only one spelling exists at a time and the
    // path must use it.
    for (const char *folder : {"Uwaga", "UWAGA", "uwaga"}) {
        QTemporaryDir d;
        QDir(d.path()).mkdir(QLatin1String(folder));
        EXPECT_EQ(tipFilePath(d.path()), d.path() + QLatin1Char('/') + QLatin1String(folder) + QStringLiteral("/uwaga.dat"));
        EXPECT_EQ(showFlagPath(d.path()), d.path() + QLatin1Char('/') + QLatin1String(folder) + QStringLiteral("/wlacz.dat"));
    }
}

TEST_F(PoradaTest, TipLinesAreWindows1250JoinedByCrLf)
{
    struct Case {
        QStringList lines;
        QByteArray bytes;
    };
    // An empty list and a single empty line both write no bytes, the last line gets no break, and
    // characters with no Windows-1250 byte come out as '?'.
    const Case cases[] = {
        {{}, ""},
        {{QString()}, ""},
        {{QStringLiteral("Zażółć gęślą jaźń")}, "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"},
        {{QStringLiteral("a"), QString(), QStringLiteral("b")}, "a\r\n\r\nb"},
        {{QStringLiteral("nie") + QChar(0xA0) + QStringLiteral("łam")}, "nie\xA0\xB3""am"},
        {{QStringLiteral("€ ok"), QStringLiteral("日本")}, "\x80 ok\r\n??"},
    };
    const QString path = dir.path() + QStringLiteral("/uwaga.dat");
    for (const Case &c : cases) {
        writeTip(path, c.lines);
        EXPECT_EQ(bytes(path), c.bytes);
    }
    // Mixed LF and CR LF breaks with a final break read back as three lines.
    put(path, "jeden\ndwa\r\ntrzy\r\n");
    EXPECT_EQ(readTip(path), (QStringList{QStringLiteral("jeden"), QStringLiteral("dwa"), QStringLiteral("trzy")}));
}

TEST_F(PoradaTest, FlagIsTheFirstByteAndIsWrittenAsOneByte)
{
    const QString path = dir.path() + QStringLiteral("/wlacz.dat");
    struct Case {
        QByteArray bytes;
        int flag;
    };
    // Only the first byte counts: "\x00\x01\x01" reads 0 and "\x07\x00" reads 7.
    for (const Case &c : {Case{QByteArray(1, '\0'), 0}, Case{"\x01", 1}, Case{"\x02", 2}, Case{"\xFF", 255},
                          Case{QByteArray("\x00\x01\x01", 3), 0}, Case{"\x07\x00", 7}}) {
        put(path, c.bytes);
        EXPECT_EQ(readShowFlag(path), c.flag);
    }
    // Three bytes are stored first so that the checks prove each write cuts the file to one byte.
    put(path, "\x05\x05\x05");
    writeShowFlag(path, false);
    EXPECT_EQ(bytes(path), QByteArray(1, '\0'));
    writeShowFlag(path, true);
    EXPECT_EQ(bytes(path), QByteArray("\x01"));
}

TEST_F(PoradaTest, EmptyOrMissingFlagIsTheIoError)
{
    const QString path = dir.path() + QStringLiteral("/wlacz.dat");
    // The empty file must give ReadBeyondEnd exactly; the missing file is only checked for the
    // error type.
    put(path, "");
    try {
        readShowFlag(path);
        FAIL() << "an empty flag file was read";
    } catch (const platform::IoError &e) {
        EXPECT_EQ(e.code(), platform::IoError::ReadBeyondEnd);
    }
    QFile::remove(path);
    EXPECT_THROW(readShowFlag(path), platform::IoError);
}

TEST_F(PoradaTest, AMissingFlagIsCreatedHoldingOneAndAPresentOneIsKept)
{
    const QString path = dir.path() + QStringLiteral("/wlacz.dat");
    createShowFlagWhenMissing(path);
    EXPECT_EQ(bytes(path), QByteArray("\x01"));
    // A flag of 0 that is already present must survive, not be reset to 1.
    put(path, QByteArray(1, '\0'));
    createShowFlagWhenMissing(path);
    EXPECT_EQ(bytes(path), QByteArray(1, '\0'));
    // The folder "brak" does not exist, so the creation must fail with IoError.
    EXPECT_THROW(createShowFlagWhenMissing(dir.path() + QStringLiteral("/brak/wlacz.dat")), platform::IoError);
}
