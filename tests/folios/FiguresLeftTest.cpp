#include "support/FiguresLeft.h"
#include "app/App.h"
#include "book/DateText.h"
#include "book/Folio.h"
#include "folios/Folio.h"
#include "folios/FolioEntry.h"
#include "folios/FolioList.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/PurchEntry.h"
#include "purchases/Purchase.h"
#include "sales/InvEntry.h"
#include "sales/invoice/Invoice.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QDate kDay(2026, 3, 14);

// Two items, 80.00 on a taxable account and 20.00 on another, taxed at 5 %, in the invoice,
// the purchase or the folio.
TradeDocumentWindow* twoItems(const QString& kind) {
    if (kind == u"invoice") {
        Invoice* w = Invoice::blankOpening(kDay);
        w->Reference->setText(QStringLiteral("1043"));
        w->Customer->setText(QStringLiteral("Harbour Supply"));
        w->Entry->addRow({"2.0", "Widgets", "40.00", "80.00", "4010", "Product Sales", QString(), QString()},
                         true);
        w->Entry->addRow({"1.0", "Fitting", "20.00", "20.00", "4020", "Services", QString(), QString()},
                         false);
        w->StaticText16->setText(QStringLiteral("State:"));
        w->Tax->setText(QStringLiteral("5"));
        w->totalInvoice();
        w->checkForBlanks();
        return w;
    }
    if (kind == u"purchase") {
        Purchase* w = Purchase::blankOpening(kDay);
        w->Reference->setText(QStringLiteral("PO-7"));
        w->Customer->setText(QStringLiteral("Acme Supply"));
        w->Entry->addRow({"2.0", "Widgets", "40.00", "80.00", "5200", "Stock", QString(), QString()}, true);
        w->Entry->addRow({"1.0", "Freight", "20.00", "20.00", "5300", "Freight", QString(), QString()},
                         false);
        w->StaticText16->setText(QStringLiteral("State:"));
        w->Tax->setText(QStringLiteral("5"));
        w->totalPurchase();
        w->checkForBlanks();
        return w;
    }
    Folio* w = Folio::newFolio(kDay);
    w->Customer->setText(QStringLiteral("Harbour Supply"));
    const QString date = shortDate(kDay);
    const QList<std::tuple<const char*, const char*, const char*, const char*, bool>> lines{
        {"2", "Widgets", "40.00", "4010", true}, {"1", "Fitting", "20.00", "4020", false}};
    for (const auto& [quantity, description, price, account, taxable] : lines) {
        FolioItem item;
        item.date = date;
        item.quantity = QString::fromLatin1(quantity);
        item.description = QString::fromLatin1(description);
        item.price = QString::fromLatin1(price);
        item.credit = folioLineCredit(item.quantity, item.price);
        item.account = QString::fromLatin1(account);
        item.title = item.description;
        item.taxable = taxable;
        w->Entry->lines()->appendItem(item);
    }
    w->Tax->setText(QStringLiteral("5"));
    w->totalInvoice();
    w->checkForBlanks();
    return w;
}

bool print(const QString& kind, TradeDocumentWindow* w) {
    if (kind == u"invoice") return static_cast<Invoice*>(w)->printInvoice();
    if (kind == u"purchase") return static_cast<Purchase*>(w)->printOrder();
    return static_cast<Folio*>(w)->printFolio();
}

void post(const QString& kind, TradeDocumentWindow* w) {
    if (kind == u"invoice") static_cast<Invoice*>(w)->PostButton_Pressed();
    if (kind == u"purchase") static_cast<Purchase*>(w)->PostButton_Pressed();
    if (kind == u"folio") static_cast<Folio*>(w)->PostButton_Pressed();
    spin();
}

// What the document prints its figures under, "{total}" and the like in `line` replaced.
QString printedLine(const QString& kind, const TradeDocumentWindow* w, QString line) {
    const bool folio = kind == u"folio";
    const QString currency = folio ? App::instance()->currencySymbol : QString();
    line.replace(QStringLiteral("{total}"), kind == u"invoice"    ? QStringLiteral("Total Invoice:")
                                            : kind == u"purchase" ? QStringLiteral("Total Purchase:")
                                                                  : w->StaticText8->text());
    line.replace(QStringLiteral("{net}"), kind == u"invoice"    ? QStringLiteral("Net Invoice:")
                                          : kind == u"purchase" ? QStringLiteral("Net Purchase:")
                                                                : w->StaticText10->text());
    line.replace(QStringLiteral("{tax}"), kind == u"invoice"    ? QStringLiteral("State @ 5%:")
                                          : kind == u"purchase" ? QStringLiteral("Purchases Tax @ 5%:")
                                                                : QStringLiteral("Sales Tax @ 5%:"));
    line.replace(QStringLiteral("{due}"), folio ? w->StaticText12->text() : QStringLiteral("Amount Due:"));
    line.replace(QStringLiteral("{taxable}"), QStringLiteral("Taxable Amount: ") + currency);
    return line;
}
// Where the document's ways go from `field`: the Mail box, the customer or supplier, the
// Edit button (which does nothing while no item is selected), and Return, which brings up
// the item dialog (cancelled) but in the folio's percent, where it goes on to the address.
LeavingPlaces placesOf(const QString& kind, TradeDocumentWindow* w, const QLineEdit* field) {
    if (kind == u"invoice") static_cast<Invoice*>(w)->Entry->clearSelection();
    if (kind == u"purchase") static_cast<Purchase*>(w)->Entry->clearSelection();
    if (kind == u"folio") static_cast<Folio*>(w)->Entry->clearSelection();
    LeavingPlaces places{w->CheckBox1, w->Customer, w->BevelButton3, {}};
    if (!(kind == u"folio" && field == w->Discount))
        places.answerReturn = [] { answerNext(QStringLiteral("CancelButton")); };
    return places;
}
} // namespace

// The totals of the invoice, the purchase and the folio follow the discount percent, the
// discount amount and the amount paid however each is left: Tab to the next stop of the
// form's tab order, a click on the Mail box, a click into the customer, a click on a button
// that does nothing, Return. What the window shows, what it prints and what it posts are
// the figures worked here by hand, and a printed document foots. A figure that is no number
// leaves the totals it feeds empty, and Print and Post refuse it, once each.
class TradeDocumentFiguresLeft : public QObject {
  protected:
    void setUpBook() {
        LedgerWindow* main = freshMainWindow();
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
        main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
        main->entityData = QStringLiteral("Tarn Hardware\t1 Main St\tSpringfield");
        fillChart({{"102", "Cash on Hand"},
                   {"110", "Receivables"},
                   {"201", "Payables"},
                   {"220", "Sales Tax Payable"},
                   {"410", "Sales Discounts"},
                   {"411", "Sales Refunds"},
                   {"510", "Purchases Discounts"},
                   {"511", "Purchases Returns"},
                   {"609", "Short (Over)"},
                   {"4010", "Product Sales", true},
                   {"4020", "Services"},
                   {"5200", "Stock", true},
                   {"5300", "Freight"}});
    }
    void closeDocuments() {
        clearModalActions();
        for (QWidget* d : std::initializer_list<QWidget*>{InvEntry::existing(), PurchEntry::existing(),
                                                          FolioEntry::existing()})
            if (d) d->close();
        discardOpen<Invoice>();
        discardOpen<Purchase>();
        discardOpen<Folio>();
        spin();
    }

    static void everyFieldEveryWayData(const char* kind) {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("typed"); // typed in turn, each left the same way
        QTest::addColumn<QString>("left");      // the field's text once left
        QTest::addColumn<QStringList>("shown"); // "ObjectName=text"
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<qint64>("balance"); // cents
        struct Case {
            const char* name;
            const char* field;
            QStringList typed;
            const char* left;
            QStringList shown;
            QStringList printed;
            qint64 balance;
        };
        const Case cases[] = {
            // 10 % of 100.00 is 10.00; the taxable 80.00 less 10 % is 72.00, taxed 3.60;
            // 90.00 + 3.60 = 93.60.
            {"a discount percent",
             "Discount",
             {"10"},
             "10.0",
             {"TotalSale=100.00", "SalesDiscount=10.00", "NetSale=90.00", "TaxableSale=72.00",
              "SalesTax=3.60", "Balance=93.60"},
             {"{total} 100.00", "Discount @ 10.0%: 10.00", "{net} 90.00", "{taxable}72.00", "{tax} 3.60",
              "{due} 93.60"},
             9360},
            // 33.33 of 100.00 is 33.33 %; the taxable 80.00 less 33.33 % is 53.336, shown
            // 53.34 and taxed 2.6668, so 2.67; 66.67 + 2.67 = 69.34.
            {"a discount amount",
             "SalesDiscount",
             {"33.33"},
             "33.33",
             {"Discount=33.33", "NetSale=66.67", "TaxableSale=53.34", "SalesTax=2.67", "Balance=69.34"},
             {"Discount @ 33.33%: 33.33", "{net} 66.67", "{taxable}53.34", "{tax} 2.67", "{due} 69.34"},
             6934},
            // 100.00 + 4.00 of tax on 80.00 = 104.00 due; 1,000 paid leaves 896.00 over.
            {"an amount paid",
             "Paid",
             {"1,000"},
             "1000.00",
             {"TotalSale=100.00", "SalesTax=4.00", "Balance=(896.00)"},
             {"{total} 100.00", "{tax} 4.00", "{due} 104.00", "Amount Paid: 1000.00",
              "Balance Due: (896.00)"},
             -89600},
            // 5,000 paid, then 6,000 typed over it: 104.00 - 6,000.00.
            {"an amount paid typed over",
             "Paid",
             {"5000", "6000"},
             "6000.00",
             {"Balance=(5896.00)"},
             {"{due} 104.00", "Amount Paid: 6000.00", "Balance Due: (5896.00)"},
             -589600},
            // Part paid: 104.00 - 4.04.
            {"part paid",
             "Paid",
             {"$4.04"},
             "4.04",
             {"Balance=99.96"},
             {"Amount Paid: 4.04", "Balance Due: 99.96"},
             9996},
        };
        for (const Case& c : cases) {
            // A folio takes no payment.
            if (QByteArray(kind) == "folio" && QByteArray(c.field) == "Paid") continue;
            for (const auto& [way, how] : leavingWays())
                QTest::addRow("%s, %s", c.name, way)
                    << QString::fromLatin1(kind) << QString::fromLatin1(c.field) << c.typed
                    << QString::fromLatin1(c.left) << c.shown << c.printed << c.balance;
        }
    }
    static void everyFieldEveryWay() {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QStringList, typed);
        QFETCH(QString, left);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, printed);
        QFETCH(qint64, balance);
        const Leaving how = wayOfDataRow();
        TradeDocumentWindow* w = twoItems(kind);
        auto* f = childAs<QLineEdit>(w, field);
        const LeavingPlaces places = placesOf(kind, w, f);
        // Return in the folio's percent goes on to the address while that takes the focus.
        const bool returnMoves = !places.answerReturn && w->AddressField->isEnabled();
        for (const QString& text : typed)
            QVERIFY(typeAndLeave(f, text, how, places));
        QCOMPARE(f->text(), leavesTheField(places, how, returnMoves) ? left : typed.last());
        QCOMPARE(shownOtherwise(w, shown), QStringList());

        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("document.pdf")));
        QVERIFY(print(kind, w));
        QCOMPARE(f->text(), left);
        QCOMPARE(shownOtherwise(w, shown), QStringList());
        const QString text = printedText(pdf);
        QStringList lines;
        for (const QString& line : printed)
            lines.append(printedLine(kind, w, line));
        QCOMPARE(missingFrom(text, lines), QStringList());
        // The printed document foots: the amount due less the amount paid is the balance.
        qint64 due = 0, paid = 0, printedBalance = 0;
        QVERIFY(printedFigure(text, printedLine(kind, w, QStringLiteral("{due}")), &due));
        if (kind != u"folio") {
            printedFigure(text, QStringLiteral("Amount Paid:"), &paid);
            QVERIFY(printedFigure(text, QStringLiteral("Balance Due:"), &printedBalance));
            QCOMPARE(due - paid, printedBalance);
        } else {
            printedBalance = due;
        }
        QCOMPARE(printedBalance, balance);

        // Post writes the figures printed: the balance on the receivables (the payables for
        // a purchase), the excess of an overpayment on the other side.
        post(kind, w);
        LedgerWindow* main = LedgerWindow::instance();
        if (kind == u"invoice") QCOMPARE(postedCents(main->Sales, QStringLiteral("110")), balance);
        if (kind == u"purchase") QCOMPARE(-postedCents(main->Purchases, QStringLiteral("201")), balance);
        if (kind == u"folio") QVERIFY(main->Folios->rowCount() > 0);
    }

    // Text that is no number leaves the totals it feeds empty, whichever way the field is
    // left; Print and Post each refuse it once, naming it, and nothing is printed or posted.
    static void noNumberEveryWayData(const char* kind) {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("empty");
        const QStringList discounted{"SalesDiscount", "NetSale", "TaxableSale", "SalesTax", "Balance"};
        const QString percent = QByteArray(kind) == "purchase" ? QStringLiteral("Purchases Discount %")
                                                               : QStringLiteral("Sales Discount %");
        for (const auto& [way, how] : leavingWays()) {
            QTest::addRow("a percent of two points, %s", way) << kind << "Discount"
                                                              << "1.2.3" << percent << discounted;
            QTest::addRow("an amount that is words, %s", way)
                << kind << "SalesDiscount"
                << "ten" << percent.chopped(2) << discounted.mid(1);
            if (QByteArray(kind) != "folio")
                QTest::addRow("a first group of zeros, %s", way) << kind << "Paid"
                                                                 << "0,500"
                                                                 << "Amount Paid" << QStringList{"Balance"};
        }
    }
    static void noNumberEveryWay() {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QStringList, empty);
        const Leaving how = wayOfDataRow();
        TradeDocumentWindow* w = twoItems(kind);
        auto* f = childAs<QLineEdit>(w, field);
        const LeavingPlaces places = placesOf(kind, w, f);
        QVERIFY(typeAndLeave(f, typed, how, places));
        QCOMPARE(f->text(), typed);
        QCOMPARE(w->TotalSale->text(), QStringLiteral("100.00"));
        for (const QString& label : empty)
            QCOMPARE(child(w, label)->property("text").toString(), QString());

        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("document.pdf")));
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        QVERIFY(!print(kind, w));
        QVERIFY(!QFile::exists(pdf.path()));
        answerRecording(QStringLiteral("OKButton"), &said);
        post(kind, w);
        QCOMPARE(said, (QStringList{notAnAmountText(name, typed), howFiguresAreWritten(),
                                    notAnAmountText(name, typed), howFiguresAreWritten()}));
        LedgerWindow* main = LedgerWindow::instance();
        QCOMPARE(main->Sales->rowCount() + main->Purchases->rowCount() + main->Folios->rowCount(), 0);
        QCOMPARE(f->text(), typed);
    }
};

// The invoice's figures, however its fields are left.
class InvoiceFiguresLeftTest : public TradeDocumentFiguresLeft {
    Q_OBJECT
  private Q_SLOTS:
    void init() { setUpBook(); }
    void cleanup() { closeDocuments(); }
    void everyFieldEveryWay_data() { everyFieldEveryWayData("invoice"); }
    void everyFieldEveryWay() { TradeDocumentFiguresLeft::everyFieldEveryWay(); }
    void noNumberEveryWay_data() { noNumberEveryWayData("invoice"); }
    void noNumberEveryWay() { TradeDocumentFiguresLeft::noNumberEveryWay(); }
};

// The purchase's figures, however its fields are left.
class PurchaseFiguresLeftTest : public TradeDocumentFiguresLeft {
    Q_OBJECT
  private Q_SLOTS:
    void init() { setUpBook(); }
    void cleanup() { closeDocuments(); }
    void everyFieldEveryWay_data() { everyFieldEveryWayData("purchase"); }
    void everyFieldEveryWay() { TradeDocumentFiguresLeft::everyFieldEveryWay(); }
    void noNumberEveryWay_data() { noNumberEveryWayData("purchase"); }
    void noNumberEveryWay() { TradeDocumentFiguresLeft::noNumberEveryWay(); }
};

// The folio's figures, however its fields are left.
class FolioFiguresLeftTest : public TradeDocumentFiguresLeft {
    Q_OBJECT
  private Q_SLOTS:
    void init() { setUpBook(); }
    void cleanup() { closeDocuments(); }
    void everyFieldEveryWay_data() { everyFieldEveryWayData("folio"); }
    void everyFieldEveryWay() { TradeDocumentFiguresLeft::everyFieldEveryWay(); }
    void noNumberEveryWay_data() { noNumberEveryWayData("folio"); }
    void noNumberEveryWay() { TradeDocumentFiguresLeft::noNumberEveryWay(); }
};

KESTOL_TEST(InvoiceFiguresLeftTest)
KESTOL_TEST(PurchaseFiguresLeftTest)
KESTOL_TEST(FolioFiguresLeftTest)
#include "FiguresLeftTest.moc"
