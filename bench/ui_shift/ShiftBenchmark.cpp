// Times the re-read of Left and Right on a generated dBASE III table (the benchmarks'
// table, 1,000,000 records by default) against the preview of the same table through the
// Open command. With no row selected every Right moves the displacement of every record,
// so each one reads every row again; it is run --runs times. Last, a Right is stopped
// when half the rows are rewritten, as Stop's Yes does, and the time until the rows
// rewritten so far read as before is printed. For each run: seconds, rows per second and
// the longest time the window went without taking input; then the process's resident
// memory before and after the re-reads and its peak.
//
//   bench_ui_shift [--records N] [--runs N] [--keep PATH]
#include "BenchFrame.h"
#include "BenchTable.h"

#include "app/RecordListCtrl.h"
#include "app/ResourceIds.h"
#include "platform/SharedAppState.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace benchsupport;

int main(int argc, char** argv)
{
    const BenchOptions options = ParseBenchOptions(argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const std::string table = PrepareBenchTable(options, dir.path().toStdString());
    if (table.empty())
        return 1;
    BenchFrame bench;
    CMainFrame& frame = bench.Frame();

    const double preview = bench.Open(table);
    const int rows = frame.RecordList->GetItemCount();
    std::printf("records %d, rows in the list %d\n", options.records, rows);
    std::printf("preview  %.2f s, %.0f rows/s, longest stall %.0f ms\n", preview, rows / preview,
                bench.LongestStallMs());
    const long residentBefore = ResidentMemoryMb();
    for (int run = 1; run <= options.runs; ++run) {
        const double reread = bench.Run(ids::ID_SHIFT_RIGHT);
        std::printf("re-read  %.2f s, %.0f rows/s, longest stall %.0f ms, %.2f times the preview (Right %d)\n", reread,
                    rows / reread, bench.LongestStallMs(), reread / preview, run);
    }
    std::printf("resident memory: %ld MB after the preview, %ld MB after the re-reads; peak %ld MB\n", residentBefore,
                ResidentMemoryMb(), PeakMemoryMb());

    bool stopped = false;
    std::chrono::steady_clock::time_point stopAt;
    QObject::connect(&frame.RecordList->Model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex&, const QModelIndex& last) {
                         if (!stopped && last.row() >= rows / 2) {
                             stopped = true;
                             stopAt = std::chrono::steady_clock::now();
                             theApp.SetRunningFlag(0);
                         }
                     });
    const double whole = bench.Run(ids::ID_SHIFT_RIGHT);
    const double undo = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopAt).count();
    std::printf("stopped at half: %.2f s in all, %.2f s from the stop until the rows read as before, longest stall "
                "%.0f ms\n",
                whole, undo, bench.LongestStallMs());
    return rows == options.records && stopped ? 0 : 1;
}
