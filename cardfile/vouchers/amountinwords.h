// An amount in Polish words.
#pragma once

#include <QString>
#include <cstdint>

// The voucher's amount in Polish words, built group by group from fixed word tables, one
// blank between words.
namespace wkp {

// The form a counted noun takes after a number: the singular after exactly 1 ("tysiąc",
// "złoty"), the nominative plural after a number ending in 2, 3 or 4 but not 12, 13 or 14
// ("tysiące", "złote"), the genitive plural after any other ("tysięcy", "złotych").
enum class CountForm { One, Few, Many };
CountForm countForm(std::int64_t count);

// The number to spell; the caller sets it before each call.
extern std::int32_t AmountValue;
// The words for AmountValue, one blank and the currency word; rebuilt by every call.
extern QString AmountText;

void AmountInWords(const QString &currencyWord);

// The same as a plain function.
QString amountInWords(std::int32_t value, const QString &currencyWord);

} // namespace wkp
