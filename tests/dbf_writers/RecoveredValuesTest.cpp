// Tables read by the real readers and saved every way: the record count, a damaged type
// byte, memo pointers that name no block, picture bytes, Visual FoxPro null flags and the
// memo file beside the table, as readers we did not write read the outputs back.
#include "engine/dbFoxBASE.h"
#include "engine/dbfFoxPro.h"
#include "support/ForeignReader.h"
#include "support/HexText.h"
#include "support/MdbReader.h"
#include "support/MdbTools.h"
#include "support/MemoFiles.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using nlohmann::json;
using testsupport::BinaryAsRead;
using testsupport::DbfFixture;
using testsupport::LittleEndianBytes;
using testsupport::UpperHex;
using Rows = std::vector<std::vector<std::string>>;
using testsupport::WriteFile;

namespace {

const std::string kPicture("\x89PNG\x00\xFF", 6);
const std::string kPhoto("\xFF\xD8\x00\x7F", 4);

// A memo pointer as a Visual FoxPro table stores it.
std::string Block(uint32_t number) { return LittleEndianBytes(number, 4); }

// The .FPT of the Visual FoxPro table: a memo, a picture and a photo in blocks 8 to 10.
std::vector<uint8_t> FoxProMemoFile()
{
    testsupport::FptFile memo;
    memo.Add("memo");
    memo.Add(kPicture, 2);
    memo.Add(kPhoto, 0);
    return memo.bytes;
}

class RecoveredValues : public testsupport::SessionTest {
protected:
    // Opens the table and applies the reader's type-word map, as the object tree does.
    void OpenTable(const DbfFixture& table)
    {
        ASSERT_TRUE(Open(table, "people.dbf"));
        testsupport::ApplyTypeWords(reader());
    }
    // The DBF save as the reader we did not write reads it; nullopt without that reader.
    std::optional<json> SaveDbf(const std::string& foreignReader)
    {
        theApp.OutputFolderPath = dbfOut.path().string();
        EXPECT_TRUE(reader().SaveAsDbf(theApp.SourceTablePath)) << reader().LastSaveReport.Failure;
        return testsupport::ReadWithForeignReader(foreignReader, dbfOut.file("people.dbf"));
    }
    // The Access save's rows as mdb-export gives them (header first), none when it cannot
    // read the database; nullopt without mdbtools.
    std::optional<Rows> SaveMdb()
    {
        theApp.OutputFolderPath = mdbOut.path().string();
        EXPECT_TRUE(reader().SaveAsMdb(mdbOut.file("people.dbf"), std::string())) << reader().LastSaveReport.Failure;
        if (!jettest::MdbToolsInstalled())
            return std::nullopt;
        return jettest::MdbExport(mdbOut.file("PEOPLE.MDB"), "people");
    }
    std::optional<json> Copy() { return testsupport::ReadWithForeignReader("dbfread", mdbOut.file("EXpeople.dbf")); }

    testsupport::TempDir dbfOut, mdbOut;
};

std::vector<std::string> FieldNames(const json& table)
{
    std::vector<std::string> names;
    for (const auto& field : table["fields"])
        names.push_back(field["name"].get<std::string>());
    return names;
}

// A Visual FoxPro table whose header counts one record of two, with a damaged type byte,
// nullable fields, a Varchar, memo, general and picture fields and its null flags.
DbfFixture FoxProTable()
{
    DbfFixture table;
    table.version = 0x30;
    table.fields = {{"NAME", 'C', 6, 0, 0x02},      {"VAR", 'V', 6, 0, 0x02}, {"AMOUNT", '\xB7', 8, 2},
                    {"NOTE", 'M', 4},               {"PIC", 'G', 4},          {"PHOTO", 'P', 4},
                    {"_NullFlags", '0', 1, 0, 0x05}};
    // Bits: NAME null 0; VAR shorter than its field 1, null 2.
    table.records = {{"anna", std::string("abc\0\0\x03", 6), "  123.45", Block(8), Block(9), Block(10), "\x02"},
                     {"", "", "   -0.50", Block(0), "    ", Block(3), "\x05"}};
    table.storedRecordCount = 1;
    return table;
}

TEST_F(RecoveredValues, FoxProTableSavedAsFoxPro)
{
    WriteFile(dir.file("people.FPT"), FoxProMemoFile());
    OpenTable(FoxProTable());
    EXPECT_EQ(reader().RecordCount, 2);
    const auto read = SaveDbf("dbf");
    if (!read)
        GTEST_SKIP() << "python3-dbf is not installed";
    EXPECT_EQ((*read)["records"], json::parse(R"([
        ["anna", "abc", "  123.45", "memo", ")" + BinaryAsRead(kPicture) + R"(", ")" + BinaryAsRead(kPhoto) + R"("],
        [null, null, "   -0.50", null, null, null]])"));
    // The source's null flags are no column; the output keeps its own for its nulls.
    const auto columns = testsupport::ReadWithForeignReader("dbfread", dbfOut.file("people.dbf"));
    ASSERT_TRUE(columns);
    EXPECT_EQ(FieldNames(*columns),
              (std::vector<std::string> {"NAME", "VAR", "FIELD_2", "NOTE", "PIC", "PHOTO", "_NullFlags"}));
}

TEST_F(RecoveredValues, FoxProTableSavedAsAccess)
{
    WriteFile(dir.file("people.FPT"), FoxProMemoFile());
    OpenTable(FoxProTable());
    const auto rows = SaveMdb();
    if (!rows)
        GTEST_SKIP() << "mdbtools is not installed";
    ASSERT_FALSE(rows->empty()) << "mdb-export cannot read the database";
    const std::string null = jettest::kNull;
    EXPECT_EQ(*rows, (Rows {{"NAME", "VAR", "FIELD_2", "NOTE", "PIC", "PHOTO"},
                            {"anna", "abc", "  123.45", "memo", UpperHex(kPicture), UpperHex(kPhoto)},
                            {null, null, "   -0.50", null, null, null}}));
    const auto copy = Copy();
    if (!copy)
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ(FieldNames(*copy), (std::vector<std::string> {"NAME", "VAR", "FIELD_2", "NOTE", "PIC", "PHOTO"}));
    ASSERT_EQ((*copy)["records"].size(), 2u);
    EXPECT_EQ((*copy)["records"][1], json::parse(R"(["", null, "   -0.50", null, null, null])"));
}

// A dBASE table with general and picture fields, one of them without a block, and two
// stray bytes after its records.
DbfFixture DbaseTable()
{
    DbfFixture table;
    table.version = 0x83;
    table.fields = {{"NAME", 'C', 6}, {"PIC", 'G', 10}, {"PHOTO", 'P', 10}};
    table.records = {{"anna", "         1", "         2"}, {"bert", "          ", "         0"}};
    table.endOfFileByte = false;
    return table;
}

TEST_F(RecoveredValues, DbaseTableSavedBothWays)
{
    testsupport::DbtFile memo;
    memo.AddDbase4(kPicture);
    memo.AddDbase4(kPhoto);
    WriteFile(dir.file("people.DBT"), memo.bytes);
    auto bytes = DbaseTable().Build();
    bytes.insert(bytes.end(), {0x00, 0x1A});
    WriteFile(dir.file("people.dbf"), bytes);
    ASSERT_TRUE(OpenPath(dir.file("people.dbf")));
    testsupport::ApplyTypeWords(reader());
    EXPECT_EQ(reader().RecordCount, 2);
    const auto read = SaveDbf("dbfread");
    const auto rows = SaveMdb();
    if (!read && !rows)
        GTEST_SKIP() << "neither python3-dbfread nor mdbtools is installed";
    if (read) {
        EXPECT_EQ((*read)["records"], json::parse(R"([["anna", ")" + BinaryAsRead(kPicture) + R"(", ")"
                                                  + BinaryAsRead(kPhoto) + R"("], ["bert", null, null]])"));
    }
    if (rows) {
        ASSERT_FALSE(rows->empty()) << "mdb-export cannot read the database";
        EXPECT_EQ(*rows, (Rows {{"NAME", "PIC", "PHOTO"},
                                {"anna  ", UpperHex(kPicture), UpperHex(kPhoto)},
                                {"bert  ", jettest::kNull, jettest::kNull}}));
    }
}

// A type byte damaged to '0' is no null-flags field unless it is the system field of a
// FoxPro-family table: the column stays, with its values, in every output.
struct DamagedTypeCase {
    const char* name;
    uint8_t version;
    uint8_t flags;  // the damaged field's flags byte
};

class DamagedTypeByte : public RecoveredValues, public ::testing::WithParamInterface<DamagedTypeCase> {};

TEST_P(DamagedTypeByte, KeepsItsColumnAndValues)
{
    DbfFixture table;
    table.version = GetParam().version;
    table.fields = {{"FIRST", 'C', 6}, {"LAST", '0', 8, 0, GetParam().flags}, {"AGE", 'N', 3}};
    table.records = {{"Homer", "Simpson", " 39"}, {"Marge", "Bouvier", " 36"}};
    OpenTable(table);
    const auto read = SaveDbf("dbfread");
    const auto rows = SaveMdb();
    const auto copy = Copy();
    if (!read && !rows)
        GTEST_SKIP() << "neither python3-dbfread nor mdbtools is installed";
    EXPECT_EQ(reader().LastSaveReport.ValuesRefused, 0);
    if (read) {
        EXPECT_EQ(FieldNames(*read), (std::vector<std::string> {"FIRST", "LAST", "AGE"}));
        ASSERT_EQ((*read)["records"].size(), 2u);
        EXPECT_EQ((*read)["records"][1][1], "Bouvier ");
    }
    if (copy) {
        EXPECT_EQ(FieldNames(*copy), (std::vector<std::string> {"FIRST", "LAST", "AGE"}));
        ASSERT_EQ((*copy)["records"].size(), 2u);
        EXPECT_EQ((*copy)["records"][0][1], "Simpson ");
    }
    if (rows) {
        for (const auto& [name, got] : jettest::RowsFromEveryReader(mdbOut.file("PEOPLE.MDB"), "people")) {
            ASSERT_EQ(got.size(), 3u) << name;
            EXPECT_EQ(got[0], (std::vector<std::string> {"FIRST", "LAST", "AGE"})) << name;
            EXPECT_EQ(got[1][1], "Simpson ") << name;
            EXPECT_EQ(got[2][2], "36") << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedTypeByte,
                         ::testing::Values(DamagedTypeCase {"Dbase", 0x03, 0x00},
                                           DamagedTypeCase {"DbaseWithTheSystemFlag", 0x03, 0x05},
                                           DamagedTypeCase {"VisualFoxProWithoutTheSystemFlag", 0x30, 0x00}),
                         [](const auto& info) { return std::string(info.param.name); });

// A table whose file name has no dot, in a folder whose name has one: its memo file is
// the one beside it, never a file that the folder's dot would name.
TEST_F(RecoveredValues, TheMemoFileIsTheOneBesideTheTable)
{
    std::filesystem::create_directory(dir.path() / "old.files");
    testsupport::FptFile unrelated;
    unrelated.Add("another table's memo");
    WriteFile(dir.file("old.fpt"), unrelated.bytes);
    DbfFixture table;
    table.version = 0x30;
    table.fields = {{"NAME", 'C', 6}, {"NOTE", 'M', 4}};
    table.records = {{"anna", Block(8)}};
    const std::string path = table.WriteTo(dir.file("old.files/ORDERS"));

    ASSERT_TRUE(OpenPath(path));
    testsupport::ApplyTypeWords(reader());
    theApp.OutputFolderPath = dbfOut.path().string();
    ASSERT_TRUE(reader().SaveAsDbf(path)) << reader().LastSaveReport.Failure;
    const auto withoutMemo = testsupport::ReadWithForeignReader("dbf", dbfOut.file("ORDERS.dbf"));
    if (!withoutMemo)
        GTEST_SKIP() << "python3-dbf is not installed";
    EXPECT_EQ((*withoutMemo)["records"], json::parse(R"([["anna", null]])"));

    testsupport::FptFile own;
    own.Add("its own memo");
    WriteFile(dir.file("old.files/ORDERS.FPT"), own.bytes);
    testsupport::TempDir again;
    theApp.OutputFolderPath = again.path().string();
    ASSERT_TRUE(reader().SaveAsDbf(path)) << reader().LastSaveReport.Failure;
    const auto withMemo = testsupport::ReadWithForeignReader("dbf", again.file("ORDERS.dbf"));
    ASSERT_TRUE(withMemo);
    EXPECT_EQ((*withMemo)["records"], json::parse(R"([["anna", "its own memo"]])"));
}

}  // namespace
