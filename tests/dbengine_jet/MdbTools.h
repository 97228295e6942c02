#pragma once
#include <string>
#include <vector>

// Runs the mdbtools programs (a reader we did not write) on a database file.
namespace jettest {

bool MdbToolsInstalled();

struct CommandResult {
    int status = -1;
    std::string out;
};
CommandResult Run(const std::string& command);
std::string Quote(const std::string& argument);

// Table names listed by mdb-tables (one per line; system tables too with system = true).
std::vector<std::string> MdbTables(const std::string& path, bool system = false);
// The CREATE TABLE text mdb-schema prints for one table.
std::string MdbSchema(const std::string& path, const std::string& table);
// Rows of mdb-export (the header row first): dates as "%Y-%m-%d %H:%M:%S", binary as
// hex, NULL as the text kNull.
std::vector<std::vector<std::string>> MdbExport(const std::string& path, const std::string& table);
inline const std::string kNull = "<NULL>";

// Parses CSV with double-quoted fields ("" inside for a quote).
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

}  // namespace jettest
