/*
 * Tests the application object through its public commands: the preferences file, error reporting,
 * closing and quitting, New and Open, start-up, and the help commands. The App instance is shared
 * by the tests, so its fields are reset and a new temporary data folder is set up before a test
 * runs, and the windows are closed afterwards. A dialog blocks the command that raises it, so a
 * test first queues an answer, then runs the command, and then checks what the answer recorded
 * along with the flags, windows and files left behind. Clearing the fields and reading the
 * preferences again plays the part of a restart.
 */
#include "app/App.h"
#include "accounts/Chart.h"
#include "app/Errors.h"
#include "app/FileTypes.h"
#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/Book.h"
#include "entry/EntryWindow.h"
#include "ledger/LedgerWindow.h"
#include "purchases/Unpaids.h"
#include "settings/AboutWindow.h"
#include "settings/HelpWindow.h"
#include "storage/BookWriter.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <vector>

namespace {
// A window whose own closing question the test answers.
class RefusingWindow : public KWindow {
  public:
    explicit RefusingWindow(const QString& title, bool refuse) : m_refuse(refuse) { setWindowTitle(title); }
    // Returning true keeps the window open. A refusal also raises stopClosing on the app, which
    // closeOpenWindowsStopsAtRefusal checks after the pass. A window built with refuse false
    // leaves the flag alone, so it can't hide a refusal made by another window.
    bool cancelClosing(bool) override {
        if (m_refuse) App::instance()->stopClosing = true;
        return m_refuse;
    }

  private:
    bool m_refuse;
};

// Puts the in-memory state back to that of a program that has just started. Files are not touched,
// which is why the restart tests can write preferences, call this, and then see what getPrefs
// brings back from the disk alone.
void resetApp() {
    App* app = App::instance();
    app->newFlag = app->openFlag = app->dropFlag = app->defaultFlag = false;
    app->stopClosing = false;
    app->appHasOpened = false;
    app->quitRequested = false;
    app->defaultData.clear();
    app->openData.clear();
    app->dropData.clear();
    app->Prefs.clear();
    app->PageSetup.clear();
    app->progressFlag = false;
    // A list holding one empty string means that no colour switch has been chosen yet. It is not
    // the same as an empty list: firstStartCreatesFolderButNoFile relies on this value being
    // turned into "colorsOff" during getPrefs.
    app->transactionColors = QStringList{QString()};
}

// Changed is cleared on the ledger windows before anything is closed, because a changed book would
// ask whether to save it and no answer is queued at this point. Only then does the second loop
// close the windows.
void closeEverything() {
    for (QWidget* w : App::instance()->windowList()) {
        if (auto* main = qobject_cast<LedgerWindow*>(w)) main->Changed = false;
    }
    App::instance()->newFlag = true; // closing the main window must not count as quitting
    for (QWidget* w : App::instance()->windowList())
        w->close();
    // newFlag is lowered only after the pending events have run, so closing work left to the event
    // loop still finds it raised and does not count as the user quitting.
    spin();
    App::instance()->newFlag = false;
}

// The main window shown with a changed book titled "Shop Books".
LedgerWindow* changedShopBooks() {
    // The window is made on demand, titled, shown and marked as changed. The title matters to the
    // callers, which expect the closing question to read: Save changes to "Shop Books" before
    // closing?
    LedgerWindow* main = LedgerWindow::instance();
    main->setWindowTitle(QStringLiteral("Shop Books"));
    main->show();
    main->setChanged(true);
    return main;
}

// A file that can't be opened gives the same empty result as an empty file. A comparison with
// expected text then fails with a readable difference and needs no separate check for opening.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data supplies the
// rows for the slot of the same name without that ending, and init and cleanup run around each
// row, so rows do not inherit state from one another.
class AppTest : public QObject {
    Q_OBJECT
    TempAppData* m_data = nullptr;

  private Q_SLOTS:
    void init() {
        // The temporary data folder comes first, so that the preference paths used from here on
        // lie inside it. A test finds no preferences folder there until it creates one or calls
        // getPrefs.
        m_data = new TempAppData;
        resetApp();
    }
    void cleanup() {
        // Runs after a failed test too, so it can't assume a tidy end. Leftover dialog answers are
        // dropped first, or a dialog raised while closing could use one meant for the test. The
        // windows go before the data folder, so that nothing they do on closing happens after the
        // folder's object is deleted.
        clearModalActions();
        closeEverything();
        delete m_data;
        m_data = nullptr;
    }

    // The start reads the book and the fonts aside before the application exists; the
    // work aside opening a file first must not make its thread the toolkit's main one.
    void applicationMadeInTheMainThreadAfterWorkAside() {
        // The probe inherits the tests' own platform (offscreen, which the test main sets).
        QProcess probe;
        QString out;
        // A separate process is needed because this one already has its application object, so the
        // order of the first steps can't be tried again here. The probe's output becomes the
        // failure message of the next check.
        QVERIFY2(runProbe(probe, QStringLiteral(KESTOL_START_PROBE), {}, &out),
                 "the start probe did not end");
        // Both conditions are needed: after a crash the exit code means nothing, and a normal exit
        // may still report a failure through its code.
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, qPrintable(out));
    }

    // ------------------------------------------------------------ preferences

    void writePrefsWritesFiveLines() {
        App* app = App::instance();
        // Tabs separate fields on the second line only. The tab in this text must therefore come
        // out unchanged on the first line, together with the spaces around it.
        app->Prefs = QStringLiteral("first line \t kept");
        app->progressFlag = true;
        // The switch, nine colours and one empty entry make eleven. Put after "barsOn" and "false"
        // and joined by tabs, the empty last entry gives the tab expected just before the line
        // end.
        app->transactionColors =
            QStringList{"colorsOn", "1,2,3",    "4,5,6",    "7,8,9",    "10,11,12", "13,14,15",
                        "16,17,18", "19,20,21", "22,23,24", "25,26,27", ""};
        app->defaultData = QStringLiteral("/home/me/Books.ldg");
        app->PageSetup = QStringLiteral("page=Letter;orientation=portrait");
        app->writePrefs();
        const QByteArray bytes = fileBytes(App::prefsFile());
        QCOMPARE(bytes,
                 QByteArray("first line \t kept\n"
                            "barsOn\tfalse\tcolorsOn\t1,2,3\t4,5,6\t7,8,9\t10,11,12\t13,14,15\t16,17,18\t"
                            "19,20,21\t22,23,24\t25,26,27\t\n"
                            "/home/me/Books.ldg\n"
                            "Deprecated\n"
                            "page=Letter;orientation=portrait\n"));
        // Writing changes the field in memory as well as the fourth line, so the running program
        // and the file agree without a new read.
        QCOMPARE(app->addressData, QStringLiteral("Deprecated"));
    }

    void prefsReadBack_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("prefs");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("setup");
        // Ten entries: the switch and nine colours. The body below ends its second line with a
        // tab, as writePrefs does, and the empty field after that tab must not be read back as one
        // more entry.
        const QStringList nine{"colorsOn", "1,1,1", "2,2,2", "3,3,3", "4,4,4",
                               "5,5,5",    "6,6,6", "7,7,7", "8,8,8", "9,9,9"};
        const QByteArray body =
            "P\tx\nbarsOn\tfalse\tcolorsOn\t1,1,1\t2,2,2\t3,3,3\t4,4,4\t5,5,5\t6,6,6\t7,7,7\t"
            "8,8,8\t9,9,9\t\n/b/Books.ldg\nDeprecated\nsetup\n";
        // The three line-end rows share one body and one expected result, so a difference between
        // them can only come from how the lines are split.
        QByteArray crlf = body;
        crlf.replace("\n", "\r\n");
        QByteArray cr = body;
        cr.replace("\n", "\r");
        QTest::newRow("LF") << body << "P\tx" << true << nine << "/b/Books.ldg"
                            << "Deprecated"
                            << "setup";
        QTest::newRow("CRLF") << crlf << "P\tx" << true << nine << "/b/Books.ldg"
                              << "Deprecated"
                              << "setup";
        QTest::newRow("CR") << cr << "P\tx" << true << nine << "/b/Books.ldg"
                            << "Deprecated"
                            << "setup";
        // With only two fields on the line there is no colour switch at all. The list then ends up
        // as the single entry "colorsOff", not as ten entries with blank colours.
        QTest::newRow("two fields: colours off")
            << QByteArray("P\nbarsOff\tfalse\n\n") << "P" << false << QStringList{"colorsOff"} << ""
            << ""
            << "";
        // Once a third field is present, the list is filled up to its full length: the switch
        // followed by nine empty strings. Compare the row above, where the switch itself is
        // absent.
        QTest::newRow("three fields") << QByteArray("P\nbarsOff\tfalse\tcolorsOn\n") << "P" << false
                                      << QStringList{"colorsOn", "", "", "", "", "", "", "", "", ""} << ""
                                      << ""
                                      << "";
        // Lines five to seven are "a", "b" and "c" and come back as "abc", joined with nothing
        // between them. Line four is read as it stands, so an older address survives reading even
        // though writing replaces it with "Deprecated".
        QTest::newRow("seven lines join the setup")
            << QByteArray("P\nbarsOff\tfalse\tcolorsOff\nbook\nold address\na\nb\nc\n") << "P" << false
            << QStringList{"colorsOff", "", "", "", "", "", "", "", "", ""} << "book"
            << "old address"
            << "abc";
        QTest::newRow("empty file") << QByteArray() << "" << false << QStringList{"colorsOff"} << ""
                                    << ""
                                    << "";
    }
    void prefsReadBack() {
        QFETCH(QByteArray, file);
        QFETCH(QString, prefs);
        QFETCH(bool, progress);
        QFETCH(QStringList, colours);
        QFETCH(QString, book);
        QFETCH(QString, address);
        QFETCH(QString, setup);
        // The new data folder has no preferences folder yet, and opening a file for writing does
        // not create its parent.
        QDir().mkpath(App::prefsFolder());
        QFile f(App::prefsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        // Closed before the read so that the bytes held in the buffer are on the disk when
        // getPrefs opens the same file.
        f.close();
        App* app = App::instance();
        app->getPrefs();
        QCOMPARE(app->Prefs, prefs);
        QCOMPARE(app->progressFlag, progress);
        QCOMPARE(app->transactionColors, colours);
        QCOMPARE(app->defaultData, book);
        // The flag is derived from the third line: "/b/Books.ldg" raises it, an empty or absent
        // line leaves it down. Start-up then knows whether there is a book to open.
        QCOMPARE(app->defaultFlag, !book.isEmpty());
        QCOMPARE(app->addressData, address);
        QCOMPARE(app->PageSetup, setup);
        QCOMPARE(app->currencySymbol, QStringLiteral("$ "));
        QVERIFY(app->appHasOpened);
        // getPrefs leaves the splash waiting on its timer. Were it to fire later, the start-up
        // would go on to open a book such as "/b/Books.ldg", which is not there, and raise a
        // message with no answer queued.
        AboutWindow::instance()->Timer1->stop();
    }

    // The book last saved (or opened) is where File > Open starts after a restart, not
    // the home or documents folder.
    void theFileDialogsStartBesideTheLastBookAfterARestart() {
        const QString books = m_data->path(QStringLiteral("Books"));
        QVERIFY(QDir().mkpath(books));
        LedgerWindow* main = LedgerWindow::instance();
        {
            // The stub lives only as long as this block. The queued path answers the save dialog,
            // and the checks that follow depend on the file and the remembered folder alone.
            FileChooserStub chooser;
            chooser.queue(books + QStringLiteral("/Shop.ldg"));
            main->SaveFile(main->windowTitle(), true);
        }
        QVERIFY(QFile::exists(books + QStringLiteral("/Shop.ldg")));
        QCOMPARE(Platform::startFolder(), books);
        // A new run knows no folder of its own until it has read its preferences.
        Platform::rememberFolder(m_data->path(QStringLiteral("Preferences.txt")));
        QCOMPARE(Platform::startFolder(), m_data->root());
        // Clears the fields but leaves the remembered folder at the data root, as just checked.
        // The final change to the Books folder can therefore only come from getPrefs reading the
        // kept book.
        resetApp();
        App::instance()->getPrefs();
        AboutWindow::instance()->Timer1->stop();
        QCOMPARE(Platform::startFolder(), books);
    }

    // The same book kept again leaves the file as it is (nothing to wait for on the
    // disk); another book replaces it.
    void theSameLastBookIsNotWrittenAgain() {
        const QString shop = m_data->path(QStringLiteral("Shop.ldg"));
        QVERIFY(App::rememberLastBook(shop).isEmpty());
        // The file's inode number serves as its identity, with 0 standing for a file that can't be
        // examined. Neither comparison is enough alone: the later change for another book shows
        // that a write yields a new inode, and that is what makes an unchanged number proof that
        // nothing was written.
        auto inode = [] {
            struct stat st {};
            const QByteArray name = QFile::encodeName(App::lastBookFile());
            return ::stat(name.constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        const ino_t first = inode();
        QVERIFY(first != 0);
        QVERIFY(App::rememberLastBook(shop).isEmpty());
        QCOMPARE(inode(), first);
        const QString other = m_data->path(QStringLiteral("Other.ldg"));
        QVERIFY(App::rememberLastBook(other).isEmpty());
        QVERIFY(inode() != first);
        const TextFileRead kept = readTextLines(App::lastBookFile());
        QVERIFY(kept.ok);
        // The file holds one line, the absolute path with the platform's own separators. The
        // expected value goes through the same conversion so that the test also holds where the
        // separator is not a slash.
        QCOMPARE(kept.lines, QStringList{QDir::toNativeSeparators(QFileInfo(other).absoluteFilePath())});
    }

    // The book an opening or a save takes is kept aside: the dialogs start in its folder
    // at once, the file names it once written, and a file that cannot be written is told
    // once the program waits for the user.
    void theBookTakenIsKeptAside() {
        App* app = App::instance();
        const QString books = m_data->path(QStringLiteral("Books"));
        QVERIFY(QDir().mkpath(books));
        const QString shop = books + QStringLiteral("/Shop.ldg");
        app->keepLastBook(shop);
        QCOMPARE(Platform::startFolder(), books);
        // The start folder above is correct as soon as keepLastBook returns, but the file may
        // still be on its way. This call has to come before reading it, or the read could find no
        // file or the previous book.
        app->lastBookKept();
        TextFileRead kept = readTextLines(App::lastBookFile());
        QVERIFY(kept.ok);
        QCOMPARE(kept.lines, QStringList{QDir::toNativeSeparators(shop)});
        // A second book kept right after the first is the one the file names.
        const QString other = m_data->path(QStringLiteral("Other.ldg"));
        app->keepLastBook(shop);
        app->keepLastBook(other);
        app->lastBookKept();
        kept = readTextLines(App::lastBookFile());
        QCOMPARE(kept.lines, QStringList{QDir::toNativeSeparators(other)});

        // A folder is put where the file belongs, which makes writing fail for any user. Taking
        // away write permission would not do so for an administrator account.
        QVERIFY(QFile::remove(App::lastBookFile()));
        QVERIFY(QDir().mkpath(App::lastBookFile()));
        QStringList told;
        answerRecording(QStringLiteral("OKButton"), &told);
        app->keepLastBook(shop);
        // lastBookKept is deliberately not called here. The failure has to reach the user through
        // the event loop alone, as it does while the program sits waiting.
        QVERIFY(waitFor([&] { return !told.isEmpty(); }));
        QCOMPARE(told.value(0),
                 QStringLiteral("The folder of this book could not be kept for the next start."));
        // The second text gives the cause and its wording depends on the system, so the test asks
        // only that there is one.
        QVERIFY(!told.value(1).isEmpty());
    }

    // A kept book whose folder has gone leaves the dialogs their usual start.
    void aLastBookWhoseFolderIsGoneIsPassedOver() {
        // The "Gone" folder is never created. Remembering the book still succeeds, so the check
        // for an existing folder has to be made when the path is read back, not when it is stored.
        QVERIFY(App::rememberLastBook(m_data->path(QStringLiteral("Gone/Shop.ldg"))).isEmpty());
        Platform::rememberFolder(m_data->path(QStringLiteral("Preferences.txt")));
        App::instance()->getPrefs();
        AboutWindow::instance()->Timer1->stop();
        QCOMPARE(Platform::startFolder(), m_data->root());
    }

    void firstStartCreatesFolderButNoFile() {
        // Makes sure the folder really is absent beforehand; otherwise its existence after
        // getPrefs would prove nothing.
        QVERIFY(!QDir(App::prefsFolder()).exists());
        App::instance()->getPrefs();
        QVERIFY(QDir(App::prefsFolder()).exists());
        QVERIFY(!QFile::exists(App::prefsFile()));
        // The main window, made first, turns an unset colour switch off.
        QCOMPARE(App::instance()->transactionColors, QStringList{QStringLiteral("colorsOff")});
        QVERIFY(AboutWindow::isOpen());
        QVERIFY(LedgerWindow::existing() && !LedgerWindow::existing()->isVisible());
        // Made hidden, not shown and hidden again: no window was put on the screen for it.
        QVERIFY(!LedgerWindow::existing()->windowHandle());
        AboutWindow::instance()->Timer1->stop();
    }

    void writeThenReadRoundTrip() {
        App* app = App::instance();
        app->Prefs = QStringLiteral("anything at all");
        app->transactionColors = QStringList{"colorsOff"};
        app->defaultData = QStringLiteral("/x/y.ldg");
        QPrinter printer;
        printer.setPageOrientation(QPageLayout::Landscape);
        app->PageSetup = pageSetupText(printer);
        // Copied out because resetApp clears the field, and the comparison after the restart needs
        // the text that was written.
        const QString setup = app->PageSetup;
        app->writePrefs();
        resetApp();
        app->getPrefs();
        AboutWindow::instance()->Timer1->stop();
        QCOMPARE(app->Prefs, QStringLiteral("anything at all"));
        QCOMPARE(app->PageSetup, setup);
        QCOMPARE(app->defaultData, QStringLiteral("/x/y.ldg"));
        // A new printer starts in portrait, so landscape at the end can only have come from the
        // stored text.
        QPrinter again;
        applyPageSetupText(again, app->PageSetup);
        QCOMPARE(again.pageLayout().orientation(), QPageLayout::Landscape);
    }

    void pageSetupConfirmedOrCancelled() {
        App* app = App::instance();
        app->PageSetup = QStringLiteral("page=Letter;orientation=portrait");
        // The callback stands in for the page setup dialog: it may change the printer it is given,
        // and its result says whether the user confirmed (true) or cancelled (false).
        Platform::setPageSetupAnswer([](QPrinter& p) {
            p.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        app->PgSetup();
        QVERIFY(app->PageSetup.contains(QStringLiteral("orientation=landscape")));
        const QString kept = app->PageSetup;
        // This answer changes the printer and then cancels. If PgSetup took the printer's state
        // without looking at the result, the stored text would turn to portrait and the comparison
        // below would fail.
        Platform::setPageSetupAnswer([](QPrinter& p) {
            p.setPageOrientation(QPageLayout::Portrait);
            return false;
        });
        // Removed so that finding the file afterwards proves a new write, not one left from the
        // confirmed setup.
        QFile::remove(App::prefsFile());
        app->PgSetup();
        QCOMPARE(app->PageSetup, kept);
        QVERIFY(QFile::exists(App::prefsFile())); // rewritten even when cancelled
        Platform::setPageSetupAnswer({});
    }

    // File > Page Setup measures the page in inches, whatever the machine's locale; the
    // setup kept in the preferences still reads as it was written.
    void pageSetupInInches() {
        App* app = App::instance();
        const QLocale before;
        // Germany uses metric units and a decimal comma, so a dialog that followed the locale
        // would show something other than inches.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The margins are stored in points, 72 to the inch, so 36 points must show as 0.5 in the
        // dialog.
        app->PageSetup = QStringLiteral("page=Letter;orientation=portrait;margins=36,36,36,36;printer=");
        // With an empty callback nothing answers in the dialog's place, so the real one comes up
        // and its fields can be read.
        Platform::setPageSetupAnswer({});
        QString unit, suffix;
        double left = 0;
        // The two fields are looked up by object name inside Qt's own dialog. If a name is not
        // found, the recorded values stay empty or zero and the comparisons fail; the reject at
        // the end still runs, so the dialog can't keep the test waiting.
        whenModal([&](QWidget* w) {
            if (auto* units = w->findChild<QComboBox*>(QStringLiteral("unitCombo")))
                unit = units->currentText();
            if (auto* margin = w->findChild<QDoubleSpinBox*>(QStringLiteral("leftMargin"))) {
                suffix = margin->suffix();
                left = margin->value();
            }
            qobject_cast<QDialog*>(w)->reject();
        });
        app->PgSetup();
        // The locale and the answer are put back before the checks, because a failing check leaves
        // the function at once and would pass the German locale on to later tests.
        QLocale::setDefault(before);
        Platform::setPageSetupAnswer([](QPrinter&) { return false; });
        // No action left over means that the dialog did appear and was handled. Without this, a
        // dialog that never opened would show only as empty values.
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(unit, QStringLiteral("Inches (in)"));
        QCOMPARE(suffix, QStringLiteral("in"));
        QCOMPARE(left, 0.5);
        QCOMPARE(app->PageSetup,
                 QStringLiteral("page=Letter;orientation=portrait;margins=36,36,36,36;printer="));
        // A confirmed setup is stored in points, as before.
        Platform::setPageSetupAnswer([](QPrinter& p) {
            // One inch is 72 points, so the text must contain 72 four times even though the
            // margins were set in inches.
            p.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
            return true;
        });
        app->PgSetup();
        Platform::setPageSetupAnswer([](QPrinter&) { return false; });
        QVERIFY2(app->PageSetup.contains(QStringLiteral("margins=72,72,72,72")), qPrintable(app->PageSetup));
        QPrinter again;
        applyPageSetupText(again, app->PageSetup);
        QCOMPARE(again.pageLayout().margins(QPageLayout::Point), QMarginsF(72, 72, 72, 72));
    }

    // ------------------------------------------------------------ errors

    void unhandledErrorTexts_data() {
        // The rows carry a number and not the exception itself; the test throws the matching type
        // and captures it. Rows 1 and 2 expect the same sentence, so the standard library's range
        // error has to be treated like the program's own.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("first");
        QTest::newRow("nil") << 0 << "A NilObject internal programming error has occurred.";
        QTest::newRow("bounds") << 1 << "An OutOfBounds programming error has occurred.";
        QTest::newRow("std bounds") << 2 << "An OutOfBounds programming error has occurred.";
        QTest::newRow("type") << 3 << "A TypeMismatch programming error has occurred.";
        QTest::newRow("other") << 4 << "An internal programming error has occurred.";
    }
    void unhandledErrorTexts() {
        QFETCH(int, kind);
        QFETCH(QString, first);
        std::exception_ptr e;
        try {
            switch (kind) {
            case 0:
                throw NilObjectException();
            case 1:
                throw OutOfBoundsException();
            case 2:
                // The standard library's own bounds error.
                (void)std::vector<int>().at(3);
                // Not reached: asking an empty vector for element 3 throws first. The void cast
                // only tells the compiler that the result is ignored on purpose.
                break;
            case 3:
                throw TypeMismatchException();
            default:
                throw std::runtime_error("file");
            }
        } catch (...) {
            e = std::current_exception();
        }
        // The closing request to the user is the same for the five kinds; only the first sentence
        // depends on the exception. The breaks in this text are carriage returns, not line feeds.
        QCOMPARE(App::unhandledErrorText(e),
                 first + QStringLiteral("\r\rPlease provide the developer information about this message "
                                        "(see the Support Request... command in the Help menu).  Thanks."));
    }

    void errorInHandlerIsShownAndProgramGoesOn() {
        auto* w = new KWindow;
        // The return type is written out because a body that only throws would otherwise make the
        // lambda return void, and a menu handler has to return bool.
        w->addMenuHandler(QStringLiteral("FileSave"), []() -> bool { throw OutOfBoundsException(); });
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QString shown;
        // Runs inside the key press below: the error box blocks there until it is accepted, so the
        // text is already recorded when keyClick returns.
        whenModal([&](QWidget* box) {
            shown = static_cast<QMessageBox*>(box)->text();
            static_cast<QMessageBox*>(box)->accept();
        });
        // Ctrl+S reaches the handler through the window's shortcut, which is why the window had to
        // be active first. The exception must be caught on this path, since it may not travel
        // through Qt's event delivery.
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(shown.startsWith(QStringLiteral("An OutOfBounds programming error has occurred.")));
        QVERIFY(w->isVisible());
        w->close();
    }

    // Commands waiting for the outermost loop (as a handed-over document and an Open
    // chosen after it wait): one that fails is reported as any error, the one behind it
    // runs in the same turn, and a window given up in the same event still goes.
    void aFailingWaitingCommandLeavesTheQueueRunning_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("out of bounds") << "bounds";
        QTest::newRow("nil object") << "nil";
        QTest::newRow("not an exception") << "int";
    }
    void aFailingWaitingCommandLeavesTheQueueRunning() {
        QFETCH(QString, failure);
        App* app = App::instance();
        // A QPointer turns null when its object is destroyed, so the test can watch the window go
        // without touching freed memory.
        QPointer<QWidget> givenUp = new KWindow;
        QString shown;
        bool secondRan = false;
        whenModal([&](QWidget* box) {
            // Records the box's name and the first line of its text in one string, such as
            // "UnhandledError:An OutOfBounds programming error has occurred.", so one comparison
            // checks both.
            shown = box->objectName() + u':' + static_cast<QMessageBox*>(box)->text().section(u'\n', 0, 0);
            static_cast<QMessageBox*>(box)->accept();
        });
        // Asked for inside an event, as a menu's click asks for them.
        QTimer::singleShot(0, app, [&] {
            app->disposeWindow(givenUp);
            app->afterEvent([&] {
                if (failure == u"bounds") throw OutOfBoundsException();
                if (failure == u"nil") throw NilObjectException();
                // An int has no common base with the exception classes, so only a handler that
                // catches everything stops it. It must be reported with the general sentence.
                throw 7;
            });
            app->afterEvent([&] { secondRan = true; });
            // afterEvent only queues its command. Had it run the command on the spot, the flag
            // would already be set here, still inside the event that asked for it.
            QVERIFY(!secondRan);
        });
        // Nothing else happens meanwhile: only the queue's own turn can run the second.
        QVERIFY(waitFor([&] { return secondRan; }, 3000));
        const QString kinds = failure == u"bounds" ? QStringLiteral("An OutOfBounds programming error")
                              : failure == u"nil"  ? QStringLiteral("A NilObject internal programming error")
                                                   : QStringLiteral("An internal programming error");
        QCOMPARE(shown, QStringLiteral("UnhandledError:") + kinds + QStringLiteral(" has occurred."));
        QVERIFY(waitFor([&] { return givenUp.isNull(); }, 3000));
        QCOMPARE(pendingModalActions(), 0);
    }

    // ------------------------------------------------------------ closing pass

    void closeOpenWindowsStopsAtRefusal() {
        App* app = App::instance();
        LedgerWindow* main = LedgerWindow::instance();
        main->show();
        // Back to front: back, refuser (second from the back), two in front.
        QPointer<QWidget> back = new RefusingWindow(QStringLiteral("back"), false);
        QPointer<QWidget> refuser = new RefusingWindow(QStringLiteral("refuser"), true);
        QPointer<QWidget> front1 = new RefusingWindow(QStringLiteral("front1"), false);
        QPointer<QWidget> front2 = new RefusingWindow(QStringLiteral("front2"), false);
        // The windows are shown one after another, each wait letting one appear before the next,
        // so that they stack in the order listed with front2 on top.
        for (QWidget* w : {back.data(), refuser.data(), front1.data(), front2.data()}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        // The main window stands furthest back.
        QList<QWidget*> order = app->windowList();
        order.removeAll(main);
        order.append(main);
        app->closeOpenWindows();
        spin();
        QVERIFY(app->stopClosing);
        // Together these show the order of the pass. The back window is gone, so it was reached
        // before the refusal; the two in front would have closed without objection, so their
        // survival means the pass stopped at the refuser.
        QVERIFY(!back);
        QVERIFY(refuser && front1 && front2);
        QVERIFY(LedgerWindow::existing());
        // These windows are deleted directly because the refuser would turn down the ordinary
        // close in cleanup as well.
        for (QWidget* w : {refuser.data(), front1.data(), front2.data()})
            static_cast<RefusingWindow*>(w)->deleteLater();
        spin();
    }

    void mainWindowClosingQuestion_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("quit");
        QTest::newRow("Save") << "Save" << true << true;
        QTest::newRow("Save, save dialog cancelled") << "SaveCancelled" << false << false;
        QTest::newRow("Don't Save") << "DontSave" << true << true;
        QTest::newRow("Cancel") << "Cancel" << false << false;
        QTest::newRow("close box") << "closebox" << false << false;
    }
    void mainWindowClosingQuestion() {
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(bool, quit);
        App* app = App::instance();
        LedgerWindow* main = changedShopBooks();
        FileChooserStub chooser;
        // A file name is queued for the "Save" row only. The "SaveCancelled" row presses the same
        // button, but the stub then has nothing to give, which counts as a cancelled save dialog
        // and must call off the closing too.
        if (answer == u"Save") chooser.queue(m_data->path(QStringLiteral("Shop Books.ldg")));
        QString question;
        whenModal([&](QWidget* w) {
            question = labelText(w, QStringLiteral("StaticText1"));
            // The close box is pressed as a user would do it and must have the same effect as
            // Cancel. Apart from the two special rows, the answer is also the name of the button
            // to press.
            if (answer == u"closebox")
                pressCloseBox(w);
            else if (answer == u"SaveCancelled")
                click(w, QStringLiteral("Save"));
            else
                click(w, answer);
        });
        QCOMPARE(main->close(), closed);
        QCOMPARE(question, QStringLiteral("Save changes to \"Shop Books\" before closing?"));
        QCOMPARE(app->quitRequested, quit);
        QCOMPARE(LedgerWindow::existing() != nullptr, !closed);
        // After a refusal the book is still marked as changed, so the question will come again at
        // the next attempt, and stopClosing tells a wider closing pass to go no further.
        if (!closed) {
            QVERIFY(main->Changed);
            QVERIFY(app->stopClosing);
        }
        if (answer == u"Save") QVERIFY(QFile::exists(m_data->path(QStringLiteral("Shop Books.ldg"))));
    }

    // Ctrl+Q is File > Exit from every window: the main window's question about the
    // changed book comes up; Cancel keeps the book open, Don't Save quits.
    void ctrlQQuitsThroughTheSaveQuestion_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("quits");
        // Three front windows with two answers each give six rows. The expected question is the
        // same in all of them, as it concerns the main window's book whichever window has the
        // keyboard.
        for (const char* front : {"main window", "bank entry", "bills"}) {
            QTest::addRow("%s, Cancel", front) << QString::fromLatin1(front) << "Cancel" << false;
            QTest::addRow("%s, Don't Save", front) << QString::fromLatin1(front) << "DontSave" << true;
        }
    }
    void ctrlQQuitsThroughTheSaveQuestion() {
        QFETCH(QString, front);
        QFETCH(QString, answer);
        QFETCH(bool, quits);
        App* app = App::instance();
        LedgerWindow* main = changedShopBooks();
        QWidget* window = main;
        if (front == u"bank entry")
            window = EntryWindow::blankOpening();
        else if (front == u"bills")
            window = Unpaids::showBills();
        // Guarded because quitting may destroy the front window; the later check accepts either a
        // destroyed window or a hidden one.
        QPointer<QWidget> guard(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QString question;
        whenModal([&](QWidget* d) {
            question = labelText(d, QStringLiteral("StaticText1"));
            click(d, answer);
        });
        // Where the user types: the focused field when the window has one.
        QWidget* focused = QApplication::focusWidget();
        // The focus widget is used only if it belongs to the window under test; otherwise the key
        // goes to the window itself. This covers a window without a focused field and focus that
        // is still in another window.
        QTest::keyClick(focused && focused->window() == window ? focused : window, Qt::Key_Q,
                        Qt::ControlModifier);
        spin();
        QCOMPARE(question, QStringLiteral("Save changes to \"Shop Books\" before closing?"));
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(app->quitRequested, quits);
        QCOMPARE(LedgerWindow::existing() != nullptr, !quits);
        if (quits) QVERIFY(!guard || !guard->isVisible());
        // Cancel keeps the main window and its changed book. The other windows were
        // closed before the question, each asked about its own work, as File > Exit does.
        if (!quits) QVERIFY(main->isVisible() && main->Changed);
    }

    void unchangedMainWindowClosesWithoutQuestion() {
        LedgerWindow* main = LedgerWindow::instance();
        main->show();
        // No answer is queued, because an unchanged book has to close without asking anything.
        QVERIFY(main->close());
        QVERIFY(App::instance()->quitRequested);
        QCOMPARE(pendingModalActions(), 0);
    }

    // A book whose window gives way to another while the program runs is freed with it;
    // the book of the window whose closing ends the program is left to the program's end.
    void closedBookFreedUnlessTheProgramEnds_data() {
        QTest::addColumn<bool>("quitting");
        QTest::newRow("File > New replaces the window") << false;
        QTest::newRow("the closing ends the program") << true;
    }
    void closedBookFreedUnlessTheProgramEnds() {
        QFETCH(bool, quitting);
        App* app = App::instance();
        LedgerWindow* main = LedgerWindow::instance();
        main->show();
        // The single row marks the book's contents. When the program ends, the book must still be
        // there with one row, which shows that it was left alone and not emptied with its window.
        main->book().Cash->appendRow(
            ListRow{QStringList{QStringLiteral("2024-01-02"), QStringLiteral("Rent")}});
        // Cleared so that neither way of closing stops at the save question, for which this test
        // has no answer.
        main->Changed = false;
        QPointer<Book> book(&main->book());
        QPointer<LedgerWindow> window(main);
        // The real quit stays off: outside the program's own event loop it does nothing.
        app->quitEnabled = true;
        if (quitting)
            QVERIFY(main->close());
        else
            app->dispatchMenu(QStringLiteral("FileNew"));
        spin();
        // Lowered before the checks, since a failing check returns at once and would leave
        // quitting enabled for the tests that follow.
        app->quitEnabled = false;
        QVERIFY(!window);
        QCOMPARE(app->quitRequested, quitting);
        // The book outlives its window exactly when the program is quitting; with File > New it
        // must be gone by now.
        QCOMPARE(!book.isNull(), quitting);
        if (book) {
            QCOMPARE(book->Cash->rowCount(), 1);
            // The test process goes on after this pretended end of the program, so the book left
            // behind has to be freed here.
            delete book.data();
        }
    }

    // ------------------------------------------------------------ new and open

    void fileNewReplacesTheMainWindow() {
        App* app = App::instance();
        LedgerWindow* old = LedgerWindow::instance();
        old->show();
        app->dispatchMenu(QStringLiteral("FileNew"));
        spin();
        LedgerWindow* fresh = LedgerWindow::existing();
        // The old window may have been destroyed by now, so its pointer is compared and never
        // followed.
        QVERIFY(fresh && fresh != old);
        QCOMPARE(fresh->windowTitle(), QStringLiteral("New Bookkeeping File"));
        QVERIFY(!app->newFlag);
        QVERIFY(!app->quitRequested);
    }

    void fileNewRefusedKeepsTheBook() {
        App* app = App::instance();
        LedgerWindow* old = LedgerWindow::instance();
        old->show();
        old->setChanged(true);
        answerNext(QStringLiteral("Cancel"));
        app->FileNew();
        QCOMPARE(LedgerWindow::existing(), old);
        QVERIFY(old->Changed);
        // Both flags must be down again after the refusal. A newFlag left raised would make the
        // next close look like a replacement of the window, and the close below would then not
        // quit.
        QVERIFY(!app->newFlag && !app->stopClosing);
        // Closing later still quits.
        answerNext(QStringLiteral("DontSave"));
        old->close();
        QVERIFY(app->quitRequested);
    }

    void fileOpenHandsOverOrDrops() {
        App* app = App::instance();
        FileChooserStub chooser;
        LedgerWindow* old = LedgerWindow::instance();
        old->show();
        // Cancelled chooser: nothing happens.
        chooser.queue(QString());
        app->FileOpen();
        QCOMPARE(LedgerWindow::existing(), old);
        QCOMPARE(chooser.filtersSeen.value(0), QStringLiteral("kestolDoc"));
        // Refused close: the request is dropped.
        const QString other = m_data->path(QStringLiteral("Other.ldg"));
        {
            Book empty;
            QString error;
            // A real book file is written because the accepted opening further down reads it. The
            // refused attempt uses the same file, so its failure can't be blamed on the file.
            QVERIFY2(storage::writeBookFile(empty, other, QString(), QString(), &error), qPrintable(error));
        }
        old->setChanged(true);
        chooser.queue(other);
        answerNext(QStringLiteral("Cancel"));
        app->FileOpen();
        QCOMPARE(LedgerWindow::existing(), old);
        // The request must not outlive the refusal; a raised openFlag could make a later new
        // window open a file the user had given up.
        QVERIFY(!app->openFlag);
        // Without this the second attempt would raise the save question again, with no answer
        // queued for it.
        old->Changed = false;
        // Accepted: a new main window opens the chosen file.
        chooser.queue(other);
        app->FileOpen();
        LedgerWindow* fresh = LedgerWindow::existing();
        QVERIFY(fresh && fresh != old);
        QCOMPARE(fresh->Document, other);
        QVERIFY(!app->openFlag);
        QVERIFY(!app->quitRequested);
        // An empty file is no company file: the opener says so before the open book is
        // given up, and the book stays.
        QFile empty(m_data->path(QStringLiteral("Empty.ldg")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        chooser.queue(empty.fileName());
        QString message;
        whenModal([&](QWidget* w) {
            message = static_cast<QMessageBox*>(w)->text();
            static_cast<QMessageBox*>(w)->accept();
        });
        app->FileOpen();
        // The window opened in the previous step is still the current one, with its document
        // unchanged. The file is therefore examined before the closing begins, not after it.
        QCOMPARE(LedgerWindow::existing(), fresh);
        QCOMPARE(fresh->Document, other);
        QVERIFY(!app->openFlag);
        QVERIFY(!app->quitRequested);
        QCOMPARE(message,
                 QStringLiteral("This file is not an SQLite database file, so it is not a book. If it "
                                "is a book of your own, open a backup copy of it; if someone sent it "
                                "to you, ask them to send it again."));
    }

    // ------------------------------------------------------------ start-up

    void startUpShowsSplashThenEmptyWindow() {
        App* app = App::instance();
        app->Opening();
        QVERIFY(AboutWindow::isOpen());
        // Straight after Opening only the splash is visible. The main window appears when the
        // splash's timer runs out, so the next check has to let events run for a while.
        QVERIFY(!LedgerWindow::instance()->isVisible());
        QVERIFY(waitFor([] { return LedgerWindow::existing() && LedgerWindow::existing()->isVisible(); }));
        QVERIFY(!AboutWindow::isOpen());
    }

    void startUpWithMissingDefaultBook() {
        App* app = App::instance();
        QDir().mkpath(App::prefsFolder());
        // The entries are the file's five lines, and the third names a book that was never
        // created.
        writeTextLines(App::prefsFile(), {"", "barsOff\tfalse", m_data->path("Gone.ldg"), "Deprecated", ""});
        app->getPrefs();
        QVERIFY(app->defaultFlag);
        QString l1, l2;
        whenModal([&](QWidget* w) {
            l1 = labelText(w, QStringLiteral("StaticText1"));
            l2 = labelText(w, QStringLiteral("StaticText2"));
            click(w, QStringLiteral("OKButton"));
        });
        // The timer's action is called directly, so the test does not wait for the splash and the
        // message appears inside this call.
        AboutWindow::instance()->Timer1_Action();
        QCOMPARE(l1, QStringLiteral("The default file \"") + m_data->path("Gone.ldg") +
                         QStringLiteral("\" cannot be opened."));
        QCOMPARE(
            l2, QStringLiteral("The file has either been deleted, or has been moved to a different folder."));
        // The missing book is forgotten after it has been reported, both path and flag, so the
        // same message does not return at the next start once the preferences are written.
        QVERIFY(app->defaultData.isEmpty());
        QVERIFY(!app->defaultFlag);
        QVERIFY(LedgerWindow::existing()->isVisible());
        // The next write stores an empty line 3.
        app->writePrefs();
        QCOMPARE(readTextLines(App::prefsFile()).lines.value(2), QString());
    }

    // Whatever book the start-up cannot open (none named, the start-up book gone, a book
    // named on the command line or handed over before the start-up ends that is not
    // there, is a folder or went before the opening), the book is named in the start-up's
    // message and the window holds the same empty book as File > New.
    void startUpWithoutItsBookOpensANewBook_data() {
        QTest::addColumn<QString>("missing");
        QTest::newRow("no start-up book") << "none";
        QTest::newRow("start-up book gone") << "default";
        QTest::newRow("handed-over book gone") << "handed";
        QTest::newRow("handed-over folder") << "folder";
        QTest::newRow("handed-over book gone before the opening") << "gone";
    }
    void startUpWithoutItsBookOpensANewBook() {
        QFETCH(QString, missing);
        App* app = App::instance();
        const QString gone = m_data->path(QStringLiteral("Gone.ldg"));
        QDir().mkpath(App::prefsFolder());
        writeTextLines(App::prefsFile(),
                       {"", "barsOff\tfalse", missing == u"default" ? gone : QString(), "Deprecated", ""});
        if (missing == u"folder") QVERIFY(QDir().mkpath(gone));
        // This row needs a file that exists when it is handed over and is gone when it is opened.
        // The file is created here, closed at the end of the block, and removed after
        // DocumentOpened has accepted it.
        if (missing == u"gone") {
            QFile f(gone);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QStringList lines;
        // Queued before DocumentOpened because a missing document is reported from inside that
        // call, while the other rows get their message later, from the timer's action.
        if (missing != u"none") answerRecording(QStringLiteral("OKButton"), &lines);
        if (missing != u"none" && missing != u"default") app->DocumentOpened(gone);
        if (missing == u"gone") QVERIFY(QFile::remove(gone));
        app->getPrefs();
        AboutWindow::instance()->Timer1_Action();
        QCOMPARE(pendingModalActions(), 0);
        // The recorded list must match exactly: one sentence naming the book and one giving the
        // reason. A message shown twice would not fit. Only the start-up book is called "The
        // default file"; the handed-over ones are called "The file".
        if (missing != u"none")
            QCOMPARE(lines,
                     (QStringList{(missing == u"default" ? QStringLiteral("The default file \"")
                                                         : QStringLiteral("The file \"")) +
                                      QDir::toNativeSeparators(gone) + QStringLiteral("\" cannot be opened."),
                                  QStringLiteral("The file has either been deleted, or has been moved "
                                                 "to a different folder.")}));
        LedgerWindow* w = LedgerWindow::existing();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("New Bookkeeping File"));
        QVERIFY(w->Document.isEmpty());
        QVERIFY(!w->Changed);
        QVERIFY(!app->dropFlag);
    }

    void splashClosedEarlyStillOpensTheBook() {
        App::instance()->getPrefs();
        AboutWindow* about = AboutWindow::instance();
        // The timer must still be running here; otherwise the close below would not come before
        // the splash's own end.
        QVERIFY(about->Timer1->isActive());
        about->close();
        QVERIFY(waitFor([] { return LedgerWindow::existing() && LedgerWindow::existing()->isVisible(); }));
    }

    // Help > About chosen while the splash still waits: the box shown is the splash, and
    // the start-up book opens once it closes, once; an about box after that opens nothing.
    void aboutWhileTheSplashWaitsOpensTheStartUpBookOnce() {
        App* app = App::instance();
        app->getPrefs();
        QPointer<AboutWindow> splash = AboutWindow::instance();
        QVERIFY(splash->splashPending());
        int opened = 0;
        // The splash is already on screen, not modal: its close box is pressed from the
        // about box's loop.
        QTimer::singleShot(50, splash.data(), [splash] { pressCloseBox(splash); });
        app->HelpAboutKestol();
        LedgerWindow* main = LedgerWindow::existing();
        QVERIFY(main && main->isVisible());
        QCOMPARE(main->windowTitle(), QStringLiteral("New Bookkeeping File"));
        QVERIFY(!splash || !splash->splashPending());
        // The book the window now holds is the user's: a later about box leaves it.
        main->setWindowTitle(QStringLiteral("Kept"));
        // Opening a book changes the window's title, so counting title changes counts openings.
        // The connection is made after the title is set to "Kept", so that change is not counted.
        QObject::connect(main, &QWidget::windowTitleChanged, [&opened] { ++opened; });
        closeNextByCloseBox();
        app->HelpAboutKestol();
        QVERIFY(!AboutWindow::instance()->splashPending());
        // Runs the start-up step by hand a second time. With no splash pending it must do nothing;
        // otherwise the user's book would be replaced by the start-up one.
        AboutWindow::instance()->Timer1_Action();
        spin();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(opened, 0);
        QCOMPARE(main->windowTitle(), QStringLiteral("Kept"));
        AboutWindow::instance()->close();
    }

    void handedOverMissingDocumentSaysSo() {
        App* app = App::instance();
        const QString gone = m_data->path(QStringLiteral("Gone.ldg"));
        QString l1, l2;
        whenModal([&](QWidget* w) {
            l1 = labelText(w, QStringLiteral("StaticText1"));
            l2 = labelText(w, QStringLiteral("StaticText2"));
            click(w, QStringLiteral("OKButton"));
        });
        app->DocumentOpened(gone);
        QCOMPARE(l1, QStringLiteral("The file \"") + QDir::toNativeSeparators(gone) +
                         QStringLiteral("\" cannot be opened."));
        QCOMPARE(
            l2, QStringLiteral("The file has either been deleted, or has been moved to a different folder."));
        // A document that was reported as missing must not stay behind as a request, or a later
        // opening would try it again.
        QVERIFY(!app->dropFlag);
        QVERIFY(app->dropData.isEmpty());
    }

    void handedOverDocumentWinsOverStartUpBook() {
        App* app = App::instance();
        QFile doc(m_data->path(QStringLiteral("Handed.ldg")));
        {
            // An empty company file.
            Database db;
            QVERIFY(db.open(doc.fileName(), true));
            for (const schema::Table& t : schema::tables())
                QVERIFY(db.exec(t.createStatement()));
        }
        // Default.ldg is never created, so trying it in place of the handed-over document could
        // not end with the expected one open.
        app->defaultData = m_data->path(QStringLiteral("Default.ldg"));
        app->defaultFlag = true;
        app->DocumentOpened(doc.fileName());
        QVERIFY(app->dropFlag);
        // Slashes are made uniform before comparing, because the application may keep the path
        // with the platform's own separators.
        QCOMPARE(QDir::fromNativeSeparators(app->dropData), doc.fileName());
        app->getPrefs();
        AboutWindow::instance()->Timer1_Action();
        QVERIFY(!app->dropFlag);
        QVERIFY(LedgerWindow::existing()->isVisible());
        QCOMPARE(QDir::fromNativeSeparators(LedgerWindow::existing()->Document), doc.fileName());
    }

    // ------------------------------------------------------------ services

    void isNewAccount() {
        App* app = App::instance();
        QVERIFY(!Chart::isOpen());
        // An empty account number does not count as new, even though no account has it. The call
        // also creates the chart, which the next two checks look at.
        QVERIFY(!app->isNewAccount(QString()));
        QVERIFY(!app->chartOpen); // the chart did not exist: made now, hidden
        QVERIFY(Chart::isOpen() && !Chart::instance()->isVisible());
        Chart* chart = Chart::instance();
        chart->AccountChart->addRow({"101", "Cash Account", "", ""});
        chart->AccountChart->addRow({"4010", "Sales", "", ""});
        QVERIFY(!app->isNewAccount(QStringLiteral("4010")));
        // chartOpen tells whether the chart already existed when the question was asked, not
        // whether it can be seen: it is still hidden here.
        QVERIFY(app->chartOpen);
        // "401" is the beginning of the existing "4010", so the lookup has to compare whole
        // numbers; a match on the beginning would wrongly call it known.
        QVERIFY(app->isNewAccount(QStringLiteral("401")));
        chart->close();
    }

    // Where an address cannot be opened (no browser, no mail program), the command says
    // so and shows the address, selectable for copying.
    void helpCommandsShowWhatTheyCouldNotOpen_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("address");
        const QString site = App::instance()->downloadSite;
        QTest::newRow("What's New") << "HelpWhatsNewinthisVersion" << site + "/downloads/ReadMe.pdf";
        QTest::newRow("Support Request") << "HelpSupportRequest" << App::instance()->supportAddress;
        QTest::newRow("Payroll Tax Tables")
            << "SupportDownloadsPayrollTaxTables" << site + "/downloads/Federal_Tax_Tables.html";
        QTest::newRow("Tarn Video Sample")
            << "SupportDownloadsTarnVideoSample" << site + "/downloads/TarnVideo.zip";
        QTest::newRow("Sample Voucher Check")
            << "SupportDownloadsSampleVoucherChecl" << site + "/downloads/CheckPrinting.zip";
    }
    void helpCommandsShowWhatTheyCouldNotOpen() {
        QFETCH(QString, command);
        QFETCH(QString, address);
        UrlRecorder urls;
        // The recorder takes the addresses in place of the system, and this setting makes it
        // report that they could not be opened. That sends the command down the path that shows
        // its message.
        urls.opens = false;
        QString said, shown;
        bool selectable = false, whole = false;
        whenModal([&](QWidget* w) {
            said = labelText(w, QStringLiteral("StaticText1"));
            auto* line = childAs<QLabel>(w, QStringLiteral("StaticText2"));
            shown = line->text();
            selectable = line->textInteractionFlags() & Qt::TextSelectableByMouse;
            // The text must be no wider than the space inside its label, and the label must not
            // run past the window's edge. Otherwise the user would see only part of the address.
            whole = line->fontMetrics().horizontalAdvance(shown) <= line->contentsRect().width() &&
                    line->geometry().right() <= w->width();
            click(w, QStringLiteral("OKButton"));
        });
        QVERIFY(App::instance()->dispatchMenu(command));
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(urls.urls.size(), 1);
        QVERIFY2(said.contains(QStringLiteral("could")), qPrintable(said));
        QCOMPARE(shown, address);
        QVERIFY(selectable);
        QVERIFY(whole);
    }

    void helpCommandsOpenTheirPlaces() {
        App* app = App::instance();
        UrlRecorder urls;
        app->HelpSupportRequest();
        app->HelpWhatsNewinthisVersion();
        app->SupportDownloadsPayrollTaxTables();
        app->SupportDownloadsTarnVideoSample();
        app->SupportDownloadsSampleVoucherChecl();
        app->HelpKestolManual(); // not present: the help pages stand in
        QVERIFY(HelpWindow::existing() && HelpWindow::existing()->isVisible());
        HelpWindow::existing()->close();
        QDir().mkpath(App::prefsFolder());
        // Four bytes are enough because the manual only has to exist under this name; the recorder
        // takes the address and nothing reads the file.
        writeTextAll(App::prefsFolder() + QStringLiteral("/Kestol4Manual.pdf"), QStringLiteral("%PDF"));
        app->HelpKestolManual();
        const QString site = app->downloadSite;
        QCOMPARE(urls.urls.value(0).toString(), QStringLiteral("mailto:") + app->supportAddress +
                                                    QStringLiteral("?subject=Kestol Support Request"));
        QCOMPARE(urls.urls.value(1).toString(), site + QStringLiteral("/downloads/ReadMe.pdf"));
        QCOMPARE(urls.urls.value(2).toString(), site + QStringLiteral("/downloads/Federal_Tax_Tables.html"));
        QCOMPARE(urls.urls.value(3).toString(), site + QStringLiteral("/downloads/TarnVideo.zip"));
        QCOMPARE(urls.urls.value(4).toString(), site + QStringLiteral("/downloads/CheckPrinting.zip"));
        QCOMPARE(urls.urls.value(5).toLocalFile(), App::prefsFolder() + QStringLiteral("/Kestol4Manual.pdf"));
        // Seven commands ran but six addresses were recorded: the first request for the manual
        // showed the help window and opened none. That is also why the manual's file is at index
        // 5, right after the four downloads.
        QCOMPARE(urls.urls.size(), 6);
    }

    void companyFileExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare name") << "/books/NewBook"
                                   << "/books/NewBook.ldg";
        QTest::newRow("has .ldg") << "/books/NewBook.ldg"
                                  << "/books/NewBook.ldg";
        QTest::newRow("upper case") << "/books/NewBook.LDG"
                                    << "/books/NewBook.LDG";
        QTest::newRow("sql script name") << "/books/Old.sql"
                                         << "/books/Old.sql";
        // What follows the last dot counts as an extension only if it is a known one. "2026" is
        // part of the name, so ".ldg" is added after it and nothing is replaced.
        QTest::newRow("dotted name") << "/books/Books.2026"
                                     << "/books/Books.2026.ldg";
        // An empty name means that the dialog was cancelled and must stay empty; adding the
        // extension would turn it into a file called ".ldg".
        QTest::newRow("cancelled") << ""
                                   << "";
    }

    void companyFileExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(FileTypeGroup1::withDocumentExtension(chosen), written);
    }

    void fileDialogsStartInTheLastFolderUsed() {
        FileChooserStub chooser;
        const QString folder = m_data->path(QStringLiteral("Books"));
        QVERIFY(QDir().mkpath(folder));
        chooser.queue(folder + QStringLiteral("/Mine.ldg"));
        // Mine.ldg does not exist. Choosing it is enough to remember its folder, since the folder
        // is taken from the path.
        QCOMPARE(Platform::chooseOpenFile(nullptr, QStringLiteral("kestolDoc")),
                 folder + QStringLiteral("/Mine.ldg"));
        QCOMPARE(Platform::startFolder(), folder);
        // A folder that has gone since: the documents folder, never the working folder.
        QVERIFY(QDir(folder).removeRecursively());
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The system may name no documents folder, in which case the home folder is expected. The
        // test repeats that choice so that it holds on either kind of machine.
        if (documents.isEmpty()) documents = QDir::homePath();
        QCOMPARE(Platform::startFolder(), documents);
    }

    void fileTypeFilters() {
        QVERIFY(FileTypeGroup1::filterAccepts(QStringLiteral("kestolDoc;TEXT"), QStringLiteral("a.ldg")));
        QVERIFY(FileTypeGroup1::filterAccepts(QStringLiteral("kestolDoc;TEXT"), QStringLiteral("a.sql")));
        QVERIFY(FileTypeGroup1::filterAccepts(QStringLiteral("kestolDoc;TEXT"), QStringLiteral("a.txt")));
        QVERIFY(!FileTypeGroup1::filterAccepts(QStringLiteral("kestolDoc;TEXT"), QStringLiteral("a.png")));
        // The filter name is found here with a capital K and above with a small one, so case does
        // not matter. The results are compared by address, which works because a file type is one
        // shared object and not a copy.
        QCOMPARE(FileTypeGroup1::select(QStringLiteral("KestolDoc")),
                 QList<const FileType*>{&FileTypeGroup1::KestolDoc()});
        QVERIFY(FileTypeGroup1::filterAccepts(QStringLiteral("special/any"), QStringLiteral("anything.xyz")));
        // The order is fixed at both ends: the program's own document type leads the list and the
        // type for any file closes it.
        QCOMPARE(FileTypeGroup1::pAllFileTypes().first(), &FileTypeGroup1::KestolDoc());
        QCOMPARE(FileTypeGroup1::pAllFileTypes().last(), &FileTypeGroup1::Any());
        QVERIFY(
            FileTypeGroup1::dialogFilter(QStringLiteral("kestolDoc;TEXT")).contains(QStringLiteral("*.ldg")));
    }
};

// The class uses Q_OBJECT inside a source file, so its generated meta-object code is included
// right after this line; without it the slots could not be found or linked.
KESTOL_TEST(AppTest)
#include "AppTest.moc"
