#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The texts of the record list, kept compactly so that a list of millions of rows stays
// small: the cell texts of each row lie one after another in large blocks, and each cell
// costs four bytes beside its text. A row rewritten later takes the place of its old
// texts when it fits there and goes after the last row's otherwise; a block that no row
// uses any more is given back, so rewriting every row does not double what the list holds.
class RecordTextStore {
public:
    using Row = std::vector<std::string>;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int CellCount(int row) const;
    // The text of one cell; empty for a cell or row that does not exist.
    std::string_view Cell(int row, int cell) const;

    void Append(const std::vector<std::string_view>& cells);
    // Replaces every cell of an existing row with cells; false when the row does not exist.
    bool ReplaceRow(int row, const std::vector<std::string_view>& cells);
    // Removes every row.
    void Clear();
    // The bytes the blocks hold for texts, room not used yet included.
    size_t HeldTextBytes() const;

    static constexpr size_t kBlockSize = size_t {1} << 20;

private:
    struct RowRef {
        uint32_t Block;
        uint32_t Offset;
        uint64_t FirstCell;
    };

    size_t FirstCellAfter(int row) const;
    // The cells of a row as appended, whether or not it is kept apart since.
    int StoredCellCount(int row) const;
    // The row's cells when it is kept apart, else null.
    const Row* RowKeptApart(int row) const;
    // Puts the texts after the last row's and returns where they start; their cell ends
    // go to ends.
    RowRef AppendText(const std::vector<std::string_view>& cells, uint32_t* ends);
    void ReleaseRowText(uint32_t block);

    std::vector<std::string> blocks_;
    std::vector<uint32_t> blockRows_;  // rows whose texts lie in each block
    std::vector<RowRef> rows_;
    std::vector<uint32_t> cellEnds_;  // end of each cell's text, from the start of its row
    // Rows rewritten with another number of cells than they were appended with, which
    // their cell ends cannot take (in the list: the last row of a stopped preview).
    std::unordered_map<int, Row> keptApart_;
};
