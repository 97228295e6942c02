// Command-line probe of the table engine for end-to-end tests: runs the steps of the
// Open command without a display and prints what they found as JSON Lines.
//
//   dbfprobe show TABLE [--schema TABLE2] [--codepage N] [--shift RECORD:BYTES]
//
// Prints one object with the reader, version and geometry and the fields, then one
// array of value texts per record. An open failure prints the user's message on stderr
// and exits with 2; a usage error exits with 1.
#include "engine/TableSession.h"
#include "engine/dbfFoxPro.h"
#include "platform/CodePage.h"
#include "platform/SharedAppState.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

using Json = nlohmann::json;

constexpr const char* kNoSchemaMessage = "please select another dbf file to gather required information";
constexpr const char* kBadSchemaTableMessage =
    "Please select another file to recover data as selected file has not a valid schema";

struct Options {
    std::string table;
    std::string schema;
    int codePage = 0;
    bool shift = false;
    int shiftRecord = 0;
    int shiftBytes = 0;
};

int Usage()
{
    std::cerr << "usage: dbfprobe show TABLE [--schema TABLE2] [--codepage N] [--shift RECORD:BYTES]\n";
    return 1;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    if (argc < 3 || std::strcmp(argv[1], "show") != 0)
        return false;
    options.table = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        try {
            if (arg == "--schema") {
                options.schema = value;
            } else if (arg == "--codepage") {
                options.codePage = std::stoi(value);
            } else if (arg == "--shift") {
                const auto colon = value.find(':');
                if (colon == std::string::npos)
                    return false;
                options.shift = true;
                options.shiftRecord = std::stoi(value.substr(0, colon));
                options.shiftBytes = std::stoi(value.substr(colon + 1));
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

void PrintLine(const Json& value)
{
    const std::string line = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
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
    if (options.codePage != 0 && !platform::SetAnsiCodePage(options.codePage)) {
        std::cerr << "unknown code page " << options.codePage << '\n';
        return 1;
    }

    theApp.SourceTablePath = options.table;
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

    Json fields = Json::array();
    for (size_t i = 0; i < reader.FieldDescriptors.size(); ++i) {
        const std::string typeName = reader.GetFieldTypeName(static_cast<int>(i));
        const DbfFieldDescriptor& field = reader.FieldDescriptors[i];
        fields.push_back({{"name", field.NameText()},
                          {"type", std::string(1, field.Type)},
                          {"length", field.Length},
                          {"decimals", field.DecimalCount},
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
    const int rows = std::min(reader.RecordCount, reader.ComputeRecordCount());
    const int columns = std::min<int>(reader.FieldCount, static_cast<int>(reader.FieldDescriptors.size()));
    for (int record = 0; record < rows; ++record) {
        Json row = Json::array();
        for (int field = 0; field < columns; ++field)
            row.push_back(reader.GetFieldText(record, field));
        PrintLine(row);
    }
    return 0;
}
