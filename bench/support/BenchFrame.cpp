#include "BenchFrame.h"

#include "app/ResourceIds.h"
#include "app/ShellDialogs.h"
#include "app/ShellMessageBox.h"
#include "platform/SharedAppState.h"

#include <QCoreApplication>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace benchsupport {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

}  // namespace

BenchFrame::BenchFrame()
{
    shell::SetMessageBoxHandler([](const shell::MessageBoxRequest& box) {
        std::fprintf(stderr, "message: %s\n", qPrintable(box.Text));
        return shell::BoxAnswer::No;
    });
    Dialogs().ChooseTable = [this](QWidget*) {
        theApp.SourceTablePath = chosenPath_;
        theApp.SchemaTablePath.clear();
        return true;
    };
    CMainFrame::ShowSplash = nullptr;
    frame_.LoadFrame(&document_);
    frame_.resize(1200, 800);
    frame_.show();
}

double BenchFrame::Open(const std::string& path)
{
    chosenPath_ = path;
    return Run(ids::ID_OPEN_TABLE);
}

double BenchFrame::Run(int command)
{
    const auto start = Clock::now();
    frame_.OnCommand(command);
    longestStallMs_ = 1000 * Seconds(Clock::now() - start);
    // A timer due every millisecond: the gap between two of its ticks is how long the
    // interface thread was busy with something else.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    auto lastTick = Clock::now();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        longestStallMs_ = std::max(longestStallMs_, 1000 * Seconds(now - lastTick));
        lastTick = now;
    });
    tick.start(1);
    while (theApp.GetRunningFlag() != 0 || frame_.IsPreviewWorkerRunning() || frame_.IsShiftRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return Seconds(Clock::now() - start);
}

long ResidentMemoryMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

long PeakMemoryMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace benchsupport
