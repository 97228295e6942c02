#include "ScriptedReader.h"
#include "engine/dbFoxBASE.h"
#include "platform/WindowMessages.h"
#include "support/ForeignReader.h"

#include <gtest/gtest.h>

using nlohmann::json;
using testsupport::FieldSpec;
using testsupport::TempDir;
using Dbase = ScriptedReader<dbFoxBASE>;

namespace {

constexpr intptr_t kRange = platform::WM_PROGRESS_SETRANGE;
constexpr intptr_t kPos = platform::WM_PROGRESS_SETPOS;

}  // namespace

TEST(DbaseWriter, SavesEveryTypeAsTheSameValues)
{
    TempDir in, out;
    Dbase reader(in, 0x8B,
                 {{"NAME", 'C', 10}, {"QTY", 'N', 8, 2}, {"F", 'F', 10, 3}, {"BORN", 'D', 8}, {"OK", 'L', 1},
                  {"NOTE", 'M', 10}, {"PIC", 'G', 10}, {"X", 'X', 10}},
                 {{"Ann       ", "   12.50", "     3.125", "03/28/2018", "T", "a memo", "         5", "         7"},
                  {"", "        ", "          ", "  /  /    ", "?", "", "", ""},
                  {"  lead    ", "  -0.01", "abc", "13/28/2018", "n", "x", "", ""}});
    reader.blocks["         5"] = {0x01, 0x02, 0xFF};
    ProgressLog progress;
    reader.NotifyWindow = &progress;
    bool result;
    {
        SaveRun run(out);
        result = reader.SaveAsDbf("/x/people.dbf");
    }
    EXPECT_TRUE(result) << reader.LastSaveReport.Failure;
    EXPECT_EQ(reader.LastSaveReport.RowsWritten, 3);
    EXPECT_EQ(reader.LastSaveReport.ValuesRefused, 2);  // "abc" and month 13
    EXPECT_EQ(progress.messages,
              (std::vector<std::vector<intptr_t>> {{kRange, 0, 4}, {kPos, 0, 0}, {kPos, 1, 0}, {kPos, 2, 0}, {kPos, 3, 0}, {kPos, 4, 0}}));

    const std::string path = (out.path() / "people.dbf").string();
    const auto table = testsupport::ReadWithForeignReader("dbfread", path);
    if (!table)
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ((*table)["version"], 0x8B);
    const json& fields = (*table)["fields"];
    EXPECT_EQ(fields[2]["type"], "F");  // a dBASE IV float stays a number
    EXPECT_EQ(fields[7]["type"], "M");  // an unknown letter is a memo, as the map says, holding its text
    const json& rows = (*table)["records"];
    ASSERT_EQ(rows.size(), 3u);
    const json first = json::parse(R"(["Ann", "12.5", "3.125", "2018-03-28", true, "a memo", "hex:0102ff", "         7"])");
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(rows[0][i], first[i]) << i;
    EXPECT_EQ(rows[1][0], "");
    EXPECT_EQ(rows[1][1], nullptr);
    EXPECT_EQ(rows[1][3], nullptr);
    EXPECT_EQ(rows[1][4], nullptr);  // unknown stays unknown ('?')
    EXPECT_EQ(rows[2][0], "  lead");
    EXPECT_EQ(rows[2][1], "-0.01");
    EXPECT_EQ(rows[2][2], nullptr);
    EXPECT_EQ(rows[2][3], nullptr);
    EXPECT_EQ(rows[2][4], false);
}

TEST(DbaseWriter, SavesTheReadersRecordCount)
{
    TempDir in, out;
    Dbase reader(in, 0x03, {{"A", 'C', 3}}, {{"a"}, {"b"}, {"c"}});
    reader.RecordCount = 2;  // the count the open steps gave, as the preview and the other writers take it
    SaveRun run(out);
    EXPECT_TRUE(reader.SaveAsDbf("/x/t.dbf"));
    EXPECT_EQ(reader.LastSaveReport.RowsWritten, 2);
}

TEST(DbaseWriter, AStopInsideARecordKeepsOnlyTheWholeRecordsBeforeIt)
{
    TempDir in, out;
    Dbase reader(in, 0x03, {{"A", 'C', 3}, {"B", 'C', 3}}, {{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}});
    reader.BeforeSavingField = StopAt(1, 0);
    ProgressLog progress;
    reader.NotifyWindow = &progress;
    SaveRun run(out);
    EXPECT_TRUE(reader.SaveAsDbf("/x/t.dbf"));
    EXPECT_EQ(reader.LastSaveReport.RowsWritten, 1);
    EXPECT_TRUE(reader.LastSaveReport.Stopped);
    EXPECT_EQ(progress.messages,
              (std::vector<std::vector<intptr_t>> {{kRange, 0, 4}, {kPos, 0, 0}, {kPos, 1, 0}, {kPos, 2, 0}, {kPos, 4, 0}}));
    const auto table = testsupport::ReadWithForeignReader("dbfread", (out.path() / "t.dbf").string());
    if (!table)
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ((*table)["records"], json::parse(R"([["a1", "b1"]])"));
}

TEST(DbaseWriter, ATableThatExistsIsAFailedSaveWithoutProgress)
{
    TempDir in, out;
    testsupport::WriteFile((out.path() / "t.dbf").string(), {0x03});
    Dbase reader(in, 0x03, {{"A", 'C', 3}}, {{"a"}});
    ProgressLog progress;
    reader.NotifyWindow = &progress;
    SaveRun run(out);
    EXPECT_FALSE(reader.SaveAsDbf("/x/t.dbf"));
    EXPECT_TRUE(progress.messages.empty());
    // The failure names the file that was in the way and why.
    EXPECT_NE(reader.LastSaveReport.Failure.find("t.dbf: File exists"), std::string::npos) << reader.LastSaveReport.Failure;
    EXPECT_EQ(testsupport::ReadFile((out.path() / "t.dbf").string()), (std::vector<uint8_t> {0x03}));
}
