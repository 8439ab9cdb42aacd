#include "ledger/LedgerWindow.h"

#include "app/App.h"
#include "ledger/JnlBox.h"
#include "storage/Database.h"
#include "storage/Security.h"

LedgerWindow::LedgerWindow()
    : m_book(takeWaitingBook()), Changed(m_book->Changed), entityData(m_book->entityData),
      LogoFile(m_book->LogoFile), descriptionArray(m_book->descriptionArray),
      windowSettings(m_book->windowSettings), PayExpAccts(m_book->PayExpAccts),
      PayAccruals(m_book->PayAccruals), InvoiceAccts(m_book->InvoiceAccts),
      PurchaseAccts(m_book->PurchaseAccts), SalesTaxRates(m_book->SalesTaxRates), JobList(m_book->JobList),
      unpaidbills(m_book->unpaidbills), checkList(m_book->checkList), paycheckList(m_book->paycheckList),
      queryArray(m_book->queryArray), checkLayout(m_book->checkLayout),
      paycheckLayout(m_book->paycheckLayout), ledger(std::make_unique<Database>()) {
    setObjectName(QStringLiteral("LedgerWindow"));
    installMenuBar();
    resize(780, 480);
    setMinimumSize(720, 360);
    setWindowTitle(QStringLiteral("Untitled"));
    buildForm();
    // The save indication and the balance label follow the book; writers only change
    // the book.
    connect(m_book.get(), &Book::changedFlag, this, [this] { saveIndication(); });
    connect(m_book.get(), &Book::balancesChanged, this, [this] { refreshBalance(); });
    registerMenuHandlers();
    saveIndication();
    Event_Opening();
}

namespace {
// Written, never read: what keeps the book of the last window in reach until the end.
Book* volatile bookLeftToTheSystem = nullptr;
} // namespace

LedgerWindow::~LedgerWindow() {
    // The book's password goes with its window.
    security::wipe(password);
    // The program ends with this window: the system takes the book's memory back at once
    // when the process ends, where freeing a large book a row at a time holds the quit up
    // (a tenth of a second at a million rows). Kept in reach, it is not a leak.
    if (App* app = App::instance(); app && app->quitRequested && app->quitEnabled)
        bookLeftToTheSystem = m_book.release();
}

std::unique_ptr<Book> LedgerWindow::takeWaitingBook() {
    if (s_waitingBook) return std::move(s_waitingBook);
    return std::make_unique<Book>();
}

LedgerWindow* LedgerWindow::openWith(std::unique_ptr<Book> book) {
    s_waitingBook = std::move(book);
    s_showOnTaking = true;
    LedgerWindow* w = instance();
    s_showOnTaking = false;
    // An open window was returned instead of a new one: the book is not left waiting.
    s_waitingBook.reset();
    return w;
}

LedgerWindow* LedgerWindow::hidden() {
    if (LedgerWindow* w = existing()) {
        w->setVisible(false);
        return w;
    }
    // Shown and hidden again in one turn, a new window would be laid out, polished and
    // placed on the screen for nothing.
    s_showOnTaking = true;
    LedgerWindow* w = instance();
    s_showOnTaking = false;
    return w;
}

QList<JnlBox*> LedgerWindow::journals() const {
    return {Cash, General, Sales, Retail, Purchases, Folios};
}

JnlBox* LedgerWindow::journal(const QString& name) const {
    for (JnlBox* j : journals())
        if (j->objectName() == name) return j;
    return nullptr;
}
