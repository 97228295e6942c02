// General fields saved through the real readers: the bytes of the source's memo block
// arrive whole in the output's memo file.
#include "engine/dbFoxBASE.h"
#include "engine/dbfFoxPro.h"
#include "support/ForeignReader.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::DbfFixture;
using testsupport::WriteFile;

namespace {

const std::vector<uint8_t> kPicture {0x42, 0x4D, 0x00, 0x1A, 0x1A, 0xFF, 0x7F};
// dBASE III memos end at 0x1A: bytes without it read back whole.
const std::vector<uint8_t> kPlainPicture {0x42, 0x4D, 0x00, 0x1B, 0xFF, 0x7F};

class GeneralFields : public testsupport::SessionTest {
protected:
    std::string SaveAndReadPicture(const std::string& table)
    {
        testsupport::TempDir out;
        theApp.OutputFolderPath = out.path().string();
        for (int i = 0; i < reader().FieldCount; ++i)
            reader().GetFieldTypeName(i);
        EXPECT_TRUE(reader().SaveAsDbf(theApp.SourceTablePath)) << reader().LastSaveReport.Failure;
        const auto read = testsupport::ReadWithForeignReader("dbfread", out.file(table));
        if (!read)
            return "not read";
        return (*read)["records"][0][1].get<std::string>();
    }
};

std::string Hex(const std::vector<uint8_t>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string hex = "hex:";
    for (uint8_t b : bytes)
        hex += {digits[b >> 4], digits[b & 15]};
    return hex;
}

}  // namespace

TEST_F(GeneralFields, FoxProBlockBytesArriveWhole)
{
    DbfFixture table;
    table.version = 0x30;
    table.fields = {{"NAME", 'C', 4}, {"PIC", 'G', 4}};
    table.records = {{"a", std::string("\x08\x00\x00\x00", 4)}};
    // .fpt: block size 64, the picture in block 8 (offset 512).
    std::vector<uint8_t> memo(512, 0);
    memo[3] = 9;
    memo[7] = 64;
    memo.insert(memo.end(), {0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(kPicture.size())});
    memo.insert(memo.end(), kPicture.begin(), kPicture.end());
    memo.resize(576, 0);
    WriteFile(dir.file("t.FPT"), memo);
    ASSERT_TRUE(Open(table));
    EXPECT_EQ(SaveAndReadPicture("t.dbf"), Hex(kPicture));
}

class DbaseGeneralFields : public GeneralFields, public testing::WithParamInterface<std::vector<uint8_t>> {};

TEST_P(DbaseGeneralFields, BlockBytesArriveWholeOrAreCounted)
{
    const std::vector<uint8_t>& picture = GetParam();
    DbfFixture table;
    table.version = 0x8B;
    table.fields = {{"NAME", 'C', 4}, {"PIC", 'G', 10}};
    table.records = {{"a", "         1"}};
    // .dbt: 512-byte blocks, a dBASE IV block 1 whose length counts its 8 header bytes.
    std::vector<uint8_t> memo(512, 0);
    memo.insert(memo.end(), {0xFF, 0xFF, 0x08, 0x00, static_cast<uint8_t>(8 + picture.size()), 0, 0, 0});
    memo.insert(memo.end(), picture.begin(), picture.end());
    memo.resize(1024, 0);
    WriteFile(dir.file("t.DBT"), memo);
    ASSERT_TRUE(Open(table));
    const std::string read = SaveAndReadPicture("t.dbf");
    const bool endMark = std::find(picture.begin(), picture.end(), 0x1A) != picture.end();
    EXPECT_EQ(reader().LastSaveReport.ValuesRefused, endMark ? 1 : 0);
    if (!endMark) {
        EXPECT_EQ(read, Hex(picture));
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, DbaseGeneralFields, testing::Values(kPlainPicture, kPicture));
