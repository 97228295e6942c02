#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dbengine::jet {

// A set of page numbers kept as a bitmap: its memory follows the size of the file (one
// bit per page), not the number of rows.
class PageSet {
public:
    void Add(uint32_t page);
    bool Contains(uint32_t page) const;
    bool Empty() const { return count_ == 0; }
    uint32_t Count() const { return count_; }
    uint32_t Lowest() const { return lowest_; }
    uint32_t Highest() const { return highest_; }

private:
    std::vector<uint8_t> bits_;
    uint32_t count_ = 0;
    uint32_t lowest_ = 0;
    uint32_t highest_ = 0;
};

}  // namespace dbengine::jet
