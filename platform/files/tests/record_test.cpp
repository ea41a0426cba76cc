/*
 * Checks Record, a fixed-size byte buffer with typed fields at given offsets, and
 * SingleRecordFile, which reads a file's first record and writes one, reporting failures as
 * IoError codes with the path.
 */
#include "fileshelpers.h"

#include "platform/files/ioerror.h"
#include "platform/files/singlerecordfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(Record, FieldsAtFixedOffsets)
{
    Record r(12);
    r.fill('\xEE');
    // The text field is a count byte followed by width bytes, so width 4 fills bytes 0–4 and the
    // int32 can start at 5.
    r.setText(0, 4, QStringLiteral("Łąka"));
    r.setInt32(5, -2);
    r.setByte(9, 7);
    // -2 is stored little-endian as FE FF FF FF in bytes 5–8, the 7 lands at 9, and bytes 10–11
    // keep the fill.
    EXPECT_EQ(r.bytes(), QByteArray("\x04\xA3\xB9ka\xFE\xFF\xFF\xFF\x07\xEE\xEE", 12));
    EXPECT_EQ(r.text(0, 4), QStringLiteral("Łąka"));
    EXPECT_EQ(r.int32(5), -2);
    EXPECT_EQ(r.uint32(5), 0xFFFFFFFEu);
    EXPECT_EQ(r.byte(9), 7);
}

TEST(Record, LayoutOutsideTheRecordIsRefused)
{
    Record r(4);
    EXPECT_THROW(r.int32(1), std::out_of_range);
    // Width 4 plus its count byte needs 5 bytes in a 4-byte record, just as int32 at 1 would reach
    // byte 4.
    EXPECT_THROW(r.setText(0, 4, QStringLiteral("x")), std::out_of_range);
}

class RecordFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
};

TEST_F(RecordFileTest, ReadsTheFirstRecordOfALongerFile)
{
    putFile(path("r.dat"), QByteArray("\x03" "abcXYZ"));
    // Only the first 4 of the 7 stored bytes make the record; the rest of the file is ignored.
    const Record r = SingleRecordFile::read(path("r.dat"), 4);
    EXPECT_EQ(r.bytes(), QByteArray("\x03" "abc"));
}

TEST_F(RecordFileTest, ErrorCodes)
{
    putFile(path("short.dat"), QByteArray("\x01\x02\x03"));
    const struct {
        QString path;
        int code;
    } cases[] = {
        {path("short.dat"), 100},
        {path("missing.dat"), 2},
        {path("nofolder/missing.dat"), 3},
    };
    for (const auto &c : cases) {
        try {
            SingleRecordFile::read(c.path, 4);
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const IoError &e) {
            EXPECT_EQ(e.code(), c.code) << c.path.toStdString();
            EXPECT_EQ(e.path(), c.path);
        }
    }
}

TEST_F(RecordFileTest, WriteIntoAMissingFolderFailsWith3)
{
    try {
        SingleRecordFile::write(path("nofolder/x.dat"), Record(2));
        FAIL();
    } catch (const IoError &e) {
        EXPECT_EQ(e.code(), 3);
    }
}

TEST_F(RecordFileTest, WriteThenReadIsByteExact)
{
    Record r(5);
    // Width 3 keeps the first three of four characters, and the count byte says 3.
    r.setText(0, 3, QStringLiteral("żółw"));
    r.setByte(4, 0xAA);
    SingleRecordFile::write(path("w.dat"), r);
    EXPECT_EQ(fileBytes(path("w.dat")), QByteArray("\x03\xBF\xF3\xB3\xAA"));
}
