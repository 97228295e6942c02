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
    // The count bytes (at most kMaxRead) at position of the file. The pointer is valid
    // until the calling thread's next read through the window.
    static const uint8_t* Read(const platform::ReadOnlyFile& file, int64_t position, size_t count)
    {
        const uint64_t id = file.OpenId();
        return current.Holds(id, position, count) ? current.bytes + (position - current.start)
                                                  : Fill(file, position, count);
    }

    // Bytes fetched from the file at once.
    static constexpr size_t kWindowSize = 128 * 1024;
    // The longest read: a field is at most 255 bytes long.
    static constexpr size_t kMaxRead = 256;

private:
    // The calling thread's window. Plain data, so that reaching it costs no per-access
    // initialisation check; its memory is released when the thread ends.
    struct State {
        uint64_t openId;  // the open file the window shows; 0 for none
        int64_t start;
        size_t valid;     // bytes that came from the file; zeros follow them
        uint8_t* bytes;   // kWindowSize bytes once allocated
        uint8_t single[kMaxRead];  // one read at a time when the window cannot be allocated

        bool Holds(uint64_t id, int64_t position, size_t count) const
        {
            if (id == 0 || id != openId || position < start)
                return false;
            // A window that reached the end of the file knows that the rest is zeros.
            const size_t known = valid < kWindowSize ? kWindowSize : valid;
            const uint64_t offset = static_cast<uint64_t>(position - start);
            return offset <= known && count <= known - offset;
        }
    };

    static const uint8_t* Fill(const platform::ReadOnlyFile& file, int64_t position, size_t count);
    static uint8_t* AllocateWindow();

    static constinit thread_local State current;
    struct Memory;
};
