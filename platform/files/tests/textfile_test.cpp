#include "fileshelpers.h"

#include "platform/files/textfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(TextFile, EveryLineBreakEndsALine)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/t.txt";
    putFile(p, QByteArray("jeden\rdwa\ntrzy\r\n\r\n\xA3\xF3" "d\x9F\r\n"));
    EXPECT_EQ(readTextLines(p), (QStringList{"jeden", "dwa", "trzy", "", QStringLiteral("Łódź")}));
}

TEST(TextFile, WritesCrLfBetweenLinesAndNoFinalBreak)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/t.txt";
    writeTextLines(p, {QStringLiteral("ząb"), "", "koniec"});
    EXPECT_EQ(fileBytes(p), QByteArray("z\xB9" "b\r\n\r\nkoniec"));
    writeTextLines(p, {});
    EXPECT_EQ(fileBytes(p), QByteArray());
}

TEST(TextFile, SplitTable)
{
    EXPECT_EQ(splitTextLines(""), QStringList());
    EXPECT_EQ(splitTextLines("a"), QStringList{"a"});
    EXPECT_EQ(splitTextLines("a\n"), QStringList{"a"});
    EXPECT_EQ(splitTextLines("\n"), QStringList{""});
    EXPECT_EQ(splitTextLines("a\n\rb"), (QStringList{"a", "", "b"}));
}
