#pragma once

// Other processes at one book, for the tests of who holds it: another copy of the program
// (copy_helper) and another program at the book's lock (lock_probe). Each answers a line
// for each command it is given.

#include "support/Harness.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <csignal>
#include <sys/types.h>

class OtherProcess {
  public:
    OtherProcess() = default;
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;
    ~OtherProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Runs `program` with `arguments` (and `environment` added to the test's); its first
    // line.
    QString start(const QString& program, const QStringList& arguments, const QStringList& environment = {}) {
        QProcessEnvironment all = helperEnvironment();
        for (const QString& pair : environment)
            all.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        m_process.setProcessEnvironment(all);
        m_process.start(program, arguments);
        if (!m_process.waitForStarted(10000)) return QStringLiteral("not started");
        return answer();
    }
    QString ask(const QString& command) {
        m_process.write((command + u'\n').toUtf8());
        return answer();
    }
    // The next line it prints.
    QString answer() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(30000)) return QStringLiteral("no answer");
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void kill() {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }
    // Ends its input, which ends a holding lock_probe, and waits for it to end.
    void quit() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }

  private:
    QProcess m_process;
};

#ifdef KESTOL_COPY_HELPER
// Another copy of the program on one book, in a process of its own
// (tests/support/copies/CopyHelper.cpp): each command a line, each answer a line.
class OtherCopy : public OtherProcess {
  public:
    // Starts it on the book; what the opening came to ("open", "read-only").
    QString start(const QString& book, const QString& appData = {}, const QStringList& environment = {}) {
        return OtherProcess::start(QStringLiteral(KESTOL_COPY_HELPER),
                                   appData.isEmpty() ? QStringList{book} : QStringList{book, appData},
                                   environment);
    }
};
#endif

#ifdef KESTOL_LOCK_PROBE
// Another process at the book's lock (tests/support/copies/LockProbe.cpp).
class LockProbe : public OtherProcess {
  public:
    // Starts it: `mode` and its arguments, as LockProbe.cpp gives them.
    QString start(const QStringList& arguments, const QStringList& environment = {}) {
        return OtherProcess::start(QStringLiteral(KESTOL_LOCK_PROBE), arguments, environment);
    }
};

// What another copy of the program meets at the book's lock now: "taken" when the book is
// free, or "refused: " and what it would tell its user.
inline QString lockFromAnotherProcess(const QString& book) {
    LockProbe probe;
    return probe.start({QStringLiteral("take"), book});
}
#endif
