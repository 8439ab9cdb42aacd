// The window half of opening a book: the questions, the progress window, the password
// asked and the layout restored. The reading itself is storage's.

#include "app/App.h"
#include "app/PlainText.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/BookFileSteps.h"
#include "ledger/BookOpening.h"
#include "ledger/Commands.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "ledger/UnfinishedClose.h"
#include "ledger/WindowSettings.h"
#include "storage/BookFile.h"
#include "storage/BookLock.h"
#include "storage/BookPassword.h"
#include "storage/BookRead.h"
#include "storage/BusyScope.h"
#include "storage/Database.h"
#include "storage/FailureTexts.h"
#include "storage/FileCheck.h"
#include "storage/FileFacts.h"
#include "storage/JournalReaders.h"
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
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <climits>
#include <memory>

using namespace bookfile;
using namespace filesteps;

void messageBox(const QString& text) {
    PlainMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.exec();
}

namespace {

// How long an opening runs before its progress window shows, with Cancel: a quick one
// shows none.
constexpr qint64 ProgressAfterMs = 400;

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

} // namespace

namespace filesteps {

void keepLastBook(const QString& path) {
    if (App* app = App::instance()) app->keepLastBook(path);
}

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

namespace {
// What the window's title adds to the book's name where this copy cannot save into it.
const QString ReadOnlyMark = QStringLiteral(" (read-only)");
} // namespace

QString bookTitle(const QString& path, const std::shared_ptr<booklock::BookLock>& lock) {
    const bool readOnly = !lock || lock->hold() == booklock::BookLock::Hold::ReadOnly;
    return displayName(path) + (readOnly ? ReadOnlyMark : QString());
}

QString suggestedName(const QString& title) {
    return title.endsWith(ReadOnlyMark) ? title.chopped(ReadOnlyMark.size()) : title;
}

bool openingStopped() {
    const StopGate* gate = StopGate::current();
    return gate && gate->stopped();
}

std::function<void()> openingTurn(const QString& path, const QString& doing) {
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started, path, doing] {
        if (!turnDue()) return;
        if (started->elapsed() >= ProgressAfterMs) showOpeningProgress(path, doing);
        yieldNow();
    };
}

} // namespace filesteps

namespace {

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

// Another copy of the program (or another program) holds the book: it is opened
// read-only, or not at all. A program whose lock keeps even readers out leaves only the
// latter, and the user is told so.
bool askOpenReadOnly(const QString& path, const booklock::Holder& holder) {
    if (!holder.readable) {
        messageBox(
            booklock::inUseText(path, holder) +
            QStringLiteral(" It cannot be opened, not even read-only, while that program holds it: open it "
                           "again once that program is done with it."));
        return false;
    }
    const QString who = holder.kind == booklock::Holder::Kind::Copy
                            ? QStringLiteral("Only that copy can save into it.")
                            : QStringLiteral("It cannot be saved into while that program holds it.");
    return askGoOrCancel(QStringLiteral("BookInUse"), booklock::inUseText(path, holder),
                         who + QStringLiteral(" Open it read-only here (your changes can then be kept in "
                                              "another file with Save As), or do not open it."),
                         QStringLiteral("Open Read-Only"), QStringLiteral("ReadOnlyButton"));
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
        book().chart->clear();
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

    // An open chart window steps aside for the opening; none is made for it.
    if (chartWindow().isOpen()) chartWindow().hide();
    book().chart->clear();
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
    // What a killed save written whole left beside a protected book shows it is the
    // program's only to the book's key, known from here on.
    if (bookLock && !password.isEmpty())
        bookfile::removeLeftovers(opening.path, security::passwordKey(password), ledger->keySpec());
    Document = opening.path;
    keepLastBook(Document);
    setWindowTitle(bookTitle(Document, bookLock));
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
    // A lock that holds nothing back (a disk without locks) is said before the book opens.
    if (opening->lock && !opening->lock->notice().isEmpty()) messageBox(opening->lock->notice());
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
        // Stopped as the key was made (a file's head may ask for seconds of it): nothing
        // is said, and nothing opened.
        if (openingStopped()) {
            db.close();
            OpenProgress::closeIfOpen();
            ask->close();
            return false;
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
        messageBox(security::outOfRangeHead(head)
                       ? bookfile::withRemedy(QStringLiteral(
                             "This file is damaged or is not a book: its first bytes, which name how "
                             "its key is made, name no way this program makes one, so no password "
                             "opens it."))
                       : QStringLiteral("Please enter the correct password."));
        ask->close();
        return false;
    }
    ask->close();
    return false;
}
