#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Fixed-width numbers stored in table fields and memo headers. A field shorter than the
// number's width gives its bytes and zeros after them, as the zero-filled value buffer
// of a positioned read does; bytes after the width are not read.
template <typename T>
T LoadLittleEndian(const uint8_t* bytes, size_t available)
{
    uint8_t raw[sizeof(T)] {};
    std::memcpy(raw, bytes, available < sizeof(T) ? available : sizeof(T));
    return std::bit_cast<T>(raw);
}

inline int32_t LoadBigEndianInt32(const uint8_t* bytes)
{
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16
                                | static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]));
}

inline int16_t LoadBigEndianInt16(const uint8_t* bytes)
{
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] << 8 | bytes[1]));
}
