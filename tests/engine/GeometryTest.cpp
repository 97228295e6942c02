#include "engine/dbFoxBASE.h"
#include "support/SessionFixture.h"

namespace {

using testsupport::DbfFixture;

class Geometry : public testsupport::SessionTest {
protected:
    void OpenBytes(const std::vector<uint8_t>& bytes)
    {
        const std::string path = dir.file("g.dbf");
        testsupport::WriteFile(path, bytes);
        ASSERT_TRUE(file.TableFile.Open(path));
    }
    dbFoxBASE file;
};

TEST_F(Geometry, RecordCountExcludesTheHeader)
{
    OpenBytes(std::vector<uint8_t>(1000, ' '));
    file.HeaderLength = 100;
    file.RecordLength = 10;
    EXPECT_EQ(file.ComputeRecordCount(), 90);
    file.RecordLength = 0;
    EXPECT_EQ(file.ComputeRecordCount(), 0);
    file.RecordLength = -3;
    EXPECT_EQ(file.ComputeRecordCount(), 0);
    file.RecordLength = 10;
    file.HeaderLength = 2000;
    EXPECT_EQ(file.ComputeRecordCount(), 0);
}

TEST_F(Geometry, RecordLengthRefusesMoreFieldsThanTheFileHasBlocks)
{
    OpenBytes(std::vector<uint8_t>(64, 0));
    file.FieldDescriptors.resize(3);
    file.FieldCount = 3;
    EXPECT_EQ(file.ComputeRecordLength(), -1);
    EXPECT_EQ(file.RecordLength, 0);
    file.FieldCount = -1;
    EXPECT_EQ(file.ComputeRecordLength(), -1);
    file.FieldCount = 2;
    file.FieldDescriptors[0].Length = 5;
    file.FieldDescriptors[1].Length = 255;
    EXPECT_EQ(file.ComputeRecordLength(), 260);
}

TEST_F(Geometry, TerminatorScanFindsOnlyDescriptorBoundaries)
{
    std::vector<uint8_t> bytes(300, 0x41);
    bytes[0] = 0x0D;
    bytes[50] = 0x0D;
    bytes[49] = 0x00;
    bytes[96] = 0x0D;
    OpenBytes(bytes);
    EXPECT_EQ(file.FindHeaderTerminator(), 97);
    EXPECT_EQ(file.TerminatorOffset, 96);
    EXPECT_EQ(file.FieldCountFromTerminator(), 2);
}

TEST_F(Geometry, NoTerminatorLeavesTheOffsetAlone)
{
    OpenBytes(std::vector<uint8_t>(5000, 0));
    EXPECT_EQ(file.FindHeaderTerminator(), 4090);
    EXPECT_EQ(file.TerminatorOffset, 0);
    EXPECT_EQ(file.FieldCountFromTerminator(), -1);
}

TEST_F(Geometry, ShiftWindowDisplacesRecordsFromItsFirstRecordOn)
{
    OpenBytes(std::vector<uint8_t>(10, 0));
    file.HeaderLength = 65;
    file.RecordLength = 11;
    file.FieldDescriptors.resize(2);
    file.FieldDescriptors[0].Length = 4;
    file.FieldDescriptors[1].Length = 6;
    file.ShiftFromRecord = 5;
    file.ShiftBytes = -2;
    EXPECT_EQ(file.FieldPosition(4, 1), 4 * 11 + 65 + 4 + 1);
    EXPECT_EQ(file.FieldPosition(5, 1), 5 * 11 + 65 + 4 + 1 - 2);
    file.ShiftFromRecord = -1;
    EXPECT_EQ(file.FieldPosition(5, 0), 5 * 11 + 65 + 1);
    file.ShiftFromRecord = 0;
    file.ShiftBytes = -100000;
    EXPECT_LT(file.FieldPosition(0, 0), 0);  // the read then yields zeros, never a negative seek
}

TEST_F(Geometry, OwnHeaderOfASecondTable)
{
    DbfFixture table;
    table.fields = {{"A", 'C', 3}, {"B", 'N', 5}};
    table.records = {{"x", "1"}, {"y", "2"}};
    OpenBytes(table.Build());
    EXPECT_TRUE(file.ReadTableHeader());
    EXPECT_EQ(file.TerminatorOffset, 96);
    EXPECT_EQ(file.FieldCount, 2);
    EXPECT_EQ(file.HeaderLength, 97);
    EXPECT_EQ(file.RecordLength, 9);
    EXPECT_EQ(file.RecordCount, 2);
}

TEST_F(Geometry, OwnHeaderWithImplausibleCountsChangesNothing)
{
    DbfFixture table;
    table.fields = {{"A", 'C', 3}};
    table.storedRecordCount = 0;
    OpenBytes(table.Build());
    EXPECT_FALSE(file.ReadTableHeader());
    EXPECT_EQ(file.FieldCount, 0);
    EXPECT_EQ(file.RecordLength, 0);
}

}  // namespace
