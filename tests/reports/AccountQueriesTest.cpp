/*
 * Checks the receivables and payables option dialogs in two ways. Some tests build a dialog with
 * instance() and read its controls directly; others go through ask(), with a scripted action
 * queued beforehand to work the dialog while it is shown. What ask() returns is turned into a
 * short text, so a table row can pair a script with the choice it should give. The tests share the
 * main window and its book, which init() renews before each run and cleanup() clears of windows
 * and leftover actions.
 */
#include "reports/AccountQueries.h"

#include "ReportFixture.h"
#include "support/BookRows.h"
#include "support/FormChecks.h"
#include "ui/RadioButtonClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {
// Names on the receivables account (110) and the payables account (200), one customer
// and one vendor named "All".
LedgerWindow* namesBook() {
    // The accounts are set along with the rows because the second field of each list decides which
    // names count: 110 gathers customers and 200 gathers vendors. "All" stands in both groups,
    // once on a Sales row and once on a Cash row, so a name that reads like a command is tried in
    // both dialogs.
    LedgerWindow* main = LedgerWindow::instance();
    main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t6.5\tVAToff\tnoFolioDates");
    main->PurchaseAccts = QStringLiteral("101\t200\t510");
    putRows(main->book(), {"Sales|1/2/2024|Red Barn|1|110|10.00", "Sales|1/3/2024|All|2|110|10.00",
                           "General|1/4/2024|Blue Garage|3|110|10.00",
                           "Purchases|1/5/2024|Paper Mill|4|200||10.00", "Cash|1/6/2024|All|5|200|10.00"});
    return main;
}

// Picks a row of a popup as the user does: even the row already shown counts.
void pick(QComboBox* popup, const QString& text) {
    // A text that is missing gives row -1 and fails here, but QVERIFY2 returns from this helper
    // alone, so the calling script still goes on to its next step.
    const int row = popup->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    popup->setCurrentIndex(row);
    // QComboBox sends activated() for a user's choice and not for setCurrentIndex(), so it is
    // emitted by hand. Without it, picking "-" while "-" is already shown would signal nothing at
    // all.
    Q_EMIT popup->activated(row);
}

// Acts on an option dialog from a script of ";"-separated steps: a control's name
// clicks it, "month Mar" picks the month, "pick NAME" a name row, "up"/"down" the year
// arrows, "close" the close box, "Escape"/"Return" the keys.
void act(QWidget* d, const QString& script) {
    // Steps run strictly from left to right, and the prefixes are cut off by length: "month Mar"
    // leaves "Mar" after 6 characters, "pick All" leaves "All" after 5. A step that matches no
    // keyword is taken as a control's name, so a new keyword needs its own branch ahead of the
    // last else.
    for (const QString& step : script.split(u';')) {
        if (step.startsWith(u"month "))
            pick(childAs<QComboBox>(d, QStringLiteral("selectMonth")), step.mid(6));
        else if (step.startsWith(u"pick "))
            pick(childAs<QComboBox>(d, QStringLiteral("PopupMenu2")), step.mid(5));
        else if (step == u"up" || step == u"down")
            click(child(d, QStringLiteral("UpDownArrows1")), step);
        else if (step == u"close")
            pressCloseBox(d);
        else if (step == u"Escape")
            QTest::keyClick(d, Qt::Key_Escape);
        else if (step == u"Return")
            QTest::keyClick(d, Qt::Key_Return);
        else
            click(d, step);
    }
}

// Month and year go into the text for statements only, and the billing mark for a record only. A
// row expecting "balances" therefore says nothing about what the other fields of the choice hold.
QString said(const ReceivablesChoice& c) {
    switch (c.kind) {
    case ReceivablesChoice::Kind::None:
        return QStringLiteral("none");
    case ReceivablesChoice::Kind::Balances:
        return QStringLiteral("balances");
    case ReceivablesChoice::Kind::Statements:
        return QStringLiteral("statements %1/%2").arg(c.month).arg(c.year);
    case ReceivablesChoice::Kind::Record:
        return QStringLiteral("record of ") + c.customer +
               (c.billing ? QStringLiteral(", billing") : QString());
    }
    // Reached only by a kind outside the enumeration. The empty text equals none of the expected
    // choices, so such a value fails the comparison.
    return {};
}

// The overload is picked by the type that ask() returns, which lets asked() serve both dialogs
// with the same code.
QString said(const PayablesChoice& c) {
    switch (c.kind) {
    case PayablesChoice::Kind::None:
        return QStringLiteral("none");
    case PayablesChoice::Kind::Summary:
        return QStringLiteral("summary");
    case PayablesChoice::Kind::Detail:
        return QStringLiteral("detail of ") + c.vendor;
    }
    return {};
}

// Acts out `script` in the dialog the report's ask() shows, on the names book: what
// ask() hands on, the title shown, and whether the dialog was closed after it (every
// report meets a fresh one).
template <class Dialog> QStringList asked(const QString& script) {
    // The book must be filled and the action queued before ask() is called, since the action runs
    // while ask() is still waiting for an answer. The script has to end with a step that closes
    // the dialog, such as the Report button, Cancel, Escape or the close box.
    namesBook();
    QString title;
    whenModal([&](QWidget* d) {
        title = d->windowTitle();
        act(d, script);
    });
    const QString choice = said(Dialog::ask());
    // A count of zero shows that the queued action was used up, that is, that a dialog did appear.
    // Otherwise the title is replaced by "not shown", so a choice returned without any dialog
    // cannot pass.
    const bool answered = pendingModalActions() == 0;
    return {choice, answered ? title : QStringLiteral("not shown"),
            Dialog::existing() ? QStringLiteral("left open") : QStringLiteral("closed")};
}

// Keeps the popup's own order, so comparisons check the order of the names as well as which names
// are there. A test with a local variable called rows hides this helper.
QStringList rows(QComboBox* popup) {
    QStringList out;
    for (int i = 0; i < popup->count(); ++i)
        out.append(popup->itemText(i));
    return out;
}

// Every caption of the dialog shows whole.
void captionsShowWhole(QWidget* d) {
    // Measures the text as a single line against the label's width. As in the other checks here, a
    // failure ends this helper and is recorded with the name of the control at fault.
    for (QLabel* l : d->findChildren<QLabel*>())
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->objectName()));
    // A push button's own least width is the style's, not its caption's.
    for (QPushButton* b : d->findChildren<QPushButton*>())
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width(), qPrintable(b->objectName()));
    // Radio buttons and check boxes are measured by their size hint, which also covers the
    // indicator beside the text. Those without a caption are passed over.
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (!qobject_cast<QPushButton*>(b) && !b->text().isEmpty())
            QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName()));
    // The height may fall up to 4 pixels short of the style's minimum: with a hint of 24, a popup
    // 20 high passes and one 19 high fails.
    for (QComboBox* c : d->findChildren<QComboBox*>())
        QVERIFY2(c->minimumSizeHint().height() <= c->height() + 4, qPrintable(c->objectName()));
}
} // namespace

// QtTest calls each slot once per row of its _data partner, with init() before and cleanup() after
// every row. No row may therefore count on a dialog or book entries left by an earlier one.
class AccountQueriesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The fixed year is what the expected values are counted from, such as 2026 after two presses
    // of the up arrow.
    void init() { freshBook()->selectedYear = 2024; }
    void cleanup() {
        // Runs after a failed test too. An action that no dialog has used must be dropped, or it
        // would act on the first dialog of a later test.
        clearModalActions();
        closeAllButTheMainWindow();
        spin();
    }

    // ------------------------------------------------------------ receivables

    void receivablesDialogOpens() {
        AccrualQuery* d = AccrualQuery::instance();
        QCOMPARE(d->windowTitle(), QStringLiteral("Accounts Receivable Query"));
        QCOMPARE(d->size(), QSize(349, 241));
        // No option is on at first, yet Report is enabled; the "Report at once" row below shows
        // that this state counts as balances.
        for (RadioButtonClass* b : {d->Balances, d->Statements, d->AcctRecord})
            QVERIFY(!b->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{d->Label1, d->selectMonth, d->ReportYear,
                                                          d->UpDownArrows1, d->PopupMenu2, d->asBilling})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(d->Cancel->isEnabled() && d->ReportBtn->isEnabled() && d->ReportBtn->isDefault());
        QCOMPARE(d->selectMonth->currentText(), QStringLiteral("Jan"));
        // reportMonth counts from 1, so "Jan" is 1 and not the popup's row number 0.
        QCOMPARE(d->reportMonth, 1);
        QCOMPARE(d->ReportYear->text(), QStringLiteral("2024"));
        QCOMPARE(rows(d->PopupMenu2), QStringList{"-"});
        QCOMPARE(d->ButtonPressed, QString());
        captionsShowWhole(d);
    }

    // The report's reading of the dialog, as ask() hands it on.
    void receivablesChoices_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("choice");
        QTest::newRow("Report at once") << "ReportBtn"
                                        << "balances";
        QTest::newRow("Return at once") << "Return"
                                        << "balances";
        QTest::newRow("balances") << "Balances;ReportBtn"
                                  << "balances";
        // March is month 3, and two presses of the up arrow take the year from 2024 to 2026.
        QTest::newRow("statements") << "Statements;month Mar;up;up;ReportBtn"
                                    << "statements 3/2026";
        QTest::newRow("a month left for the summary") << "Statements;month Oct;Balances;ReportBtn"
                                                      << "balances";
        QTest::newRow("a record") << "AcctRecord;pick Red Barn;ReportBtn"
                                  << "record of Red Barn";
        QTest::newRow("a billing statement") << "AcctRecord;pick Blue Garage;asBilling;ReportBtn"
                                             << "record of Blue Garage, billing";
        // The billing tick is set before the option changes and must not carry over. The month and
        // year were left alone, so they are still January and 2024.
        QTest::newRow("billing left for statements") << "AcctRecord;asBilling;Statements;ReportBtn"
                                                     << "statements 1/2024";
        QTest::newRow("a customer named All") << "AcctRecord;pick All;ReportBtn"
                                              << "record of All";
        QTest::newRow("the - row") << "AcctRecord;pick Red Barn;pick -;ReportBtn"
                                   << "none";
        // "-" is already the current row here, so only the activated() signal tells the dialog
        // that it was chosen. Report then works, but without a name the choice is none.
        QTest::newRow("the - row picked as it stands") << "AcctRecord;pick -;ReportBtn"
                                                       << "none";
        QTest::newRow("Cancel") << "Statements;Cancel"
                                << "none";
        QTest::newRow("Escape") << "Balances;Escape"
                                << "none";
        QTest::newRow("close box") << "Statements;close"
                                   << "none";
    }
    void receivablesChoices() {
        QFETCH(QString, script);
        QFETCH(QString, choice);
        // The title is part of the expected result because ask() shows the dialog under the
        // report's title, while instance() alone gives "Accounts Receivable Query".
        QCOMPARE(asked<AccrualQuery>(script), (QStringList{choice, "Accounts Receivable", "closed"}));
    }

    // Each option turned on leaves its name in ButtonPressed and sets the controls; the
    // record option lists the customers afresh and waits for a name.
    void optionsSetTheControls() {
        LedgerWindow* main = namesBook();
        AccrualQuery* d = AccrualQuery::instance();
        // Set by hand because this test does not go through ask(). It must be in place before
        // AcctRecord is clicked, as the list of names is read at that moment.
        d->accrualType = QStringLiteral("Receivables");
        click(d, QStringLiteral("Statements"));
        QCOMPARE(d->ButtonPressed, QStringLiteral("Statements"));
        QVERIFY(d->selectMonth->isEnabled() && d->UpDownArrows1->isEnabled() && !d->PopupMenu2->isEnabled());
        click(d, QStringLiteral("AcctRecord"));
        QCOMPARE(d->ButtonPressed, QStringLiteral("AcctRecord"));
        QVERIFY(!d->Statements->isChecked() && d->AcctRecord->isChecked());
        QVERIFY(!d->selectMonth->isEnabled() && d->PopupMenu2->isEnabled() && d->asBilling->isEnabled());
        // The order is not that of the rows: the Sales names come alphabetically, with the name
        // from the General row after them. The Cash name added further down, Green Barn, falls in
        // among the Sales names.
        QCOMPARE(rows(d->PopupMenu2), (QStringList{"-", "All", "Red Barn", "Blue Garage"}));
        QVERIFY(!d->ReportBtn->isEnabled());
        pick(d->PopupMenu2, QStringLiteral("Red Barn"));
        QVERIFY(d->ReportBtn->isEnabled());
        // Another option keeps the list; the record option again reads the journals anew.
        click(d, QStringLiteral("Balances"));
        // Balances needs no name, so Report is free again even though the record option had been
        // waiting. The 4 rows are "-" and the three customers.
        QVERIFY(d->ReportBtn->isEnabled() && !d->PopupMenu2->isEnabled());
        QCOMPARE(d->PopupMenu2->count(), 4);
        putRows(main->book(), {"Cash|1/9/2024|Green Barn|6|110||4.00"});
        click(d, QStringLiteral("AcctRecord"));
        QCOMPARE(rows(d->PopupMenu2), (QStringList{"-", "All", "Green Barn", "Red Barn", "Blue Garage"}));
        // Reading the list again drops the earlier pick of Red Barn and returns to "-", which is
        // why Report has to wait once more.
        QCOMPARE(d->PopupMenu2->currentIndex(), 0);
        QVERIFY(!d->ReportBtn->isEnabled());
        // Without the kind of list set, no name is listed.
        d->accrualType.clear();
        // The record option is already on, so the test moves to Balances and back to turn it on
        // afresh and have the list read again.
        click(d, QStringLiteral("Balances"));
        click(d, QStringLiteral("AcctRecord"));
        QCOMPARE(rows(d->PopupMenu2), QStringList{"-"});
    }

    // The year arrows change the label only, and stop at 1 so every statement month can
    // be formed.
    // A book whose rows were never picked has no chosen year: the dialog starts from the
    // working year (the book's last year, else this year), as the statements' dialogs do.
    void yearStartsFromTheWorkingYear_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("year");
        // The second row has an empty date and so offers no year to start from; the expected value
        // then comes from the system clock.
        QTest::newRow("the book's last year") << QStringList{"Sales|5/2/2022|Acme|1|110|10.00"} << 2022;
        QTest::newRow("no dated row: this year")
            << QStringList{"Sales||Acme|1|110|10.00"} << QDate::currentDate().year();
    }
    void yearStartsFromTheWorkingYear() {
        QFETCH(QStringList, rows);
        QFETCH(int, year);
        LedgerWindow* main = LedgerWindow::instance();
        putRows(main->book(), rows);
        // Clears the 2024 set by init(). It must come before instance(), because the year label is
        // read as soon as the dialog exists.
        main->selectedYear = 0;
        AccrualQuery* d = AccrualQuery::instance();
        QCOMPARE(d->ReportYear->text(), QString::number(year));
        click(d, QStringLiteral("Statements"));
        act(d, QStringLiteral("down"));
        QCOMPARE(d->ReportYear->text(), QString::number(year - 1));
    }

    void yearArrowsStopAt1() {
        LedgerWindow* main = LedgerWindow::instance();
        AccrualQuery* d = AccrualQuery::instance();
        // The arrows are disabled until Statements is on, so without this click the steps below
        // would have nothing to work on.
        click(d, QStringLiteral("Statements"));
        act(d, QStringLiteral("down;down;down"));
        QCOMPARE(d->ReportYear->text(), QStringLiteral("2021"));
        // The arrows count from the label's own text, so writing "2" there is enough to reach the
        // limit: the first press gives 1 and the next two leave it at 1.
        d->ReportYear->setText(QStringLiteral("2"));
        act(d, QStringLiteral("down;down;down"));
        QCOMPARE(d->ReportYear->text(), QStringLiteral("1"));
        act(d, QStringLiteral("up"));
        QCOMPARE(d->ReportYear->text(), QStringLiteral("2"));
        // An empty label holds no number to count from, and the arrow leaves it empty rather than
        // starting at 1.
        d->ReportYear->clear();
        act(d, QStringLiteral("up"));
        QCOMPARE(d->ReportYear->text(), QString());
        QCOMPARE(main->selectedYear, 2024);
    }

    // A long name shows whole in either popup: the popup and its dialog widen for it.
    void aLongNameShowsWhole() {
        const QString name = QStringLiteral("Northern and Western Regional Building Supply Cooperative");
        LedgerWindow* main = namesBook();
        // The name is entered once on account 110 and once on account 200, so that both dialogs
        // list it.
        putRows(main->book(),
                {"Sales|1/9/2024|" + name + "|7|110|10.00", "Purchases|1/9/2024|" + name + "|8|200||10.00"});
        AccrualQuery* a = AccrualQuery::instance();
        a->accrualType = QStringLiteral("Receivables");
        PayablesQuery* p = PayablesQuery::instance();
        p->accrualType = QStringLiteral("Payables");
        click(a, QStringLiteral("AcctRecord"));
        click(p, QStringLiteral("RadioButton2"));
        for (KDialog* d : std::initializer_list<KDialog*>{a, p}) {
            auto* popup = childAs<QComboBox>(d, QStringLiteral("PopupMenu2"));
            popup->setCurrentIndex(popup->findText(name));
            // The popup must be strictly wider than the bare text, since its frame and arrow take
            // some of the width too.
            QVERIFY(popup->width() > popup->fontMetrics().horizontalAdvance(name));
            // right() of a QRect is left + width - 1, so a control that ends exactly at the edge
            // of a dialog 400 wide has right() 399 and still passes.
            QVERIFY(popup->geometry().right() < d->width());
            for (QPushButton* b : d->findChildren<QPushButton*>())
                QVERIFY(b->geometry().right() < d->width());
        }
    }

    // Through the report's own opening, the dialog is as wide as the longest name needs
    // before it shows: turning on the option that lists the names moves no button. At the
    // default and at the largest text size, every option, caption and button shows whole,
    // before and after.
    void buttonsKeepTheirPlaces_data() {
        QTest::addColumn<bool>("payables");
        QTest::addColumn<int>("points"); // the screen's text size; 0 for the default
        for (int points : {0, 16}) {
            const char* size = points ? "largest text" : "default text";
            QTest::addRow("payables, %s", size) << true << points;
            QTest::addRow("receivables, %s", size) << false << points;
        }
    }
    void buttonsKeepTheirPlaces() {
        QFETCH(bool, payables);
        QFETCH(int, points);
        // Must exist before the dialog is built and stay in scope until the end, so that the
        // layout and the measurements are made at the same text size.
        const ScreenTextSize size(points);
        const QString name = QStringLiteral("Northern and Western Regional Building Supply Cooperative");
        LedgerWindow* main = namesBook();
        QStringList rows{"Sales|1/9/2024|" + name + "|7|110|10.00",
                         "Purchases|1/9/2024|" + name + "|8|200||10.00"};
        // Adds 200 customers and 200 vendors beside the long name. Their numbers run from 100 to
        // 299 and from 500 to 699, clear of each other and of the numbers 1 to 8 used above.
        for (int i = 0; i < 200; ++i) {
            rows.append(
                QStringLiteral("Sales|1/10/2024|Customer %1 of the county|%2|110|10.00").arg(i).arg(100 + i));
            rows.append(QStringLiteral("Purchases|1/10/2024|Vendor %1 of the county|%2|200||-10.00")
                            .arg(i)
                            .arg(500 + i));
        }
        putRows(main->book(), rows);
        // The action only collects its findings, and the checks follow once ask() has returned. A
        // failing QVERIFY inside the action would leave it before the Cancel click and so keep the
        // dialog open.
        QList<QRect> before, after;
        QStringList cutBefore, cutAfter;
        bool shownWhole = false;
        whenModal([&](QWidget* d) {
            auto places = [d] {
                QList<QRect> out;
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    out.append(b->geometry());
                // The dialog's own rectangle is included, so a dialog that widens or moves when
                // the names appear fails even if its buttons stay in place.
                out.append(d->geometry());
                return out;
            };
            before = places();
            cutBefore = cutTexts(d);
            click(d, payables ? QStringLiteral("RadioButton2") : QStringLiteral("AcctRecord"));
            pick(childAs<QComboBox>(d, QStringLiteral("PopupMenu2")), name);
            after = places();
            cutAfter = cutTexts(d);
            auto* popup = childAs<QComboBox>(d, QStringLiteral("PopupMenu2"));
            shownWhole = popup->width() > popup->fontMetrics().horizontalAdvance(name);
            click(d, QStringLiteral("Cancel"));
        });
        if (payables)
            PayablesQuery::ask();
        else
            AccrualQuery::ask();
        QCOMPARE(pendingModalActions(), 0);
        // Had the action never run, both lists would be empty and would compare as equal, so this
        // check has to stand beside the next one.
        QVERIFY(!before.isEmpty());
        QCOMPARE(after, before);
        QVERIFY(shownWhole);
        QCOMPARE(cutBefore, QStringList());
        QCOMPARE(cutAfter, QStringList());
    }

    // ------------------------------------------------------------ payables

    void payablesDialogOpens() {
        PayablesQuery* d = PayablesQuery::instance();
        QCOMPARE(d->windowTitle(), QStringLiteral("Accounts Payable Query"));
        QCOMPARE(d->size(), QSize(345, 165));
        // Unlike the receivables dialog, this one opens with an option already on: RadioButton1,
        // the summary.
        QVERIFY(d->RadioButton1->isChecked() && !d->RadioButton2->isChecked());
        QVERIFY(!d->PopupMenu2->isEnabled());
        QCOMPARE(rows(d->PopupMenu2), QStringList{"-"});
        QVERIFY(d->ReportButton->isEnabled() && d->ReportButton->isDefault());
        QCOMPARE(d->ButtonPressed, QString());
        captionsShowWhole(d);
    }

    void payablesChoices_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("choice");
        QTest::newRow("Report at once") << "ReportButton"
                                        << "summary";
        QTest::newRow("Return at once") << "Return"
                                        << "summary";
        QTest::newRow("a vendor") << "RadioButton2;pick Paper Mill;ReportButton"
                                  << "detail of Paper Mill";
        QTest::newRow("a vendor named All") << "RadioButton2;pick All;ReportButton"
                                            << "detail of All";
        // Picking "-" after a vendor takes the vendor back. Report can still be pressed, but the
        // result is none and not a summary.
        QTest::newRow("the - row") << "RadioButton2;pick Paper Mill;pick -;ReportButton"
                                   << "none";
        QTest::newRow("summaries again") << "RadioButton2;RadioButton1;ReportButton"
                                         << "summary";
        QTest::newRow("Cancel") << "RadioButton2;Cancel"
                                << "none";
        // Report is disabled at this point because no vendor is picked, and Escape must still be
        // able to leave the dialog.
        QTest::newRow("Escape while Report waits") << "RadioButton2;Escape"
                                                   << "none";
        QTest::newRow("close box") << "close"
                                   << "none";
    }
    void payablesChoices() {
        QFETCH(QString, script);
        QFETCH(QString, choice);
        QCOMPARE(asked<PayablesQuery>(script), (QStringList{choice, "Accounts Payable", "closed"}));
    }

    // The detail option lists the vendors in the order first met and waits for one;
    // Return does nothing meanwhile.
    void detailWaitsForAVendor() {
        namesBook();
        PayablesQuery* d = PayablesQuery::instance();
        d->accrualType = QStringLiteral("Payables");
        click(d, QStringLiteral("RadioButton2"));
        // Paper Mill comes from the Purchases row and All from the later Cash row. The vendors are
        // not sorted, so "All" stays last here although it leads the customers' list.
        QCOMPARE(rows(d->PopupMenu2), (QStringList{"-", "Paper Mill", "All"}));
        QVERIFY(d->PopupMenu2->isEnabled() && !d->ReportButton->isEnabled());
        // Shown with show() and not ask(), so the test keeps control and can look at the dialog
        // after the key press.
        d->show();
        // Report is the default button, which Return would normally press, but a disabled button
        // cannot be clicked, so the dialog stays open and ButtonPressed stays empty.
        QTest::keyClick(d, Qt::Key_Return);
        QVERIFY(d->isVisible());
        QCOMPARE(d->ButtonPressed, QString());
        pick(d->PopupMenu2, QStringLiteral("-"));
        QVERIFY(d->ReportButton->isEnabled());
        // Selected again, the list is the same, "-" shown and Report waiting.
        click(d, QStringLiteral("RadioButton1"));
        click(d, QStringLiteral("RadioButton2"));
        QCOMPARE(rows(d->PopupMenu2), (QStringList{"-", "Paper Mill", "All"}));
        QVERIFY(!d->ReportButton->isEnabled());
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class defined in a source file gets
// its meta-object code from there.
KESTOL_TEST(AccountQueriesTest)
#include "AccountQueriesTest.moc"
