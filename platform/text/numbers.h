#pragma once

#include <QString>
#include <cstdint>

namespace platform {

// Integer reading of a typed or stored text, without any message:
// blanks, optional sign, "$"/"x"/"X"/"0x"/"0X" for hexadecimal; when other text follows the
// digits, the value is the digits' number without the sign; no digits gives 0.
std::int32_t readInteger(const QString &text);

// Decimal value of a text: blanks, sign, digits, ".", decimals, exponent. Empty is 0; other
// text is worth its longest valid beginning (0 when there is none).
double readDecimal(const QString &text);

// Money: two decimals, "." as the point, right-aligned in 8 characters, never cut.
QString formatAmount(double value);

} // namespace platform
