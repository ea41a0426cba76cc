/*
 * Table-driven checks of readInteger, readDecimal and formatAmount, each failing case printing its
 * input.
 */
#include "platform/text/numbers.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ReadInteger, Table)
{
    // "-5x" gives 5 because the trailing text drops the sign, while "-$10" keeps it and gives -16.
    const struct {
        const char *text;
        std::int32_t value;
    } cases[] = {
        {"12mm", 12}, {"-5x", 5},  {"-5", -5},    {"12.5", 12}, {" 7", 7},
        {"", 0},      {"$1F", 31}, {"0x1f", 31},  {"X10", 16},  {"+8", 8},
        {"abc", 0},   {"-", 0},    {"  ", 0},     {"-$10", -16}, {"7 ", 7},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readInteger(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
}

// Only checks that the call returns; the wrapped value is not compared.
TEST(ReadInteger, OverlongNumberDoesNotFail)
{
    // Wraps like 32-bit arithmetic; nothing throws.
    (void)readInteger(QStringLiteral("99999999999999999999999"));
}

TEST(ReadDecimal, Table)
{
    // "3,50" gives 3 because a comma is not a decimal point; "1.2.3" stops at the second point.
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"", 0},          {"12.5", 12.5}, {"  -3.2", -3.2}, {"+4", 4},    {"1e3", 1000},
        {"2.5E-1", 0.25}, {".5", 0.5},     {"7.", 7},       {"1.2.3", 1.2}, {"3,50", 3},
        {"abc", 0},       {"-", 0},        {"1e", 1},       {"12zł", 12},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(readDecimal(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

TEST(FormatAmount, Examples)
{
    EXPECT_EQ(formatAmount(12.5), QStringLiteral("   12.50"));
    EXPECT_EQ(formatAmount(0), QStringLiteral("    0.00"));
    EXPECT_EQ(formatAmount(-3.2), QStringLiteral("   -3.20"));
    // Ten characters: the width of 8 is a minimum and longer amounts are never cut.
    EXPECT_EQ(formatAmount(1234567.891), QStringLiteral("1234567.89"));
    EXPECT_EQ(formatAmount(-0.001), QStringLiteral("    0.00"));
}
