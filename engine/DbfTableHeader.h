#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "table records are read byte for byte as little-endian");

#pragma pack(push, 1)
// The 32-byte header at offset 0 of every table file, exactly as it lies on disk.
struct DbfTableHeader {
    uint8_t Version = 0;
    uint8_t LastUpdate[3] {};
    int32_t RecordCount = 0;
    int16_t HeaderLength = 0;
    int16_t RecordLength = 0;
    uint8_t Reserved[16] {};
    uint8_t TableFlags = 0;
    uint8_t CodePageMark = 0;
    uint8_t Reserved2[2] {};
};
#pragma pack(pop)

static_assert(sizeof(DbfTableHeader) == 32);
static_assert(offsetof(DbfTableHeader, RecordCount) == 4);
static_assert(offsetof(DbfTableHeader, HeaderLength) == 8);
static_assert(offsetof(DbfTableHeader, RecordLength) == 10);
static_assert(offsetof(DbfTableHeader, TableFlags) == 28);
static_assert(offsetof(DbfTableHeader, CodePageMark) == 29);
