#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

// The bytes of one memo block that a block reader hands to its caller: the block's data
// bytes at the start, zeros after them. An empty buffer means that no buffer was handed
// over; a handed-over buffer always holds at least its zero tail, also for a block of
// length 0. The buffer owns its bytes; DbfBaseClass::FreeBuffer releases them early.
using MemoBuffer = std::vector<uint8_t>;

// The data bytes of a buffer whose block reader gave count of them; empty when the reader
// handed over no buffer or no bytes.
inline std::vector<uint8_t> MemoDataBytes(MemoBuffer buffer, int32_t count)
{
    if (count <= 0 || buffer.empty())
        return {};
    buffer.resize(std::min(buffer.size(), static_cast<size_t>(count)));
    return buffer;
}
