#include "support/MdbTools.h"

#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace jettest {

bool MdbToolsInstalled() { return Run("command -v mdb-export >/dev/null 2>&1").status == 0; }

CommandResult Run(const std::string& command) {
    CommandResult result;
    // mdbtools converts names given on its command line with the locale's character set:
    // run it under a UTF-8 locale whatever the caller's environment has.
    FILE* pipe = ::popen(("export LC_ALL=C.UTF-8; " + command).c_str(), "r");
    if (!pipe)
        return result;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, n);
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Quote(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::vector<std::string> MdbTables(const std::string& path, bool system) {
    std::vector<std::string> names;
    std::istringstream lines(Run(std::string("mdb-tables -1 ") + (system ? "-S " : "") + Quote(path) + " 2>&1").out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            names.push_back(line);
    return names;
}

std::string MdbSchema(const std::string& path, const std::string& table) {
    return Run("mdb-schema -T " + Quote(table) + " " + Quote(path) + " access 2>&1").out;
}

std::vector<std::vector<std::string>> MdbExport(const std::string& path, const std::string& table) {
    std::string command = "mdb-export -T '%Y-%m-%d %H:%M:%S' -D '%Y-%m-%d %H:%M:%S' -b hex -0 " + Quote(kNull) + " " +
                          Quote(path) + " " + Quote(table);
    return ParseCsv(Run(command + " 2>/dev/null").out);
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\n') {
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any || !row.empty()) {
        row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace jettest
