#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text as Jet 4 stores it: UCS-2 little-endian, or, for columns that allow it, the
// one-byte "compressed" form (marker FF FE, then one byte per character U+0001..U+00FF).
namespace dbengine::jet {

// UTF-8 (the application's text form) to UTF-16; characters beyond the BMP become
// surrogate pairs, malformed bytes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// Appends the stored bytes of a text value. With compression allowed, a text of 3 to
// 1024 characters, all in U+0001..U+00FF, is written in one-byte form; any other text
// is plain UCS-2 (a plain text that would begin with the marker bytes is written as the
// marker and a switch back to two-byte mode, so that readers do not mistake it).
void EncodeText(std::u16string_view text, bool allowCompression, std::vector<uint8_t>& out);

// The text of stored bytes in either form, as UTF-8.
std::string DecodeText(const uint8_t* bytes, size_t length);

}  // namespace dbengine::jet
