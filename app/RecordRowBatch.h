#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Rows of cell texts gathered by the preview worker and handed to the record list in one
// go: the texts lie one after another, so a batch of many rows costs little beyond them.
class RecordRowBatch {
public:
    void StartRow() { rowFirstCell_.push_back(cellEnds_.size()); }
    void AddCell(std::string_view text)
    {
        text_.append(text);
        cellEnds_.push_back(text_.size());
    }

    // Takes back the row started last, with its cells.
    void DropLastRow()
    {
        if (rowFirstCell_.empty())
            return;
        const size_t first = rowFirstCell_.back();
        rowFirstCell_.pop_back();
        text_.resize(first == 0 ? 0 : cellEnds_[first - 1]);
        cellEnds_.resize(first);
    }

    size_t RowCount() const { return rowFirstCell_.size(); }
    size_t ByteCount() const { return text_.size() + cellEnds_.size() * sizeof(size_t); }
    bool Empty() const { return rowFirstCell_.empty(); }
    void Clear()
    {
        text_.clear();
        cellEnds_.clear();
        rowFirstCell_.clear();
    }

    // The cells of row r as views into the batch, appended to cells (emptied first).
    void RowCells(size_t row, std::vector<std::string_view>& cells) const
    {
        cells.clear();
        const size_t first = rowFirstCell_[row];
        const size_t end = row + 1 < rowFirstCell_.size() ? rowFirstCell_[row + 1] : cellEnds_.size();
        for (size_t c = first; c < end; ++c) {
            const size_t begin = c == 0 ? 0 : cellEnds_[c - 1];
            cells.push_back(std::string_view(text_).substr(begin, cellEnds_[c] - begin));
        }
    }

private:
    std::string text_;
    std::vector<size_t> cellEnds_;
    std::vector<size_t> rowFirstCell_;
};
