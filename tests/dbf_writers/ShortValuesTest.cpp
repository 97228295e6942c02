// Visual FoxPro Varchar and Varbinary values shorter than their field: their bit of the
// null flags is set and the field's last byte holds their length. The list shows, and
// both saves store, only the value's own bytes, as readers we did not write read them.
#include "engine/dbfFoxPro.h"
#include "support/ForeignReader.h"
#include "support/MdbReader.h"
#include "support/MdbTools.h"
#include "support/MemoFiles.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;
using testsupport::DbfFixture;

namespace {

// One field of the single record: its stored bytes, the bits of the null flags set for it
// (its length bit first, then the null bit of a nullable field, in field order) and the
// text shown. Both saves store an empty text, as any, as NULL.
struct ShortValueCase {
    testsupport::FieldSpec field;
    std::string stored;
    std::vector<int> setBits;
    std::string shown;
};

const std::vector<ShortValueCase>& Cases()
{
    static const std::vector<ShortValueCase> cases = {
        {{"BLANKS", 'V', 10}, "abc      \x03", {0}, "abc"},
        {{"ZEROS", 'V', 10}, "abc\0\0\0\0\0\0\x03"s, {1}, "abc"},
        {{"OTHERS", 'V', 10}, "abcdefghi\x03", {2}, "abc"},
        {{"EMPTY", 'V', 10}, "xyz      \0"s, {3}, ""},
        // 'j' is 106, not below the field's length: a damaged byte, the whole field is the value.
        {{"DAMAGED", 'V', 10}, "abcdefghij", {4}, "abcdefghij"},
        {{"FULL", 'V', 10}, "abcdefghi\x03", {}, "abcdefghi\x03"},
        {{"BYTES", 'Q', 6}, "\xAB\xCD\xEF\0\0\x03"s, {6}, "171205239"},
        {{"BYTESMORE", 'Q', 6}, "\x01\x02\x03\x04\x05\x02", {7}, "12"},
        {{"BYTESFULL", 'Q', 4}, "\x01\x02\x03\x04", {8}, "1234"},
        // Bits 9 and 10 are the length and null bits, 11 and 12 those of the next field.
        {{"NULLED", 'V', 10, 0, 0x02}, "abc      \x03", {9, 10}, ""},
        {{"NULLABLE", 'V', 10, 0, 0x02}, "abc      \x03", {11}, "abc"},
        {{"SECOND", 'V', 8}, "de     \x02", {13}, "de"},
    };
    return cases;
}

DbfFixture ShortValueTable()
{
    DbfFixture table;
    table.version = 0x32;
    std::vector<std::string> record;
    uint16_t flags = 0;
    for (const ShortValueCase& c : Cases()) {
        table.fields.push_back(c.field);
        record.push_back(c.stored);
        for (const int bit : c.setBits)
            flags |= static_cast<uint16_t>(1u << bit);
    }
    table.fields.push_back({"_NullFlags", '0', 2, 0, 0x05});
    record.push_back(testsupport::LittleEndianBytes(flags, 2));
    table.records = {record};
    return table;
}

class ShortValues : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        ASSERT_TRUE(Open(ShortValueTable(), "short.dbf"));
        testsupport::ApplyTypeWords(reader());
        theApp.OutputFolderPath = out.path().string();
    }
    testsupport::TempDir out;
};

TEST_F(ShortValues, ShowOnlyTheirOwnBytes)
{
    const NullFlags nulls = reader().NullLayout();
    for (size_t f = 0; f < Cases().size(); ++f) {
        SCOPED_TRACE(Cases()[f].field.name);
        EXPECT_EQ(reader().ShownFieldText(0, static_cast<int>(f), nulls), Cases()[f].shown);
    }
}

TEST_F(ShortValues, AreStoredAsShownByTheDbfSave)
{
    ASSERT_TRUE(reader().SaveAsDbf(theApp.SourceTablePath)) << reader().LastSaveReport.Failure;
    const auto read = testsupport::ReadWithForeignReader("dbf", out.file("short.dbf"));
    if (!read)
        GTEST_SKIP() << "python3-dbf is not installed";
    ASSERT_EQ((*read)["records"].size(), 1u);
    const nlohmann::json& record = (*read)["records"][0];
    ASSERT_EQ(record.size(), Cases().size());
    for (size_t f = 0; f < Cases().size(); ++f) {
        const ShortValueCase& c = Cases()[f];
        SCOPED_TRACE(c.field.name);
        if (c.shown.empty()) {
            EXPECT_TRUE(record[f].is_null());
        } else {
            EXPECT_EQ(record[f], c.shown);
            EXPECT_EQ((*read)["fields"][f]["length"], c.shown.size());  // the column fits the value kept
        }
    }
}

TEST_F(ShortValues, AreStoredAsShownByTheAccessSave)
{
    if (!jettest::MdbToolsInstalled())
        GTEST_SKIP() << "mdbtools is not installed";
    ASSERT_TRUE(reader().SaveAsMdb(out.file("short.dbf"), std::string())) << reader().LastSaveReport.Failure;
    std::vector<std::string> expected;
    for (const ShortValueCase& c : Cases())
        expected.push_back(c.shown.empty() ? jettest::kNull : c.shown);
    for (const auto& [name, rows] : jettest::RowsFromEveryReader(out.file("SHORT.MDB"), "short")) {
        SCOPED_TRACE(name);
        ASSERT_EQ(rows.size(), 2u);  // the header row, then the record
        EXPECT_EQ(rows[1], expected);
    }
}

}  // namespace
