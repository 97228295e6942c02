#include "app/DesktopActions.h"

#include <QDesktopServices>
#include <QUrl>

#include <cstdlib>

DesktopActions& Desktop()
{
    static DesktopActions actions {
        [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); },
        // No orderly shutdown: no window is destroyed and no static destructor runs.
        [](int exitCode) { std::_Exit(exitCode); },
    };
    return actions;
}
