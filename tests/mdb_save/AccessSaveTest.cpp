// The Access save of both readers: every value type through the Jet database and back
// through mdbtools, the dBASE copy through dbfread, progress and the save's report.
#include "AccessSaveFixture.h"

#include "support/MdbReader.h"

using nlohmann::json;
using testsupport::FieldSpec;
using jettest::kNull;

TEST_F(AccessSaveTest, FoxProValuesArriveAsTheSameValues)
{
    Fox reader(in, 0x30,
               {{"NA.ME", 'C', 10}, {"QTY", 'N', 10, 2}, {"BORN", 'D', 8}, {"SEEN", 'T', 8}, {"OK", 'L', 1},
                {"NOTE", 'M', 4}, {"PIC", 'G', 4}, {"PHOTO", 'P', 4}, {"PRICE", 'Y', 8, 4}, {"ID", 'I', 4},
                {"RATE", 'B', 8}, {"F", 'F', 10, 3}, {"V", 'V', 10}, {"Q", 'Q', 2}},
               {{"Ann", "12.50", "28/03/2018", "3/28/2018  10 : 5 : 7  PM", "t", "a memo", "5", "6", "1234.5678", "-7",
                 "0.1", "3.125", "var", "1255"},
                {"", "", "", "", "?", "", "0", "0", "", "", "", "", "", ""},
                {"x", "abc", "31/02/2018", "12/30/88 12 : 0 : 0  AM", "N", "", "0", "0", "1.", "0", "1e-300", "", "", ""}});
    reader.blocks["5"] = {0x01, 0x02, 0xFF};
    reader.blocks["6"] = {0x1A};
    ASSERT_TRUE(Save(reader));
    const SaveReport& report = reader.LastSaveReport;
    EXPECT_EQ(report.RowsWritten, 3);
    EXPECT_EQ(report.ValuesRefused, 2);  // "abc" as a number, 31 February
    EXPECT_EQ(report.LogicalsUnknown, 1);
    EXPECT_EQ(report.DatabasePath, DatabasePath());
    EXPECT_EQ(report.CopyPath, out.file("EXpeople.dbf"));
    EXPECT_FALSE(report.Stopped);
    EXPECT_EQ(progress.messages, (Messages {{kRange, 0, 4}, {kPos, 0, 0}, {kPos, 1, 0}, {kPos, 2, 0}, {kPos, 3, 0}, {kPos, 4, 0}}));

    REQUIRE_MDBTOOLS();
    const std::string schema = Schema();
    for (const char* column : {"[NAME]\t\t\tText (255)", "[QTY]\t\t\tDouble", "[BORN]\t\t\tDateTime", "[SEEN]\t\t\tDateTime",
                               "[OK]\t\t\tBoolean", "[NOTE]\t\t\tMemo", "[PIC]\t\t\tOLE", "[PHOTO]\t\t\tOLE",
                               "[PRICE]\t\t\tCurrency", "[ID]\t\t\tDouble", "[RATE]\t\t\tDouble", "[F]\t\t\tMemo",
                               "[V]\t\t\tMemo", "[Q]\t\t\tMemo"})
        EXPECT_NE(schema.find(column), std::string::npos) << column << "\n" << schema;
    const auto rows = Export();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (std::vector<std::string> {"Ann", "12.5", "2018-03-28 00:00:00", "2018-03-28 22:05:07", "1", "a memo",
                                                  "0102FF", "1A", "1234.5678", "-7", "0.1", "3.125", "var", "1255"}));
    EXPECT_EQ(rows[2], (std::vector<std::string> {kNull, kNull, kNull, kNull, "0", kNull, kNull, kNull, kNull, kNull, kNull,
                                                  kNull, kNull, kNull}));
    EXPECT_EQ(rows[3][2], kNull);                   // refused
    EXPECT_EQ(rows[3][3], "1899-12-30 00:00:00");   // the day the value text spells 12/30/88
    EXPECT_EQ(rows[3][4], "0");
    EXPECT_EQ(rows[3][8], "1.0000");
    EXPECT_EQ(rows[3][10], "1e-300");

    const auto copy = Copy();
    if (!copy)
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ(report.CopyRowsWritten, 3);
    const json& copied = (*copy)["records"];
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_EQ(copied[0], json::parse(R"(["Ann", "12.5", "2018-03-28", "2018-03-28 22:05:07", true, "a memo", "hex:0102ff",
                                          "hex:1a", "1234.5678", "-7", "0.1", "3.125", "var", "1255"])"));
    EXPECT_EQ(report.CopyValuesRefused, 0);
}

TEST_F(AccessSaveTest, DbaseDatesAreMonthFirstAndBlankDatesHaveNoValue)
{
    Dbase reader(in, 0x03, {{"NAME", 'C', 6}, {"QTY", 'N', 8, 2}, {"WHEN", 'D', 8}, {"OK", 'L', 1}, {"A", 'C', 1}, {"A", 'C', 1}},
                 {{"Ann   ", "   12.50", "03/28/2018", " ", "1", "2"}, {"      ", "        ", "  /  /    ", "F", "", ""}});
    ASSERT_TRUE(Save(reader));
    EXPECT_EQ(reader.LastSaveReport.ValuesRefused, 0);
    EXPECT_EQ(reader.LastSaveReport.LogicalsUnknown, 1);
    REQUIRE_MDBTOOLS();
    const auto rows = Export();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string> {"NAME", "QTY", "WHEN", "OK", "A", "A_2"}));
    EXPECT_EQ(rows[1], (std::vector<std::string> {"Ann   ", "12.5", "2018-03-28 00:00:00", "0", "1", "2"}));
    EXPECT_EQ(rows[2], (std::vector<std::string> {"      ", kNull, kNull, "0", kNull, kNull}));
}

struct WideNumber {
    uint8_t length;
    uint8_t decimals;
    const char* text;
    const char* column;  // as mdb-schema names its type
    const char* value;   // as mdb-export gives it
};

class AccessSaveWideNumbers : public AccessSaveTest, public ::testing::WithParamInterface<WideNumber> {};

TEST_P(AccessSaveWideNumbers, KeepEveryDigit)
{
    const WideNumber& c = GetParam();
    Dbase reader(in, 0x03, {{"N", 'N', c.length, c.decimals}}, {{c.text}});
    ASSERT_TRUE(Save(reader));
    EXPECT_EQ(reader.LastSaveReport.ValuesRefused, 0);
    REQUIRE_MDBTOOLS();
    EXPECT_NE(Schema().find(std::string("[N]\t\t\t") + c.column), std::string::npos) << Schema();
    EXPECT_EQ(Export()[1][0], c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, AccessSaveWideNumbers,
    ::testing::Values(WideNumber {15, 0, "123456789012345", "Double", "123456789012345"},
                      WideNumber {16, 2, "-1234567890123.45", "Double", "-1234567890123.45"},
                      WideNumber {18, 4, "1234567890123.4567", "Currency", "1234567890123.4567"},
                      WideNumber {19, 4, "-12345678901234.5678", "Currency", "-12345678901234.5678"},
                      WideNumber {20, 0, " 12345678901234567890", "Text (255)", "12345678901234567890"},
                      WideNumber {20, 2, "    1.00", "Text (255)", "1.00"},
                      WideNumber {24, 15, "3.141592653589793238", "Text (255)", "3.141592653589793238"}));

TEST_F(AccessSaveTest, TheCopyOfATableWithABlankInItsNameHasAnUnderscore)
{
    Dbase reader(in, 0x03, {{"A", 'C', 3}}, {{"abc"}});
    ASSERT_TRUE(Save(reader, "ORDER ITEMS.dbf"));
    REQUIRE_MDBTOOLS();
    EXPECT_EQ(jettest::MdbTables(DatabasePath()), std::vector<std::string> {"ORDER ITEMS"});
    const auto copy = Copy("EXORDER_ITEMS");
    if (!copy)
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ((*copy)["records"], json::parse(R"([["abc"]])"));
}

TEST_F(AccessSaveTest, AnEmptyTableGivesAnEmptyTableAndAnEmptyCopy)
{
    Fox reader(in, 0x30, {{"A", 'C', 3}}, {});
    ASSERT_TRUE(Save(reader));
    EXPECT_EQ(progress.messages, (Messages {{kRange, 0, 1}, {kPos, 0, 0}, {kPos, 1, 0}}));
    const auto copy = Copy();
    ASSERT_TRUE(std::filesystem::exists(out.file("EXpeople.dbf")));
    if (copy) {
        EXPECT_TRUE((*copy)["records"].empty());
    }
    REQUIRE_MDBTOOLS();
    EXPECT_EQ(Export().size(), 1u);
}

TEST_F(AccessSaveTest, DbaseFieldsTheJetMapMakesMemosKeepTheirOwnValues)
{
    Dbase reader(in, 0x8B, {{"F", 'F', 10, 3}, {"O", 'O', 8}, {"PLUS", '+', 4}, {"AT", '@', 8}, {"X", 'X', 4}, {"G", 'G', 10}},
                 {{"     3.125", "12345678", "1234", "ts", "ab", "         3"}});
    reader.blocks["         3"] = {0x47, 0x49, 0x46};
    ASSERT_TRUE(Save(reader));
    EXPECT_EQ(reader.FieldDescriptors[0].Type, 'F');  // still read as its own value
    REQUIRE_MDBTOOLS();
    const std::string schema = Schema();
    for (const char* column : {"[F]\t\t\tMemo", "[O]\t\t\tMemo", "[PLUS]\t\t\tMemo", "[AT]\t\t\tMemo", "[X]\t\t\tMemo", "[G]\t\t\tOLE"})
        EXPECT_NE(schema.find(column), std::string::npos) << column << "\n" << schema;
    EXPECT_EQ(Export()[1], (std::vector<std::string> {"3.125", "12345678", "1234", "ts", "ab", "474946"}));
}

// Date-times over the whole range Access holds, years 100 to 9999; before 30 December
// 1899 the stored day is negative and the time counts on from it. mdbtools 1.0 prints
// only dates from 30 December 1899 to day 1,000,000 (in 4637); mdb-reader, and the
// dBASE copy read with dbfread, show every one.
struct DateTimeCase {
    const char* text;    // the Visual FoxPro reader's value text
    const char* copied;  // as dbfread reads the copy: a column of midnights holds dates
    // As mdb-reader prints it: it takes the stored number for a signed count of days, so
    // before 30 December 1899 its time of day counts back from midnight (-1.25, 29
    // December 06:00 in Access, is 28 December 18:00 to it).
    const char* mdbReader;
    const char* mdbtools;  // nullptr where mdbtools prints no date
};

class AccessSaveDateTimes : public AccessSaveTest, public ::testing::WithParamInterface<DateTimeCase> {};

TEST_P(AccessSaveDateTimes, AreStoredOverTheWholeRange)
{
    const DateTimeCase& c = GetParam();
    Fox reader(in, 0x30, {{"T", 'T', 8}}, {{c.text}});
    ASSERT_TRUE(Save(reader));
    EXPECT_EQ(reader.LastSaveReport.ValuesRefused, 0);
    EXPECT_EQ(reader.LastSaveReport.CopyValuesRefused, 0);
    const auto copy = Copy();
    if (copy) {
        EXPECT_EQ((*copy)["records"], json::array({json::array({c.copied})}));
    }
    const bool mdbReader = jettest::MdbReaderInstalled();
    if (mdbReader) {
        EXPECT_EQ(jettest::MdbReaderRows(DatabasePath(), "people"),
                  (std::vector<std::vector<std::string>> {{"T"}, {c.mdbReader}}));
    }
    if (!copy && !mdbReader)
        GTEST_SKIP() << "neither python3-dbfread nor mdb-reader is installed";
    REQUIRE_MDBTOOLS();
    if (c.mdbtools) {
        EXPECT_EQ(Export()[1][0], c.mdbtools);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Range, AccessSaveDateTimes,
    ::testing::Values(
        DateTimeCase {"1/1/100  12 : 0 : 0  AM", "0100-01-01", "0100-01-01 00:00:00", nullptr},
        DateTimeCase {"1/1/100  12 : 0 : 0  PM", "0100-01-01 12:00:00", "0099-12-31 12:00:00", nullptr},
        DateTimeCase {"1/1/100  11 : 59 : 59  PM", "0100-01-01 23:59:59", "0099-12-31 00:00:01", nullptr},
        DateTimeCase {"12/29/1899  6 : 0 : 0  AM", "1899-12-29 06:00:00", "1899-12-28 18:00:00", nullptr},
        DateTimeCase {"12/30/1899  6 : 0 : 0  PM", "1899-12-30 18:00:00", "1899-12-30 18:00:00", "1899-12-30 18:00:00"},
        DateTimeCase {"12/31/9999  11 : 59 : 59  PM", "9999-12-31 23:59:59", "9999-12-31 23:59:59", nullptr}));
