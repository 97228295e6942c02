// The DAO database on a new Access database: creation, the Jet CREATE TABLE statement and
// rows added through a recordset, read back with mdbtools.
#include "AccessFixture.h"

using testsupport::DaoErrorOf;
using dbengine::Variant;
using dbengine::dao::dbFailOnError;
using dbengine::dao::Recordset;
using jettest::kNull;

namespace {

constexpr int kDefault = dbengine::dao::AFX_DAO_USE_DEFAULT_TYPE;

}  // namespace

TEST_F(AccessTest, CreatesANewDatabaseButNeverOverAnExistingFile)
{
    Create();
    database.Close();
    if (jettest::MdbToolsInstalled()) {
        EXPECT_EQ(jettest::Run("mdb-ver " + jettest::Quote(path)).out, "JET4\n");
    }
    const auto before = testsupport::ReadFile(path);
    dbengine::dao::Database again;
    EXPECT_EQ(DaoErrorOf([&] { again.Create(path, ";LANGID=0x0409;CP=1252;COUNTRY=0", 0); }), dbengine::kDaoFileExists);
    EXPECT_FALSE(again.IsOpen());
    EXPECT_EQ(testsupport::ReadFile(path), before);
}

struct RefusedStatement {
    const char* sql;
    int error;
};

class AccessStatementRefused : public AccessTest, public ::testing::WithParamInterface<RefusedStatement> {};

TEST_P(AccessStatementRefused, WithTheJetErrorNumber)
{
    Create();
    database.Execute("Create TABLE  [t]([A] text)", dbFailOnError);
    EXPECT_EQ(DaoErrorOf([&] { database.Execute(GetParam().sql, dbFailOnError); }), GetParam().error) << GetParam().sql;
    // The database stays usable and holds only the first table.
    database.Close();
    if (jettest::MdbToolsInstalled()) {
        EXPECT_EQ(jettest::MdbTables(path), std::vector<std::string> {"t"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, AccessStatementRefused,
    ::testing::Values(RefusedStatement {"Create TABLE  [u](", dbengine::kDaoSyntaxError},
                      RefusedStatement {"Create TABLE  [u]()", dbengine::kDaoSyntaxError},
                      RefusedStatement {"Create TABLE  [my.orders]([A] text)", dbengine::kDaoSyntaxError},
                      RefusedStatement {"Create TABLE  []([A] text)", dbengine::kDaoSyntaxError},
                      RefusedStatement {"Create TABLE  [ u]([A] text)", dbengine::kDaoSyntaxError},
                      RefusedStatement {"Create TABLE  [u]([A] Character(10))", dbengine::kDaoSyntaxError},
                      RefusedStatement {"Create TABLE  [u]([A] text(300))", dbengine::kDaoSyntaxError},
                      RefusedStatement {"Create TABLE  [u]([A] Memo(3))", dbengine::kDaoSyntaxError},
                      RefusedStatement {"Create TABLE  [T]([B] text)", dbengine::kDaoTableExists},
                      RefusedStatement {"Create TABLE  [MSysObjects]([B] text)", dbengine::kDaoTableExists},
                      RefusedStatement {"SELECT * FROM [t]", dbengine::kDaoReservedError}));

TEST_F(AccessTest, TypeWordsMakeTheirColumns)
{
    Create();
    database.Execute("Create TABLE  [t]([A] text,[B] TEXT(10),[C] Memo,[D] Number,[E] double,[F] date,[G] YesNO,"
                     "[H] CURRENCY,[I] OleObject)",
                     dbFailOnError);
    database.Close();
    if (!jettest::MdbToolsInstalled())
        GTEST_SKIP() << "mdbtools not installed";
    const std::string schema = jettest::MdbSchema(path, "t");
    for (const char* column : {"[A]\t\t\tText (255)", "[B]\t\t\tText (10)", "[C]\t\t\tMemo/Hyperlink", "[D]\t\t\tDouble",
                               "[E]\t\t\tDouble", "[F]\t\t\tDateTime", "[G]\t\t\tBoolean", "[H]\t\t\tCurrency",
                               "[I]\t\t\tOLE"})
        EXPECT_NE(schema.find(column), std::string::npos) << column << "\n" << schema;
}

TEST_F(AccessTest, TextsBecomeValuesOfTheColumnsType)
{
    Create();
    database.Execute("Create TABLE  [t]([S] text,[N] Number,[D] date,[Y] YesNO,[C] CURRENCY,[O] OleObject,[M] Memo)",
                     dbFailOnError);
    Recordset recordset(&database);
    recordset.Open(kDefault, "SELECT * FROM [t]", 0);
    const std::vector<std::string> columns {"S", "N", "D", "Y", "C", "O", "M"};
    AddRow(recordset, columns,
           {Text(" lead and trail "), Text("  -12.5 "), Text("2018-03-28 10 : 5 : 0  PM"), Text("1"), Text("1234.5678"),
            Variant::MakeBytes({0x00, 0xFF}), Text(std::string(5000, 'm'))});
    AddRow(recordset, columns, {Text(""), Text(""), Text("  /  /    "), Text("0"), Text(""), Variant(), Text("")});
    AddRow(recordset, columns,
           {Variant::MakeNull(), Text("1e300"), Text("03/28/2018"), Text("No"), Text("-922337203685477.5808"), Variant(),
            Variant()});
    recordset.Close();
    EXPECT_EQ(recordset.Counts().rowsWritten, 3);
    EXPECT_EQ(recordset.Counts().valuesRefused, 1);  // the blank-and-slashes date
    if (!jettest::MdbToolsInstalled())
        GTEST_SKIP() << "mdbtools not installed";
    const auto rows = Export("t");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (std::vector<std::string> {" lead and trail ", "-12.5", "2018-03-28 22:05:00", "1", "1234.5678",
                                                  "00FF", std::string(5000, 'm')}));
    EXPECT_EQ(rows[2], (std::vector<std::string> {kNull, kNull, kNull, "0", kNull, kNull, kNull}));
    EXPECT_EQ(rows[3][1], "1e+300");
    EXPECT_EQ(rows[3][2], "2018-03-28 00:00:00");
    EXPECT_EQ(rows[3][4], "-922337203685477.5808");
}

TEST_F(AccessTest, ARefusedValueLeavesItsColumnEmptyAndIsCounted)
{
    Create();
    database.Execute("Create TABLE  [t]([A] Number,[B] text(3),[C] date)", dbFailOnError);
    Recordset recordset(&database);
    recordset.Open(kDefault, "SELECT * FROM [t]", 0);
    recordset.AddNew();
    EXPECT_EQ(DaoErrorOf([&] { recordset.SetFieldValue("A", Text("12,5")); }), dbengine::kDaoConversionError);
    EXPECT_EQ(DaoErrorOf([&] { recordset.SetFieldValue("B", Text("four")); }), dbengine::kDaoConversionError);
    EXPECT_EQ(DaoErrorOf([&] { recordset.SetFieldValue("C", Text("13/28/2018")); }), dbengine::kDaoConversionError);
    EXPECT_EQ(DaoErrorOf([&] { recordset.SetFieldValue("Z", Text("1")); }), dbengine::kDaoItemNotFound);
    recordset.SetFieldValue("B", Text("abc"));
    recordset.Update();
    recordset.Close();
    EXPECT_EQ(recordset.Counts().valuesRefused, 3);
    EXPECT_EQ(recordset.Counts().rowsWritten, 1);
    if (!jettest::MdbToolsInstalled())
        GTEST_SKIP() << "mdbtools not installed";
    EXPECT_EQ(Export("t")[1], (std::vector<std::string> {kNull, "abc", kNull}));
}

TEST_F(AccessTest, ACancelledRowIsNotStoredAndWhatItRefusedIsNotCounted)
{
    Create();
    database.Execute("Create TABLE  [t]([A] Number,[B] text(3))", dbFailOnError);
    Recordset recordset(&database);
    recordset.Open(kDefault, "SELECT * FROM [t]", 0);
    recordset.AddNew();
    recordset.SetFieldValue("B", Text("cut"));
    EXPECT_EQ(DaoErrorOf([&] { recordset.SetFieldValue("A", Text("12,5")); }), dbengine::kDaoConversionError);
    recordset.CancelUpdate();
    EXPECT_EQ(DaoErrorOf([&] { recordset.Update(); }), dbengine::kDaoUpdateWithoutAddNew);
    recordset.AddNew();
    recordset.SetFieldValue("B", Text("abc"));
    recordset.Update();
    recordset.Close();
    EXPECT_EQ(recordset.Counts().valuesRefused, 0);
    EXPECT_EQ(recordset.Counts().rowsWritten, 1);
    if (!jettest::MdbToolsInstalled())
        GTEST_SKIP() << "mdbtools not installed";
    EXPECT_EQ(Export("t"), (std::vector<std::vector<std::string>> {{"A", "B"}, {kNull, "abc"}}));
}

TEST_F(AccessTest, NamesAccessRefusesAreStoredChangedAndStillAddressTheirColumns)
{
    Create();
    database.Execute("Create TABLE  [t]([A] text,[a] text,[] text,[ B] text)", dbFailOnError);
    Recordset recordset(&database);
    recordset.Open(kDefault, "SELECT * FROM [t]", 0);
    AddRow(recordset, {"A", "a", "", " B"}, {Text("first"), Text("second"), Text("third"), Text("fourth")});
    recordset.Close();
    if (!jettest::MdbToolsInstalled())
        GTEST_SKIP() << "mdbtools not installed";
    const auto rows = Export("t");
    EXPECT_EQ(rows[0], (std::vector<std::string> {"A", "a_2", "Field3", "B"}));
    EXPECT_EQ(rows[1], (std::vector<std::string> {"first", "second", "third", "fourth"}));
}

TEST_F(AccessTest, ARecordsetNeedsATableOfTheDatabase)
{
    Create();
    Recordset recordset(&database);
    EXPECT_EQ(DaoErrorOf([&] { recordset.Open(kDefault, "SELECT * FROM [t]", 0); }), dbengine::kDaoTableNotFound);
    EXPECT_EQ(DaoErrorOf([&] { recordset.AddNew(); }), dbengine::kDaoReservedError);
}

TEST_F(AccessTest, ManyRowsStreamOverManyPages)
{
    Create();
    database.Execute("Create TABLE  [t]([I] Number,[S] text)", dbFailOnError);
    Recordset recordset(&database);
    recordset.Open(kDefault, "SELECT * FROM [t]", 0);
    constexpr int kRows = 20000;
    for (int i = 0; i < kRows; ++i)
        AddRow(recordset, {"I", "S"}, {Text(std::to_string(i)), Text("row " + std::to_string(i))});
    recordset.Close();
    EXPECT_EQ(recordset.Counts().rowsWritten, kRows);
    if (!jettest::MdbToolsInstalled())
        GTEST_SKIP() << "mdbtools not installed";
    const auto rows = Export("t");
    ASSERT_EQ(rows.size(), kRows + 1u);
    EXPECT_EQ(rows[kRows], (std::vector<std::string> {std::to_string(kRows - 1), "row " + std::to_string(kRows - 1)}));
}
