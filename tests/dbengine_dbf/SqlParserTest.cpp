#include "dbengine/sql/SqlNames.h"
#include "dbengine/sql/SqlParser.h"

#include <gtest/gtest.h>

using namespace dbengine::sql;

TEST(SqlParser, ReadsTheCreateTableOfEveryDialect)
{
    const auto statement = ParseStatement(
        "Create TABLE  [orders]([ID] Integer,[NAME] Character(20),[AMOUNT] Numeric,[WHEN] date,[OK] YesNO,"
        "[PRICE] CURRENCY,[PIC] OleObject,[N2] Numeric(10,2),[V] Varchar);");
    const auto& create = std::get<CreateTableStatement>(statement);
    EXPECT_EQ(create.table, "orders");
    ASSERT_EQ(create.columns.size(), 9u);
    EXPECT_EQ(create.columns[0].name, "ID");
    EXPECT_EQ(create.columns[0].typeWord, "Integer");
    EXPECT_FALSE(create.columns[0].size);
    EXPECT_EQ(create.columns[1].size, 20);
    EXPECT_FALSE(create.columns[2].size);
    EXPECT_EQ(create.columns[7].size, 10);
    EXPECT_EQ(create.columns[7].decimals, 2);
}

TEST(SqlParser, KeepsNamesWhole)
{
    // Blanks, dots and a doubled bracket stay inside the name; an empty name is a name.
    const auto create = std::get<CreateTableStatement>(
        ParseStatement("Create TABLE  [my x]]).dbf]([] Memo,[A B] Character(0))"));
    EXPECT_EQ(create.table, "my x]).dbf");
    EXPECT_EQ(create.columns[0].name, "");
    EXPECT_EQ(create.columns[1].name, "A B");
    EXPECT_EQ(create.columns[1].size, 0);
}

TEST(SqlParser, ReadsATableWithoutColumns)
{
    const auto create = std::get<CreateTableStatement>(ParseStatement("Create TABLE  [t]()"));
    EXPECT_TRUE(create.columns.empty());
}

TEST(SqlParser, ReadsTheSelects)
{
    EXPECT_EQ(std::get<SelectAllStatement>(ParseStatement("SELECT * FROM [R_]")).table, "R_");
    const auto into = std::get<SelectIntoStatement>(
        ParseStatement("select * into [dBase 5.0;DATABASE=/data/out].[EXORDER_ITEMS] from [ORDER ITEMS]"));
    EXPECT_EQ(into.connect, "dBase 5.0;DATABASE=/data/out");
    EXPECT_EQ(into.database, "/data/out");
    EXPECT_EQ(into.target, "EXORDER_ITEMS");
    EXPECT_EQ(into.source, "ORDER ITEMS");
    EXPECT_EQ(std::get<SelectIntoStatement>(ParseStatement("select * into [dBase 5.0;DATABASE=].[EXt] from [t]")).database, "");
}

class SqlParserRefuses : public testing::TestWithParam<const char*> {};

TEST_P(SqlParserRefuses, WithASyntaxError)
{
    EXPECT_THROW(ParseStatement(GetParam()), SqlSyntaxError);
}

INSTANTIATE_TEST_SUITE_P(Statements, SqlParserRefuses,
                         testing::Values("", "Create TABLE  [t]([A] Integer,)", "Create TABLE  [t]([A] Integer",
                                         "Create TABLE  [t([A] Integer)", "Create TABLE  [t]([A])",
                                         "Create TABLE  [t]([A] Character(-1))", "DROP TABLE [t]",
                                         "SELECT * FROM [t] WHERE 1", "Create TABLE  [t]([A] Memo); DROP TABLE [t]",
                                         "select * into [x].[y] from"));

TEST(SqlNames, QuotingKeepsAnyTextOneName)
{
    for (const std::string name : {"plain", "a]b", "]]", "x]); DROP TABLE [y", ""}) {
        const auto create = std::get<CreateTableStatement>(ParseStatement("Create TABLE  " + QuoteName(name) + "()"));
        EXPECT_EQ(create.table, name);
    }
}
