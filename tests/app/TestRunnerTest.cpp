// The runner every test executable shares (tests/support/TestRegistry.h): a test that
// never ends is ended by the test library's watchdog, in the first class as in a later
// one, and the executable then ends with the watchdog's message instead of hanging; and
// when the classes are done, no thread but the main one is left for the leak check at
// the program's exit to stop.

#include "support/Harness.h"
#include "support/TestRegistry.h"

#include <QProcess>
#include <QTest>

class TestRunnerTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void watchdogEndsAClassAfterAnother_data() {
        QTest::addColumn<QString>("only");
        QTest::newRow("the never-ending class alone") << "NeverEndingClass";
        QTest::newRow("after a class that passed") << "";
    }
    void watchdogEndsAClassAfterAnother() {
        QFETCH(QString, only);
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QTEST_FUNCTION_TIMEOUT"), QStringLiteral("300"));
        // The trace would run a debugger on the probe; the message is what counts here.
        env.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        probe.setProcessEnvironment(env);
        QStringList args;
        if (!only.isEmpty()) args << QStringLiteral("-only") << only;
        QString out;
        QVERIFY2(runProbe(probe, QStringLiteral(KESTOL_WATCHDOG_PROBE), args, &out),
                 qPrintable(QStringLiteral("the probe did not end: ") + out.right(600)));
        QVERIFY2(out.contains(QStringLiteral("Test function timed out")), qPrintable(out.right(600)));
        QVERIFY2(out.contains(QStringLiteral("NeverEndingClass::waitsForEver")), qPrintable(out.right(600)));
        QCOMPARE(out.count(QStringLiteral("Received signal")), 1);
        QVERIFY(probe.exitStatus() == QProcess::CrashExit || probe.exitCode() != 0);
    }

    // A slow class runs as a test of its own and the rest of its folder as another: the
    // classes named run, or all but them, and a name no class has fails the run, so that
    // a class renamed neither runs twice nor drops out of the test list unseen.
    void classesChosenByName_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<bool>("passes");
        QTest::newRow("two named") << QStringList{"-only", "PassingClass,PoolClass"}
                                   << QStringList{"PassingClass", "PoolClass"} << true;
        QTest::newRow("all but one") << QStringList{"-except", "NeverEndingClass"}
                                     << QStringList{"PassingClass", "PoolClass"} << true;
        QTest::newRow("all but two") << QStringList{"-except", "NeverEndingClass,PassingClass"}
                                     << QStringList{"PoolClass"} << true;
        QTest::newRow("a name no class has") << QStringList{"-only", "PasingClass"} << QStringList{} << false;
        QTest::newRow("all but a name no class has") << QStringList{"-except", "NeverEndingClass,PasingClass"}
                                                     << QStringList{"PassingClass", "PoolClass"} << false;
    }
    void classesChosenByName() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, ran);
        QFETCH(bool, passes);
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The never-ending class, run by mistake, ends at once.
        env.insert(QStringLiteral("QTEST_FUNCTION_TIMEOUT"), QStringLiteral("300"));
        env.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        probe.setProcessEnvironment(env);
        QString out;
        QVERIFY2(runProbe(probe, QStringLiteral(KESTOL_WATCHDOG_PROBE), args, &out),
                 qPrintable(QStringLiteral("the probe did not end: ") + out.right(600)));
        for (const QString& name : {QStringLiteral("PassingClass"), QStringLiteral("PoolClass"),
                                    QStringLiteral("NeverEndingClass")})
            QVERIFY2(out.contains(QStringLiteral("Start testing of ") + name) == ran.contains(name),
                     qPrintable(name + QStringLiteral(" ran or not against the choice: ") + out.right(600)));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode() == 0, passes);
        if (!passes)
            QVERIFY2(out.contains(QStringLiteral("no test class PasingClass")), qPrintable(out.right(600)));
    }

    // The global pool's threads stay for half a minute after their work; the runner ends
    // them, and waits until they have gone, before it returns.
    void noOtherThreadOutlivesTheRun() {
        QProcess probe;
        QString out;
        QVERIFY2(runProbe(probe, QStringLiteral(KESTOL_WATCHDOG_PROBE),
                          {QStringLiteral("-only"), QStringLiteral("PoolClass")}, &out),
                 qPrintable(QStringLiteral("the probe did not end: ") + out.right(600)));
        QVERIFY2(out.contains(QStringLiteral("PASS   : PoolClass::usesThePool()")),
                 qPrintable(out.right(600)));
        QVERIFY2(out.contains(QStringLiteral("threads left: 1\n")), qPrintable(out.right(600)));
        QCOMPARE(probe.exitCode(), 0);
    }
};

KESTOL_TEST(TestRunnerTest)
#include "TestRunnerTest.moc"
