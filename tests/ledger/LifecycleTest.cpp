/*
 * Drives a real main window through closing, saving, opening, reverting and replacing its book,
 * and checks what is left afterwards. Each test queues its answers first (a path in the file
 * chooser stub, a handler for the next modal dialog) and only then starts the action, because the
 * action does not return until its dialogs are answered. It then compares the window now in place,
 * its rows and changed mark, and the App flags that tell a hand-over from a quit. Those flags
 * outlive a window, so cleanup puts them down between tests. A separate SQLite statement trace
 * counts how often an opening checks and counts a file.
 */
#include "CommandsFixture.h"

#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Text.h"
#include "ledger/Commands.h"
#include "storage/Database.h"
#include "storage/Security.h"
#include "support/BookRows.h"
#include "support/FileRows.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <sqlcipher/sqlite3.h>

namespace {

// A window whose own question about unsaved work the test answers.
class RefusingWindow : public KWindow {
  public:
    // Once shown, such a window keeps refusing until it is deleted, so a test that wants a later
    // close to succeed has to delete it and let the event loop run first.
    explicit RefusingWindow(bool refuse) : m_refuse(refuse) { setWindowTitle(QStringLiteral("Busy entry")); }
    // A refusal has two parts: the return value answers the caller, and stopClosing tells the rest
    // of the program that the closing was broken off. The tests check the flag, so both must be
    // kept together.
    bool cancelClosing(bool) override {
        if (m_refuse) App::instance()->stopClosing = true;
        return m_refuse;
    }

  private:
    bool m_refuse;
};

// The book saved into `path` with one bank row, its changes cleared.
void saveBook(LedgerWindow* w, const QString& path, const QString& description) {
    // The row is appended to whatever Cash already holds, so a caller that wants a one-row file
    // empties the list first. The path is queued before SaveFile, which asks the chooser for it. A
    // failing QVERIFY in here returns from this helper only; the calling test runs on.
    addJournalRow(w->Cash, {"3/1/2024", description, "101", "601", "25.00", "", "Bank", "Rent"});
    FileChooserStub chooser;
    chooser.queue(path);
    w->SaveFile(w->windowTitle(), true);
    QVERIFY(!w->Changed);
}

// Has to be called before the action that brings up the box. The handler writes through `text`
// later, so the string must outlive that action. With a null `text` the box is only accepted; a
// modal that is no QMessageBox is left untouched.
void answerMessageBox(QString* text = nullptr) {
    whenModal([text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (text && box) *text = box->text();
        if (box) box->accept();
    });
}

// Every statement run on any connection of the program (reader threads included) while
// a StatementTrace lives: the whole-file checks and the row counts among them.
std::atomic<int> tracedWholeChecks{0};
// The counters are file-wide because the trace callback is a plain C function registered with a
// null context, and atomic because it can run on more than one thread at a time.
std::atomic<int> tracedCounts{0};

// For SQLITE_TRACE_STMT the last argument points to the statement's SQL text. It is lowered first,
// so COUNT(*) and count(*) match alike. A statement adds at most one to each counter, even if it
// holds several counts.
int traceStatement(unsigned, void*, void*, void* sql) {
    const QByteArray text = QByteArray(static_cast<const char*>(sql)).toLower();
    if (text.contains("quick_check")) ++tracedWholeChecks;
    if (text.contains("count(*)")) ++tracedCounts;
    return 0;
}

// SQLite calls this for each connection as it is opened. It must return SQLITE_OK, since an error
// code from an automatic extension makes the open itself fail.
int traceConnection(sqlite3* db, char**, const void*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

// A scope guard for the trace. The counters are zeroed before the hook goes in, so they start from
// nothing. The hook reaches connections opened from then on, which is why a test creates the guard
// before the openings it measures.
struct StatementTrace {
    StatementTrace() {
        tracedWholeChecks = 0;
        tracedCounts = 0;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    }
    // The hook is found again by its function pointer, so this must be the same function the
    // constructor registered. Without the removal, connections opened by later tests would be
    // traced too.
    ~StatementTrace() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceConnection)); }
};

} // namespace

// Qt Test runs init and cleanup around every data row, not just around every function, so each row
// starts with its own data folder and window. A function whose name ends in _data supplies the
// rows for the one named without it.
class LifecycleTest : public QObject {
    Q_OBJECT
    TempAppData* m_data = nullptr;

  private Q_SLOTS:
    // The data folder exists before the window is built and is deleted last in cleanup, so the
    // window has it for the whole test.
    void init() {
        m_data = new TempAppData;
        freshCommandsWindow();
    }
    // This also runs after a failed test, which may have stopped halfway. Handlers still queued
    // are dropped first, or they would answer the dialogs of the next test.
    void cleanup() {
        clearModalActions();
        App* app = App::instance();
        // A refusing window left behind would veto the closes of the next test. deleteLater leaves
        // the window list alone while the loop walks over it; the spin that follows gives the
        // deletions their turn.
        for (QWidget* w : app->windowList())
            if (dynamic_cast<RefusingWindow*>(w)) w->deleteLater();
        spin();
        // The App object is shared by all the tests, so a request or refusal left standing here
        // would change how the next window closes.
        app->newFlag = app->openFlag = app->dropFlag = app->stopClosing = false;
        delete m_data;
        m_data = nullptr;
    }

    // ------------------------------------------------------------ closing

    void closingQuestion_data() {
        // The answer is either the name of a button or a marker the test turns into one: the two
        // longer Save variants press Save too and differ in what the file chooser gets, while
        // closebox presses no button.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Save") << "Save" << true;
        QTest::newRow("Save, file dialog cancelled") << "SaveCancelled" << false;
        QTest::newRow("Save that fails") << "SaveFails" << false;
        QTest::newRow("Don't Save") << "DontSave" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
        QTest::newRow("close box counts as Cancel") << "closebox" << false;
    }
    void closingQuestion() {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        App* app = App::instance();
        LedgerWindow* w = LedgerWindow::instance();
        w->setWindowTitle(QStringLiteral("Corner Shop Books"));
        addJournalRow(w->Cash, {"3/1/2024", "Rent", "101", "601", "25.00", "", "Bank", "Rent"});
        w->setChanged(true);
        const QString path = m_data->path(QStringLiteral("Corner.ldg"));
        FileChooserStub chooser;
        // A path is queued for the two cases that get as far as writing. SaveCancelled queues
        // none, which stands for a dialog given up. SaveFails names a folder that was not created,
        // so the write itself has to fail.
        if (answer == u"Save") chooser.queue(path);
        if (answer == u"SaveFails") chooser.queue(m_data->path(QStringLiteral("no such folder/Corner.ldg")));
        QString question;
        // Queued before close(), which waits inside the question. Save, SaveCancelled and
        // SaveFails all start with "Save" and press that button; DontSave and Cancel are passed on
        // as button names unchanged.
        whenModal([&](QWidget* d) {
            question = labelText(d, QStringLiteral("StaticText1"));
            if (answer == u"closebox")
                pressCloseBox(d);
            else
                click(d, answer.startsWith(u"Save") ? QStringLiteral("Save") : answer);
        });
        QString failure;
        // Queued after the question's handler because the handlers are used in order: the question
        // comes first, the report of the failed write second.
        if (answer == u"SaveFails") answerMessageBox(&failure);
        QCOMPARE(w->close(), closes);
        // A closed window goes only at the next turn of the event loop.
        const bool iconSwapped = w->Canvas9->isVisibleTo(w) && !w->Canvas6->isVisibleTo(w);
        QCOMPARE(question, QStringLiteral("Save changes to \"Corner Shop Books\" before closing?"));
        QCOMPARE(app->quitRequested, closes);
        // A window that has closed is no longer the existing one, although its object can still be
        // read until the event loop runs. After a refusal it must still be the same window.
        QCOMPARE(LedgerWindow::existing() == w, !closes);
        if (!closes) {
            // The book, its rows and its changed mark stay; a hand-over would stop here.
            QVERIFY(w->Changed && w->Canvas6->isVisibleTo(w));
            QCOMPARE(w->Cash->rowCount(), 1);
            QVERIFY(app->stopClosing);
        }
        if (answer == u"Save") QVERIFY(QFile::exists(path));
        if (answer == u"DontSave") QVERIFY(iconSwapped);
        if (answer == u"SaveFails") {
            QVERIFY(failure.startsWith(QStringLiteral("The book was not saved.")));
            // Which folder cannot take the book, and that the work is still in the window.
            QVERIFY2(failure.contains(
                         QStringLiteral("The book was not saved. The folder \"%1\" cannot be written (")
                             .arg(QDir::toNativeSeparators(m_data->path(QStringLiteral("no such folder"))))),
                     qPrintable(failure));
            QVERIFY2(
                failure.contains(QStringLiteral("your work is still in this window"), Qt::CaseInsensitive),
                qPrintable(failure));
        }
        // Nothing left in the queue means each expected dialog really came up; for SaveFails that
        // is the question and the message box.
        QCOMPARE(pendingModalActions(), 0);
        if (!closes) {
            // A following close asks again.
            answerNext(QStringLiteral("DontSave"));
            // stopClosing is still up from the refused close, yet this one must go through: an
            // earlier refusal may not block a later attempt.
            QVERIFY(w->close());
        }
    }

    void anotherWindowRefusingKeepsTheMainWindowWithoutItsQuestion() {
        App* app = App::instance();
        LedgerWindow* w = LedgerWindow::instance();
        // The book is marked as changed so that its own question would be due. No answer is queued
        // for it, because the other window's refusal has to end the closing before that question
        // is reached.
        w->setChanged(true);
        auto* busy = new RefusingWindow(true);
        busy->show();
        QVERIFY(!w->close());
        QVERIFY(app->stopClosing);
        QCOMPARE(LedgerWindow::existing(), w);
        QVERIFY(!app->quitRequested);
        QCOMPARE(pendingModalActions(), 0);
    }

    void unchangedBookClosesAndQuits() {
        LedgerWindow* w = LedgerWindow::instance();
        // No answer is queued: a book without changes has to close without a question.
        QVERIFY(w->close());
        QVERIFY(App::instance()->quitRequested);
    }

    // ------------------------------------------------------------ opening

    void openingSetsTheColourSwitchOnlyWhenEmpty_data() {
        // A list with one empty string and a list with no element must count as the same thing, a
        // switch that was never set. A value already there has to survive.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty") << QStringList{QString()} << "colorsOff";
        QTest::newRow("no element") << QStringList{} << "colorsOff";
        QTest::newRow("on stays on") << QStringList{"colorsOn", "1,2,3"} << "colorsOn";
    }
    void openingSetsTheColourSwitchOnlyWhenEmpty() {
        QFETCH(QStringList, before);
        QFETCH(QString, after);
        App* app = App::instance();
        // Set before the window is made, because building the window is what fills in a missing
        // switch. value(0) below gives an empty string for a list without elements, where at(0)
        // would be out of range.
        app->transactionColors = before;
        LedgerWindow* w = freshCommandsWindow();
        QCOMPARE(app->transactionColors.value(0), after);
        // No chart window is made while the window is built (one would be over no book);
        // the one made where it is needed shows the window's book, hidden.
        QCOMPARE(Chart::instance()->AccountChart->model(), w->book().chart);
        QVERIFY(!Chart::instance()->isVisible());
        QCOMPARE(w->Cash->font().pointSize(), 12);
        QCOMPARE(Chart::instance()->AccountChart->font().pointSize(), 12);
        // The colour list belongs to the App object and cleanup does not touch it, so the test
        // puts it back to a fixed value itself.
        app->transactionColors = QStringList{QStringLiteral("colorsOff")};
    }

    void bandsAndSearchFieldTakeTheAppearancesColours() {
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QColor band = darkAppearance() ? QColor(95, 103, 103) : QColor(178, 196, 194);
        QWidget* c = w->content();
        const QImage img = c->grab().toImage();
        // Three samples close to the right edge. Height 48 must lie in the upper band and 60 below
        // it, so that band has to end between the two; the third sample, 3 pixels up from the
        // bottom, must lie in the lower band.
        QCOMPARE(img.pixelColor(img.width() - 3, 48), band);
        QCOMPARE(img.pixelColor(img.width() - 3, img.height() - 3), band);
        QVERIFY(img.pixelColor(img.width() - 3, 60) != band);
        // The activation is sent by hand, so the check does not depend on the desktop giving this
        // window the focus. sendEvent returns after the event is handled, which is why an event on
        // the stack will do and the palette can be read at once.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
        QCOMPARE(w->SearchText->palette().color(QPalette::Base),
                 darkAppearance() ? QColor(65, 73, 73) : QColor(214, 221, 229));
    }

    void firstResizeFillsAnEmptyLayoutRecordOnly() {
        LedgerWindow* w = LedgerWindow::instance();
        // The record is emptied so that the next resize counts as the first. That one stores the
        // width 820; the second resize, to 900, finds a filled record and must leave it as it is.
        w->windowSettings.clear();
        w->resize(820, 500);
        spin();
        QCOMPARE(field(w->windowSettings, 1), QStringLiteral("820"));
        const QString first = w->windowSettings;
        w->resize(900, 520);
        spin();
        QCOMPARE(w->windowSettings, first);
    }

    // ------------------------------------------------------------ changed indication

    void saveIndicationShowsOneIcon_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("changed") << true;
        QTest::newRow("saved") << false;
    }
    void saveIndicationShowsOneIcon() {
        QFETCH(bool, changed);
        LedgerWindow* w = LedgerWindow::instance();
        for (int i = 0; i < 2; ++i) {
            // Changed is assigned directly and not through setChanged, so the icons can only come
            // from the saveIndication call. The second pass shows that a repeated call does not
            // toggle them.
            w->Changed = changed;
            w->saveIndication();
            QCOMPARE(w->Canvas6->isVisibleTo(w), changed);
            QCOMPARE(w->Canvas9->isVisibleTo(w), !changed);
        }
    }

    void saveIconSavesUnderTheBooksFileOrAsksForOne() {
        LedgerWindow* w = LedgerWindow::instance();
        FileChooserStub chooser;
        const QString path = m_data->path(QStringLiteral("Icon Books.ldg"));
        // No file yet: the save icon asks for one, as Save As does.
        addJournalRow(w->Cash, {"3/1/2024", "Rent", "101", "601", "25.00", "", "Bank", "Rent"});
        w->setChanged(true);
        chooser.queue(path);
        QVERIFY(w->Canvas6_MouseDown());
        w->Canvas6_MouseUp();
        // The single entry, true, means one dialog was shown and it was for saving. The size is
        // compared again after the second save, where it must still be 1.
        QCOMPARE(chooser.saveSeen, QList<bool>{true});
        // Document may be held with the platform's own separators while the test path uses forward
        // slashes, so it is converted before the comparison.
        QCOMPARE(QDir::fromNativeSeparators(w->Document), path);
        QVERIFY(!w->Changed && w->Canvas9->isVisibleTo(w));
        // With a file: written there, no dialog.
        addJournalRow(w->Cash, {"3/2/2024", "Fees", "102", "602", "5.00", "", "Bank", "Fees"});
        w->setChanged(true);
        // MouseUp alone does the saving; the press is not needed here. No path is queued any more,
        // so this save has to find its file in Document.
        w->Canvas6_MouseUp();
        QCOMPARE(chooser.saveSeen.size(), 1);
        QVERIFY(!w->Changed);
        QCOMPARE(w->windowTitle(), QStringLiteral("Icon Books"));
    }

    void fileSaveOfANewBookAsksForAFile() {
        App* app = App::instance();
        // The fresh book has no changes, so File > New replaces it without asking. The window is
        // fetched again afterwards because the earlier one has been given up.
        app->dispatchMenu(QStringLiteral("FileNew"));
        LedgerWindow* w = LedgerWindow::existing();
        ensureFormControls(w);
        addJournalRow(w->Cash, {"3/1/2024", "Rent", "101", "601", "25.00", "", "Bank", "Rent"});
        w->setChanged(true);
        FileChooserStub chooser;
        chooser.queue(m_data->path(QStringLiteral("First.ldg")));
        QVERIFY(w->handleMenu(QStringLiteral("FileSave")));
        QCOMPARE(chooser.saveSeen, QList<bool>{true});
        QVERIFY(!w->Changed);
        QCOMPARE(w->windowTitle(), QStringLiteral("First"));
    }

    // ------------------------------------------------------------ hand-over

    void newBookHandsOverToANewWindow() {
        App* app = App::instance();
        LedgerWindow* old = LedgerWindow::instance();
        old->setWindowTitle(QStringLiteral("Old"));
        addJournalRow(old->Cash, {"3/1/2024", "Rent", "101", "601", "25.00", "", "Bank", "Rent"});
        old->setChanged(true);
        answerNext(QStringLiteral("DontSave"));
        app->dispatchMenu(QStringLiteral("FileNew"));
        spin();
        LedgerWindow* w = LedgerWindow::existing();
        // `old` is only compared, never used: after the spin its object may already be gone.
        QVERIFY(w && w != old);
        QCOMPARE(w->windowTitle(), QStringLiteral("New Bookkeeping File"));
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Cash Balance:  $ 0.00"));
        QCOMPARE(w->Cash->rowCount(), 0);
        QVERIFY(w->Document.isEmpty() && w->windowSettings.isEmpty() && w->entityData.isEmpty());
        QVERIFY(!w->Changed && w->Canvas9->isVisibleTo(w) && !w->Canvas6->isVisibleTo(w));
        QVERIFY(w->Cash->isVisibleTo(w));
        // The tables share the window and one shows at a time; a new book has to start on Cash.
        for (ListBox* list : std::initializer_list<ListBox*>{w->Sales, w->Purchases, w->General, w->Retail,
                                                             w->PayJnl, w->Folios})
            QVERIFY(!list->isVisibleTo(w));
        // The old window closed, but as a hand-over, so the program must not have been asked to
        // quit. The request flag has to be down again, or the next ordinary close would be taken
        // for another hand-over.
        QVERIFY(!app->newFlag && !app->quitRequested);
        // File > Save is off until the first edit.
        w->menuBarSelected(*w->ownMenuBar());
        QVERIFY(!w->ownMenuBar()->item(QStringLiteral("FileSave"))->isEnabled());
        // The first resize of the new book fills its layout record.
        w->resize(w->width() + 10, w->height());
        spin();
        QVERIFY(!w->windowSettings.isEmpty());
    }

    void openHandsOverAndARefusedOpenLeavesNoRequest_data() {
        QTest::addColumn<QString>("requester");
        QTest::newRow("File > Open") << "menu";
        QTest::newRow("open icon") << "icon";
        QTest::newRow("document from the shell") << "shell";
    }
    void openHandsOverAndARefusedOpenLeavesNoRequest() {
        QFETCH(QString, requester);
        App* app = App::instance();
        LedgerWindow* first = LedgerWindow::instance();
        const QString path = m_data->path(QStringLiteral("Stored.ldg"));
        // Saving leaves the window without changes, so no save question gets in the way of either
        // request below.
        saveBook(first, path, QStringLiteral("Stored rent"));
        FileChooserStub chooser;
        // Three ways into the same opening. The two that use the file dialog queue a path on every
        // call, since each request takes one; the shell route hands its path over directly.
        auto request = [&](LedgerWindow* w) {
            if (requester == u"menu") {
                chooser.queue(path);
                app->dispatchMenu(QStringLiteral("FileOpen"));
            } else if (requester == u"icon") {
                chooser.queue(path);
                w->Canvas9_MouseUp();
            } else {
                app->appHasOpened = true;
                app->DocumentOpened(path);
            }
        };

        // Refused by a window that keeps its work: nothing opens, no request lingers.
        first->Cash->deleteAllRows();
        auto* busy = new RefusingWindow(true);
        busy->show();
        request(first);
        QCOMPARE(LedgerWindow::existing(), first);
        QCOMPARE(first->Cash->rowCount(), 0);
        QVERIFY(!app->openFlag && !app->dropFlag);
        if (requester != u"shell") QCOMPARE(chooser.filtersSeen.last(), QStringLiteral("kestolDoc"));
        busy->deleteLater();
        // The refusing window has to be gone before the second request, or it would turn that one
        // down as well.
        spin();

        // Accepted: a new main window holds the stored book.
        request(first);
        spin();
        LedgerWindow* w = LedgerWindow::existing();
        QVERIFY(w && w != first);
        QCOMPARE(w->Cash->rowCount(), 1);
        QCOMPARE(w->Cash->cell(0, 1), QStringLiteral("Stored rent"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Stored"));
        QVERIFY(!app->openFlag && !app->dropFlag && !app->quitRequested);

        // With no request left, closing the window ends the program.
        QVERIFY(w->close());
        QVERIFY(app->quitRequested);
    }

    // A file that cannot be opened is refused before the open book is given up: the
    // window, its book and its changed mark stay, and no save question comes up.
    void aFileThatCannotBeOpenedLeavesTheBook_data() {
        // The first three rows send the same unreadable file through the three ways of opening.
        // The last one reopens the book's own path after its file has been deleted, so a different
        // message is expected.
        QTest::addColumn<QString>("requester");
        QTest::addColumn<QString>("said");
        QTest::newRow("File > Open of the SQL export") << "menu"
                                                       << "This file is not an SQLite database file";
        QTest::newRow("open icon, the SQL export") << "icon"
                                                   << "This file is not an SQLite database file";
        QTest::newRow("the SQL export from the shell") << "shell"
                                                       << "This file is not an SQLite database file";
        QTest::newRow("File > Revert, the book's file gone") << "revert"
                                                             << "cannot be opened.";
    }
    void aFileThatCannotBeOpenedLeavesTheBook() {
        QFETCH(QString, requester);
        QFETCH(QString, said);
        App* app = App::instance();
        app->appHasOpened = true;
        LedgerWindow* first = LedgerWindow::instance();
        saveBook(first, m_data->path(QStringLiteral("Stored.ldg")), QStringLiteral("Stored rent"));
        // This second row exists only in the window. It makes the row count 2 and would be lost if
        // the book were closed or read again from its file.
        addJournalRow(first->Cash, {"3/9/2024", "Unsaved row", "105", "601", "9.00", "", "Bank", "Rent"});
        first->setChanged(true);
        const QString exported = m_data->path(QStringLiteral("Ledger.sql"));
        QFile sql(exported);
        QVERIFY(sql.open(QIODevice::WriteOnly));
        // Plain text with SQL in it: a file that exists and can be read but is no database, so the
        // refusal has to come from looking at its content.
        sql.write("INSERT INTO \"Ledger\" VALUES (0, '3/1/2024','Stored rent');\n");
        sql.close();

        QString text;
        if (requester == u"revert") {
            QVERIFY(QFile::remove(first->Document));
            // Revert asks for confirmation first, so this answer goes into the queue ahead of the
            // handler for the message.
            answerNext(QStringLiteral("OKButton"));
        }
        // The refusal may come as a message box or as one of the program's own dialogs, and the
        // handler reads either. An unexpected save question would be caught here instead, and its
        // text would then fail the check against `said`.
        whenModal([&text](QWidget* d) {
            if (auto* box = qobject_cast<QMessageBox*>(d)) {
                text = box->text();
                box->accept();
            } else {
                text = labelText(d, QStringLiteral("StaticText1"));
                click(d, QStringLiteral("OKButton"));
            }
        });
        FileChooserStub chooser;
        chooser.queue(exported);
        if (requester == u"menu")
            app->dispatchMenu(QStringLiteral("FileOpen"));
        else if (requester == u"icon")
            first->Canvas9_MouseUp();
        else if (requester == u"shell")
            app->DocumentOpened(exported);
        else
            QVERIFY(first->handleMenu(QStringLiteral("FileRevert")));
        spin();
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY2(text.contains(said), qPrintable(text));
        QCOMPARE(LedgerWindow::existing(), first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->Cash->rowCount(), 2);
        QCOMPARE(first->Cash->cell(1, 1), QStringLiteral("Unsaved row"));
        QVERIFY(first->Changed && first->Canvas6->isVisibleTo(first));
        QCOMPARE(first->windowTitle(), QStringLiteral("Stored"));
        QVERIFY(!app->openFlag && !app->dropFlag && !app->quitRequested);
    }

    // The file chosen with File > Open is asked for its password and read before the open
    // book is given up: whatever stops the opening, the open book, its window and its
    // unsaved changes stay as they were, with a message, even after "Don't Save".
    void theOpenBookStaysUntilTheNewOneIsRead_data() {
        // An empty answer means the open book has no changes and no save question is expected; an
        // empty `said` means no message is.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("said");
        QTest::newRow("password cancelled, after Don't Save") << "cancel"
                                                              << "DontSave" << QString();
        QTest::newRow("password's close box") << "closebox"
                                              << "" << QString();
        QTest::newRow("wrong password, after Don't Save") << "wrong"
                                                          << "DontSave"
                                                          << "Please enter the correct password.";
        QTest::newRow("a date that is none, after Don't Save")
            << "date"
            << "DontSave"
            << "This file could not be read: the Cash table, row 2, column TransDate: \"someday\" is not a "
               "date.";
        QTest::newRow("a date that is none, nothing to save")
            << "date"
            << ""
            << "This file could not be read: the Cash table, row 2";
    }
    void theOpenBookStaysUntilTheNewOneIsRead() {
        QFETCH(QString, failure);
        QFETCH(QString, answer);
        QFETCH(QString, said);
        App* app = App::instance();
        LedgerWindow* first = LedgerWindow::instance();
        // The book to open: two rows, under a password or with a date that does not read.
        const QString other = m_data->path(QStringLiteral("Other Shop.ldg"));
        // Together with the row saveBook adds, the other file holds "Other rent" as row 1 and
        // "Other fees" as row 2. The broken date goes into row 2, which is the row the expected
        // message names.
        addJournalRow(first->Cash, {"3/2/2024", "Other rent", "102", "601", "30.00", "", "Bank", "Rent"});
        // The date case is saved without a password because the test then opens the file itself,
        // giving no password, to spoil the date.
        if (failure != u"date") first->password = QStringLiteral("Heron");
        saveBook(first, other, QStringLiteral("Other fees"));
        if (failure == u"date") {
            Database db;
            QVERIFY(db.open(other));
            QVERIFY(db.exec("update Cash set TransDate = 'someday' where rowid = " + rowidOf("Cash", 2)));
        }
        // The open book: saved under its own name, then changed.
        first->password.clear();
        first->Cash->deleteAllRows();
        saveBook(first, m_data->path(QStringLiteral("Open Shop.ldg")), QStringLiteral("Saved row"));
        if (!answer.isEmpty()) {
            addJournalRow(first->Cash, {"3/9/2024", "Unsaved row", "105", "601", "9.00", "", "Bank", "Rent"});
            first->setChanged(true);
        }
        first->show();
        const QString title = first->windowTitle();
        const QString document = first->Document;

        // From here the handlers are queued in the order the dialogs appear: save question,
        // password, message. Putting them in another order would give a dialog the wrong answer.
        if (!answer.isEmpty()) answerNext(answer);
        QString asked;
        if (failure != u"date") {
            whenModal([failure, &asked](QWidget* d) {
                asked = d->objectName();
                if (failure == u"closebox") {
                    pressCloseBox(d);
                } else {
                    // In the cancel case the right password is typed and PushButton2 pressed, so
                    // it is the button that must stop the opening, not the text. The wrong case
                    // types "Crane" and confirms it with PushButton1.
                    setFieldText(d, QStringLiteral("TextField1"),
                                 failure == u"wrong" ? QStringLiteral("Crane") : QStringLiteral("Heron"));
                    click(d, failure == u"wrong" ? QStringLiteral("PushButton1")
                                                 : QStringLiteral("PushButton2"));
                }
            });
        }
        QString message;
        if (!said.isEmpty()) answerMessageBox(&message);
        FileChooserStub chooser;
        chooser.queue(other);
        QVERIFY(app->dispatchMenu(QStringLiteral("FileOpen")));
        spin();
        QCOMPARE(pendingModalActions(), 0);
        // With a spoiled date the file has no password, so no password dialog may appear and
        // `asked` stays empty.
        QCOMPARE(asked, failure == u"date" ? QString() : QStringLiteral("PassWAsk"));
        QVERIFY2(message.startsWith(said), qPrintable(message));
        QCOMPARE(LedgerWindow::existing(), first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), title);
        QCOMPARE(first->Document, document);
        QCOMPARE(first->Cash->cell(0, 1), QStringLiteral("Saved row"));
        // One saved row, plus the unsaved one where the case added it: a "Don't Save" given before
        // the failure must not have cost that row.
        QCOMPARE(first->Cash->rowCount(), answer.isEmpty() ? 1 : 2);
        if (!answer.isEmpty()) QCOMPARE(first->Cash->cell(1, 1), QStringLiteral("Unsaved row"));
        QCOMPARE(first->Changed, !answer.isEmpty());
        QCOMPARE(first->Canvas6->isVisibleTo(first), !answer.isEmpty());
        QVERIFY(!app->openFlag && !app->quitRequested);

        // The book the opening kept goes on as before: its next close asks about its
        // changes again.
        if (!answer.isEmpty()) answerNext(QStringLiteral("DontSave"));
        // newFlag is raised by hand so that this close counts as a hand-over and not as the end of
        // the program, and is lowered by hand because no menu command does it here. The answer
        // queued above must be used up, so the earlier "Don't Save" was not remembered.
        app->newFlag = true;
        QVERIFY(first->close());
        app->newFlag = false;
        QCOMPARE(pendingModalActions(), 0);
    }

    // Only a book read whole replaces the open one, after its questions: "Don't Save"
    // then gives up the changes, once.
    void aBookReadWholeReplacesTheOpenOneAfterDontSave() {
        App* app = App::instance();
        LedgerWindow* first = LedgerWindow::instance();
        const QString other = m_data->path(QStringLiteral("Guarded.ldg"));
        // The password is set only while the first file is written and cleared before the second,
        // so just the file to be opened is protected.
        first->password = QStringLiteral("Heron");
        saveBook(first, other, QStringLiteral("Guarded row"));
        first->password.clear();
        first->Cash->deleteAllRows();
        saveBook(first, m_data->path(QStringLiteral("Open Shop.ldg")), QStringLiteral("Saved row"));
        addJournalRow(first->Cash, {"3/9/2024", "Unsaved row", "105", "601", "9.00", "", "Bank", "Rent"});
        first->setChanged(true);
        first->show();
        QStringList order;
        whenModal([&order](QWidget* d) {
            order.append(d->objectName());
            click(d, QStringLiteral("DontSave"));
        });
        whenModal([&order](QWidget* d) {
            order.append(d->objectName());
            // The book was saved under "Heron" and is opened with "heron", so the case of the
            // letters does not matter. The new window keeps the password as it was typed, which is
            // checked below.
            setFieldText(d, QStringLiteral("TextField1"), QStringLiteral("heron"));
            click(d, QStringLiteral("PushButton1"));
        });
        FileChooserStub chooser;
        chooser.queue(other);
        QVERIFY(app->dispatchMenu(QStringLiteral("FileOpen")));
        spin();
        QCOMPARE(pendingModalActions(), 0);
        // The questions about the open book come before the password of the new one.
        QCOMPARE(order, (QStringList{"SaveChanges", "PassWAsk"}));
        LedgerWindow* w = LedgerWindow::existing();
        QVERIFY(w && w != first);
        QCOMPARE(w->Cash->rowCount(), 1);
        QCOMPARE(w->Cash->cell(0, 1), QStringLiteral("Guarded row"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Guarded"));
        QCOMPARE(w->password, QStringLiteral("heron"));
        QVERIFY(!w->Changed);
        QVERIFY(!app->openFlag && !app->quitRequested);
    }

    // File > Open checks the chosen file whole and counts its rows once, in the reading,
    // as the start-up opening does: nothing reads the whole file beforehand. A protected
    // book derives its password's key once at each opening, and no other key: nothing
    // keeps a key beyond the connection it serves.
    void fileOpenChecksTheFileOnce_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain book") << QString();
        QTest::newRow("book with a password") << "Heron";
    }
    void fileOpenChecksTheFileOnce() {
        QFETCH(QString, password);
        App* app = App::instance();
        LedgerWindow* first = LedgerWindow::instance();
        const QString path = m_data->path(QStringLiteral("Counted.ldg"));
        first->password = password;
        // A row in General as well, so that the file has content in more than one table when its
        // rows are counted.
        addJournalRow(first->General, {"3/2/2024", "Accrual", "G1", "601", "4.00", "", "General", "Rent"});
        saveBook(first, path, QStringLiteral("Counted row"));
        first->password.clear();
        // Saving under another name makes the counted file a different one from the open book and
        // leaves no changes, so no save question has to be answered. The open book now has two
        // Cash rows, the counted file one.
        saveBook(first, m_data->path(QStringLiteral("Open Shop.ldg")), QStringLiteral("Saved row"));
        // Created after both saves, so that their statements are not counted, and before the first
        // opening.
        StatementTrace trace;
        // The number of derived keys keeps growing through the whole run, so only the difference
        // from this point means anything.
        const int keysBefore = security::keysDerived();
        // One handler answers one dialog, so this is called before each opening. For a plain book
        // it queues nothing, since an unused handler would stay pending and fail the check below.
        auto answerPassword = [&] {
            if (password.isEmpty()) return;
            whenModal([password](QWidget* d) {
                setFieldText(d, QStringLiteral("TextField1"), password);
                click(d, QStringLiteral("PushButton1"));
            });
        };
        // The start-up opening of the same file, for the count of its row counts.
        answerPassword();
        LedgerWindow* startUp = openBookFile(path);
        QCOMPARE(startUp->Cash->rowCount(), 1);
        // exchange reads and zeroes in one step, so the second opening is counted from zero.
        const int startUpChecks = tracedWholeChecks.exchange(0);
        const int startUpCounts = tracedCounts.exchange(0);
        QCOMPARE(startUpChecks, 1);
        const int keysPerOpening = password.isEmpty() ? 0 : 1;
        QCOMPARE(security::keysDerived(), keysBefore + keysPerOpening);

        answerPassword();
        FileChooserStub chooser;
        chooser.queue(path);
        QVERIFY(app->dispatchMenu(QStringLiteral("FileOpen")));
        spin();
        QCOMPARE(pendingModalActions(), 0);
        LedgerWindow* w = LedgerWindow::existing();
        QVERIFY(w && w != startUp);
        QCOMPARE(w->Cash->cell(0, 1), QStringLiteral("Counted row"));
        QCOMPARE(tracedWholeChecks.load(), 1);
        // Compared with the start-up opening and not with a fixed number, so the test still holds
        // when the number of tables counted changes.
        QCOMPARE(tracedCounts.load(), startUpCounts);
        // With a password and a starting value of 5, the first opening must give 6 and the second
        // 7. Without one the value stays at 5.
        QCOMPARE(security::keysDerived(), keysBefore + 2 * keysPerOpening);
    }

    void cancelledOpenDialogChangesNothing() {
        LedgerWindow* w = LedgerWindow::instance();
        FileChooserStub chooser;
        // An empty path stands for a dialog that was cancelled.
        chooser.queue(QString());
        w->Canvas9_MouseUp();
        QCOMPARE(LedgerWindow::existing(), w);
        QVERIFY(!App::instance()->openFlag);
    }

    void shellDocumentAnsweredDontSaveIsAskedOnce() {
        App* app = App::instance();
        app->appHasOpened = true;
        LedgerWindow* first = LedgerWindow::instance();
        const QString path = m_data->path(QStringLiteral("Shell.ldg"));
        saveBook(first, path, QStringLiteral("From the shell"));
        // The mark alone makes the save question due; no row has to differ. Just one answer is
        // queued, so a second question would find none.
        first->setChanged(true);
        answerNext(QStringLiteral("DontSave"));
        app->DocumentOpened(path);
        spin();
        QCOMPARE(pendingModalActions(), 0);
        LedgerWindow* w = LedgerWindow::existing();
        QVERIFY(w && w != first);
        QCOMPARE(w->Cash->cell(0, 1), QStringLiteral("From the shell"));
        QVERIFY(!app->dropFlag);
    }

    // A command chosen with the mouse in the main window's own File menu: the window the
    // menu belongs to is replaced only once the menu's mouse release has returned, even
    // when the opening hands the event loop a turn (its progress window) on the way.
    void menuChoiceReplacesTheWindowAfterTheMenusEvent_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("File > Open...") << "FileOpen";
        QTest::newRow("File > Revert") << "FileRevert";
        QTest::newRow("File > New") << "FileNew";
    }
    void menuChoiceReplacesTheWindowAfterTheMenusEvent() {
        QFETCH(QString, item);
        App* app = App::instance();
        LedgerWindow* first = LedgerWindow::instance();
        // More rows than the opening reads without its progress window.
        for (int i = 0; i < 15001; ++i)
            putAmountRow(first->book(), QStringLiteral("Cash"), QStringLiteral("3/1/2024"),
                         QStringLiteral("601"), QStringLiteral("1.00"), QString());
        const QString path = m_data->path(QStringLiteral("Large.ldg"));
        saveBookAs(first, path);
        QVERIFY(!first->Changed);
        first->show();
        FileChooserStub chooser;
        chooser.queue(path);
        // Revert gets a changed book and an answer for its confirmation. Open and New start from
        // the unchanged book, so they ask nothing.
        if (item == u"FileRevert") {
            first->setChanged(true);
            answerNext(QStringLiteral("OKButton"));
        }

        // A QPointer turns null when its window is deleted, which a plain pointer cannot show. The
        // test waits on exactly that.
        QPointer<LedgerWindow> old(first);
        MainMenuBar* bar = first->ownMenuBar();
        QMenu* fileMenu = bar->menu(QStringLiteral("FileMenu"));
        QAction* command = bar->item(item);
        QVERIFY(fileMenu && command);
        bool chosen = false;
        // Heard after the command has run, still inside the menu's mouse release: the
        // window and its menu are still there.
        bool keptThroughTheCommand = false;
        // Slots run in the order they were connected, so this one, connected last, runs after
        // those the program connected to the same signal. It records whether the window was still
        // alive at that moment.
        QObject::connect(command, &QAction::triggered, app, [&] { keptThroughTheCommand = !old.isNull(); });
        // From the event loop, through the menu's own window, as a click reaches the menu in
        // the running program.
        QTimer::singleShot(0, app, [&] {
            fileMenu->popup(first->mapToGlobal(QPoint(20, 20)));
            QVERIFY(command->isEnabled());
            // The click goes to the menu's native window and not to the widget, so it takes Qt's
            // normal path for mouse input. `chosen` is set only after the click has returned.
            QTest::mouseClick(fileMenu->windowHandle(), Qt::LeftButton, {},
                              fileMenu->actionGeometry(command).center());
            chosen = true;
        });
        QVERIFY(waitFor([&] { return chosen; }));
        // The command itself runs from the event loop, after the click.
        QVERIFY(waitFor([&] { return !old && LedgerWindow::existing(); }, 20000));
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(keptThroughTheCommand);
        LedgerWindow* w = LedgerWindow::existing();
        QVERIFY(w);
        // Open and Revert must bring back the complete file, New an empty book.
        QCOMPARE(w->Cash->rowCount(), item == u"FileNew" ? 0 : 15001);
        QVERIFY(!w->Changed);
        QVERIFY(!app->openFlag && !app->newFlag && !app->quitRequested);
    }

    // ------------------------------------------------------------ revert

    void revert_data() {
        // Only a pressed OK, with a file to go back to and no other window refusing, may end in a
        // reopened book; each further row takes away one of these conditions.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("reopened");
        QTest::newRow("OK") << "OK" << true << false << true;
        QTest::newRow("Cancel") << "Cancel" << true << false << false;
        // Return answers as Escape does: only a press of OK throws the changes away.
        QTest::newRow("Return") << "Return" << true << false << false;
        QTest::newRow("Escape") << "Escape" << true << false << false;
        QTest::newRow("OK, a window keeps its work") << "OK" << true << true << false;
        QTest::newRow("OK, book never saved") << "OK" << false << false << false;
    }
    void revert() {
        QFETCH(QString, answer);
        QFETCH(bool, hasFile);
        QFETCH(bool, refused);
        QFETCH(bool, reopened);
        App* app = App::instance();
        LedgerWindow* first = LedgerWindow::instance();
        if (hasFile) saveBook(first, m_data->path(QStringLiteral("Revert.ldg")), QStringLiteral("Saved row"));
        addJournalRow(first->Cash, {"3/9/2024", "Unsaved row", "105", "601", "9.00", "", "Bank", "Rent"});
        first->setChanged(true);
        QPointer<RefusingWindow> busy;
        if (refused) {
            busy = new RefusingWindow(true);
            busy->show();
        }
        QStringList lines;
        // The key is sent to the dialog itself, so the outcome depends on how the dialog treats
        // Return and Escape and not on a particular button having been clicked.
        whenModal([&](QWidget* d) {
            lines = {labelText(d, QStringLiteral("StaticText1")),
                     labelText(d, QStringLiteral("StaticText2"))};
            if (answer == u"Return" || answer == u"Escape")
                QTest::keyClick(d, answer == u"Return" ? Qt::Key_Return : Qt::Key_Escape);
            else
                click(d, answer == u"OK" ? QStringLiteral("OKButton") : QStringLiteral("CancelButton"));
        });
        QVERIFY(first->handleMenu(QStringLiteral("FileRevert")));
        spin();
        QCOMPARE(lines,
                 (QStringList{"Revert to last saved transactions?",
                              "Continuing will discard all changes and reopen the file as last saved."}));
        // No save question comes up on the way.
        QCOMPARE(pendingModalActions(), 0);
        // `first` is compared by address; it is read again only in the branch where the window was
        // kept.
        LedgerWindow* w = LedgerWindow::existing();
        QCOMPARE(w != first, reopened);
        if (reopened) {
            QCOMPARE(w->Cash->rowCount(), 1);
            QCOMPARE(w->Cash->cell(0, 1), QStringLiteral("Saved row"));
            QVERIFY(!w->Changed);
        } else {
            // Kept rows: the saved and the unsaved one where a file was written, or the unsaved
            // one alone for a book that never had a file.
            QCOMPARE(first->Cash->rowCount(), hasFile ? 2 : 1);
            QVERIFY(first->Changed && first->Canvas6->isVisibleTo(first));
        }
        QVERIFY(!app->openFlag);
        if (busy) busy->deleteLater();
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc file has to be included below,
// after the class is complete; without it the meta-object code would be missing when linking.
KESTOL_TEST(LifecycleTest)
#include "LifecycleTest.moc"
