// Tables of many pages: usage maps beyond the inline form, rows in order.
#include "MdbTools.h"
#include "dbengine/jet/ByteOrder.h"
#include "dbengine/jet/JetDatabaseWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dbengine::jet;
using testsupport::TempDir;

namespace {

// Type byte of the usage map a row pointer names.
int MapType(const std::vector<uint8_t>& file, uint32_t rowPointer) {
    size_t page = rowPointer >> 8, row = rowPointer & 0xFF;
    const uint8_t* p = &file[page * 4096];
    return p[Get16(p + 14 + 2 * row) & 0x1FFF];
}

TEST(LargeTables, ManyRowsComeBackInOrder) {
    if (!jettest::MdbToolsInstalled())
        GTEST_SKIP() << "mdbtools not installed";
    TempDir dir;
    std::string path = dir.file("MANY.MDB");
    constexpr int kRows = 20000;
    {
        auto db = JetDatabaseWriter::Create(path);
        JetTableWriter& t = db->CreateTable("Many", {{"ID", ColumnType::Long}, {"NAME", ColumnType::Text, 40},
                                                     {"VALUE", ColumnType::Double}});
        JetRow row = t.NewRow();
        for (int i = 0; i < kRows; ++i) {
            row.SetInteger(0, i);
            row.SetText(1, "row number " + std::to_string(i));
            row.SetDouble(2, i / 4.0);
            t.Append(row);
        }
    }
    EXPECT_EQ(jettest::Run("mdb-count " + jettest::Quote(path) + " Many").out, std::to_string(kRows) + "\n");
    auto rows = jettest::MdbExport(path, "Many");
    ASSERT_EQ(rows.size(), static_cast<size_t>(kRows) + 1);
    for (int i = 0; i < kRows; ++i) {
        ASSERT_EQ(rows[static_cast<size_t>(i) + 1][0], std::to_string(i));
        ASSERT_EQ(rows[static_cast<size_t>(i) + 1][1], "row number " + std::to_string(i));
    }
}

TEST(LargeTables, FilesPast512PagesUseBitmapPages) {
    if (!jettest::MdbToolsInstalled())
        GTEST_SKIP() << "mdbtools not installed";
    TempDir dir;
    std::string path = dir.file("BIG.MDB");
    constexpr int kRows = 1500;
    {
        auto db = JetDatabaseWriter::Create(path);
        JetTableWriter& t = db->CreateTable("Big", {{"ID", ColumnType::Long}, {"BLOB", ColumnType::OleObject}});
        JetRow row = t.NewRow();
        std::vector<uint8_t> blob(4000);
        for (int i = 0; i < kRows; ++i) {
            for (size_t k = 0; k < blob.size(); ++k)
                blob[k] = static_cast<uint8_t>(i + static_cast<int>(k));
            row.SetInteger(0, i);
            row.SetBytes(1, blob.data(), blob.size());
            t.Append(row);
        }
    }
    std::vector<uint8_t> file = testsupport::ReadFile(path);
    ASSERT_GT(file.size(), 512u * 4096);
    const uint8_t* definition = &file[19 * 4096];
    EXPECT_EQ(MapType(file, Get32(definition + 55)), 1) << "the table's own pages span more than 512 pages";
    EXPECT_EQ(MapType(file, RowPointer(1, 0)), 1) << "the global map";

    auto rows = jettest::MdbExport(path, "Big");
    ASSERT_EQ(rows.size(), static_cast<size_t>(kRows) + 1);
    for (int i : {0, 1, 777, kRows - 1}) {
        EXPECT_EQ(rows[static_cast<size_t>(i) + 1][0], std::to_string(i));
        ASSERT_EQ(rows[static_cast<size_t>(i) + 1][1].size(), 8000u);
        char first[3];
        std::snprintf(first, sizeof first, "%02X", i & 0xFF);
        EXPECT_EQ(rows[static_cast<size_t>(i) + 1][1].substr(0, 2), first);
    }
}

}  // namespace
