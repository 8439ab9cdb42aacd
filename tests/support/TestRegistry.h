#pragma once

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

// Each test class registers itself; one main per test folder runs them all.
using TestFactory = std::function<QObject*()>;

inline std::vector<std::pair<const char*, TestFactory>>& testRegistry() {
    static std::vector<std::pair<const char*, TestFactory>> registry;
    return registry;
}

inline int registerTest(const char* name, TestFactory factory) {
    testRegistry().emplace_back(name, std::move(factory));
    return int(testRegistry().size());
}

#define KESTOL_TEST(Class)                                                                                   \
    static const int Class##_registered = registerTest(#Class, [] { return new Class(); });
