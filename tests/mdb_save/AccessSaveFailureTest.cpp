// The Access save's second creation attempt, the "R_" table, the stops of the run flag,
// and the failures that reach the caller.
#include "AccessSaveFixture.h"

#include "dbengine/Errors.h"
#include "support/DaoErrorOf.h"
#include "support/ForeignReader.h"
#include "support/MdbReader.h"

#include <filesystem>

using testsupport::DaoErrorOf;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Drops the run flag when the position 0 arrives: after the table is made, before the
// first record.
struct StopAtFirstPosition : ProgressLog {
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        if (message == platform::WM_PROGRESS_SETPOS && wParam == 0)
            theApp.SetRunningFlag(0);
        return ProgressLog::Send(message, wParam, lParam);
    }
};

}  // namespace

TEST_F(AccessSaveTest, AnExistingDatabaseIsLeftAndTheNewOneGetsAnRBeforeItsName)
{
    WriteFile(DatabasePath(), {'k', 'e', 'e', 'p'});
    Dbase reader(in, 0x03, {{"A", 'C', 3}}, {{"abc"}});
    ASSERT_TRUE(Save(reader));
    EXPECT_EQ(reader.LastSaveReport.DatabasePath, out.file("RSOURCE.MDB"));
    EXPECT_EQ(ReadFile(DatabasePath()), (std::vector<uint8_t> {'k', 'e', 'e', 'p'}));
    REQUIRE_MDBTOOLS();
    EXPECT_EQ(jettest::MdbExport(out.file("RSOURCE.MDB"), "people").size(), 2u);
}

TEST_F(AccessSaveTest, WhenTheAlternativeExistsTooTheFailureReachesTheCaller)
{
    WriteFile(DatabasePath(), {'k'});
    WriteFile(out.file("RSOURCE.MDB"), {'r'});
    Dbase reader(in, 0x03, {{"A", 'C', 3}}, {{"abc"}});
    EXPECT_EQ(DaoErrorOf([&] { Save(reader); }), dbengine::kDaoFileExists);
    EXPECT_TRUE(progress.messages.empty());
    EXPECT_EQ(ReadFile(DatabasePath()), (std::vector<uint8_t> {'k'}));
    EXPECT_EQ(ReadFile(out.file("RSOURCE.MDB")), (std::vector<uint8_t> {'r'}));
}

TEST_F(AccessSaveTest, AnyOtherCreationFailureTriesThePathArgumentWhichNeverOverwritesTheSource)
{
    Dbase reader(in, 0x03, {{"A", 'C', 3}}, {{"abc"}});
    Prepare(reader);
    const auto source = ReadFile(reader.Path());
    SaveRun run(out);
    theApp.OutputFolderPath = out.file("missing");
    // Both attempts fail; the failure told is the database's own, not the source's.
    std::string failure;
    EXPECT_EQ(DaoErrorOf([&] { reader.SaveAsMdb(reader.Path(), std::string()); }, &failure), dbengine::kDaoDiskIo);
    EXPECT_NE(failure.find(out.file("missing/SOURCE.MDB")), std::string::npos) << failure;
    EXPECT_NE(failure.find("No such file or directory"), std::string::npos) << failure;
    EXPECT_EQ(ReadFile(reader.Path()), source);
    EXPECT_TRUE(progress.messages.empty());
    // A path argument that names no file becomes the database.
    EXPECT_TRUE(reader.SaveAsMdb(out.file("people.dbf"), std::string()));
    EXPECT_EQ(reader.LastSaveReport.DatabasePath, out.file("people.dbf"));
}

TEST_F(AccessSaveTest, ATableNameTheDatabaseRefusesGivesTheTableR_)
{
    Fox reader(in, 0x30, {{"A", 'C', 3}}, {{"abc"}});
    ASSERT_TRUE(Save(reader, "my.orders.dbf"));
    EXPECT_TRUE(std::filesystem::exists(out.file("EXR_.dbf")));
    REQUIRE_MDBTOOLS();
    EXPECT_EQ(jettest::MdbTables(DatabasePath()), std::vector<std::string> {"R_"});
    EXPECT_EQ(Export("R_")[1], std::vector<std::string> {"abc"});
}

TEST_F(AccessSaveTest, ATableWithoutFieldsCannotBeCreatedAndSendsNoProgress)
{
    Fox reader(in, 0x30, {}, {{}, {}});
    EXPECT_FALSE(Save(reader));
    EXPECT_FALSE(reader.LastSaveReport.Failure.empty());
    EXPECT_TRUE(progress.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(DatabasePath()));  // a failed save takes its database back
}

TEST_F(AccessSaveTest, ACopyTheEngineRefusesLeavesTheFolderAndTheResultTrue)
{
    WriteFile(out.file("EXpeople.dbf"), {0x03});
    Dbase reader(in, 0x03, {{"A", 'C', 3}}, {{"abc"}});
    ASSERT_TRUE(Save(reader));
    EXPECT_FALSE(reader.LastSaveReport.CopyFailure.empty());
    EXPECT_EQ(ReadFile(out.file("EXpeople.dbf")), (std::vector<uint8_t> {0x03}));
    EXPECT_FALSE(std::filesystem::exists(out.file("EXpeople.dbt")));
}

TEST_F(AccessSaveTest, APathWithoutAFolderMakesNoCopy)
{
    Dbase reader(in, 0x03, {{"A", 'C', 3}}, {{"abc"}});
    Prepare(reader);
    SaveRun run(out);
    EXPECT_TRUE(reader.SaveAsMdb("people.dbf", std::string()));
    EXPECT_FALSE(reader.LastSaveReport.CopyFailure.empty());
    EXPECT_FALSE(std::filesystem::exists("EXpeople.dbf"));
    EXPECT_EQ(reader.LastSaveReport.RowsWritten, 1);
}

TEST_F(AccessSaveTest, AStopBeforeTheFirstRecordStoresNoRowButStillCopies)
{
    StopAtFirstPosition stopping;
    Fox reader(in, 0x30, {{"A", 'C', 3}}, {{"a"}, {"b"}});
    Prepare(reader);
    reader.NotifyWindow = &stopping;
    SaveRun run(out);
    EXPECT_TRUE(reader.SaveAsMdb(out.file("people.dbf"), std::string()));
    EXPECT_EQ(stopping.messages, (Messages {{kRange, 0, 3}, {kPos, 0, 0}, {kPos, 3, 0}}));
    EXPECT_EQ(reader.LastSaveReport.RowsWritten, 0);
    EXPECT_TRUE(reader.LastSaveReport.Stopped);
    EXPECT_TRUE(std::filesystem::exists(out.file("EXpeople.dbf")));
}

// A stop inside the second record, before its first field is read. The FoxPro-family
// reader sees it before the next field, the dBASE-family one only after the record's last
// field; either way the record it cut short is not stored, in the database or the copy.
struct StopCase {
    const char* name;
    std::unique_ptr<DbfBaseClass> (*reader)(const testsupport::TempDir& in);
};

std::ostream& operator<<(std::ostream& out, const StopCase& c) { return out << c.name; }

template <typename Reader, uint8_t version>
std::unique_ptr<DbfBaseClass> StoppingInRecord2(const testsupport::TempDir& in)
{
    const std::vector<testsupport::FieldSpec> fields {{"A", 'C', 3}, {"B", 'C', 3}};
    auto reader = std::make_unique<Reader>(in, version, fields,
                                           std::vector<std::vector<std::string>> {{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}});
    reader->BeforeSavingField = StopAt(1, 0);
    return reader;
}

class AccessSaveStops : public AccessSaveTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(AccessSaveStops, InsideARecordKeepOnlyTheWholeRecordsBeforeIt)
{
    const StopCase& c = GetParam();
    const auto reader = c.reader(in);
    ASSERT_TRUE(Save(*reader));
    EXPECT_EQ(progress.messages, (Messages {{kRange, 0, 4}, {kPos, 0, 0}, {kPos, 1, 0}, {kPos, 2, 0}, {kPos, 4, 0}}));
    EXPECT_EQ(reader->LastSaveReport.RowsWritten, 1);
    EXPECT_TRUE(reader->LastSaveReport.Stopped);
    const auto copy = Copy();
    if (copy) {
        EXPECT_EQ((*copy)["records"], nlohmann::json::parse(R"([["a1", "b1"]])"));
    }
    REQUIRE_MDBTOOLS();
    for (const auto& [name, rows] : jettest::RowsFromEveryReader(DatabasePath(), "people"))
        EXPECT_EQ(rows, (std::vector<std::vector<std::string>> {{"A", "B"}, {"a1", "b1"}})) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Readers, AccessSaveStops,
    ::testing::Values(StopCase {"VisualFoxPro", StoppingInRecord2<Fox, 0x30>},
                      StopCase {"Dbase", StoppingInRecord2<Dbase, 0x03>}),
    [](const auto& info) { return std::string(info.param.name); });
