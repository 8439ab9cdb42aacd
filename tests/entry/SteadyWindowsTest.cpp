#include "EntryFixture.h"

#include "documents/TradeDocumentWindow.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "entry/GenItem.h"
#include "entry/ItemDialog.h"
#include "ledger/LedgerWindow.h"
#include "purchases/Purchase.h"
#include "sales/invoice/Invoice.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <functional>

// The entry windows hold still under the mouse while an entry is made: items with long
// texts and large figures added one after another move neither the window's edges nor
// its buttons, so a click aimed at Post never lands on Print, and the Tx box of the item
// just added is where it shows as the item dialog closes. An empty bank entry window
// closes by Escape from any of its fields.

using namespace entrytest;

namespace {
const QDate kDay(2026, 3, 14);
const QString kLong = QStringLiteral("Year-End Adjusting Entries for Depreciation and Accrued Interest");

// Where a window's buttons and edges stand on the screen.
struct Places {
    QRect window, post, print;
    bool operator==(const Places&) const = default;
};
QString text(const Places& p) {
    auto r = [](const QRect& q) {
        return QStringLiteral("%1,%2 %3x%4").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height());
    };
    return r(p.window) + QStringLiteral(" Post ") + r(p.post) + QStringLiteral(" Print ") + r(p.print);
}
Places placesOf(QWidget* w, QPushButton* post, QPushButton* print) {
    auto global = [](QWidget* b) { return QRect(b->mapToGlobal(QPoint(0, 0)), b->size()); };
    return {w->geometry(), global(post), global(print)};
}

// One item through the invoice's or the purchase's item dialog, as a user adds it by
// Return: one of `description` at `price`, on `account`, whose title the chart fills.
void addThroughTheDialog(TradeDocumentWindow* w, const QString& description, const QString& price,
                         const QString& account) {
    whenModal([=](QWidget* d) {
        auto* item = qobject_cast<ItemDialog*>(d);
        QVERIFY(item);
        item->Description->setEditText(description);
        setFieldText(d, QStringLiteral("Qty"), QStringLiteral("1"));
        setFieldText(d, QStringLiteral("Amount"), price);
        item->Account->setEditText(account);
        click(d, QStringLiteral("AddButton"));
        // An item the dialog refuses would leave it open over the test.
        if (item->isVisible()) {
            item->CancelButton->click();
            QFAIL("the item dialog did not take the item");
        }
    });
    QTest::keyClick(w, Qt::Key_Return);
}

// The general entry's item through its dialog.
void addGeneralItem(GenEntry* g, const QString& description, const QString& debit, const QString& credit,
                    const QString& account) {
    whenModal([=](QWidget* d) {
        auto* item = qobject_cast<GenItem*>(d);
        QVERIFY(item);
        item->Description->setEditText(description);
        item->Debit->setText(debit);
        item->Credit->setText(credit);
        item->Account->setEditText(account);
        click(d, QStringLiteral("AddButton"));
    });
    g->BevelButton1_Pressed();
}

// Where the Tx box of `row` stands on the screen.
QPoint taxBoxOf(QTableView* list, int row, int column) {
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(list->model()->index(row, column));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    return list->viewport()->mapToGlobal(box.center());
}
} // namespace

class SteadyWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshBook({{"102", "Cash on Hand"},
                   {"110", "Receivables"},
                   {"201", "Payables"},
                   {"4010", "Installation and Commissioning of Heating Systems"},
                   {"5200", "Supplies and Small Tools for the Plumbing Trade"},
                   {"6100", "Rent Expense"}});
        LedgerWindow* main = LedgerWindow::instance();
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
        main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
    }
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        discardOpen<Invoice>();
        discardOpen<Purchase>();
        if (GenEntry* g = GenEntry::existing()) {
            g->Changed = false;
            g->close();
        }
        closeEntryWindows();
    }

    // Items of a long description and title and ever larger figures, at the default and
    // the largest text on a screen of 1024 by 768: the window, its Post and its Print stay
    // where they opened, and nothing of the window is cut.
    void theWindowHoldsStillWhileAnEntryIsMade_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("listSize");
        for (const char* window : {"invoice", "purchase", "general"}) {
            QTest::addRow("%s, default text size", window) << window << 0 << 0;
            QTest::addRow("%s, largest text size", window) << window << 16 << 18;
        }
    }
    void theWindowHoldsStillWhileAnEntryIsMade() {
        QFETCH(QString, window);
        QFETCH(int, points);
        QFETCH(int, listSize);
        const ScreenTextSize size(points);
        if (listSize) LedgerWindow::instance()->windowSettings = QStringLiteral("0\t0\t0\t%1").arg(listSize);
        const QStringList prices{"12.50", "4,875.00", "187,910,546.10", "9,999,999.99"};
        QWidget* w = nullptr;
        QPushButton* post = nullptr;
        QPushButton* print = nullptr;
        std::function<void(int)> add;
        if (window == u"general") {
            GenEntry* g = GenEntry::newEntry();
            QVERIFY(g);
            w = g;
            post = g->PostButton;
            print = g->PrintButton;
            add = [g, &prices](int i) {
                addGeneralItem(g, kLong, i % 2 ? QString() : prices.at(i), i % 2 ? prices.at(i) : QString(),
                               i % 2 ? QStringLiteral("102") : QStringLiteral("6100"));
            };
        } else {
            TradeDocumentWindow* d = window == u"invoice" ? static_cast<TradeDocumentWindow*>(
                                                                Invoice::blankOpening(kDay))
                                                          : Purchase::blankOpening(kDay);
            QVERIFY(d);
            w = d;
            post = d->PostButton;
            print = d->PrintButton;
            const QString account = window == u"invoice" ? QStringLiteral("4010") : QStringLiteral("5200");
            add = [d, account, &prices](int i) {
                addThroughTheDialog(d, kLong, prices.at(i), account);
            };
        }
        showInFront(w);
        spin();
        const Places opened = placesOf(w, post, print);
        for (int i = 0; i < prices.size(); ++i) {
            add(i);
            spin();
            QCOMPARE(pendingModalActions(), 0);
            const Places now = placesOf(w, post, print);
            QVERIFY2(now == opened, qPrintable(QStringLiteral("item %1: %2, opened %3")
                                                   .arg(i + 1)
                                                   .arg(text(now), text(opened))));
        }
        keepPicture(w, QStringLiteral("entry-steady-%1-%2").arg(window).arg(points));
        // The journal chooser is the narrow pop-up button beside the Jnl field by design.
        QList<QWidget*> leaveOut;
        if (auto* g = qobject_cast<GenEntry*>(w)) leaveOut.append(g->JnlSelect);
        const QStringList cut = cutTexts(w, leaveOut);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // The Tx box of the item just added is taken by the first click aimed at it as the
    // item dialog closes: the list does not move under it afterwards.
    void theTaxBoxTakesTheClickRightAfterTheDialog_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("listSize");
        for (const char* window : {"invoice", "purchase"}) {
            QTest::addRow("%s, default text size", window) << window << 0 << 0;
            QTest::addRow("%s, largest text size", window) << window << 16 << 18;
        }
    }
    void theTaxBoxTakesTheClickRightAfterTheDialog() {
        QFETCH(QString, window);
        QFETCH(int, points);
        QFETCH(int, listSize);
        const ScreenTextSize size(points);
        if (listSize) LedgerWindow::instance()->windowSettings = QStringLiteral("0\t0\t0\t%1").arg(listSize);
        const bool invoice = window == u"invoice";
        TradeDocumentWindow* d = invoice ? static_cast<TradeDocumentWindow*>(Invoice::blankOpening(kDay))
                                         : Purchase::blankOpening(kDay);
        QVERIFY(d);
        showInFront(d);
        spin();
        ListBox* list = invoice ? static_cast<ListBox*>(Invoice::instance()->Entry)
                                : static_cast<ListBox*>(Purchase::instance()->Entry);
        const int tx = invoice ? int(InvoiceItemList::Tx) : int(PurchaseItemList::Tx);
        QPoint aimed;
        whenModal([&](QWidget* dialog) {
            childAs<QComboBox>(dialog, QStringLiteral("Description"))->setEditText(kLong);
            setFieldText(dialog, QStringLiteral("Qty"), QStringLiteral("1"));
            setFieldText(dialog, QStringLiteral("Amount"), QStringLiteral("187,910,546.10"));
            childAs<QComboBox>(dialog, QStringLiteral("Account"))
                ->setEditText(invoice ? QStringLiteral("4010") : QStringLiteral("5200"));
            click(dialog, QStringLiteral("AddButton"));
            // Where the user sees the box as the dialog goes.
            if (list->rowCount() == 1) aimed = taxBoxOf(list, 0, tx);
        });
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(list->rowCount(), 1);
        QVERIFY(!aimed.isNull());
        const bool before = list->cellCheck(0);
        spin();
        QCOMPARE(taxBoxOf(list, 0, tx), aimed);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->viewport()->mapFromGlobal(aimed));
        QCOMPARE(list->cellCheck(0), !before);
    }

    // An empty bank entry window closes by Escape whichever of its fields has the focus,
    // as its close box closes it, without a question.
    void anEmptyBankWindowClosesByEscape_data() {
        QTest::addColumn<QString>("field");
        for (const char* field : {"DateField", "RefField", "DescriptionField", "AccountField", "CheckAmt", "DepAmt",
                                  "TitleField", "JobRef", "AddressField"})
            QTest::newRow(field) << field;
        QTest::newRow("the window") << "";
    }
    void anEmptyBankWindowClosesByEscape() {
        QFETCH(QString, field);
        EntryWindow* w = EntryWindow::blankOpening();
        QVERIFY(w);
        showInFront(w);
        spin();
        QWidget* target = w;
        if (!field.isEmpty()) {
            target = w->findChild<QWidget*>(field);
            QVERIFY(target);
            target->setFocus(Qt::TabFocusReason);
            if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
                target = combo->lineEdit();
        }
        QStringList asked;
        answerRecording(QStringLiteral("OKButton"), &asked);
        QTest::keyClick(target, Qt::Key_Escape);
        spin();
        QVERIFY2(!EntryWindow::isOpen(), qPrintable(field));
        // Nothing was there to ask about.
        QCOMPARE(pendingModalActions(), 1);
        clearModalActions();
        QCOMPARE(asked, QStringList());
    }
};

KESTOL_TEST(SteadyWindowsTest)
#include "SteadyWindowsTest.moc"
