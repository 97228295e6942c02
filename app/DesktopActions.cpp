#include "app/DesktopActions.h"

#include "app/ShellMessageBox.h"

#include <QDesktopServices>
#include <QUrl>

#include <cstdlib>

DesktopActions& Desktop()
{
    static DesktopActions actions {
        [](const QString& address) { return QDesktopServices::openUrl(QUrl(address)); },
        // No orderly shutdown: no window is destroyed and no static destructor runs.
        [](int exitCode) { std::_Exit(exitCode); },
    };
    return actions;
}

bool OpenAddressOrSayWhy(QWidget* parent, const QString& address)
{
    if (Desktop().OpenWebPage(address))
        return true;
    shell::ShowMessageBox(parent,
                          QStringLiteral("The address %1 could not be opened: no program on this computer opens it. "
                                         "Please open it in your web browser or e-mail program.")
                              .arg(address),
                          shell::BoxIcon::Information);
    return false;
}
