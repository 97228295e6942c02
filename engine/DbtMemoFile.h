#pragma once
#include "engine/MemoBuffer.h"
#include "platform/ReadOnlyFile.h"

#include <cstdint>
#include <string>

// Memos of a .DBT memo file (dBASE family): fixed blocks of 512 bytes; block n starts at
// n times 512, and block 0, the file's own header, always means "no memo". A memo may
// run over any number of blocks. A dBASE III memo is text from the block's first byte up
// to two consecutive 0x1A bytes (or a 0x1A that is the file's last byte, or the end of
// the file); a dBASE IV memo starts with 0xFF 0xFF, holds its total length (the 8 header
// bytes included) as a little-endian 32-bit number at bytes 4-7, and its data from byte 8.
class DbtMemoFile {
public:
    static constexpr int64_t DbtBlockSize = 512;
    // Block lengths from this size on are taken for damage by the block reader.
    static constexpr int32_t kLargestBlock = 100 * 1024 * 1024;

    // The text of the memo that starts at the block, in either layout. Zero bytes add
    // nothing and do not end it; the text is converted with the ANSI code page. Reading
    // stops early, with what was collected, when the run flag drops.
    static std::string ReadText(const platform::ReadOnlyFile& file, int32_t block);

    // The data bytes of the block taken as a dBASE IV block (its first two bytes are
    // not examined) with two zero bytes after them, and their count; 0 and no buffer
    // when the block cannot be read or its length is below 8, not less than the file's
    // length, or at least kLargestBlock.
    static int32_t ReadBlock(const platform::ReadOnlyFile& file, int32_t block, MemoBuffer& buffer);
};
