#include "sales/ProductTable.h"

#include "book/Money.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "ui/dialogs/Notices.h"

void LedgerWindow::updatePriceList() {
    if (!ledger || !ledger->isOpen()) return;
    const ProductTally tally = tallyProducts(book());
    const schema::Table& t = schema::table(u"PriceList");
    Transaction tx(*ledger);
    QString error;
    // The table is derived from the journals: it is made anew, with its key (the drop
    // fails harmlessly when the file has no such table yet).
    bool written = tx.active();
    if (written) {
        ledger->exec(t.dropStatement());
        written = ledger->exec(t.createStatement()) &&
                  storage::insertProducts(*ledger, tally.rows(), &error) && tx.commit();
    }
    // A failed commit is rolled back by the connection; the book itself is unharmed and
    // the next save writes the statistics whole.
    if (!written)
        showNotice(QStringLiteral("The product statistics in the file were not updated."),
                   error.isEmpty() ? ledger->lastError() : error);
}

void LedgerWindow::aProduct(const QString& description, const QString& account, const QString& journal) {
    if (!ledger || !ledger->isOpen()) return;
    QString name, price;
    double qty = 0;
    if (!productOf(description, &name, &qty, &price)) return;
    const bool sale = textEq(journal, u"Sales") || textEq(journal, u"Cash");
    if (!sale && !textEq(journal, u"Purchases")) return;
    const schema::Table& t = schema::table(u"PriceList");
    const QString key = t.column(u"Description");
    const QString sum = t.column(sale ? u"Sold" : u"Pchs");
    Statement find =
        ledger->prepare(QStringLiteral("select %1 from %2 where %3 = ?1").arg(sum, t.nameText(), key));
    if (!find.isValid()) return;
    find.bind(1, name);
    if (find.next()) {
        const double total = readNumber(find.text(0)) + qty;
        Statement update = ledger->prepare(
            QStringLiteral("update %1 set %2 = ?1 where %3 = ?2").arg(t.nameText(), sum, key));
        update.bind(1, formatMask(total, Mask::Quantity));
        update.bind(2, name);
        update.run();
        return;
    }
    ProductRow r{name, {}, {}, {}, {}, {}, {}};
    if (sale) {
        r.price = price;
        r.sold = formatMask(qty, Mask::Quantity);
        r.incAcct = account;
    } else {
        r.cost = price;
        r.pchs = formatMask(qty, Mask::Quantity);
        r.purchAcct = account;
    }
    storage::insertProducts(*ledger, {r}, nullptr);
}
