/*
 * Tests the daily receipts form and its paid-out dialog against a small book whose figures are
 * known. Most cases fill a standard day, post it through the form or its button, and read the
 * Retail and Cash journals, the chart of accounts or the product statistics to see what was
 * written. Re-opening by date and reference must give the same form back, and replacing or
 * deleting must work on the entry kept at opening, not on what the fields say later. Dialogs are
 * modal, so their answers are queued first, in the order in which the dialogs will appear.
 */
#include "SalesFixture.h"

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Products.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/InvEntry.h"
#include "sales/PaidOut.h"
#include "sales/Receipts.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "support/ProductRecords.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace salestest;

namespace {

Book& book() {
    return LedgerWindow::instance()->book();
}

// A row of a journal of the book: date, description, ref, account, debit, credit, code.
void addRow(Journal* j, const QString& date, const QString& description, const QString& ref,
            const QString& account, const QString& debit, const QString& credit, const QString& code) {
    // Writes straight into the journal, past the forms and their checks, so a case can set up a
    // book without a question or notice coming up.
    JournalLine l;
    l.date = parseDate(date);
    l.description = description;
    l.ref = ref;
    l.account = account;
    l.debit = readAmount(debit);
    l.credit = readAmount(credit);
    l.jnl = code;
    j->appendLine(l);
}

// Types into a field as the user does, then leaves it.
void type(QLineEdit* field, const QString& text) {
    field->clear();
    QTest::keyClicks(field, text);
    // The form formats and recalculates when a field is left: "200" becomes "200.00" only then.
    // The event is sent directly, so it works even where the window does not have the keyboard
    // focus.
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &left);
}

// A day: items 200.00 (taxable) and 50.00, a paid-out of 30.00, a deposit of 200.00.
Receipts* day(const QString& date = QStringLiteral("5/8/2026")) {
    Receipts* r = Receipts::blankOpening(parseDate(date));
    // The cells are description, account, amount and title; the trailing true ticks the row as
    // taxable. The description holds 4 at 50.00, which makes the 200.00, and it counts as 4 sold
    // in the product statistics.
    r->Entry->addRow({"Coffee beans-4-50.00", "4010", "200.00", "Product Sales", ""}, true);
    r->Entry->addRow({"Payment Harbour Supply", "110", "50.00", "Receivables", ""});
    r->PettyCash->addRow({"Window cleaner", "620", "30.00"});
    // Rows added by code do not come through the dialogs, so the form is told to add itself up
    // before the deposit is typed.
    r->totalForm();
    r->checkForBlanks();
    type(r->Deposit, QStringLiteral("200"));
    return r;
}

// Makes one text per row, such as "51 620 30.00/" for a debit and "51 102 /30.00" for a credit, so
// that an amount on the wrong side shows in a comparison.
QStringList rowsOf(const Journal* j) {
    QStringList out;
    for (int r = 0; r < j->rowCount(); ++r)
        out.append(j->cell(r, Journal::Ref) + u' ' + j->cell(r, Journal::Acct) + u' ' +
                   j->cell(r, Journal::Debit) + u'/' + j->cell(r, Journal::Credit));
    return out;
}

// Adds up the whole journal rather than one entry. That works because the opening rows balance by
// themselves, so a difference can only come from what the case posted.
bool balanced(const Journal* j) {
    Money d, c;
    for (int r = 0; r < j->rowCount(); ++r) {
        d += readAmount(j->cell(r, Journal::Debit));
        c += readAmount(j->cell(r, Journal::Credit));
    }
    return d == c;
}

// Answers the next notice with OK and keeps its first line.
void catchNotice(QString* line) {
    // Only the pointer is captured, and the action runs later, so the string must live until the
    // notice has been answered. OK is clicked for another kind of dialog too; the line then stays
    // empty and the comparison in the case tells.
    whenModal([line](QWidget* d) {
        if (auto* n = qobject_cast<FindMessage*>(d)) *line = n->StaticText1->text();
        click(d, QStringLiteral("OKButton"));
    });
}

// Gives an empty text when no record has this product at this price, which the statistics cases
// use for "not sold at all". Prices are compared as text, so "50.00" is found and "50" is not.
QString soldAt(const QString& product, const QString& price) {
    for (const ProductRow& r : book().products.rows())
        if (r.description == product && r.price == price) return r.sold;
    return {};
}

} // namespace

// Cases share the single ledger window, and each gets a fresh book from init.
class ReceiptsPostingTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        // The paid-out items' expense account is one of the chart's: these cases post.
        freshBook(standardChart() + QList<Account>{{"620", "Cleaning"}});
        // The largest reference, 50, stands on the oldest entry, and 7 and 8 follow it, so a next
        // number taken from the last entry would be seen at once.
        addRow(book().Retail, "5/1/2026", "Opening float", "50", "102", "300.00", "", "Cash");
        addRow(book().Retail, "5/1/2026", "Opening float", "50", "3000", "", "300.00", "Cash");
        // Account 102 is the cash in the drawer: 300.00 + 20.00 makes the 320.00 that a day on 5/8
        // begins with.
        addRow(book().Retail, "5/2/2026", "Sale", "7", "102", "20.00", "", "Cash");
        addRow(book().Retail, "5/2/2026", "Sale", "7", "4020", "", "20.00", "Cash");
        // A deposit takes cash out of the drawer. It is dated after 5/8, so it must not count for
        // that day but must for a later one.
        addRow(book().Cash, "5/9/2026", "Deposit", "8", "102", "", "100.00", "Cash");
        // Setting up the book is no change by the user; the cases that look at the flag need it to
        // start clear.
        LedgerWindow::instance()->setChanged(false);
    }
    void cleanup() {
        closeSalesWindows();
        // The pending windows are shared between cases, so a pointer left here would reach the
        // next one.
        pendingWindows().salesAccountSettings = nullptr;
    }

    void openingFigures() {
        Receipts* r = Receipts::blankOpening(QDate(2026, 5, 8));
        // The largest reference in use + 1, not the last one + 1.
        QCOMPARE(r->Reference->text(), QStringLiteral("51"));
        QCOMPARE(r->PrevCash->text(), QStringLiteral("320.00"));
        // Nothing has been received yet, so the cash available is just the beginning cash.
        QCOMPARE(r->Available->text(), QStringLiteral("320.00"));
        QVERIFY(!r->Changed);
        // The beginning cash follows the form's date.
        r->DateField->setText(QStringLiteral("5/10/2026"));
        // By 5/10 the deposit of 5/9 has gone to the bank: 320.00 - 100.00.
        QCOMPARE(r->PrevCash->text(), QStringLiteral("220.00"));
        r->DateField->setText(QStringLiteral("5/2/2026"));
        // Rows of the form's own date count as well: the sale of 20.00 is dated 5/2.
        QCOMPARE(r->PrevCash->text(), QStringLiteral("320.00"));
        r->DateField->setText(QStringLiteral("5/1/2026"));
        // Only the opening float is dated this early.
        QCOMPARE(r->PrevCash->text(), QStringLiteral("300.00"));
        // Looking at the form changes nothing.
        r->Changed = false;
        // The window is activated and the events are run, so whatever the form does on activation
        // has happened before the flag is read.
        r->activateWindow();
        QApplication::setActiveWindow(r);
        spin();
        QVERIFY(!r->Changed);
    }

    // Cash an invoice took earlier the same day is in the drawer when the day is counted.
    void beginningCashCountsTheDaysInvoices() {
        // An invoice paid in cash: 50.00 goes to account 102 through the Sales journal, not the
        // Retail one, and must be found there too.
        addRow(book().Sales, "5/8/2026", "Harbour Supply", "31", "102", "50.00", "", "Sales");
        addRow(book().Sales, "5/8/2026", "Harbour Supply", "31", "4010", "", "50.00", "Sales");
        Receipts* r = day();
        // 320.00 from before and 50.00 from the invoice.
        QCOMPARE(r->PrevCash->text(), QStringLiteral("370.00"));
        // The expected cash is 370.00 + 250.00 - 30.00 - 200.00 = 390.00, so this count leaves
        // nothing short.
        type(r->EndCash, QStringLiteral("390"));
        QCOMPARE(r->ShortOver->text(), QStringLiteral("0.00"));
        // Read before posting, since the form closes once the day is posted.
        const QString ref = r->Reference->text();
        click(r, QStringLiteral("PostButton"));
        spin();
        // Re-opened, the day's own rows are the form's: the invoice's cash still counts.
        LedgerWindow::instance()->editTransaction(QStringLiteral("Cash"), book().Retail->rowCount() - 1,
                                                  QStringLiteral("5/8/2026"), ref);
        Receipts* back = Receipts::existing();
        QVERIFY(back);
        // Counting the day's own rows as well would give 390.00 here, the cash at the end of the
        // day instead of at its beginning.
        QCOMPARE(back->PrevCash->text(), QStringLiteral("370.00"));
        QCOMPARE(back->EndCash->text(), QStringLiteral("390.00"));
        QCOMPARE(back->ShortOver->text(), QStringLiteral("0.00"));
    }

    void negativeCountIsRefused() {
        Receipts* r = day();
        type(r->EndCash, QStringLiteral("(5.00)"));
        // Kept to show that a refused posting leaves no row behind, not even part of an entry.
        const QStringList before = rowsOf(book().Retail);
        QString notice;
        // Queued before the click, as the notice holds up the posting until it is answered.
        catchNotice(&notice);
        click(r, QStringLiteral("PostButton"));
        spin();
        QCOMPARE(notice, QStringLiteral("The cash counted cannot be less than zero."));
        QCOMPARE(rowsOf(book().Retail), before);
        // The form stays open so that the count can be put right.
        QVERIFY(Receipts::existing());
    }

    void removingLinesAsksFirst_data() {
        QTest::addColumn<bool>("paidOut");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("sale") << false << "Delete the selected item?"
                              << "Deleting this item will remove it from the form.";
        QTest::newRow("paid out") << true << "Delete the selected petty cash item?"
                                  << "Deleting this item will remove it from cash paid out.";
    }
    void removingLinesAsksFirst() {
        QFETCH(bool, paidOut);
        QFETCH(QString, question);
        QFETCH(QString, explanation);
        Receipts* r = day();
        // Both lists have the same rules for removing a line, so one case runs on either list with
        // its own button.
        ListBox* list = paidOut ? r->PettyCash : r->Entry;
        QPushButton* remove = paidOut ? r->BevelButton4 : r->BevelButton2;
        const int rows = list->rowCount();
        // The day was just filled in, so the flag is cleared to see what the removal alone does.
        r->Changed = false;
        list->setListIndex(0);
        QStringList asked;
        // Two answers are queued and used in this order: Cancel for the first click on the button,
        // Delete for the second.
        for (const char* answer : {"Cancel", "Delete"})
            whenModal([&asked, answer](QWidget* d) {
                // The answer is captured by value because the loop variable is gone by the time
                // the action runs; the list of questions is shared between both actions.
                asked << labelText(d, QStringLiteral("StaticText1"))
                      << labelText(d, QStringLiteral("StaticText2"));
                click(d, QString::fromLatin1(answer));
            });
        remove->click();
        // Cancel leaves the row and the changed flag alone.
        QCOMPARE(list->rowCount(), rows);
        QVERIFY(!r->Changed);
        list->setListIndex(0);
        remove->click();
        QCOMPARE(asked, (QStringList{question, explanation, question, explanation}));
        QCOMPARE(list->rowCount(), rows - 1);
        // Without its one paid-out the day has paid out nothing; removing a sale leaves the 30.00
        // as it was.
        QCOMPARE(r->Purchases->text(), paidOut ? QStringLiteral("0.00") : QStringLiteral("30.00"));
        QVERIFY(r->Changed);
    }

    void countAndShortOver() {
        Receipts* r = day();
        // 200.00 + 50.00, the taxable and the other item together.
        QCOMPARE(r->TotalReceipts->text(), QStringLiteral("250.00"));
        QCOMPARE(r->TaxableSales->text(), QStringLiteral("200.00"));
        QCOMPARE(r->Purchases->text(), QStringLiteral("30.00"));
        // Beginning cash and receipts: 320.00 + 250.00 = 570.00.
        QCOMPARE(r->Available->text(), QStringLiteral("570.00"));
        // With no count typed the field shows what should be there: 570.00 - 30.00 paid out -
        // 200.00 deposited = 340.00.
        QCOMPARE(r->EndCash->text(), QStringLiteral("340.00"));
        QCOMPARE(r->ShortOver->text(), QStringLiteral("0.00"));
        // The expected figure is no count: changing the deposit moves it, never the short.
        type(r->Deposit, QStringLiteral("150"));
        // 50.00 less to the bank leaves 50.00 more in the drawer.
        QCOMPARE(r->EndCash->text(), QStringLiteral("390.00"));
        QCOMPARE(r->ShortOver->text(), QStringLiteral("0.00"));
        // The form keeps apart whether the figure was typed or worked out; this one was worked
        // out.
        QVERIFY(!r->endCashCount);
        // A typed count, grouping commas read as written.
        type(r->Deposit, QStringLiteral("1,234.5"));
        // The comma is dropped and the cents are filled up when the field is left.
        QCOMPARE(r->Deposit->text(), QStringLiteral("1234.50"));
        type(r->Deposit, QStringLiteral("200"));
        type(r->EndCash, QStringLiteral("335"));
        // Short is expected less counted: 340.00 - 335.00. A positive figure means that cash is
        // missing.
        QCOMPARE(r->ShortOver->text(), QStringLiteral("5.00"));
        type(r->EndCash, QStringLiteral("(5.00)"));
        // The field takes a negative count and works with it, 340.00 + 5.00 = 345.00; it is
        // posting that refuses it.
        QCOMPARE(r->ShortOver->text(), QStringLiteral("345.00"));
        // A counted 0.00 is a count: the whole expected cash is short.
        type(r->EndCash, QStringLiteral("0"));
        QCOMPARE(r->EndCash->text(), QStringLiteral("0.00"));
        // If 0.00 were read as "nothing typed", the field would show 340.00 again and the short
        // would be 0.00.
        QCOMPARE(r->ShortOver->text(), QStringLiteral("340.00"));
        // "=" gives the expected figure back.
        r->EndCash->clear();
        // The key acts at once; the field is not left here.
        QTest::keyClicks(r->EndCash, QStringLiteral("="));
        QCOMPARE(r->EndCash->text(), QStringLiteral("340.00"));
        QCOMPARE(r->ShortOver->text(), QStringLiteral("0.00"));
        type(r->EndCash, QStringLiteral("345"));
        // More cash than expected shows in brackets: 340.00 - 345.00 = -5.00.
        QCOMPARE(r->ShortOver->text(), QStringLiteral("(5.00)"));
    }

    void postAndReopen() {
        Receipts* r = day();
        type(r->EndCash, QStringLiteral("335"));
        const QString ref = r->Reference->text();
        click(r, QStringLiteral("PostButton"));
        spin();
        QVERIFY(!Receipts::existing());
        QVERIFY(LedgerWindow::instance()->Changed);
        // The first four rows are those of init. The day then gives a credit for each item, one
        // debit of 250.00 for the cash taken, a debit and a credit for the paid-out, and a pair on
        // 609 and 102 for the 5.00 short.
        QCOMPARE(rowsOf(book().Retail).mid(4),
                 (QStringList{"51 4010 /200.00", "51 110 /50.00", "51 102 250.00/", "51 620 30.00/",
                              "51 102 /30.00", "51 609 5.00/", "51 102 /5.00"}));
        QVERIFY(balanced(book().Retail));
        // The deposit is a single row in the Cash journal, a credit that takes the money out of
        // the drawer, which is why only Retail is checked for balance.
        QCOMPARE(rowsOf(book().Cash).last(), QStringLiteral("51 102 /200.00"));
        QCOMPARE(book().Cash->cell(book().Cash->rowCount() - 1, Journal::Jnl), QStringLiteral("Cash"));

        // Re-opened from the journal, it shows what was posted.
        const int row = book().Retail->rowCount() - 1;
        // The last row belongs to the short (over) pair, yet the whole day has to open from it.
        LedgerWindow::instance()->editTransaction(QStringLiteral("Cash"), row, QStringLiteral("5/8/2026"),
                                                  ref);
        Receipts* back = Receipts::existing();
        QVERIFY(back);
        QVERIFY(back->EditFlag);
        QCOMPARE(back->PostButton->text(), QStringLiteral("Replace"));
        // isVisibleTo asks whether the button would show with its form, so the answer does not
        // hang on the form being on screen.
        QVERIFY(back->DeleteButton->isVisibleTo(back));
        QCOMPARE(back->Entry->rowCount(), 2);
        QVERIFY(back->Entry->cellCheck(0));
        QCOMPARE(back->PettyCash->rowCount(), 1);
        QCOMPARE(back->Deposit->text(), QStringLiteral("200.00"));
        // The same beginning cash as before posting, although the day's own rows are now in the
        // journal.
        QCOMPARE(back->PrevCash->text(), QStringLiteral("320.00"));
        // The count comes back from the rows: 340.00 expected less the 5.00 posted as short.
        QCOMPARE(back->EndCash->text(), QStringLiteral("335.00"));
        QCOMPARE(back->ShortOver->text(), QStringLiteral("5.00"));
        QVERIFY(!back->Changed);

        // An unchanged form replaces nothing.
        const QStringList before = rowsOf(book().Retail);
        // The first posting set the flag, so it is cleared to show that pressing Replace without a
        // change leaves the book untouched.
        LedgerWindow::instance()->setChanged(false);
        click(back, QStringLiteral("PostButton"));
        spin();
        QCOMPARE(rowsOf(book().Retail), before);
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    void replaceByTheKeptIdentity() {
        Receipts* r = day();
        click(r, QStringLiteral("PostButton"));
        spin();
        // The date and reference given here are kept as the entry's identity, and the fields may
        // then be changed freely.
        Receipts* back = Receipts::openForReplace(QStringLiteral("5/8/2026"), QStringLiteral("51"));
        // The identity moves: the rows of the kept one go, the new ones carry the new.
        back->Reference->setText(QStringLiteral("60"));
        // The second item goes from 50.00 to 70.00, so the balance check below runs on new
        // amounts.
        back->Entry->setCell(1, 2, QStringLiteral("70.00"));
        back->totalForm();
        back->checkForBlanks();
        click(back, QStringLiteral("PostButton"));
        spin();
        // Both journals are searched: a deposit left under the old reference would take its 200.00
        // out of the drawer twice.
        QVERIFY(book().findEntry(book().Retail, {"5/8/2026", "51", "Cash"}).isEmpty());
        QVERIFY(book().findEntry(book().Cash, {"5/8/2026", "51", "Cash"}).isEmpty());
        // Two items, the cash taken and the two rows of the paid-out. Nothing is short, so there
        // is no pair for that.
        QCOMPARE(book().findEntry(book().Retail, {"5/8/2026", "60", "Cash"}).size(), 5);
        QCOMPARE(book().findEntry(book().Cash, {"5/8/2026", "60", "Cash"}).size(), 1);
        QVERIFY(balanced(book().Retail));

        // Moving onto an identity in use asks first; Cancel keeps both.
        Receipts* again = Receipts::openForReplace(QStringLiteral("5/8/2026"), QStringLiteral("60"));
        // 5/1 with reference 50 is the opening float from init, another entry altogether.
        again->DateField->setText(QStringLiteral("5/1/2026"));
        again->Reference->setText(QStringLiteral("50"));
        answerNext(QStringLiteral("CancelButton"));
        // postEntry gives true after Cancel as well, so the rows, not the result, tell whether
        // anything moved.
        QVERIFY(again->postEntry());
        // The queued Cancel was used, so the question did come up.
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(book().findEntry(book().Retail, {"5/8/2026", "60", "Cash"}).size(), 5);
        QCOMPARE(book().findEntry(book().Retail, {"5/1/2026", "50", "Cash"}).size(), 2);
    }

    // The date of the identity is a day, however it is typed: the duplicate question,
    // the re-opening and Delete all find the day's entry.
    void theSameDayTypedAnotherWay() {
        // Posted by a direct call, which leaves out the button but does the same work on the
        // journals.
        QVERIFY(day()->postEntry());
        const QStringList posted = rowsOf(book().Retail);
        // A form for the day before, so that the clash with the posted day comes only from the
        // date and reference typed next.
        Receipts* r = day(QStringLiteral("5/7/2026"));
        // A two-digit year; compared as text it would differ from "5/8/2026" and the entry would
        // be posted twice.
        r->DateField->setText(QStringLiteral("5/8/26"));
        r->Reference->setText(QStringLiteral("51"));
        r->Entry->setCell(1, 2, QStringLiteral("70.00"));
        r->totalForm();
        QString asked;
        whenModal([&asked](QWidget* d) {
            asked = labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("CancelButton"));
        });
        QVERIFY(r->postEntry());
        QCOMPARE(asked, QStringLiteral("This entry already exists."));
        // Cancel has changed nothing: the 70.00 is only on the form.
        QCOMPARE(rowsOf(book().Retail), posted);
        // OK lets the new entry take the place of the old one.
        answerNext(QStringLiteral("OKButton"));
        QVERIFY(r->postEntry());
        // Five rows, not ten, so the old entry was removed before the new one was written.
        QCOMPARE(book().findEntry(book().Retail, {"5/8/2026", "51", "Cash"}).size(), 5);
        QCOMPARE(book().findEntry(book().Cash, {"5/8/2026", "51", "Cash"}).size(), 1);
        closeSalesWindows();

        // Leading zeros are a third way to write the same day.
        Receipts* back = Receipts::openForReplace(QStringLiteral("05/08/2026"), QStringLiteral("51"));
        QCOMPARE(back->Entry->rowCount(), 2);
        // The 70.00 shows that it is the second entry that was found.
        QCOMPARE(back->Entry->cell(1, 2), QStringLiteral("70.00"));
        QVERIFY(back->deleteEntry());
        QVERIFY(book().findEntry(book().Retail, {"5/8/2026", "51", "Cash"}).isEmpty());
        QVERIFY(book().findEntry(book().Cash, {"5/8/2026", "51", "Cash"}).isEmpty());
        // Only the four rows from init remain.
        QCOMPARE(rowsOf(book().Retail).size(), 4);
    }

    // A day without a deposit keeps its short (over) through a replace.
    void replaceWithoutDeposit() {
        Receipts* r = day();
        type(r->Deposit, QStringLiteral("0"));
        // With nothing deposited the expected cash is 570.00 - 30.00 = 540.00, so a count of
        // 530.00 is 10.00 short.
        type(r->EndCash, QStringLiteral("530"));
        QCOMPARE(r->ShortOver->text(), QStringLiteral("10.00"));
        QVERIFY(r->postEntry());
        // A deposit of zero writes no row at all, so re-opening cannot rely on finding one in the
        // Cash journal.
        QVERIFY(book().findEntry(book().Cash, {"5/8/2026", "51", "Cash"}).isEmpty());
        Receipts* back = Receipts::openForReplace(QStringLiteral("5/8/2026"), QStringLiteral("51"));
        QCOMPARE(back->ShortOver->text(), QStringLiteral("10.00"));
        // Paying out 10.00 less raises the expected cash to 550.00, which must not turn into a
        // larger short.
        back->PettyCash->setCell(0, 2, QStringLiteral("20.00"));
        back->totalForm();
        back->checkForBlanks();
        QVERIFY(back->postEntry());
        const QList<int> rows = book().findEntry(book().Retail, {"5/8/2026", "51", "Cash"});
        // Two items, the cash taken, the paid-out pair and the short pair.
        QCOMPARE(rows.size(), 7);
        // The sixth row is the debit for the short, still 10.00.
        QCOMPARE(book().Retail->cell(rows.at(5), Journal::Debit), QStringLiteral("10.00"));
        QVERIFY(balanced(book().Retail));
    }

    void clearedDeposit() {
        Receipts* r = day();
        click(r, QStringLiteral("PostButton"));
        spin();
        // The deposit was posted last, so its row is the last one of the journal.
        const int bankRow = book().Cash->rowCount() - 1;
        // A ticked row in the Cash journal is a deposit the bank has confirmed.
        book().Cash->setChecked(bankRow, true);
        Receipts* back = Receipts::openForReplace(QStringLiteral("5/8/2026"), QStringLiteral("51"));
        // The amount can no longer be changed and the entry cannot be deleted, as either would
        // undo something the bank already has.
        QVERIFY(!back->Deposit->isEnabled());
        QVERIFY(!back->DeleteButton->isEnabled());
        // Delete is refused while the deposit is cleared.
        QString notice;
        catchNotice(&notice);
        // Called past the disabled button: the method has to refuse by itself.
        QVERIFY(!back->deleteEntry());
        QCOMPARE(notice, QStringLiteral("This entry's deposit has been cleared with the bank."));
        QCOMPARE(book().findEntry(book().Retail, {"5/8/2026", "51", "Cash"}).size(), 5);
        // A replace keeps the cleared mark.
        back->Entry->setCell(0, 2, QStringLiteral("210.00"));
        back->totalForm();
        back->checkForBlanks();
        // Replacing is still allowed while the deposit stays the same; here only an item changes,
        // from 200.00 to 210.00.
        QVERIFY(back->postEntry());
        const QList<int> rows = book().findEntry(book().Cash, {"5/8/2026", "51", "Cash"});
        QCOMPARE(rows.size(), 1);
        // The replace writes its rows anew, so the tick has to be carried over to the new deposit
        // row.
        QVERIFY(book().Cash->checked(rows.first()));
    }

    void deleteByTheKeptIdentity() {
        Receipts* r = day();
        click(r, QStringLiteral("PostButton"));
        spin();
        // Taken with the day posted, so it includes the deposit.
        const Money balanceBefore = book().cashBalance();
        Receipts* back = Receipts::openForReplace(QStringLiteral("5/8/2026"), QStringLiteral("51"));
        // The fields say another day; the entry kept at opening is the one removed.
        back->DateField->setText(QStringLiteral("5/1/2026"));
        back->Reference->setText(QStringLiteral("50"));
        // The button asks before it deletes; the direct calls of deleteEntry in other cases queue
        // no such answer.
        answerNext(QStringLiteral("OKButton"));
        click(back, QStringLiteral("DeleteButton"));
        spin();
        QVERIFY(!Receipts::existing());
        QVERIFY(book().findEntry(book().Retail, {"5/8/2026", "51", "Cash"}).isEmpty());
        QVERIFY(book().findEntry(book().Cash, {"5/8/2026", "51", "Cash"}).isEmpty());
        // The float has the date and reference now in the fields, and it must not be the one that
        // goes.
        QCOMPARE(book().findEntry(book().Retail, {"5/1/2026", "50", "Cash"}).size(), 2);
        // Removing the day takes its deposit of 200.00 off the balance again.
        QCOMPARE(book().cashBalance(), balanceBefore - readAmount(u"200"));

        // Nothing left to delete: said, and nothing changes.
        Receipts* gone = Receipts::openForReplace(QStringLiteral("5/8/2026"), QStringLiteral("51"));
        QString notice;
        catchNotice(&notice);
        // Opening an entry that no longer exists still gives a form; it is Delete that finds
        // nothing and reports it by its result and a notice.
        QVERIFY(!gone->deleteEntry());
        QCOMPARE(notice, QStringLiteral("This entry was not found in the journal."));
    }

    void refusals() {
        Receipts* r = day();
        // The field takes the negative amount, and the refusal comes at posting, before a row is
        // written.
        type(r->Deposit, QStringLiteral("-5"));
        QString notice;
        catchNotice(&notice);
        QVERIFY(!r->postEntry());
        QCOMPARE(notice, QStringLiteral("The deposit cannot be less than zero."));
        QVERIFY(Receipts::existing());
        // Just the rows from init.
        QCOMPARE(book().Retail->rowCount(), 4);
    }

    void taxableTickChangesTheBook() {
        Receipts* r = day();
        LedgerWindow::instance()->setChanged(false);
        // The tick is set by code, and the signal emitted after it stands for the user's click, to
        // which the form responds.
        r->Entry->setCellCheck(1, true);
        Q_EMIT r->Entry->model()->checkToggled(1);
        // No posting was needed: the tick itself counts as a change of the book.
        QVERIFY(LedgerWindow::instance()->Changed);
        // Both items are taxable now: 200.00 + 50.00.
        QCOMPARE(r->TaxableSales->text(), QStringLiteral("250.00"));
        // The tick is kept on the account in the chart, not on the single line of the day.
        QVERIFY(book().chart->checked(book().findAccount(QStringLiteral("110"))));
    }

    void closingQuestion() {
        Receipts* r = day();
        QVERIFY(r->Changed);
        // Queued before close(), which does not return until the question is answered.
        closeNextByCloseBox();
        r->close();
        spin();
        // The question's close box is Cancel: the form stays.
        QVERIFY(Receipts::existing());
        // Nothing typed was lost either.
        QCOMPARE(r->Entry->rowCount(), 2);
    }

    void productDropped() {
        Receipts* r = day();
        QString description, account, caption;
        // The texts are read while the dialog is open, and Cancel then leaves the day as it was.
        whenModal([&](QWidget* d) {
            auto* e = qobject_cast<InvEntry*>(d);
            description = e->Description->currentText();
            account = e->Account->currentText();
            caption = e->StaticText3->text();
            click(d, QStringLiteral("CancelButton"));
        });
        // The payload holds its kind, then product, price, cost, income account and purchase
        // account, parted by tabs. The caller owns the data, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(
            makeDragData(QStringLiteral("fromPriceList\tCoffee beans\t12.50\t8.00\t4010\t130")));
        QVERIFY(r->dropData(data.get()));
        spin();
        QCOMPARE(description, QStringLiteral("Coffee beans"));
        // A receipt is a sale, so the income account 4010 is taken and not the purchase account
        // 130.
        QCOMPARE(account, QStringLiteral("4010"));
        QCOMPARE(caption, QStringLiteral("Amount:"));
        // Another kind of payload, or plain text, opens nothing.
        std::unique_ptr<QMimeData> other(makeDragData(QStringLiteral("fromJobList\t77")));
        // The program's own payloads are all accepted here, but one of another kind opens no
        // dialog.
        QVERIFY(r->dropData(other.get()));
        QMimeData plain;
        plain.setText(QStringLiteral("fromPriceList\tTea\t1\t1\t4010\t130"));
        // The text reads just like a payload, but it did not come as the program's own drag data,
        // so the drop is turned down.
        QVERIFY(!r->dropData(&plain));
        QCOMPARE(pendingModalActions(), 0);
    }

    void rowColours() {
        Receipts* r = day();
        r->show();
        spin();
        // A selected row would show the highlight in place of its stripe.
        r->Entry->clearSelection();
        const QImage shot = r->Entry->viewport()->grab().toImage();
        const int rowHeight = r->Entry->rowHeight(0);
        // Close to the right end of the first column, and 4 pixels below the top of a row, so that
        // short texts do not cover the spot.
        const int x = r->Entry->columnWidth(0) - 6;
        // Stripes with the colour preferences off, below the last item too.
        QCOMPARE(QColor(shot.pixel(x, 4)), QColor(242, 234, 211));
        QCOMPARE(QColor(shot.pixel(x, rowHeight + 4)), QColor(Qt::white));
        // The day has two items, so this third row is empty space that still carries on the
        // stripes.
        QCOMPARE(QColor(shot.pixel(x, 2 * rowHeight + 4)), QColor(242, 234, 211));
    }

    void menus() {
        Receipts* r = day();
        auto* bar = qobject_cast<MainMenuBar*>(r->menuWidget());
        QVERIFY(bar);
        // All four are switched off first, so one that is on afterwards was switched on by the
        // form.
        for (const char* name : {"FilePrint", "FilePageSetup", "FileSave", "LedgerInfo"})
            bar->item(QString::fromLatin1(name))->setEnabled(false);
        // The book is clean while the form itself has unsaved entries, which is what tells the two
        // apart for Save.
        LedgerWindow::instance()->setChanged(false);
        r->menuBarSelected(*bar);
        QVERIFY(bar->item(QStringLiteral("FilePrint"))->isEnabled());
        QVERIFY(bar->item(QStringLiteral("FilePageSetup"))->isEnabled());
        QVERIFY(bar->item(QStringLiteral("LedgerInfo"))->isEnabled());
        // Save follows the book, not the form.
        QVERIFY(!bar->item(QStringLiteral("FileSave"))->isEnabled());
    }

    void report_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        // The number applies to each of the two lists: 3 sales and 3 paid-outs are added to those
        // of the day, then 80 of each.
        QTest::newRow("one page") << 3 << 1;
        QTest::newRow("long lists") << 80 << 4;
    }
    void report() {
        QFETCH(int, items);
        QFETCH(int, pages);
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("receipts.pdf")));
        LedgerWindow::instance()->entityData = QStringLiteral("Tarn Hardware\t1 Main St");
        Receipts* r = day();
        for (int i = 0; i < items; ++i) {
            r->Entry->addRow({QStringLiteral("Counter sale %1").arg(i), "4020", "10.00", "Services", ""});
            r->PettyCash->addRow({QStringLiteral("Stamps %1").arg(i), "620", "1.00"});
        }
        // The rows went in by code, so the totals that the report prints are worked out here.
        r->totalForm();
        QVERIFY(r->printForm());
        QCOMPARE(pdf.fonts(), QStringList{QStringLiteral("LiberationSerif")});
        QCOMPARE(pdf.pageCount(), pages);
        const QString text = pdf.text();
        QVERIFY(text.contains(QStringLiteral("Cash Sales & Collections Report")));
        // The title stands once on each page.
        QCOMPARE(text.count(QStringLiteral("Cash Sales & Collections Report")), pages);
        // Every page of more than one carries its number; a page alone carries none.
        QCOMPARE(pdf.unnumberedPages(), pages > 1 ? QList<int>() : QList<int>{1});
    }

    // Long descriptions and titles go on over further lines of their columns, whole;
    // a row's lines stay together on one page, under the list's headings.
    void reportWrapsLongTexts_data() {
        QTest::addColumn<int>("items");
        QTest::newRow("one page") << 3;
        QTest::newRow("over pages") << 40;
    }
    void reportWrapsLongTexts() {
        QFETCH(int, items);
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("receipts.pdf")));
        Receipts* r = day();
        // This text, the title and the one for the stamps are each too long for one line of their
        // column.
        const QString sale =
            QStringLiteral("Counter sale of assorted garden tools, seed packets and fertilizer");
        const QString title = QStringLiteral("Garden Centre Sales of the Northern Valley Branch");
        const QString stamps = QStringLiteral("Stamps and envelopes for the quarterly customer mailing");
        for (int i = 0; i < items; ++i) {
            r->Entry->addRow({sale, "4020", "10.00", title, ""});
            r->PettyCash->addRow({stamps, "620", "1.00"});
        }
        r->totalForm();
        QVERIFY(r->printForm());
        const QString text = pdf.text();
        // U+2026 is the ellipsis, the mark a text cut to fit its column would end with.
        QVERIFY(!text.contains(QChar(0x2026)));
        // Line breaks and runs of blanks become single blanks, so a text spread over lines can be
        // searched.
        const QString words = text.simplified();
        // Each is the last word of its text, so finding it once per item shows that no text lost
        // its end.
        for (const QString& word :
             {QStringLiteral("fertilizer"), QStringLiteral("Branch"), QStringLiteral("mailing")})
            QCOMPARE(words.count(word), items);
        // Every page that goes on with a list starts it with the list's headings.
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        // Form feeds part the pages in the text. The first page is skipped, as only later ones go
        // on with a list.
        for (qsizetype p = 1; p < pages.size(); ++p) {
            const QString page = pages.at(p).simplified();
            // indexOf gives -1 for a text that is not there, which would win as the smallest; the
            // page's length is put in its place. With a sale at 120 and no stamps on a page of
            // 900, the first row is at 120.
            const qsizetype firstRow = std::min(page.indexOf(QStringLiteral("Counter sale")) < 0
                                                    ? page.size()
                                                    : page.indexOf(QStringLiteral("Counter sale")),
                                                page.indexOf(QStringLiteral("Stamps and")) < 0
                                                    ? page.size()
                                                    : page.indexOf(QStringLiteral("Stamps and")));
            QVERIFY(page.indexOf(QStringLiteral("Description")) >= 0);
            // The headings have to come before the first row, not merely be somewhere on the page.
            QVERIFY(page.indexOf(QStringLiteral("Description")) < firstRow);
        }
    }

    // A counter sale of an item prints as the user typed it, its quantity and price in
    // words after it, never the posted "description-quantity-price" text.
    void reportPrintsItemsInWords() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("receipts-items.pdf")));
        Receipts* r = day();
        // The name has a comma and blanks, and the quantity 1.0 must print as plain 1.
        r->Entry->addRow({"Counter sale, programmable thermostat-1.0-249.99", "4020", "249.99", "Sales", ""});
        r->Entry->addRow({"Hose-2.5-10.00", "4020", "25.00", "Sales", ""});
        r->totalForm();
        QVERIFY(r->printForm());
        const QString text = pdf.text().simplified();
        // The long item goes on over a second line of its column.
        QVERIFY2(text.contains(QStringLiteral("Counter sale, programmable thermostat")), qPrintable(text));
        // Looked for apart from the name, because the item wraps and other cells of its first line
        // may come between the two.
        QVERIFY(text.contains(QStringLiteral("(1 at 249.99)")));
        QVERIFY(text.contains(QStringLiteral("Hose (2.5 at 10.00)")));
        // The quantity in the middle of the posted text would give it away if it were printed as
        // stored.
        QVERIFY(!text.contains(QStringLiteral("-1.0-")));
    }

    // ------------------------------------------------------------ the paid-out dialog

    void paidOutAdds() {
        Receipts* r = day();
        // Stands for the user: it fills the fields once the dialog is open and presses Add.
        whenModal([](QWidget* d) {
            auto* p = qobject_cast<PaidOut*>(d);
            p->ExpDescription->setText(QStringLiteral("Post office"));
            p->ExpAcct->setText(QStringLiteral("630"));
            p->ExpTitle->setText(QStringLiteral("Postage"));
            p->ExpAmount->setText(QStringLiteral("12.5"));
            click(p, QStringLiteral("ExpAdd"));
        });
        // Returns when the dialog has closed, so the new row can be checked right after.
        r->BevelButton3_Pressed();
        spin();
        QCOMPARE(r->PettyCash->rowCount(), 2);
        // The 12.5 typed is stored with two decimals.
        QCOMPARE(r->PettyCash->cell(1, 2), QStringLiteral("12.50"));
        // 30.00 from the day and 12.50 from the new item.
        QCOMPARE(r->Purchases->text(), QStringLiteral("42.50"));
        // The new account waits for the day's posting, which asks about it first: Cancel
        // keeps the day open, Create adds the account under the title typed.
        QVERIFY(book().findAccount(QStringLiteral("630")) < 0);
        type(r->EndCash, QStringLiteral("335"));
        // The result is filled in when the question comes, so it is read only after the click and
        // spin().
        auto asked = answerNewAccount(QStringLiteral("CancelButton"));
        click(r, QStringLiteral("PostButton"));
        spin();
        QCOMPARE(*asked, QStringLiteral("The account 630 \"Postage\" does not exist. Create it?|Cancel"));
        // The same form, still open, so the count and all items are there for the second try.
        QCOMPARE(Receipts::existing(), r);
        QVERIFY(book().findAccount(QStringLiteral("630")) < 0);
        // Posting again asks again, so a new answer is needed each time.
        asked = answerNewAccount(QStringLiteral("OKButton"));
        click(r, QStringLiteral("PostButton"));
        spin();
        QVERIFY(!Receipts::existing());
        const int row = book().findAccount(QStringLiteral("630"));
        QVERIFY(row >= 0);
        // Column 1 of the chart is the title.
        QCOMPARE(book().chart->cell(row, 1), QStringLiteral("Postage"));
        QVERIFY(rowsOf(book().Retail).contains(QStringLiteral("51 630 12.50/")));
    }

    // A day's item on an account the chart lacks waits for the day's posting as a paid-out
    // does: the item dialog leaves the chart alone, the posting asks.
    void itemOnANewAccountAsksAtThePosting() {
        Receipts* r = day();
        whenModal([](QWidget* d) {
            auto* e = qobject_cast<InvEntry*>(d);
            // The product and account fields are combo boxes; setEditText puts in a text that need
            // not be among their choices.
            e->Description->setEditText(QStringLiteral("Catering"));
            e->Amount->setText(QStringLiteral("40"));
            e->Account->setEditText(QStringLiteral("4030"));
            e->setTitleText(QStringLiteral("Catering Sales"));
            click(e, QStringLiteral("AddButton"));
        });
        r->BevelButton1_Pressed();
        spin();
        QCOMPARE(r->Entry->rowCount(), 3);
        // Negative means that the chart has no such account, so adding the item did not create it.
        QVERIFY(book().findAccount(QStringLiteral("4030")) < 0);
        // Expected are 320.00 + 290.00 - 30.00 - 200.00 = 380.00, so the day is 5.00 short; the
        // question comes up all the same.
        type(r->EndCash, QStringLiteral("375"));
        auto asked = answerNewAccount(QStringLiteral("CancelButton"));
        click(r, QStringLiteral("PostButton"));
        spin();
        QCOMPARE(*asked,
                 QStringLiteral("The account 4030 \"Catering Sales\" does not exist. Create it?|Cancel"));
        QCOMPARE(Receipts::existing(), r);
        QVERIFY(book().findAccount(QStringLiteral("4030")) < 0);
        asked = answerNewAccount(QStringLiteral("OKButton"));
        click(r, QStringLiteral("PostButton"));
        spin();
        QVERIFY(!Receipts::existing());
        const int row = book().findAccount(QStringLiteral("4030"));
        // Created only after OK, and under the title typed in the item dialog.
        QVERIFY(row >= 0);
        QCOMPARE(book().chart->cell(row, 1), QStringLiteral("Catering Sales"));
    }

    void paidOutChanges() {
        Receipts* r = day();
        // A second line makes it visible whether the change lands on the selected line or on
        // another.
        r->PettyCash->addRow({"Stamps", "630", "4.00"});
        r->PettyCash->setListIndex(0);
        // Typing never takes a hand-over left from another drag.
        App::instance()->aDropItem = QStringLiteral("fromAccountChart\t110\tReceivables");
        whenModal([](QWidget* d) {
            auto* p = qobject_cast<PaidOut*>(d);
            // The same button adds or changes; its text shows that the dialog opened on an
            // existing line.
            QCOMPARE(p->ExpAdd->text(), QStringLiteral("Change"));
            QCOMPARE(p->ExpDescription->text(), QStringLiteral("Window cleaner"));
            // Typed while the hand-over slot still holds account 110. The 640 must stay, though
            // 110 would be refused here.
            p->ExpAcct->setText(QStringLiteral("640"));
            p->ExpTitle->setText(QStringLiteral("Cleaning"));
            p->ExpAmount->setText(QStringLiteral("35"));
            click(p, QStringLiteral("ExpAdd"));
        });
        r->BevelButton6_Pressed();
        spin();
        // Still two lines: the change went into the selected one and no line was added.
        QCOMPARE(r->PettyCash->rowCount(), 2);
        QCOMPARE(r->PettyCash->cell(0, 1), QStringLiteral("640"));
        QCOMPARE(r->PettyCash->cell(0, 2), QStringLiteral("35.00"));
        QCOMPARE(r->PettyCash->cell(1, 0), QStringLiteral("Stamps"));
        // 35.00 + 4.00.
        QCOMPARE(r->Purchases->text(), QStringLiteral("39.00"));
        QVERIFY(r->Changed);
        // The payee looks up the account last used for it.
        addRow(book().Retail, "5/3/2026", "Window cleaner", "9", "650", "5.00", "", "Cash");
        // The dialog is opened directly here, without a queued action, so its fields can be set
        // from the case itself.
        PaidOut* p = PaidOut::instance();
        p->ExpDescription->setText(QStringLiteral("Window cleaner"));
        // 650 is what the journal has for this payee; the 640 given to it above is only on the
        // form and not posted.
        QCOMPARE(p->ExpAcct->text(), QStringLiteral("650"));
        p->close();
    }

    void paidOutRefusals_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("notice");
        // An amount of exactly zero is refused just like a negative one.
        QTest::newRow("zero") << "630"
                              << "0"
                              << "Enter an amount above zero.";
        QTest::newRow("below zero") << "630"
                                    << "(5.00)"
                                    << "Enter an amount above zero.";
        // 609 takes the short (over) that the form works out and posts by itself, so it cannot be
        // entered as a paid-out.
        QTest::newRow("short (over)")
            << "609"
            << "5"
            << "You're entering an account that is not used for this part of the form.";
        QTest::newRow("asset") << "102"
                               << "5"
                               << "You're entering an account that is not used for this part of the form.";
    }
    void paidOutRefusals() {
        QFETCH(QString, account);
        QFETCH(QString, amount);
        QFETCH(QString, notice);
        Receipts* r = day();
        QString shown;
        catchNotice(&shown);
        // Opened directly, so the one queued answer goes to the notice and not to the dialog.
        PaidOut* p = PaidOut::instance();
        p->ExpDescription->setText(QStringLiteral("Someone"));
        p->ExpAmount->setText(amount);
        p->ExpAcct->setText(account);
        p->ExpTitle->setText(QStringLiteral("Title"));
        // For an account of the wrong kind the notice has come by now, as the text was set; for a
        // wrong amount it comes from this call.
        p->ExpAdd_Pressed();
        spin();
        QCOMPARE(shown, notice);
        // Only the window cleaner of the day.
        QCOMPARE(r->PettyCash->rowCount(), 1);
        if (PaidOut* open = PaidOut::existing()) open->close();
    }

    // An account that is no number of class 1 to 9 is refused with the entry windows'
    // notice naming it; the dialog stays with what was typed and nothing joins the day or
    // the chart. Texts the form's own check refuses while typed never reach Add.
    // Every caption and field of the dialog whole, at the default and the largest text.
    void paidOutShowsWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void paidOutShowsWhole() {
        QFETCH(int, points);
        // Made before the form, so that the windows opened after it get this text size.
        const ScreenTextSize size(points);
        Receipts* r = day();
        // A starting text that cannot pass: if the dialog never opened, the list would not be
        // empty at the end.
        QStringList cut{QStringLiteral("not shown")};
        whenModal([&](QWidget* d) {
            auto* p = qobject_cast<PaidOut*>(d);
            QVERIFY(p);
            p->ExpDescription->setText(QStringLiteral("Hardware store"));
            p->ExpAcct->setText(QStringLiteral("630"));
            p->ExpAmount->setText(QStringLiteral("12.50"));
            p->ExpTitle->setText(QStringLiteral("Repairs"));
            keepPicture(p, QStringLiteral("paid-out-%1").arg(points));
            // Lists the texts that do not fit their widgets, so a failure names them.
            cut = cutTexts(p);
            click(p, QStringLiteral("Cancel"));
        });
        r->BevelButton3_Pressed();
        spin();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(cut, QStringList());
    }

    void paidOutAccountsOfNoClass_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("headline"); // empty: no notice
        QTest::addColumn<bool>("added");
        const QString noClass = QStringLiteral("Enter an account number of class 1 to 9.");
        const QString notHere =
            QStringLiteral("You're entering an account that is not used for this part of the form.");
        const QString control = QStringLiteral("Enter the account number without tabs or line breaks.");
        QTest::newRow("a tab") << "63\t0" << control << false;
        QTest::newRow("a line break") << "630\n" << control << false;
        QTest::newRow("another control character") << "63\x7f" << control << false;
        // A class digit, then any text a journal row keeps, is an account number.
        QTest::newRow("digits then letters") << "61A" << QString() << true;
        QTest::newRow("a blank inside") << "6 30" << QString() << true;
        QTest::newRow("a decimal point") << "6.30" << QString() << true;
        QTest::newRow("a hyphen") << "630-01" << QString() << true;
        // No class 0 exists, so the check made while typing refuses it before Add is pressed.
        QTest::newRow("leading zero, refused while typed") << "0110" << notHere << false;
        QTest::newRow("letters, refused while typed") << "Misc" << notHere << false;
        // Without an account Add does nothing and says nothing, and the dialog stays.
        QTest::newRow("empty") << "" << QString() << false;
        QTest::newRow("an expense account") << "630" << QString() << true;
        QTest::newRow("sales tax payable") << "220" << QString() << true;
    }
    void paidOutAccountsOfNoClass() {
        QFETCH(QString, account);
        QFETCH(QString, headline);
        QFETCH(bool, added);
        Receipts* r = day();
        // Counted beforehand to show that a refused account does not slip into the chart.
        const int chartRows = book().chart->rowCount();
        QStringList notice;
        bool stayed = false;
        QStringList kept;
        whenModal([&](QWidget* d) {
            auto* p = qobject_cast<PaidOut*>(d);
            QVERIFY(p);
            // Filled once this action has returned, so a notice finds the next one.
            QTimer::singleShot(0, p, [&, p] {
                p->ExpDescription->setText(QStringLiteral("Hardware store"));
                p->ExpAcct->setText(account);
                p->ExpAmount->setText(QStringLiteral("12.50"));
                // An account the chart knows may have brought its own title, which is then left as
                // it is.
                if (p->ExpTitle->text().isEmpty()) p->ExpTitle->setText(QStringLiteral("Repairs"));
                click(p, QStringLiteral("ExpAdd"));
                // Add closes the dialog only when the line was taken, so being visible still means
                // that it was refused.
                stayed = p->isVisible();
                // Read before Cancel closes the dialog.
                kept = QStringList{p->ExpDescription->text(), p->ExpAcct->text(), p->ExpAmount->text()};
                if (stayed) click(p, QStringLiteral("Cancel"));
            });
        });
        // Queued second: the first action is used up by the dialog itself and this one answers the
        // notice that comes on top of it.
        if (!headline.isEmpty()) answerRecording(QStringLiteral("OKButton"), &notice);
        r->BevelButton3_Pressed();
        spin();
        QCOMPARE(pendingModalActions(), 0);
        // value(0) gives an empty text when no notice was recorded, which is what the rows without
        // a headline expect.
        QCOMPARE(notice.value(0), headline);
        // Only the two notices that come from Add name the account in their second line; the one
        // that comes while typing does not, so it is left out here.
        if (headline.startsWith(QStringLiteral("Enter an account number")) ||
            headline.startsWith(QStringLiteral("Enter the account number")))
            QVERIFY2(notice.value(1).startsWith(QStringLiteral("The account \"") + account + u'"'),
                     qPrintable(notice.value(1)));
        QCOMPARE(stayed, !added);
        QCOMPARE(r->PettyCash->rowCount(), added ? 2 : 1);
        if (added) {
            // The account is kept exactly as typed, with its blank, point or hyphen.
            QCOMPARE(r->PettyCash->cell(1, 1), account);
            return;
        }
        // The dialog keeps the payee and the amount, and the account unless the form's
        // own check cleared it as it was typed.
        const bool clearedWhileTyped = headline.startsWith(QStringLiteral("You're"));
        // For "Misc" the account field is empty again, while for "63" and a tab it still holds the
        // text that was refused.
        QCOMPARE(kept, (QStringList{"Hardware store", clearedWhileTyped ? QString() : account, "12.50"}));
        QCOMPARE(book().chart->rowCount(), chartRows);
    }

    void paidOutDrops_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("refused");
        QTest::newRow("expense") << "620"
                                 << "620" << false;
        // A liability, yet allowed: sales tax can be paid out of the drawer.
        QTest::newRow("sales tax payable") << "220"
                                           << "220" << false;
        QTest::newRow("receivables") << "110"
                                     << "" << true;
    }
    void paidOutDrops() {
        QFETCH(QString, account);
        QFETCH(QString, kept);
        QFETCH(bool, refused);
        // The dialog works on the open form, so the day has to be there first.
        day();
        PaidOut* p = PaidOut::instance();
        QString shown;
        if (refused) catchNotice(&shown);
        // A stale hand-over slot is never taken for the drop's data.
        App::instance()->aDropItem = QStringLiteral("fromAccountChart\t4020\tServices");
        QMimeData* data =
            makeDragData(QStringLiteral("fromAccountChart\t") + account + QStringLiteral("\tDropped"));
        // The drop is accepted as the program's own even when its account is then refused; the
        // field and the notice show the difference.
        QVERIFY(p->dropData(data));
        // makeDragData leaves the data to its caller, who may delete it once the drop is done.
        delete data;
        spin();
        QCOMPARE(p->ExpAcct->text(), kept);
        QCOMPARE(!shown.isEmpty(), refused);
        // The old entry was not used, and it was also cleared so that no later drop can pick it
        // up.
        QVERIFY(App::instance()->aDropItem.isEmpty());
        // Plain text from elsewhere is no payload.
        QMimeData plain;
        plain.setText(QStringLiteral("fromAccountChart\t630\tPostage"));
        // The same text without the program's own format is turned down, and the field keeps what
        // it had.
        QVERIFY(!p->dropData(&plain));
        QCOMPARE(p->ExpAcct->text(), kept);
        p->close();
    }

    // Posting, replacing and deleting a day keep the product statistics where counting
    // the journals afresh puts them.
    void productStatisticsFollowTheDay_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("coffee");
        QTest::addColumn<QString>("tea");
        // 2 from the invoice and 4 from the day.
        QTest::newRow("post") << "post"
                              << "6.0"
                              << "";
        // The day's 4 become 1, so 2 + 1 = 3.
        QTest::newRow("replace") << "replace"
                                 << "3.0"
                                 << "";
        // The coffee falls back to the invoice's 2 and the 3 of tea start a record of their own.
        QTest::newRow("replace by another product") << "other product"
                                                    << "2.0"
                                                    << "3.0";
        // The 4 under the old date and reference are taken off even though the new entry stands
        // under others.
        QTest::newRow("replace under another identity") << "move"
                                                        << "3.0"
                                                        << "";
        QTest::newRow("post over an entry") << "overwrite"
                                            << "3.0"
                                            << "";
        // Only the invoice's 2 remain.
        QTest::newRow("delete") << "delete"
                                << "2.0"
                                << "";
    }
    void productStatisticsFollowTheDay() {
        QFETCH(QString, action);
        QFETCH(QString, coffee);
        QFETCH(QString, tea);
        // The same product sold on an invoice shares its record with the day's sales.
        addRow(book().Sales, "5/3/2026", "Coffee beans-2-50.00", "40", "4010", "", "100.00", "Sales");
        addRow(book().Sales, "5/3/2026", "Harbour Supply", "40", "110", "100.00", "", "Sales");
        // Rows added by hand are counted here, so the postings below start from correct figures.
        LedgerWindow::instance()->updatePriceList();
        QCOMPARE(soldAt("Coffee beans", "50.00"), QStringLiteral("2.0"));

        Receipts* r = day();
        QVERIFY(r->postEntry());
        // The records kept up to date by posting are compared with a count made afresh from the
        // journals.
        QCOMPARE(countedRecords(book().products), countedRecords(tallyProducts(book())));
        // Opens the posted day and cuts the coffee from 4 to 1, changing the description and the
        // amount together: the quantity is read from the first, the journal row gets the second.
        auto reopened = [] {
            Receipts* back = Receipts::openForReplace(QStringLiteral("5/8/2026"), QStringLiteral("51"));
            back->Entry->setCell(0, 0, QStringLiteral("Coffee beans-1-50.00"));
            back->Entry->setCell(0, 2, QStringLiteral("50.00"));
            return back;
        };
        auto post = [](Receipts* w) {
            w->totalForm();
            w->checkForBlanks();
            QVERIFY(w->postEntry());
        };
        if (action == u"replace") {
            post(reopened());
        } else if (action == u"other product") {
            Receipts* back = reopened();
            // Overwrites the coffee line prepared by reopened(), so no coffee is left in the day.
            back->Entry->setCell(0, 0, QStringLiteral("Tea-3-5.00"));
            back->Entry->setCell(0, 2, QStringLiteral("15.00"));
            post(back);
        } else if (action == u"move") {
            Receipts* back = reopened();
            back->DateField->setText(QStringLiteral("5/9/2026"));
            back->Reference->setText(QStringLiteral("61"));
            post(back);
        } else if (action == u"overwrite") {
            // Closing first makes sure that the next form is a new one, with no kept entry to
            // replace.
            closeSalesWindows();
            Receipts* w = Receipts::blankOpening(QDate(2026, 5, 8));
            // The next free number would be another; 51 is set by hand so that it meets the posted
            // day.
            w->Reference->setText(QStringLiteral("51"));
            w->Entry->addRow({"Coffee beans-1-50.00", "4010", "50.00", "Product Sales", ""}, true);
            // The answer to the question whether to replace the entry that is already there.
            answerNext(QStringLiteral("OKButton"));
            post(w);
            QCOMPARE(pendingModalActions(), 0);
        } else if (action == u"delete") {
            QVERIFY(
                Receipts::openForReplace(QStringLiteral("5/8/2026"), QStringLiteral("51"))->deleteEntry());
        }
        // Checked again after the action, since taking the old quantities off is the step at which
        // the two could drift apart.
        QCOMPARE(countedRecords(book().products), countedRecords(tallyProducts(book())));
        QCOMPARE(soldAt("Coffee beans", "50.00"), coffee);
        // An empty text means that there is no record of tea at all, not one with a count of zero.
        QCOMPARE(soldAt("Tea", "5.00"), tea);
    }
};

KESTOL_TEST(ReceiptsPostingTest)
#include "ReceiptsPostingTest.moc"
