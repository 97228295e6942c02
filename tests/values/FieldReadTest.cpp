// Which bytes a value text is made of: field positions, the shift window, the ends of
// the file, and fields that do not exist.
#include "ReaderFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

using testsupport::DbfFixture;
using valuetests::ReaderKind;

namespace {

class FieldReadTest : public ::testing::TestWithParam<ReaderKind> {
protected:
    // Ten records of two character fields: "A<r>" and "B<r>".
    std::unique_ptr<DbfBaseClass> TenRecords(bool endOfFileByte = true)
    {
        DbfFixture table;
        table.version = GetParam() == ReaderKind::FoxPro ? 0x30 : 0x03;
        table.fields = {{"FIRST", 'C', 3}, {"SECOND", 'C', 3}};
        for (int r = 0; r < 10; ++r)
            table.records.push_back({"A" + std::to_string(r) + "x", "B" + std::to_string(r) + "y"});
        table.endOfFileByte = endOfFileByte;
        return valuetests::OpenReader(GetParam(), table, dir.file("t.dbf"));
    }
    testsupport::TempDir dir;
};

TEST_P(FieldReadTest, ReadsEachFieldAtItsPosition)
{
    auto reader = TenRecords();
    EXPECT_EQ(reader->GetFieldText(0, 0), "A0x");
    EXPECT_EQ(reader->GetFieldText(9, 1), "B9y");
    EXPECT_EQ(reader->GetFieldText(4, 1), "B4y");
    EXPECT_EQ(reader->GetFieldText(4, 0), "A4x");
}

TEST_P(FieldReadTest, FieldsThatDoNotExistGiveEmptyTexts)
{
    auto reader = TenRecords();
    EXPECT_EQ(reader->GetFieldText(0, 2), "");
    EXPECT_EQ(reader->GetFieldText(0, -1), "");
    reader->FieldDescriptors[1].Length = 0;
    EXPECT_EQ(reader->GetFieldText(0, 1), "");
    reader->FieldDescriptors.clear();
    EXPECT_EQ(reader->GetFieldText(0, 0), "");
}

TEST_P(FieldReadTest, ShiftWindowDisplacesRecordsFromItsFirstRecordOn)
{
    auto reader = TenRecords();
    reader->ShiftFromRecord = 5;
    reader->ShiftBytes = -2;
    EXPECT_EQ(reader->GetFieldText(4, 1), "B4y");
    // Two bytes earlier: the last two bytes of field 0 and the first of field 1.
    EXPECT_EQ(reader->GetFieldText(5, 1), "5xB");
    EXPECT_EQ(reader->GetFieldText(9, 1), "9xB");
    reader->ShiftFromRecord = -1;
    EXPECT_EQ(reader->GetFieldText(9, 1), "B9y");
}

TEST_P(FieldReadTest, ReadsBeforeTheFileStartAreZeros)
{
    auto reader = TenRecords();
    reader->ShiftFromRecord = 0;
    reader->ShiftBytes = -100000;
    EXPECT_EQ(reader->GetFieldText(0, 0), "");
    EXPECT_EQ(reader->GetFieldText(9, 1), "");
    EXPECT_EQ(reader->GetFieldText(-5, 0), "");
}

TEST_P(FieldReadTest, BytesPastTheEndOfTheFileAreZeros)
{
    auto reader = TenRecords(false);
    EXPECT_EQ(reader->GetFieldText(10, 0), "");
    EXPECT_EQ(reader->GetFieldText(2000000000, 1), "");
    // The last record cut in its second field: the bytes that are there, then zeros.
    ASSERT_EQ(truncate(dir.file("t.dbf").c_str(), reader->HeaderLength + 9 * reader->RecordLength + 5), 0);
    reader->TableFile.Open(dir.file("t.dbf"));
    EXPECT_EQ(reader->GetFieldText(9, 0), "A9x");
    EXPECT_EQ(reader->GetFieldText(9, 1), "B");
}

TEST_P(FieldReadTest, ReopenedFileIsReadAfresh)
{
    auto reader = TenRecords();
    EXPECT_EQ(reader->GetFieldText(3, 0), "A3x");
    DbfFixture other;
    other.version = GetParam() == ReaderKind::FoxPro ? 0x30 : 0x03;
    other.fields = {{"FIRST", 'C', 3}, {"SECOND", 'C', 3}};
    other.records.assign(10, {"new", "one"});
    reader->TableFile.Close();
    other.WriteTo(dir.file("t.dbf"));
    ASSERT_TRUE(reader->TableFile.Open(dir.file("t.dbf")));
    EXPECT_EQ(reader->GetFieldText(3, 0), "new");
    reader->TableFile.Close();
    EXPECT_EQ(reader->GetFieldText(3, 0), "");
}

INSTANTIATE_TEST_SUITE_P(BothReaders, FieldReadTest, ::testing::Values(ReaderKind::FoxPro, ReaderKind::Dbase),
                         [](const auto& info) { return info.param == ReaderKind::FoxPro ? "FoxPro" : "Dbase"; });

}  // namespace
