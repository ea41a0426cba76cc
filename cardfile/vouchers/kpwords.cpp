// The voucher's words line and the amount rules.
#include "cardfile/vouchers/kpwords.h"

#include "cardfile/vouchers/amountinwords.h"
#include "platform/text/numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace wkp {

QString ZlotyWords;
QString GroszWords;

namespace {

// The currency word agrees with the number's last digits; nothing below 1 is spelled.
void spell(std::int32_t value, const char *one, const char *few, const char *many)
{
    AmountValue = value;
    if (value < 1)
        return;
    switch (countForm(value)) {
    case CountForm::One: AmountInWords(QString::fromUtf8(one)); break;
    case CountForm::Few: AmountInWords(QString::fromUtf8(few)); break;
    case CountForm::Many: AmountInWords(QString::fromUtf8(many)); break;
    }
}

} // namespace

QString wordsLine(const QString &totalText)
{
    const long double total = platform::readDecimal(totalText);
    ZlotyWords.clear();
    GroszWords.clear();
    AmountText.clear();

    const long double whole = std::trunc(total);
    // A whole part beyond the 32-bit range would spell a wrong number: spell nothing then.
    if (std::isfinite(whole) && whole <= std::numeric_limits<std::int32_t>::max()
        && whole >= std::numeric_limits<std::int32_t>::min()) {
        spell(static_cast<std::int32_t>(whole), "złoty", "złote", "złotych");
        ZlotyWords = AmountText;

        const long double grosz = std::nearbyint((total - whole) * 100); // ties to even
        spell(static_cast<std::int32_t>(grosz), "grosz", "grosze", "groszy");
        if (AmountValue > 0)
            GroszWords = AmountText;
    }
    return QStringLiteral("Słownie :") + ZlotyWords + QLatin1Char(' ') + GroszWords;
}

} // namespace wkp
