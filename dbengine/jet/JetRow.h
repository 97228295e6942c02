#pragma once
#include "dbengine/jet/JetColumn.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dbengine::jet {

// The values of one row, typed by the table's columns; every column starts NULL. Each
// setter checks the value against its column (kind, range, length) and throws JetError
// without changing the row when the column cannot hold it.
class JetRow {
public:
    explicit JetRow(std::shared_ptr<const JetTableLayout> layout);

    void Clear();  // every column back to NULL
    void SetNull(int column);
    void SetBoolean(int column, bool value);
    // Byte, Integer and Long columns.
    void SetInteger(int column, int64_t value);
    // Currency columns: the value times 10,000.
    void SetCurrency(int column, int64_t scaled);
    // Single and Double columns.
    void SetDouble(int column, double value);
    // Date/Time columns: the stored day number (see OleDate.h).
    void SetDateTime(int column, double oleDate);
    // Text and Memo columns (UTF-8).
    void SetText(int column, std::string_view text);
    // Binary and OLE Object columns.
    void SetBytes(int column, const uint8_t* bytes, size_t count);

    bool IsNull(int column) const { return !cells_.at(static_cast<size_t>(column)).present; }
    int ColumnCount() const { return static_cast<int>(cells_.size()); }
    const JetTableLayout& Layout() const { return *layout_; }

    // The stored form of each value, read by the row packer.
    struct Cell {
        bool present = false;
        bool boolean = false;
        int64_t integer = 0;   // Byte, Integer, Long, Currency
        double real = 0;       // Single, Double, Date/Time
        std::vector<uint8_t> bytes;  // Text and Memo: encoded text; Binary, OLE: the bytes
    };
    const Cell& CellAt(int column) const { return cells_[static_cast<size_t>(column)]; }

private:
    const JetColumn& Column(int column) const;
    Cell& Prepare(int column);
    [[noreturn]] void Mismatch(int column, const char* kind) const;

    std::shared_ptr<const JetTableLayout> layout_;
    std::vector<Cell> cells_;
};

}  // namespace dbengine::jet
