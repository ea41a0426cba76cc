// Tests of the voucher numbering files, documents and amount rules.
#include "cardfile/vouchers/amountinwords.h"
#include "cardfile/vouchers/kpdocument.h"
#include "cardfile/vouchers/kpwords.h"
#include "cardfile/tests/datafolder.h"
#include "platform/system/tests/qtprinters.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Checks the byte layouts of the voucher counter and voucher document records, the Polish
// amount-in-words line, and the words left behind after a print. The record tests build the
// expected bytes with int32le and counted and compare them whole with record.bytes(), so any
// change of field order, width or text encoding shows up. The words tests run a fixed table
// through wordsLine. They then sweep about 221,000 amounts against a second speller written in
// this file. Last, they read the parts that wordsLine leaves in wkp globals.
TEST(KpRecordsTest, CounterBytes)
{
    wkp::VoucherCounter counter;
    // 258 is above 255, so the number needs two bytes and its little-endian order shows in the
    // first four bytes.
    counter.setNumber(258);
    counter.setSuffix(QStringLiteral("2006"));
    EXPECT_EQ(counter.record.bytes(), int32le(258) + counted("2006", 10));
    // A negative number is stored as a signed 32-bit value, not clamped to zero.
    counter.setNumber(-2);
    // Twelve characters go into a suffix that holds ten: the record keeps the first ten, and the
    // Polish letter takes a single byte, as the expected bytes show.
    counter.setSuffix(QStringLiteral("ąbcdefghijkl"));
    EXPECT_EQ(counter.record.bytes(), int32le(-2) + counted("\xB9" "bcdefghij", 10));
    // Reading the suffix back turns that byte into the same letter, so the cut text comes back
    // intact.
    EXPECT_EQ(counter.suffix(), QStringLiteral("ąbcdefghij"));
}

TEST(KpRecordsTest, DocumentCellsColumnByColumn)
{
    wkp::VoucherDocument document;
    // setCell takes the column first and the row second; column 0 holds the titles, column 1 the
    // amounts.
    document.setCell(0, 0, QStringLiteral("Zaliczka"));
    document.setCell(0, 9, QStringLiteral("Opłata"));
    document.setCell(1, 0, QStringLiteral("   12.50"));
    document.setCell(1, 9, QString(250, QLatin1Char('9')));
    // Ten rows in two columns, each cell a counted string taking 201 bytes, give 20 × 201 = 4020
    // bytes; cells never set stay zero.
    QByteArray expected(4020, '\0');
    expected.replace(0, 201, counted("Zaliczka", 200));
    // Column 0, row 9 starts at 9 × 201 = 1809.
    expected.replace(9 * 201, 201, counted("Op\xB3" "ata", 200));
    // Column 1 begins after all ten cells of column 0, at 10 × 201 = 2010, so the record is laid
    // out column by column.
    expected.replace(2010, 201, counted("   12.50", 200));
    // The 250-character amount is stored cut to its first 200 characters, and cell() then returns
    // the cut text.
    expected.replace(2010 + 9 * 201, 201, counted(QByteArray(200, '9'), 200));
    EXPECT_EQ(document.record.bytes(), expected);
    EXPECT_EQ(document.cell(1, 9), QString(200, QLatin1Char('9')));
}

// One row of the table: the total as the window holds it, and the full line wordsLine must return
// for it.
struct WordsCase {
    const char *total;
    const char *line;
};

// Lets gtest name a failing case by its total alone.
void PrintTo(const WordsCase &c, std::ostream *out)
{
    *out << '"' << c.total << '"';
}

class KpWordsTest : public ::testing::TestWithParam<WordsCase>
{
};

TEST_P(KpWordsTest, WordsLine)
{
    // Both strings are UTF-8 literals, so both go through fromUtf8 before the comparison.
    EXPECT_EQ(wkp::wordsLine(QString::fromUtf8(GetParam().total)), QString::fromUtf8(GetParam().line));
}

// The line is always "Słownie :", then the złoty words, one space, then the grosz words, and a
// part that is zero is left out. So 100.00 ends with a trailing space, and zero, empty or negative
// totals give "Słownie : ". The last rows check the top of the 32-bit range and a value beyond it.
INSTANTIATE_TEST_SUITE_P(
    Totals, KpWordsTest,
    ::testing::Values(WordsCase{"  123.45", "Słownie :sto dwadzieścia trzy złote czterdzieści pięć groszy"},
                      WordsCase{"    1.01", "Słownie :jeden złoty jeden grosz"},
                      WordsCase{"    2.02", "Słownie :dwa złote dwa grosze"},
                      WordsCase{"    4.04", "Słownie :cztery złote cztery grosze"},
                      WordsCase{"   12.12", "Słownie :dwanaście złotych dwanaście groszy"},
                      WordsCase{"   21.21", "Słownie :dwadzieścia jeden złotych dwadzieścia jeden groszy"},
                      WordsCase{"   22.22", "Słownie :dwadzieścia dwa złote dwadzieścia dwa grosze"},
                      WordsCase{"  100.00", "Słownie :sto złotych "},
                      WordsCase{"    0.50", "Słownie : pięćdziesiąt groszy"},
                      WordsCase{"    0.29", "Słownie : dwadzieścia dziewięć groszy"},
                      WordsCase{"    0.00", "Słownie : "},
                      WordsCase{"", "Słownie : "},
                      WordsCase{"   -3.20", "Słownie : "},
                      WordsCase{" 2322.23", "Słownie :dwa tysiące trzysta dwadzieścia dwa złote dwadzieścia trzy grosze"},
                      WordsCase{"1234567.89", "Słownie :jeden milion dwieście trzydzieści cztery tysiące pięćset "
                                              "sześćdziesiąt siedem złotych osiemdziesiąt dziewięć groszy"},
                      WordsCase{"1999999999.99", "Słownie :jeden miliard dziewięćset dziewięćdziesiąt dziewięć "
                                                 "milionów dziewięćset dziewięćdziesiąt dziewięć tysięcy "
                                                 "dziewięćset dziewięćdziesiąt dziewięć złotych "
                                                 "dziewięćdziesiąt dziewięć groszy"},
                      // Beyond the 32-bit range no wrong number is spelled.
                      WordsCase{"4294967297.50", "Słownie : "}));

namespace {

// A second speller written straight from the grammar: words 0-19 whole, tens, hundreds,
// and the noun after a count in the singular for 1, the nominative plural for a count ending
// in 2-4 but not 12-14, the genitive plural otherwise.
std::string nounAfter(long long n, const char *one, const char *few, const char *many)
{
    // Only exactly 1 takes the singular; 21, 31 or 101 fall to the plural forms.
    if (n == 1)
        return one;
    const long long lastTwo = n % 100;
    const long long last = n % 10;
    // Example: 22 ends in 2 and 22 % 100 is not 12-14, so "złote"; 12 gives "złotych"; 112 also
    // gives "złotych", as its last two digits are 12.
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return few;
    return many;
}

void addWord(std::string &text, const std::string &word)
{
    if (!text.empty())
        text += ' ';
    text += word;
}

std::string belowThousand(long long n)
{
    // Index 0 is empty so a zero digit adds nothing; tens starts with two empty entries because
    // 10-19 come whole from small.
    static const char *const small[20] = {
        "", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć",
        "dziesięć", "jedenaście", "dwanaście", "trzynaście", "czternaście", "piętnaście",
        "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"};
    static const char *const tens[10] = {"", "", "dwadzieścia", "trzydzieści", "czterdzieści",
                                         "pięćdziesiąt", "sześćdziesiąt", "siedemdziesiąt",
                                         "osiemdziesiąt", "dziewięćdziesiąt"};
    static const char *const hundreds[10] = {"", "sto", "dwieście", "trzysta", "czterysta",
                                             "pięćset", "sześćset", "siedemset", "osiemset",
                                             "dziewięćset"};
    std::string text;
    if (n >= 100)
        addWord(text, hundreds[n / 100]);
    n %= 100;
    // Below 20 the whole remainder goes to small, so 12 is "dwanaście" and not a tens word plus a
    // unit.
    if (n >= 20) {
        addWord(text, tens[n / 10]);
        n %= 10;
    }
    if (n > 0)
        addWord(text, small[n]);
    return text;
}

std::string spelled(long long n)
{
    // Only exactly 1000 drops the leading "jeden"; 1001 spells as "jeden tysiąc jeden", and one
    // million as "jeden milion".
    if (n == 1000)
        return "tysiąc";
    std::string text;
    // Example: 1234567 gives billions 0, millions 1, thousands 234 and a remainder of 567.
    const long long billions = n / 1000000000, millions = n / 1000000 % 1000, thousands = n / 1000 % 1000;
    if (billions > 0)
        addWord(text, belowThousand(billions) + " " + nounAfter(billions, "miliard", "miliardy", "miliardów"));
    if (millions > 0)
        addWord(text, belowThousand(millions) + " " + nounAfter(millions, "milion", "miliony", "milionów"));
    if (thousands > 0)
        addWord(text, belowThousand(thousands) + " " + nounAfter(thousands, "tysiąc", "tysiące", "tysięcy"));
    if (n % 1000 > 0)
        addWord(text, belowThousand(n % 1000));
    return text;
}

std::string expectedLine(long long zloty, long long grosz)
{
    // Builds the same shape as wordsLine: no space after the colon, and one space always between
    // the two parts, even when either is empty.
    std::string line = "Słownie :";
    if (zloty > 0)
        line += spelled(zloty) + " " + nounAfter(zloty, "złoty", "złote", "złotych");
    line += " ";
    if (grosz > 0)
        line += spelled(grosz) + " " + nounAfter(grosz, "grosz", "grosze", "groszy");
    return line;
}

} // namespace

TEST(KpWordsSweep, AgreesWithASecondSpeller)
{
    std::vector<long long> values;
    // Every value up to 200000 covers each hundreds and thousands pattern with every noun form.
    for (long long v = 1; v <= 200000; ++v)
        values.push_back(v);
    // Sparser through the millions and billions, with the ends of the range.
    for (long long v = 200001; v <= 2147483647; v += 99991)
        values.push_back(v);
    for (long long v : {1000000LL, 1002000LL, 2000000000LL, 2147483647LL})
        values.push_back(v);

    int failures = 0;
    for (long long v : values) {
        // The grosz are the value's own last two digits, so a single run varies both parts; 1234
        // becomes "1234.34".
        const long long grosz = v % 100;
        const QString total = QStringLiteral("%1.%2").arg(v).arg(grosz, 2, 10, QLatin1Char('0'));
        const QString expected = QString::fromStdString(expectedLine(v, grosz));
        const QString actual = wkp::wordsLine(total);
        // Only the first ten mismatches are reported in full, but failures counts every one.
        if (actual != expected && ++failures <= 10)
            ADD_FAILURE() << total.toStdString() << "\n  printed:  " << actual.toStdString()
                          << "\n  expected: " << expected.toStdString();
    }
    EXPECT_EQ(failures, 0);
}

TEST(KpWordsState, PartsAreKeptUntilTheNextPrint)
{
    // The parts of the last spelled amount stay in wkp globals until the next call replaces them.
    wkp::wordsLine(QStringLiteral("    2.50"));
    EXPECT_EQ(wkp::ZlotyWords, QStringLiteral("dwa złote"));
    EXPECT_EQ(wkp::GroszWords, QStringLiteral("pięćdziesiąt groszy"));
    // For "2.50" AmountValue holds 50.
    EXPECT_EQ(wkp::AmountValue, 50);
    wkp::wordsLine(QStringLiteral("    5.00"));
    EXPECT_EQ(wkp::ZlotyWords, QStringLiteral("pięć złotych"));
    // A total with zero grosz empties GroszWords instead of keeping the value from the previous
    // call.
    EXPECT_EQ(wkp::GroszWords, QString());
}
