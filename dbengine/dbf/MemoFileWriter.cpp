#include "dbengine/dbf/MemoFileWriter.h"

#include "dbengine/Errors.h"

#include <cstring>
#include <limits>
#include <vector>

namespace dbengine::dbf {
namespace {

void PutBigEndian32(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

}  // namespace

MemoFileWriter::MemoFileWriter(TableFormat format, std::string path)
    : format_(format), path_(std::move(path)),
      blockSize_(format == TableFormat::VisualFoxPro ? kFptBlockSize : kDbtBlockSize),
      nextBlock_(kHeaderSize / blockSize_)
{
}

void MemoFileWriter::Create()
{
    file_.CreateNew(path_);
    const std::vector<uint8_t> header(kHeaderSize, 0);
    file_.Write(header.data(), header.size());
    Finish();  // a valid empty memo file from the start
}

uint32_t MemoFileWriter::Append(const void* bytes, size_t count, BlockType type)
{
    const bool fox = format_ == TableFormat::VisualFoxPro;
    const uint64_t stored = count + (fox ? 8 : 2);
    const uint64_t blocks = (stored + blockSize_ - 1) / blockSize_;
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) || nextBlock_ + blocks > std::numeric_limits<uint32_t>::max())
        throw ValueRefused("the memo file cannot grow further");
    const uint32_t block = nextBlock_;
    if (fox) {
        uint8_t header[8];
        PutBigEndian32(header, static_cast<uint32_t>(type));
        PutBigEndian32(header + 4, static_cast<uint32_t>(count));
        file_.Write(header, sizeof header);
        file_.Write(bytes, count);
    } else {
        file_.Write(bytes, count);
        file_.Write("\x1A\x1A", 2);
    }
    static const char kZeros[kDbtBlockSize] = {};
    const uint64_t padding = blocks * blockSize_ - stored;
    file_.Write(kZeros, static_cast<size_t>(padding));
    nextBlock_ += static_cast<uint32_t>(blocks);
    return block;
}

void MemoFileWriter::Finish()
{
    uint8_t header[8] = {};
    if (format_ == TableFormat::VisualFoxPro) {
        PutBigEndian32(header, nextBlock_);
        header[6] = static_cast<uint8_t>(blockSize_ >> 8);
        header[7] = static_cast<uint8_t>(blockSize_);
    } else {
        std::memcpy(header, &nextBlock_, 4);  // little-endian
    }
    file_.WriteAt(0, header, sizeof header);
    if (format_ == TableFormat::Dbase) {
        const uint8_t version = 0x03;
        file_.WriteAt(16, &version, 1);
    }
}

bool MemoFileWriter::CutByDbaseEndMark(const void* bytes, size_t count)
{
    return std::memchr(bytes, 0x1A, count) != nullptr;
}

}  // namespace dbengine::dbf
