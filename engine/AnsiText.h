#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text of bytes stored in a table or memo file, converted with the process-wide ANSI
// code page into UTF-8. Runs of ASCII bytes are copied as they are.
void AppendAnsiText(std::string& out, const uint8_t* bytes, size_t count);
std::string AnsiText(const uint8_t* bytes, size_t count);

// The bytes up to the first zero byte (never beyond count), as text.
std::string AnsiTextToZero(const uint8_t* bytes, size_t count);

// The same as a view: of the bytes themselves when their text is the same bytes (ASCII),
// otherwise of the converted text, which is put in scratch.
std::string_view AnsiTextToZeroView(const uint8_t* bytes, size_t count, std::string& scratch);

// The same, with white space (blank, tab, line feed, vertical tab, form feed, carriage
// return) removed at both ends.
std::string TrimmedAnsiTextToZero(const uint8_t* bytes, size_t count);

// Length of the bytes before the first zero byte, at most count.
size_t LengthToZero(const uint8_t* bytes, size_t count);

inline bool IsAsciiSpace(uint8_t byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }
