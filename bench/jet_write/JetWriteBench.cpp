// Speed and memory of the Access database writer on its own: appends N rows of a
// typical recovered table (texts converted as Jet converts them) and reports the time,
// the file size and the peak memory. Memory must not grow with N.
//
//   bench_jet_write [rows] [folder]
#include "dbengine/jet/JetDatabaseWriter.h"
#include "dbengine/jet/TextConversion.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

using namespace dbengine::jet;

int main(int argc, char** argv) {
    long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
    std::filesystem::path path = folder / ("bench_jet_write_" + std::to_string(::getpid()) + ".mdb");

    auto start = std::chrono::steady_clock::now();
    {
        auto db = JetDatabaseWriter::Create(path.string());
        JetTableWriter& t = db->CreateTable(
            "Bench", {{"ID", ColumnType::Double}, {"NAME", ColumnType::Text, 30}, {"CITY", ColumnType::Text, 20},
                      {"AMOUNT", ColumnType::Double}, {"BORN", ColumnType::DateTime}, {"OK", ColumnType::Boolean},
                      {"PRICE", ColumnType::Currency}, {"NOTE", ColumnType::Memo}});
        JetRow row = t.NewRow();
        char text[64];
        for (long i = 0; i < rows; ++i) {
            std::snprintf(text, sizeof text, "%ld", i);
            SetFromText(row, 0, text);
            std::snprintf(text, sizeof text, "Customer number %ld", i % 1000);
            SetFromText(row, 1, text);
            SetFromText(row, 2, "Springfield");
            std::snprintf(text, sizeof text, "%ld.%02ld", i, i % 100);
            SetFromText(row, 3, text);
            std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld 10:30:00", 1950 + i % 60, 1 + i % 12, 1 + i % 28);
            SetFromText(row, 4, text);
            SetFromText(row, 5, i % 2 ? "1" : "0");
            std::snprintf(text, sizeof text, "%ld.%04ld", i % 100000, i % 10000);
            SetFromText(row, 6, text);
            SetFromText(row, 7, i % 10 ? "" : "a short memo for every tenth row");
            t.Append(row);
        }
        db->Close();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("{\"rows\": %ld, \"seconds\": %.3f, \"rows_per_second\": %.0f, \"file_bytes\": %ju, \"max_rss_kb\": %ld}\n",
                rows, seconds, rows / seconds, static_cast<uintmax_t>(std::filesystem::file_size(path)),
                usage.ru_maxrss);
    std::filesystem::remove(path);
    return 0;
}
