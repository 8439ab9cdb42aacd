/*
 * Drops payloads on the journal lists of a fresh ledger window and reads the outcome from the
 * lists' rows, the unpaid bills and the openers called. Payload text is wrapped by makeDragData,
 * given to a list's viewport by dropOn, and either pays a bill on Cash or opens an entry window
 * through the pendingWindows() table. The tests share two pieces of program-wide state: that
 * table, which OpenerLog swaps for its own lifetime, and App's aDropItem, which must be empty once
 * a drag or drop is over.
 */
#include "LedgerFixture.h"

#include "app/DragPayload.h"
#include "book/DateText.h"
#include "ledger/PendingWindows.h"
#include "support/DragDrop.h"
#include "support/WindowFixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
// The bill as a drag carries it: the job stands third, before the amount, and "from unpaids"
// closes the row. bill() spells the same bill in another column order, so the fixed date, job and
// account must be kept equal in both.
QString billPayload(const QString& description, const QString& amount, const QString& mailing) {
    return QStringList{"2/1/2026", description, "Job 4", amount, "6100", "Rent", mailing, "from unpaids"}
        .join(u'\t');
}

// The bill as unpaidbills holds it: the job comes sixth, after the account's name, and there is no
// closing marker. For "Power Co" and "80.00" the fields run 2/1/2026, Power Co, 80.00, 6100, Rent,
// Job 4, mailing.
QString bill(const QString& description, const QString& amount, const QString& mailing) {
    return QStringList{"2/1/2026", description, amount, "6100", "Rent", "Job 4", mailing}.join(u'\t');
}

// Records what each journal's opener was asked to open.
struct OpenerLog {
    // One entry for each call, in the order of the calls: "bank:Acme/2000" where the opener gets
    // two values, "invoice:Acme" where it gets the name alone.
    QStringList calls;
    // Member initializers run before the constructor's body, so this copy holds the openers as
    // they were before the body replaces them.
    PendingWindows saved = pendingWindows();
    OpenerLog() {
        PendingWindows& o = pendingWindows();
        // The openers capture this, so the log has to stay where it was built until its destructor
        // has put the old openers back.
        o.bankEntry = [this](const QString& n, const QString& a) { calls << "bank:" + n + "/" + a; };
        o.generalItem = [this](const QString& n, const QString& a) { calls << "general:" + n + "/" + a; };
        o.receiptsItem = [this](const QString& n, const QString& a) { calls << "receipts:" + n + "/" + a; };
        // A null name is logged as "blank". An empty name that is not null would give "invoice:"
        // and so fail a comparison with "invoice:blank".
        o.invoice = [this](const QString& n) { calls << "invoice:" + (n.isNull() ? "blank" : n); };
        o.purchase = [this](const QString& n) { calls << "purchase:" + (n.isNull() ? "blank" : n); };
        o.folio = [this](const QString& n) { calls << "folio:" + (n.isNull() ? "blank" : n); };
    }
    // Runs also when a failed check returns early from a test, so that no later test calls an
    // opener bound to a dead log.
    ~OpenerLog() { pendingWindows() = saved; }
};
} // namespace

class DropTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so rows and bills of
    // one case don't reach the next.
    void init() { freshLedger(); }

    void payloadsOfThisProgramOnly() {
        // Planted so that the check for an empty hand-over below has something to prove.
        App::instance()->aDropItem = QStringLiteral("left over");
        std::unique_ptr<QMimeData> ours(makeDragData(QStringLiteral("fromDescriptions\tAcme\t2000")));
        QVERIFY(hasDragPayload(ours.get()));
        QCOMPARE(takeDropPayload(ours.get()),
                 std::optional<QString>(QStringLiteral("fromDescriptions\tAcme\t2000")));
        QCOMPARE(App::instance()->aDropItem, QString());

        // Text from anywhere, and our type from another process (another token), are refused.
        QMimeData text;
        text.setText(QStringLiteral("fromDescriptions\tAcme\t2000"));
        QVERIFY(!hasDragPayload(&text));
        // The optional tells a refusal apart from a payload that was taken.
        QCOMPARE(takeDropPayload(&text), std::nullopt);
        QMimeData forged;
        // The first line stands where the token belongs but is not this process's own, so the
        // right type alone is not enough.
        forged.setData(QString::fromLatin1(DragPayloadMime),
                       "0123456789abcdef0123456789abcdef\nfromDescriptions");
        QVERIFY(!hasDragPayload(&forged));
        QMimeData bare;
        // The right type again, now with no token line before the payload.
        bare.setData(QString::fromLatin1(DragPayloadMime), "fromDescriptions");
        QVERIFY(!hasDragPayload(&bare));
        QVERIFY(!hasDragPayload(nullptr));
    }

    void handOverIsEmptyWhenTheDragEnds() {
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        // The drag starts from a list in this window, so the window has to be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        App::instance()->aDropItem = QStringLiteral("from an earlier drag");
        // As the timer's context it also cancels the shot when the test returns before the 200 ms
        // are over; otherwise the Escape would land in a later test.
        QObject scope; // ends a drag that waits for the mouse
        // Set before the drag starts, because startPayloadDrag does not return while the drag is
        // waiting.
        QTimer::singleShot(200, &scope, [] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(qApp, &escape);
        });
        startPayloadDrag(w->Cash, QStringLiteral("fromDescriptions\tAcme\t2000"));
        QCOMPARE(App::instance()->aDropItem, QString());
        w->hide();
    }

    // The mailing address holds its lines parted by \r. The first line is expected as the street
    // and the second as the city: one line leaves the city empty, and of three lines "Suite 4"
    // becomes the street and "1 Main St" the city.
    void billDroppedOnCashIsPaid_data() {
        QTest::addColumn<QString>("mailing");
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("city");
        QTest::newRow("two lines") << "1 Main St\rSpringfield"
                                   << "1 Main St"
                                   << "Springfield";
        QTest::newRow("one line") << "1 Main St"
                                  << "1 Main St"
                                  << "";
        QTest::newRow("three lines: the third is left") << "Suite 4\r1 Main St\rSpringfield"
                                                        << "Suite 4"
                                                        << "1 Main St";
    }
    void billDroppedOnCashIsPaid() {
        QFETCH(QString, mailing);
        QFETCH(QString, street);
        QFETCH(QString, city);
        LedgerWindow* w = LedgerWindow::instance();
        // Puts 5,000 into cash, so that paying 1,234.50 must leave the 3,765.50 checked below.
        w->Cash->addEntry(
            journalLine({"1/5/2026", "Opening", "1", "3000", "", "5000", "", "Bank", "Capital"}));
        w->cashTotal();
        // The first entry is an empty string and the bills follow it, so two bills make a list of
        // three.
        w->unpaidbills = {QString(), bill("Landlord", "1234.5", mailing), bill("Power Co", "80.00", "")};
        const QDate today = QDate::currentDate();

        // The bill's account is one the chart lacks: asked about, and created.
        answerNewAccount(QStringLiteral("OKButton"));
        // The answer above is set up before the drop because the question comes while the drop is
        // still running.
        QVERIFY(dropOn(w->Cash->viewport(), makeDragData(billPayload("Landlord", "1234.5", mailing))));
        QCOMPARE(w->Cash->rowCount(), 2);
        QStringList cells = rowCells(w->Cash, 1);
        // Only the first seven characters are held against today's key. The rest may differ, so
        // the cell is emptied before the whole row is compared.
        QVERIFY(cells[JnlBox::Seconds].startsWith(secondsKey(today).left(7)));
        cells[JnlBox::Seconds].clear();
        // The payment bears today's date, not the bill's 2/1/2026, and the amount "1234.5" is
        // written with two decimals.
        QCOMPARE(cells, (QStringList{shortDate(today), "Landlord", "Bnk", "6100", "1234.50", "", "Bank",
                                     "Rent", "", "", "Job 4", street, city}));
        QVERIFY(!w->Cash->cellCheck(1));
        // The bill leaves the book's bills at once; the balance and the save icon follow.
        QCOMPARE(w->unpaidbills, (QStringList{QString(), bill("Power Co", "80.00", "")}));
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Cash Balance:  ") + App::instance()->currencySymbol +
                                             QStringLiteral("3,765.50"));
        QVERIFY(w->Changed);

        // The same bill again (a stale payload) pays nothing.
        dropOn(w->Cash->viewport(), makeDragData(billPayload("Landlord", "1234.5", mailing)));
        // The first drop took the bill out of unpaidbills, so this one finds nothing to pay: the
        // empty first entry and Power Co stay.
        QCOMPARE(w->Cash->rowCount(), 2);
        QCOMPARE(w->unpaidbills.size(), 2);
    }

    void billsArePaidOnlyOnCash() {
        LedgerWindow* w = LedgerWindow::instance();
        OpenerLog log;
        w->unpaidbills = {QString(), bill("Landlord", "10.00", "")};
        // The log checked below follows the order of journals(), so a change of that order changes
        // the expected list too. General and Retail get the bill as well and call no opener.
        for (JnlBox* list : w->journals())
            if (list != w->Cash) dropOn(list->viewport(), makeDragData(billPayload("Landlord", "10.00", "")));
        for (JnlBox* list : w->journals())
            QCOMPARE(list->rowCount(), 0);
        QCOMPARE(w->unpaidbills.size(), 2);
        QVERIFY(!w->Changed);
        // Any payload of ours opens a blank invoice, purchase or folio.
        QCOMPARE(log.calls, (QStringList{"invoice:blank", "purchase:blank", "folio:blank"}));
    }

    void namesOpenTheJournalsEntryWindow() {
        LedgerWindow* w = LedgerWindow::instance();
        OpenerLog log;
        const QString name = QStringLiteral("fromDescriptions\tAcme\t2000");
        // The expected calls follow the order of this list. The bank, general and receipts openers
        // get the name and the payload's third field, the other three the name alone.
        for (JnlBox* list : {w->Cash, w->Sales, w->General, w->Purchases, w->Retail, w->Folios})
            QVERIFY(dropOn(list->viewport(), makeDragData(name)));
        QCOMPARE(log.calls, (QStringList{"bank:Acme/2000", "invoice:Acme", "general:Acme/2000",
                                         "purchase:Acme", "receipts:Acme/2000", "folio:Acme"}));
        // Opening an entry window writes no row by itself.
        for (JnlBox* list : w->journals())
            QCOMPARE(list->rowCount(), 0);
    }

    void aStaleHandOverNeverActs() {
        LedgerWindow* w = LedgerWindow::instance();
        OpenerLog log;
        w->unpaidbills = {QString(), bill("Landlord", "10.00", "")};
        // A hand-over left from an earlier drag: the drop acts on its own payload.
        App::instance()->aDropItem = billPayload("Landlord", "10.00", "");
        // The left-over text spells a bill that is really unpaid, so acting on it would show at
        // once as a new row in Cash.
        dropOn(w->Cash->viewport(), makeDragData(QStringLiteral("fromDescriptions\tAcme\t2000")));
        QCOMPARE(log.calls, QStringList{"bank:Acme/2000"});
        QCOMPARE(w->Cash->rowCount(), 0);
        // The drop also empties the hand-over, though it never used its text.
        QCOMPARE(App::instance()->aDropItem, QString());

        // Text from another program is not taken, even when it spells a bill.
        QVERIFY(!dropOn(w->Cash->viewport(), [] {
            auto* data = new QMimeData;
            data->setText(billPayload("Landlord", "10.00", ""));
            return data;
        }()));
        QCOMPARE(w->Cash->rowCount(), 0);
        QCOMPARE(w->unpaidbills.size(), 2);
    }
};

KESTOL_TEST(DropTest)
#include "DropTest.moc"
