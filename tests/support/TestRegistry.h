#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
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

// How many threads the process has now, by the system's count: a thread that has ended
// its work but not yet gone still counts.
inline qsizetype threadsOfTheProcess() {
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Ends every thread but this one before the program does. The global thread pool keeps
// its threads (image scaling and conversion run there) until the application object goes,
// and Qt's threads are detached: waiting for one ends before the thread itself has gone.
// The leak check at the program's exit stops every thread of the process to read its
// stack, and one still on its way out, as it may well be on a loaded machine, makes the
// check fail after every case has passed. So the pool is emptied here and the run waits
// (a few seconds at most) until the system counts no other thread.
inline void endOtherThreads() {
    QThreadPool::globalInstance()->waitForDone();
    const QDeadlineTimer deadline(10000);
    while (threadsOfTheProcess() > 1 && !deadline.hasExpired())
        QThread::msleep(5);
}

// The test functions of `test` as Qt Test finds them: its private slots but the data
// functions and those run around each case.
inline QStringList testFunctions(const QObject& test) {
    static const QStringList around{QStringLiteral("initTestCase"), QStringLiteral("cleanupTestCase"),
                                    QStringLiteral("init"), QStringLiteral("cleanup")};
    QStringList functions;
    const QMetaObject* meta = test.metaObject();
    for (int m = meta->methodOffset(); m < meta->methodCount(); ++m) {
        const QMetaMethod method = meta->method(m);
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private ||
            method.parameterCount() != 0)
            continue;
        const QString name = QString::fromLatin1(method.name());
        if (name.endsWith(QLatin1String("_data")) || around.contains(name)) continue;
        functions.append(name);
    }
    return functions;
}

// Runs every registered class; with "-only A,B" only those, with "-except A,B" all but
// those (a slow class may run as a test of its own, the rest of its folder as another).
// With "-functions-except f,g" each class runs its test functions but those (a slow
// function may run as a test of its own beside the rest of its class); each name must be
// a function of a class that runs. The other arguments go to Qt Test. `afterEach` runs after each class. Returns the exit
// status: a failure as well when a named class is not registered, so that a class renamed
// or moved neither runs twice nor drops out of the test list unseen.
inline int runRegisteredTests(QStringList args, const std::function<void()>& afterEach = {}) {
    auto takeNames = [&args](const QString& option) {
        QStringList names;
        for (qsizetype i = args.indexOf(option); i >= 0 && i + 1 < args.size(); i = args.indexOf(option)) {
            names += args.at(i + 1).split(u',', Qt::SkipEmptyParts);
            args.remove(i, 2);
        }
        return names;
    };
    const QStringList only = takeNames(QStringLiteral("-only"));
    const QStringList except = takeNames(QStringLiteral("-except"));
    const QStringList functionsLeft = takeNames(QStringLiteral("-functions-except"));
    QStringList functionsFound;
    int failures = 0;
    for (const QString& name : only + except) {
        const auto& registry = testRegistry();
        if (std::none_of(registry.cbegin(), registry.cend(),
                         [&name](const auto& entry) { return name == QLatin1String(entry.first); })) {
            std::fprintf(stderr, "no test class %s is registered\n", qPrintable(name));
            ++failures;
        }
    }
    // The test library leaves its handler of fatal signals in place when a class ends; the
    // next class's handler then passes every such signal on to it, which passes it back,
    // so an abort in any class but the first (the watchdog's "Test function timed out"
    // among them) reports itself for ever instead of ending the run. Each class starts
    // from the handlers the executable had before the first.
    constexpr std::array<int, 10> fatalSignals{SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGILL,
                                               SIGBUS, SIGFPE, SIGSEGV, SIGPIPE, SIGTERM};
    std::array<struct sigaction, fatalSignals.size()> before{};
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        ::sigaction(fatalSignals[i], nullptr, &before[i]);
    for (auto& [name, factory] : testRegistry()) {
        if (!only.isEmpty() && !only.contains(QLatin1String(name))) continue;
        if (except.contains(QLatin1String(name))) continue;
        QObject* test = factory();
        QStringList classArgs = args;
        if (!functionsLeft.isEmpty()) {
            QStringList run;
            for (const QString& f : testFunctions(*test))
                (functionsLeft.contains(f) ? functionsFound : run).append(f);
            // Named nothing, Qt Test would run every function.
            if (run.isEmpty()) {
                delete test;
                continue;
            }
            classArgs += run;
        }
        failures += QTest::qExec(test, classArgs);
        for (std::size_t i = 0; i < fatalSignals.size(); ++i)
            ::sigaction(fatalSignals[i], &before[i], nullptr);
        delete test;
        if (afterEach) afterEach();
    }
    for (const QString& f : functionsLeft) {
        if (functionsFound.contains(f)) continue;
        std::fprintf(stderr, "no test function %s is run\n", qPrintable(f));
        ++failures;
    }
    endOtherThreads();
    return failures == 0 ? 0 : 1;
}

#define KESTOL_TEST(Class)                                                                                   \
    static const int Class##_registered = registerTest(#Class, [] { return new Class(); });
