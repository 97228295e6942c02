#include "dbengine/jet/PageSet.h"

namespace dbengine::jet {

void PageSet::Add(uint32_t page) {
    size_t byte = page / 8;
    if (byte >= bits_.size())
        bits_.resize(byte + 1 + bits_.size() / 2, 0);
    uint8_t mask = static_cast<uint8_t>(1u << (page % 8));
    if (bits_[byte] & mask)
        return;
    bits_[byte] |= mask;
    if (count_ == 0 || page < lowest_)
        lowest_ = page;
    if (count_ == 0 || page > highest_)
        highest_ = page;
    ++count_;
}

bool PageSet::Contains(uint32_t page) const {
    size_t byte = page / 8;
    return byte < bits_.size() && (bits_[byte] >> (page % 8)) & 1;
}

}  // namespace dbengine::jet
