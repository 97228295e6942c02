// Times saving a generated 1,000,000-record dBASE III table (fields C(20), N(10,2), D, L,
// C(40), N(6,0); about 86 MB) as DBF: the opening steps and dbFoxBASE::SaveAsDbf, then
// ogr2ogr copying the same file to a new DBF, and prints both times (best of a few
// runs each), records per second, peak memory and the ratio of the two.
//
//   bench_dbf_save [--records N] [--runs N] [--keep PATH]
//
// --keep writes the table to PATH and leaves it there; a table already at PATH is reused.
#include "engine/TableSession.h"
#include "platform/SharedAppState.h"
#include "support/GeneratedTable.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;


double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One save of the table into a fresh folder; seconds, or a negative number on failure.
double TimeOurSave(const std::string& table, const fs::path& outFolder, long long& rows)
{
    fs::remove_all(outFolder);
    fs::create_directories(outFolder);
    const auto start = Clock::now();
    theApp.SourceTablePath = table;
    theApp.OutputFolderPath = outFolder.string();
    theApp.SetRunningFlag(1);
    TableSession session;
    if (!session.CreateTableReader() || !session.LoadTableSchema())
        return -1;
    for (int i = 0; i < session.TableReader->FieldCount; ++i)
        session.TableReader->GetFieldTypeName(i);  // as the object tree does at Open
    const bool saved = session.TableReader->SaveAsDbf(table);
    theApp.SetRunningFlag(0);
    rows = session.TableReader->LastSaveReport.RowsWritten;
    return saved ? Seconds(start) : -1;
}

double TimeOgr2ogr(const std::string& table, const fs::path& outFolder)
{
    fs::remove_all(outFolder);
    fs::create_directories(outFolder);
    const std::string target = (outFolder / "copy.dbf").string();
    std::vector<std::string> args {"ogr2ogr", "-f", "ESRI Shapefile", target, table};
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid;
    if (posix_spawnp(&pid, "ogr2ogr", nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = Seconds(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    int records = 1000000;
    int runs = 3;
    std::string keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--records") == 0)
            records = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--keep") == 0)
            keep = argv[i + 1];
    }
    const fs::path work = fs::temp_directory_path() / ("bench-dbf-save-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string table = keep.empty() ? (work / "bench.dbf").string() : keep;
    if (!fs::exists(table) && !benchsupport::WriteGeneratedTable(table, records)) {
        std::fprintf(stderr, "cannot write %s\n", table.c_str());
        return 1;
    }
    double ours = 1e30, theirs = 1e30;
    long long rows = 0;
    for (int run = 0; run < runs; ++run) {
        const double mine = TimeOurSave(table, work / "ours", rows);
        const double gdal = TimeOgr2ogr(table, work / "gdal");
        if (mine < 0) {
            std::fprintf(stderr, "the save failed\n");
            return 1;
        }
        ours = std::min(ours, mine);
        if (gdal >= 0)
            theirs = std::min(theirs, gdal);
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("table: %s (%lld rows saved)\n", table.c_str(), rows);
    std::printf("save as DBF: %.3f s, %.0f records/s, peak memory %ld MB\n", ours, rows / ours, usage.ru_maxrss / 1024);
    if (theirs < 1e30)
        std::printf("ogr2ogr copy: %.3f s\nratio (save / ogr2ogr): %.2f\n", theirs, ours / theirs);
    else
        std::printf("ogr2ogr: not run (install gdal-bin)\n");
    fs::remove_all(work);
    return 0;
}
