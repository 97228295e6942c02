#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Converter between the bytes of one Windows code page and UTF-8, the text form used
// throughout the application. Single-byte code pages convert through a 256-entry table
// built once; multi-byte ones (UTF-8, the East Asian double-byte pages) go through iconv.
// Instances are created once per code page and live for the whole process.
class CodePage {
public:
    // The converter for a Windows code page number (1252, 1251, 866, 936, 65001, ...);
    // nullptr when the system has no conversion for it.
    static const CodePage* For(int codePage);

    int Number() const { return number_; }
    bool IsSingleByte() const { return singleByte_; }

    // Appends the UTF-8 form of the bytes to out. Every byte yields text: a byte that
    // the code page leaves undefined becomes the character of the same value, and an
    // invalid multi-byte sequence becomes U+FFFD.
    void AppendUtf8(std::string& out, const void* bytes, size_t count) const;
    std::string ToUtf8(std::string_view bytes) const;

    // The bytes of UTF-8 text in this code page. A character the code page cannot
    // represent becomes '?', and unmappable (when given) counts those characters.
    std::string FromUtf8(std::string_view text, size_t* unmappable = nullptr) const;

    // UTF-8 text of one single-byte-page byte (1 to 3 bytes long).
    std::string_view ByteText(uint8_t byte) const { return {table_[byte].text, table_[byte].size}; }

    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

private:
    explicit CodePage(int number);
    bool Build();
    std::string IconvName() const;

    struct Entry {
        char text[4];
        uint8_t size;
    };

    int number_;
    bool singleByte_ = false;
    Entry table_[256] {};
};

// The process-wide "ANSI code page" with which text from tables is converted;
// Windows-1252 until set otherwise.
const CodePage& AnsiCodePage();
int GetAnsiCodePage();
// Chooses the code page; false (and no change) when the system cannot convert it.
bool SetAnsiCodePage(int codePage);

// UTF-8 helpers shared by the converters.
void AppendUtf8CodePoint(std::string& out, char32_t codePoint);
// Decodes one code point at text[pos], advancing pos; malformed input yields U+FFFD.
char32_t NextUtf8CodePoint(std::string_view text, size_t& pos);

}  // namespace platform
