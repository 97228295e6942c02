#pragma once
#include "app/CDorvaneDoc.h"
#include "app/CMainFrame.h"

#include <string>

namespace benchsupport {

// The main frame the interface benchmarks drive: built as the start-up builds it, without
// the splash window, shown at 1200 x 800; message boxes are printed and answered No, and
// the Open command's dialog answers with the table given to Open. Needs a QApplication.
class BenchFrame {
public:
    BenchFrame();
    CMainFrame& Frame() { return frame_; }

    // Opens the table through the Open command and waits for its preview to end; the seconds taken.
    double Open(const std::string& path);
    // Runs a ribbon command and waits until no run is active and no worker is left; the seconds taken.
    double Run(int command);
    // The longest the window went without taking input during the last Open or Run, in
    // milliseconds: how long the longest piece of work on the interface thread took.
    double LongestStallMs() const { return longestStallMs_; }

private:
    CDorvaneDoc document_;
    CMainFrame frame_;
    std::string chosenPath_;
    double longestStallMs_ = 0;
};

// The memory the process holds in RAM now, and the most it has held, in MB.
long ResidentMemoryMb();
long PeakMemoryMb();

}  // namespace benchsupport
