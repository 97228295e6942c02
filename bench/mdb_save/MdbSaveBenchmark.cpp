// Times saving the benchmarks' generated 1,000,000-record dBASE III table as an Access
// database (SaveAsMdb: the database and its dBASE copy) and as DBF (SaveAsDbf), each in
// a process of its own after the opening steps, best of a few runs, and reads the table's
// value texts once without saving as the memory baseline. Prints times, records per
// second, each run's peak memory, the MDB save's memory above the baseline, and the
// ratio of the two save times.
//
//   bench_mdb_save [--records N] [--runs N] [--keep PATH]
//
// --keep writes the table to PATH and leaves it there; a table already at PATH is reused.
#include "BenchTable.h"
#include "engine/TableSession.h"
#include "platform/SharedAppState.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Work { ReadOnly, SaveDbf, SaveMdb };

struct Outcome {
    double seconds = -1;
    long long rows = 0;
    long peakKiB = 0;
};

// Opens the table as the Open command does (the reader's type words applied to every
// field, as the object tree does), then does the work; the seconds the work took, rows.
Outcome DoWork(Work work, const std::string& table, const fs::path& out)
{
    Outcome outcome;
    theApp.SourceTablePath = table;
    theApp.OutputFolderPath = out.string();
    theApp.SetRunningFlag(1);
    TableSession session;
    if (!session.CreateTableReader() || !session.LoadTableSchema())
        return outcome;
    DbfBaseClass& reader = *session.TableReader;
    const int fields = static_cast<int>(reader.FieldDescriptors.size());
    for (int i = 0; i < fields; ++i)
        reader.GetFieldTypeName(i);
    const auto start = Clock::now();
    bool done = true;
    if (work == Work::ReadOnly) {
        size_t bytes = 0;
        for (int record = 0; record < reader.RecordCount; ++record)
            for (int field = 0; field < fields; ++field)
                bytes += reader.GetFieldText(record, field).size();
        outcome.rows = bytes > 0 ? reader.RecordCount : 0;
    } else {
        done = work == Work::SaveDbf ? reader.SaveAsDbf(table)
                                     : reader.SaveAsMdb((out / fs::path(table).filename()).string(), std::string());
        outcome.rows = reader.LastSaveReport.RowsWritten;
    }
    outcome.seconds = done ? std::chrono::duration<double>(Clock::now() - start).count() : -1;
    return outcome;
}

// Runs the work in a child process, so that its peak memory is its own.
Outcome RunInChild(Work work, const std::string& table, const fs::path& out)
{
    fs::remove_all(out);
    fs::create_directories(out);
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        Outcome outcome;
        try {
            outcome = DoWork(work, table, out);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "the save failed: %s\n", error.what());
        }
        const ssize_t written = write(channel[1], &outcome, sizeof outcome);
        _exit(written == sizeof outcome ? 0 : 1);
    }
    close(channel[1]);
    Outcome outcome;
    const ssize_t got = pid > 0 ? read(channel[0], &outcome, sizeof outcome) : 0;
    close(channel[0]);
    int status = 0;
    rusage usage {};
    if (pid > 0)
        wait4(pid, &status, 0, &usage);
    if (got != sizeof outcome)
        return {};
    outcome.peakKiB = usage.ru_maxrss;
    return outcome;
}

void Keep(Outcome& best, const Outcome& run)
{
    if (run.seconds >= 0 && (best.seconds < 0 || run.seconds < best.seconds)) {
        const long peak = std::max(best.peakKiB, run.peakKiB);
        best = run;
        best.peakKiB = peak;
    } else {
        best.peakKiB = std::max(best.peakKiB, run.peakKiB);
    }
}

double Mb(long kib) { return static_cast<double>(kib) / 1024.0; }

}  // namespace

int main(int argc, char** argv)
{
    const benchsupport::BenchOptions options = benchsupport::ParseBenchOptions(argc, argv);
    const fs::path work = fs::temp_directory_path() / ("bench-mdb-save-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string table = benchsupport::PrepareBenchTable(options, work);
    if (table.empty())
        return 1;

    Outcome read, dbf, mdb;
    for (int run = 0; run < options.runs; ++run) {
        Keep(read, RunInChild(Work::ReadOnly, table, work / "read"));
        Keep(dbf, RunInChild(Work::SaveDbf, table, work / "dbf"));
        Keep(mdb, RunInChild(Work::SaveMdb, table, work / "mdb"));
    }
    if (dbf.seconds < 0 || mdb.seconds < 0) {
        std::fprintf(stderr, "a save failed\n");
        return 1;
    }
    uintmax_t databaseBytes = 0;
    for (const auto& entry : fs::directory_iterator(work / "mdb"))
        if (entry.path().extension() == ".MDB")
            databaseBytes = entry.file_size();
    std::printf("table: %s, %.1f MB\n", table.c_str(), static_cast<double>(fs::file_size(table)) / 1e6);
    std::printf("value texts only:   %7.3f s, peak memory %6.1f MB\n", read.seconds, Mb(read.peakKiB));
    std::printf("save as DBF:        %7.3f s, %8.0f records/s, peak memory %6.1f MB (%lld rows)\n", dbf.seconds,
                dbf.rows / dbf.seconds, Mb(dbf.peakKiB), dbf.rows);
    std::printf("save as MDB + copy: %7.3f s, %8.0f records/s, peak memory %6.1f MB (%lld rows, database %.1f MB)\n",
                mdb.seconds, mdb.rows / mdb.seconds, Mb(mdb.peakKiB), mdb.rows, static_cast<double>(databaseBytes) / 1e6);
    std::printf("MDB save memory above the value texts alone: %.1f MB\n", Mb(mdb.peakKiB - read.peakKiB));
    std::printf("ratio (MDB save / DBF save): %.2f (target at most 2)\n", mdb.seconds / dbf.seconds);
    fs::remove_all(work);
    return 0;
}
