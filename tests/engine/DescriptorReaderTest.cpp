#include "support/SessionFixture.h"

#include <cstring>

namespace {

using testsupport::DbfFixture;

class DescriptorReader : public testsupport::SessionTest {
protected:
    // A table whose descriptors carry the given type letters, one record.
    DbfFixture TableWithTypes(const std::string& letters)
    {
        DbfFixture table;
        for (size_t i = 0; i < letters.size(); ++i)
            table.fields.push_back({"F" + std::to_string(i), letters[i], 5});
        table.records = {{}};
        return table;
    }
};

TEST_F(DescriptorReader, EveryValidLetterIsAccepted)
{
    ASSERT_TRUE(Open(TableWithTypes("CNLDMFBQGPYTIVX@+0b")));
    ASSERT_EQ(reader().FieldDescriptors.size(), 19u);
    EXPECT_EQ(reader().FieldDescriptors[18].NameText(), "F18");
}

TEST_F(DescriptorReader, InvalidLetterGetsASubstituteName)
{
    ASSERT_TRUE(Open(TableWithTypes("CNZ")));
    ASSERT_EQ(reader().FieldDescriptors.size(), 3u);
    const auto& substitute = reader().FieldDescriptors[2];
    EXPECT_EQ(substitute.NameText(), "FIELD_2");
    EXPECT_EQ(substitute.Type, 'Z');
    EXPECT_EQ(substitute.Length, 20);
    EXPECT_EQ(std::string(substitute.Name, 11), std::string("FIELD_2\0\0\0\0", 11));
}

TEST_F(DescriptorReader, OneValidAmongInvalidSucceeds)
{
    ASSERT_TRUE(Open(TableWithTypes("ZCz")));
    EXPECT_EQ(reader().FieldDescriptors[0].NameText(), "FIELD_0");
    EXPECT_EQ(reader().FieldDescriptors[1].NameText(), "F1");
    EXPECT_EQ(reader().FieldDescriptors[2].NameText(), "FIELD_2");
}

TEST_F(DescriptorReader, AllInvalidFails)
{
    EXPECT_FALSE(Open(TableWithTypes("ZZ")));
}

TEST_F(DescriptorReader, ValidLetterWithEmptyNameStopsAndFails)
{
    DbfFixture table = TableWithTypes("CCC");
    table.fields[1].name = "";
    EXPECT_FALSE(Open(table));
}

TEST_F(DescriptorReader, FileEndingInsideADescriptorFails)
{
    DbfFixture table = TableWithTypes("CC");
    auto bytes = table.Build();
    bytes.resize(32 + 32 + 20);  // the second descriptor is cut off
    const std::string path = dir.file("cut.dbf");
    testsupport::WriteFile(path, bytes);
    EXPECT_FALSE(OpenPath(path));
}

TEST_F(DescriptorReader, DescriptorsBeyondTheEndBecomeSubstitutes)
{
    // The stored header claims four fields (no terminator), but the file ends after two.
    DbfFixture table = TableWithTypes("CC");
    table.terminator = false;
    table.records.clear();
    table.storedRecordCount = 1;
    table.storedHeaderLength = 32 + 4 * 32 + 1;
    auto bytes = table.Build();
    bytes.resize(32 + 2 * 32);
    const std::string path = dir.file("short.dbf");
    testsupport::WriteFile(path, bytes);
    ASSERT_TRUE(OpenPath(path));
    ASSERT_EQ(reader().FieldDescriptors.size(), 4u);
    EXPECT_EQ(reader().FieldDescriptors[3].NameText(), "FIELD_3");
    EXPECT_EQ(reader().FieldDescriptors[3].Type, '\0');
}

TEST_F(DescriptorReader, StopsWhenTheRunFlagDrops)
{
    DbfFixture table = TableWithTypes("CC");
    theApp.SourceTablePath = table.WriteTo(dir.file("t.dbf"));
    ASSERT_TRUE(session.CreateTableReader());
    ASSERT_TRUE(session.CheckSourceHeader());
    theApp.SetRunningFlag(0);
    EXPECT_FALSE(TableSession::ReadFieldDescriptors(reader(), session.HeaderCopy));
    EXPECT_TRUE(reader().FieldDescriptors.empty());
}

}  // namespace
