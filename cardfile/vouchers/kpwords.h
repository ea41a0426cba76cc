// The voucher's words line and the amount rules.
#pragma once

#include <QString>

// The "Słownie :" line of the voucher printout.
namespace wkp {

// The words of the last print's zloty and grosz parts.
extern QString ZlotyWords;
extern QString GroszWords;

// "Słownie :" + zloty words + " " + grosz words for the total as displayed; sets ZlotyWords,
// GroszWords, AmountValue and AmountText on the way.
QString wordsLine(const QString &totalText);

} // namespace wkp
