#include "sales/ProductTable.h"

#include "book/ItemDescription.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "storage/BookFile.h"
#include "storage/Database.h"
#include "storage/Schema.h"

bool productOf(const QString& description, QString* name, double* quantity, QString* price) {
    const ItemDescription item = splitItemDescription(description);
    if (!item.hasQuantity() || readAmount(item.price) <= Money()) return false;
    *name = item.description;
    *quantity = readNumber(item.quantity);
    *price = item.price;
    return true;
}

void ProductTally::add(const QString& description, const QString& account, const QString& journal) {
    QString name, price;
    double qty = 0;
    if (!productOf(description, &name, &qty, &price)) return;
    const bool sale = textEq(journal, u"Sales") || textEq(journal, u"Cash");
    const bool purchase = textEq(journal, u"Purchases");
    if (!sale && !purchase) return;
    auto it = m_index.constFind(name);
    int i;
    if (it == m_index.constEnd()) {
        i = int(m_rows.size());
        m_index.insert(name, i);
        m_rows.append(ProductRow{name, {}, {}, {}, {}, {}, {}});
        m_sold.append(0);
        m_pchs.append(0);
        m_soldSeen.append(false);
        m_pchsSeen.append(false);
    } else {
        i = it.value();
    }
    ProductRow& r = m_rows[i];
    if (sale) {
        m_sold[i] += qty;
        m_soldSeen[i] = true;
        if (r.price.isEmpty()) r.price = price;
        if (r.incAcct.isEmpty()) r.incAcct = account;
    } else {
        m_pchs[i] += qty;
        m_pchsSeen[i] = true;
        if (r.cost.isEmpty()) r.cost = price;
        if (r.purchAcct.isEmpty()) r.purchAcct = account;
    }
}

QVector<ProductRow> ProductTally::rows() const {
    QVector<ProductRow> out = m_rows;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // A quantity appears once the product was sold (or bought) at all.
        if (m_soldSeen[i]) out[i].sold = formatMask(m_sold[i], Mask::Quantity);
        if (m_pchsSeen[i]) out[i].pchs = formatMask(m_pchs[i], Mask::Quantity);
    }
    return out;
}

ProductTally tallyProducts(const LedgerWindow& w) {
    ProductTally tally;
    for (const JnlBox* list : {w.Sales, w.Purchases, w.Retail}) {
        for (const ListRow& row : list->model()->rows()) {
            tally.add(row.cells.value(JnlBox::Description), row.cells.value(JnlBox::Acct),
                      row.cells.value(JnlBox::Jnl));
            yieldToEvents();
        }
    }
    return tally;
}

bool insertProducts(Database& db, const QVector<ProductRow>& rows, QString* error) {
    Statement insert = db.prepare(schema::table(u"PriceList").insertStatement());
    if (!insert.isValid()) {
        if (error) *error = db.lastError();
        return false;
    }
    for (const ProductRow& r : rows) {
        insert.bind(1, r.description);
        insert.bind(2, r.price);
        insert.bind(3, r.cost);
        insert.bind(4, r.sold);
        insert.bind(5, r.pchs);
        insert.bind(6, r.incAcct);
        insert.bind(7, r.purchAcct);
        if (!insert.run()) {
            if (error) *error = db.lastError();
            return false;
        }
    }
    return true;
}

void LedgerWindow::updatePriceList() {
    if (!ledger || !ledger->isOpen()) return;
    const ProductTally tally = tallyProducts(*this);
    const schema::Table& t = schema::table(u"PriceList");
    Transaction tx(*ledger);
    if (!tx.active()) return;
    // The table is derived from the journals: it is made anew, with its key.
    ledger->exec(t.dropStatement());
    if (!ledger->exec(t.createStatement())) return;
    if (!insertProducts(*ledger, tally.rows(), nullptr)) return;
    tx.commit();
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
    insertProducts(*ledger, {r}, nullptr);
}
