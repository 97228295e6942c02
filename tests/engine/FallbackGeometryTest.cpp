#include "support/SessionFixture.h"

#include <functional>

namespace {

using testsupport::DbfFixture;

struct DamageCase {
    const char* name;
    uint8_t version;
    std::function<void(DbfFixture&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class FallbackGeometry : public testsupport::SessionTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    std::string FieldBytes(int record, int field)
    {
        const auto& descriptor = reader().FieldDescriptors[static_cast<size_t>(field)];
        std::string bytes(descriptor.Length, '\0');
        reader().TableFile.ReadAt(reader().FieldPosition(record, field), bytes.data(), bytes.size());
        return bytes;
    }
};

TEST_P(FallbackGeometry, RebuildsTheRealGeometryFromTheTerminator)
{
    DbfFixture table;
    table.version = GetParam().version;
    table.fields = {{"ID", 'N', 4}, {"NAME", 'C', 6}, {"OK", 'L', 1}};
    table.records = {{"   1", "alpha", "T"}, {"   2", "beta", "F"}, {"   3", "gamma", "T"}};
    GetParam().damage(table);
    ASSERT_TRUE(Open(table));
    EXPECT_EQ(reader().FieldCount, 3);
    EXPECT_EQ(reader().HeaderLength, table.HeaderLength());
    EXPECT_EQ(reader().RecordLength, 12);
    EXPECT_EQ(reader().RecordCount, 3);
    EXPECT_EQ(FieldBytes(0, 0), "   1");
    EXPECT_EQ(FieldBytes(1, 1), "beta  ");
    EXPECT_EQ(FieldBytes(2, 2), "T");
}

INSTANTIATE_TEST_SUITE_P(
    Damage, FallbackGeometry,
    ::testing::Values(DamageCase {"RecordCountZeroed", 0x03, [](DbfFixture& t) { t.storedRecordCount = 0; }},
                      DamageCase {"HeaderLengthZeroed", 0x03, [](DbfFixture& t) { t.storedHeaderLength = 0; }},
                      DamageCase {"RecordLengthZeroed", 0x83, [](DbfFixture& t) { t.storedRecordLength = 0; }},
                      DamageCase {"NegativeRecordCount", 0xF5, [](DbfFixture& t) { t.storedRecordCount = -5; }},
                      DamageCase {"VisualFoxProBacklinkSkipped", 0x30, [](DbfFixture& t) { t.storedRecordCount = 0; }},
                      DamageCase {"VisualFoxProHeaderLength32", 0x32, [](DbfFixture& t) { t.storedHeaderLength = 32; }}),
    [](const auto& info) { return std::string(info.param.name); });

class FallbackFailures : public testsupport::SessionTest {};

TEST_F(FallbackFailures, NoTerminatorAndImplausibleHeaderGivesNoSchema)
{
    DbfFixture table;
    table.fields = {{"ID", 'N', 4}};
    table.records = {{"1"}};
    table.terminator = false;
    table.storedRecordLength = 0;
    EXPECT_FALSE(Open(table));
    EXPECT_TRUE(reader().FieldDescriptors.empty());
    EXPECT_EQ(reader().HeaderLength, 4090);
}

}  // namespace

namespace {

TEST_F(FallbackFailures, ClipperPaddingByteAfterTheTerminatorIsSkipped)
{
    DbfFixture table;
    table.fields = {{"ID", 'N', 4}};
    table.records = {{"   7"}, {"   8"}};
    table.storedRecordCount = 0;
    auto bytes = table.Build();
    bytes.insert(bytes.begin() + 65, 0x00);  // 0x0D 0x00 ends the header, as Clipper writes it
    const std::string path = dir.file("clipper.dbf");
    testsupport::WriteFile(path, bytes);
    ASSERT_TRUE(OpenPath(path));
    EXPECT_EQ(reader().HeaderLength, 66);
    EXPECT_EQ(reader().RecordCount, 2);
}

TEST_F(FallbackFailures, TerminatorAfterMoreThan126FieldsIsFound)
{
    DbfFixture table;
    for (int i = 0; i < 200; ++i)
        table.fields.push_back({"F" + std::to_string(i), 'C', 1});
    table.records = {{}, {}, {}};
    table.storedHeaderLength = 0;
    ASSERT_TRUE(Open(table));
    EXPECT_EQ(reader().FieldCount, 200);
    EXPECT_EQ(reader().HeaderLength, table.HeaderLength());
    EXPECT_EQ(reader().RecordCount, 3);
}

}  // namespace
