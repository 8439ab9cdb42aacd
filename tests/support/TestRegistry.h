#pragma once

#include <QObject>
#include <QStringList>
#include <QTest>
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

// Runs every registered class, or with "-only Name" that one; the other arguments go to
// Qt Test. `afterEach` runs after each class. Returns the exit status.
inline int runRegisteredTests(QStringList args, const std::function<void()>& afterEach = {}) {
    QString only;
    if (const qsizetype i = args.indexOf(QStringLiteral("-only")); i >= 0 && i + 1 < args.size()) {
        only = args.at(i + 1);
        args.remove(i, 2);
    }
    int failures = 0;
    for (auto& [name, factory] : testRegistry()) {
        if (!only.isEmpty() && only != QLatin1String(name)) continue;
        QObject* test = factory();
        failures += QTest::qExec(test, args);
        delete test;
        if (afterEach) afterEach();
    }
    return failures == 0 ? 0 : 1;
}

#define KESTOL_TEST(Class)                                                                                   \
    static const int Class##_registered = registerTest(#Class, [] { return new Class(); });
