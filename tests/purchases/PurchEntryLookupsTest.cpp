/*
 * Exercises the look-ups and conversions of the dialog for a single purchase line. Descriptions
 * typed there are matched against earlier rows of the purchases journal, titles against the chart,
 * and both can fill in the account. init() therefore fills the chart and the journal before it
 * opens a purchase and then the line dialog in front of it. Later tests cover the quantity split,
 * the job carried from one line to the next and text handed over by a drop. Edits have side
 * effects on other fields, so the order in which a test sets them matters.
 */
#include "PurchaseFixture.h"

#include "app/App.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/PurchEntry.h"
#include "purchases/Purchase.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace purchasetest;

namespace {
// Appends a journal row as a booked purchase would leave it. Date, reference and amount are the
// same in each row, so the order of adding decides which row counts as the latest.
void addPurchaseRow(const QString& description, const QString& account, const QString& title) {
    JnlBox* purchases = LedgerWindow::instance()->Purchases;
    // Starts with one empty string per column, so the columns not set below are blank and the enum
    // values are valid indexes.
    QStringList cells(purchases->cellCount());
    cells[JnlBox::Date] = QStringLiteral("3/1/2026");
    cells[JnlBox::Description] = description;
    cells[JnlBox::Ref] = QStringLiteral("P1");
    cells[JnlBox::Acct] = account;
    cells[JnlBox::Debit] = QStringLiteral("25.00");
    cells[JnlBox::Jnl] = QStringLiteral("Purch");
    cells[JnlBox::Title] = title;
    purchases->addRow(cells, false);
}

// The entries as the drop-down offers them, in order, so a comparison also catches duplicates and
// wrong sorting.
QStringList menuRows(const QComboBox* box) {
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

// The colour tells a completed title from a typed one: blue (80, 80, 255) after a completion,
// black otherwise.
QColor titleColour(const PurchEntry* d) {
    return d->TitleField->palette().color(QPalette::Text);
}

// Types into the title field as the user does, each key moving the insertion point.
void typeTitle(PurchEntry* d, const QString& keys) {
    d->TitleField->setFocus();
    QTest::keyClicks(d->TitleField, keys);
}
} // namespace

// Each test function and data row gets the dialog newly opened by init(); cleanup() closes it
// together with its purchase.
class PurchEntryLookupsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        // "Office Equipment" and "Office Supplies" share a long start, which the completion tests
        // use. 5020, 5030 and 5040 are left out, so their titles can only be found in the journal
        // rows.
        freshBook({{"1500", "Office Equipment"},
                   {"6100", "Office Supplies"},
                   {"5010", "Goods Purchases"},
                   {"201", "Accounts Payable"}});
        // A description is a name, a quantity and a unit price joined by hyphens: here 10 widgets
        // at 2.50.
        addPurchaseRow(QStringLiteral("Widget-10-2.50"), QStringLiteral("5010"),
                       QStringLiteral("Goods Purchases"));
        addPurchaseRow(QStringLiteral("Washer-100-0.05"), QStringLiteral("5020"), QStringLiteral("Supplies"));
        // The same item as the first row, in lower case and with another account. It is the later
        // one, so 5030 must win over 5010.
        addPurchaseRow(QStringLiteral("widget-5-3.00"), QStringLiteral("5030"), QStringLiteral("Parts"));
        addPurchaseRow(QStringLiteral("Nut-Bolt-5-1.00"), QStringLiteral("5040"),
                       QStringLiteral("Fasteners"));
        addPurchaseRow(QStringLiteral("Acme Supply"), QStringLiteral("201"),
                       QStringLiteral("Accounts Payable"));
        // The purchase comes first because the dialog edits a line of it and takes the proposed
        // job from it.
        Purchase::blankOpening(QDate(2026, 3, 14));
        showInFront(PurchEntry::instance());
    }
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closePurchaseWindows();
    }

    void itemTypeAhead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("title");
        // "w" matches three rows but two names: "Widget" and "widget" count as one, shown in the
        // spelling of the first row. The names come sorted, not in the order bought.
        QTest::newRow("one letter, each name once") << "w" << QStringList{"Washer", "Widget"} << ""
                                                    << "";
        // The whole name, in either case, brings up account and title. The row added last gives
        // 5030 and Parts, while the offered spelling is still that of the older row.
        QTest::newRow("a whole name, its latest row") << "widget" << QStringList{"Widget"} << "5030"
                                                      << "Parts";
        // The name is still offered once the user goes on to type a quantity, but the text is no
        // longer the name itself, so no account is filled in.
        QTest::newRow("typed on past the name") << "Widget-1" << QStringList{"Widget"} << ""
                                                << "";
        // A name is read from the right: its own hyphens stay in it.
        QTest::newRow("a name with a hyphen") << "nut" << QStringList{"Nut-Bolt"} << ""
                                              << "";
        // Taking 1.00 and 5 off the right end of "Nut-Bolt-5-1.00" leaves "Nut-Bolt". Splitting at
        // the first hyphen would give "Nut".
        QTest::newRow("that name whole") << "Nut-Bolt" << QStringList{"Nut-Bolt"} << "5040"
                                         << "Fasteners";
        // Without hyphens the whole description is the name. As "Ac" is just its beginning, the
        // account stays empty.
        QTest::newRow("a row without quantity and price") << "Ac" << QStringList{"Acme Supply"} << ""
                                                          << "";
        QTest::newRow("nothing bought") << "Zinc" << QStringList{} << ""
                                        << "";
    }
    void itemTypeAhead() {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        QFETCH(QString, account);
        QFETCH(QString, title);
        PurchEntry* d = PurchEntry::instance();
        // A known account is filled in first, so the rows that expect an empty account show that
        // the look-up clears it, not that it was empty anyway.
        d->Account->setEditText(QStringLiteral("1500"));
        d->Description->setEditText(typed);
        QCOMPARE(menuRows(d->Description), offered);
        QCOMPARE(d->Account->currentText(), account);
        QCOMPARE(d->TitleField->text(), title);
        // Refilling the list must not move the insertion point, or the second letter would land in
        // the wrong place.
        if (typed.size() == 1) QCOMPARE(d->Description->lineEdit()->cursorPosition(), 1);
    }

    void anEmptiedDescriptionKeepsTheLookUp() {
        PurchEntry* d = PurchEntry::instance();
        d->Description->setEditText(QStringLiteral("widget"));
        // Emptying the text is not treated as a search for nothing: the list, account and title
        // found for "widget" stay.
        d->Description->setEditText(QString());
        QCOMPARE(menuRows(d->Description), QStringList{"Widget"});
        QCOMPARE(d->Account->currentText(), QStringLiteral("5030"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Parts"));
        // A line without a description cannot be added.
        QVERIFY(!d->AddButton->isEnabled());
    }

    void titleCompletion() {
        PurchEntry* d = PurchEntry::instance();
        // Typed in two steps, so the second key meets whatever the first one has left in the
        // field.
        typeTitle(d, QStringLiteral("O"));
        typeTitle(d, QStringLiteral("f"));
        // "Of" fits both office accounts; the chart's first match, 1500, is taken.
        QCOMPARE(d->TitleField->text(), QStringLiteral("Office Equipment"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("1500"));
        // The insertion point stays behind the two typed letters, so the next key goes between
        // them and the completed rest.
        QCOMPARE(d->TitleField->cursorPosition(), 2);
        QCOMPARE(titleColour(d), QColor(80, 80, 255));
        // Six more keys move the insertion point from 2 to 8, and the text in front of it reads
        // "Office S". The search uses that part, not the completed rest, so it moves on to 6100.
        typeTitle(d, QStringLiteral("fice S"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Office Supplies"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("6100"));
        // Leaving the field turns the title black.
        d->activateWindow();
        // Qt sends focus events within an active window, so without this wait the move to Amount
        // might not reach the handler that resets the colour.
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->TitleField->setFocus();
        d->Amount->setFocus();
        QCOMPARE(titleColour(d), QColor(Qt::black));
    }

    void titleWithoutMatchOrOfANewAccount() {
        PurchEntry* d = PurchEntry::instance();
        // No title starts with "Zz", so the text stays as typed and no account is proposed.
        typeTitle(d, QStringLiteral("Zz"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Zz"));
        QCOMPARE(d->Account->currentText(), QString());
        QCOMPARE(titleColour(d), QColor(Qt::black));

        // Clears the title left from the first half, so the keys below start in an empty field.
        d->setTitleText(QString());
        // 9999 is not in the chart, so the title typed next is the name of a new account.
        // Completing "Of" would replace both the number and the name the user is entering.
        d->Account->setEditText(QStringLiteral("9999"));
        typeTitle(d, QStringLiteral("Of"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Of"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("9999"));
    }

    void withoutAChartATitleKeepsWhatFollowsTheCaret() {
        // With an empty chart there is nothing to complete from, so the text behind the insertion
        // point is the user's own and must not be dropped as an old completion.
        setChart({});
        PurchEntry* d = PurchEntry::instance();
        d->setTitleText(QStringLiteral("Office"));
        d->TitleField->setFocus();
        // Behind "Off": the x makes "Offxice" and moves the insertion point from 3 to 4.
        d->TitleField->setCursorPosition(3);
        QTest::keyClicks(d->TitleField, QStringLiteral("x"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Offxice"));
        QCOMPARE(d->TitleField->cursorPosition(), 4);
    }

    void backspaceReset_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("wholeSelected");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("account");
        // Nothing is left in front of the insertion point, so title and account are both emptied;
        // a plain delete would leave "ffice Supplies".
        QTest::newRow("behind the first character") << 1 << false << ""
                                                    << "";
        QTest::newRow("whole title selected") << 0 << true << ""
                                              << "";
        // The completion runs on the shorter prefix "Of".
        QTest::newRow("behind the third character") << 3 << false << "Office Equipment"
                                                    << "1500";
    }
    void backspaceReset() {
        QFETCH(int, at);
        QFETCH(bool, wholeSelected);
        QFETCH(QString, title);
        QFETCH(QString, account);
        PurchEntry* d = PurchEntry::instance();
        // Setting the account fills in its title, which gives the key press a full title to work
        // on. 6100 also differs from the 1500 expected in the last row, so the account is seen to
        // change.
        d->Account->setEditText(QStringLiteral("6100"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Office Supplies"));
        d->TitleField->setFocus();
        if (wholeSelected)
            d->TitleField->selectAll();
        else
            d->TitleField->setCursorPosition(at);
        QTest::keyClick(d->TitleField, Qt::Key_Backspace);
        QCOMPARE(d->TitleField->text(), title);
        QCOMPARE(d->Account->currentText(), account);
    }

    void backspaceInAnEmptyTitleEmptiesTheAccount() {
        PurchEntry* d = PurchEntry::instance();
        // An account missing from the chart brings no title, so the title field is empty here.
        d->Account->setEditText(QStringLiteral("9999"));
        d->TitleField->setFocus();
        // The key changes no text in an empty field, so the account has to be cleared by the key
        // press itself and not by a change of the text.
        QTest::keyClick(d->TitleField, Qt::Key_Backspace);
        QCOMPARE(d->Account->currentText(), QString());
    }

    void blanksAndQuantity() {
        PurchEntry* d = PurchEntry::instance();
        // Description before account: a changed description runs the item look-up, which would
        // empty an account set earlier.
        d->Description->setEditText(QStringLiteral("Bolts"));
        d->Account->setEditText(QStringLiteral("5010"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Goods Purchases"));
        // Description and account are enough while amount and quantity are both blank.
        QVERIFY(d->AddButton->isEnabled());
        // An amount without a quantity blocks the line until a quantity is given.
        d->Amount->setText(QStringLiteral("2.50"));
        QVERIFY(!d->AddButton->isEnabled());
        d->Qty->setText(QStringLiteral("3"));
        QVERIFY(d->AddButton->isEnabled());
        // Leaving the field shows at least one decimal, so 3 becomes 3.0, while 2.25 keeps both of
        // its own.
        d->Qty_FocusLost();
        QCOMPARE(d->Qty->text(), QStringLiteral("3.0"));
        d->Qty->setText(QStringLiteral("2.25"));
        d->Qty_FocusLost();
        QCOMPARE(d->Qty->text(), QStringLiteral("2.25"));
        // An emptied quantity stays blank instead of becoming 0.0. The amount of 2.50 is still
        // there, so the line is blocked again.
        d->Qty->clear();
        d->Qty_FocusLost();
        QCOMPARE(d->Qty->text(), QString());
        QVERIFY(!d->AddButton->isEnabled());
    }

    void quantitySplit_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("quantity"); // empty: OK with nothing typed
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("notice"); // empty: none
        const QString aboveZero = QStringLiteral("The quantity must be a number greater than zero.");
        // 25.00 divided by 4 gives 6.25, written behind the name in the form the item look-up
        // reads: name, quantity, unit price.
        QTest::newRow("four of 25.00") << "25.00"
                                       << "4" << false << "Bolts-4-6.25" << QString();
        // 10 divided by 3 does not come out even, and the unit price is cut to three decimals.
        QTest::newRow("three of 10") << "10"
                                     << "3" << false << "Bolts-3-3.333" << QString();
        // 10 divided by 2.5 is 4, shown with two decimals as 4.00.
        QTest::newRow("a part quantity") << "10"
                                         << "2.5" << false << "Bolts-2.5-4.00" << QString();
        // OK with a blank quantity is accepted without a notice and leaves the description alone.
        QTest::newRow("nothing typed") << "10"
                                       << "" << false << "Bolts" << QString();
        // A valid 4 is typed before cancelling, which shows that Cancel discards it.
        QTest::newRow("cancelled") << "10"
                                   << "4" << true << "Bolts" << QString();
        QTest::newRow("zero") << "10"
                              << "0" << false << "Bolts" << aboveZero;
        // -2 can be read as a number, so it gets the notice about the range and not the one about
        // the form.
        QTest::newRow("below zero") << "10"
                                    << "-2" << false << "Bolts" << aboveZero;
        QTest::newRow("not a number")
            << "10"
            << "abc" << false << "Bolts" << QStringLiteral("The Quantity \"abc\" is not an amount.");
        // A comma is not read as a decimal point, so "2,5" is refused rather than taken as 2.5 or
        // 25.
        QTest::newRow("a comma for a point")
            << "10"
            << "2,5" << false << "Bolts" << QStringLiteral("The Quantity \"2,5\" is not an amount.");
        // Here the comma stands where a thousands separator could, but a leading group of 0 makes
        // no valid number; it must not pass as 500.
        QTest::newRow("a first group of zeros")
            << "10"
            << "0,500" << false << "Bolts" << QStringLiteral("The Quantity \"0,500\" is not an amount.");
    }
    void quantitySplit() {
        QFETCH(QString, amount);
        QFETCH(QString, quantity);
        QFETCH(bool, cancel);
        QFETCH(QString, description);
        QFETCH(QString, notice);
        const bool refused = !notice.isEmpty();
        PurchEntry* d = PurchEntry::instance();
        // Set ahead of the account, since the look-up started by a new description clears the
        // account.
        d->Description->setEditText(QStringLiteral("Bolts"));
        d->Account->setEditText(QStringLiteral("5010"));
        d->Amount->setText(amount);
        // A value unlike the quantities typed below, so that the last checks can tell whether the
        // split wrote into this field.
        d->Qty->setText(QStringLiteral("1"));
        // Queued before the click, because the click returns only after the question and any
        // notice have been closed. PushButton1 accepts the quantity and PushButton2 cancels.
        whenModal([quantity, cancel](QWidget* w) {
            setFieldText(w, QStringLiteral("EditField1"), quantity);
            click(w, cancel ? QStringLiteral("PushButton2") : QStringLiteral("PushButton1"));
        });
        QString said;
        // Queued second, so it answers the notice that follows the question. Rows without a notice
        // must not queue it, or the check for pending actions would fail.
        if (refused)
            whenModal([&said](QWidget* w) {
                said = labelText(w, QStringLiteral("StaticText1"));
                click(w, QStringLiteral("OKButton"));
            });
        // A click on the "Qty:" label asks for the quantity.
        QTest::mouseClick(d->StaticText4, Qt::LeftButton);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(d->Description->currentText(), description);
        QCOMPARE(said, notice);
        // The split changes the description alone; amount and quantity keep what the user entered.
        QCOMPARE(d->Amount->text(), amount);
        QCOMPARE(d->Qty->text(), QStringLiteral("1"));
        // The line keeps its account and title.
        QCOMPARE(d->Account->currentText(), QStringLiteral("5010"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Goods Purchases"));
    }

    void theLastJobIsProposed() {
        PurchEntry* d = PurchEntry::instance();
        QCOMPARE(d->JobRef->text(), QString());
        d->Description->setEditText(QStringLiteral("Bolts"));
        d->Account->setEditText(QStringLiteral("6100"));
        d->JobRef->setText(QStringLiteral("1042"));
        // Adding stores the line in the purchase, remembers its job there and closes the dialog,
        // so d must not be used again until it is assigned anew.
        d->AddButton_Pressed();
        QVERIFY(!PurchEntry::existing());
        Purchase* p = Purchase::instance();
        QCOMPARE(p->lastJobRef, QStringLiteral("1042"));
        // A new line proposes that job; the dialog starts afresh.
        d = PurchEntry::instance();
        QCOMPARE(d->JobRef->text(), QStringLiteral("1042"));
        QCOMPARE(d->Description->currentText(), QString());
        QCOMPARE(d->AddButton->text(), QStringLiteral("Add"));
        QVERIFY(!d->AddButton->isEnabled());
        QCOMPARE(d->itemLine, 0);
        // Closed so that the change below opens the dialog for the existing line.
        d->close();
        // A line opened for a change shows its own job.
        p->Entry->setCell(0, PurchaseItemList::Job, QStringLiteral("77"));
        p->Entry->setListIndex(0);
        QString shown;
        // The button opens the dialog modally and returns after it is closed, so the job is read
        // from inside the queued action.
        whenModal([&shown](QWidget* w) {
            shown = qobject_cast<PurchEntry*>(w)->JobRef->text();
            click(w, QStringLiteral("CancelButton"));
        });
        p->BevelButton3_Pressed();
        QCOMPARE(shown, QStringLiteral("77"));
        // Cancel leaves the job of the line as it was.
        QCOMPARE(p->Entry->cell(0, PurchaseItemList::Job), QStringLiteral("77"));
    }

    void aDropTakesTheHandOverText() {
        PurchEntry* d = PurchEntry::instance();
        d->JobRef->setText(QStringLiteral("5"));
        // The hand-over text is tab-separated: where it comes from, the job number, then further
        // text. Only 1077 goes into the field, replacing the 5.
        App::instance()->aDropItem = QStringLiteral("fromJobList\t1077\tRoof");
        d->enterDropItem();
        QCOMPARE(d->JobRef->text(), QStringLiteral("1077"));
        // The text is shared through App, so it is cleared once used; otherwise a later drop could
        // take it again.
        QCOMPARE(App::instance()->aDropItem, QString());
        // A text from another source does not change the job, but it is used up all the same.
        App::instance()->aDropItem = QStringLiteral("fromCashJournal");
        d->enterDropItem();
        QCOMPARE(d->JobRef->text(), QStringLiteral("1077"));
        QCOMPARE(App::instance()->aDropItem, QString());
    }
};

KESTOL_TEST(PurchEntryLookupsTest)
#include "PurchEntryLookupsTest.moc"
