#pragma once
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>

using TreeTestFactory = std::function<std::unique_ptr<QObject>()>;
std::map<std::string, TreeTestFactory>& TreeTests();

// Registers a test class under a name at program start.
template <typename T>
struct TreeTestRegistration {
    explicit TreeTestRegistration(const char* name) { TreeTests()[name] = [] { return std::make_unique<T>(); }; }
};

#define REGISTER_TREE_TEST(Class, name) static TreeTestRegistration<Class> Class##Registration(name)
