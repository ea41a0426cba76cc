/*
 * Checks the Windows-1250 conversions both ways and the length-prefixed fields of CountedText:
 * cutting to capacity, leaving the bytes past the written text, and clamping a length byte that
 * claims more than the field holds.
 */
#include "platform/text/countedtext.h"
#include "platform/text/cp1250.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp1250, PolishLettersBothWays)
{
    const QString letters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    const QByteArray bytes("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"
                           "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    EXPECT_EQ(toCp1250(letters), bytes);
    EXPECT_EQ(fromCp1250(bytes), letters);
}

TEST(Cp1250, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Every byte value decodes to some character that encodes back to that same byte.
    EXPECT_EQ(toCp1250(fromCp1250(all)), all);
}

TEST(Cp1250, UnrepresentableCharactersBecomeQuestionMarks)
{
    // Cyrillic, CJK, and one character outside the basic plane (a surrogate pair).
    const QString text = QStringLiteral("a\u0416b\u4E2D") + QString::fromUtf8("\xF0\x9F\x98\x80") + "c";
    // Each unrepresentable character gives one '?', the surrogate pair included, so the result has
    // six bytes.
    EXPECT_EQ(toCp1250(text), QByteArray("a?b??c"));
}

TEST(Cp1250, TypographicSigns)
{
    EXPECT_EQ(toCp1250(QStringLiteral("€„”–—…")), QByteArray("\x80\x84\x94\x96\x97\x85"));
}

TEST(CountedText, WriteCutsToCapacityAndKeepsBytesBehind)
{
    char field[6];
    std::memset(field, 'Z', sizeof field);
    CountedText::write(field, 5, QStringLiteral("Łódź Kaliska"));
    // The count byte says 5 and the text is cut to its first five characters.
    EXPECT_EQ(QByteArray(field, 6), QByteArray("\x05\xA3\xF3" "d\x9F "));

    std::memset(field, 'Z', sizeof field);
    CountedText::write(field, 5, QStringLiteral("ab"));
    // Only the count byte and two characters are written; the last three bytes keep their 'Z'.
    EXPECT_EQ(QByteArray(field, 6), QByteArray("\x02" "abZZZ"));
}

TEST(CountedText, LengthByteAboveCapacityReadsAsCapacity)
{
    const char field[] = "\xFF" "abcdef";
    EXPECT_EQ(CountedText::read(field, 3), QStringLiteral("abc"));
    const char shortField[] = "\x02" "xyz";
    EXPECT_EQ(CountedText::read(shortField, 3), QStringLiteral("xy"));
}

TEST(CountedText, CutIsWhatTheFieldKeeps)
{
    EXPECT_EQ(CountedText::cut(QStringLiteral("Żółć"), 2), QStringLiteral("Żó"));
    EXPECT_EQ(CountedText::cut(QStringLiteral("ok"), 10), QStringLiteral("ok"));
}
