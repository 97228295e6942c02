#include "app/RecordTextStore.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A row's offsets are 32-bit: texts beyond 4 GiB in one row are cut.
constexpr size_t kMaxRowBytes = std::numeric_limits<uint32_t>::max();

size_t RowBytes(const std::vector<std::string_view>& cells)
{
    size_t bytes = 0;
    for (std::string_view text : cells)
        bytes += text.size();
    return std::min(bytes, kMaxRowBytes);
}

// Copies the texts one after another to text, bytes of them at most, and each cell's end
// to ends.
void PutCells(const std::vector<std::string_view>& cells, size_t bytes, char* text, uint32_t* ends)
{
    size_t used = 0;
    for (std::string_view cell : cells) {
        const size_t take = std::min(cell.size(), bytes - used);
        std::memcpy(text + used, cell.data(), take);
        used += take;
        *ends++ = static_cast<uint32_t>(used);
    }
}

}  // namespace

size_t RecordTextStore::FirstCellAfter(int row) const
{
    const auto next = static_cast<size_t>(row) + 1;
    return next < rows_.size() ? rows_[next].FirstCell : cellEnds_.size();
}

const RecordTextStore::Row* RecordTextStore::RowKeptApart(int row) const
{
    if (keptApart_.empty())
        return nullptr;
    auto found = keptApart_.find(row);
    return found != keptApart_.end() ? &found->second : nullptr;
}

int RecordTextStore::StoredCellCount(int row) const
{
    return static_cast<int>(FirstCellAfter(row) - rows_[static_cast<size_t>(row)].FirstCell);
}

int RecordTextStore::CellCount(int row) const
{
    if (row < 0 || row >= RowCount())
        return 0;
    if (const Row* cells = RowKeptApart(row))
        return static_cast<int>(cells->size());
    return StoredCellCount(row);
}

std::string_view RecordTextStore::Cell(int row, int cell) const
{
    if (row < 0 || row >= RowCount() || cell < 0)
        return {};
    if (const Row* cells = RowKeptApart(row))
        return static_cast<size_t>(cell) < cells->size() ? std::string_view((*cells)[static_cast<size_t>(cell)])
                                                         : std::string_view();
    if (cell >= StoredCellCount(row))
        return {};
    const RowRef& ref = rows_[static_cast<size_t>(row)];
    const size_t index = ref.FirstCell + static_cast<size_t>(cell);
    const uint32_t begin = cell == 0 ? 0 : cellEnds_[index - 1];
    const std::string& block = blocks_[ref.Block];
    return std::string_view(block).substr(ref.Offset + begin, cellEnds_[index] - begin);
}

RecordTextStore::RowRef RecordTextStore::AppendText(const std::vector<std::string_view>& cells, uint32_t* ends)
{
    const size_t bytes = RowBytes(cells);
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < bytes) {
        // A last block that every row has left is given back once it is the last no more.
        if (!blocks_.empty() && blockRows_.back() == 0)
            std::string().swap(blocks_.back());
        blocks_.emplace_back().reserve(std::max(bytes, kBlockSize));
        blockRows_.push_back(0);
    }
    std::string& block = blocks_.back();
    const size_t offset = block.size();
    block.resize(offset + bytes);
    PutCells(cells, bytes, block.data() + offset, ends);
    ++blockRows_.back();
    return {static_cast<uint32_t>(blocks_.size() - 1), static_cast<uint32_t>(offset), 0};
}

void RecordTextStore::ReleaseRowText(uint32_t block)
{
    // The last block is where the next texts go: it stays.
    if (--blockRows_[block] == 0 && block + 1 != blocks_.size())
        std::string().swap(blocks_[block]);
}

void RecordTextStore::Append(const std::vector<std::string_view>& cells)
{
    const size_t firstCell = cellEnds_.size();
    cellEnds_.resize(firstCell + cells.size());
    RowRef ref = AppendText(cells, cellEnds_.data() + firstCell);
    ref.FirstCell = firstCell;
    rows_.push_back(ref);
}

bool RecordTextStore::ReplaceRow(int row, const std::vector<std::string_view>& cells)
{
    if (row < 0 || row >= RowCount())
        return false;
    RowRef& ref = rows_[static_cast<size_t>(row)];
    const bool wasApart = !keptApart_.empty() && keptApart_.erase(row) > 0;
    const auto count = static_cast<size_t>(StoredCellCount(row));
    if (cells.size() != count) {
        if (!wasApart)
            ReleaseRowText(ref.Block);
        keptApart_.emplace(row, Row(cells.begin(), cells.end()));
        return true;
    }
    uint32_t* ends = cellEnds_.data() + ref.FirstCell;
    const size_t heldBytes = wasApart || count == 0 ? 0 : ends[count - 1];
    if (!wasApart && RowBytes(cells) <= heldBytes) {
        PutCells(cells, heldBytes, blocks_[ref.Block].data() + ref.Offset, ends);
        return true;
    }
    const RowRef moved = AppendText(cells, ends);
    if (!wasApart)
        ReleaseRowText(ref.Block);
    ref.Block = moved.Block;
    ref.Offset = moved.Offset;
    return true;
}

void RecordTextStore::Clear()
{
    blocks_.clear();
    blocks_.shrink_to_fit();
    blockRows_.clear();
    blockRows_.shrink_to_fit();
    rows_.clear();
    rows_.shrink_to_fit();
    cellEnds_.clear();
    cellEnds_.shrink_to_fit();
    keptApart_ = {};
}

size_t RecordTextStore::HeldTextBytes() const
{
    size_t bytes = 0;
    for (const std::string& block : blocks_)
        bytes += block.capacity();
    return bytes;
}
