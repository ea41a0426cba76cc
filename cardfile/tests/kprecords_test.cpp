/*
 * Checks the byte layout of the voucher counter and voucher document records against images built
 * with int32le and counted. It then checks the Polish words line for a range of totals, and the
 * global parts that the words line leaves behind.
 */
#include "cardfile/amountinwords.h"
#include "cardfile/kpdocument.h"
#include "cardfile/kpwords.h"
#include "datafolder.h"

#include <gtest/gtest.h>

TEST(KpRecordsTest, CounterBytes)
{
    wkp::VoucherCounter counter;
    counter.setNumber(258);
    counter.setSuffix(QStringLiteral("2006"));
    // 258 fills the first 4 bytes in little-endian order, and the suffix follows as counted text
    // of capacity 10, making 15 bytes in all.
    EXPECT_EQ(counter.record.bytes(), int32le(258) + counted("2006", 10));
    counter.setNumber(-2);
    // A 12-character suffix is cut to 10 characters, and ą takes a single byte in the stored text.
    counter.setSuffix(QStringLiteral("ąbcdefghijkl"));
    EXPECT_EQ(counter.record.bytes(), int32le(-2) + counted("\xB9" "bcdefghij", 10));
    EXPECT_EQ(counter.suffix(), QStringLiteral("ąbcdefghij"));
}

TEST(KpRecordsTest, DocumentCellsColumnByColumn)
{
    wkp::VoucherDocument document;
    document.setCell(0, 0, QStringLiteral("Zaliczka"));
    document.setCell(0, 9, QStringLiteral("Opłata"));
    document.setCell(1, 0, QStringLiteral("   12.50"));
    document.setCell(1, 9, QString(250, QLatin1Char('9')));
    // The image holds two columns of ten 201-byte cells: column 1 starts at 2010, and its row 9
    // starts at 2010 + 1809.
    QByteArray expected(4020, '\0');
    expected.replace(0, 201, counted("Zaliczka", 200));
    expected.replace(9 * 201, 201, counted("Op\xB3" "ata", 200));
    expected.replace(2010, 201, counted("   12.50", 200));
    // The 250 characters written are cut to the cell's capacity of 200.
    expected.replace(2010 + 9 * 201, 201, counted(QByteArray(200, '9'), 200));
    EXPECT_EQ(document.record.bytes(), expected);
    EXPECT_EQ(document.cell(1, 9), QString(200, QLatin1Char('9')));
}

struct WordsCase {
    const char *total;
    const char *line;
};

// Lets gtest show each case by its total in test names and failure messages.
void PrintTo(const WordsCase &c, std::ostream *out)
{
    *out << '"' << c.total << '"';
}

class KpWordsTest : public ::testing::TestWithParam<WordsCase>
{
};

TEST_P(KpWordsTest, WordsLine)
{
    EXPECT_EQ(wkp::wordsLine(QString::fromUtf8(GetParam().total)), QString::fromUtf8(GetParam().line));
}

// Empty, zero, negative and oversized totals give only the label and a blank. Amounts below one
// złoty keep the blank where the złoty words would stand.
INSTANTIATE_TEST_SUITE_P(
    Totals, KpWordsTest,
    ::testing::Values(WordsCase{"  123.45", "Słownie :sto dwadzieścia trzy złotych czterdzieści pięć groszy"},
                      WordsCase{"    1.01", "Słownie :jeden złoty jeden grosz"},
                      WordsCase{"    2.02", "Słownie :dwa złote dwa grosze"},
                      WordsCase{"    4.04", "Słownie :cztery złote cztery grosze"},
                      WordsCase{"   22.22", "Słownie :dwadzieścia dwa złotych dwadzieścia dwa groszy"},
                      WordsCase{"  100.00", "Słownie :sto złotych "},
                      WordsCase{"    0.50", "Słownie : pięćdziesiąt  groszy"},
                      WordsCase{"    0.29", "Słownie : dwadzieścia dziewięć groszy"},
                      WordsCase{"    0.00", "Słownie : "},
                      WordsCase{"", "Słownie : "},
                      WordsCase{"   -3.20", "Słownie : "},
                      WordsCase{"1234567.89", "Słownie :jeden milion dwieście trzydzieści cztery tysięcy pięćset "
                                              "sześćdziesiąt siedem złotych osiemdziesiąt dziewięć groszy"},
                      // Beyond the 32-bit range no wrong number is spelled.
                      WordsCase{"4294967297.50", "Słownie : "}));

// wordsLine leaves its parts in globals. A total with no groszy empties GroszWords, and
// AmountValue holds the grosz value spelled last.
TEST(KpWordsState, PartsAreKeptUntilTheNextPrint)
{
    wkp::wordsLine(QStringLiteral("    2.50"));
    EXPECT_EQ(wkp::ZlotyWords, QStringLiteral("dwa złote"));
    EXPECT_EQ(wkp::GroszWords, QStringLiteral("pięćdziesiąt  groszy"));
    EXPECT_EQ(wkp::AmountValue, 50);
    wkp::wordsLine(QStringLiteral("    5.00"));
    EXPECT_EQ(wkp::ZlotyWords, QStringLiteral("pięć złotych"));
    EXPECT_EQ(wkp::GroszWords, QString());
}
