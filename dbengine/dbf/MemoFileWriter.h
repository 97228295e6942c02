#pragma once
#include "dbengine/dbf/ColumnSpec.h"
#include "dbengine/dbf/OutputFile.h"

#include <cstdint>
#include <string>

namespace dbengine::dbf {

// Writes the memo file of a new table: a .dbt of dBASE III PLUS (512-byte blocks, each
// memo ended by two 0x1A bytes) or a .fpt of Visual FoxPro (64-byte blocks, each memo
// with a block header of type and length). Memos are appended in order; Finish writes
// the file header with the next free block.
class MemoFileWriter {
public:
    enum class BlockType : uint32_t { Picture = 0, Text = 1 };

    MemoFileWriter(TableFormat format, std::string path);
    void Create();
    bool IsOpen() const { return file_.IsOpen(); }

    // Stores the bytes whole and returns their block number.
    uint32_t Append(const void* bytes, size_t count, BlockType type);
    void Finish();
    void Close() { file_.Close(); }
    void Discard() { file_.Discard(); }

    // Whether a .dbt memo of these bytes would read back cut short: dBASE III memos end
    // at the first pair of 0x1A bytes, and some readers stop at the first one.
    static bool CutByDbaseEndMark(const void* bytes, size_t count);

    static constexpr uint32_t kDbtBlockSize = 512;
    static constexpr uint32_t kFptBlockSize = 64;
    static constexpr uint32_t kHeaderSize = 512;

private:
    TableFormat format_;
    std::string path_;
    OutputFile file_;
    uint32_t blockSize_;
    uint32_t nextBlock_;
};

}  // namespace dbengine::dbf
