#include "engine/MemoPath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using PathCase = std::tuple<std::string, const char*, std::string>;

class MemoPathRuleTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(MemoPathRuleTest, TakesTheMemoExtensionInTheTablesOwnFolder)
{
    const auto& [table, extension, memo] = GetParam();
    EXPECT_EQ(MemoFilePath(table, extension), memo);
}

INSTANTIATE_TEST_SUITE_P(Paths, MemoPathRuleTest,
                         ::testing::Values(PathCase {"/data/orders.dbf", ".FPT", "/data/orders.FPT"},
                                           PathCase {"/data/ORDERS.DBF", ".DBT", "/data/ORDERS.DBT"},
                                           PathCase {"/data/a.b.dbf", ".DBT", "/data/a.b.DBT"},
                                           PathCase {"/data/old.files/ORDERS", ".FPT", "/data/old.files/ORDERS.FPT"},
                                           PathCase {"/data/old.files/orders.dbf", ".FPT", "/data/old.files/orders.FPT"},
                                           PathCase {"/data/orders.", ".DBT", "/data/orders.DBT"},
                                           PathCase {"orders", ".DBT", "orders.DBT"}));

TEST(FindMemoFileOnDisk, PrefersTheExactNameThenAnyLetterCase)
{
    testsupport::TempDir dir;
    const std::string exact = dir.file("orders.FPT");
    EXPECT_EQ(FindMemoFileOnDisk(exact), exact);  // nothing there: the exact path
    testsupport::WriteFile(dir.file("orders.fpt"), {1});
    EXPECT_EQ(FindMemoFileOnDisk(exact), dir.file("orders.fpt"));
    testsupport::WriteFile(dir.file("Orders.Fpt"), {1});
    EXPECT_EQ(FindMemoFileOnDisk(exact), dir.file("Orders.Fpt"));  // the first in name order
    testsupport::WriteFile(exact, {1});
    EXPECT_EQ(FindMemoFileOnDisk(exact), exact);
    EXPECT_EQ(FindMemoFileOnDisk(dir.file("missing/orders.FPT")), dir.file("missing/orders.FPT"));
}

}  // namespace
