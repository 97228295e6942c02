#pragma once
#include <filesystem>
#include <string>

namespace benchsupport {

// Writes the benchmarks' dBASE III table: fields NAME C(20), AMOUNT N(10,2), DAY D,
// PAID L, NOTE C(40), QTY N(6,0), one generated record after the other (about 86 bytes
// each, 86 MB for 1,000,000 records). False when the file cannot be written.
bool WriteBenchTable(const std::string& path, int records);

// The benchmarks' options: --records N (1,000,000), --runs N (3, at least 1), --keep PATH.
struct BenchOptions {
    int records = 1000000;
    int runs = 3;
    std::string keep;  // write the table here and leave it; a table already there is reused
};
BenchOptions ParseBenchOptions(int argc, char** argv);

// The table to run on: the --keep path (written unless it exists), else bench.dbf in the
// folder. Empty, with a message, when it cannot be written.
std::string PrepareBenchTable(const BenchOptions& options, const std::filesystem::path& folder);

}  // namespace benchsupport
