#include "engine/dbfFoxPro.h"

#include "engine/AnsiText.h"
#include "engine/BlockNumber.h"
#include "engine/FptMemoFile.h"
#include "engine/MemoPath.h"
#include "engine/NumberText.h"
#include "engine/StoredNumbers.h"
#include "platform/SharedAppState.h"

#include <algorithm>
#include <string_view>

std::string dbfFoxPro::GetFieldText(int record, int field)
{
    const FieldBytes value = ReadFieldBytes(record, field);
    return value ? FieldText(value, value.length()) : std::string();
}

std::string dbfFoxPro::GetShortFieldText(int record, int field, size_t length)
{
    const FieldBytes value = ReadFieldBytes(record, field);
    return value ? FieldText(value, std::min(length, value.length())) : std::string();
}

std::string dbfFoxPro::FieldText(const FieldBytes& value, size_t length)
{
    const uint8_t* bytes = value.bytes;
    switch (value.descriptor->Type) {
    case 'C':
        return TrimmedAnsiTextToZero(bytes, length);
    case 'D': {
        const std::string stored = TrimmedAnsiTextToZero(bytes, length);
        return stored.empty() ? stored : FormatFoxProDate(stored);
    }
    case 'T':
        if (std::all_of(bytes, bytes + length, [](uint8_t b) { return b == ' '; }))
            return {};  // a blank date-time has no value
        return DateTimeText(LoadLittleEndian<uint32_t>(bytes, length),
                            length > 4 ? LoadLittleEndian<uint32_t>(bytes + 4, length - 4) : 0);
    case 'Y':
        return IntegerWithPoint(length >= 8 ? LoadLittleEndian<int64_t>(bytes, length)
                                            : LoadLittleEndian<int32_t>(bytes, length),
                                value.descriptor->DecimalCount);
    case 'I':
        return std::to_string(LoadLittleEndian<int32_t>(bytes, length));
    case 'F':
        return FloatFieldText(std::string_view(reinterpret_cast<const char*>(bytes), LengthToZero(bytes, length)),
                              value.descriptor->DecimalCount);
    case 'M':
        return ReadFptMemoText(FieldBlockNumber(bytes, length), theApp.SourceTablePath);
    case 'B':
        return ShortestDoubleText(LoadLittleEndian<double>(bytes, length));
    case 'Q':
        return ByteValuesText(bytes, length);
    case 'G':
    case 'P':
        return std::to_string(FieldBlockNumber(bytes, length));
    default:
        return AnsiTextToZero(bytes, length);
    }
}

std::string dbfFoxPro::ReadFptMemoText(int32_t block, const std::string& tablePath)
{
    const auto file = memoFile_.Get(MemoFilePath(tablePath, kMemoExtension));
    return file ? FptMemoFile::ReadText(*file, block) : std::string();
}

int32_t dbfFoxPro::ReadFptMemoBlock(const std::string& blockNumberText, const std::string& tablePath,
                                    MemoBuffer& buffer)
{
    buffer.clear();
    const auto file = memoFile_.Get(MemoFilePath(tablePath, kMemoExtension));
    return file ? FptMemoFile::ReadBlock(*file, ParseBlockNumber(blockNumberText), buffer) : 0;
}
