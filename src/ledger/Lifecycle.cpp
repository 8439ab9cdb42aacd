// The main window's life: its opening, its bands, a new book, the closing question, the
// hand-over of the book to a new main window, and the changed indication.

#include "app/App.h"
#include "app/Pictures.h"
#include "book/Text.h"
#include "ledger/BookOpening.h"
#include "ledger/Commands.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "storage/BusyScope.h"
#include "storage/Database.h"
#include "storage/FileFacts.h"
#include "ui/ListBox.h"
#include "ui/StopGate.h"
#include "ui/dialogs/Confirmations.h"

#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTreeWidget>

namespace {

QColor bandColour() {
    return darkAppearance() ? QColor(95, 103, 103) : QColor(178, 196, 194);
}

QColor searchFieldColour() {
    return darkAppearance() ? QColor(65, 73, 73) : QColor(214, 221, 229);
}

// The window's own events: the two bands behind the tool strip and the bottom strip,
// the search field's colour at each activation, and the first layout record of a book
// that has none. Watching the events leaves the window's virtual handlers to the form.
// The filter also sees the events of the window's own destruction (children leaving it
// from QWidget's destructor), when the object is no longer a LedgerWindow: it tells the
// watched objects apart by the addresses kept while the window was whole, and calls into
// the window only for painting, activation and resizing, which a window being torn down
// no longer receives.
class MainWindowEvents : public QObject {
  public:
    explicit MainWindowEvents(LedgerWindow* w) : QObject(w), m_w(w), m_window(w), m_content(w->content()) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_content && event->type() == QEvent::Paint) {
            QPainter p(m_content);
            const QColor band = bandColour();
            p.fillRect(0, m_content->height() - 25, m_content->width(), 25, band);
            p.fillRect(0, 0, m_content->width(), 50, band);
        } else if (watched == m_window && event->type() == QEvent::WindowActivate) {
            if (m_w->SearchText) {
                QPalette pal = m_w->SearchText->palette();
                pal.setColor(QPalette::Base, searchFieldColour());
                m_w->SearchText->setPalette(pal);
            }
        } else if (watched == m_window && event->type() == QEvent::Resize) {
            if (m_w->windowSettings.isEmpty()) m_w->windowSettings = m_w->changeWindowSettings();
        }
        return false;
    }

  private:
    LedgerWindow* m_w;
    const QObject* m_window;
    QWidget* m_content;
};

} // namespace

void LedgerWindow::Event_Opening() {
    // The chart window is made over this window's book where it is first needed: one
    // made while this window is being built would be over no book, and made anew.
    if (App* app = App::instance()) {
        if (app->transactionColors.isEmpty()) app->transactionColors.append(QString());
        if (app->transactionColors[0].isEmpty()) app->transactionColors[0] = QStringLiteral("colorsOff");
    }
    for (ListBox* list :
         std::initializer_list<ListBox*>{Cash, General, Sales, Retail, Purchases, Folios, PayJnl}) {
        list->setSortingEnabled(false);
        list->horizontalHeader()->setSortIndicatorShown(false);
    }
    setListboxTextSizes(StandardListText);
    auto* events = new MainWindowEvents(this);
    installEventFilter(events);
    content()->installEventFilter(events);
    // Shown at once, but for a book an opening has read: shown now, it would work out the
    // balance afresh from every row, which the reading has already summed.
    if (!s_showOnTaking) show();
}

void LedgerWindow::newFile() {
    ledger = std::make_unique<Database>();
    if (!descriptionArray.isEmpty()) descriptionArray[0].clear();
    Cash->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Sales, Purchases, General, Retail, PayJnl, Folios})
        w->setVisible(false);
    // The new book keeps no layout of its own until the user changes the window's; the
    // window opens wide enough for a typical entry in any journal.
    widenForJournal(true);
    windowSettings.clear();
    entityData.clear();
    LogoFile.clear();
    updatePriceList();
    showZeroBalance();
    setChanged(false);
    Document.clear();
    bookLock.reset();
    setWindowTitle(QStringLiteral("New Bookkeeping File"));
    show();
}

LedgerWindow::GiveUp LedgerWindow::askToGiveUp() {
    App* app = App::instance();
    app->closeOpenWindows();
    if (app->stopClosing) return GiveUp::Keep;
    if (!Changed) return GiveUp::Unchanged;
    // The close box of the question counts as Cancel. A file a failed step left in doubt
    // may hold no book at all: Don't Save is offered only with that said.
    const QString warning =
        fileDoubt.isEmpty() || Document.isEmpty()
            ? QString()
            : QStringLiteral("The file \"%1\" %2: if you don't save this book, it may be lost.")
                  .arg(QFileInfo(Document).fileName(), fileDoubt);
    const QString word = SaveChanges::ask(windowTitle(), QStringLiteral(" before closing?"), true, warning);
    if (textEq(word, u"Save")) {
        SaveFile(windowTitle(), false);
        if (Changed) {
            // The save failed or its file dialog was cancelled: the book stays, and a
            // hand-over in progress stops before it opens anything.
            app->stopClosing = true;
            return GiveUp::Keep;
        }
        return GiveUp::Saved;
    }
    if (textEq(word, u"DontSave")) return GiveUp::DontSave;
    app->stopClosing = true;
    return GiveUp::Keep;
}

bool LedgerWindow::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    switch (askToGiveUp()) {
    case GiveUp::Keep:
        return true;
    case GiveUp::DontSave:
        // Answered once: nothing asks again on the way out.
        setChanged(false);
        return false;
    case GiveUp::Unchanged:
    case GiveUp::Saved:
        break;
    }
    return false;
}

void LedgerWindow::closing() {
    App* app = App::instance();
    if (!app->newFlag && !app->openFlag && !app->dropFlag) app->requestQuit();
}

void LedgerWindow::setChanged(bool changed) {
    // The book says so; the save indication follows its signal.
    book().setChanged(changed);
}

void LedgerWindow::saveIndication() {
    Canvas6->setVisible(Changed);
    Canvas9->setVisible(!Changed);
}

// ------------------------------------------------------------------ hand-over

namespace {

// The request's flag in App, set while the hand-over runs: the main window's closing then
// does not end the program.
void setRequest(App* app, HandOver kind, const QString& nativePath, bool on) {
    switch (kind) {
    case HandOver::Open:
        if (on) app->openData = nativePath;
        app->openFlag = on;
        break;
    case HandOver::Drop:
        if (on) app->dropData = nativePath;
        app->dropFlag = on;
        break;
    case HandOver::New:
        app->newFlag = on;
        break;
    }
}

// Another book replaces the one open in `old`: the questions first, then the new file
// is asked for its password and read while the open book still stands, and only a book
// read whole takes its place. Whatever stops it on the way, the open book, its window
// and its changes stay as they were.
bool openOver(LedgerWindow* old, const QString& nativePath) {
    App* app = App::instance();
    // Refused at once, before any question: a file that is gone or is no company file.
    std::unique_ptr<BookOpening> opening = LedgerWindow::connectFile(nativePath, true);
    if (!opening) return false;
    const LedgerWindow::GiveUp answer = old->askToGiveUp();
    if (answer == LedgerWindow::GiveUp::Keep || app->stopClosing) return false;
    // The save just wrote the very file to be opened: it is connected again as it is now.
    if (answer == LedgerWindow::GiveUp::Saved && bookfile::sameFile(old->Document, opening->path)) {
        opening = LedgerWindow::connectFile(nativePath, true);
        if (!opening) return false;
    }
    if (bookfile::BusyScope::active()) return false;
    auto book = std::make_unique<Book>();
    {
        bookfile::BusyScope busy;
        if (!old->checkSecurity(*opening, QString()) || !old->readOpening(*opening, *book)) return false;
    }
    // The open book is given up now; its save question was answered.
    old->setChanged(false);
    if (!closeForReplacement(old) || app->stopClosing || LedgerWindow::existing()) return false;
    LedgerWindow::openWith(std::move(book))->takeOpening(*opening);
    return true;
}

} // namespace

bool handOver(HandOver kind, const QString& nativePath) {
    App* app = App::instance();
    // Whatever the hand-over reads can be stopped; a quit asked for meanwhile comes once
    // the request is over.
    StopGate gate;
    setRequest(app, kind, nativePath, true);
    app->stopClosing = false;
    bool takeOver = false;
    if (LedgerWindow* old = LedgerWindow::existing(); old && kind != HandOver::New) {
        takeOver = openOver(old, nativePath);
    } else {
        bool closed = true;
        if (old) closed = closeForReplacement(old);
        takeOver = closed && !app->stopClosing && !LedgerWindow::existing();
        if (takeOver) {
            if (kind == HandOver::New)
                LedgerWindow::instance()->newFile();
            else
                LedgerWindow::instance()->openFile();
        }
    }
    // Done or refused, the request is over: a flag left behind would keep a later close
    // of the main window from ending the program.
    setRequest(app, kind, nativePath, false);
    return takeOver;
}
