#include "dbengine/jet/JetColumn.h"

#include "dbengine/jet/JetError.h"
#include "dbengine/jet/TextEncoding.h"

namespace dbengine::jet {

namespace {

int StoredSize(const JetColumnDef& def) {
    if (def.type == ColumnType::Text)
        return def.size <= 0 ? kMaxTextColumnSize : def.size;
    if (def.type == ColumnType::Binary)
        return def.size <= 0 ? kMaxBinaryColumnSize : def.size;
    return 0;
}

char16_t FoldCase(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 32);
    return c;
}

}  // namespace

JetTableLayout LayOutColumns(const std::vector<JetColumnDef>& defs, bool systemTable) {
    JetTableLayout layout;
    int fixedOffset = 0;
    for (size_t i = 0; i < defs.size(); ++i) {
        const JetColumnDef& def = defs[i];
        JetColumn column;
        column.name = def.name;
        column.storedName = Utf8ToUtf16(def.name);
        column.type = def.type;
        column.size = StoredSize(def);
        column.number = static_cast<uint16_t>(i);
        column.variable = !IsFixedWidth(def.type);
        column.longValue = IsLongValue(def.type);
        column.varIndex = static_cast<uint16_t>(layout.variableCount);
        if (column.variable) {
            ++layout.variableCount;
            column.storedLength = static_cast<uint16_t>(def.type == ColumnType::Text ? 2 * column.size : column.size);
            column.flags = kColumnCanBeNull;
        } else if (def.type == ColumnType::Boolean) {
            column.storedLength = 1;
            column.flags = kColumnFixed | kColumnCanBeNull;
        } else {
            column.fixedOffset = static_cast<uint16_t>(fixedOffset);
            fixedOffset += FixedSize(def.type);
            column.storedLength = static_cast<uint16_t>(FixedSize(def.type));
            column.flags = kColumnFixed | kColumnCanBeNull;
        }
        if (column.longValue)
            column.longValueIndex = layout.longValueCount++;
        if (systemTable)
            column.flags |= kColumnSystem;
        else if (def.type == ColumnType::Text || def.type == ColumnType::Memo) {
            column.compressedText = true;
            column.extraFlags = kColumnCompressedText;
        }
        layout.columns.push_back(std::move(column));
    }
    layout.fixedAreaSize = fixedOffset;
    layout.nullMaskSize = static_cast<int>((defs.size() + 7) / 8);
    return layout;
}

int MaximumRowSize(const JetTableLayout& layout) {
    int size = 2 + layout.fixedAreaSize + layout.nullMaskSize;
    if (layout.variableCount > 0)
        size += 4 + 2 * layout.variableCount;
    for (const JetColumn& column : layout.columns) {
        if (column.longValue)
            size += kLongValueHeaderSize;
        else if (column.variable)
            size += column.storedLength;
    }
    return size;
}

void CheckObjectName(const std::string& name, const char* what) {
    std::u16string text = Utf8ToUtf16(name);
    auto fail = [&](const std::string& why) {
        throw JetError(JetErrorKind::InvalidName, "'" + name + "' is not a valid " + what + " name: " + why + ".");
    };
    if (text.empty())
        fail("it is empty");
    if (text.size() > static_cast<size_t>(kMaxNameLength))
        fail("it is longer than 64 characters");
    if (text[0] == u' ')
        fail("it begins with a blank");
    for (char16_t c : text)
        if (c < 0x20 || c == u'.' || c == u'!' || c == u'`' || c == u'[' || c == u']')
            fail("it holds a character that names cannot hold");
}

bool SameName(const std::string& a, const std::string& b) {
    std::u16string x = Utf8ToUtf16(a), y = Utf8ToUtf16(b);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (FoldCase(x[i]) != FoldCase(y[i]))
            return false;
    return true;
}

}  // namespace dbengine::jet
