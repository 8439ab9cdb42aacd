#include "payroll/Personnel.h"

#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"

Personnel::Personnel() : KWindow(LedgerWindow::existing()) {
    setObjectName(QStringLiteral("Personnel"));
    setWindowTitle(QStringLiteral("Personnel"));
    Data = new ListBox(QStringLiteral("Data"),
                       {"Employee", "Address", "City", "Phone", "SSN", "Exemptions", "Status", "HireDate",
                        "PayRate", "ERcontact", "ERphone", "Family", "AddWH", "TwoJobs", "Dependents",
                        "OtherIncome", "OtherDeductions"},
                       -1, content());
    Taxes = QStringList(TaxSlots, QString());
}

Personnel* Personnel::instance() {
    Personnel* store = SingleInstance<Personnel>::instance();
    LedgerWindow* main = LedgerWindow::existing();
    QWidget* owner = store->parentWidget();
    if (owner == main) return store;
    if (!owner && main) {
        store->setParent(main, store->windowFlags());
        return store;
    }
    // The store of a book whose main window has closed: let it go with that window.
    store->setParent(nullptr, store->windowFlags());
    store->close();
    return SingleInstance<Personnel>::instance();
}

void Personnel::clearBook() {
    Data->deleteAllRows();
    PayPrefs.clear();
    Taxes = QStringList(TaxSlots, QString());
}

bool Personnel::cancelClosing(bool appQuitting) {
    // The store stays while the main window that owns it holds the book; it is
    // destroyed with that window.
    if (appQuitting) return false;
    auto* owner = qobject_cast<LedgerWindow*>(parentWidget());
    return owner && !owner->isClosed();
}
