// The volume by customer or vendor on the generated book: every item row of the Sales,
// Retail and Purchases journals named after its entry's customer or vendor and summed
// per name and product.

#include "SpeedFigures.h"
#include "book/Book.h"
#include "book/ProductVolume.h"
#include "ledger/LedgerWindow.h"

#include <cstdio>

namespace {

KESTOL_SPEED_STEP([](LedgerWindow& main, int rows) {
    Book& book = main.book();
    // The generated book's receivables, cash and payables rows name the entries; the
    // settings are put back afterwards, so the other steps see the book as it opened.
    const QString invoiceAccts = book.InvoiceAccts;
    const QString purchaseAccts = book.PurchaseAccts;
    book.InvoiceAccts = QStringLiteral("102\t120");
    book.PurchaseAccts = QStringLiteral("5000\t201");
    qsizetype reportRows = 0;
    const Figure figure =
        timedFigure(QStringLiteral("volume by customer or vendor"), rows <= 100000 ? 0.2 : 0, [&] {
            reportRows =
                volumeByCustomerVendor(book, volumePeriod(QStringLiteral("All"), false, 2024)).size();
        });
    book.InvoiceAccts = invoiceAccts;
    book.PurchaseAccts = purchaseAccts;
    if (reportRows == 0)
        return QList<Figure>{failedStep(QStringLiteral("volume by customer or vendor: nothing listed"))};
    return QList<Figure>{figure};
});

} // namespace
