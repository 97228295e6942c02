#include "engine/dbFoxBASE.h"

#include "engine/AnsiText.h"
#include "engine/BlockNumber.h"
#include "engine/DbtMemoFile.h"
#include "engine/MemoPath.h"
#include "platform/SharedAppState.h"

#include <string_view>

std::string dbFoxBASE::GetFieldText(int record, int field)
{
    const FieldBytes value = ReadFieldBytes(record, field);
    if (!value)
        return {};
    const uint8_t* bytes = value.bytes;
    const size_t length = value.length();
    switch (value.descriptor->Type) {
    case 'M':
        return ReadDbtMemoText(
            ParseBlockNumber(std::string_view(reinterpret_cast<const char*>(bytes), LengthToZero(bytes, length))),
            theApp.SourceTablePath);
    case 'D':
        return StoredDateText(bytes, length);
    default:
        return AnsiTextToZero(bytes, length);
    }
}

std::string dbFoxBASE::ReadDbtMemoText(int32_t block, const std::string& tablePath)
{
    if (block == 0)
        return {};
    const auto file = memoFile_.Get(MemoFilePath(tablePath, kMemoExtension));
    return file ? DbtMemoFile::ReadText(*file, block) : std::string();
}

int32_t dbFoxBASE::ReadDbtMemoBlock(const std::string& blockNumberText, const std::string& tablePath,
                                    MemoBuffer& buffer)
{
    buffer.clear();
    const int32_t block = ParseBlockNumber(blockNumberText);
    if (block <= 0)
        return 0;
    const auto file = memoFile_.Get(MemoFilePath(tablePath, kMemoExtension));
    return file ? DbtMemoFile::ReadBlock(*file, block, buffer) : 0;
}
