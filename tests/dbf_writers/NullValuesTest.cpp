// Visual FoxPro values whose null bit is set: shown as empty texts whatever their stored
// bytes hold, and stored as NULL by both saves, as readers we did not write read them.
#include "engine/dbfFoxPro.h"
#include "support/ForeignReader.h"
#include "support/MdbReader.h"
#include "support/MdbTools.h"
#include "support/MemoFiles.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

using nlohmann::json;
using testsupport::DbfFixture;
using testsupport::LittleEndianBytes;

namespace {

// One nullable field: its stored bytes (the same in both records) and the text shown when
// its null bit is clear.
struct NullableCase {
    testsupport::FieldSpec field;
    std::string stored;
    const char* shown;
};

const std::vector<NullableCase>& Cases()
{
    static const std::vector<NullableCase> cases = {
        {{"NAME", 'C', 6, 0, 0x02}, "anna", "anna"},
        {{"AMOUNT", 'N', 8, 2, 0x02}, "   12.50", "   12.50"},
        {{"COUNT", 'I', 4, 0, 0x02}, LittleEndianBytes(7, 4), "7"},
        {{"PRICE", 'Y', 8, 4, 0x02}, LittleEndianBytes(125000, 8), "12.5000"},
        {{"RATE", 'B', 8, 2, 0x02}, LittleEndianBytes(std::bit_cast<uint64_t>(2.5), 8), "2.5"},
        // Julian day 2460325 is 15 January 2024; 3,723,000 ms after midnight is 1:02:03.
        {{"STAMP", 'T', 8, 0, 0x02}, LittleEndianBytes(2460325, 4) + LittleEndianBytes(3723000, 4),
         "1/15/2024  1 : 2 : 3  AM"},
        {{"DAY", 'D', 8, 0, 0x02}, "20240115", "15/01/2024"},
        {{"OK", 'L', 1, 0, 0x02}, "T", "T"},
        {{"NOTE", 'M', 4, 0, 0x02}, LittleEndianBytes(8, 4), "memo"},  // block 8 of the .FPT
    };
    return cases;
}

// Record 0 has every null bit set (bits 0 to 8, one a field), record 1 none; both hold
// the same stored values.
DbfFixture NullableTable()
{
    DbfFixture table;
    table.version = 0x30;
    std::vector<std::string> values;
    for (const NullableCase& c : Cases()) {
        table.fields.push_back(c.field);
        values.push_back(c.stored);
    }
    table.fields.push_back({"_NullFlags", '0', 2, 0, 0x05});
    table.records = {values, values};
    table.records[0].push_back(LittleEndianBytes(0x1FF, 2));
    table.records[1].push_back(LittleEndianBytes(0, 2));
    return table;
}

class NullValues : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        testsupport::FptFile memo;
        memo.Add("memo");
        testsupport::WriteFile(dir.file("nulls.FPT"), memo.bytes);
        ASSERT_TRUE(Open(NullableTable(), "nulls.dbf"));
        testsupport::ApplyTypeWords(reader());
    }
    testsupport::TempDir out;
};

TEST_F(NullValues, ShowEmptyWhateverTheirBytesHold)
{
    const NullFlags nulls = reader().NullLayout();
    for (size_t f = 0; f < Cases().size(); ++f) {
        const int field = static_cast<int>(f);
        SCOPED_TRACE(Cases()[f].field.name);
        EXPECT_NE(reader().GetFieldText(0, field), "");  // the stored bytes would show
        EXPECT_EQ(reader().ShownFieldText(0, field, nulls), "");
        EXPECT_EQ(reader().ShownFieldText(1, field, nulls), Cases()[f].shown);
    }
}

TEST_F(NullValues, AreStoredAsNullByTheDbfSave)
{
    theApp.OutputFolderPath = out.path().string();
    ASSERT_TRUE(reader().SaveAsDbf(theApp.SourceTablePath)) << reader().LastSaveReport.Failure;
    const auto read = testsupport::ReadWithForeignReader("dbf", out.file("nulls.dbf"));
    if (!read)
        GTEST_SKIP() << "python3-dbf is not installed";
    const size_t columns = Cases().size();
    ASSERT_EQ((*read)["records"].size(), 2u);
    EXPECT_EQ((*read)["records"][0], json(std::vector<json>(columns, nullptr)));
    for (size_t f = 0; f < columns; ++f)
        EXPECT_FALSE((*read)["records"][1][f].is_null()) << Cases()[f].field.name;
}

TEST_F(NullValues, AreStoredAsNullByTheAccessSave)
{
    if (!jettest::MdbToolsInstalled())
        GTEST_SKIP() << "mdbtools is not installed";
    theApp.OutputFolderPath = out.path().string();
    ASSERT_TRUE(reader().SaveAsMdb(out.file("nulls.dbf"), std::string())) << reader().LastSaveReport.Failure;
    // A Yes/No column holds no NULL: its value is a bit of the row's null mask, so a null
    // logical is No.
    std::vector<std::string> nullRow;
    for (const NullableCase& c : Cases())
        nullRow.push_back(c.field.type == 'L' ? "0" : jettest::kNull);
    for (const auto& [name, rows] : jettest::RowsFromEveryReader(out.file("NULLS.MDB"), "nulls")) {
        SCOPED_TRACE(name);
        ASSERT_EQ(rows.size(), 3u);  // the header row, then the records
        EXPECT_EQ(rows[1], nullRow);
        for (size_t f = 0; f < Cases().size(); ++f)
            EXPECT_NE(rows[2][f], jettest::kNull) << Cases()[f].field.name;
    }
}

}  // namespace
