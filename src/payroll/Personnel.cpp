#include "payroll/Personnel.h"

#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"

namespace {
Book* bookOf(LedgerWindow* main, QObject* owner) {
    return main ? &main->book() : new Book(owner);
}
} // namespace

Personnel::Personnel()
    : KWindow(LedgerWindow::existing()), m_book(bookOf(LedgerWindow::existing(), this)),
      PayPrefs(m_book->PayPrefs), Taxes(m_book->Taxes) {
    setObjectName(QStringLiteral("Personnel"));
    setWindowTitle(QStringLiteral("Personnel"));
    Data = new ListBox(QStringLiteral("Data"), m_book->employees, content());
}

Personnel* Personnel::instance() {
    Personnel* store = SingleInstance<Personnel>::instance();
    LedgerWindow* main = LedgerWindow::existing();
    QWidget* owner = store->parentWidget();
    if (owner == main && (!main || store->m_book == &main->book())) return store;
    // The store of a book whose main window has closed: let it go with that window.
    store->setParent(nullptr, store->windowFlags());
    store->close();
    return SingleInstance<Personnel>::instance();
}

void Personnel::clearBook() {
    m_book->clearPayroll();
}

bool Personnel::cancelClosing(bool appQuitting) {
    // The store stays while the main window that owns it holds the book; it is
    // destroyed with that window.
    if (appQuitting) return false;
    auto* owner = qobject_cast<LedgerWindow*>(parentWidget());
    return owner && !owner->isClosed();
}
