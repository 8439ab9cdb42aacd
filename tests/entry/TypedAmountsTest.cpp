#include "EntryFixture.h"

#include "app/App.h"
#include "book/Money.h"
#include "documents/TradeDocumentWindow.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "entry/GenItem.h"
#include "folios/Folio.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayEntry.h"
#include "purchases/Purchase.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace entrytest;

namespace {
const QDate kDay(2026, 3, 14);

TradeDocumentWindow* blank(const QString& kind) {
    if (kind == u"invoice") return Invoice::blankOpening(kDay);
    if (kind == u"purchase") return Purchase::blankOpening(kDay);
    return Folio::newFolio(kDay);
}

QString lineAccount(const QString& kind) {
    return kind == u"purchase" ? QStringLiteral("5200") : QStringLiteral("4010");
}

void leavePaid(const QString& kind) {
    if (kind == u"invoice") Invoice::instance()->Paid_FocusLost();
    if (kind == u"purchase") Purchase::instance()->Paid_FocusLost();
}
} // namespace

// Whatever field a user types an amount into, it is read the same way: grouping commas,
// a dollar sign and parentheses are understood, never cut short.
class TypedAmountsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        LedgerWindow* main = freshBook({{"102", "Cash on Hand"},
                                        {"110", "Receivables"},
                                        {"4010", "Sales"},
                                        {"5200", "Supplies"},
                                        {"6100", "Rent Expense"}});
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
        main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
    }
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        App::instance()->stopClosing = false;
        discardOpen<Invoice>();
        discardOpen<Purchase>();
        discardOpen<Folio>();
        closeEntryWindows();
    }

    void typed_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("cents");
        const QList<std::pair<const char*, qint64>> texts{
            {"1,200.00", 120000}, {"$5", 500}, {"(12.50)", -1250}, {"2,450.00", 245000}, {"12.5", 1250}};
        for (const QString window : {"invoice item", "purchase item", "folio item", "invoice paid",
                                     "purchase paid", "general item debit", "general item credit",
                                     "bank check", "bank deposit", "pay entry hours", "pay entry bonus"})
            for (const auto& [text, cents] : texts)
                QTest::addRow("%s %s", qPrintable(window), text)
                    << window << QString::fromLatin1(text) << cents;
    }
    void typed() {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(qint64, cents);
        const Money amount = Money::fromCents(cents);
        const QString kind = window.section(u' ', 0, 0);
        if (window.endsWith(u" item")) {
            // The item dialog the document window opens on Return, filled as a user would.
            TradeDocumentWindow* w = blank(kind);
            QVERIFY(w);
            whenModal([&](QWidget* d) {
                childAs<QComboBox>(d, QStringLiteral("Description"))->setEditText(QStringLiteral("Widgets"));
                setFieldText(d, QStringLiteral("Qty"), QStringLiteral("1"));
                setFieldText(d, QStringLiteral("Amount"), typed);
                childAs<QComboBox>(d, QStringLiteral("Account"))->setEditText(lineAccount(kind));
                setFieldText(d, QStringLiteral("TitleField"), QStringLiteral("Sales"));
                click(d, QStringLiteral("AddButton"));
            });
            QTest::keyClick(w, Qt::Key_Return);
            spin();
            QCOMPARE(w->TotalSale->text(), formatMask(amount, Mask::Entry));
        } else if (window.endsWith(u" paid")) {
            TradeDocumentWindow* w = blank(kind);
            QVERIFY(w);
            w->Paid->setText(typed);
            leavePaid(kind);
            QCOMPARE(w->Paid->text(), formatMask(amount, u"#####0.00"));
        } else if (window.startsWith(u"general")) {
            GenEntry::newEntry();
            GenItem* d = GenItem::instance();
            if (window.endsWith(u"debit")) {
                d->Debit->setText(typed);
                d->Debit_FocusLost();
                QCOMPARE(d->Debit->text(), formatMask(amount, u"######0.00"));
            } else {
                d->Credit->setText(typed);
                d->Credit_FocusLost(false);
                QCOMPARE(d->Credit->text(), formatMask(amount, u"######0.00"));
            }
        } else if (window.startsWith(u"pay entry")) {
            // Leaving the field works the earnings out from what it reads.
            PayEntry* w = PayEntry::blankOpening(QStringLiteral("1001"));
            QVERIFY(w);
            QLineEdit* field = window.endsWith(u"hours") ? w->Regular : w->Bonus;
            field->setText(typed);
            QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(field, &left);
            QCOMPARE(field->text(),
                     formatMask(amount, window.endsWith(u"hours") ? u"#####0.0#" : u"#####0.00"));
            w->clear();
            w->close();
        } else {
            EntryWindow* w = EntryWindow::blankOpening();
            QLineEdit* field = window.endsWith(u"check") ? w->CheckAmt : w->DepAmt;
            field->setText(typed);
            w->amount_FocusLost(field);
            QCOMPARE(field->text(), formatMask(amount, u"######0.00"));
        }
    }
};

KESTOL_TEST(TypedAmountsTest)
#include "TypedAmountsTest.moc"
