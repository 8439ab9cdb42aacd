// A test executable as every folder's is, reduced to three classes: the first passes, the
// second has work done on the global thread pool, the third waits for something that never
// comes. Run by TestRunnerTest with a short watchdog, it must end at the watchdog with the
// test library's message; run with the pool's class alone, it says how many threads the
// process still has once the runner is done.

#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <cstdio>

class PassingClass : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void passes() { QVERIFY(true); }
};

class PoolClass : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // As a picture scaled smoothly is: its parts on the pool's threads side by side.
    void usesThePool() {
        std::atomic<int> done = 0;
        constexpr int Parts = 8;
        for (int i = 0; i < Parts; ++i)
            QThreadPool::globalInstance()->start([&done] {
                QThread::msleep(20);
                ++done;
            });
        QTRY_COMPARE(done.load(), Parts);
    }
};

class NeverEndingClass : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void waitsForEver() {
        QSemaphore never;
        never.acquire();
    }
};

KESTOL_TEST(PassingClass)
KESTOL_TEST(PoolClass)
KESTOL_TEST(NeverEndingClass)

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int status = runRegisteredTests(app.arguments());
    std::printf("threads left: %d\n", int(threadsOfTheProcess()));
    return status;
}

#include "WatchdogProbe.moc"
