#pragma once

#include "book/Products.h"

#include <QStringList>

// The product statistics as records "product|price|cost|sold|bought|income|cost account".
inline QStringList productRecords(const ProductTally& tally) {
    QStringList out;
    for (const ProductRow& r : tally.rows())
        out << QStringList{r.description, r.price, r.cost, r.sold, r.pchs, r.incAcct, r.purchAcct}.join(u'|');
    return out;
}

// The records as "product|price|cost|sold|bought", leaving out those a removal brought
// back to nothing (a count afresh does not make them).
inline QStringList countedRecords(const ProductTally& tally) {
    QStringList out;
    for (const ProductRow& r : tally.rows())
        if (r.sold != u"0.0" && r.pchs != u"0.0")
            out.append(QStringList{r.description, r.price, r.cost, r.sold, r.pchs}.join(u'|'));
    return out;
}
