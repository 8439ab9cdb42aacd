// A test executable as every folder's is, reduced to two classes: the first passes, the
// second waits for something that never comes. Run by TestRunnerTest with a short
// watchdog, it must end at the watchdog with the test library's message.

#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QSemaphore>

class PassingClass : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void passes() { QVERIFY(true); }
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
KESTOL_TEST(NeverEndingClass)

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runRegisteredTests(app.arguments());
}

#include "WatchdogProbe.moc"
