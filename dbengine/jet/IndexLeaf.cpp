#include "dbengine/jet/IndexLeaf.h"

#include "dbengine/jet/ByteOrder.h"
#include "dbengine/jet/JetFormat.h"

#include <algorithm>
#include <cstring>

namespace dbengine::jet {

namespace {

constexpr uint8_t kAscendingPresent = 0x7F;
constexpr int kLeafHeaderSize = 0x1B;
constexpr int kEntriesStart = 0x1E0;
constexpr int kRowPointerSize = 4;

// Codes of the General sort order for the characters whose key is one or two bytes and
// needs no extra sections: 0 = not encodable here.
struct TextCode {
    uint8_t first = 0, second = 0;
};

TextCode CodeOf(char16_t c) {
    if (c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - 32);
    static constexpr uint8_t kLetters[26] = {0x4A, 0x4C, 0x4D, 0x4F, 0x51, 0x53, 0x55, 0x57, 0x59,
                                             0x5B, 0x5C, 0x5E, 0x60, 0x62, 0x64, 0x66, 0x68, 0x69,
                                             0x6B, 0x6D, 0x6F, 0x71, 0x73, 0x75, 0x76, 0x78};
    if (c >= u'A' && c <= u'Z')
        return {kLetters[c - u'A'], 0};
    if (c >= u'0' && c <= u'9')
        return {static_cast<uint8_t>(0x36 + 2 * (c - u'0')), 0};
    switch (c) {
    case u' ': return {0x07, 0};
    case u'!': return {0x09, 0};
    case u'"': return {0x0A, 0};
    case u'#': return {0x0C, 0};
    case u'$': return {0x0E, 0};
    case u'%': return {0x10, 0};
    case u'&': return {0x12, 0};
    case u'(': return {0x14, 0};
    case u')': return {0x16, 0};
    case u'*': return {0x18, 0};
    case u',': return {0x1A, 0};
    case u'.': return {0x1C, 0};
    case u'/': return {0x1E, 0};
    case u':': return {0x20, 0};
    case u';': return {0x22, 0};
    case u'?': return {0x24, 0};
    case u'@': return {0x26, 0};
    case u'[': return {0x27, 0};
    case u'\\': return {0x29, 0};
    case u']': return {0x2A, 0};
    case u'+': return {0x2C, 0};
    case u'<': return {0x2E, 0};
    case u'=': return {0x30, 0};
    case u'>': return {0x32, 0};
    case u'^': return {0x2B, 0x02};
    case u'_': return {0x2B, 0x03};
    case u'`': return {0x2B, 0x07};
    case u'{': return {0x2B, 0x09};
    case u'|': return {0x2B, 0x0B};
    case u'}': return {0x2B, 0x0D};
    case u'~': return {0x2B, 0x0F};
    default: return {};
    }
}

}  // namespace

void IndexKey::AddLong(int32_t value) {
    bytes_.push_back(kAscendingPresent);
    size_t at = bytes_.size();
    bytes_.resize(at + 4);
    PutBig32(bytes_.data() + at, static_cast<uint32_t>(value) ^ 0x80000000u);
}

bool IndexKey::CanEncode(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return CodeOf(c).first != 0; });
}

namespace {

// The plain letter under a Latin-1 letter with a mark; 0 when there is none.
char16_t BaseLetter(char16_t c) {
    static constexpr char16_t kBase[64] = {
        u'A', u'A', u'A', u'A', u'A', u'A', u'A', u'C', u'E', u'E', u'E', u'E', u'I', u'I', u'I', u'I',
        u'D', u'N', u'O', u'O', u'O', u'O', u'O', 0,    u'O', u'U', u'U', u'U', u'U', u'Y', 0,    u'S',
        u'A', u'A', u'A', u'A', u'A', u'A', u'A', u'C', u'E', u'E', u'E', u'E', u'I', u'I', u'I', u'I',
        u'D', u'N', u'O', u'O', u'O', u'O', u'O', 0,    u'O', u'U', u'U', u'U', u'U', u'Y', 0,    u'Y'};
    return c >= 0xC0 && c <= 0xFF ? kBase[c - 0xC0] : 0;
}

}  // namespace

bool IndexKey::AddText(std::u16string_view text) {
    bytes_.push_back(kAscendingPresent);
    for (char16_t c : text) {
        TextCode code = CodeOf(c);
        if (code.first == 0 && BaseLetter(c) != 0)
            code = CodeOf(BaseLetter(c));
        if (code.first == 0)
            continue;  // left out of the primary codes, as Jet does with punctuation it ignores
        bytes_.push_back(code.first);
        if (code.second)
            bytes_.push_back(code.second);
    }
    bytes_.push_back(0x01);
    bytes_.push_back(0x00);
    return CanEncode(text);
}

IndexEntry MakeIndexEntry(const IndexKey& key, uint32_t page, uint8_t row) {
    IndexEntry entry;
    entry.bytes = key.Bytes();
    entry.bytes.push_back(static_cast<uint8_t>(page >> 16));
    entry.bytes.push_back(static_cast<uint8_t>(page >> 8));
    entry.bytes.push_back(static_cast<uint8_t>(page));
    entry.bytes.push_back(row);
    return entry;
}

int LeafCapacity() { return kPageSize - kEntriesStart; }

std::vector<uint8_t> BuildLeafPage(uint32_t tableDefinitionPage, std::vector<IndexEntry> entries) {
    std::sort(entries.begin(), entries.end());
    std::vector<uint8_t> page(kPageSize, 0);
    page[0] = static_cast<uint8_t>(PageType::IndexLeaf);
    page[1] = 0x01;
    Put32(page.data() + 4, tableDefinitionPage);
    size_t at = 0;
    for (const IndexEntry& entry : entries) {
        std::memcpy(page.data() + kEntriesStart + at, entry.bytes.data(), entry.bytes.size());
        at += entry.bytes.size();
        page[kLeafHeaderSize + at / 8] |= static_cast<uint8_t>(1u << (at % 8));
    }
    Put16(page.data() + 2, static_cast<uint16_t>(kPageSize - kEntriesStart - at));
    return page;
}

uint32_t CountDistinctKeys(std::vector<IndexEntry> entries) {
    for (IndexEntry& entry : entries)
        entry.bytes.erase(entry.bytes.end() - std::min<std::ptrdiff_t>(kRowPointerSize, std::ssize(entry.bytes)),
                          entry.bytes.end());
    std::sort(entries.begin(), entries.end());
    auto last = std::unique(entries.begin(), entries.end(),
                            [](const IndexEntry& a, const IndexEntry& b) { return a.bytes == b.bytes; });
    return static_cast<uint32_t>(last - entries.begin());
}

}  // namespace dbengine::jet
