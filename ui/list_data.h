#pragma once
// The level list's row records: one RowData per row of level cells, then one FooterData for the row that
// holds the cross-promotion cell.

namespace pinwood {

struct Data {
    virtual ~Data() = default;
};

struct RowData : Data {
    /// 1-based row number.
    int idRow = 0;
    explicit RowData(int id) : idRow(id) {}
};

struct FooterData : Data {};

}  // namespace pinwood
