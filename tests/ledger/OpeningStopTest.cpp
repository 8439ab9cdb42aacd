// An opening (or a save) that runs long can be stopped while it reads: the progress window's Cancel
// (Escape and its close box too), Ctrl+Q, and a close request to the main window stop
// it, the book open before stays as it was, and the program goes on answering; Ctrl+Q and
// a close request then quit, once the opening is over. Other input meanwhile is dropped.

#include "app/App.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "storage/BookWriter.h"
#include "storage/BusyScope.h"
#include "storage/Database.h"
#include "storage/FileReplace.h"
#include "storage/JournalReaders.h"
#include "support/BookBuilder.h"
#include "support/BookRows.h"
#include "support/Harness.h"
#include "ui/StopGate.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <atomic>
#include <sys/stat.h>

namespace {

// More rows than the opening reads without its progress window.
constexpr int LargeBook = 20000;

// A close request of the window system to `window` (its close box, the task bar's Close).
void requestClose(QWidget* window) {
    QCloseEvent close;
    // Delivered as it comes from the window system (sendEvent would take it for the
    // program's own).
    QSpontaneKeyEvent::setSpontaneous(&close);
    qApp->notify(window, &close);
}

// How the user stops the opening, done on the main window `main` while it reads.
void stopBy(const QString& how, QWidget* main) {
    OpenProgress* progress = OpenProgress::existing();
    QVERIFY(progress && progress->isVisible());
    if (how == u"cancel")
        QTest::mouseClick(progress->CancelButton, Qt::LeftButton);
    else if (how == u"escape")
        QTest::keyClick(progress, Qt::Key_Escape);
    else if (how == u"closebox")
        requestClose(progress);
    else if (how == u"quit")
        QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
    else
        requestClose(main);
}

// Stops a save by `how` once its progress window shows (stopBy), and keeps what the box
// the save ends with says, answering it. With `quits`, Ctrl+Q quits once the save has
// ended: the question about the book not saved comes then, kept (asked()) and answered
// Cancel, so that the program stays.
class StopAtProgress {
  public:
    StopAtProgress(const QString& how, QWidget* main, bool quits = false) {
        QObject::connect(&m_watch, &QTimer::timeout, [this, how, main] {
            OpenProgress* progress = OpenProgress::existing();
            if (m_sinceStop.isValid() || !progress || !progress->isVisible()) return;
            m_sinceStop.start();
            stopBy(how, main);
        });
        m_watch.start(20);
        whenModal([this](QWidget* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            m_message = box ? box->text() : d->objectName();
            if (box)
                box->button(QMessageBox::Ok)->click();
            else
                d->close();
        });
        if (quits)
            whenModal([this](QWidget* d) {
                m_asked = d->objectName();
                click(d, QStringLiteral("Cancel"));
            });
    }
    // How long ago the stop was asked for, -1 when the progress window never showed.
    qint64 sinceStop() const { return m_sinceStop.isValid() ? m_sinceStop.elapsed() : -1; }
    void end() { m_watch.stop(); }
    const QString& message() const { return m_message; }
    const QString& asked() const { return m_asked; }

  private:
    QElapsedTimer m_sinceStop;
    QTimer m_watch;
    QString m_message;
    QString m_asked;
};

// Runs `act` once, on the window's thread, when the opening has counted its rows.
class AtCounted {
  public:
    explicit AtCounted(std::function<void()> act) {
        storage::setReadingSeam([this, act = std::move(act)](storage::ReadingMoment moment, const QString&) {
            if (moment != storage::ReadingMoment::Counted || m_done) return;
            m_done = true;
            act();
        });
    }
    ~AtCounted() { storage::setReadingSeam({}); }
    bool done() const { return m_done; }

  private:
    bool m_done = false;
};

} // namespace

class OpeningStopTest : public QObject {
    Q_OBJECT
    TempAppData* m_data = nullptr;
    QString m_large, m_old;

  private Q_SLOTS:
    void initTestCase() {
        m_data = new TempAppData;
        LedgerWindow* w = freshMainWindow(true);
        for (int i = 0; i < LargeBook; ++i)
            putAmountRow(w->book(), QStringLiteral("Cash"), QStringLiteral("3/1/2024"), QStringLiteral("601"),
                         QStringLiteral("-1.25"), QString(),
                         QStringLiteral("Rent for a shop with a long name"), QString::number(1000 + i));
        m_large = m_data->path(QStringLiteral("Large Shop.ldg"));
        saveBookAs(w, m_large);
        w = freshMainWindow();
        putRows(w->book(), {"Cash|3/2/2024|Rent|1001|601||12.00", "General|3/3/2024|Accrual|G1|601|3.00|"});
        m_old = m_data->path(QStringLiteral("Old Shop.ldg"));
        saveBookAs(w, m_old);
    }
    void cleanupTestCase() {
        closeEveryWindow();
        delete m_data;
    }
    void init() {
        App* app = App::instance();
        app->quitRequested = false;
        app->stopClosing = false;
    }
    void cleanup() {
        clearModalActions();
        App::instance()->quitRequested = false;
    }

    // File > Open of a long book over the book open now, stopped while it reads.
    void stoppedOpeningKeepsTheOpenBook_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("quits");
        // The book's journals read since the start, as for the book the program starts on.
        QTest::addColumn<bool>("early");
        QTest::newRow("the progress window's Cancel") << "cancel" << false << false;
        QTest::newRow("Escape in the progress window") << "escape" << false << false;
        QTest::newRow("the progress window's close box") << "closebox" << false << false;
        QTest::newRow("Ctrl+Q") << "quit" << true << false;
        QTest::newRow("a close request to the main window") << "close" << true << false;
        QTest::newRow("Cancel, the journals read since the start") << "cancel" << false << true;
        QTest::newRow("Ctrl+Q, the journals read since the start") << "quit" << true << true;
    }
    void stoppedOpeningKeepsTheOpenBook() {
        QFETCH(QString, how);
        QFETCH(bool, quits);
        QFETCH(bool, early);
        App* app = App::instance();
        LedgerWindow* old = openBookFile(m_old);
        QCOMPARE(old->Cash->rowCount(), 1);
        QFile file(m_old);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        old->show();
        old->SearchText->setText(QString());
        QPointer<LedgerWindow> kept(old);
        bool typedIn = false;
        AtCounted stop([&] {
            // Other input meanwhile is dropped: typing into the main window does nothing.
            QTest::keyClicks(old->SearchText, QStringLiteral("zz"));
            typedIn = old->SearchText->text().isEmpty();
            stopBy(how, old);
        });
        if (early && storage::coresAvailable() < 2)
            QSKIP("one core reads through the book's connection alone");
        if (early) QVERIFY(storage::readJournalsEarly(m_large));
        FileChooserStub chooser;
        chooser.queue(m_large);
        QVERIFY(app->dispatchMenu(QStringLiteral("FileOpen")));
        QVERIFY(waitFor([&] { return stop.done() && !bookfile::BusyScope::active(); }));
        spin();
        QVERIFY(typedIn);
        QVERIFY(!OpenProgress::existing());
        QCOMPARE(app->quitRequested, quits);
        if (quits) return;
        // The book open before is the one open now, as it was; its file is untouched.
        QVERIFY(kept);
        QCOMPARE(LedgerWindow::existing(), old);
        QVERIFY(old->isVisible());
        QCOMPARE(old->Document, m_old);
        QCOMPARE(old->Cash->rowCount(), 1);
        QCOMPARE(old->General->rowCount(), 1);
        QVERIFY(!old->Changed);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        QVERIFY(!app->openFlag);
        // The program goes on: the same book opens whole when it is left to read.
        chooser.queue(m_large);
        QVERIFY(app->dispatchMenu(QStringLiteral("FileOpen")));
        QVERIFY(waitFor([&] { return LedgerWindow::existing() && !kept; }));
        QCOMPARE(LedgerWindow::existing()->Cash->rowCount(), LargeBook);
    }

    // A stop asked for at any step of the opening ends it there: at its first statements,
    // before the file is checked, no other statement of the opening runs (but one that
    // ends a transaction); a stop still waiting in the event queue as the last rows are
    // read (the close box of the progress window pressed at the moment it shows) is heard
    // before the book is taken. The book open before stays; Ctrl+Q and a close request to
    // the main window then quit.
    void aStopAtAnyStepEndsTheOpening_data() {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("quits");
        QTest::newRow("Ctrl+Q at the first statement") << "PRAGMA cache_size = -65536"
                                                       << "quit" << true;
        QTest::newRow("a close request at the first statement") << "PRAGMA cache_size = -65536"
                                                                << "close" << true;
        QTest::newRow("the progress window's close box as the reading ends") << "COMMIT"
                                                                             << "closebox" << false;
        QTest::newRow("a close request as the reading ends") << "COMMIT"
                                                             << "close" << true;
    }
    void aStopAtAnyStepEndsTheOpening() {
        QFETCH(QString, at);
        QFETCH(QString, how);
        QFETCH(bool, quits);
        App* app = App::instance();
        LedgerWindow* old = openBookFile(m_old);
        old->show();
        QPointer<LedgerWindow> kept(old);
        // The statements of every connection of the opening, its readers' threads among them.
        std::atomic<bool> stopped = false;
        QStringList after;
        Database::setStatementFault([&](const QString& sql) {
            const bool windowThread = QThread::currentThread() == qApp->thread();
            if (stopped) {
                if (!windowThread || StopGate::current()) after.append(sql);
                return QString();
            }
            if (!windowThread || !StopGate::current()) return QString();
            if (!sql.startsWith(at)) return QString();
            stopped = true;
            if (at == u"COMMIT") {
                // Waiting in the queue: the reading has no turn left to hear it.
                QTimer::singleShot(0, qApp, [how] {
                    if (how == u"closebox")
                        requestClose(OpenProgress::existing());
                    else
                        requestClose(LedgerWindow::existing());
                });
            } else if (how == u"quit") {
                QTest::keyClick(old, Qt::Key_Q, Qt::ControlModifier);
            } else {
                requestClose(old);
            }
            return QString();
        });
        const auto noFault = qScopeGuard([] { Database::setStatementFault({}); });
        FileChooserStub chooser;
        chooser.queue(m_large);
        QVERIFY(app->dispatchMenu(QStringLiteral("FileOpen")));
        QVERIFY(waitFor([&] { return stopped && !bookfile::BusyScope::active(); }));
        Database::setStatementFault({});
        // Those that end a transaction still run.
        after.removeIf([](const QString& sql) { return sql == u"COMMIT" || sql == u"ROLLBACK"; });
        if (at != u"COMMIT") QCOMPARE(after, QStringList());
        spin();
        QVERIFY(!OpenProgress::existing() || !OpenProgress::existing()->isVisible());
        QCOMPARE(app->quitRequested, quits);
        // The long book was never taken (the quit then closes the window that stayed).
        app->lastBookKept();
        QFile last(App::lastBookFile());
        QVERIFY(last.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(last.readAll()).trimmed(), m_old);
        if (quits) return;
        QVERIFY(kept);
        QCOMPARE(LedgerWindow::existing(), old);
        QCOMPARE(old->Document, m_old);
        QCOMPARE(old->Cash->rowCount(), 1);
    }

    // A save whose statements run long shows the progress window and can be stopped as an
    // opening can, within a second: the file stays as it was, the book stays to be saved,
    // and Ctrl+Q then quits. The save into the file runs long by a check of the file's own
    // that calls a slow function for every row, laid there since the opening checked the
    // file; the save of a sorted book into a new file that takes the file's place, by
    // its rows' writing, slowed; and of a book whose large journals are filled side by
    // side on threads of their own, a journal's filling slowed. A save anew that was
    // stopped leaves no new file beside the book and the book's file free: the next save
    // goes through.
    void aLongSaveCanBeStopped_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("quits");
        QTest::addColumn<bool>("anew");
        QTest::addColumn<bool>("large");
        for (const int kind : {0, 1, 2}) {
            const bool anew = kind > 0;
            const bool large = kind == 2;
            const char* save = large  ? "written anew, its large journals side by side"
                               : anew ? "written anew"
                                      : "into the file";
            QTest::addRow("%s, the progress window's Cancel", save) << "cancel" << false << anew << large;
            QTest::addRow("%s, Escape in the progress window", save) << "escape" << false << anew << large;
            QTest::addRow("%s, the progress window's close box", save)
                << "closebox" << false << anew << large;
            QTest::addRow("%s, Ctrl+Q", save) << "quit" << true << anew << large;
        }
    }
    void aLongSaveCanBeStopped() {
        QFETCH(QString, how);
        QFETCH(bool, quits);
        QFETCH(bool, anew);
        QFETCH(bool, large);
        const QString path = m_data->path(QStringLiteral("Slow Shop.ldg"));
        QFile::remove(path);
        LedgerWindow* w = freshMainWindow(true);
        for (int i = 0; i < 40; ++i)
            putRows(
                w->book(),
                {QStringLiteral("General|3/%1/2024|Accrual %2|G%2|601|3.00|").arg(1 + (39 - i) % 28).arg(i)});
        // Enough rows in two journals for each to be filled on a thread of its own, all
        // dated after the rows above.
        for (int i = 0; large && i < 5000; ++i)
            putRows(w->book(),
                    {QStringLiteral("General|5/%1/2025|Later %2|L%2|601|2.00|").arg(1 + i % 28).arg(i),
                     QStringLiteral("Cash|5/%1/2025|Paid %2|%2|601||2.00").arg(1 + i % 28).arg(i)});
        saveBookAs(w, path);
        const auto restore = qScopeGuard([] {
            Database::setStatementFault({});
            storage::setWrittenAnewFrom(qint64(4) << 20);
        });
        if (anew) {
            storage::setWrittenAnewFrom(0);
            // Each row of the new file a while in the writing; for the large book, those of
            // the bank, its first journal written, whose filling the save waits for at once.
            const QString slowed = large ? QStringLiteral("Cash") : QStringLiteral("General");
            Database::setStatementFault([slowed](const QString& sql) {
                if (sql.contains(QStringLiteral("insert"), Qt::CaseInsensitive) && sql.contains(slowed))
                    QThread::msleep(25);
                return QString();
            });
            w->General->sortByDate(SortMode::Menu);
            // Both large journals in another order: the book is written anew whole.
            if (large) w->Cash->sortByDate(SortMode::Menu);
        } else {
            // Another program's rule, on a connection of the window's made since.
            Database db;
            QVERIFY(db.open(path));
            for (const char* sql :
                 {"drop table General",
                  "create table General (TransDate Date,Description varchar,Ref varchar,Acct varchar,Debit "
                  "double,Credit double,Clr Boolean,Jnl varchar,Title varchar,TaxableSales double,JobNumber "
                  "varchar,Street varchar,City varchar, check (length(hex(zeroblob(40000000))) > 0))"})
                QVERIFY2(db.exec(QString::fromLatin1(sql)), sql);
            db.close();
            w->ledger = std::make_unique<Database>();
            QVERIFY(w->ledger->open(path));
        }
        const QByteArray encoded = QFile::encodeName(path);
        struct stat held {};
        QCOMPARE(::stat(encoded.constData(), &held), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        w->setChanged();
        StopAtProgress stop(how, w, quits);
        w->SaveFile(w->windowTitle(), false);
        const qint64 stopping = stop.sinceStop();
        stop.end();
        const QString& message = stop.message();
        QVERIFY2(stopping >= 0, qPrintable(QStringLiteral("no progress window: ") + message));
        QVERIFY2(stopping < 1000, qPrintable(QString::number(stopping)));
        QVERIFY2(message.startsWith(QStringLiteral("The book was not saved. The save was stopped.")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("still holds the book as it was last saved")),
                 qPrintable(message));
        QVERIFY(w->Changed);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        spin();
        QCOMPARE(stop.asked(), quits ? QStringLiteral("SaveChanges") : QString());
        if (!anew) return;
        QCOMPARE(QDir(m_data->path(QString()))
                     .entryList({QStringLiteral("*Slow Shop*")}, QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("Slow Shop.ldg")});
        struct stat after {};
        QCOMPARE(::stat(encoded.constData(), &after), 0);
        QCOMPARE(after.st_ino, held.st_ino);
        // Saved anew once nothing slows it.
        Database::setStatementFault({});
        QVERIFY(w->Changed);
        w->SaveFile(w->windowTitle(), false);
        QVERIFY(!w->Changed);
        QCOMPARE(::stat(encoded.constData(), &after), 0);
        QVERIFY(after.st_ino != held.st_ino);
        QCOMPARE(openBookFile(path)->General->cell(0, 0), QStringLiteral("3/1/2024"));
    }

    // A Save As of a book just read takes its journals from its file inside SQLite; a stop
    // while they are copied stops the save as any other, leaves nothing beside the target
    // and the book's file as it was, and the next Save As goes through, its journals
    // taken from the file again.
    void aSaveAsTakingTheFilesRowsCanBeStopped_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("quits");
        QTest::newRow("the progress window's Cancel") << "cancel" << false;
        QTest::newRow("Escape in the progress window") << "escape" << false;
        QTest::newRow("the progress window's close box") << "closebox" << false;
        QTest::newRow("Ctrl+Q") << "quit" << true;
    }
    void aSaveAsTakingTheFilesRowsCanBeStopped() {
        QFETCH(QString, how);
        QFETCH(bool, quits);
        const QString path = m_data->path(QStringLiteral("Copied Shop.ldg"));
        const QString target = m_data->path(QStringLiteral("Copied Shop Again.ldg"));
        QFile::remove(path);
        QFile::remove(target);
        {
            LedgerWindow* w = freshMainWindow(true);
            for (int i = 0; i < 5000; ++i)
                putRows(w->book(),
                        {QStringLiteral("General|5/%1/2025|Later %2|L%2|601|2.00|").arg(1 + i % 28).arg(i),
                         QStringLiteral("Cash|5/%1/2025|Paid %2|%2|601||2.00").arg(1 + i % 28).arg(i)});
            saveBookAs(w, path);
            QVERIFY(!w->Changed);
        }
        LedgerWindow* w = openBookFile(path);
        QCOMPARE(w->book().Cash->rowCount(), 5000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // Each copy a while in the writing, on the filling's thread.
        QStringList copies;
        std::atomic<bool> slow = true;
        const auto restore = qScopeGuard([] { Database::setStatementFault({}); });
        Database::setStatementFault([&](const QString& sql) {
            if (sql.startsWith(QStringLiteral("insert into aside.")) &&
                sql.contains(QStringLiteral(" from main."))) {
                copies.append(sql.section(u' ', 2, 2));
                if (slow) QThread::msleep(700);
            }
            return QString();
        });
        // With a change not saved, Ctrl+Q asks before it quits, and is kept from quitting.
        if (quits) w->setChanged();
        StopAtProgress stop(how, w, quits);
        saveBookAs(w, target);
        stop.end();
        spin();
        QCOMPARE(stop.asked(), quits ? QStringLiteral("SaveChanges") : QString());
        const QString& message = stop.message();
        QVERIFY2(stop.sinceStop() >= 0, qPrintable(QStringLiteral("no progress window: ") + message));
        QVERIFY2(message.startsWith(QStringLiteral("The book was not saved. The save was stopped.")),
                 qPrintable(message));
        QVERIFY(!copies.isEmpty());
        QVERIFY(!QFile::exists(target));
        QCOMPARE(QDir(m_data->path(QString()))
                     .entryList({QStringLiteral("*Copied Shop*")}, QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("Copied Shop.ldg")});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();

        slow = false;
        copies.clear();
        saveBookAs(w, target);
        QVERIFY(!w->Changed);
        QVERIFY(QFile::exists(target));
        std::sort(copies.begin(), copies.end());
        QCOMPARE(copies, (QStringList{QStringLiteral("aside.Cash"), QStringLiteral("aside.General")}));
        LedgerWindow* again = openBookFile(target);
        QCOMPARE(again->book().Cash->rowCount(), 5000);
        QCOMPARE(again->book().General->cell(4999, Journal::Description), QStringLiteral("Later 4999"));
    }

    // The main window is hidden while a book opens at start-up (or in an empty window):
    // a close request to it then stops the opening, and the program quits once the
    // opening is over, instead of staying on without a window.
    void closeRequestToTheHiddenWindowIsActedOn() {
        App* app = App::instance();
        QPointer<LedgerWindow> hidden;
        AtCounted close([&] {
            hidden = LedgerWindow::existing();
            QVERIFY(hidden && !hidden->isVisible());
            requestClose(hidden);
        });
        LedgerWindow* w = openBookFile(m_large);
        QVERIFY(close.done());
        QVERIFY(waitFor([&] { return app->quitRequested; }));
        QVERIFY(!hidden || !hidden->isVisible() || hidden->Cash->rowCount() == 0);
        Q_UNUSED(w);
    }
};

KESTOL_TEST(OpeningStopTest)
#include "OpeningStopTest.moc"
