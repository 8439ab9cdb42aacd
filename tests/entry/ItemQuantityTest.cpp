/*
 * Runs the same quantities and prices through the item dialogs of invoice, purchase, folio and
 * receipts, and compares the resulting line or the refusal. A row names its dialog by a string,
 * which picks the window to open, the way add fills the dialog, and the way lines reads the result
 * back. The window has to be open before add and lines run, since both rely on it. Names other
 * than the first three fall through to receipts, so a misspelled one would test the wrong dialog.
 */
#include "EntryFixture.h"

#include "folios/Folio.h"
#include "folios/FolioEntry.h"
#include "folios/FolioList.h"
#include "ledger/LedgerWindow.h"
#include "purchases/PurchEntry.h"
#include "purchases/Purchase.h"
#include "sales/InvEntry.h"
#include "sales/Receipts.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace entrytest;

namespace {
// add types 4010 or 5010 with exactly these titles, so a title changed here must be changed there
// too.
const QList<Account> kChart{{"102", "Cash on Hand"},
                            {"110", "Receivables"},
                            {"201", "Payables"},
                            {"4010", "Product Sales"},
                            {"5010", "Goods Purchases"}};

// The item list of the window a dialog writes into, as "quantity|description|amount".
QStringList lines(const QString& dialog) {
    // Brings four differently built lists into one form, so a single expected string can serve as
    // the result. It uses existing() without a check, so the matching window must be open.
    QStringList out;
    if (dialog == u"invoice") {
        const ListBox* l = Invoice::existing()->Entry;
        for (int r = 0; r < l->rowCount(); ++r)
            out.append(l->cell(r, 0) + u'|' + l->cell(r, 1) + u'|' + l->cell(r, 3));
    } else if (dialog == u"purchase") {
        const ListBox* l = Purchase::existing()->Entry;
        for (int r = 0; r < l->rowCount(); ++r)
            out.append(l->cell(r, 0) + u'|' + l->cell(r, 1) + u'|' + l->cell(r, 3));
    } else if (dialog == u"folio") {
        // The folio is read from its item objects instead of list cells, and its amount is the
        // credit.
        const FolioItems items = Folio::existing()->Entry->lines()->items();
        for (const FolioItem& i : items)
            out.append(i.quantity + u'|' + i.description + u'|' + i.credit);
    } else {
        // Receipts have no separate quantity here, so the line starts with a bar. Quantity and
        // unit price are found inside the description instead.
        const ListBox* l = Receipts::existing()->Entry;
        for (int r = 0; r < l->rowCount(); ++r)
            out.append(u'|' + l->cell(r, 0) + u'|' + l->cell(r, 2));
    }
    return out;
}

// Fills the item dialog of `dialog` and presses Add; the notice it shows, if any.
QString add(const QString& dialog, const QString& qty, const QString& price) {
    QString notice;
    // The notice is answered from a queue set up before Add is pressed. Accepted items raise none,
    // and notice is then returned empty.
    whenModal([&notice](QWidget* w) {
        notice = labelText(w, QStringLiteral("StaticText1"));
        click(w, QStringLiteral("OKButton"));
    });
    if (dialog == u"purchase") {
        PurchEntry* d = PurchEntry::instance();
        d->Description->setEditText(QStringLiteral("Widget"));
        d->Account->setEditText(QStringLiteral("5010"));
        d->setTitleText(QStringLiteral("Goods Purchases"));
        d->Qty->setText(qty);
        d->Amount->setText(price);
        // The dialog's own check runs after the fields are set and before the Add handler is
        // called directly. The folio branch presses the real button instead.
        d->checkForBlanks();
        d->AddButton_Pressed();
    } else if (dialog == u"folio") {
        FolioEntry* d = FolioEntry::instance();
        // The target is set before the dialog is shown, so it knows which folio the item goes to.
        d->target = Folio::existing();
        d->Show();
        d->Description->setEditText(QStringLiteral("Widget"));
        d->Account->setEditText(QStringLiteral("4010"));
        d->TitleField->setText(QStringLiteral("Product Sales"));
        d->Qty->setText(qty);
        d->Amount->setText(price);
        d->AddButton->click();
    } else {
        InvEntry* d = InvEntry::instance();
        // One dialog class serves both invoice and receipts; this name tells it where to write the
        // item.
        d->theWindow = dialog == u"invoice" ? QStringLiteral("Invoice") : QStringLiteral("Receipts");
        d->Description->setEditText(QStringLiteral("Widget"));
        d->Account->setEditText(QStringLiteral("4010"));
        d->setTitleText(QStringLiteral("Product Sales"));
        d->Qty->setText(qty);
        d->Amount->setText(price);
        d->checkForBlanks();
        d->AddButton_Pressed();
    }
    spin();
    // Removes an unused answer before returning, because it refers to the local notice.
    clearModalActions();
    return notice;
}
} // namespace

// A return is entered one way in every item dialog: a quantity above zero at a negative
// price (in the receipts dialog, a negative amount). A quantity of zero or below, or
// one that is no number, is refused alike everywhere.
class ItemQuantityTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        LedgerWindow* main = freshBook(kChart);
        // The account settings are tab-separated, and empty fields hold their place, so the tabs
        // must not be collapsed. Both lists start with accounts from kChart: 102 and 110 here, 102
        // and 201 for purchases.
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
        main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
    }
    void cleanup() {
        // The item dialogs are closed before the windows they write into are discarded. Those not
        // opened in this run give null and are skipped.
        for (QWidget* d : std::initializer_list<QWidget*>{InvEntry::existing(), PurchEntry::existing(),
                                                          FolioEntry::existing()})
            if (d) d->close();
        discardOpen<Invoice>();
        discardOpen<Purchase>();
        discardOpen<Folio>();
        discardOpen<Receipts>();
        closeEntryWindows();
    }

    void quantities_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("line");   // empty: refused
        QTest::addColumn<QString>("notice"); // the refusal's first line
        const QString aboveZero = QStringLiteral("The quantity must be a number greater than zero.");
        const QStringList dialogs{"invoice", "purchase", "folio", "receipts"};
        // Five refusals for each of the four dialogs, 20 rows, with the same notices expected
        // everywhere.
        for (const QString& dialog : dialogs) {
            // Kept in a variable so that the pointers passed to addRow stay valid.
            const QByteArray d = dialog.toUtf8();
            QTest::addRow("%s, a negative quantity", d.constData()) << dialog << "-2"
                                                                    << "5" << QString() << aboveZero;
            QTest::addRow("%s, zero", d.constData()) << dialog << "0"
                                                     << "5" << QString() << aboveZero;
            // Text that is no number is refused as every typed figure is.
            QTest::addRow("%s, no number", d.constData())
                << dialog << "two"
                << "5" << QString() << QStringLiteral("The Quantity \"two\" is not an amount.");
            // The comma is not taken as a decimal point, so this is refused as no amount and does
            // not become 1.5 or 15.
            QTest::addRow("%s, a comma for a point", d.constData())
                << dialog << "1,5"
                << "5" << QString() << QStringLiteral("The Quantity \"1,5\" is not an amount.");
            QTest::addRow("%s, a first group of zeros", d.constData())
                << dialog << "0,500"
                << "5" << QString() << QStringLiteral("The Quantity \"0,500\" is not an amount.");
        }
        // 2 at -5 makes -10.00, shown in parentheses as a negative amount.
        QTest::newRow("invoice, a return") << "invoice"
                                           << "2"
                                           << "-5"
                                           << "2.0|Widget|(10.00)" << QString();
        QTest::newRow("purchase, a return") << "purchase"
                                            << "2"
                                            << "-5"
                                            << "2.0|Widget|(10.00)" << QString();
        QTest::newRow("folio, a return") << "folio"
                                         << "2"
                                         << "-5"
                                         << "2.0|Widget|(10.00)" << QString();
        // Here the price column holds the whole amount, not a unit price. -10 divided by 2 gives
        // -5.00, and the double hyphen is the separator followed by the minus sign.
        QTest::newRow("receipts, a return") << "receipts"
                                            << "2"
                                            << "-10"
                                            << "|Widget-2.0--5.00|(10.00)" << QString();
        // Quantities in the forms of the item dialogs: 4 is "4.0", 2.25 stays.
        QTest::newRow("invoice, whole") << "invoice"
                                        << "4"
                                        << "7.5"
                                        << "4.0|Widget|30.00" << QString();
        // 2.25 times 4 gives 9.00.
        QTest::newRow("purchase, two decimals") << "purchase"
                                                << "2.25"
                                                << "4"
                                                << "2.25|Widget|9.00" << QString();
        // The amount 30 is again the total, so the unit price comes out as 30 / 4 = 7.50.
        QTest::newRow("receipts, whole") << "receipts"
                                         << "4"
                                         << "30"
                                         << "|Widget-4.0-7.50|30.00" << QString();
    }
    void quantities() {
        QFETCH(QString, dialog);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, line);
        QFETCH(QString, notice);
        // Opens an empty window of the kind named, so that whatever lines finds later came from
        // this one item.
        if (dialog == u"invoice")
            Invoice::blankOpening(QDate(2026, 3, 14));
        else if (dialog == u"purchase")
            Purchase::blankOpening(QDate(2026, 3, 14));
        else if (dialog == u"folio")
            Folio::newFolio(QDate(2026, 3, 14));
        else
            Receipts::blankOpening(QDate(2026, 3, 14));
        const QString said = add(dialog, qty, price);
        QCOMPARE(said, notice);
        if (line.isEmpty()) {
            // A refused item must leave no trace in the list, not even a partly filled line.
            QCOMPARE(lines(dialog), QStringList());
        } else {
            // Comparing whole lists also catches an item that was added twice.
            QCOMPARE(lines(dialog), QStringList{line});
        }
    }
};

KESTOL_TEST(ItemQuantityTest)
#include "ItemQuantityTest.moc"
