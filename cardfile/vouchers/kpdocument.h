// The voucher numbering files and saved voucher documents.
#pragma once

#include "platform/files/record.h"

#include <QString>
#include <cstdint>

namespace wkp {

// "nrkp.dat" / "nrkw.dat": the number of the next voucher of one kind and its suffix.
struct VoucherCounter {
    static constexpr int kSize = 15;
    static constexpr int kSuffixCapacity = 10;
    platform::Record record{kSize};

    std::int32_t number() const { return record.int32(0); }
    void setNumber(std::int32_t n) { record.setInt32(0, n); }
    QString suffix() const { return record.text(4, kSuffixCapacity); }
    void setSuffix(const QString &t) { record.setText(4, kSuffixCapacity, t); }
};

// A saved voucher ("*.kpw"): the grid's twenty cells, column by column.
struct VoucherDocument {
    static constexpr int kSize = 4020;
    static constexpr int kRows = 10;
    static constexpr int kCellCapacity = 200;
    platform::Record record{kSize};

    static int offset(int column, int row) { return column * 2010 + row * 201; }
    QString cell(int column, int row) const { return record.text(offset(column, row), kCellCapacity); }
    void setCell(int column, int row, const QString &t) { record.setText(offset(column, row), kCellCapacity, t); }
};

} // namespace wkp
