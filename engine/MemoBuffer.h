#pragma once
#include <cstdint>
#include <vector>

// The bytes of one memo block that a block reader hands to its caller: the block's data
// bytes at the start, zeros after them. An empty buffer means that no buffer was handed
// over; a handed-over buffer always holds at least its zero tail, also for a block of
// length 0. The buffer owns its bytes; DbfBaseClass::FreeBuffer releases them early.
using MemoBuffer = std::vector<uint8_t>;
