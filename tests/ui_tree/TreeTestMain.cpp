// Runs the tree's test classes: all of them, or the one named by the first argument
// (the remaining arguments go to QtTest).
#include "TreeTestRegistry.h"

#include "controls/CXHtmlTreeData.h"

#include <QApplication>
#include <QTest>

#include <cstring>
#include <map>
#include <string>

std::map<std::string, TreeTestFactory>& TreeTests()
{
    static std::map<std::string, TreeTestFactory> tests;
    return tests;
}

#ifdef TREE_LEAK_PROBE
XHTMLTREEDATA* volatile leakProbe = nullptr;
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
#ifdef TREE_LEAK_PROBE
    if (argc > 1 && std::strcmp(argv[1], "--leak-probe") == 0) {
        // One record that nobody frees: the leak checker must report it.
        leakProbe = new XHTMLTREEDATA;
        leakProbe = nullptr;
        return 0;
    }
#endif
    std::string only;
    if (argc > 1 && argv[1][0] != '-') {
        only = argv[1];
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    if (!only.empty() && !TreeTests().contains(only)) {
        fprintf(stderr, "no test class named %s\n", only.c_str());
        return 2;
    }
    int status = 0;
    for (const auto& [name, make] : TreeTests()) {
        if (!only.empty() && name != only)
            continue;
        std::unique_ptr<QObject> test = make();
        status |= QTest::qExec(test.get(), argc, argv);
    }
    return status;
}
