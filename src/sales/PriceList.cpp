#include "sales/PriceList.h"

#include "book/Money.h"
#include "book/Products.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "storage/Database.h"

void aProduct(Database& db, const QString& description, const QString& account, const QString& journal) {
    if (!db.isOpen()) return;
    // The one reading of an item description, from the right: "T-shirt-2-5.00" is two
    // of "T-shirt" at 5.00.
    QString product, price;
    double quantity = 0;
    if (!productOf(description, &product, &quantity, &price)) return;
    const bool sales = textEq(journal, u"Sales") || textEq(journal, u"Cash");
    if (!sales && !textEq(journal, u"Purchases")) return;

    // Column names come from this fixed list only; every value is bound.
    const QString priceColumn = sales ? QStringLiteral("Price") : QStringLiteral("Cost");
    const QString countColumn = sales ? QStringLiteral("Sold") : QStringLiteral("Pchs");
    const QString accountColumn = sales ? QStringLiteral("IncAcct") : QStringLiteral("PurchAcct");

    qint64 match = -1;
    double counted = 0;
    {
        Statement find =
            db.prepare(QStringLiteral("select rowid, %1, %2 from PriceList where Description = ?1")
                           .arg(priceColumn, countColumn));
        find.bind(1, product);
        while (find.next()) {
            if (find.text(1) == price) {
                match = find.integer(0);
                counted = readNumber(find.text(2));
                break;
            }
            yieldToEvents();
        }
    }
    if (match >= 0) {
        Statement update =
            db.prepare(QStringLiteral("update PriceList set %1 = ?1 where rowid = ?2").arg(countColumn));
        update.bind(1, formatMask(counted + quantity, Mask::Quantity));
        update.bind(2, match);
        update.run();
        return;
    }
    Statement insert =
        db.prepare(QStringLiteral("insert into PriceList (Description, %1, %2, %3) values (?1, ?2, ?3, ?4)")
                       .arg(priceColumn, countColumn, accountColumn));
    insert.bind(1, product);
    insert.bind(2, price);
    insert.bind(3, formatMask(quantity, Mask::Quantity));
    insert.bind(4, account);
    insert.run();
}
