/*
 * Spells a 32-bit amount in Polish words, followed by one blank and a currency word. The number is
 * printed right-aligned in an 11-character field. That field is cut into slices for billions,
 * millions, thousands and the last three digits. Each slice's digits go through groupWords, which
 * joins words from the hundreds, tens and units tables and hands 10 to 19 to teen. A group that
 * spells exactly "jeden" takes the singular scale word, any other non-empty group the plural one,
 * and empty groups are skipped. AmountInWords is the entry on shared state: the caller sets
 * AmountValue, calls it, then reads AmountText.
 */
#include "cardfile/amountinwords.h"

#include <array>

namespace wkp {

std::int32_t AmountValue = 0;
QString AmountText;

namespace {

// Indexed by digit value. The empty first entry makes a zero unit add nothing. These words carry
// no trailing blank because they always end a group.
const std::array<const char *, 10> kUnits = {"",     "jeden",  "dwa",   "trzy",  "cztery",
                                             "pięć", "sześć", "siedem", "osiem", "dziewięć"};
// Entries 0 and 1 are empty: a zero tens digit adds nothing, and a one is handed to teen instead.
// Each word ends in a blank so the units word can follow it directly.
const std::array<const char *, 10> kTens = {"",
                                            "",
                                            "dwadzieścia ",
                                            "trzydzieści ",
                                            "czterdzieści ",
                                            "pięćdziesiąt ",
                                            "sześćdziesiąt ",
                                            "siedemdziesiąt ",
                                            "osiemdziesiąt ",
                                            "dziewięćdziesiąt "};
const std::array<const char *, 10> kHundreds = {"",          "sto ",      "dwieście ", "trzysta ",
                                                "czterysta ", "pięćset ", "sześćset ", "siedemset ",
                                                "osiemset ", "dziewięćset "};

// The tables hold UTF-8 literals, so they are read as UTF-8 to keep the Polish letters intact.
QString word(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The teens: the units word turned into its stem, then "naście"; ten alone is "dziesięć".
QString teen(int units)
{
    switch (units) {
    case 0: return word("dziesięć");
    case 1: return word("jedenaście");
    case 4: return word("czternaście");
    case 5: return word("piętnaście");
    case 6: return word("szesnaście");
    case 9: return word("dziewiętnaście");
    // Units 2, 3, 7 and 8 keep their word whole as the stem; for example, 7 gives "siedem" +
    // "naście".
    default: return word(kUnits[std::size_t(units)]) + word("naście");
    }
}

// Reads up to three digits from the right. For example, with "415" the units 5 give "pięć", the
// tens 1 replace that with teen(5) "piętnaście", and the hundreds 4 put "czterysta " in front.
// Empty or all-zero digits give an empty result, which the caller treats as a skipped group.
QString groupWords(const QString &digits)
{
    if (digits.isEmpty())
        return {};
    const int n = int(digits.size());
    const int units = digits.at(n - 1).digitValue();
    QString words = word(kUnits[std::size_t(units)]);
    if (n >= 2) {
        const int tens = digits.at(n - 2).digitValue();
        if (tens == 1)
            words = teen(units);
        else if (tens >= 2)
            words = word(kTens[std::size_t(tens)]) + words;
    }
    if (n >= 3) {
        const int hundreds = digits.at(n - 3).digitValue();
        words = word(kHundreds[std::size_t(hundreds)]) + words;
    }
    return words;
}

// The decimal digits of a slice of the right-aligned field; blanks and the sign drop out.
QString digitsOf(const QString &slice)
{
    QString digits;
    for (QChar c : slice) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

} // namespace

QString amountInWords(std::int32_t value, const QString &currencyWord)
{
    // These round values get fixed wording; through the group path, 1000 would read "jeden tysiąc"
    // rather than "tysiąc".
    switch (value) {
    case 10: return word("dziesięć ") + currencyWord;
    case 100: return word("sto ") + currencyWord;
    case 1000: return word("tysiąc ") + currencyWord;
    case 10000: return word("dziesięć tysięcy ") + currencyWord;
    case 100000: return word("sto tysięcy ") + currencyWord;
    default: break;
    }
    // Eleven characters hold the longest int32 text, "-2147483648". The slices are characters 0–1
    // for billions, 2–4 for millions, 5–7 for thousands and 8–10 for the rest.
    const QString field = QString::number(value).rightJustified(11, QLatin1Char(' '));
    struct Scale {
        int from, length;
        const char *one, *many;
    };
    static const Scale scales[] = {
        {0, 2, " miliard ", " miliardów "},
        {2, 3, " milion ", " milionów "},
        {5, 3, " tysiąc ", " tysięcy "},
    };
    QString text;
    for (const Scale &s : scales) {
        const QString words = groupWords(digitsOf(field.mid(s.from, s.length)));
        // Only a group spelled exactly "jeden" takes the singular; the scale words carry blanks on
        // both sides, so the next group joins without another separator.
        if (!words.isEmpty())
            text += words + word(words == QLatin1String("jeden") ? s.one : s.many);
    }
    text += groupWords(digitsOf(field.mid(8, 3)));
    // Worked example: 1234 becomes "       1234". The thousands slice "  1" gives "jeden tysiąc ",
    // and "234" adds "dwieście trzydzieści cztery", followed by the blank and the currency word.
    return text + QLatin1Char(' ') + currencyWord;
}

// Reads the shared AmountValue and replaces AmountText with its words, so the value must be set
// before the call and the text read after it.
void AmountInWords(const QString &currencyWord)
{
    AmountText.clear();
    AmountText = amountInWords(AmountValue, currencyWord);
}

} // namespace wkp
