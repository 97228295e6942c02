#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The texts of the record list, kept compactly so that a list of millions of rows stays
// small: the cell texts of each row lie one after another in large blocks, and each cell
// costs four bytes beside its text. Rows that are rewritten later are kept apart.
class RecordTextStore {
public:
    using Row = std::vector<std::string>;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int CellCount(int row) const;
    // The text of one cell; empty for a cell or row that does not exist.
    std::string_view Cell(int row, int cell) const;

    void Append(const std::vector<std::string_view>& cells);
    // Rewrites one cell of an existing row; false when the row does not exist.
    bool SetCell(int row, int cell, std::string text);
    // Removes every row.
    void Clear();

    static constexpr size_t kBlockSize = size_t {1} << 20;

private:
    struct RowRef {
        uint32_t Block;
        uint32_t Offset;
        uint64_t FirstCell;
    };

    size_t FirstCellAfter(int row) const;
    // The cells of a row as appended, whether or not it was rewritten since.
    int StoredCellCount(int row) const;
    // The row's cells when it was rewritten, else null.
    const Row* RewrittenRow(int row) const;
    void Reserve(size_t bytes);

    std::vector<std::string> blocks_;
    std::vector<RowRef> rows_;
    std::vector<uint32_t> cellEnds_;  // end of each cell's text, from the start of its row
    std::unordered_map<int, Row> rewritten_;
};
