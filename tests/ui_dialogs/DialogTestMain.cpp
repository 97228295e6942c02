// Runs the dialogs' test classes: all of them, or the one named by the first argument (the
// remaining arguments go to QtTest).
#include "DialogDriver.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationName(QStringLiteral("DorvaneTest"));
    QApplication::setApplicationDisplayName(QStringLiteral("Dorvane DBF Recovery Test 0.1"));
    return testsupport::RunQtTestClasses(argc, argv);
}
