#include "engine/DbtMemoFile.h"

#include "engine/AnsiText.h"
#include "engine/StoredNumbers.h"
#include "platform/SharedAppState.h"

#include <new>
#include <vector>

namespace {

// Bytes of the memo file read a chunk at a time. The run flag is polled before every
// chunk is fetched, so a long read stops soon after the flag drops.
class ChunkedBytes {
public:
    ChunkedBytes(const platform::ReadOnlyFile& file, uint64_t fileLength) : file_(file), fileLength_(fileLength) {}

    bool Inside(int64_t position) const { return position >= 0 && static_cast<uint64_t>(position) < fileLength_; }

    // The byte at a position inside the file; false when the run flag has dropped.
    bool At(int64_t position, uint8_t& byte)
    {
        if (position < start_ || position >= start_ + static_cast<int64_t>(chunk_.size())) {
            if (theApp.GetRunningFlag() == 0)
                return false;
            chunk_.resize(kChunkSize);
            chunk_.resize(file_.ReadAt(position, chunk_.data(), kChunkSize));
            start_ = position;
            if (chunk_.empty())
                return false;  // the file shrank under us: nothing more to read
        }
        byte = chunk_[static_cast<size_t>(position - start_)];
        return true;
    }

private:
    static constexpr size_t kChunkSize = 64 * 1024;
    const platform::ReadOnlyFile& file_;
    uint64_t fileLength_;
    int64_t start_ = 0;
    std::vector<uint8_t> chunk_;
};

}  // namespace

std::string DbtMemoFile::ReadText(const platform::ReadOnlyFile& file, int32_t block)
{
    const uint64_t fileLength = file.Length();
    if (block == 0)
        return {};
    const int64_t start = static_cast<int64_t>(block) * DbtBlockSize;
    ChunkedBytes bytes(file, fileLength);
    std::string raw;
    try {
        bool dbase4 = false;
        int64_t length = 0;
        int64_t i = 0;
        uint8_t b = 0;
        while (bytes.Inside(start + i) && bytes.At(start + i, b)) {
            if (!dbase4 && b == 0x1A) {
                uint8_t next = 0;
                if (!bytes.Inside(start + i + 1) || !bytes.At(start + i + 1, next) || next == 0x1A)
                    break;
            }
            if (dbase4 && i >= length)
                break;
            if (i == 0 && b == 0xFF) {
                uint8_t second = 0;
                if (!bytes.Inside(start + 1) || !bytes.At(start + 1, second))
                    break;
                if (second == 0xFF) {
                    dbase4 = true;
                    uint8_t stored[4];
                    file.ReadAt(start + 4, stored, sizeof stored);
                    length = LoadLittleEndian<int32_t>(stored, sizeof stored);
                    if (length < 0)
                        break;
                    i = 8;
                    continue;
                }
            }
            if (b != 0)
                raw.push_back(static_cast<char>(b));
            ++i;
        }
        return AnsiText(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
    } catch (const std::bad_alloc&) {
        return {};
    }
}

int32_t DbtMemoFile::ReadBlock(const platform::ReadOnlyFile& file, int32_t block, MemoBuffer& buffer)
{
    buffer.clear();
    if (block <= 0)
        return 0;
    const uint64_t fileLength = file.Length();
    const int64_t start = static_cast<int64_t>(block) * DbtBlockSize;
    if (static_cast<uint64_t>(start) + 1 > fileLength)
        return 0;
    uint8_t stored[4];
    file.ReadAt(start + 4, stored, sizeof stored);
    const int32_t length = LoadLittleEndian<int32_t>(stored, sizeof stored);
    if (length < 8 || static_cast<uint64_t>(length) >= fileLength || length >= kLargestBlock)
        return 0;
    try {
        buffer.assign(static_cast<size_t>(length) + 2, 0);
    } catch (const std::bad_alloc&) {
        buffer.clear();
        return 0;
    }
    file.ReadAt(start + 8, buffer.data(), static_cast<size_t>(length) - 8);
    return length - 8;
}
