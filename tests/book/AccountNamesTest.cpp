#include "book/AccountNames.h"

#include "support/BookRows.h"
#include "support/TestRegistry.h"

#include <QTest>

class AccountNamesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Customers: the names on the receivables account in Sales, General and the bank
    // journal, once each (letter case ignored, first spelling kept), by last word.
    // Names differing in their blanks are two names; one ending in a blank has no last
    // word and comes first.
    void customersByLastWord() {
        Book b;
        b.InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t6.5\tVAToff\tnoFolioDates");
        putRows(b, {"Sales|1/2/2024|Blue Garage|1|110|10.00", "Sales|1/3/2024|Red Barn|2|110|10.00",
                    "Sales|1/4/2024|RED BARN|3|110|10.00", "General|1/5/2024|Acme Supply|4|110|10.00",
                    "General|1/6/2024|Green Barn|5|110|10.00", "General|1/7/2024|Red  Barn|6|110|10.00",
                    "General|1/8/2024|Trailing |7|110|10.00", "General|1/9/2024||8|110|10.00",
                    "General|1/9/2024|Rent|8|610|10.00", "Cash|1/10/2024|red barn|9|110||10.00",
                    "Cash|1/11/2024|Solo|10|110||10.00", "Retail|1/12/2024|Walk In|11|110|10.00",
                    "Purchases|1/13/2024|Paper Mill|12|110|10.00",
                    "Folios|1/14/2024|Folio Person|13|110|10.00"});
        QCOMPARE(customerNames(b), (QStringList{"Trailing ", "Green Barn", "Red  Barn", "Red Barn",
                                                "Blue Garage", "Solo", "Acme Supply"}));
        // Letter case does not order them either.
        QCOMPARE(sortedByLastWord({"Blue Garage", "Red Barn", "Acme Supply", "green barn"}),
                 (QStringList{"green barn", "Red Barn", "Blue Garage", "Acme Supply"}));
    }

    // Vendors: the names on the payables account in Purchases, General and the bank
    // journal, in the order first met.
    void vendorsInTheOrderFirstMet() {
        Book b;
        b.PurchaseAccts = QStringLiteral("101\t200\t510");
        putRows(b, {"Cash|1/1/2024|Bank Vendor|1|200|10.00", "General|1/2/2024|Ink co|2|200|10.00",
                    "Purchases|1/3/2024|Paper Mill|3|200||10.00", "Purchases|1/4/2024|ink Co|4|200||10.00",
                    "Purchases|1/5/2024||5|200||10.00", "General|1/6/2024|Mill Works|6|200|10.00",
                    "General|1/7/2024|Rent|7| 200|10.00", "Cash|1/8/2024|Paper Mill|8|200|10.00",
                    "Sales|1/9/2024|Customer|9|200||10.00", "Retail|1/9/2024|Walk In|10|200||10.00"});
        QCOMPARE(vendorNames(b), (QStringList{"Paper Mill", "ink Co", "Mill Works", "Bank Vendor"}));
        // Without purchase settings the account is empty text, which no posted row has.
        b.PurchaseAccts.clear();
        QCOMPARE(vendorNames(b), QStringList());
    }
};

KESTOL_TEST(AccountNamesTest)
#include "AccountNamesTest.moc"
