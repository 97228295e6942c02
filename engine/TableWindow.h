#pragma once
#include "platform/ReadOnlyFile.h"

#include <cstddef>
#include <cstdint>

// A read-ahead window over a table file, one per thread: field reads that fall inside
// the window cost no system call. It yields exactly what a positioned read of the file
// yields: the file's bytes, zeros past the end of the file, and nothing but zeros for a
// read that starts at a negative position.
class TableWindow {
public:
    // The count bytes at position of the file. The pointer is valid until the calling
    // thread's next read through the window.
    static const uint8_t* Read(const platform::ReadOnlyFile& file, int64_t position, size_t count);

    // Bytes fetched from the file at once.
    static constexpr size_t kWindowSize = 128 * 1024;
};
