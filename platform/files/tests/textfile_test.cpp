/*
 * Checks the Windows-1250 text helpers: reading lines or whole text with every kind of break
 * unified, and writing with CR LF, including round trips from stored bytes back to bytes.
 */
#include "fileshelpers.h"

#include "platform/files/textfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(TextFile, EveryLineBreakEndsALine)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/t.txt";
    // One file with a CR, an LF, a CR LF and an empty CR LF line; the final CR LF adds no line.
    putFile(p, QByteArray("jeden\rdwa\ntrzy\r\n\r\n\xA3\xF3" "d\x9F\r\n"));
    EXPECT_EQ(readTextLines(p), (QStringList{"jeden", "dwa", "trzy", "", QStringLiteral("Łódź")}));
}

TEST(TextFile, WritesCrLfBetweenLinesAndNoFinalBreak)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/t.txt";
    writeTextLines(p, {QStringLiteral("ząb"), "", "koniec"});
    // Three lines give two CR LF and no break at the end; an empty list gives an empty file.
    EXPECT_EQ(fileBytes(p), QByteArray("z\xB9" "b\r\n\r\nkoniec"));
    writeTextLines(p, {});
    EXPECT_EQ(fileBytes(p), QByteArray());
}

TEST(TextFile, SplitTable)
{
    EXPECT_EQ(splitTextLines(""), QStringList());
    EXPECT_EQ(splitTextLines("a"), QStringList{"a"});
    EXPECT_EQ(splitTextLines("a\n"), QStringList{"a"});
    // One break gives one empty line: the split yields two empty strings and only the last is
    // dropped.
    EXPECT_EQ(splitTextLines("\n"), QStringList{""});
    // LF then CR is two breaks, not one, so an empty line lies between them.
    EXPECT_EQ(splitTextLines("a\n\rb"), (QStringList{"a", "", "b"}));
}

TEST(TextFile, WholeTextKeepsTheFinalBreakAndComesBackInCrLf)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/t.txt";
    const struct {
        QByteArray stored;
        QString text;
        QByteArray written;
    } cases[] = {
        {"", QString(), ""},
        {"A", "A", "A"},
        {"A\r\nB\r\n", "A\nB\n", "A\r\nB\r\n"},
        {"A\r\n\r\n", "A\n\n", "A\r\n\r\n"},
        {"\r\n", "\n", "\r\n"},
        {"a\nb\n", "a\nb\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\nb\n", "a\r\nb\r\n"},
        {"a\n\rb", "a\n\nb", "a\r\n\r\nb"},
        {"\xA3\xF3" "d\x9F\xA0" "\xB9\r\n", QStringLiteral("Łódź") + QChar(0xA0) + QStringLiteral("ą\n"),
         "\xA3\xF3" "d\x9F\xA0" "\xB9\r\n"},
    };
    // Each stored text is read and written back: lone CR and lone LF return as CR LF, a final
    // break is kept, and an empty file reads as empty and writes nothing.
    for (const auto &c : cases) {
        putFile(p, c.stored);
        const QString text = readWholeText(p);
        EXPECT_EQ(text, c.text) << c.stored.toHex().constData();
        writeWholeText(p, text);
        EXPECT_EQ(fileBytes(p), c.written) << c.stored.toHex().constData();
    }
}
