#include "ScriptedReader.h"
#include "engine/dbfFoxPro.h"
#include "platform/WindowMessages.h"
#include "support/ForeignReader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>

using nlohmann::json;
using testsupport::FieldSpec;
using testsupport::TempDir;
using Fox = ScriptedReader<dbfFoxPro>;

namespace {

constexpr intptr_t kRange = platform::WM_PROGRESS_SETRANGE;
constexpr intptr_t kPos = platform::WM_PROGRESS_SETPOS;

std::vector<FieldSpec> EveryFoxType()
{
    return {{"NAME", 'C', 10},   {"QTY", 'N', 8, 2}, {"F", 'F', 10, 3}, {"BORN", 'D', 8},  {"SEEN", 'T', 8},
            {"OK", 'L', 1},      {"ID", 'I', 4},     {"R", 'B', 8},     {"PRICE", 'Y', 8, 4}, {"NOTE", 'M', 4},
            {"PIC", 'G', 4},     {"V", 'V', 20},     {"Q", 'Q', 4},     {"A.B[1]", 'P', 4}};
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

TEST(FoxProWriter, SavesEveryTypeAsTheSameValues)
{
    TempDir in, out;
    Fox reader(in, 0x30, EveryFoxType(),
               {{"Knäckebröd", "  12.50", "3.125", "28/03/2018", "3/28/2018  10 : 5 : 0  AM", "T", "-7", "0.1",
                 "1234.5678", "a memo\r\nline", "5", "varchar", "1255", "6"},
                {"", "", "", "", "", "?", "2147483647", "1e+300", "-5.0000", "", "0", "  ", "0", ""},
                {"NULL", "-0.01", "  ", "05/13/2018", "12/30/88 0 : 0 : 0  AM", "f", "x", "y", "", "", "", "NULL ", "", ""}});
    reader.blocks["5"] = {0x00, 0x1A, 0xFF};
    reader.blocks["6"] = {0x89, 'P', 'N', 'G', 0x1A};  // a picture field's block, copied like a general one
    ProgressLog progress;
    reader.NotifyWindow = &progress;
    bool result;
    {
        SaveRun run(out);
        result = reader.SaveAsDbf("/anywhere/orders.dbf");
    }
    EXPECT_TRUE(result) << reader.LastSaveReport.Failure;
    EXPECT_EQ(reader.LastSaveReport.RowsWritten, 3);
    EXPECT_EQ(reader.LastSaveReport.ValuesRefused, 3);  // month 13, "x" and "y"
    EXPECT_EQ(progress.messages, (std::vector<std::vector<intptr_t>> {{kRange, 0, 4}, {kPos, 1, 0}, {kPos, 2, 0}, {kPos, 3, 0}, {kPos, 4, 0}}));
    EXPECT_FALSE(reader.FieldIndexTable);
    EXPECT_TRUE(reader.RowValues.empty());

    const std::string path = (out.path() / "orders.dbf").string();
    const auto table = testsupport::ReadWithForeignReader("dbf", path);
    if (!table)
        GTEST_SKIP() << "python3-dbf is not installed";
    EXPECT_EQ((*table)["version"], 0x30);
    const json& fields = (*table)["fields"];
    const std::vector<std::string> names {"NAME", "QTY", "F", "BORN", "SEEN", "OK", "ID", "R", "PRICE", "NOTE", "PIC", "V", "Q", "AB1"};
    ASSERT_EQ(fields.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(fields[i]["name"].get<std::string>(), Lower(names[i])) << i;  // python-dbf names are lower case
    const json& rows = (*table)["records"];
    ASSERT_EQ(rows.size(), 3u);
    const json first = json::parse(R"(["Knäckebröd", "12.5", "3.125", "2018-03-28", "2018-03-28T10:05:00", true, "-7",
        "0.1", "1234.5678", "a memo\r\nline", "hex:001aff", "varchar", "1255", "hex:89504e471a"])");
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(rows[0][i], first[i]) << names[i];
    // Blank texts are nulls; so is a general field whose block has no bytes.
    const json second = json::parse(R"([null, null, null, null, null, null, "2147483647", "1e+300", "-5.0000", null,
        null, null, "0", null])");
    for (size_t i = 0; i < second.size(); ++i)
        EXPECT_EQ(rows[1][i], second[i]) << names[i];
    EXPECT_EQ(rows[2][0], nullptr);
    EXPECT_EQ(rows[2][1], "-0.01");
    EXPECT_EQ(rows[2][3], nullptr);  // month 13 refused, not read as 13 May
    EXPECT_EQ(rows[2][4], "1899-12-30T00:00:00");
    EXPECT_EQ(rows[2][5], false);
    EXPECT_EQ(rows[2][6], nullptr);
    EXPECT_EQ(rows[2][11], nullptr);
}

TEST(FoxProWriter, AStopInsideARecordKeepsOnlyTheWholeRecordsBeforeIt)
{
    TempDir in, out;
    Fox reader(in, 0x30, {{"A", 'C', 5}, {"B", 'C', 5}}, {{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}});
    reader.BeforeSavingField = StopAt(1, 1);
    ProgressLog progress;
    reader.NotifyWindow = &progress;
    SaveRun run(out);
    EXPECT_TRUE(reader.SaveAsDbf("/x/t.dbf"));
    // Record 1, cut short by the stop, is not stored; record 2 is not started.
    EXPECT_EQ(reader.LastSaveReport.RowsWritten, 1);
    EXPECT_TRUE(reader.LastSaveReport.Stopped);
    EXPECT_EQ(progress.messages, (std::vector<std::vector<intptr_t>> {{kRange, 0, 4}, {kPos, 1, 0}, {kPos, 2, 0}, {kPos, 4, 0}}));
    const auto table = testsupport::ReadWithForeignReader("dbfread", (out.path() / "t.dbf").string());
    if (!table)
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ((*table)["records"], json::parse(R"([["a1", "b1"]])"));
}

TEST(FoxProWriter, RunFlagDownBeforeTheFirstRecordLeavesAnEmptyTable)
{
    TempDir in, out;
    Fox reader(in, 0x30, {{"A", 'C', 5}}, {{"a"}, {"b"}});
    ProgressLog progress;
    reader.NotifyWindow = &progress;
    theApp.OutputFolderPath = out.path().string();
    theApp.SetRunningFlag(0);
    EXPECT_TRUE(reader.WriteTableViaVfpOleDb(out.path().string(), "t", "Create TABLE  [t]([A] Character(5))"));
    EXPECT_EQ(reader.reads, 0);
    EXPECT_EQ(progress.messages, (std::vector<std::vector<intptr_t>> {{kRange, 0, 3}, {kPos, 3, 0}}));
    EXPECT_TRUE(std::filesystem::exists(out.path() / "t.dbf"));
}

TEST(FoxProWriter, ATableThatExistsIsAFailedSave)
{
    TempDir in, out;
    testsupport::WriteFile((out.path() / "t.dbf").string(), {0x30});
    Fox reader(in, 0x30, {{"A", 'C', 5}}, {{"a"}});
    ProgressLog progress;
    reader.NotifyWindow = &progress;
    SaveRun run(out);
    EXPECT_FALSE(reader.SaveAsDbf("/x/t.dbf"));
    EXPECT_EQ(progress.messages, (std::vector<std::vector<intptr_t>> {{kPos, 2, 0}}));
    // The failure names the file that was in the way and why.
    EXPECT_NE(reader.LastSaveReport.Failure.find("t.dbf: File exists"), std::string::npos) << reader.LastSaveReport.Failure;
    EXPECT_EQ(testsupport::ReadFile((out.path() / "t.dbf").string()), (std::vector<uint8_t> {0x30}));
}

TEST(FoxProWriter, AFolderThatIsMissingIsAFailedSave)
{
    TempDir in, out;
    Fox reader(in, 0x30, {{"A", 'C', 5}}, {{"a"}});
    theApp.OutputFolderPath = (out.path() / "missing").string();
    theApp.SetRunningFlag(1);
    EXPECT_FALSE(reader.SaveAsDbf("/x/t.dbf"));
    theApp.SetRunningFlag(0);
}

TEST(FoxProWriter, AFolderWithASemicolonStaysOneFolder)
{
    TempDir in, out;
    const auto folder = out.path() / "a;Provider=x";
    std::filesystem::create_directory(folder);
    Fox reader(in, 0x30, {{"A", 'C', 5}}, {{"a"}});
    theApp.OutputFolderPath = folder.string();
    theApp.SetRunningFlag(1);
    EXPECT_TRUE(reader.SaveAsDbf("/x/t].dbf"));
    theApp.SetRunningFlag(0);
    EXPECT_TRUE(std::filesystem::exists(folder / "t].dbf"));
}

TEST(FoxProWriter, TextToVariantFollowsItsCodes)
{
    dbfFoxPro reader;
    using dbengine::Variant;
    EXPECT_EQ(reader.TextToVariant("", 18), Variant::MakeText(""));
    EXPECT_EQ(reader.TextToVariant(" 42", 9), Variant::MakeText(" 42"));
    EXPECT_EQ(reader.TextToVariant("True", 2), Variant::MakeText("1"));
    EXPECT_EQ(reader.TextToVariant("False", 2), Variant::MakeText("0"));
    EXPECT_EQ(reader.TextToVariant("yes", 2), Variant());
    EXPECT_EQ(reader.TextToVariant("x", 12), Variant::MakeText(""));
    EXPECT_EQ(reader.TextToVariant("x", 15), Variant::MakeText("{x}"));
    EXPECT_EQ(reader.TextToVariant("x", 16), Variant());
    EXPECT_EQ(reader.TextToVariant("x", 25), Variant::MakeNull());
    EXPECT_EQ(reader.TextToVariant("x", 35), Variant::MakeNull());
    EXPECT_EQ(reader.TextToVariant("Grüße €", 26), Variant::MakeText("Grüße €"));
    EXPECT_EQ(reader.TextToVariant("日本", 26), Variant::MakeText("??"));  // not in the ANSI code page
}

// Values at the edges of what their columns hold: currency at both ends of its range,
// and 'F' values whose stored exponent, read as a double, gives a text of hundreds of
// digits (kept as the shortest text of that double). Each reader we did not write
// reads every one back.
TEST(FoxProWriter, RefusesNoValueAtTheEdgesOfItsColumns)
{
    auto writtenOut = [](double value) {
        char text[400];
        return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr);
    };
    TempDir in, out;
    Fox reader(in, 0x30, {{"PRICE", 'Y', 8, 4}, {"F", 'F', 10, 2}, {"WIDE", 'F', 20, 2}},
               {{"922337203685477.5807", writtenOut(1.5e300), "123456789012345678.12"},
                {"-922337203685477.5808", "-1234567.50", writtenOut(-1.7976931348623157e308)},
                {"0.0001", "0.00", "0.00"}});
    {
        SaveRun run(out);
        ASSERT_TRUE(reader.SaveAsDbf("/x/edges.dbf")) << reader.LastSaveReport.Failure;
    }
    EXPECT_EQ(reader.LastSaveReport.ValuesRefused, 0);
    // (Both readers give numeric values as Python floats: the 20 digits stored in WIDE
    // come back as the nearest float.)
    const json want = json::parse(R"([["922337203685477.5807", "1.5e+300", "1.2345678901234568e+17"],
                                      ["-922337203685477.5808", "-1234567.5", "-1.7976931348623157e+308"],
                                      ["0.0001", "0.0", "0.0"]])");
    int readers = 0;
    for (const char* name : {"dbfread", "dbf"}) {
        const auto table = testsupport::ReadWithForeignReader(name, (out.path() / "edges.dbf").string());
        if (!table)
            continue;
        ++readers;
        EXPECT_EQ((*table)["records"], want) << name;
    }
    if (readers == 0)
        GTEST_SKIP() << "neither python3-dbfread nor python3-dbf is installed";
}
