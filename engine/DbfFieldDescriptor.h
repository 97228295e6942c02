#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
// One 32-byte field descriptor, exactly as it lies on disk at offset 32 + 32 * index.
struct DbfFieldDescriptor {
    char Name[11] {};
    char Type = 0;
    uint32_t Displacement = 0;
    uint8_t Length = 0;
    uint8_t DecimalCount = 0;
    uint8_t FieldFlags = 0;
    uint8_t AutoIncrementNext[4] {};
    uint8_t AutoIncrementStep = 0;
    uint8_t Reserved[8] {};

    // The raw name bytes up to the first zero byte, never beyond the 11 name bytes.
    std::string RawName() const;
    // The name as text, converted with the ANSI code page.
    std::string NameText() const;
};
#pragma pack(pop)

static_assert(sizeof(DbfFieldDescriptor) == 32);
static_assert(offsetof(DbfFieldDescriptor, Type) == 11);
static_assert(offsetof(DbfFieldDescriptor, Displacement) == 12);
static_assert(offsetof(DbfFieldDescriptor, Length) == 16);
static_assert(offsetof(DbfFieldDescriptor, DecimalCount) == 17);
static_assert(offsetof(DbfFieldDescriptor, FieldFlags) == 18);
static_assert(offsetof(DbfFieldDescriptor, Reserved) == 24);
