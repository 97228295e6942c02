#include "engine/TableWindow.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct ThreadWindow {
    uint64_t openId = 0;  // the open file the window shows; 0 for none
    int64_t start = 0;
    size_t valid = 0;     // bytes that came from the file; zeros follow them
    std::unique_ptr<uint8_t[]> bytes;
    std::vector<uint8_t> large;  // reads longer than the window

    bool Holds(uint64_t id, int64_t position, size_t count) const
    {
        if (id == 0 || id != openId || position < start)
            return false;
        // A window that reached the end of the file knows that the rest of it is zeros.
        const size_t known = valid < TableWindow::kWindowSize ? TableWindow::kWindowSize : valid;
        const uint64_t offset = static_cast<uint64_t>(position - start);
        return offset <= known && count <= known - offset;
    }
};

thread_local ThreadWindow window;

}  // namespace

const uint8_t* TableWindow::Read(const platform::ReadOnlyFile& file, int64_t position, size_t count)
{
    const uint64_t id = file.OpenId();
    if (count > kWindowSize) {
        window.large.resize(count);
        file.ReadAt(position, window.large.data(), count);
        return window.large.data();
    }
    if (window.Holds(id, position, count))
        return window.bytes.get() + (position - window.start);
    if (!window.bytes)
        window.bytes = std::make_unique<uint8_t[]>(kWindowSize);
    if (id == 0 || position < 0) {
        // Nothing is read from a closed file or at a negative position; the window is
        // forgotten so that these zeros are never taken for file bytes.
        window.openId = 0;
        std::memset(window.bytes.get(), 0, count);
        return window.bytes.get();
    }
    window.valid = file.ReadAt(position, window.bytes.get(), kWindowSize);
    window.start = position;
    window.openId = id;
    return window.bytes.get();
}
