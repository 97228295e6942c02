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
    std::string out;
    AppendAnsiText(out, bytes, count);
    return out;
}

std::string AnsiTextToZero(const uint8_t* bytes, size_t count)
{
    return AnsiText(bytes, LengthToZero(bytes, count));
}

std::string TrimmedAnsiTextToZero(const uint8_t* bytes, size_t count)
{
    size_t end = LengthToZero(bytes, count);
    size_t begin = 0;
    while (begin < end && IsAsciiSpace(bytes[begin]))
        ++begin;
    while (end > begin && IsAsciiSpace(bytes[end - 1]))
        --end;
    return AnsiText(bytes + begin, end - begin);
}
