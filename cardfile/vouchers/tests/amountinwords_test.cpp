// Tests of an amount in Polish words.
#include "cardfile/vouchers/amountinwords.h"
#include "platform/system/tests/qtprinters.h"

#include <gtest/gtest.h>

// Each case sets the shared AmountValue, then calls AmountInWords with the currency word the table
// gives and reads AmountText. The currency form is supplied, not derived, so the table checks the
// spelling alone, e.g. 1000 is "tysiąc" but 1001 is "jeden tysiąc jeden".
TEST(AmountInWords, Table)
{
    // Value to spell, currency word to append, and the full text expected in AmountText.
    const struct {
        std::int32_t value;
        const char *currency;
        const char *text;
    } cases[] = {
        {1, "złoty", "jeden złoty"},
        {2, "złote", "dwa złote"},
        {4, "złote", "cztery złote"},
        {5, "złotych", "pięć złotych"},
        {10, "złotych", "dziesięć złotych"},
        {11, "złotych", "jedenaście złotych"},
        {12, "złotych", "dwanaście złotych"},
        {15, "złotych", "piętnaście złotych"},
        {20, "złotych", "dwadzieścia złotych"},
        {21, "złotych", "dwadzieścia jeden złotych"},
        {22, "złote", "dwadzieścia dwa złote"},
        {100, "złotych", "sto złotych"},
        {101, "złotych", "sto jeden złotych"},
        {104, "złote", "sto cztery złote"},
        {112, "złotych", "sto dwanaście złotych"},
        {115, "złotych", "sto piętnaście złotych"},
        {200, "złotych", "dwieście złotych"},
        {1000, "złotych", "tysiąc złotych"},
        {1001, "złotych", "jeden tysiąc jeden złotych"},
        {1002, "złote", "jeden tysiąc dwa złote"},
        {1100, "złotych", "jeden tysiąc sto złotych"},
        {2000, "złotych", "dwa tysiące złotych"},
        {2322, "złote", "dwa tysiące trzysta dwadzieścia dwa złote"},
        {4999, "złotych", "cztery tysiące dziewięćset dziewięćdziesiąt dziewięć złotych"},
        {5000, "złotych", "pięć tysięcy złotych"},
        {10000, "złotych", "dziesięć tysięcy złotych"},
        {12345, "złotych", "dwanaście tysięcy trzysta czterdzieści pięć złotych"},
        {13000, "złotych", "trzynaście tysięcy złotych"},
        {20000, "złotych", "dwadzieścia tysięcy złotych"},
        {21000, "złotych", "dwadzieścia jeden tysięcy złotych"},
        {22000, "złotych", "dwadzieścia dwa tysiące złotych"},
        {100000, "złotych", "sto tysięcy złotych"},
        {100500, "złotych", "sto tysięcy pięćset złotych"},
        {101000, "złotych", "sto jeden tysięcy złotych"},
        {114000, "złotych", "sto czternaście tysięcy złotych"},
        {124000, "złotych", "sto dwadzieścia cztery tysiące złotych"},
        {1000000, "złotych", "jeden milion złotych"},
        {1001000, "złotych", "jeden milion jeden tysiąc złotych"},
        {1234567, "złotych",
         "jeden milion dwieście trzydzieści cztery tysiące pięćset sześćdziesiąt siedem złotych"},
        {3000000, "złotych", "trzy miliony złotych"},
        {12000000, "złotych", "dwanaście milionów złotych"},
        {33000003, "złote", "trzydzieści trzy miliony trzy złote"},
        {1000000000, "złotych", "jeden miliard złotych"},
        {2000000001, "złotych", "dwa miliardy jeden złotych"},
        {2147483647, "złotych",
         "dwa miliardy sto czterdzieści siedem milionów czterysta osiemdziesiąt trzy tysiące "
         "sześćset czterdzieści siedem złotych"},
        {1, "grosz", "jeden grosz"},
        {2, "grosze", "dwa grosze"},
        {13, "groszy", "trzynaście groszy"},
        {17, "groszy", "siedemnaście groszy"},
        {20, "groszy", "dwadzieścia groszy"},
        {23, "grosze", "dwadzieścia trzy grosze"},
        {45, "groszy", "czterdzieści pięć groszy"},
        {99, "groszy", "dziewięćdziesiąt dziewięć groszy"},
        // Nothing to spell: the blank before the currency word stays.
        {0, "złotych", " złotych"},
    };
    // The value is streamed into the failure message so a failing row can be told apart.
    for (const auto &c : cases) {
        wkp::AmountValue = c.value;
        wkp::AmountInWords(QString::fromUtf8(c.currency));
        EXPECT_EQ(wkp::AmountText, QString::fromUtf8(c.text)) << c.value;
    }
}

// amountInWords returns the text for any 32-bit value, the lowest and negatives included, always
// ending in a blank and the currency word.
TEST(AmountInWords, EveryIntegerGivesATextAndASecondCallReplacesTheFirst)
{
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    for (std::int32_t v : {-1, -2147483647 - 1, 999999999, 1010101})
        EXPECT_TRUE(wkp::amountInWords(v, QStringLiteral("x")).endsWith(QStringLiteral(" x")));
    // The sign drops out with the blanks: the digits alone are spelled.
    EXPECT_EQ(wkp::amountInWords(-5, QStringLiteral("złotych")), QString::fromUtf8("pięć złotych"));
    // AmountValue stays set between calls, so the second call spells 3 again. "trzy b" shows that
    // AmountText is overwritten, not appended to.
    wkp::AmountValue = 3;
    wkp::AmountInWords(QStringLiteral("a"));
    wkp::AmountInWords(QStringLiteral("b"));
    EXPECT_EQ(wkp::AmountText, QStringLiteral("trzy b"));
}
