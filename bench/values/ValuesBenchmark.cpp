// Times opening a generated 1,000,000-record dBASE III table (fields C(20), N(10,2), D,
// L, C(40), N(6,0); about 86 MB) and computing GetFieldText for every field of every
// record, then times pgdbf converting the same file to SQL text, and prints records per
// second, peak memory and the ratio of the two times (best of a few runs each).
//
//   bench_values [--records N] [--runs N] [--keep PATH]
//
// --keep writes the table to PATH and leaves it there; a table already at PATH is reused.
#include "engine/TableSession.h"
#include "platform/SharedAppState.h"
#include "support/GeneratedTable.h"

#include <fcntl.h>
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

struct DecodeResult {
    double seconds = 0;
    long records = 0;
    size_t textBytes = 0;
};

// Opens the table as the Open command does and asks for every value text.
DecodeResult DecodeAll(const std::string& path)
{
    DecodeResult result;
    const auto start = Clock::now();
    theApp.SourceTablePath = path;
    theApp.SetRunningFlag(1);
    TableSession session;
    if (!session.CreateTableReader() || !session.LoadTableSchema()) {
        std::fprintf(stderr, "the table could not be opened\n");
        std::exit(1);
    }
    DbfBaseClass& reader = *session.TableReader;
    const int fields = static_cast<int>(reader.FieldDescriptors.size());
    for (int record = 0; record < reader.RecordCount; ++record) {
        for (int field = 0; field < fields; ++field)
            result.textBytes += reader.GetFieldText(record, field).size();
    }
    result.records = reader.RecordCount;
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    theApp.SetRunningFlag(0);
    return result;
}

// Runs pgdbf on the table with its output thrown away; the wall time, or a negative
// value when pgdbf is not installed or fails.
double TimePgdbf(const std::string& path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "pgdbf";
    std::vector<char*> argv {program.data(), const_cast<char*>(path.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "pgdbf", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

long PeakMemoryKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    int records = 1000000;
    int runs = 3;
    std::string keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--records")
            records = std::atoi(argv[i + 1]);
        else if (option == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--keep")
            keep = argv[i + 1];
    }

    const std::string path = keep.empty() ? (std::filesystem::temp_directory_path()
                                             / ("bench_values_" + std::to_string(getpid()) + ".dbf"))
                                                .string()
                                          : keep;
    const bool reuse = !keep.empty() && std::filesystem::exists(path);
    if (!reuse && !benchsupport::WriteGeneratedTable(path, records)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("table: %s, %d records, %.1f MB\n", path.c_str(), records,
                static_cast<double>(std::filesystem::file_size(path)) / 1e6);

    DecodeResult best;
    double pgdbfBest = -1;
    for (int run = 0; run < runs; ++run) {
        const DecodeResult result = DecodeAll(path);
        if (run == 0 || result.seconds < best.seconds)
            best = result;
        const double pgdbf = TimePgdbf(path);
        if (pgdbf >= 0 && (pgdbfBest < 0 || pgdbf < pgdbfBest))
            pgdbfBest = pgdbf;
    }
    if (keep.empty())
        std::filesystem::remove(path);

    std::printf("open + GetFieldText of every field: %.3f s, %.2f million records/s (%zu bytes of text)\n",
                best.seconds, static_cast<double>(best.records) / best.seconds / 1e6, best.textBytes);
    std::printf("peak memory: %.1f MB\n", static_cast<double>(PeakMemoryKiB()) / 1024.0);
    if (pgdbfBest < 0) {
        std::printf("pgdbf: not available (install the Debian package pgdbf for the comparison)\n");
        return 0;
    }
    std::printf("pgdbf on the same file: %.3f s, %.2f million records/s\n", pgdbfBest,
                static_cast<double>(best.records) / pgdbfBest / 1e6);
    std::printf("ratio (ours / pgdbf): %.2f (target at most 0.50)\n", best.seconds / pgdbfBest);
    return 0;
}
