#include "SchemaReaders.h"
#include "dbengine/sql/SqlParser.h"
#include "engine/dbFoxBASE.h"
#include "engine/dbfFoxPro.h"

#include <gtest/gtest.h>

TEST(CreateTableSql, UsesEachReadersWords)
{
    RunFlagSet running;
    dbfFoxPro fox;
    SetFields(fox, {{"ID", 'I', 4}, {"NAME", 'C', 20}});
    EXPECT_EQ(fox.BuildCreateTableSql("orders"), "Create TABLE  [orders]([ID] Integer,[NAME] Character(20))");
    EXPECT_EQ(fox.BuildMdbCreateTableSql("orders"), "Create TABLE  [orders]([ID] double,[NAME] text)");
    dbFoxBASE dbase;
    SetFields(dbase, {{"ID", 'N', 4}, {"WHEN", 'D', 8}, {"F", 'F', 8}});
    EXPECT_EQ(dbase.BuildCreateTableSql("t"), "Create TABLE  [t]([ID] Numeric,[WHEN] Date,[F] Float)");
    EXPECT_EQ(dbase.BuildMdbCreateTableSql("t"), "Create TABLE  [t]([ID] Number,[WHEN] date,[F] Memo)");
}

TEST(CreateTableSql, CleansColumnNamesAndQuotesTheTableName)
{
    RunFlagSet running;
    dbfFoxPro fox;
    SetFields(fox, {{"A.B[1]", 'L', 1}, {"...", 'M', 4}, {"X\x01`!Y", 'D', 8}});
    const std::string sql = fox.BuildCreateTableSql("a]b); DROP");
    EXPECT_EQ(sql, "Create TABLE  [a]]b); DROP]([AB1] Logical,[] Memo,[XY] date)");
    const auto create = std::get<dbengine::sql::CreateTableStatement>(dbengine::sql::ParseStatement(sql));
    EXPECT_EQ(create.table, "a]b); DROP");
    EXPECT_EQ(create.columns.size(), 3u);
}

TEST(CreateTableSql, EmptyTableAndStoppedRun)
{
    dbfFoxPro fox;
    {
        RunFlagSet running;
        SetFields(fox, {});
        EXPECT_EQ(fox.BuildCreateTableSql("t"), "Create TABLE  [t]()");
    }
    SetFields(fox, {{"A", 'C', 1}});
    EXPECT_EQ(fox.BuildCreateTableSql("t"), "Create TABLE  [t]()");  // run flag 0
}

TEST(CreateTableSql, NeverReadsPastTheDescriptors)
{
    RunFlagSet running;
    dbFoxBASE dbase;
    SetFields(dbase, {{"A", 'C', 3}});
    dbase.FieldCount = 5;
    EXPECT_EQ(dbase.BuildCreateTableSql("t"), "Create TABLE  [t]([A] Character(3))");
}
