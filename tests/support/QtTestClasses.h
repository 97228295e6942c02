#pragma once
// The runner of test programs that hold several QtTest classes: each class registers
// itself under a name, and the program runs all of them or the one named by its first
// argument (the remaining arguments go to QtTest). Header-only, for Qt test programs.
#include <QObject>
#include <QTest>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace testsupport {

using QtTestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::map<std::string, QtTestFactory>& QtTestClasses()
{
    static std::map<std::string, QtTestFactory> classes;
    return classes;
}

template <typename T>
struct QtTestRegistration {
    explicit QtTestRegistration(const char* name)
    {
        QtTestClasses()[name] = [] { return std::make_unique<T>(); };
    }
};

// Runs the registered classes; 2 when the first argument names no class.
inline int RunQtTestClasses(int argc, char** argv)
{
    std::string only;
    if (argc > 1 && argv[1][0] != '-') {
        only = argv[1];
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    if (!only.empty() && !QtTestClasses().contains(only)) {
        std::fprintf(stderr, "no test class named %s\n", only.c_str());
        return 2;
    }
    int status = 0;
    for (const auto& [name, make] : QtTestClasses()) {
        if (!only.empty() && name != only)
            continue;
        std::unique_ptr<QObject> test = make();
        status |= QTest::qExec(test.get(), argc, argv);
    }
    return status;
}

}  // namespace testsupport

#define REGISTER_QT_TEST_CLASS(Class, name) \
    static testsupport::QtTestRegistration<Class> Class##Registration(name)
