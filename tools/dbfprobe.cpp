// Command-line probe of the table engine for end-to-end tests: runs the steps of the
// Open command without a display and prints what they found as JSON Lines.
//
//   dbfprobe show TABLE [--schema TABLE2] [--codepage N] [--shift RECORD:BYTES]
//   dbfprobe save TABLE --to FOLDER --as dbf|mdb [--schema TABLE2] [--codepage N] [--shift RECORD:BYTES]
//                 [--stop-at RECORD:FIELD]
//
// show prints one object with the reader, version and geometry and the fields, then one
// array of value texts per record. save runs the writer as the Save command does (run
// flag set, output folder stored; the DBF writers are given the table's own path, the
// Access writer the path of the table's file name in the output folder, so that its
// dBASE copy goes there too) and prints one object: the result, the progress messages
// received, the counts of rows written and rows and values refused, and whether the run
// was stopped; for mdb also the database's path and what its dBASE copy wrote.
// --stop-at drops the run flag, as the Stop command does, when the writer is about to
// read that field of that record (both counted from 0). An open failure prints the user's
// message on stderr and exits with 2; a usage error exits with 1. Text is read in the ANSI
// code page of the user's locale (LC_ALL, LC_CTYPE, LANG), or in the one --codepage names.
#include "engine/TableSession.h"
#include "engine/dbfFoxPro.h"
#include "platform/CodePage.h"
#include "platform/LocaleCodePage.h"
#include "platform/SharedAppState.h"

#include "platform/MessageTarget.h"
#include "platform/WindowMessages.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace {

using Json = nlohmann::json;

constexpr const char* kNoSchemaMessage = "please select another dbf file to gather required information";
constexpr const char* kBadSchemaTableMessage =
    "Please select another file to recover data as selected file has not a valid schema";

struct Options {
    std::string command;
    std::string table;
    std::string outputFolder;
    std::string outputFormat;
    std::string schema;
    int codePage = 0;
    bool shift = false;
    int shiftRecord = 0;
    int shiftBytes = 0;
    bool stop = false;
    int stopRecord = 0;
    int stopField = 0;
};

// The two numbers of a "A:B" option value; false when it is not of that form.
bool ParsePair(const std::string& value, int& first, int& second)
{
    const auto colon = value.find(':');
    if (colon == std::string::npos)
        return false;
    first = std::stoi(value.substr(0, colon));
    second = std::stoi(value.substr(colon + 1));
    return true;
}

int Usage()
{
    std::cerr << "usage: dbfprobe show TABLE [--schema TABLE2] [--codepage N] [--shift RECORD:BYTES]\n"
                 "       dbfprobe save TABLE --to FOLDER --as dbf|mdb [--schema TABLE2] [--codepage N] [--shift RECORD:BYTES]\n"
                 "                     [--stop-at RECORD:FIELD]\n";
    return 1;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    if (argc < 3 || (std::strcmp(argv[1], "show") != 0 && std::strcmp(argv[1], "save") != 0))
        return false;
    options.command = argv[1];
    options.table = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        try {
            if (arg == "--schema") {
                options.schema = value;
            } else if (arg == "--to" && options.command == "save") {
                options.outputFolder = value;
            } else if (arg == "--as" && options.command == "save" && (value == "dbf" || value == "mdb")) {
                options.outputFormat = value;
            } else if (arg == "--codepage") {
                options.codePage = std::stoi(value);
            } else if (arg == "--shift") {
                options.shift = ParsePair(value, options.shiftRecord, options.shiftBytes);
                if (!options.shift)
                    return false;
            } else if (arg == "--stop-at" && options.command == "save") {
                options.stop = ParsePair(value, options.stopRecord, options.stopField);
                if (!options.stop)
                    return false;
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    if (options.command == "save" && (options.outputFolder.empty() || options.outputFormat.empty()))
        return false;
    return true;
}

void PrintLine(const Json& value)
{
    const std::string line = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// Keeps the progress messages a writer sends. A long run keeps its first and last
// messages and counts the ones between.
class ProgressRecorder : public platform::MessageTarget {
public:
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        const char* name = message == platform::WM_PROGRESS_SETRANGE ? "SETRANGE"
                           : message == platform::WM_PROGRESS_SETPOS ? "SETPOS"
                                                                      : "OTHER";
        Json entry = {name, wParam, lParam};
        ++count_;
        if (head_.size() < kKept)
            head_.push_back(entry);
        else
            tail_.push_back(entry);
        if (tail_.size() > kKept)
            tail_.pop_front();
        return 0;
    }

    Json ToJson() const
    {
        Json messages = head_;
        for (const auto& entry : tail_)
            messages.push_back(entry);
        return {{"count", count_}, {"messages", messages}, {"omitted", count_ - messages.size()}};
    }

private:
    static constexpr size_t kKept = 1000;
    Json head_ = Json::array();
    std::deque<Json> tail_;
    size_t count_ = 0;
};

int Save(DbfBaseClass& reader, const Options& options)
{
    // The object tree applies the reader's type-word map to every field when a table is
    // opened, before any save.
    for (size_t i = 0; i < reader.FieldDescriptors.size(); ++i)
        reader.GetFieldTypeName(static_cast<int>(i));
    ProgressRecorder progress;
    reader.NotifyWindow = &progress;
    if (options.stop) {
        reader.BeforeSavingField = [&options](int record, int field) {
            if (record == options.stopRecord && field == options.stopField)
                theApp.SetRunningFlag(0);
        };
    }
    theApp.OutputFolderPath = options.outputFolder;
    theApp.SetRunningFlag(1);
    Json report;
    try {
        // The Access save puts its dBASE copy in the folder of the path it is given: the
        // output folder, with the table named after the source.
        const bool result = options.outputFormat == "dbf"
                                ? reader.SaveAsDbf(theApp.SourceTablePath)
                                : reader.SaveAsMdb(theApp.OutputFolderPath + kPathSeparator
                                                       + CDorvaneAppState::GetFileNameFromPath(theApp.SourceTablePath),
                                                   std::string());
        report["result"] = result;
    } catch (const std::exception& error) {
        report["result"] = nullptr;
        report["exception"] = error.what();
    }
    theApp.SetRunningFlag(0);
    reader.NotifyWindow = nullptr;
    const SaveReport& saved = reader.LastSaveReport;
    report["progress"] = progress.ToJson();
    report["rows_written"] = saved.RowsWritten;
    report["rows_refused"] = saved.RowsRefused;
    report["values_refused"] = saved.ValuesRefused;
    report["logicals_unknown"] = saved.LogicalsUnknown;
    report["stopped"] = saved.Stopped;
    if (!saved.Failure.empty())
        report["failure"] = saved.Failure;
    if (options.outputFormat == "mdb") {
        report["database"] = saved.DatabasePath;
        report["copy"] = {{"rows_written", saved.CopyRowsWritten}, {"values_refused", saved.CopyValuesRefused}};
        if (!saved.CopyFailure.empty())
            report["copy"]["failure"] = saved.CopyFailure;
    }
    PrintLine(report);
    return report["result"] == true ? 0 : 3;
}


int Fail(const std::string& message)
{
    std::cerr << message << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return Usage();
    // The code page of the user's locale, unless --codepage names another.
    if (options.codePage == 0) {
        platform::UseUserLocaleAnsiCodePage();
    } else if (!platform::SetAnsiCodePage(options.codePage)) {
        std::cerr << "unknown code page " << options.codePage << '\n';
        return 1;
    }

    // The file dialogs give full paths; the database is named after the text after the
    // path's last separator. A path that has no full form (an empty one) is kept as given
    // and fails to open like any other file that cannot be opened.
    std::error_code noFullPath;
    const std::filesystem::path fullPath = std::filesystem::absolute(options.table, noFullPath);
    theApp.SourceTablePath = noFullPath ? options.table : fullPath.string();
    theApp.SchemaTablePath = options.schema;
    theApp.SetRunningFlag(1);

    TableSession session;
    if (!session.CreateTableReader())
        return Fail(session.LastMessage.empty() ? TableSession::kCannotOpenFile : session.LastMessage);
    if (!session.LoadTableSchema()) {
        if (theApp.SchemaTablePath.empty())
            return Fail(kNoSchemaMessage);
        if (!session.LoadSchemaFromSecondFile(theApp.SchemaTablePath))
            return Fail(kBadSchemaTableMessage);
    }

    DbfBaseClass& reader = *session.TableReader;
    if (options.shift) {
        reader.ShiftFromRecord = options.shiftRecord;
        reader.ShiftBytes = options.shiftBytes;
    }

    if (options.command == "save")
        return Save(reader, options);

    Json fields = Json::array();
    for (size_t i = 0; i < reader.FieldDescriptors.size(); ++i) {
        const std::string typeName = reader.GetFieldTypeName(static_cast<int>(i));
        const DbfFieldDescriptor& field = reader.FieldDescriptors[i];
        fields.push_back({{"name", field.NameText()},
                          {"type", std::string(1, field.Type)},
                          {"length", field.Length},
                          {"decimals", field.DecimalCount},
                          {"flags", field.FieldFlags},
                          {"type_name", typeName}});
    }
    PrintLine({{"reader", dynamic_cast<dbfFoxPro*>(&reader) ? "dbfFoxPro" : "dbFoxBASE"},
               {"version", TableSession::GetVersionText(session.HeaderCopy.Version)},
               {"stored_records", session.HeaderCopy.RecordCount},
               {"field_count", reader.FieldCount},
               {"record_count", reader.RecordCount},
               {"record_length", reader.RecordLength},
               {"header_length", reader.HeaderLength},
               {"fields", fields}});

    if (reader.FieldDescriptors.empty())
        return 0;
    const int rows = reader.RecordCount;
    const int columns = std::min<int>(reader.FieldCount, static_cast<int>(reader.FieldDescriptors.size()));
    const NullFlags nulls = reader.NullLayout();
    for (int record = 0; record < rows; ++record) {
        Json row = Json::array();
        for (int field = 0; field < columns; ++field)
            row.push_back(reader.ShownFieldText(record, field, nulls));
        PrintLine(row);
    }
    return 0;
}
