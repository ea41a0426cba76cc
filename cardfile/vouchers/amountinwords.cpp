// An amount in Polish words.
#include "cardfile/vouchers/amountinwords.h"

#include <QStringList>
#include <array>
#include <cstdlib>

namespace wkp {

// Shared input of AmountInWords; a call reads whatever value was last written here.
std::int32_t AmountValue = 0;
// Replaced on each call of AmountInWords.
QString AmountText;

namespace {

// Index 0 is empty, so a zero digit adds no word.
const std::array<const char *, 10> kUnits = {"",     "jeden",  "dwa",   "trzy",  "cztery",
                                             "pięć", "sześć", "siedem", "osiem", "dziewięć"};
const std::array<const char *, 10> kTeens = {"dziesięć",     "jedenaście",   "dwanaście",
                                             "trzynaście",   "czternaście",  "piętnaście",
                                             "szesnaście",   "siedemnaście", "osiemnaście",
                                             "dziewiętnaście"};
// Entries 0 and 1 are empty: a tens digit of 1 is spelled through kTeens instead.
const std::array<const char *, 10> kTens = {"",
                                            "",
                                            "dwadzieścia",
                                            "trzydzieści",
                                            "czterdzieści",
                                            "pięćdziesiąt",
                                            "sześćdziesiąt",
                                            "siedemdziesiąt",
                                            "osiemdziesiąt",
                                            "dziewięćdziesiąt"};
const std::array<const char *, 10> kHundreds = {"",          "sto",      "dwieście", "trzysta",
                                                "czterysta", "pięćset",  "sześćset", "siedemset",
                                                "osiemset",  "dziewięćset"};

struct Forms {
    const char *one, *few, *many;
};

// Ordered like scaleSizes in amountInWords: milliards, then millions, then thousands.
const Forms kScales[] = {
    {"miliard", "miliardy", "miliardów"},
    {"milion", "miliony", "milionów"},
    {"tysiąc", "tysiące", "tysięcy"},
};

// Empty table entries are skipped, so joining the words never doubles a blank because of them.
void append(QStringList &words, const char *utf8)
{
    if (*utf8)
        words.append(QString::fromUtf8(utf8));
}

// The words of 0 to 999; none for 0.
void appendGroup(QStringList &words, int group)
{
    // Example 215: this adds "dwieście", then the tens digit 1 picks kTeens[5], "piętnaście", and
    // no units word follows.
    append(words, kHundreds[std::size_t(group / 100)]);
    const int tens = group / 10 % 10;
    if (tens == 1) {
        append(words, kTeens[std::size_t(group % 10)]);
        return;
    }
    append(words, kTens[std::size_t(tens)]);
    append(words, kUnits[std::size_t(group % 10)]);
}

} // namespace

CountForm countForm(std::int64_t count)
{
    // Only exactly 1 takes One; 21 and 101 end in 1 but take Many. For 22, last is 2 and lastTwo
    // is 22, giving Few. For 12, lastTwo is 12, giving Many, and 0 also gives Many.
    if (count == 1)
        return CountForm::One;
    const std::int64_t lastTwo = count % 100;
    const std::int64_t last = count % 10;
    return last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14) ? CountForm::Few
                                                                       : CountForm::Many;
}

QString amountInWords(std::int32_t value, const QString &currencyWord)
{
    // A thousand alone reads without its "jeden"; within a larger number it keeps it.
    if (value == 1000)
        return QStringLiteral("tysiąc ") + currencyWord;

    // The digits alone are spelled: a minus sign drops out.
    const std::int64_t digits = std::llabs(std::int64_t(value));
    QStringList words;
    // Works through three-digit groups from the top. Example 2022: the thousands group 2 gives
    // "dwa tysiące", and then 22 gives "dwadzieścia dwa".
    const std::int64_t scaleSizes[] = {1000000000, 1000000, 1000};
    for (int i = 0; i < 3; ++i) {
        const int group = int(digits / scaleSizes[i] % 1000);
        if (group == 0)
            continue;
        appendGroup(words, group);
        const Forms &f = kScales[i];
        switch (countForm(group)) {
        case CountForm::One: append(words, f.one); break;
        case CountForm::Few: append(words, f.few); break;
        case CountForm::Many: append(words, f.many); break;
        }
    }
    // The last three digits take no scale word; the currency word that follows carries the count.
    appendGroup(words, int(digits % 1000));
    // No words for 0: the blank before the currency word stays.
    return words.join(QLatin1Char(' ')) + QLatin1Char(' ') + currencyWord;
}

void AmountInWords(const QString &currencyWord)
{
    // The caller must set AmountValue before this call, because it is read from there.
    AmountText.clear();
    AmountText = amountInWords(AmountValue, currencyWord);
}

} // namespace wkp
