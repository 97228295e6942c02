#include "dbengine/jet/TextEncoding.h"

#include "dbengine/jet/JetFormat.h"
#include "platform/CodePage.h"

namespace dbengine::jet {

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = platform::NextUtf8CodePoint(text, pos);
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        platform::AppendUtf8CodePoint(out, c);
    }
    return out;
}

namespace {

bool Compressible(std::u16string_view text) {
    if (text.size() < 3 || text.size() > static_cast<size_t>(kMaxCompressedChars))
        return false;
    for (char16_t c : text)
        if (c == 0 || c > 0xFF)
            return false;
    return true;
}

}  // namespace

void EncodeText(std::u16string_view text, bool allowCompression, std::vector<uint8_t>& out) {
    if (allowCompression && Compressible(text)) {
        out.push_back(0xFF);
        out.push_back(0xFE);
        for (char16_t c : text)
            out.push_back(static_cast<uint8_t>(c));
        return;
    }
    if (!text.empty() && text[0] == 0xFEFF) {
        out.push_back(0xFF);
        out.push_back(0xFE);
        out.push_back(0x00);
    }
    for (char16_t c : text) {
        out.push_back(static_cast<uint8_t>(c));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
}

std::string DecodeText(const uint8_t* bytes, size_t length) {
    std::u16string text;
    if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        bool compressed = true;
        size_t i = 2;
        while (i < length) {
            if (bytes[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                text.push_back(bytes[i++]);
            } else {
                if (i + 1 >= length)
                    break;
                text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
                i += 2;
            }
        }
    } else {
        for (size_t i = 0; i + 1 < length; i += 2)
            text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return Utf16ToUtf8(text);
}

}  // namespace dbengine::jet
