#pragma once
#include <QString>

#include <functional>

class QWidget;

// What the application asks of the desktop: showing a web page in the default browser
// and ending the process at once. Tests replace both so that they can watch them.
struct DesktopActions {
    // True when a program on this computer took the address.
    std::function<bool(const QString& address)> OpenWebPage;
    std::function<void(int exitCode)> EndProcess;
};

// The process-wide actions; by default the real ones.
DesktopActions& Desktop();

// Opens the address through the desktop; when no program takes it, a message box over
// parent says so and gives the address. Returns whether it was opened.
bool OpenAddressOrSayWhy(QWidget* parent, const QString& address);
