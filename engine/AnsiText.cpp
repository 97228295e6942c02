#include "engine/AnsiText.h"

#include "platform/CodePage.h"

#include <cstring>

namespace {

// Whether the code page gives the bytes 0x00 to 0x7F their ASCII characters, as every
// Windows ANSI code page does; checked once per page.
bool KeepsAscii(const platform::CodePage& page)
{
    thread_local const platform::CodePage* lastChecked = nullptr;
    thread_local bool lastResult = false;
    if (lastChecked == &page)
        return lastResult;
    bool keeps = true;
    if (page.IsSingleByte()) {
        for (int b = 0; b < 0x80 && keeps; ++b) {
            const std::string_view text = page.ByteText(static_cast<uint8_t>(b));
            keeps = text.size() == 1 && static_cast<uint8_t>(text[0]) == b;
        }
    }
    lastChecked = &page;
    lastResult = keeps;
    return keeps;
}

bool AllAscii(const uint8_t* bytes, size_t count)
{
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < count; ++i) {
        if (bytes[i] & 0x80)
            return false;
    }
    return true;
}

// One pass over the bytes: the length up to the first zero byte, and whether the bytes
// before it are all ASCII.
[[gnu::always_inline]] inline size_t ScanToZero(const uint8_t* bytes, size_t count, bool& ascii)
{
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if ((word - kOnes) & ~word & kHighs)
            break;  // a zero byte in this word
        high |= word;
    }
    for (; i < count && bytes[i] != 0; ++i)
        high |= bytes[i];
    ascii = (high & kHighs) == 0;
    return i;
}

[[gnu::always_inline]] inline std::string Convert(const uint8_t* bytes, size_t count, bool ascii)
{
    const platform::CodePage& page = platform::AnsiCodePage();
    if (ascii && KeepsAscii(page))
        return std::string(reinterpret_cast<const char*>(bytes), count);
    std::string out;
    page.AppendUtf8(out, bytes, count);
    return out;
}

}  // namespace

size_t LengthToZero(const uint8_t* bytes, size_t count)
{
    const void* zero = std::memchr(bytes, 0, count);
    return zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes) : count;
}

void AppendAnsiText(std::string& out, const uint8_t* bytes, size_t count)
{
    const platform::CodePage& page = platform::AnsiCodePage();
    if (AllAscii(bytes, count) && KeepsAscii(page))
        out.append(reinterpret_cast<const char*>(bytes), count);
    else
        page.AppendUtf8(out, bytes, count);
}

std::string AnsiText(const uint8_t* bytes, size_t count)
{
    return Convert(bytes, count, AllAscii(bytes, count));
}

std::string AnsiTextToZero(const uint8_t* bytes, size_t count)
{
    bool ascii = false;
    const size_t length = ScanToZero(bytes, count, ascii);
    return Convert(bytes, length, ascii);
}

std::string_view AnsiTextToZeroView(const uint8_t* bytes, size_t count, std::string& scratch)
{
    bool ascii = false;
    const size_t length = ScanToZero(bytes, count, ascii);
    if (ascii && KeepsAscii(platform::AnsiCodePage()))
        return std::string_view(reinterpret_cast<const char*>(bytes), length);
    scratch = Convert(bytes, length, ascii);
    return scratch;
}

std::string TrimmedAnsiTextToZero(const uint8_t* bytes, size_t count)
{
    bool ascii = false;
    size_t end = ScanToZero(bytes, count, ascii);
    size_t begin = 0;
    while (begin < end && IsAsciiSpace(bytes[begin]))
        ++begin;
    while (end > begin && IsAsciiSpace(bytes[end - 1]))
        --end;
    return Convert(bytes + begin, end - begin, ascii);
}
