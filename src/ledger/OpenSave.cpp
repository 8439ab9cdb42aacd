// The window halves of opening, saving and protecting a book: the questions, the
// progress window and the layout. The reading and writing themselves are storage's.

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/PlainText.h"
#include "app/Platform.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/BookOpening.h"
#include "ledger/Commands.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "ledger/PendingWindows.h"
#include "ledger/UnfinishedClose.h"
#include "ledger/WindowSettings.h"
#include "storage/BookFile.h"
#include "storage/BookLock.h"
#include "storage/BookPassword.h"
#include "storage/BookRead.h"
#include "storage/BookWriter.h"
#include "storage/FileReplace.h"
#include "storage/BusyScope.h"
#include "storage/Database.h"
#include "storage/FailureTexts.h"
#include "storage/FileCheck.h"
#include "storage/FileFacts.h"
#include "storage/JournalReaders.h"
#include "storage/SavePlan.h"
#include "storage/ScratchFiles.h"
#include "storage/Security.h"
#include "ui/ListBox.h"
#include "ui/StopGate.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <climits>
#include <memory>

using namespace bookfile;

void messageBox(const QString& text) {
    PlainMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.exec();
}

namespace {

constexpr int ProgressThreshold = 15000;

// The book just opened or saved is the one the file dialogs start beside, also after a
// restart.
void keepLastBook(const QString& path) {
    if (const QString error = App::rememberLastBook(path); !error.isEmpty())
        showNotice(QStringLiteral("The folder of this book could not be kept for the next start."), error);
}

template <class T = QWidget> T* control(LedgerWindow& w, const char* name) {
    return w.findChild<T*>(QString::fromLatin1(name));
}

// Field n of the window settings as a whole number; text that is no number gives 0.
int settingNumber(const QString& settings, int n) {
    return int(readNumber(field(settings, n)));
}

// The badges of the bills and checks waiting in the book just read.
void showQueues(LedgerWindow& w) {
    const QString bills = QString::number(w.unpaidbills.size() - 1);
    if (auto* label = control<QLabel>(w, "BillsToPay")) {
        label->setText(bills);
        label->setVisible(bills != u"0");
    }
    if (auto* dot = control(w, "PayDot")) dot->setVisible(bills != u"0");
    if (w.checkList.size() > 1) {
        if (auto* label = control<QLabel>(w, "ChecksToPrint")) {
            label->setText(QString::number(w.checkList.size() - 1));
            label->show();
        }
        if (auto* dot = control(w, "TheDot")) dot->show();
    }
}

// The saved layout and the working year.
void restoreLayout(LedgerWindow& w) {
    w.setChanged(false);
    OpenProgress::closeIfOpen();
    QString& ws = w.windowSettings;
    // The view the book kept (size, columns, side bar, place) is laid out only while the
    // user has it remembered; the text size is every list's and always applies.
    const bool remember = w.remembersView();
    if (!ws.isEmpty() && remember) {
        w.resize(settingNumber(ws, 1), settingNumber(ws, 2));
        // The size and place were kept on the screen the book was last saved on; this one
        // may be smaller. The columns then share the width the window has here.
        fitInsideScreen(&w, true);
        QString widths = field(ws, 3);
        if (widths.startsWith(u'"')) widths = widths.chopped(1).mid(1);
        for (JnlBox* list : {w.Cash, w.Sales, w.General, w.Purchases, w.Retail, w.Folios})
            applyColumnWidthText(list, widths);
    }
    if (!ws.isEmpty()) {
        w.setListboxTextSizes(settingNumber(ws, 4));
        if (field(ws, 5).isEmpty()) ws += QStringLiteral("\t400");
    }
    if (!ws.isEmpty() && remember) {
        QWidget* sideBar = control(w, "SideBar");
        if (!field(ws, 6).isEmpty() && sideBar) sideBar->resize(settingNumber(ws, 6), sideBar->height());
        if (!field(ws, 7).isEmpty() && sideBar) {
            // The lists' right edge follows the window's, so only their left edge (the side
            // bar's) is placed: a saved list width would count a window enlargement twice.
            const int left = sideBar->width();
            for (QWidget* list : std::initializer_list<QWidget*>{w.Cash, w.Folios, w.General, w.PayJnl,
                                                                 w.Purchases, w.Retail, w.Sales})
                list->setGeometry(left, list->y(), list->x() + list->width() - left, list->height());
            w.JournalText->move(left, w.JournalText->y());
            if (QWidget* b = control(w, "BevelButton2")) b->move(left + 4, b->y());
            w.EditBtn->move(left + 30, w.EditBtn->y());
            w.placeSearchField(300, 20);
        }
        if (!field(ws, 8).isEmpty()) w.move(settingNumber(ws, 8), w.y());
        if (!field(ws, 9).isEmpty()) w.move(w.x(), settingNumber(ws, 9));
        fitInsideScreen(&w);
        // A side bar kept from a wider screen gives the journals' figures their room here,
        // as the text size does when it is chosen.
        if (w.SideBar) w.fitSideBar(false);
    }
    w.selectedYear = w.lastRowYear();
    for (ListBox* list :
         std::initializer_list<ListBox*>{w.Sales, w.Purchases, w.General, w.Retail, w.PayJnl, w.Folios})
        list->hide();
    w.show();
    if (w.Cash->rowCount() > 0) w.Cash->scrollTo(w.Cash->model()->index(w.Cash->lastIndex(), 0));
}

} // namespace

int LedgerWindow::lastRowYear() const {
    for (const ListBox* list :
         std::initializer_list<const ListBox*>{Cash, Sales, Purchases, General, Retail, PayJnl, Folios}) {
        if (list->rowCount() == 0) continue;
        const QDate d = parseDate(list->cell(list->lastIndex(), 0));
        if (d.isValid()) return d.year();
    }
    return 0;
}

int LedgerWindow::workingYear() const {
    if (selectedYear != 0) return selectedYear;
    if (const int last = lastRowYear(); last != 0) return last;
    return QDate::currentDate().year();
}

namespace {

void clearOpenRequest(App* app) {
    app->openFlag = false;
    app->dropFlag = false;
    app->defaultFlag = false;
    app->stopClosing = false;
    app->appHasOpened = true;
}

void setArrowsTip(LedgerWindow& w) {
    if (QWidget* arrows = control(w, "UpDownArrows1"))
        arrows->setToolTip(QString::number(listFontSize(w.Cash)));
}

// A warning with one answer that goes on (`go`, its button named `goName`) and Cancel,
// which is the default and which Escape and the close box give: what it asks about can
// lose work.
bool askGoOrCancel(const QString& objectName, const QString& text, const QString& informative,
                   const QString& go, const QString& goName) {
    PlainMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::NoButton);
    box.setObjectName(objectName);
    box.setInformativeText(informative);
    QPushButton* goButton = box.addButton(go, QMessageBox::AcceptRole);
    goButton->setObjectName(goName);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == goButton;
}

// The file was changed by another program: Save As (true) or Cancel (false).
bool askSaveAsForChangedFile(const QString& name) {
    return askGoOrCancel(QStringLiteral("FileChanged"),
                         QStringLiteral("\"%1\" was changed by another program since it was opened or last "
                                        "saved here. Saving now would overwrite those changes.")
                             .arg(name),
                         QStringLiteral("Save this book under another name, or cancel the save."),
                         QStringLiteral("Save As..."), QStringLiteral("SaveAsButton"));
}

// The check of the book's file against the book, every row of it read: a long book's
// under the progress window, as the opening is.
storage::FileCheck checkBookFile(Database& db, const QString& path) {
    qint64 total = 0;
    for (const qint64 rows : db.contents().rows)
        total += rows;
    Progress* progress = nullptr;
    if (total > ProgressThreshold) {
        progress = Progress::instance();
        progress->StaticText1->setText(QStringLiteral("Checking ") + displayName(path) +
                                       QStringLiteral(" against this book."));
        progress->StaticText2->setText(processingText(qsizetype(total)));
        progress->ProgressBar1->setMaximum(int(std::min<qint64>(total, INT_MAX)));
        progress->ProgressBar1->setValue(0);
        // Shown as the opening's is: the check holds user input back itself.
        progress->show();
        progress->raise();
        progress->refreshNow();
    }
    qint64 read = 0;
    const storage::FileCheck check = storage::checkFile(db, [&](qint64 rows) {
        if (!progress) return;
        read += rows;
        progress->ProgressBar1->setValue(int(std::min<qint64>(read, progress->ProgressBar1->maximum())));
        if (turnDue()) yieldNow();
    });
    if (progress) Progress::closeIfOpen();
    return check;
}

// The book's file was left in doubt by a step that failed and is still not as it was last
// saved: replacing it with this book whole loses whatever it holds that the book does not.
using storage::DoubtAnswer;
DoubtAnswer askReplaceDoubted(const QString& name, const QString& doubt, const storage::FileCheck& check) {
    QString now;
    switch (check.state) {
    case storage::FileCheck::State::ChangedElsewhere:
        now = QStringLiteral("It holds rows that this book does not have (%1): another program may have "
                             "written them, and replacing the file loses them.")
                  .arg(check.why);
        break;
    case storage::FileCheck::State::Damaged:
        now = QStringLiteral("It is damaged (%1): replacing the file loses whatever it still holds that this "
                             "book does not.")
                  .arg(check.why);
        break;
    default:
        now = QStringLiteral("It could not be checked now (%1): replacing the file loses whatever it holds "
                             "that this book does not, such as rows another program wrote since.")
                  .arg(check.why);
        break;
    }
    PlainMessageBox box(
        QMessageBox::Warning, QString(),
        QStringLiteral("After a step on it failed, the file of \"%1\" %2. %3").arg(name, doubt, now),
        QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("ReplaceDoubted"));
    box.setInformativeText(QStringLiteral("Replace the file with this book, save this book under another "
                                          "name, or cancel the save."));
    QPushButton* replace = box.addButton(QStringLiteral("Replace"), QMessageBox::DestructiveRole);
    replace->setObjectName(QStringLiteral("ReplaceButton"));
    QPushButton* saveAs = box.addButton(QStringLiteral("Save As..."), QMessageBox::AcceptRole);
    saveAs->setObjectName(QStringLiteral("SaveAsButton"));
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == replace) return DoubtAnswer::Replace;
    if (box.clickedButton() == saveAs) return DoubtAnswer::SaveAs;
    return DoubtAnswer::Cancel;
}

// Another copy of the program has the book open: it is opened read-only, or not at all.
bool askOpenReadOnly(const QString& path, const booklock::Holder& holder) {
    return askGoOrCancel(QStringLiteral("BookInUse"), booklock::inUseText(path, holder),
                         QStringLiteral("Only that copy can save into it. Open it read-only here (your "
                                        "changes can then be kept in another file with Save As), "
                                        "or do not open it."),
                         QStringLiteral("Open Read-Only"), QStringLiteral("ReadOnlyButton"));
}

} // namespace

namespace {

// How long an opening runs before its progress window shows, with Cancel: a quick one
// shows none.
constexpr qint64 ProgressAfterMs = 400;
// A save's statements each take a few dozen steps of the library's machine, one of which
// may call a function that takes seconds: they are looked at every few steps.
constexpr int SaveStepsBetweenLooks = 16;

bool openingStopped() {
    const StopGate* gate = StopGate::current();
    return gate && gate->stopped();
}

// The progress window of the opening (or the save) of `path`, shown while it is not.
void showOpeningProgress(const QString& path, const QString& doing) {
    if (OpenProgress* shown = OpenProgress::existing(); shown && shown->isVisible()) return;
    const QString name = displayName(path);
    OpenProgress* progress = OpenProgress::instance();
    progress->StaticText1->setText(doing + u' ' + name + QStringLiteral(" database."));
    progress->fitTexts();
    progress->show();
    progress->raise();
    progress->refreshNow();
}

// What every statement of the opening of `path` runs every few thousand of its steps:
// the event loop's turn, so that the stops of ui/StopGate are heard within a tenth of a
// second, and once the opening has run for a moment its progress window, so that a long
// step of any kind (the check of the file, a query of the reading) can be cancelled.
// A save's statements run the same, its progress window saying so.
std::function<void()> openingTurn(const QString& path, const QString& doing = QStringLiteral("Opening")) {
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started, path, doing] {
        if (!turnDue()) return;
        if (started->elapsed() >= ProgressAfterMs) showOpeningProgress(path, doing);
        yieldNow();
    };
}

} // namespace

void tellCannotBeOpened(const QString& shownPath, bool startUpBook) {
    showNotice((startUpBook ? QStringLiteral("The default file \"") : QStringLiteral("The file \"")) +
                   shownPath + QStringLiteral("\" cannot be opened."),
               QStringLiteral("The file has either been deleted, or has been moved to a different folder."));
}

BookOpening::BookOpening() : ledger(std::make_unique<Database>()) {}
BookOpening::~BookOpening() {
    // A password that opened nothing the window kept.
    security::wipe(password);
}

void LedgerWindow::openFile() {
    if (BusyScope::active()) return;
    // Gone after the book is: a quit asked for meanwhile comes once nothing is busy.
    StopGate gate;
    BusyScope busy;
    // Readers begun at the start for a book this opening does not take would go on
    // reading it, and holding it against writers, for nothing.
    const auto earlyEnds = qScopeGuard([] { storage::dropEarlyJournals(); });
    App* app = App::instance();
    ledger = std::make_unique<Database>();
    hide();

    QString chosen;
    if (app->defaultFlag && !app->dropFlag) {
        const QString path = app->defaultData;
        if (path.isEmpty() || !QFileInfo::exists(QDir::fromNativeSeparators(path))) {
            tellCannotBeOpened(path.section(u':', -1), true);
            app->defaultData.clear();
            app->defaultFlag = false;
        } else {
            chosen = path;
        }
    }
    if (app->dropFlag) chosen = app->dropData;
    if (app->openFlag) chosen = app->openData;
    theFile = QDir::fromNativeSeparators(chosen);

    // Nothing to open, or a file that cannot be opened: the window holds the same empty
    // book as File > New gives.
    auto startEmpty = [this, app] {
        OpenProgress::closeIfOpen();
        chartWindow().list()->deleteAllRows();
        book().clearPayroll();
        theFile.clear();
        clearOpenRequest(app);
        newFile();
        setArrowsTip(*this);
    };
    if (theFile.isEmpty()) {
        startEmpty();
        return;
    }
    // A book named on the command line, handed over or chosen that is gone or is no file
    // (a folder) is said, then the empty book.
    std::unique_ptr<BookOpening> opening = connectFile(theFile, true);
    if (!opening || !checkSecurity(*opening, password)) {
        startEmpty();
        return;
    }

    chartWindow().hide();
    chartWindow().list()->deleteAllRows();
    book().clearPayroll();
    descriptionArray.clear();
    entityData.clear();
    LogoFile.clear();
    showZeroBalance();
    setChanged(false);
    // A book that cannot be read whole is not kept in part: the message, then a new
    // empty book.
    if (!readOpening(*opening, book())) {
        startEmpty();
        return;
    }
    takeOpening(*opening);
}

void LedgerWindow::takeOpening(BookOpening& opening) {
    App* app = App::instance();
    ledger = std::move(opening.ledger);
    // The opening's stop goes with it.
    ledger->watchStatements(nullptr);
    bookLock = std::move(opening.lock);
    fileDoubt.clear();
    password = opening.password;
    Document = opening.path;
    keepLastBook(Document);
    setWindowTitle(displayName(Document));
    const storage::ReadOutcome& outcome = opening.outcome;
    const bool hasLayout = outcome.hasWindowSettings;
    if (!hasLayout) windowSettings = changeWindowSettings();
    showQueues(*this);
    // The product statistics are counted from the journals as read (whatever the file
    // kept) when they are first needed: the book reader put them aside.
    showCashBalance(outcome.cashBalance);
    // A book without a layout of its own (the chart builder writes an empty one) opens
    // wide enough for a typical entry, as a new book does.
    const bool typicalWidth = !hasLayout || windowSettings.isEmpty() || !remembersView();
    restoreLayout(*this);
    currentJournal = QStringLiteral("Cash");
    theFile.clear();
    clearOpenRequest(app);
    // Opening never writes to the file: the product statistics follow the journals in
    // memory and go into the file with the next save.
    setArrowsTip(*this);
    show();
    widenForJournal(typicalWidth);
    // A year-end close of this book that the program did not live to end.
    if (const std::optional<UnfinishedClose> close = UnfinishedClose::of(Document)) {
        UnfinishedClose::forget(Document);
        showNotice(close->headline(), close->account());
    }
}

bool LedgerWindow::readOpening(BookOpening& opening, Book& into) {
    auto refuse = [](const QString& message) {
        OpenProgress::closeIfOpen();
        messageBox(message);
        return false;
    };
    // Stopped on the way (its connection's statements refused since): nothing is said.
    if (openingStopped()) {
        OpenProgress::closeIfOpen();
        return false;
    }
    if (!opening.ledger->isOpen()) {
        const QString why = opening.ledger->lastError();
        return refuse(why.isEmpty() ? bookfile::notADatabase() : why);
    }
    // The progress window shows once the rows are counted, before they are read.
    OpenProgress* progress = nullptr;
    storage::ReadOptions options;
    options.checkWhole = opening.wholeCheckLeft;
    options.counted = [&](qint64 total) {
        if (total <= ProgressThreshold) return;
        lineNumber = 0;
        const QString name = displayName(opening.path);
        progress = OpenProgress::instance();
        progress->StaticText1->setText(QStringLiteral("Opening ") + name + QStringLiteral(" database."));
        progress->StaticText2->setText(u'"' + name + QStringLiteral("\" has ") + QString::number(total) +
                                       QStringLiteral(" items."));
        progress->fitTexts();
        progress->ProgressBar1->setMaximum(int(std::min<qint64>(total, INT_MAX)));
        progress->show();
        progress->raise();
        // Drawn at once: the reading gives it a turn only every tenth of a second.
        progress->refreshNow();
    };
    options.rowsRead = [&](qint64 rows) {
        if (!progress) return;
        lineNumber = int(std::min<qint64>(rows, INT_MAX));
        progress->ProgressBar1->setValue(int(std::min<qint64>(rows, progress->ProgressBar1->maximum())));
        progress->ProgressBar1->update();
    };
    // The user may stop the reading (ui/StopGate); its long statements give the event
    // loop its turns, so the stop is heard.
    if (StopGate* gate = StopGate::current()) options.stop = &gate->stopRequest();
    options.turn = openingTurn(opening.path);
    storage::ReadOutcome& outcome = opening.outcome;
    bool read = storage::readBook(*opening.ledger, into, options, &outcome);
    // A stop the user asked for as the last rows were read (the close box of the progress
    // window at the moment it shows) waits in the event queue: it is heard before the
    // book is taken.
    if (read && options.stop) {
        yieldNow();
        outcome.stopped = openingStopped();
        read = !outcome.stopped;
    }
    if (!read) {
        // Stopped by the user: the book open before stays, and nothing is said.
        if (outcome.stopped) {
            OpenProgress::closeIfOpen();
            return false;
        }
        return refuse(outcome.damaged ? outcome.error
                                      : QStringLiteral("This file could not be read: ") + outcome.error);
    }
    return true;
}

std::unique_ptr<BookOpening> LedgerWindow::connectFile(const QString& path, bool tellMissing) {
    const QString f = QDir::fromNativeSeparators(path);
    if (f.isEmpty() || !QFileInfo(f).isFile()) {
        if (tellMissing) tellCannotBeOpened(QDir::toNativeSeparators(f));
        return nullptr;
    }
    auto opening = std::make_unique<BookOpening>();
    opening->path = f;
    booklock::Holder holder;
    opening->lock = booklock::take(f, &holder);
    if (!opening->lock && !askOpenReadOnly(f, holder)) return nullptr;
    // What an interrupted save or password change left beside the book goes first,
    // unless another copy is at work on it.
    if (opening->lock) bookfile::removeLeftovers(f);
    // Every statement of the opening, from its first on, can be stopped.
    if (StopGate* gate = StopGate::current())
        opening->ledger->watchStatements(&gate->stopRequest(), openingTurn(f));
    opening->access = bookfile::connectBook(*opening->ledger, f, Check::LeaveQuickCheck);
    if (openingStopped()) {
        OpenProgress::closeIfOpen();
        return nullptr;
    }
    if (opening->access == Access::Refused) {
        messageBox(opening->ledger->lastError().isEmpty() ? bookfile::notADatabase()
                                                          : opening->ledger->lastError());
        return nullptr;
    }
    opening->wholeCheckLeft = true;
    return opening;
}

void LedgerWindow::tellNotSaved(const QString& why, bool tried, bool fileRefuses) {
    // What the user most needs after a failed save: whether anything is lost. The file
    // (when the book has one) is checked after a write that failed (`tried`), and the work
    // is still here to be saved again.
    QString text = QStringLiteral("The book was not saved. ") + why;
    if (!text.endsWith(u'.')) text += u'.';
    QString after = fileAfterFailure(tried);
    // A rule the file itself holds (a constraint another program gave it) refuses the
    // rows: a save into it fails again however often it is tried, a new file does not.
    if (fileRefuses && fileDoubt.isEmpty())
        after = QStringLiteral("The file \"%1\" still holds the book as it was last saved, but a rule of "
                               "the file's own refuses these rows, so a save into it would fail again. Your "
                               "work is still in this window: keep it with Save As, in another file.")
                    .arg(QFileInfo(Document).fileName());
    messageBox(text + QStringLiteral("\n\n") + after);
}

storage::FileCheck LedgerWindow::checkDoubtedFile() {
    if (!ledger || !ledger->isOpen() || !sameFile(ledger->path(), Document)) {
        // The failure cost the connection: a new one is held against what the old one
        // noted of the file.
        auto fresh = std::make_unique<Database>();
        if (connectBook(*fresh, Document, password) == Access::Readable) {
            if (ledger && sameFile(ledger->path(), Document)) fresh->setContents(ledger->contents());
            ledger = std::move(fresh);
        }
    }
    storage::FileCheck check;
    if (ledger && ledger->isOpen() && sameFile(ledger->path(), Document))
        check = checkBookFile(*ledger, Document);
    else
        check.why = QStringLiteral("the program's connection to it was lost");
    if (check.state == storage::FileCheck::State::AsLastSaved) fileDoubt.clear();
    return check;
}

// Whether another program wrote the file `path` since this book was opened or last saved
// there, as far as the book's connection to it can tell; `unread` when another program
// holds it locked, so that nothing of it can be known.
bool LedgerWindow::changedElsewhere(const QString& path, bool* unread) {
    *unread = false;
    if (!ledger || !ledger->isOpen() || !sameFile(ledger->path(), path) || !ledger->fileChanged()) return false;
    *unread = ledger->fileUnread();
    return true;
}

storage::SaveTarget LedgerWindow::saveTarget(const QString& path) {
    storage::SaveTarget t;
    t.path = path;
    t.booksFile = ledger && ledger->isOpen() && sameFile(ledger->path(), path);
    // A file the user made read-only is not written into, as the opening would not open
    // it for writing: the permissions say so even where the system would let the
    // administrator write.
    const QFileInfo info(path);
    t.readOnly = info.exists() && (!(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable());
    // A file another copy of the program has open is that copy's to write.
    t.refusal = booklock::writeRefusal(path);
    return t;
}

void LedgerWindow::SaveFile(const QString& name, bool saveAs) {
    if (BusyScope::active()) return;
    BusyScope busy;
    const auto finish = qScopeGuard([this] {
        update();
        unsetCursor();
    });
    using Step = storage::SavePlan::Step;
    storage::SaveFacts facts;
    facts.unsavableRow = storage::undatedRow(book());
    facts.saveAs = saveAs;
    facts.readOnlyCopy = readOnlyBook();
    facts.hasFile = !Document.isEmpty() && QFileInfo::exists(Document);
    facts.doubt = fileDoubt;
    // A book still under another key (the former built-in one, a key of an earlier
    // version's derivation, or none for an older book that kept its password in clear) is
    // written whole under its password's key, made the present way.
    if (ledger && ledger->isOpen())
        facts.keyStale = ledger->key() != security::passwordKey(password).bytes() || !ledger->keyCurrent();
    for (;;) {
        const storage::SavePlan plan = storage::planSave(facts, Document);
        switch (plan.step) {
        case Step::Refuse:
            tellNotSaved(plan.why, false);
            return;
        case Step::Stop:
            return;
        case Step::CheckDoubtedFile:
            facts.doubtCheck = checkDoubtedFile();
            break;
        case Step::AskReplaceDoubted:
            facts.doubtAnswer = askReplaceDoubted(displayName(Document), fileDoubt, *facts.doubtCheck);
            break;
        case Step::CheckChanged:
            facts.changedElsewhere = changedElsewhere(plan.target, &facts.changeUnread);
            break;
        case Step::AskSaveAsForChanged:
            facts.saveAsForChange = askSaveAsForChangedFile(displayName(plan.target));
            break;
        case Step::ChooseFile:
            if (plan.readOnlyWord) tellSaveGoesElsewhere();
            facts.chosen = Platform::chooseSaveFileWithSuffix(this, QStringLiteral("kestolDoc"), name,
                                                              FileTypeGroup1::documentSuffix());
            break;
        case Step::LookAtTarget:
            facts.target = saveTarget(plan.target);
            break;
        case Step::CheckChosen:
            facts.chosenChanged = changedElsewhere(plan.target, &facts.chosenUnread);
            break;
        case Step::AskSaveAsForChosen:
            if (askSaveAsForChangedFile(displayName(plan.target))) {
                // Another file is chosen, and looked at afresh.
                facts.chosen.reset();
                facts.target.reset();
                facts.chosenChanged.reset();
            } else {
                facts.saveAsForChosen = false;
            }
            break;
        case Step::Write:
            // What a save, Save As or year-end close that was ended half way left beside
            // the file goes before this one writes.
            if (plan.intoBooksFile) removeLeftovers(plan.target);
            writeSave(plan);
            return;
        }
    }
}

// Another copy of the program holds the book: Save keeps this copy's work in another file.
void LedgerWindow::tellSaveGoesElsewhere() {
    messageBox(QStringLiteral("This book is open read-only: another copy of the program had it open when it "
                              "was opened here, and only that copy saves into its file. Choose another file "
                              "to keep your work in."));
}

void LedgerWindow::writeSave(const storage::SavePlan& plan) {
    const QString& target = plan.target;
    // Every statement of the save can be stopped, as those of an opening (ui/StopGate): a
    // check or an indexed expression of the file's that takes seconds a row shows the
    // progress window and its Cancel. A stopped save is undone, and the book stays to
    // be saved.
    StopGate gate;
    const std::function<void()> turn = openingTurn(target, QStringLiteral("Saving"));
    Database::watchNewConnections(&gate.stopRequest(), turn, SaveStepsBetweenLooks);
    if (ledger) ledger->watchStatements(&gate.stopRequest(), turn, SaveStepsBetweenLooks);
    // Before anything is said: the check of the file after a failure is not stopped.
    auto unwatch = [this] {
        Database::watchNewConnections(nullptr);
        if (ledger) ledger->watchStatements(nullptr);
        OpenProgress::closeIfOpen();
    };
    const auto unwatchAtEnd = qScopeGuard(unwatch);
    auto failed = [&](const QString& why, bool fileRefuses = false) {
        const bool stopped = gate.stopped();
        unwatch();
        tellNotSaved(stopped ? QStringLiteral("The save was stopped.") : why, true, !stopped && fileRefuses);
    };

    // A save that would write most of a large file anew (its journals sorted) writes the
    // whole book into a new file that takes the file's place: each page is written once,
    // not first copied into the file's journal as a save into it copies every page it
    // changes. The file is held against other writers meanwhile, and checked once held.
    bool anew = false;
    if (!plan.whole && ledger && sameFile(ledger->path(), target) && storage::betterWrittenAnew(*ledger, book()) &&
        ledger->begin()) {
        anew = !ledger->fileChanged();
        // Saved into the file instead, which tells of whatever changed it.
        if (!anew) ledger->rollback();
    }

    QString error;
    if (plan.whole || anew) {
        // A failed save of this book may have left its journal beside the file about to
        // be replaced: rolled back through the book's own connection, under its own key.
        if (!anew && ledger && ledger->isOpen() && sameFile(ledger->path(), target))
            ledger->settleAfterFailedWrite(false);
        security::SecretBytes fileKey;
        Database::Contents written;
        // The book's lock is taken on the new file before it takes its name: no other copy
        // of the program takes the book in between.
        std::shared_ptr<booklock::BookLock> lock;
        // The file written anew keeps the key of the one it replaces, derived once.
        const bool saved = storage::writeBookFile(book(), target, changeWindowSettings(), password, &error,
                                                  &fileKey, &written, anew ? ledger->keySpec() : QByteArray(),
                                                  &lock);
        if (anew) ledger->rollback();
        if (!saved) {
            failed(error);
            return;
        }
        attachFile(target, fileKey);
        ledger->setContents(std::move(written));
    } else {
        // A connection SQLite could open only for reading (the file could not be opened
        // for writing when it connected) is made again.
        if (!ledger->isOpen() || QFileInfo(ledger->path()) != QFileInfo(target) || !ledger->writable()) {
            ledger = std::make_unique<Database>();
            connectBook(*ledger, target, password);
        }
        if (gate.stopped()) {
            failed(QString());
            return;
        }
        if (!ledger->isOpen() || !ledger->readable()) {
            tellNotSaved(ledger->lastError().isEmpty() ? QStringLiteral("Not connected.") : ledger->lastError(),
                         false);
            return;
        }
        if (!storage::writeBook(*ledger, book(), changeWindowSettings(), password, &error)) {
            failed(error, ledger->refusedByConstraint());
            return;
        }
    }

    setChanged(false);
    chartWindow().close();
    Progress::closeIfOpen();
}

QString LedgerWindow::fileAfterFailure(bool tried) {
    if (Document.isEmpty() || !QFileInfo::exists(Document))
        return QStringLiteral("Your work is still in this window: save it again once the problem is mended, "
                              "or save it somewhere else.");
    const QString name = QFileInfo(Document).fileName();
    if (tried) {
        storage::FileCheck check;
        if (ledger && ledger->isOpen() && sameFile(ledger->path(), Document))
            check = checkBookFile(*ledger, Document);
        else
            check.why = QStringLiteral("the program's connection to it was lost");
        switch (check.state) {
        case storage::FileCheck::State::AsLastSaved:
            fileDoubt.clear();
            break;
        case storage::FileCheck::State::Damaged:
            fileDoubt = QStringLiteral("is damaged (%1)").arg(check.why);
            break;
        case storage::FileCheck::State::ChangedElsewhere:
            fileDoubt = QStringLiteral("was changed by another program (%1)").arg(check.why);
            break;
        case storage::FileCheck::State::Unchecked:
            fileDoubt = QStringLiteral("could not be checked (%1)").arg(check.why);
            break;
        }
        if (!fileDoubt.isEmpty()) setChanged(true);
    }
    if (!fileDoubt.isEmpty())
        return QStringLiteral("The file \"%1\" %2, so it may no longer hold the book as it was last saved. "
                              "Your work is only in this window: keep it with Save As, in another file, "
                              "before you close the book.")
            .arg(name, fileDoubt);
    return QStringLiteral("The file \"%1\" still holds the book as it was last saved, and your work is still "
                          "in this window: save it again once the problem is mended, or save it somewhere "
                          "else with Save As.")
        .arg(name);
}

void LedgerWindow::attachFile(const QString& path, const QByteArray& fileKey) {
    fileDoubt.clear();
    // The file just written is new: this copy holds it from now on, by the lock the save
    // took on it before it took its name. Should another copy hold it all the same, that
    // copy read this book's save, and alone writes it from there.
    booklock::Holder holder;
    bookLock = booklock::take(path, &holder);
    if (!bookLock)
        showNotice(booklock::inUseText(path, holder),
                   QStringLiteral("This book is saved, and stays open here read-only."));
    ledger = std::make_unique<Database>();
    ledger->open(path, false, security::passwordKey(password), fileKey);
    Document = path;
    setWindowTitle(displayName(path));
    keepLastBook(path);
}

bool LedgerWindow::checkSecurity(BookOpening& opening, const QString& known) {
    Database& db = *opening.ledger;
    const QString& f = opening.path;
    Access access = opening.access;
    if (access == Access::Refused) return true;

    // An encrypted book opens only with its password (unlockBook, which also checks the
    // verifier of one under the former built-in key); a plain book of an earlier version
    // may keep its password in the Security table, checked here.
    QString stored;
    const auto wipeStored = qScopeGuard([&stored] { security::wipe(stored); });
    if (access == Access::Readable) {
        if (!storage::storedSecurityValue(db, &stored) || stored.isEmpty()) return true;
        if (const QString why = security::verifierProblem(stored); !why.isEmpty()) {
            db.close();
            db.setError(bookfile::damagedVerifier(why), 1);
            return true;
        }
        if (!known.isEmpty() && security::passwordMatches(known, stored)) {
            opening.password = known;
            return true;
        }
    } else if (!known.isEmpty()) {
        access = bookfile::unlockBook(db, f, known, Check::LeaveQuickCheck);
        if (access != Access::NeedsPassword) {
            opening.access = access;
            opening.password = known;
            return true;
        }
    }

    if (access == Access::Readable) {
        QString damage;
        if (!bookfile::checkWhole(db, &damage)) {
            if (openingStopped()) return false;
            db.close();
            db.setError(damage, 1);
            return true;
        }
        opening.wholeCheckLeft = false;
    }
    PassWAsk* ask = PassWAsk::instance();
    ask->StaticText1->setText(QStringLiteral("Please enter the password to access ") +
                              QFileInfo(f).fileName() + QStringLiteral(":"));
    ask->ShowModal();
    const QString word = ask->ButtonPressed;
    // Out of the field at once: the opening, then the window, hold the only copy.
    QString entered = takePassword(ask->TextField1);
    const auto wipeUnkept = qScopeGuard([&entered] { security::wipe(entered); });
    if (textEq(word, u"OK")) {
        bool opens = false;
        if (access == Access::Readable) {
            opens = security::passwordMatches(entered, stored);
        } else {
            access = bookfile::unlockBook(db, f, entered, Check::LeaveQuickCheck);
            opens = access != Access::NeedsPassword;
        }
        if (opens) {
            // A book refused once open (damaged) is refused by the reading with its reason.
            opening.access = access;
            opening.password = entered;
            ask->close();
            return true;
        }
        // A head no derivation of the program's makes: no password would open it.
        QFile file(f);
        const QByteArray head =
            file.open(QIODevice::ReadOnly) ? file.read(security::FileHeadBytes) : QByteArray();
        messageBox(
            security::outOfRangeHead(head)
                ? bookfile::withRemedy(
                      QStringLiteral("This file is damaged or is not a book: its first bytes, which name how "
                                     "its key is made, name no way this program makes one, so no password "
                                     "opens it."))
                : QStringLiteral("Please enter the correct password."));
        ask->close();
        return false;
    }
    ask->close();
    return false;
}

bool LedgerWindow::setSecurity(const QString& f, QString* error) {
    if (f.isEmpty()) return true;
    bookfile::BusyScope busy;
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!ledger || !ledger->isOpen() || QFileInfo(ledger->path()) != QFileInfo(f)) {
        ledger = std::make_unique<Database>();
        if (bookfile::connectBook(*ledger, f, password) != bookfile::Access::Readable)
            return fail(ledger->lastError().isEmpty() ? QStringLiteral("The file cannot be read.")
                                                      : ledger->lastError());
    }
    if (ledger->inTransaction()) return fail(QStringLiteral("The file is busy."));
    if (readOnlyBook()) {
        const QString why = booklock::writeRefusal(f);
        return fail(why.isEmpty() ? QStringLiteral("This book is open read-only: another copy of the program "
                                                   "had it open when it was opened here.")
                                  : why);
    }
    // The change copies the file as it is now: what another program wrote since would
    // pass for this book's own, and the next save would overwrite it without a word.
    if (ledger->fileChanged())
        return fail(ledger->fileUnread() ? storage::FileInUseMessage : storage::FileChangedMessage);

    if (!storage::protectBook(*ledger, f, password, error)) {
        // The change went wrong on the way: the file is checked before anything is said of it.
        const QString file = fileAfterFailure(true);
        if (error && !fileDoubt.isEmpty()) *error += QStringLiteral("\n\n") + file;
        return false;
    }
    // The file is a new one under another key, its rows copied in the export's own way:
    // the next save writes the book whole, never only what changed since the old file.
    book().savedFile = SavedFile();
    return true;
}
