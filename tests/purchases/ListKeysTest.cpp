// Every key that acts on a list's row acts once per press, on the row the user selected: a
// held key's repeats do nothing, a pay key leaves no bill selected for the next press, a
// check already waiting to print is not queued again, and a second Return on a bank row
// does not write the row back through the window the first one opened.

#include "BillsFixture.h"

#include "app/App.h"
#include "entry/EntryWindow.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/Unpaids.h"
#include "support/Harness.h"
#include "support/PayrollRows.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

using namespace billstest;

namespace {
// What the keys can change: the rows of the bank journal, the bills to pay, the checks and
// paychecks waiting to print, the cleared bank rows, the bill drafted in the bills window's
// fields, and whether a bank item window is open.
struct Counts {
    int bankRows = 0;
    int bills = 0;
    int checks = 0;
    int paychecks = 0;
    int cleared = 0;
    QString draft;
    bool itemOpen = false;
    bool operator==(const Counts&) const = default;
};

QString shown(const Counts& c) {
    return QStringLiteral("bank %1, bills %2, checks %3, paychecks %4, cleared %5, draft \"%6\", item %7")
        .arg(c.bankRows)
        .arg(c.bills)
        .arg(c.checks)
        .arg(c.paychecks)
        .arg(c.cleared)
        .arg(c.draft, c.itemOpen ? u"open" : u"closed");
}

Counts counts() {
    LedgerWindow* w = LedgerWindow::instance();
    Counts c;
    c.bankRows = w->Cash->rowCount();
    c.bills = int(billsFromRecords(w->unpaidbills).size());
    c.checks = int(w->checkList.size()) - 1;
    c.paychecks = int(w->paycheckList.size()) - 1;
    for (int r = 0; r < w->Cash->rowCount(); ++r)
        c.cleared += w->Cash->cellCheck(r) ? 1 : 0;
    if (Unpaids* u = Unpaids::existing()) c.draft = u->Description->currentText();
    c.itemOpen = EntryWindow::existing() != nullptr;
    return c;
}

const QStringList kLists{"Cash", "General", "Sales", "Retail", "Purchases", "PayJnl", "Folios"};

void showList(LedgerWindow* w, const QString& name) {
    w->SideBar->setCurrentItem(w->SideBar->topLevelItem(int(kLists.indexOf(name)) + 1));
}

// Where the keyboard's next key goes: the widget with the focus, in the window the last key
// may have brought to the front.
QWidget* nextReceiver(QWidget* list) {
    if (QWidget* f = QApplication::focusWidget()) return f;
    if (EntryWindow* item = EntryWindow::existing()) return item->focusWidget() ? item->focusWidget() : item;
    return list;
}
} // namespace

Q_DECLARE_METATYPE(Counts)

class ListKeysTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() {
        clearModalActions();
        if (EntryWindow* item = EntryWindow::existing()) item->close();
        closeBills();
    }

    void aKeyActsOncePerPressOnTheSelectedRow_data() {
        QTest::addColumn<QString>("list"); // the list that takes the key
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("other"); // the list whose row is selected in "the other journal's row"
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("row"); // the row selected; -1 none
        QTest::addColumn<Counts>("after");
        QTest::addColumn<QString>("notice"); // the notice the key gives, if any

        // The book: three bank rows (checks 1001 to 1003), three bills, two paychecks, two
        // purchases; nothing queued, cleared or drafted.
        const Counts start{3, 3, 0, 0, 0, QString(), false};
        struct Key {
            const char* name;
            const char* list;
            const char* keys;
            const char* other;
            // What one press does on row `row`.
            std::function<Counts(int row)> once;
        };
        const QStringList purchasePayees{"Harbour Supply", "Mill Works"};
        const QList<Key> keysOf{
            {"bills, Ctrl+J", "ListBox1", "Ctrl+J", "Cash",
             [start](int) { return Counts{start.bankRows + 1, start.bills - 1, 0, 0, 0, {}, false}; }},
            {"bills, Ctrl+K", "ListBox1", "Ctrl+K", "Cash",
             [start](int) { return Counts{start.bankRows + 1, start.bills - 1, 1, 0, 0, {}, false}; }},
            {"bank journal, Ctrl+K", "Cash", "Ctrl+K", "PayJnl",
             [start](int) { return Counts{start.bankRows, start.bills, 1, 0, 0, {}, false}; }},
            {"payroll journal, Ctrl+K", "PayJnl", "Ctrl+K", "Cash",
             [start](int) { return Counts{start.bankRows, start.bills, 0, 1, 0, {}, false}; }},
            {"purchases journal, Ctrl+B", "Purchases", "Ctrl+B", "Cash",
             [start, purchasePayees](int row) {
                 return Counts{start.bankRows, start.bills, 0, 0, 0, purchasePayees.value(row), false};
             }},
            {"bank journal, Return", "Cash", "Return", "PayJnl",
             [start](int) { return Counts{start.bankRows, start.bills, 0, 0, 0, {}, true}; }},
            {"bank journal, Space", "Cash", "Space", "PayJnl",
             [start](int) { return Counts{start.bankRows, start.bills, 0, 0, 1, {}, false}; }},
        };
        const int lastRow[] = {2, 2, 2, 1, 1, 2, 2};
        for (qsizetype k = 0; k < keysOf.size(); ++k) {
            const Key& key = keysOf.at(k);
            const QString list = QString::fromLatin1(key.list);
            const bool queues = QByteArray(key.name).contains("Ctrl+K") && list != u"ListBox1";
            const QString again = list == u"PayJnl"
                                      ? QStringLiteral("Paycheck 2 to Ann Lee is already in the "
                                                       "paychecks to print.")
                                      : QStringLiteral("Check 1001 to Power Co is already in the "
                                                       "checks to print.");
            auto row = [&](const char* how, int selected, const Counts& after, const QString& notice = {}) {
                QTest::addRow("%s, %s", key.name, how)
                    << list << QString::fromLatin1(key.keys) << QString::fromLatin1(key.other)
                    << QString::fromLatin1(how) << selected << after << notice;
            };
            row("the first row", 0, key.once(0));
            row("the last row", lastRow[k], key.once(lastRow[k]));
            row("no row selected", -1, start);
            row("the other journal's row", -1, start);
            // The second press finds no bill selected, the check already queued, the draft
            // already made, the item unchanged; Space ticks the box and clears it again.
            Counts twice = key.once(0);
            if (QByteArray(key.keys) == "Space") twice.cleared = 0;
            row("twice quickly", 0, twice, queues ? again : QString());
            row("auto-repeat", 0, key.once(0));
        }
    }
    void aKeyActsOncePerPressOnTheSelectedRow() {
        QFETCH(QString, list);
        QFETCH(QString, keys);
        QFETCH(QString, other);
        QFETCH(QString, how);
        QFETCH(int, row);
        QFETCH(Counts, after);
        QFETCH(QString, notice);
        LedgerWindow* w = freshBook({bill("1/5/2026", "Landlord", "900"), bill("1/9/2026", "Power Co", "80"),
                                     bill("1/12/2026", "Water", "20")});
        addBankRow("1/2/2026", "Power Co", "1001", "6100", "80.00", "Rent Expense");
        addBankRow("1/3/2026", "Landlord", "1002", "6100", "900.00", "Rent Expense");
        addBankRow("1/4/2026", "Water", "1003", "6100", "20.00", "Rent Expense");
        w->PayJnl->addRow(payRow("1/15/2026", "Ann Lee", "2"));
        w->PayJnl->addRow(payRow("1/31/2026", "Ann Lee", "3"));
        for (const char* payee : {"Harbour Supply", "Mill Works"})
            w->Purchases->addRow(
                {"1/6/2026", QString::fromLatin1(payee), "P1", "201", "", "45.00", "Purchases", "Payables"});
        w->setChanged(false);

        auto listNamed = [w](const QString& name) -> ListBox* {
            return name == u"PayJnl" ? w->PayJnl : static_cast<ListBox*>(w->journal(name));
        };
        ListBox* target = nullptr;
        ListBox* elsewhere = listNamed(other);
        if (list == u"ListBox1") {
            target = Unpaids::showBills()->ListBox1;
        } else {
            showList(w, list);
            target = listNamed(list);
        }
        QWidget* window = target->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        target->setFocus();
        target->setListIndex(row);
        if (how == u"the other journal's row") elsewhere->setListIndex(0);
        const Counts before = counts();

        QStringList lines;
        if (!notice.isEmpty()) answerRecording(QStringLiteral("OKButton"), &lines);
        const QKeySequence key(keys);
        pressKey(target, key[0]);
        spin();
        if (how == u"twice quickly") {
            pressKey(nextReceiver(target), key[0]);
            spin();
        } else if (how == u"auto-repeat") {
            pressKey(nextReceiver(target), key[0], true);
            spin();
        }
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(lines.value(0), notice);
        const Counts now = counts();
        QVERIFY2(now == after, qPrintable(shown(now) + QStringLiteral(" against ") + shown(after)));
        // A key on no row of its list changes nothing, nor marks the book; a bill paid leaves
        // none selected.
        if (row < 0) {
            QCOMPARE(now, before);
            QVERIFY(!w->Changed);
        }
        if (list == u"ListBox1") QCOMPARE(target->listIndex(), now.bills < before.bills ? -1 : row);
        // A bank row opened by Return and left unchanged stays as it was, the book unchanged.
        if (now.itemOpen) {
            QCOMPARE(w->Cash->cell(row, JnlBox::Ref), QStringLiteral("100%1").arg(row + 1));
            QVERIFY(!w->Changed);
        }
    }
};

KESTOL_TEST(ListKeysTest)
#include "ListKeysTest.moc"
