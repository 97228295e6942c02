// Runs the shell's test classes: all of them, or the one named by the first argument (the
// remaining arguments go to QtTest). A test program started with "--guard-probe NAME"
// only claims the single-instance guard NAME and prints whether it was held already.
#include "ShellHarness.h"
#include "ShellTestRegistry.h"

#include "app/ApplicationTitle.h"
#include "app/CDorvaneApp.h"
#include "app/SingleInstanceGuard.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--guard-probe") == 0) {
        SingleInstanceGuard guard(argv[2]);
        std::printf("%s\n", guard.IsAlreadyRunning() ? "running" : "first");
        return 0;
    }
    // Settings go to a folder of this run, never to the user's own.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());

    CDorvaneApp app(argc, argv);
    CDorvaneApp::setOrganizationName(QString::fromUtf8(kRegistryKey));
    CDorvaneApp::setApplicationName(QString::fromUtf8(kApplicationTitle));
    InstallTestDoubles();

    return testsupport::RunQtTestClasses(argc, argv);
}
