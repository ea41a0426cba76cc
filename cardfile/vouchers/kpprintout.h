// The voucher printout, both copies on one page.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace wkp {

// What one voucher page shows, as the window holds it.
struct VoucherPage {
    std::uint8_t kind = 0; // 1 receipt (KP), 2 payment (KW)
    bool colour = false;
    QString number;
    QString suffix;
    QString date;
    std::array<QString, 4> company;
    std::array<QString, 4> payer;
    std::array<QString, 10> titles;
    std::array<QString, 10> amounts;
    QString total; // exactly as displayed
    QString fontName;
    std::int32_t fontSize = 0;
};

// Two copies of the voucher on one page, 140 units apart, as one print job on the
// process's printer. The caller has run the print dialog and taken the number.
void printVoucher(const VoucherPage &page);

} // namespace wkp
