// Reading a table back from a database being written, as the copy to other formats does.
#include "dbengine/jet/JetDatabaseWriter.h"
#include "dbengine/jet/JetError.h"
#include "dbengine/jet/JetTableReader.h"
#include "dbengine/jet/OleDate.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dbengine::jet;
using testsupport::TempDir;

namespace {

std::vector<uint8_t> Pattern(size_t length, int seed) {
    std::vector<uint8_t> bytes(length);
    for (size_t k = 0; k < length; ++k)
        bytes[k] = static_cast<uint8_t>(k * 13 + static_cast<size_t>(seed));
    return bytes;
}

std::string Memo(size_t length, int seed) {
    std::string text;
    for (size_t k = 0; k < length; ++k)
        text += (k + static_cast<size_t>(seed)) % 5 == 0 ? "Ж" : std::string(1, static_cast<char>('a' + k % 26));
    return text;
}

TEST(JetTableReader, GivesBackEveryValueExactly) {
    TempDir dir;
    auto db = JetDatabaseWriter::Create(dir.file("R.MDB"));
    JetTableWriter& t = db->CreateTable(
        "T", {{"TEXT", ColumnType::Text, 255}, {"MEMO", ColumnType::Memo}, {"NUM", ColumnType::Double},
              {"DAY", ColumnType::DateTime}, {"FLAG", ColumnType::Boolean}, {"CASH", ColumnType::Currency},
              {"OLE", ColumnType::OleObject}, {"B", ColumnType::Byte}, {"I", ColumnType::Integer},
              {"L", ColumnType::Long}, {"S", ColumnType::Single}, {"BIN", ColumnType::Binary, 16}});
    const size_t memoLengths[] = {0, 10, 60, 3000, 9000, 40000};
    const size_t oleLengths[] = {1, 64, 65, 4076, 4077, 12000};
    constexpr int kRows = 600;
    JetRow row = t.NewRow();
    for (int i = 0; i < kRows; ++i) {
        row.Clear();
        if (i % 11 != 0) {
            row.SetText(0, "text " + std::to_string(i) + (i % 3 ? "" : " ünï"));
            row.SetText(1, Memo(memoLengths[i % 6], i));
            row.SetDouble(2, i * 0.1 - 7);
            row.SetDateTime(3, ToOleDate({1800 + i % 300, 1 + i % 12, 1 + i % 28, i % 24, i % 60, (i * 7) % 60}));
            row.SetCurrency(5, -123456789012LL * i);
            std::vector<uint8_t> ole = Pattern(oleLengths[i % 6], i);
            row.SetBytes(6, ole.data(), ole.size());
            row.SetInteger(7, i % 256);
            row.SetInteger(8, -i);
            row.SetInteger(9, i * 100000);
            row.SetDouble(10, 0.25 * i);
            row.SetBytes(11, ole.data(), 1);
        }
        row.SetBoolean(4, i % 2 == 0);
        t.Append(row);
    }

    JetTableReader reader(*db, t);
    std::vector<JetValue> values;
    for (int i = 0; i < kRows; ++i) {
        ASSERT_TRUE(reader.Next(values)) << i;
        ASSERT_EQ(values.size(), 12u);
        EXPECT_EQ(values[4].boolean, i % 2 == 0);
        EXPECT_FALSE(values[4].null);
        if (i % 11 == 0) {
            for (int c : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11})
                EXPECT_TRUE(values[static_cast<size_t>(c)].null) << i << " " << c;
            continue;
        }
        EXPECT_EQ(values[0].text, "text " + std::to_string(i) + (i % 3 ? "" : " ünï"));
        EXPECT_EQ(values[1].text, Memo(memoLengths[i % 6], i)) << i;
        EXPECT_EQ(values[2].real, i * 0.1 - 7);
        EXPECT_EQ(FromOleDate(values[3].real),
                  (DateParts{1800 + i % 300, 1 + i % 12, 1 + i % 28, i % 24, i % 60, (i * 7) % 60}));
        EXPECT_EQ(values[5].integer, -123456789012LL * i);
        EXPECT_EQ(values[6].bytes, Pattern(oleLengths[i % 6], i)) << i;
        EXPECT_EQ(values[7].integer, i % 256);
        EXPECT_EQ(values[8].integer, -i);
        EXPECT_EQ(values[9].integer, i * 100000);
        EXPECT_EQ(values[10].real, 0.25 * i);
        EXPECT_EQ(values[11].bytes, Pattern(1, i));
    }
    EXPECT_FALSE(reader.Next(values));
}

TEST(JetTableReader, ReadsAnEmptyTableAndOneTableAmongSeveral) {
    TempDir dir;
    auto db = JetDatabaseWriter::Create(dir.file("R.MDB"));
    JetTableWriter& empty = db->CreateTable("Empty", {{"A", ColumnType::Long}});
    JetTableWriter& a = db->CreateTable("A", {{"N", ColumnType::Long}});
    JetTableWriter& b = db->CreateTable("B", {{"N", ColumnType::Long}});
    for (int i = 0; i < 3000; ++i)
        for (JetTableWriter* t : {&a, &b}) {
            JetRow row = t->NewRow();
            row.SetInteger(0, t == &a ? i : -i);
            t->Append(row);
        }
    std::vector<JetValue> values;
    EXPECT_FALSE(JetTableReader(*db, empty).Next(values));
    JetTableReader reader(*db, b);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(reader.Next(values));
        ASSERT_EQ(values[0].integer, -i);
    }
    EXPECT_FALSE(reader.Next(values));
}

}  // namespace
