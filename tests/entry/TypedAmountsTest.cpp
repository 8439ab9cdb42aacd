/*
 * Feeds typed amounts into entry windows and dialogs through QTest data rows and checks three
 * outcomes: well-formed text is read as the right number of cents, ill-formed text is refused, and
 * a figure beyond its bound is refused with the bound named. A row carries a window name and the
 * test methods branch on its prefix or suffix, so the names in the data and in the branches have
 * to agree. Item and quantity dialogs are worked by actions queued with whenModal before the
 * dialog opens. Refusals reach the test method through a string list it shares with
 * NoticeRecorder, which must be listening before the command that brings the notice up. Windows
 * are reached through singletons, so cleanup closes and resets them between rows.
 */
#include "EntryFixture.h"

#include "app/App.h"
#include "book/Money.h"
#include "documents/TradeDocumentWindow.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "entry/GenItem.h"
#include "folios/Folio.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "payroll/Tables.h"
#include "purchases/Purchase.h"
#include "purchases/Unpaids.h"
#include "sales/InvAccts.h"
#include "sales/PaidOut.h"
#include "sales/Receipts.h"
#include "sales/SalesTaxes.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"
#include "support/WithholdingTables.h"
#include "ui/dialogs/QtyEntry.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace entrytest;

namespace {
const QDate kDay(2026, 3, 14);

// Returns the common base so that the tests reach Paid, Discount, Balance and the buttons the same
// way for the three kinds. Whatever is neither "invoice" nor "purchase" opens a folio, so a
// misspelt kind in a data row would quietly test a folio.
TradeDocumentWindow* blank(const QString& kind) {
    if (kind == u"invoice") return Invoice::blankOpening(kDay);
    if (kind == u"purchase") return Purchase::blankOpening(kDay);
    return Folio::newFolio(kDay);
}

// Both accounts are on the chart that init sets up. Invoice and folio items share 4010; a purchase
// item goes to 5200.
QString lineAccount(const QString& kind) {
    return kind == u"purchase" ? QStringLiteral("5200") : QStringLiteral("4010");
}

// Calls the leaving handler directly on the concrete window, so blank(kind) has to have opened
// that window first. A folio kind does nothing here, and the data rows pair "paid" with invoice
// and purchase alone.
void leavePaid(const QString& kind) {
    if (kind == u"invoice") Invoice::instance()->Paid_FocusLost();
    if (kind == u"purchase") Purchase::instance()->Paid_FocusLost();
}

// Unlike leavePaid this covers the folio too, since a discount is typed in all three kinds of
// document.
void leaveDiscount(const QString& kind) {
    if (kind == u"invoice") Invoice::instance()->Discount_FocusLost();
    if (kind == u"purchase") Purchase::instance()->Discount_FocusLost();
    if (kind == u"folio") Folio::instance()->Discount_FocusLost();
}

// Leaves the field as Tab does.
void leave(QLineEdit* field) {
    // The FocusOut is sent by hand after a real setFocus, so the field's handler runs while the
    // window still counts the field as its focus widget. That is what lets kept() check afterwards
    // that the focus is on the field. sendEvent delivers before it returns, so the handler is done
    // by then and the event can live on the stack.
    field->setFocus(Qt::TabFocusReason);
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &left);
}

// Ends what was typed into `field` as `how` says: "leave" it by Tab, press "Return" in it,
// or click `button` with the "mouse".
void finish(const QString& how, QLineEdit* field, QPushButton* button) {
    // Anything but "leave" and "Return" is taken as a mouse click, and only that branch uses the
    // button. A caller may therefore pass a null button as long as none of its rows says "mouse".
    if (how == u"leave") {
        leave(field);
    } else if (how == u"Return") {
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Records the two lines of every notice from the time it listens and answers each, also
// when one comes up over a dialog that a queued modal action is working in (whose timer
// does not run again inside its own action).
class NoticeRecorder : public QObject {
  public:
    // The list is borrowed, not owned, and must outlive the recorder; the test methods declare it
    // first, so it is destroyed last. The timer is set up here but not started, so nothing is
    // recorded or answered until listen(). No Q_OBJECT is needed, because the class only connects
    // a timer to a lambda.
    explicit NoticeRecorder(QStringList* lines) : m_lines(lines) {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Looks for a visible notice every 5 ms, which also works while a modal dialog runs
            // its own event loop. A modal window of another name is left alone for the queued
            // actions to handle.
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->objectName() != u"FindMessage" || !w->isVisible()) return;
            // The two lines are read before OK is clicked, as the labels belong to the notice
            // being dismissed. One notice adds exactly two entries, so a list of size 2 means the
            // user was told once, and size 4 would mean twice.
            m_lines->append(labelText(w, QStringLiteral("StaticText1")));
            m_lines->append(labelText(w, QStringLiteral("StaticText2")));
            click(w, QStringLiteral("OKButton"));
        });
    }
    // Called just before the typing is ended or the command is given, so that what the window did
    // while being filled in stays out of the list.
    void listen() { m_timer.start(); }

  private:
    QStringList* m_lines;
    QTimer m_timer;
};

// Texts that are not one number in the US form, each one typing slip a user makes.
const char* const IllFormed[] = {"1,5", "6,2", "1.2.3",    "12 345", "5-",   "12abc",
                                 "(5",  "--5", "1.234,50", "1,2,3",  "1,20", "$5$"};
} // namespace

// Whatever field a user types an amount into, it is read the same way: grouping commas,
// a dollar sign and parentheses are understood, never cut short.
class TypedAmountsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // QTest runs this before every data row, so each row starts on a new book. That is why some
    // branches can compare a row count with 0 instead of taking a count beforehand.
    void init() {
        LedgerWindow* main = freshBook({{"102", "Cash on Hand"},
                                        {"110", "Receivables"},
                                        {"4010", "Sales"},
                                        {"5200", "Supplies"},
                                        {"6100", "Rent Expense"}});
        // The account settings are single strings with tab-separated fields, so the position of a
        // value matters and an empty field still needs its tab.
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
        main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
    }
    void cleanup() {
        // Queued modal actions that are still pending mean that a dialog the row expected did not
        // open.
        QCOMPARE(pendingModalActions(), 0);
        // The App object is shared by all the rows, so a flag set in one of them would carry over
        // to the next. It is put back before the windows are closed.
        App::instance()->stopClosing = false;
        discardOpen<Invoice>();
        discardOpen<Purchase>();
        discardOpen<Folio>();
        closeEntryWindows();
        // A failed check returns from the test method before its own clear and close, and a pay
        // entry window left open that way is picked up here. The pointer is null when there is
        // none.
        if (PayEntry* pay = PayEntry::existing()) {
            pay->clear();
            pay->close();
        }
    }

    void typed_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("cents");
        // Amounts are given in cents, so the expected value does not pass through the text reading
        // under test: "(12.50)" must give -1250, and "12.5" must give 1250, not 125.
        const QList<std::pair<const char*, qint64>> texts{
            {"1,200.00", 120000}, {"$5", 500}, {"(12.50)", -1250}, {"2,450.00", 245000}, {"12.5", 1250}};
        // Eleven windows times five texts make 55 rows, each named after its window and text so
        // that a failure points at the pair.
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
        // The expected text in each branch is formatted from the cents and never from what was
        // typed. A reader that stopped at the comma of "1,200.00" would show 1 where 1200 is
        // expected, and the comparison would fail.
        const Money amount = Money::fromCents(cents);
        // The first word alone: "invoice item" gives "invoice", which blank() and lineAccount()
        // understand. For "general item debit" the result is not used.
        const QString kind = window.section(u' ', 0, 0);
        // Matches the three document windows only. "general item debit" and "general item credit"
        // contain the word but end otherwise, so they fall through to the general branch.
        if (window.endsWith(u" item")) {
            // The item dialog the document window opens on Return, filled as a user would.
            TradeDocumentWindow* w = blank(kind);
            QVERIFY(w);
            // Queued before the key press, because the press returns only when the dialog it
            // opened has closed. For the same reason the action can capture this method's locals
            // by reference.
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
            // The quantity is 1 and this is the only item, so the document's total has to equal
            // the typed price.
            QCOMPARE(w->TotalSale->text(), formatMask(amount, Mask::Entry));
        } else if (window.endsWith(u" paid")) {
            TradeDocumentWindow* w = blank(kind);
            QVERIFY(w);
            w->Paid->setText(typed);
            leavePaid(kind);
            QCOMPARE(w->Paid->text(), formatMask(amount, u"#####0.00"));
        } else if (window.startsWith(u"general")) {
            // The entry is opened first, then its item dialog is taken from instance() and its
            // handlers are called directly, so no modal dialog runs here and no action is queued.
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
            // Hours go through the same cents figure, read as hundredths of an hour: 1250 stands
            // for 12.5 hours. That is why the two fields share the expected amount and differ only
            // in the mask below.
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
            // One handler serves both amounts and is told which field was left, so passing the
            // wrong field would test the other amount.
            w->amount_FocusLost(field);
            QCOMPARE(field->text(), formatMask(amount, u"######0.00"));
        }
    }

    // Text that is not one number is refused in every window that takes a figure, once, by
    // the command that would use it (Add, OK, Post, Enter), however the typing ends; leaving
    // the field says nothing. The notice names the field and the text, the field keeps both
    // the text and the focus, and nothing is added, posted or stored.
    void refused_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        // Each window lists the ways of ending that its branch in refused() can carry out. The pay
        // entry and employee rate branches pass no button, so "mouse" must not be added to their
        // lists without giving them one.
        const QList<std::pair<const char*, QStringList>> windows{
            {"invoice item", {"leave", "Return", "mouse"}},
            {"purchase item", {"leave", "Return", "mouse"}},
            {"folio item", {"leave", "Return", "mouse"}},
            {"invoice paid", {"leave"}},
            {"purchase paid", {"leave"}},
            {"invoice discount", {"leave"}},
            {"invoice post", {"mouse"}},
            {"purchase post", {"mouse"}},
            {"folio post", {"mouse"}},
            {"purchase discount", {"leave"}},
            {"folio discount", {"leave"}},
            {"general item debit", {"leave", "Return", "mouse"}},
            {"general item credit", {"leave"}},
            {"bank check", {"leave"}},
            {"bank deposit", {"leave"}},
            {"pay entry hours", {"leave", "Return"}},
            {"pay entry bonus", {"leave"}},
            {"paid out", {"leave", "mouse"}},
            {"cash receipts deposit", {"leave"}},
            {"bills", {"mouse"}},
            {"employee rate", {"Return"}},
            {"tax tables allowance", {"mouse"}},
            {"sales tax rate", {"mouse"}},
            {"invoice accounts rate", {"Return", "mouse"}},
            {"payroll preferences", {"leave", "Return", "mouse"}},
            {"quantity", {"Return", "mouse"}}};
        // The 40 pairs of window and way, times the twelve ill-formed texts, make 480 rows.
        for (const auto& [window, hows] : windows)
            for (const QString& how : hows)
                for (const char* text : IllFormed)
                    QTest::addRow("%s, %s, %s", window, qPrintable(how), text)
                        << QString::fromLatin1(window) << how << QString::fromLatin1(text);
    }
    void refused() {
        QFETCH(QString, window);
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QStringList said;
        NoticeRecorder notice(&said);
        // Filled in by each branch before kept() runs. The lambdas hold it by reference and so see
        // the value at the time of the call, not the empty string it starts with.
        QString name;
        // Checked once the refusal is said: the field still holds the text and the focus.
        auto kept = [&](QLineEdit* field) {
            // value(0) gives an empty string when no notice came, so a missing refusal shows up as
            // a failed comparison rather than an index out of range. A failed check in this lambda
            // returns from the lambda only; the branch goes on and still closes its window.
            QCOMPARE(said.value(0), notAnAmountText(name, typed));
            QCOMPARE(field->text(), typed);
            // Asks the window for its focus widget instead of asking the field for hasFocus(),
            // which would be false whenever the window is not the active one.
            QCOMPARE(field->window()->focusWidget(), field);
        };
        // Types the text into the field of that name and ends the typing as `how` says.
        // Leaving the field says nothing (so does Return where it goes on to the next field,
        // `returnLeaves`); the command that uses the figure refuses it: `button`, or
        // `command` where the form has no such button.
        auto typeAndEnd = [&](QLineEdit* field, QPushButton* button, const QString& fieldName,
                              const std::function<void()>& command = {}, bool returnLeaves = false) {
            // Set before anything is typed, because kept() builds the expected notice from it.
            name = fieldName;
            field->setText(typed);
            notice.listen();
            finish(how, field, button);
            // For "mouse", and for Return where it acts as the command, finish() has already
            // brought the refusal up and this block is skipped. Otherwise silence is checked first
            // and the command is given after it. With "leave" on the paid out amount, for example,
            // nothing is said until ExpAdd is clicked.
            if (how == u"leave" || (how == u"Return" && returnLeaves)) {
                spin();
                QVERIFY(said.isEmpty());
                QCOMPARE(field->text(), typed);
                if (command)
                    command();
                else
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            kept(field);
        };
        const QString kind = window.section(u' ', 0, 0);
        if (window.endsWith(u" item")) {
            TradeDocumentWindow* w = blank(kind);
            QVERIFY(w);
            // Taken before the dialog opens and compared after it is cancelled, so an item added
            // in spite of the refusal would show as a changed total.
            const QString total = w->TotalSale->text();
            // The notice uses the label the user sees, "Price Each", while the field's object name
            // in the dialog is "Amount".
            name = QStringLiteral("Price Each");
            whenModal([&](QWidget* d) {
                childAs<QComboBox>(d, QStringLiteral("Description"))->setEditText(QStringLiteral("Widgets"));
                setFieldText(d, QStringLiteral("Qty"), QStringLiteral("1"));
                childAs<QComboBox>(d, QStringLiteral("Account"))->setEditText(lineAccount(kind));
                setFieldText(d, QStringLiteral("TitleField"), QStringLiteral("Sales"));
                auto* amount = childAs<QLineEdit>(d, QStringLiteral("Amount"));
                auto* add = childAs<QPushButton>(d, QStringLiteral("AddButton"));
                amount->setText(typed);
                notice.listen();
                finish(how, amount, add);
                if (how == u"leave") {
                    spin();
                    QVERIFY(said.isEmpty());
                    QTest::mouseClick(add, Qt::LeftButton);
                }
                // These checks run inside the action because the dialog, and the field with it, is
                // only there until Cancel is clicked. That it is still visible shows that Add did
                // not accept the item and close it.
                kept(amount);
                QVERIFY(d->isVisible());
                click(d, QStringLiteral("CancelButton"));
            });
            QTest::keyClick(w, Qt::Key_Return);
            spin();
            QCOMPARE(w->TotalSale->text(), total);
        } else if (window.endsWith(u" paid") || window.endsWith(u" discount")) {
            // Leaving the field says nothing and leaves the balance it feeds unworked; Post
            // refuses the text, once.
            TradeDocumentWindow* w = blank(kind);
            QVERIFY(w);
            LedgerWindow* main = LedgerWindow::instance();
            // The rows of the three journals are added up, so the check need not know which of
            // them a kind of document posts to. The same sum is taken again after Post and must be
            // unchanged.
            const int rows = main->Sales->rowCount() + main->Purchases->rowCount() + main->Folios->rowCount();
            const bool paid = window.endsWith(u" paid");
            QLineEdit* field = paid ? w->Paid : w->Discount;
            name = paid ? QStringLiteral("Amount Paid")
                        : (kind == u"purchase" ? QStringLiteral("Purchases Discount %")
                                               : QStringLiteral("Sales Discount %"));
            field->setFocus();
            field->setText(typed);
            notice.listen();
            if (paid)
                leavePaid(kind);
            else
                leaveDiscount(kind);
            spin();
            QVERIFY(said.isEmpty());
            QCOMPARE(field->text(), typed);
            // The balance must be empty rather than a figure worked out from part of the text;
            // "1,5" read as 1, say, would leave a plausible number here.
            QCOMPARE(w->Balance->text(), QString());
            if (kind == u"invoice") Invoice::instance()->PostButton_Pressed();
            if (kind == u"purchase") Purchase::instance()->PostButton_Pressed();
            if (kind == u"folio") Folio::instance()->PostButton_Pressed();
            kept(field);
            QCOMPARE(main->Sales->rowCount() + main->Purchases->rowCount() + main->Folios->rowCount(), rows);
        } else if (window.endsWith(u" post")) {
            // Post pressed while the discount being typed is no number: one refusal, and
            // nothing posted.
            TradeDocumentWindow* w = blank(kind);
            QVERIFY(w);
            LedgerWindow* main = LedgerWindow::instance();
            const int rows = main->Sales->rowCount() + main->Purchases->rowCount() + main->Folios->rowCount();
            name = kind == u"purchase" ? QStringLiteral("Purchases Discount %")
                                       : QStringLiteral("Sales Discount %");
            // Unlike the branch above, no leaving handler is called between the typing and Post,
            // so Post meets the text without the field having been looked at before.
            w->Discount->setFocus();
            w->Discount->setText(typed);
            notice.listen();
            if (kind == u"invoice") Invoice::instance()->PostButton_Pressed();
            if (kind == u"purchase") Purchase::instance()->PostButton_Pressed();
            if (kind == u"folio") Folio::instance()->PostButton_Pressed();
            kept(w->Discount);
            QCOMPARE(main->Sales->rowCount() + main->Purchases->rowCount() + main->Folios->rowCount(), rows);
        } else if (window.startsWith(u"general")) {
            GenEntry::newEntry();
            GenItem* d = GenItem::instance();
            const bool debit = window.endsWith(u"debit");
            // The remaining fields get good values, so the amount is the one thing Add can object
            // to.
            d->Description->setEditText(QStringLiteral("Rent"));
            d->Account->setEditText(QStringLiteral("6100"));
            d->TitleField->setText(QStringLiteral("Rent Expense"));
            typeAndEnd(debit ? d->Debit : d->Credit, d->AddButton,
                       debit ? QStringLiteral("Debit") : QStringLiteral("Credit"));
            QCOMPARE(GenEntry::instance()->Entry->rowCount(), 0);
        } else if (window.startsWith(u"pay entry")) {
            // A pay entry has no button to pass, so turning to the Deductions page serves as the
            // command. Return in these fields goes on to the next field, hence the final true: it
            // is treated like leaving, and silence is expected until the page is turned.
            PayEntry* w = PayEntry::blankOpening(QStringLiteral("1001"));
            QVERIFY(w);
            const bool hours = window.endsWith(u"hours");
            // The Deductions page works out the withholding from the earnings.
            typeAndEnd(
                hours ? w->Regular : w->Bonus, nullptr,
                hours ? QStringLiteral("Regular hours") : QStringLiteral("Bonus"),
                [w] { w->TabPanel1->setCurrentIndex(1); }, true);
            // The page that was asked for must not have opened: the panel is back on, or never
            // left, the page with the refused field. Total pay may be empty or zero, but it must
            // not hold a figure.
            QCOMPARE(w->TabPanel1->currentIndex(), 0);
            QVERIFY(w->TotalPay->text().isEmpty() || readAmount(w->TotalPay->text()).isZero());
            w->clear();
            w->close();
        } else if (window == u"paid out") {
            // The cash receipts window is opened before the paid out dialog, and its PettyCash
            // list is where an accepted amount would show up as a row.
            Receipts* r = Receipts::blankOpening(kDay);
            QVERIFY(r);
            PaidOut* p = PaidOut::instance();
            p->show();
            p->ExpDescription->setText(QStringLiteral("Stamps"));
            p->ExpAcct->setText(QStringLiteral("6100"));
            p->ExpTitle->setText(QStringLiteral("Rent Expense"));
            typeAndEnd(p->ExpAmount, p->ExpAdd, QStringLiteral("Amount"));
            QCOMPARE(r->PettyCash->rowCount(), 0);
            p->close();
            // The changed mark is taken off before closing, here and in the deposit branch, since
            // the row ends with an entry that was deliberately not posted.
            r->Changed = false;
            r->close();
        } else if (window == u"cash receipts deposit") {
            // Leaving the deposit says nothing; the ending cash and the short (over) it feeds
            // are empty, and Post refuses the text, once.
            Receipts* r = Receipts::blankOpening(kDay);
            QVERIFY(r);
            LedgerWindow* main = LedgerWindow::instance();
            const int rows = main->Retail->rowCount() + main->Cash->rowCount();
            name = QStringLiteral("Deposit");
            r->Deposit->setFocus();
            r->Deposit->setText(typed);
            notice.listen();
            leave(r->Deposit);
            spin();
            QVERIFY(said.isEmpty());
            // Both figures depend on the deposit, so neither may show a number while the deposit
            // cannot be read.
            QCOMPARE(r->EndCash->text(), QString());
            QCOMPARE(r->ShortOver->text(), QString());
            r->PostButton_Pressed();
            kept(r->Deposit);
            QCOMPARE(main->Retail->rowCount() + main->Cash->rowCount(), rows);
            r->Changed = false;
            r->close();
        } else if (window == u"bills") {
            LedgerWindow* main = LedgerWindow::instance();
            // A copy of the whole list, not its length, so a bill altered in place would be
            // noticed as well as one added.
            const QStringList bills = main->unpaidbills;
            Unpaids* u = Unpaids::showBills();
            QVERIFY(u);
            u->DateField->setText(QStringLiteral("3/14/2026"));
            u->Description->setEditText(QStringLiteral("Landlord"));
            u->AccountField->setEditText(QStringLiteral("6100"));
            typeAndEnd(u->Amount, u->PushButton2, QStringLiteral("Amount"));
            QCOMPARE(main->unpaidbills, bills);
            u->close();
        } else if (window == u"employee rate") {
            EmpEntry* e = EmpEntry::instance();
            showInFront(e);
            // The form's Enter handler is passed as the command because there is no button to
            // click. Return only moves on from the rate, so the refusal is expected from the
            // handler.
            typeAndEnd(
                e->Rate, nullptr, QStringLiteral("Rate of Pay"), [e] { e->EnterButton_Pressed(); }, true);
            // Set before close(), since the form still holds a rate it has refused.
            e->okToClose = true;
            e->close();
        } else if (window == u"tax tables allowance") {
            // Compared after OK: the stored tables must be the same strings as before, so a
            // refused allowance changes no part of them.
            const QStringList taxes = Personnel::instance()->Taxes;
            Tables* t = Tables::instance();
            t->show();
            typeAndEnd(t->Allowance, t->OKButton, QStringLiteral("exemption allowance"));
            QCOMPARE(Personnel::instance()->Taxes, taxes);
            t->close();
        } else if (window == u"sales tax rate") {
            SalesTaxes* t = SalesTaxes::instance();
            t->show();
            // Counted here rather than assumed to be 0, so the check holds whatever rates the list
            // opens with.
            const int rows = t->RatesList->rowCount();
            t->NameRate->setText(QStringLiteral("County"));
            typeAndEnd(t->TaxRate, t->AddBtn, QStringLiteral("Tax Rate"));
            QCOMPARE(t->RatesList->rowCount(), rows);
            // The name and rate not added are asked about; let go, the window closes.
            answerNext(QStringLiteral("OKButton"));
            t->close();
            // Nothing pending means that the queued answer was used, so the question did come up
            // on closing.
            QCOMPARE(pendingModalActions(), 0);
        } else if (window == u"invoice accounts rate") {
            LedgerWindow* main = LedgerWindow::instance();
            const QString before = main->InvoiceAccts;
            InvAccts* d = InvAccts::instance();
            d->show();
            typeAndEnd(d->Rate, d->OKButton, QStringLiteral("sales tax rate"));
            QCOMPARE(main->InvoiceAccts, before);
            d->close();
        } else if (window == u"payroll preferences") {
            PayPrefsWindow* p = PayPrefsWindow::instance();
            p->show();
            typeAndEnd(p->SUTArate, p->OKButton, QStringLiteral("SUTA tax rate"));
            // OK must leave the window open, as closing it would lose the text the user has to
            // correct.
            QVERIFY(PayPrefsWindow::isOpen());
            p->close();
        } else if (window == u"quantity") {
            QString description = QStringLiteral("Widgets");
            name = QStringLiteral("Quantity");
            // Starts as true so that the false checked below can only have come from
            // askQuantityInto().
            bool split = true;
            // The dialog asks for the quantity only; what it is given is refused once
            // it is closed, and the description stays as it was.
            whenModal([&](QWidget* d) {
                auto* q = childAs<QLineEdit>(d, QStringLiteral("EditField1"));
                q->setText(typed);
                notice.listen();
                finish(how, q, childAs<QPushButton>(d, QStringLiteral("PushButton1")));
            });
            split = askQuantityInto(description, QStringLiteral("10.00"));
            QVERIFY(!split);
            QCOMPARE(description, QStringLiteral("Widgets"));
            // Only the notice is compared here; kept() would need the field, and the dialog that
            // held it is closed by the time the text is refused.
            QCOMPARE(said.value(0), notAnAmountText(name, typed));
        } else {
            // Leaving the amount says nothing; Enter refuses it, once.
            EntryWindow* w = EntryWindow::blankOpening();
            w->DescriptionField->setEditText(QStringLiteral("Landlord"));
            w->AccountField->setEditText(QStringLiteral("6100"));
            w->TitleField->setText(QStringLiteral("Rent Expense"));
            const bool check = window.endsWith(u"check");
            QLineEdit* field = check ? w->CheckAmt : w->DepAmt;
            name = check ? QStringLiteral("Check Amount") : QStringLiteral("Deposit Amount");
            field->setText(typed);
            notice.listen();
            w->amount_FocusLost(field);
            spin();
            QVERIFY(said.isEmpty());
            w->EnterButton_Pressed();
            kept(field);
            // The book is new for this row, so a single line in the cash journal would mean that
            // Enter had posted the entry.
            QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 0);
        }
        // Holds for every branch: two lines are one notice. It catches a second refusal that the
        // checks on the first line alone would miss.
        QCOMPARE(said.size(), 2);
    }

    // A figure no entry can hold (a discount over the whole total, more hours than the pay
    // period has) is refused by the command that would use it, in every window that takes
    // it, as text that is no number is: the notice names the field, says what it can
    // hold, and the field keeps the text and the focus; the figures it feeds show empty
    // and nothing is posted or printed. At the bound itself it is taken.
    void tooLarge_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("notice");
        // The %1 is left open for the field's name, which depends on the kind of document and is
        // put in by the test method. The notices for hours below are complete as they stand.
        const QStringList discountOver{"The %1 \"4000\" is more than 100.",
                                       "A discount is at most 100 percent of the total."};
        for (const char* kind : {"invoice", "purchase", "folio"})
            for (const char* command : {"Post", "Print"}) {
                QTest::addRow("%s discount, %s", kind, command)
                    << QString::fromLatin1(kind) + QStringLiteral(" discount") << command << "" << "4000" << discountOver;
                // An empty notice list marks a row whose figure must be accepted. The doubled
                // percent sign is needed because addRow formats its text as printf does.
                QTest::addRow("%s discount at 100 %%, %s", kind, command)
                    << QString::fromLatin1(kind) + QStringLiteral(" discount") << command << "" << "100" << QStringList();
            }
        // Each entry holds the period, the largest number of hours accepted and one figure above
        // it. The bounds are whole days of 24 hours: 168 is 7 days, 336 is 14, 384 is 16 and 744
        // is 31. With no period named, the bound is the monthly 744.
        const QList<std::tuple<const char*, const char*, const char*>> periods{
            {"Weekly", "168", "168.01"}, {"Biweekly", "336", "336.5"}, {"Semimonthly", "384", "385"},
            {"Monthly", "744", "745"},   {"Daily", "24", "25"},        {"", "744", "800"}};
        for (const auto& [period, most, over] : periods)
        {
            // The sentence differs with the period: "Weekly" gives "A weekly pay period holds 168
            // hours.", while the empty period gives "A pay period holds at most 744 hours."
            const QString holds = *period ? QStringLiteral("A %1 pay period holds %2 hours.")
                                                .arg(QString::fromLatin1(period).toLower(), most)
                                          : QStringLiteral("A pay period holds at most %1 hours.").arg(most);
            for (const char* command : {"Deductions", "Enter"})
                QTest::addRow("regular hours, %s, %s", *period ? period : "no period", command)
                    << "pay entry regular" << command << period << over
                    << QStringList{QStringLiteral("The Regular hours \"%1\" is more than %2.").arg(over, most), holds};
            QTest::addRow("regular hours at the most, %s", *period ? period : "no period")
                << "pay entry regular" << "Deductions" << period << most << QStringList();
        }
        // The overtime with the regular hours: 100 of a week's 168 leave 68.
        QTest::addRow("overtime hours, Weekly")
            << "pay entry overtime" << "Deductions" << "Weekly" << "70"
            << QStringList{"The Overtime hours \"70\" is more than 68.",
                           "A weekly pay period holds 168 hours, 100.0 of them the Regular hours."};
        // 68 is exactly what 100 regular hours leave of 168, so it must be taken, while the 70 of
        // the row before is refused.
        QTest::addRow("overtime hours at the most, Weekly")
            << "pay entry overtime" << "Deductions" << "Weekly" << "68" << QStringList();
    }
    void tooLarge() {
        QFETCH(QString, window);
        QFETCH(QString, command);
        QFETCH(QString, period);
        QFETCH(QString, typed);
        QFETCH(QStringList, notice);
        QStringList said;
        NoticeRecorder recorder(&said);
        LedgerWindow* main = LedgerWindow::instance();
        // The folder is declared before the PDF target that is given a path inside it, so it is
        // destroyed after the target. Whether the file exists at the end tells the test if
        // anything was printed.
        QTemporaryDir data;
        const QString printed = data.filePath(QStringLiteral("printed.pdf"));
        PdfTarget pdf(printed);
        const QString kind = window.section(u' ', 0, 0);
        if (window.endsWith(u" discount")) {
            TradeDocumentWindow* w = blank(kind);
            QVERIFY(w);
            showInFront(w);
            // One item of 250.00, for a supplier or a customer, as a user makes it.
            whenModal([&](QWidget* d) {
                childAs<QComboBox>(d, QStringLiteral("Description"))->setEditText(QStringLiteral("Widgets"));
                setFieldText(d, QStringLiteral("Qty"), QStringLiteral("1"));
                setFieldText(d, QStringLiteral("Amount"), QStringLiteral("250.00"));
                childAs<QComboBox>(d, QStringLiteral("Account"))->setEditText(lineAccount(kind));
                setFieldText(d, QStringLiteral("TitleField"), QStringLiteral("Sales"));
                click(d, QStringLiteral("AddButton"));
            });
            QTest::keyClick(w, Qt::Key_Return);
            spin();
            w->Customer->setText(QStringLiteral("Anderson-Whitfield Landscaping"));
            w->Reference->setText(QStringLiteral("1001"));
            // Called by hand once the customer and the reference are filled in. The button is
            // checked to be enabled before it is clicked, because a click on a disabled button
            // does nothing and the row would then fail for want of a notice.
            w->checkForBlanks();
            const int rows = main->Sales->rowCount() + main->Purchases->rowCount() + main->Folios->rowCount();
            w->Discount->setFocus();
            // Selecting everything first makes the typed figure replace what the field shows
            // instead of being added to it. Key presses are used rather than setText, so the field
            // goes through the events of real typing, and Tab then really leaves it.
            w->Discount->selectAll();
            QTest::keyClicks(w->Discount, typed);
            QTest::keyClick(w->Discount, Qt::Key_Tab);
            const QString name = (kind == u"purchase" ? QStringLiteral("Purchases Discount %")
                                                      : QStringLiteral("Sales Discount %"));
            if (notice.isEmpty()) {
                // The whole of the total off: nothing is due.
                QCOMPARE(w->Balance->text(), QStringLiteral("0.00"));
                QVERIFY(w->totalsFiguresAccepted());
                QVERIFY(said.isEmpty());
                return;
            }
            QCOMPARE(w->Balance->text(), QString());
            QCOMPARE(w->NetSale->text(), QString());
            recorder.listen();
            QPushButton* button = command == u"Post" ? w->PostButton : w->PrintButton;
            QVERIFY(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            spin();
            // The whole list is compared, so a second notice would fail the row as surely as a
            // wrong wording.
            QCOMPARE(said, (QStringList{notice.at(0).arg(name), notice.at(1)}));
            QCOMPARE(w->Discount->text(), typed);
            QCOMPARE(w->focusWidget(), w->Discount);
            QCOMPARE(main->Sales->rowCount() + main->Purchases->rowCount() + main->Folios->rowCount(), rows);
            QVERIFY(!QFile::exists(printed));
            return;
        }
        // The tables for the row's pay period are put in place before the pay entry window opens;
        // the bound on the hours depends on that period.
        Personnel::instance()->Taxes = withholdingtest::tableT(period);
        PayEntry* w = PayEntry::blankOpening(QStringLiteral("1001"));
        QVERIFY(w);
        showInFront(w);
        QLineEdit* field = window.endsWith(u"regular") ? w->Regular : w->Overtime;
        if (field == w->Overtime) {
            // The regular hours go in before the overtime, as the overtime's bound is what they
            // leave over. These 100 hours are the "100.0" quoted in the expected notice.
            w->Regular->setFocus();
            QTest::keyClicks(w->Regular, QStringLiteral("100"));
        }
        field->setFocus();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Tab);
        recorder.listen();
        if (command == u"Deductions")
            w->TabPanel1->setCurrentIndex(1);
        else
            w->EnterButton_Pressed();
        spin();
        if (notice.isEmpty()) {
            // The Deductions page opens (tables naming no pay period say so there).
            for (const QString& line : std::as_const(said))
                QVERIFY2(!line.contains(QStringLiteral("hours \"")), qPrintable(line));
            QCOMPARE(w->TabPanel1->currentIndex(), 1);
            QVERIFY(!w->TotalEarnings->text().isEmpty());
        } else {
            QCOMPARE(said, notice);
            // Turning to Deductions must have been undone, and Enter must not have moved off the
            // page, so that the field to be corrected is in view.
            QCOMPARE(w->TabPanel1->currentIndex(), 0);
            QCOMPARE(field->text(), typed);
            QCOMPARE(w->focusWidget(), field);
            QCOMPARE(w->hrTotal->text(), QString());
            QCOMPARE(main->book().PayJnl->rowCount(), 0);
        }
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it for the test to link.
KESTOL_TEST(TypedAmountsTest)
#include "TypedAmountsTest.moc"
