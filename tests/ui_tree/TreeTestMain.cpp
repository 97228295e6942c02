// Runs the tree's test classes: all of them, or the one named by the first argument
// (the remaining arguments go to QtTest).
#include "TreeTestRegistry.h"

#include "controls/CXHtmlTreeData.h"

#include <QApplication>
#include <QTest>

#include <cstring>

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
    return testsupport::RunQtTestClasses(argc, argv);
}
