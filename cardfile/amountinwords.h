#pragma once

#include <QString>
#include <cstdint>

// The voucher's amount in Polish words, built group by group from fixed word tables.
namespace wkp {

// The number to spell; the caller sets it before each call.
extern std::int32_t AmountValue;
// The words for AmountValue, one blank and the currency word; rebuilt by every call.
extern QString AmountText;

void AmountInWords(const QString &currencyWord);

// The same as a plain function.
QString amountInWords(std::int32_t value, const QString &currencyWord);

} // namespace wkp
