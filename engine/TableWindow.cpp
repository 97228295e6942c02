#include "engine/TableWindow.h"

#include <cstdlib>
#include <cstring>

constinit thread_local TableWindow::State TableWindow::current {};

// Releases the window's memory when its thread ends.
struct TableWindow::Memory {
    bool used = false;
    ~Memory()
    {
        std::free(current.bytes);
        std::free(current.large);
        current = {};
    }
};

uint8_t* TableWindow::Allocate(size_t size)
{
    thread_local Memory memory;
    memory.used = true;  // constructs it, so that its destructor runs with the thread
    auto* bytes = static_cast<uint8_t*>(std::malloc(size));
    if (!bytes)
        std::abort();
    return bytes;
}

const uint8_t* TableWindow::Fill(const platform::ReadOnlyFile& file, int64_t position, size_t count)
{
    const uint64_t id = file.OpenId();
    if (count > kWindowSize) {
        if (current.largeSize < count) {
            std::free(current.large);
            current.large = nullptr;
            current.large = Allocate(count);
            current.largeSize = count;
        }
        file.ReadAt(position, current.large, count);
        return current.large;
    }
    if (!current.bytes)
        current.bytes = Allocate(kWindowSize);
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
