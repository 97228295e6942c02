#pragma once
#include <QString>

#include <functional>

// What the application asks of the desktop: showing a web page in the default browser
// and ending the process at once. Tests replace both so that they can watch them.
struct DesktopActions {
    std::function<void(const QString& address)> OpenWebPage;
    std::function<void(int exitCode)> EndProcess;
};

// The process-wide actions; by default the real ones.
DesktopActions& Desktop();
