#include "engine/TableWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

constinit thread_local TableWindow::State TableWindow::current {};

// Releases the window's memory when its thread ends.
struct TableWindow::Memory {
    bool used = false;
    ~Memory()
    {
        std::free(current.bytes);
        current = {};
    }
};

uint8_t* TableWindow::AllocateWindow()
{
    thread_local Memory memory;
    memory.used = true;  // constructs it, so that its destructor runs with the thread
    return static_cast<uint8_t*>(std::malloc(kWindowSize));
}

const uint8_t* TableWindow::Fill(const platform::ReadOnlyFile& file, int64_t position, size_t count)
{
    const uint64_t id = file.OpenId();
    count = std::min(count, kMaxRead);
    if (!current.bytes)
        current.bytes = AllocateWindow();
    if (!current.bytes) {
        // No memory for a window: one positioned read of just these bytes.
        file.ReadAt(position, current.single, count);
        return current.single;
    }
    if (id == 0 || position < 0) {
        // Nothing is read from a closed file or at a negative position; the window is
        // forgotten so that these zeros are never taken for file bytes.
        current.openId = 0;
        std::memset(current.bytes, 0, count);
        return current.bytes;
    }
    current.valid = file.ReadAt(position, current.bytes, kWindowSize);
    current.start = position;
    current.openId = id;
    return current.bytes;
}
