// Times the preview of a generated dBASE III table (fields C(20), N(10,2), D, L, C(40),
// N(6,0); 1,000,000 records, about 86 MB) through the Open command of a main frame: from
// the press of Open until the worker has put every row into the record list. Then the
// list is scrolled to its end and painted, and the last rows are shifted right once.
// Prints the times, rows per second, and the process's peak memory before and after; for
// comparison, the time the engine alone takes to read every field. Last, a table of 10
// records is opened in its place, and the process's resident memory is printed before
// and after: the memory of the big list must go back to the system.
//
//   bench_ui_preview [--records N]
#include "BenchFrame.h"
#include "BenchTable.h"

#include "app/RecordListCtrl.h"
#include "app/ResourceIds.h"
#include "engine/TableSession.h"
#include "platform/SharedAppState.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

using namespace benchsupport;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    int records = 1000000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--records") == 0)
            records = std::atoi(argv[i + 1]);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("bench.dbf")).toStdString();
    if (!benchsupport::WriteBenchTable(path, records)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    double engineAlone = 0;
    {
        theApp.SourceTablePath = path;
        theApp.SetRunningFlag(1);
        TableSession session;
        if (session.CreateTableReader() && session.LoadTableSchema()) {
            DbfBaseClass& reader = *session.TableReader;
            const auto start = Clock::now();
            size_t bytes = 0;
            for (int r = 0; r < reader.RecordCount; ++r)
                for (int f = 0; f < reader.FieldCount; ++f)
                    bytes += reader.GetFieldText(r, f).size();
            engineAlone = Seconds(start);
            std::printf("engine alone: %.2f s for %zu bytes of text\n", engineAlone, bytes);
        }
        theApp.SetRunningFlag(0);
    }
    BenchFrame bench;
    CMainFrame& frame = bench.Frame();
    const long memoryBefore = PeakMemoryMb();

    const double preview = bench.Open(path);
    const int rows = frame.RecordList->GetItemCount();

    const auto paintStart = Clock::now();
    frame.RecordList->scrollToBottom();
    frame.RecordList->selectRow(rows - 20);
    (void)frame.grab();
    const double paint = Seconds(paintStart);

    const double shift = bench.Run(ids::ID_SHIFT_RIGHT);

    std::printf("records %d, rows in the list %d\n", records, rows);
    std::printf("preview %.2f s, %.0f rows/s\n", preview, rows / preview);
    std::printf("scroll to the end and paint %.3f s, shift of the last rows %.3f s\n", paint, shift);
    std::printf("peak memory: %ld MB with the empty window, %ld MB with the list filled\n", memoryBefore,
                PeakMemoryMb());

    const std::string smallPath = dir.filePath(QStringLiteral("small.dbf")).toStdString();
    if (!benchsupport::WriteBenchTable(smallPath, 10)) {
        std::fprintf(stderr, "cannot write %s\n", smallPath.c_str());
        return 1;
    }
    const long residentWithBigList = ResidentMemoryMb();
    bench.Open(smallPath);
    std::printf("resident memory: %ld MB with %d rows in the list, %ld MB after opening a table of %d rows\n",
                residentWithBigList, rows, ResidentMemoryMb(), frame.RecordList->GetItemCount());
    return rows == records ? 0 : 1;
}
