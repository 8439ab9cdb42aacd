#include "book/Products.h"

#include "book/Book.h"
#include "book/ItemDescription.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"

bool productOf(const QString& description, QString* name, double* quantity, QString* price) {
    // splitItemDescription's reading, on views: the journals hold many item rows, and
    // most of them are read at every save.
    const qsizetype last = description.lastIndexOf(u'-');
    if (last <= 0) return false;
    const qsizetype before = description.lastIndexOf(u'-', last - 1);
    if (before < 0) return false;
    const QStringView text(description);
    const QStringView q = text.mid(before + 1, last - before - 1);
    const QStringView p = text.mid(last + 1);
    if (q.isEmpty() || p.isEmpty() || !isNumberText(q) || !isNumberText(p)) return false;
    if (readAmount(p) <= Money()) return false;
    *name = description.left(before);
    *quantity = readNumber(q);
    *price = p.toString();
    return true;
}

void ProductTally::add(const QString& description, const QString& account, const QString& journal) {
    QString name, price;
    double qty = 0;
    if (!productOf(description, &name, &qty, &price)) return;
    addItem(name, qty, price, account, journal);
}

void ProductTally::addItem(const QString& name, double qty, const QString& price, const QString& account,
                           const QString& journal) {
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

ProductTally tallyProducts(const Book& book) {
    ProductTally tally;
    // Rows that carry one description mostly share its text (a book read from its file
    // does), so a shared text is split once; a text of its own is split where it stands.
    struct Item {
        bool product;
        QString name, price;
        double quantity;
    };
    QHash<const QChar*, Item> split;
    for (const Journal* journal : {book.Sales, book.Purchases, book.Retail}) {
        for (const TypedRow& row : journal->typedRows()) {
            if (row.description.isDetached()) {
                tally.add(row.description, row.account, row.jnl);
                yieldToEvents();
                continue;
            }
            const QChar* key = row.description.constData();
            auto it = split.constFind(key);
            if (it == split.constEnd()) {
                Item item{false, {}, {}, 0};
                item.product = productOf(row.description, &item.name, &item.quantity, &item.price);
                it = split.insert(key, item);
            }
            if (it->product) tally.addItem(it->name, it->quantity, it->price, row.account, row.jnl);
            yieldToEvents();
        }
    }
    return tally;
}
