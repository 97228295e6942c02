#include "support/SessionFixture.h"

namespace {

using testsupport::DbfFixture;

class SecondTableSchema : public testsupport::SessionTest {
protected:
    static DbfFixture Healthy(int fieldCount, int records)
    {
        DbfFixture table;
        for (int i = 0; i < fieldCount; ++i)
            table.fields.push_back({"F" + std::to_string(i), 'C', 2});
        for (int r = 0; r < records; ++r)
            table.records.push_back({});
        return table;
    }
    // A source table whose descriptors are all garbage, with the given records.
    std::string DamagedSource(int fieldCount, int records)
    {
        DbfFixture table = Healthy(fieldCount, records);
        for (auto& field : table.fields)
            field.type = '?';
        return table.WriteTo(dir.file("damaged.dbf"));
    }
};

TEST_F(SecondTableSchema, TakesGeometryAndDescriptorsFromTheSchemaTable)
{
    const std::string source = DamagedSource(3, 7);
    ASSERT_FALSE(OpenPath(source));
    const std::string schema = Healthy(3, 1).WriteTo(dir.file("schema.dbf"));
    ASSERT_TRUE(session.LoadSchemaFromSecondFile(schema));
    EXPECT_EQ(reader().FieldCount, 3);
    EXPECT_EQ(reader().RecordLength, 7);
    EXPECT_EQ(reader().HeaderLength, 129);
    EXPECT_EQ(reader().RecordCount, 7);  // from the source file's length, not the schema table's count
    ASSERT_EQ(reader().FieldDescriptors.size(), 3u);
    EXPECT_EQ(reader().FieldDescriptors[2].NameText(), "F2");
}

TEST_F(SecondTableSchema, LastUpdateDay13IsNoTerminator)
{
    const std::string source = DamagedSource(2, 2);
    ASSERT_FALSE(OpenPath(source));
    auto bytes = Healthy(2, 1).Build();
    bytes[3] = 0x0D;  // day 13; the month byte before it is not zero either way
    bytes[2] = 0x00;
    const std::string schema = dir.file("schema.dbf");
    testsupport::WriteFile(schema, bytes);
    ASSERT_TRUE(session.LoadSchemaFromSecondFile(schema));
    EXPECT_EQ(reader().FieldCount, 2);
}

struct FieldCountCase {
    int fields;
    bool accepted;
};

void PrintTo(const FieldCountCase& c, std::ostream* os) { *os << c.fields << " fields"; }

class SchemaTableFieldCount : public SecondTableSchema, public ::testing::WithParamInterface<FieldCountCase> {};

TEST_P(SchemaTableFieldCount, AcceptsOneTo255Fields)
{
    ASSERT_FALSE(OpenPath(DamagedSource(1, 1)));
    const std::string schema = Healthy(GetParam().fields, 1).WriteTo(dir.file("schema.dbf"));
    EXPECT_EQ(session.LoadSchemaFromSecondFile(schema), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Counts, SchemaTableFieldCount,
                         ::testing::Values(FieldCountCase {1, true}, FieldCountCase {255, true},
                                           FieldCountCase {256, false}));

TEST_F(SecondTableSchema, UnusableSchemaTablesAreRefused)
{
    const std::string source = DamagedSource(2, 2);
    ASSERT_FALSE(OpenPath(source));
    EXPECT_FALSE(session.LoadSchemaFromSecondFile(dir.file("missing.dbf")));
    EXPECT_FALSE(session.LoadSchemaFromSecondFile(source));  // the source itself is held open
    const std::string garbage = DamagedSource(2, 2);
    EXPECT_FALSE(session.LoadSchemaFromSecondFile(garbage));
    DbfFixture empty = Healthy(2, 0);  // stored record count 0: no plausible header
    EXPECT_FALSE(session.LoadSchemaFromSecondFile(empty.WriteTo(dir.file("empty.dbf"))));
}

}  // namespace
