#include "SchemaReaders.h"

#include <gtest/gtest.h>

struct NameCase {
    const char* input;
    const char* expected;
};

class TableNames : public testing::TestWithParam<NameCase> {};

TEST_P(TableNames, AreTheFileTitle)
{
    EXPECT_EQ(DbfBaseClass::GetTableName(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, TableNames,
                         testing::Values(NameCase {"/data/orders.dbf", "orders"}, NameCase {"/data/my.orders.dbf", "my.orders"},
                                         NameCase {"orders.dbf", "orders"}, NameCase {"/x/.dbf", ""},
                                         NameCase {"/x.y/orders", "orders"}, NameCase {"orders", "orders"},
                                         NameCase {"/data/a\\b.dbf", "a\\b"}, NameCase {"", ""}));

class ColumnNames : public testing::TestWithParam<NameCase> {};

TEST_P(ColumnNames, LoseTheListedCharacters)
{
    EXPECT_EQ(DbfBaseClass::SanitizeColumnName(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ColumnNames,
                         testing::Values(NameCase {"A.B[1]", "AB1"}, NameCase {"...", ""}, NameCase {"a b", "a b"},
                                         NameCase {"x!`]y", "xy"}, NameCase {"\x1f\x01z\x7f", "z\x7f"},
                                         NameCase {"Имя", "Имя"}));

struct MdbPathCase {
    const char* folder;
    const char* source;
    const char* expected;
};

class MdbPaths : public testing::TestWithParam<MdbPathCase> {};

TEST_P(MdbPaths, NameTheDatabaseAfterTheSource)
{
    theApp.SourceTablePath = GetParam().source;
    EXPECT_EQ(DbfBaseClass::BuildMdbPath(GetParam().folder), GetParam().expected);
    theApp.SourceTablePath.clear();
}

INSTANTIATE_TEST_SUITE_P(Paths, MdbPaths,
                         testing::Values(MdbPathCase {"/out", "/data/Orders.dbf", "/out/ORDERS.MDB"},
                                         MdbPathCase {"/out/", "/data/orders.dbf", "/out/ORDERS.MDB"},
                                         MdbPathCase {"/out", "/data/orders.dat", "/out/ORDERS.DAT"},
                                         MdbPathCase {"/out", "/data/a.dbf.dbf", "/out/A.MDB.MDB"},
                                         MdbPathCase {"/out", "/data/bäd.dbf", "/out/BäD.MDB"},
                                         MdbPathCase {"/out", "orders.dbf", "/out/"}));

class AlternatePaths : public testing::TestWithParam<NameCase> {};

TEST_P(AlternatePaths, PrefixEveryOccurrenceOfTheFileName)
{
    EXPECT_EQ(DbfBaseClass::MakeAlternateOutputPath(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, AlternatePaths,
                         testing::Values(NameCase {"/out/ORDERS.MDB", "/out/RORDERS.MDB"},
                                         NameCase {"/T.MDB/T.MDB", "/RT.MDB/RT.MDB"}, NameCase {"/out/", "/out/"},
                                         NameCase {"X.MDB", "RX.MDB"}));
