#include "book/Products.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"

// The statistics follow the journals in memory only: the save writes them inside its
// one transaction, so a posting never touches the company file and an untitled book
// keeps its counts.
void LedgerWindow::updatePriceList() {
    book().countProducts();
}

void LedgerWindow::aProduct(const QString& description, const QString& account, const QString& journal) {
    if (book().productsKept() && book().products.add(description, account, journal)) book().productsTouched();
}

void LedgerWindow::deleteProduct(const QString& description, const QString&, const QString& journal) {
    if (book().productsKept() && book().products.remove(description, journal)) book().productsTouched();
}

void LedgerWindow::loadPriceList() {
    if (const auto& open = pendingWindows().loadPriceList) open(*this);
}
