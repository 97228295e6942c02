#include "dbengine/dbf/DbfTableWriter.h"

#include "dbengine/AsciiCase.h"
#include "dbengine/ByteOrder.h"
#include "dbengine/Errors.h"
#include "dbengine/dbf/LanguageDriver.h"
#include "dbengine/dbf/ValueConversion.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

namespace dbengine::dbf {
namespace {

constexpr int kMaxFieldWidth = 254;
constexpr int kMaxNameBytes = 10;
constexpr int kBacklinkLength = 263;
constexpr int kMaxRecordLength = 65535;

template <typename T>
std::string RawBytes(T value)
{
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

int PlainWidth(const DecimalText& number)
{
    const int fraction = static_cast<int>(number.fractionDigits.size());
    return number.IntegerLength() + (fraction > 0 ? fraction + 1 : 0);
}

// The number in exponent form when its digits are exactly those of a double written out
// in full (the digits a double has after its point, all of them): the shortest text
// that reads back as that double. nullopt for any other number.
std::optional<DecimalText> ShortestFormOfDouble(const DecimalText& number)
{
    const std::string text = number.Format(static_cast<int>(number.fractionDigits.size()));
    const auto value = ParseDouble(text);
    if (!value)
        return std::nullopt;
    std::vector<char> full(text.size() + 2);
    const auto written = std::to_chars(full.data(), full.data() + full.size(), *value, std::chars_format::fixed,
                                       static_cast<int>(number.fractionDigits.size()));
    if (written.ec != std::errc() || std::string_view(full.data(), static_cast<size_t>(written.ptr - full.data())) != text)
        return std::nullopt;
    char shortest[32];
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, *value, std::chars_format::scientific).ptr;
    DecimalText exponent;
    exponent.negative = number.negative;
    exponent.exponentForm = std::string(shortest, end);
    return exponent;
}

}  // namespace

DbfTableWriter::DbfTableWriter(std::string tablePath, std::string tableName, TableFormat format,
                               std::vector<ColumnSpec> columns, int codePage)
    : path_(std::move(tablePath)), tableName_(std::move(tableName)), format_(format), columns_(std::move(columns)),
      sizing_(columns_.size()), textToMemo_(columns_.size(), false), nullBit_(columns_.size(), -1),
      codePage_(platform::CodePage::For(codePage)), codePageNumber_(codePage), memo_(format, MemoPathFor(path_, format)),
      row_(columns_.size())
{
    if (!codePage_) {
        codePage_ = &platform::AnsiCodePage();
        codePageNumber_ = platform::GetAnsiCodePage();
    }
}

DbfTableWriter::~DbfTableWriter()
{
    try {
        Close();
    } catch (const std::exception&) {
        // The table keeps what was written before; a destructor cannot report more.
    }
}

std::string DbfTableWriter::MemoPathFor(const std::string& tablePath, TableFormat format)
{
    const auto slash = tablePath.rfind('/');
    const auto dot = tablePath.rfind('.');
    std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? tablePath.substr(0, dot)
                                                                                                 : tablePath;
    const std::string extension = tablePath.substr(base.size());
    const bool upper = !extension.empty() && extension == AsciiUppered(extension);
    const std::string memoExtension = format == TableFormat::VisualFoxPro ? ".fpt" : ".dbt";
    return base + (upper ? AsciiUppered(memoExtension) : memoExtension);
}

void DbfTableWriter::Create()
{
    // Names as the file stores them: at most ten bytes in the code page, never empty,
    // never twice the same, never the null-flags column's own name.
    std::set<std::string> taken {"_NULLFLAGS"};
    fileNames_.resize(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
        std::string bytes = codePage_->FromUtf8(columns_[i].name).substr(0, kMaxNameBytes);
        if (bytes.empty())
            bytes = "FIELD" + std::to_string(i + 1);
        for (int n = 2; taken.count(AsciiUppered(bytes)); ++n) {
            const std::string suffix = "_" + std::to_string(n);
            bytes = bytes.substr(0, kMaxNameBytes - suffix.size()) + suffix;
        }
        taken.insert(AsciiUppered(bytes));
        fileNames_[i] = bytes;
    }
    table_.CreateNew(path_);
    created_ = true;
    const bool needsMemo = std::any_of(columns_.begin(), columns_.end(), [](const ColumnSpec& c) { return c.IsMemo(); });
    try {
        if (needsMemo)
            memo_.Create();
        FinishLayout();
        const auto header = HeaderBytes(0);
        table_.Write(header.data(), header.size());
        table_.Write("\x1A", 1);
        table_.Flush();
    } catch (...) {
        if (memo_.IsOpen())
            memo_.Discard();
        table_.Discard();
        created_ = false;
        throw;
    }
    spool_ = std::make_unique<SpoolFile>(std::filesystem::path(path_).parent_path().string());
}

int DbfTableWriter::FindColumn(std::string_view name) const
{
    int first = -1;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!EqualsIgnoringCase(columns_[i].name, name))
            continue;
        if (first < 0)
            first = static_cast<int>(i);
        if (!inRow_ || row_[i].state == Unset)
            return static_cast<int>(i);
    }
    return first;
}

void DbfTableWriter::BeginRow()
{
    if (closed_)
        throw StorageError(StorageError::Kind::Io, "the table is closed");
    for (Cell& cell : row_)
        cell.state = Unset;
    inRow_ = true;
    valuesRefusedBeforeRow_ = counts_.valuesRefused;
}

void DbfTableWriter::Refuse(const std::string& why)
{
    ++counts_.valuesRefused;
    throw ValueRefused(why);
}

std::string DbfTableWriter::Encode(const Variant& value)
{
    if (value.kind() == Variant::Kind::Bytes)
        return std::string(value.bytes().begin(), value.bytes().end());
    size_t unmappable = 0;
    std::string bytes = codePage_->FromUtf8(value.text(), &unmappable);
    if (unmappable > 0)
        ++counts_.valuesRefused;  // kept, with the code page's replacement character
    return bytes;
}

uint32_t DbfTableWriter::AppendMemo(const std::string& bytes, MemoFileWriter::BlockType type)
{
    try {
        return memo_.Append(bytes.data(), bytes.size(), type);
    } catch (const ValueRefused& refused) {
        Refuse(refused.what());
    }
}

std::string DbfTableWriter::StoreValue(size_t index, const Variant& value)
{
    ColumnSpec& column = columns_[index];
    Sizing& sizing = sizing_[index];
    if (value.kind() == Variant::Kind::Bytes && !column.IsMemo() && column.kind != ColumnKind::Character
        && column.kind != ColumnKind::Text)
        Refuse("bytes cannot go into column " + column.name);
    const std::string& text = value.text();
    switch (column.kind) {
    case ColumnKind::Character: {
        std::string bytes = Encode(value);
        if (bytes.size() > static_cast<size_t>(column.width)) {
            bytes.resize(static_cast<size_t>(column.width));
            ++counts_.valuesRefused;  // cut to the column's width
        }
        return bytes;
    }
    case ColumnKind::Text: {
        std::string bytes = Encode(value);
        sizing.otherLength = std::max(sizing.otherLength, static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
        return bytes;
    }
    case ColumnKind::Numeric:
    case ColumnKind::Float: {
        auto number = ParseDecimal(text);
        if (!number)
            Refuse("not a number: " + text);
        int fraction = static_cast<int>(number->fractionDigits.size());
        if (column.sizeGiven) {
            const std::string formatted = number->Format(column.decimals);
            if (static_cast<int>(formatted.size()) > column.width
                || (fraction > column.decimals && number->fractionDigits.find_first_not_of('0', static_cast<size_t>(column.decimals)) != std::string::npos))
                Refuse("number does not fit column " + column.name);
            return formatted;
        }
        if (!number->IsExponentForm() && PlainWidth(*number) > kMaxFieldWidth) {
            // Longer than a column holds: a double written out in full (a stored
            // exponent read as a double gives hundreds of digits) is kept as the
            // shortest text of that double, which names the same number.
            number = ShortestFormOfDouble(*number);
            if (!number)
                Refuse("number too long for a numeric column: " + text);
            fraction = 0;
        }
        Sizing wider = sizing;
        if (number->IsExponentForm()) {
            wider.otherLength = std::max(wider.otherLength, static_cast<int>(number->exponentForm.size()));
        } else {
            wider.integerLength = std::max(wider.integerLength, number->IntegerLength());
            wider.fractionDigits = std::max(wider.fractionDigits, fraction);
        }
        const int width = std::max(wider.integerLength + (wider.fractionDigits > 0 ? wider.fractionDigits + 1 : 0), wider.otherLength);
        if (width > kMaxFieldWidth)
            Refuse("number too long for a numeric column: " + text);
        sizing = wider;
        return number->Format(fraction);
    }
    case ColumnKind::Integer: {
        const auto number = ParseInteger(text);
        if (!number)
            Refuse("not an integer: " + text);
        return RawBytes(*number);
    }
    case ColumnKind::Double: {
        const auto number = ParseDouble(text);
        if (!number)
            Refuse("not a number: " + text);
        return RawBytes(*number);
    }
    case ColumnKind::Currency: {
        const auto number = ParseCurrency(text);
        if (!number)
            Refuse("not a currency amount: " + text);
        return RawBytes(*number);
    }
    case ColumnKind::Date: {
        const auto date = ParseDate(text);
        if (!date)
            Refuse("not a date: " + text);
        return StoredDate(*date);
    }
    case ColumnKind::DateTime: {
        const auto moment = ParseDateTime(text);
        if (!moment)
            Refuse("not a date and time: " + text);
        return RawBytes(*moment);
    }
    case ColumnKind::Logical: {
        const auto logical = ParseLogical(text);
        if (!logical)
            Refuse("not a logical value: " + text);
        return std::string(1, *logical == Logical::True ? 'T' : *logical == Logical::False ? 'F' : '?');
    }
    case ColumnKind::Memo:
        return RawBytes(AppendMemo(Encode(value), value.kind() == Variant::Kind::Bytes ? MemoFileWriter::BlockType::Picture
                                                                                      : MemoFileWriter::BlockType::Text));
    case ColumnKind::General:
    case ColumnKind::Picture:
        return RawBytes(AppendMemo(Encode(value), MemoFileWriter::BlockType::Picture));
    }
    Refuse("unknown column type");
}

void DbfTableWriter::SetValue(int index, const Variant& value)
{
    if (!inRow_ || index < 0 || static_cast<size_t>(index) >= columns_.size())
        throw StorageError(StorageError::Kind::Io, "no row is being added");
    Cell& cell = row_[static_cast<size_t>(index)];
    cell.state = Unset;
    const ColumnSpec& column = columns_[static_cast<size_t>(index)];
    if (value.isEmpty())
        return;
    if (value.isNull()) {
        if (KeepsNulls())
            cell.state = Null;
        return;
    }
    // A blank text is a blank value for every type but character data (whose blanks are
    // its value); no column stores an empty memo.
    const bool characterData = column.kind == ColumnKind::Character || column.kind == ColumnKind::Text
                               || column.IsMemo();
    if (value.kind() == Variant::Kind::Text && (characterData ? value.text().empty() : IsBlank(value.text()))
        && column.kind != ColumnKind::Logical && column.kind != ColumnKind::Date)
        return;
    if (value.kind() == Variant::Kind::Bytes && value.bytes().empty())
        return;
    cell.bytes = StoreValue(static_cast<size_t>(index), value);
    cell.state = Value;
}

void DbfTableWriter::CommitRow()
{
    if (!inRow_)
        throw StorageError(StorageError::Kind::Io, "no row is being added");
    for (size_t i = 0; i < row_.size(); ++i) {
        const Cell& cell = row_[i];
        const uint8_t state = cell.state;
        spool_->Write(&state, 1);
        if (cell.state == Value) {
            const uint32_t size = static_cast<uint32_t>(cell.bytes.size());
            spool_->Write(&size, sizeof size);
            spool_->Write(cell.bytes.data(), size);
        } else if (cell.state == Null) {
            columns_[i].nullable = true;
        }
    }
    ++counts_.rowsWritten;
    inRow_ = false;
}

void DbfTableWriter::CancelRow()
{
    inRow_ = false;
    counts_.valuesRefused = valuesRefusedBeforeRow_;  // a row not stored refused nothing
}

void DbfTableWriter::FinishLayout()
{
    const bool fox = format_ == TableFormat::VisualFoxPro;
    nullFlagsLength_ = 0;
    recordLength_ = 1;
    offsets_.assign(columns_.size(), 0);
    // Once one column holds a null, every column is marked nullable: bit k of the null
    // flags then belongs to column k, whether a reader counts the nullable columns (as
    // Visual FoxPro does) or all columns.
    const bool anyNull = fox && std::any_of(columns_.begin(), columns_.end(), [](const ColumnSpec& c) { return c.nullable; });
    for (size_t i = 0; i < columns_.size(); ++i) {
        ColumnSpec& column = columns_[i];
        const Sizing& sizing = sizing_[i];
        if (!column.sizeGiven && (column.kind == ColumnKind::Numeric || column.kind == ColumnKind::Float)) {
            column.decimals = sizing.fractionDigits;
            column.width = std::max({sizing.integerLength + (sizing.fractionDigits > 0 ? sizing.fractionDigits + 1 : 0),
                                     sizing.otherLength, 1});
        } else if (column.kind == ColumnKind::Text) {
            column.width = std::max(sizing.otherLength, 1);
            if (column.width > kMaxFieldWidth) {
                textToMemo_[i] = true;
                column.kind = ColumnKind::Memo;
                column.letter = 'M';
                column.width = fox ? 4 : 10;
                column.decimals = 0;
            }
        }
        nullBit_[i] = anyNull ? nullFlagsLength_++ : -1;
    }
    nullFlagsLength_ = (nullFlagsLength_ + 7) / 8;
    // A record holds at most 65,535 bytes: the widest text columns sized to their values
    // become memos until it fits.
    auto length = [&] {
        int total = 1 + nullFlagsLength_;
        for (const ColumnSpec& column : columns_)
            total += column.width;
        return total;
    };
    while (length() > kMaxRecordLength) {
        size_t widest = columns_.size();
        for (size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].kind == ColumnKind::Text && (widest == columns_.size() || columns_[i].width > columns_[widest].width))
                widest = i;
        if (widest == columns_.size())
            throw DefinitionRefused("a record of " + std::to_string(length()) + " bytes is longer than a table can hold");
        textToMemo_[widest] = true;
        columns_[widest].kind = ColumnKind::Memo;
        columns_[widest].letter = 'M';
        columns_[widest].width = fox ? 4 : 10;
    }
    for (size_t i = 0; i < columns_.size(); ++i) {
        offsets_[i] = recordLength_;
        recordLength_ += columns_[i].width;
    }
    nullFlagsOffset_ = nullFlagsLength_ > 0 ? recordLength_ : -1;
    recordLength_ += nullFlagsLength_;
}

std::vector<uint8_t> DbfTableWriter::HeaderBytes(uint32_t recordCount) const
{
    const bool fox = format_ == TableFormat::VisualFoxPro;
    const size_t fieldCount = columns_.size() + (nullFlagsLength_ > 0 ? 1 : 0);
    const size_t headerLength = 32 + 32 * fieldCount + 1 + (fox ? kBacklinkLength : 0);
    std::vector<uint8_t> header(headerLength, 0);
    const bool hasMemo = std::any_of(columns_.begin(), columns_.end(), [](const ColumnSpec& c) { return c.IsMemo(); });
    header[0] = fox ? 0x30 : (hasMemo ? 0x8B : 0x03);  // 0x8B: dBASE IV with a .dbt
    const std::time_t now = std::time(nullptr);
    std::tm today {};
    localtime_r(&now, &today);
    header[1] = static_cast<uint8_t>(std::min(today.tm_year, 255));
    header[2] = static_cast<uint8_t>(today.tm_mon + 1);
    header[3] = static_cast<uint8_t>(today.tm_mday);
    Put32(&header[4], recordCount);
    Put16(&header[8], static_cast<uint16_t>(headerLength));
    Put16(&header[10], static_cast<uint16_t>(recordLength_));
    header[28] = fox && hasMemo ? 0x02 : 0x00;
    header[29] = LanguageDriverOf(codePageNumber_);
    auto putField = [&](size_t slot, const std::string& name, char letter, int offset, int width, int decimals, uint8_t flags) {
        uint8_t* out = &header[32 + 32 * slot];
        std::memcpy(out, name.data(), std::min<size_t>(name.size(), kMaxNameBytes));
        out[11] = static_cast<uint8_t>(letter);
        Put32(out + 12, static_cast<uint32_t>(offset));
        out[16] = static_cast<uint8_t>(width);
        out[17] = static_cast<uint8_t>(decimals);
        out[18] = flags;
    };
    for (size_t i = 0; i < columns_.size(); ++i) {
        const ColumnSpec& column = columns_[i];
        // Field flags of Visual FoxPro: 0x02 the column holds nulls, 0x04 its data are bytes.
        const bool binary = fox && (column.letter == 'G' || column.letter == 'P');
        putField(i, fileNames_[i], column.letter, offsets_[i], column.width, column.decimals,
                 static_cast<uint8_t>((nullBit_[i] >= 0 ? 0x02 : 0x00) | (binary ? 0x04 : 0x00)));
    }
    if (nullFlagsLength_ > 0)
        putField(columns_.size(), "_NullFlags", '0', nullFlagsOffset_, nullFlagsLength_, 0, 0x05);
    header[32 + 32 * fieldCount] = 0x0D;
    return header;
}

void DbfTableWriter::FormatCell(size_t index, const Cell& cell, uint8_t* field, uint8_t* nullFlags)
{
    const ColumnSpec& column = columns_[index];
    const size_t width = static_cast<size_t>(column.width);
    const bool fox = format_ == TableFormat::VisualFoxPro;
    const bool binaryBlank = column.letter == 'T' || column.letter == 'I' || column.letter == 'B' || column.letter == 'Y'
                             || (fox && column.IsMemo());
    std::memset(field, binaryBlank ? 0 : ' ', width);
    if (cell.state == Null && nullBit_[index] >= 0)
        nullFlags[nullBit_[index] / 8] |= static_cast<uint8_t>(1u << (nullBit_[index] % 8));
    if (cell.state != Value)
        return;
    const std::string& bytes = cell.bytes;
    uint32_t block = 0;
    if (textToMemo_[index]) {
        block = AppendMemo(bytes, MemoFileWriter::BlockType::Text);
    } else if (column.IsMemo()) {
        std::memcpy(&block, bytes.data(), sizeof block);
    } else if (column.letter == 'N' || column.letter == 'F') {
        std::string text = bytes;
        if (text.find_first_of("eE") == std::string::npos) {
            const auto point = text.find('.');
            const int have = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
            if (column.decimals > 0 && point == std::string::npos)
                text.push_back('.');
            text.append(static_cast<size_t>(std::max(column.decimals - have, 0)), '0');
        }
        const size_t length = std::min(text.size(), width);
        std::memcpy(field + width - length, text.data(), length);
        return;
    } else {
        std::memcpy(field, bytes.data(), std::min(bytes.size(), width));
        return;
    }
    if (fox) {
        Put32(field, block);
    } else {
        const std::string digits = std::to_string(block);
        std::memcpy(field + width - digits.size(), digits.data(), digits.size());
    }
}

void DbfTableWriter::Close()
{
    if (closed_ || !created_)
        return;
    closed_ = true;
    inRow_ = false;
    try {
        FinishLayout();
    } catch (const DefinitionRefused& refused) {
        throw StorageError(StorageError::Kind::Io, refused.what());
    }
    if (std::find(textToMemo_.begin(), textToMemo_.end(), true) != textToMemo_.end() && !memo_.IsOpen())
        memo_.Create();
    const auto header = HeaderBytes(static_cast<uint32_t>(counts_.rowsWritten));
    table_.Seek(0);
    table_.Write(header.data(), header.size());
    spool_->Rewind();
    std::vector<uint8_t> record(static_cast<size_t>(recordLength_));
    Cell cell;
    for (int64_t r = 0; r < counts_.rowsWritten; ++r) {
        std::fill(record.begin(), record.end(), 0);
        record[0] = ' ';
        uint8_t* nullFlags = nullFlagsOffset_ >= 0 ? &record[static_cast<size_t>(nullFlagsOffset_)] : nullptr;
        for (size_t i = 0; i < columns_.size(); ++i) {
            uint8_t state = Unset;
            if (!spool_->Read(&state, 1))
                throw StorageError(StorageError::Kind::Io, "the scratch file ended early");
            cell.state = static_cast<CellState>(state);
            if (cell.state == Value) {
                uint32_t size = 0;
                spool_->Read(&size, sizeof size);
                cell.bytes.resize(size);
                spool_->Read(cell.bytes.data(), size);
            }
            FormatCell(i, cell, &record[static_cast<size_t>(offsets_[i])], nullFlags);
        }
        table_.Write(record.data(), record.size());
    }
    table_.Write("\x1A", 1);
    table_.Truncate(table_.Position());
    table_.Close();
    if (memo_.IsOpen()) {
        memo_.Finish();
        memo_.Close();
    }
    spool_.reset();
}

}  // namespace dbengine::dbf
