// Runs the dialogs' test classes: all of them, or the one named by the first argument (the
// remaining arguments go to QtTest).
#include "DialogDriver.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationName(QStringLiteral("DorvaneTest"));
    QApplication::setApplicationDisplayName(QStringLiteral("Dorvane DBF Recovery Test 0.1"));
    std::string only;
    if (argc > 1 && argv[1][0] != '-') {
        only = argv[1];
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    if (!only.empty() && !DialogTests().contains(only)) {
        std::fprintf(stderr, "no test class named %s\n", only.c_str());
        return 2;
    }
    int status = 0;
    for (const auto& [name, make] : DialogTests()) {
        if (!only.empty() && name != only)
            continue;
        std::unique_ptr<QObject> test = make();
        status |= QTest::qExec(test.get(), argc, argv);
    }
    return status;
}
