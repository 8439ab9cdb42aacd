/*
 * Checks the two dialogs that set up sales: the invoice accounts with their default rate, and the
 * list of named tax rates. Both read the book when they are created and write it back when
 * accepted or closed, so tests fill the book first and compare its InvoiceAccts, SalesTaxRates,
 * chart and Changed mark afterwards. ShowModal() returns only after the dialog is closed, so
 * whatever is to happen inside it is queued beforehand, and queued actions meet the dialogs in the
 * order they come up. The round trip test also saves the book to disk and opens it again.
 */
#include "accounts/Chart.h"
#include "app/App.h"
#include "book/ChartBuilder.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/InvAccts.h"
#include "sales/SalesTaxes.h"
#include "support/BookBuilder.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
// Nine fields separated by tabs: cash on hand, receivables, discounts, short or over, refunds,
// sales tax, rate, VAT and folio dates. field() counts them from 1, so field 6 is 220 and field 7,
// the rate, is empty here.
const QString Starting = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");

// A new, empty book whose chart holds `rows` (account, title).
LedgerWindow* freshBook(const QList<QStringList>& rows = {}) {
    LedgerWindow* main = freshMainWindow();
    App::instance()->isChartOpen();
    ListBox* chart = Chart::instance()->AccountChart;
    chart->deleteAllRows();
    // value() gives an empty string past the end, so a row shorter than two columns is allowed.
    for (const QStringList& r : rows)
        chart->addRow({r.value(0), r.value(1), QString(), QString()});
    // Cleared last, so that a Changed mark seen by a test comes from what the test did and not
    // from filling the chart.
    main->setChanged(false);
    return main;
}

// Gives "number|title" in the chart's own row order, which lets a test see where an added account
// was placed as well as that it exists.
QStringList chartAccounts() {
    ListBox* chart = Chart::instance()->AccountChart;
    QStringList out;
    for (int r = 0; r < chart->rowCount(); ++r)
        out.append(chart->cell(r, 0) + u'|' + chart->cell(r, 1));
    return out;
}

// The dialog's six numbers and labels, "number label" each.
QStringList shownAccounts(InvAccts* d) {
    // The order is that of accountFields(), and tests rely on it by index: 1 is receivables, 2 is
    // discounts and 5 is sales tax.
    QStringList out;
    for (QLineEdit* f : d->accountFields())
        out.append(f->text() + u' ' + d->titleLabel(f)->text());
    return out;
}

// The question window's two lines, then its answer by `button` (a close box when empty).
QString answerQuestion(QWidget* w, const QString& button) {
    // Some other window is not answered. Its object name is returned instead, so the failed
    // comparison names what came up.
    auto* m = qobject_cast<InvMessage*>(w);
    if (!m) return QStringLiteral("not a question: ") + w->objectName();
    // The texts are read before the press, because the answer may close the window and take its
    // labels with it.
    const QString lines = m->StaticText1->text() + u'|' + m->StaticText2->text();
    if (button.isEmpty())
        pressCloseBox(m);
    else
        click(m, button);
    return lines;
}

// Presses a button once the action that found the dialog has returned, so questions the
// press brings up find the next queued action.
void clickLater(QWidget* dialog, const QString& button) {
    // The dialog is the timer's context object, so the press is dropped if the dialog is destroyed
    // before the timer fires.
    QTimer::singleShot(0, dialog, [dialog, button] { click(dialog, button); });
}

// Rows come as "name|rate"; one without a rate ends at the bar, as in "Exempt|".
QStringList rowsOf(ListBox* list) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        out.append(list->cell(r, 0) + u'|' + list->cell(r, 1));
    return out;
}

// The rate window as its buttons show it: "Add/Replace enabled, Delete, Clear".
QString buttonStates(SalesTaxes* s) {
    auto on = [](QPushButton* b) { return b->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"); };
    // The first word is the button's own text, Add or Replace, so a string such as "Replace on on
    // on" also tells whether a row is being edited.
    return s->AddBtn->text() + u' ' + on(s->AddBtn) + u' ' + on(s->DeleteBtn) + u' ' + on(s->ClearBtn);
}
// The Sales Tax Rates window shown and in front, `name` typed into its name field, Tab to
// the rate field and `rate` typed there: the focus is left in the rate field.
SalesTaxes* typeRate(const QString& name, const QString& rate) {
    // The window may be open already from an earlier call and is then used again. Keys are
    // inserted at the cursor and replace nothing, so both fields should be empty on entry.
    SalesTaxes* s = SalesTaxes::instance();
    if (!s->isVisible()) {
        s->show();
        // Tab moves the focus dependably only in the active window. The warning explains a focus
        // check that fails later.
        if (!QTest::qWaitForWindowActive(s)) qWarning("The Sales Tax Rates window is not active");
    }
    s->NameRate->setFocus();
    QTest::keyClicks(s->NameRate, name);
    QTest::keyClick(s->NameRate, Qt::Key_Tab);
    // The keys are sent to this field directly, so the text arrives even if Tab went elsewhere.
    // tabGoesFromTheNameToTheRate() checks the focus itself.
    QTest::keyClicks(s->TaxRate, rate);
    return s;
}
} // namespace

// Tests of the invoice accounts dialog. The usual course is to change fields through the pointer
// from instance(), queue the answers, call ShowModal() and then look at the book. After an
// accepted or cancelled run the dialog is gone, so the pointer must not be used again; a further
// instance() makes a new dialog that reads the stored settings.
class InvAcctsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        // A test that failed halfway can leave actions queued and windows open. The queue is
        // emptied first so that no stale action answers something the closing brings up.
        clearModalActions();
        for (QWidget* w : std::initializer_list<QWidget*>{InvAccts::existing(), SalesTaxes::existing(),
                                                          InvMessage::existing()})
            if (w) w->close();
        spin();
    }

    void opensOnTheStartingAccountsWhenNotSetUp() {
        // Titles in the chart do not replace the captions of a book not set up yet.
        freshBook({{"102", "Petty Cash"}, {"220", "Tax Due"}});
        // The dialog takes its numbers and titles from the book as it is created, so the chart has
        // to be filled before this call.
        InvAccts* d = InvAccts::instance();
        QCOMPARE(shownAccounts(d),
                 (QStringList{"102 Cash on Hand", "110 Accounts Receivable", "410 Sales Discounts",
                              "609 Short (Over)", "411 Sales Refunds", "220 Sales Tax Payable"}));
        QVERIFY(d->Rate->text().isEmpty());
        QVERIFY(!d->VAToption->isChecked());
        QVERIFY(!d->folioDates->isChecked());
        QVERIFY(d->StaticText15->isHidden());
        QCOMPARE(d->windowTitle(), QStringLiteral("Invoice Accounts"));
        QVERIFY(d->OKButton->isDefault());
    }

    void opensOnTheStoredSettings() {
        LedgerWindow* main = freshBook({{"1020", "Petty Cash"}, {"2200", "Tax Due"}});
        // The third field, discounts, is left empty and comes up as 410. Of the other numbers the
        // chart holds just 1020 and 2200, so only those could take a title from it.
        main->InvoiceAccts = QStringLiteral("1020\t1100\t\t6090\t4110\t2200\t6.125\tVATon\tuseFolioDates");
        InvAccts* d = InvAccts::instance();
        // An account the chart lacks keeps its caption; an empty field keeps its
        // starting number; VAT names the tax account whatever the chart calls it.
        QCOMPARE(shownAccounts(d),
                 (QStringList{"1020 Petty Cash", "1100 Accounts Receivable", "410 Sales Discounts",
                              "6090 Short (Over)", "4110 Sales Refunds", "2200 VAT Tax Payable"}));
        QCOMPARE(d->Rate->text(), QStringLiteral("6.125"));
        QVERIFY(d->VAToption->isChecked());
        QVERIFY(d->folioDates->isChecked());
        // Turning VAT off brings back the standard caption, not the chart's "Tax Due", and leaves
        // the number as it was.
        d->VAToption->setChecked(false);
        QCOMPARE(d->SalesTaxLbl->text(), QStringLiteral("Sales Tax Payable"));
        QCOMPARE(d->SalesTax->text(), QStringLiteral("2200"));
    }

    // A long chart title widens the dialog rather than being cut; the note shows whole.
    void textsShowWhole() {
        const QString longTitle = QStringLiteral("Petty Cash Drawer at the Front Counter of the Main Store");
        // The settings have to be stored for this: in a book not set up yet the chart's title
        // would not replace the caption, and the long text would not appear.
        freshBook({{"102", longTitle}})->InvoiceAccts = Starting;
        InvAccts* d = InvAccts::instance();
        QCOMPARE(d->PettyCashLabel->text(), longTitle);
        QVERIFY(d->PettyCashLabel->width() >= d->PettyCashLabel->fontMetrics().horizontalAdvance(longTitle));
        QVERIFY(d->PettyCashLabel->geometry().right() < d->width());
        QVERIFY(d->StaticText1->height() >= d->StaticText1->heightForWidth(d->StaticText1->width()));
        // The note wraps, so its height depends on the width it gets. It has to end above the
        // first account field.
        QVERIFY(d->StaticText1->geometry().bottom() < d->PettyCash->y());
        QVERIFY(d->SalesTaxLbl->geometry().right() < d->VAToption->x());
    }

    void rateIsFormattedWhenLeft_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty stays empty") << ""
                                           << "";
        // The mask shows at least one decimal, so 7 becomes 7.0, but it cuts none that were typed:
        // 8.127 stays as it is.
        QTest::newRow("whole") << "7"
                               << "7.0";
        QTest::newRow("decimals past the mask") << "8.127"
                                                << "8.127";
        QTest::newRow("two decimals") << "6.25"
                                      << "6.25";
        QTest::newRow("leading point") << ".5"
                                       << "0.5";
        QTest::newRow("zero") << "0"
                              << "0.0";
    }
    void rateIsFormattedWhenLeft() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        InvAccts* d = InvAccts::instance();
        d->Rate->setText(typed);
        // Calling the handler directly tests the formatting alone, with no window shown and no
        // focus to move.
        d->Rate_FocusLost();
        QCOMPARE(d->Rate->text(), shown);
    }

    // Accepting the starting accounts on an empty chart adds them, stores the record and
    // marks the book changed; the next dialog shows what was stored.
    void okStoresTheSettings() {
        LedgerWindow* main = LedgerWindow::instance();
        QVERIFY(!main->Changed);
        InvAccts* d = InvAccts::instance();
        d->Rate->setText(QStringLiteral("7.5"));
        d->folioDates->setChecked(true);
        // Queued before ShowModal(), which does not return until something has closed the dialog.
        answerNext(QStringLiteral("OKButton"));
        d->ShowModal();
        QCOMPARE(main->InvoiceAccts,
                 QStringLiteral("102\t110\t410\t609\t411\t220\t7.5\tVAToff\tuseFolioDates"));
        QVERIFY(main->Changed);
        // The chart comes out ordered by account number, not in the order of the dialog's fields,
        // where 220 is the last one.
        QCOMPARE(chartAccounts(),
                 (QStringList{"102|Cash on Hand", "110|Accounts Receivable", "220|Sales Tax Payable",
                              "410|Sales Discounts", "411|Sales Refunds", "609|Short (Over)"}));
        QVERIFY(!InvAccts::existing());
        // The accepted dialog no longer exists, so this one is new and can know the rate and the
        // folio choice only from the stored record.
        InvAccts* again = InvAccts::instance();
        QCOMPARE(again->Rate->text(), QStringLiteral("7.5"));
        QVERIFY(again->folioDates->isChecked());
    }

    // The numbers a year-end close carried into the sales settings (fields 10 and 11)
    // are no setting of the dialog: they stay through a change of the accounts.
    void okKeepsTheNumbersOfTheYearsBefore() {
        LedgerWindow* main = LedgerWindow::instance();
        // The last two fields, 5031 and 12, follow the nine the dialog edits. Writing back only
        // those nine would lose them, and numbering after a year-end close relies on them.
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates\t5031\t12");
        InvAccts* d = InvAccts::instance();
        d->Rate->setText(QStringLiteral("7.5"));
        answerNext(QStringLiteral("OKButton"));
        d->ShowModal();
        QCOMPARE(main->InvoiceAccts,
                 QStringLiteral("102\t110\t410\t609\t411\t220\t7.5\tVAToff\tnoFolioDates\t5031\t12"));
    }

    // A new company's chart holds the accounts of the roles already, numbered as its
    // options put them: the settings propose those, and accepting adds nothing.
    void proposesTheBuildersAccounts_data() {
        QTest::addColumn<bool>("payroll");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no payroll: sales tax on 210")
            << false << QStringList{"102 Cash On Hand", "110 Accounts Receivable", "410 Sales Discounts",
                                    "609 Short (Over)", "411 Sales Refunds",       "210 Sales Tax Payable"};
        QTest::newRow("payroll: sales tax on 220")
            << true << QStringList{"102 Cash On Hand", "110 Accounts Receivable", "410 Sales Discounts",
                                   "609 Short (Over)", "411 Sales Refunds",       "220 Sales Tax Payable"};
    }
    void proposesTheBuildersAccounts() {
        QFETCH(bool, payroll);
        QFETCH(QStringList, shown);
        StarterOptions options;
        // These choices give a business book whose chart has the sales accounts. Only payroll
        // varies, and it moves sales tax from 210 to 220.
        options.personal = false;
        options.invoices = true;
        options.purchasing = true;
        options.payroll = payroll;
        QList<QStringList> rows;
        // Takes the starter chart through the same review rows that a new company goes through,
        // then keeps the first two cells, number and title.
        for (const ListRow& r : chartOfReview(reviewRows(starterChart(options))))
            rows.append({r.cells.value(0), r.cells.value(1)});
        // No settings are stored in this book, so 210 in the row without payroll can come only
        // from the chart, the usual starting number being 220.
        LedgerWindow* main = freshBook(rows);
        const QStringList before = chartAccounts();
        InvAccts* d = InvAccts::instance();
        QCOMPARE(shownAccounts(d), shown);
        answerNext(QStringLiteral("OKButton"));
        d->ShowModal();
        // The proposed numbers and titles agree with the chart, so accepting asks nothing and adds
        // no second copy of an account.
        QCOMPARE(chartAccounts(), before);
        // The last text shown is the sales tax account. Its first three characters are the number:
        // "210 Sales Tax Payable" gives 210.
        QCOMPARE(field(main->InvoiceAccts, 6), shown.last().left(3));
    }

    // However the rate field is left and OK reached, the settings keep the rate typed; the
    // mask shows it only where it drops no decimal.
    void theRateIsKeptHoweverOkIsReached_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Each way of reaching OK is crossed with three rates. The way travels as an int in the
        // table and is turned back into a ReachOk in the test.
        for (const auto& [way, how] : waysToReachOk()) {
            QTest::addRow("%s, decimals past the mask", qPrintable(way)) << int(how) << "8.875"
                                                                         << "8.875";
            QTest::addRow("%s, a whole rate", qPrintable(way)) << int(how) << "7"
                                                               << "7.0";
            // The dollar sign is dropped on reading, while all four decimals of 6.3125 are kept.
            QTest::addRow("%s, a dollar sign", qPrintable(way)) << int(how) << "$6.3125"
                                                                << "6.3125";
        }
    }
    void theRateIsKeptHoweverOkIsReached() {
        QFETCH(int, how);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        LedgerWindow* main = LedgerWindow::instance();
        // Capturing by reference is sound here because ShowModal() below holds this function's
        // frame until the action has run.
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<InvAccts*>(w);
            QVERIFY(d);
            // Focus and key presses need an active window, and the dialog has only just been shown
            // when this action finds it.
            QVERIFY(QTest::qWaitForWindowActive(d));
            typeAndReachOk(d->Rate, typed, ReachOk(how), d->folioDates, d->OKButton);
        });
        InvAccts::instance()->ShowModal();
        // An empty queue proves that the dialog came up and the action met it. Without this check
        // the test could pass over steps that did not run.
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!InvAccts::existing());
        QCOMPARE(field(main->InvoiceAccts, 7), kept);
    }

    // Return in the rate field presses OK, which reads the rate as formatted on leaving.
    void returnPressesOk() {
        LedgerWindow* main = LedgerWindow::instance();
        whenModal([](QWidget* w) {
            auto* d = qobject_cast<InvAccts*>(w);
            QVERIFY(d);
            d->Rate->setFocus();
            // setText() does not format, so the field holds a bare 7 when Return is pressed. The
            // stored 7.0 shows that formatting came before OK read the field.
            d->Rate->setText(QStringLiteral("7"));
            QTest::keyClick(d->Rate, Qt::Key_Return);
        });
        InvAccts::instance()->ShowModal();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(field(main->InvoiceAccts, 7), QStringLiteral("7.0"));
    }

    void cancelAndCloseBoxStoreNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndCloseBoxStoreNothing() {
        QFETCH(bool, closeBox);
        LedgerWindow* main = LedgerWindow::instance();
        main->InvoiceAccts = Starting;
        InvAccts* d = InvAccts::instance();
        // Both edits would show in the record if it were written: 105 in the first field and VATon
        // in the eighth.
        d->PettyCash->setText(QStringLiteral("105"));
        d->VAToption->setChecked(true);
        if (closeBox)
            closeNextByCloseBox();
        else
            answerNext(QStringLiteral("CancelButton"));
        d->ShowModal();
        QCOMPARE(main->InvoiceAccts, Starting);
        QVERIFY(!main->Changed);
        QVERIFY(chartAccounts().isEmpty());
        // A new dialog reads the stored 102, which shows that the abandoned 105 was not kept
        // anywhere.
        QCOMPARE(InvAccts::instance()->PettyCash->text(), QStringLiteral("102"));
    }

    // An account the chart holds under another title is asked about at OK.
    void okAsksAboutOtherTitles_data() {
        QTest::addColumn<QString>("answer"); // empty: the close box
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK takes the chart's title") << "OKButton" << true;
        QTest::newRow("Cancel stops the setup") << "CancelButton" << false;
        QTest::newRow("the close box stops it too") << "" << false;
    }
    void okAsksAboutOtherTitles() {
        QFETCH(QString, answer);
        QFETCH(bool, stored);
        // The dialog calls 110 "Accounts Receivable" and the chart calls it "Receivables". This
        // difference is what raises the question at OK.
        LedgerWindow* main = freshBook({{"110", "Receivables"}});
        InvAccts* d = InvAccts::instance();
        QString asked;
        QString notice;
        // The queued actions follow the order of the windows: the dialog itself, the question
        // about the title, then the notice of a cancelled setup. The press is put off so that this
        // first action has returned before the question looks for the next one.
        whenModal([](QWidget* w) { clickLater(w, QStringLiteral("OKButton")); });
        whenModal([&](QWidget* w) { asked = answerQuestion(w, answer); });
        // Queued only where a notice is due. In the accepted row it would stay behind, and the
        // check for an empty queue would fail.
        if (!stored) whenModal([&](QWidget* w) { notice = answerQuestion(w, QStringLiteral("OKButton")); });
        d->ShowModal();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(asked, QStringLiteral("This account is already in the chart.|Use Receivables for Accounts "
                                       "Receivable?"));
        if (stored) {
            QCOMPARE(main->InvoiceAccts, Starting);
            QVERIFY(main->Changed);
            // The account 110 was there before and five are added, which makes six.
            QCOMPARE(chartAccounts().size(), 6);
        } else {
            QCOMPARE(notice, QStringLiteral("Invoice accounts setup was cancelled.|"));
            QVERIFY(main->InvoiceAccts.isEmpty());
            QVERIFY(!main->Changed);
            // Nothing reaches the chart from a setup that was not accepted.
            QCOMPARE(chartAccounts(), QStringList{"110|Receivables"});
        }
        QVERIFY(!InvAccts::existing());
    }

    // A number given twice and new to the chart is added once; the second field is
    // asked about the title it was added with.
    void aNumberGivenTwice() {
        LedgerWindow* main = LedgerWindow::instance();
        InvAccts* d = InvAccts::instance();
        // Refunds now has the number of discounts. Discounts comes earlier among the fields, so
        // 410 is added under its title and refunds finds it there.
        d->Refunds->setText(QStringLiteral("410"));
        QString asked;
        whenModal([](QWidget* w) { clickLater(w, QStringLiteral("OKButton")); });
        whenModal([&](QWidget* w) { asked = answerQuestion(w, QStringLiteral("OKButton")); });
        d->ShowModal();
        QCOMPARE(asked, QStringLiteral(
                            "This account is already in the chart.|Use Sales Discounts for Sales Refunds?"));
        QCOMPARE(field(main->InvoiceAccts, 5), QStringLiteral("410"));
        QCOMPARE(chartAccounts().count(u"410|Sales Discounts"), 1);
        // The six fields hold five different numbers: 102, 110, 410, 609 and 220.
        QCOMPARE(chartAccounts().size(), 5);
    }

    void unfitAccountsKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("receivables");
        QTest::newRow("empty") << "";
        QTest::newRow("a letter first") << "A110";
        QTest::newRow("a sign") << "-110";
        QTest::newRow("no class") << "0110";
        // Tabs separate the fields of the stored record, so a tab inside a number would split it
        // and push each later field one place on.
        QTest::newRow("a tab") << "11\t0";
        QTest::newRow("a line break") << "110\n";
    }
    void unfitAccountsKeepTheDialogOpen() {
        QFETCH(QString, receivables);
        LedgerWindow* main = LedgerWindow::instance();
        InvAccts* d = InvAccts::instance();
        d->Receivables->setText(receivables);
        QString notice;
        bool stillOpen = false;
        whenModal([](QWidget* w) { clickLater(w, QStringLiteral("OKButton")); });
        whenModal([&](QWidget* w) {
            notice = answerQuestion(w, QStringLiteral("OKButton"));
            // The short delay lets the notice close and control return to the dialog before its
            // state is read. The dialog is the timer's context, and the locals captured by
            // reference live on because ShowModal() is still running.
            QTimer::singleShot(50, d, [&] {
                stillOpen = d->isVisible();
                // The dialog has to be mended and accepted from in here. ShowModal() would
                // otherwise not return, and the checks below would not be reached.
                d->Receivables->setText(QStringLiteral("120"));
                click(d, QStringLiteral("OKButton"));
            });
        });
        d->ShowModal();
        QCOMPARE(notice,
                 QStringLiteral("Each account must be an account number.|Please enter the number of the "
                                "Accounts Receivable account."));
        QVERIFY(stillOpen);
        // Mended and accepted: only then does anything reach the chart.
        QCOMPARE(field(main->InvoiceAccts, 2), QStringLiteral("120"));
        // Six accounts, with 120 in the place of 110: the refused number left no row behind.
        QCOMPARE(chartAccounts().size(), 6);
    }

    // A class digit, then any text a journal row keeps, is an account number: the settings
    // take it and the chart gains it.
    void accountNumbersBeyondDigitsAreTaken_data() {
        QTest::addColumn<QString>("receivables");
        QTest::newRow("a letter after") << "110A";
        QTest::newRow("a decimal point") << "1010.1";
        QTest::newRow("a hyphen") << "1100-01";
    }
    void accountNumbersBeyondDigitsAreTaken() {
        QFETCH(QString, receivables);
        LedgerWindow* main = LedgerWindow::instance();
        InvAccts* d = InvAccts::instance();
        d->Receivables->setText(receivables);
        QStringList said;
        whenModal([](QWidget* w) { clickLater(w, QStringLiteral("OKButton")); });
        // An accepted number brings up no notice, so this action is expected to stay queued and
        // the list to stay empty. If a refusal does come, it is answered and its text shows in the
        // failed comparison.
        answerRecording(QStringLiteral("OKButton"), &said); // a refusal, where none is due
        d->ShowModal();
        QCOMPARE(said, QStringList());
        // Takes away the recorder that was not used, so that it cannot answer a later dialog.
        clearModalActions();
        QVERIFY(!InvAccts::existing());
        // The number is stored as the text typed: 1010.1 is not read as an amount, and 1100-01
        // keeps its hyphen.
        QCOMPARE(field(main->InvoiceAccts, 2), receivables);
        QVERIFY(chartAccounts().contains(receivables + QStringLiteral("|Accounts Receivable")));
    }

    // The receipts' cash on hand set to the bank account would make the bank its own
    // counter account: refused, and the dialog stays for another account.
    void cashOnHandCannotBeTheBank() {
        LedgerWindow* main = LedgerWindow::instance();
        InvAccts* d = InvAccts::instance();
        // 101 is a well-formed number, so the refusal comes from what the account is and not from
        // how it is written.
        d->PettyCash->setText(QStringLiteral("101"));
        QString notice;
        bool stillOpen = false;
        whenModal([](QWidget* w) { clickLater(w, QStringLiteral("OKButton")); });
        whenModal([&](QWidget* w) {
            notice = answerQuestion(w, QStringLiteral("OKButton"));
            // As with unfit numbers, the correction is made after the notice has closed and while
            // ShowModal() still runs, so that the dialog can be accepted and the test can end.
            QTimer::singleShot(50, d, [&] {
                stillOpen = d->isVisible();
                d->PettyCash->setText(QStringLiteral("102"));
                click(d, QStringLiteral("OKButton"));
            });
        });
        d->ShowModal();
        QCOMPARE(notice, QStringLiteral("Cash on Hand cannot be the bank account.|The account \"101\" is the "
                                        "bank account itself. Please enter the account that holds the cash "
                                        "until it is deposited."));
        QVERIFY(stillOpen);
        QCOMPARE(field(main->InvoiceAccts, 1), QStringLiteral("102"));
    }

    void leavingAFieldAsksAboutItsTitle_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("OK shows the chart's title") << "OKButton"
                                                    << "410 Discounts Given";
        // The field goes back to 415, the number it held when it got the focus. The chart has no
        // such account, so the dialog's own caption stands beside it.
        QTest::newRow("Cancel puts the number back") << "CancelButton"
                                                     << "415 Sales Discounts";
        QTest::newRow("the close box as Cancel") << ""
                                                 << "415 Sales Discounts";
    }
    void leavingAFieldAsksAboutItsTitle() {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        freshBook({{"410", "Discounts Given"}, {"411", "Sales Refunds"}});
        InvAccts* d = InvAccts::instance();
        d->SalesDiscounts->setText(QStringLiteral("415"));
        // Shown without ShowModal(), so the test keeps control and can move the focus step by
        // step.
        d->Show();
        QVERIFY(QTest::qWaitForWindowActive(d));
        // The number is remembered when the field gets the focus, so this must come before 410 is
        // put in. Cancel then has 415 to return to.
        d->SalesDiscounts->setFocus(Qt::TabFocusReason);
        QCOMPARE(d->AnInvoiceAccount, QStringLiteral("415"));
        d->SalesDiscounts->setText(QStringLiteral("410"));
        QString asked;
        whenModal([&](QWidget* w) { asked = answerQuestion(w, answer); });
        QTest::keyClick(d->SalesDiscounts, Qt::Key_Tab);
        // The question may come up only after the key press has been handled, so the test waits
        // until its text has been recorded.
        QVERIFY(waitFor([&] { return !asked.isEmpty(); }));
        QCOMPARE(asked,
                 QStringLiteral("This account is already in the account chart.|Do you wish to use Discounts "
                                "Given for Sales Discounts?"));
        QCOMPARE(shownAccounts(d).at(2), shown);
        // A number whose title agrees asks nothing.
        d->account_FocusLost(d->Refunds, QStringLiteral("411"));
        QCOMPARE(pendingModalActions(), 0);
    }

    void okRefreshesTheShownJournalsWindow_data() {
        QTest::addColumn<int>("sideBarRow");
        QTest::addColumn<QString>("reached");
        // The numbers are positions among the side bar's top-level items: 1 is Cash, 3 is Sales
        // and 4 is Retail.
        QTest::newRow("Sales: the invoice at the new rate") << 3 << "invoice 6.5";
        QTest::newRow("Retail: the receipts") << 4 << "receipts";
        QTest::newRow("Cash: nothing") << 1 << "";
    }
    void okRefreshesTheShownJournalsWindow() {
        QFETCH(int, sideBarRow);
        QFETCH(QString, reached);
        LedgerWindow* main = LedgerWindow::instance();
        main->show();
        main->SideBar->setCurrentItem(main->SideBar->topLevelItem(sideBarRow));
        // The hooks are shared by the whole program, so a copy is kept to put back once the dialog
        // is done.
        const PendingWindows saved = pendingWindows();
        QStringList calls;
        pendingWindows().retotalInvoice = [&](const QString& rate) {
            calls << QStringLiteral("invoice ") + rate;
        };
        pendingWindows().showReceipts = [&] { calls << QStringLiteral("receipts"); };
        InvAccts* d = InvAccts::instance();
        d->Rate->setText(QStringLiteral("6.5"));
        answerNext(QStringLiteral("OKButton"));
        d->ShowModal();
        // Restored before the comparison, because a failing QCOMPARE leaves the function at once.
        // The hooks would then still refer to calls, which is gone by that time.
        pendingWindows() = saved;
        // Joining the calls into one text also catches a surplus one: a Sales row that reached
        // both windows would give two entries.
        QCOMPARE(calls.join(u','), reached);
    }

    // The openers of the main window reach the dialog while the book is not set up.
    void theReceiptsCommandGoesOnOnceSetUp() {
        LedgerWindow* main = LedgerWindow::instance();
        const PendingWindows saved = pendingWindows();
        int receipts = 0;
        pendingWindows().blankReceipts = [&](const QDate&) { ++receipts; };
        // With no settings stored, receiptsForm() first brings up the accounts dialog. Cancelling
        // it has to stop the command, so the hook is not called.
        answerNext(QStringLiteral("CancelButton"));
        main->receiptsForm();
        QCOMPARE(receipts, 0);
        // This time the starting accounts are accepted, and the same call goes on to the receipts
        // without a second command.
        answerNext(QStringLiteral("OKButton"));
        main->receiptsForm();
        pendingWindows() = saved;
        QCOMPARE(receipts, 1);
        QCOMPARE(main->InvoiceAccts, Starting);
    }
};

// Set up through the dialogs, saved, and found again in the reopened book.
class SalesSetupRoundTripTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Follows one setup through its whole life: the rates are entered in their own window, the
    // accounts accepted, the book saved, and everything read again from the file. The chart starts
    // with 110 under another title, so the question about titles is part of the path.
    void savedAndReopened() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Shop.ldg"));
        LedgerWindow* main = freshBook({{"110", "Receivables"}});
        InvAccts* d = InvAccts::instance();
        d->Rate->setText(QStringLiteral("7.25"));
        d->VAToption->setChecked(true);
        // This action runs inside the click on the rates button below, which opens the rates
        // window on top of the accounts dialog.
        whenModal([](QWidget* w) {
            auto* s = qobject_cast<SalesTaxes*>(w);
            QVERIFY(s);
            s->NameRate->setText(QStringLiteral("State"));
            s->TaxRate->setText(QStringLiteral("4.75"));
            // Adding a rate empties both fields, which makes room for the next name and rate.
            s->AddBtn->click();
            s->NameRate->setText(QStringLiteral("Exempt"));
            s->TaxRate->setText(QStringLiteral("0"));
            s->AddBtn->click();
            // This button is the window's Close, which writes the list to the book.
            s->PushButton1->click();
        });
        d->SalesTaxRatesBtn->click();
        // Queued only after the rates window is done, so these two actions meet the accounts
        // dialog and then its question about 110.
        whenModal([](QWidget* w) { clickLater(w, QStringLiteral("OKButton")); });
        whenModal([](QWidget* w) { answerQuestion(w, QStringLiteral("OKButton")); });
        d->ShowModal();
        const QString stored = QStringLiteral("102\t110\t410\t609\t411\t220\t7.25\tVATon\tnoFolioDates");
        QCOMPARE(main->InvoiceAccts, stored);

        {
            FileChooserStub chooser;
            chooser.queue(path);
            main->SaveFile(main->windowTitle(), true);
        }
        QVERIFY(!main->Changed);
        LedgerWindow* opened = openBookFile(path);
        App::instance()->openFlag = false;
        QCOMPARE(opened->InvoiceAccts, stored);
        // The zero rate comes back as "Exempt-0". It is kept as a rate that was entered, unlike a
        // name with nothing after the separator.
        QCOMPARE(opened->SalesTaxRates, (QStringList{"State-4.75", "Exempt-0"}));
        InvAccts* again = InvAccts::instance();
        // The chart's title for 110, accepted at the question, is shown again after reopening, so
        // chart and settings were both saved.
        QCOMPARE(shownAccounts(again).at(1), QStringLiteral("110 Receivables"));
        QCOMPARE(shownAccounts(again).at(5), QStringLiteral("220 VAT Tax Payable"));
        QCOMPARE(again->Rate->text(), QStringLiteral("7.25"));
        again->close();
        spin();
    }
};

// Tests of the window of named tax rates. Its edits stay in the window until its Close button
// writes the list to the book; the close box drops them. The book starts with three rates at rows
// 0 to 2, so the first one added is row 3.
class SalesTaxesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // "Exempt" is stored without a separator. It is shown with an empty rate and written back by
    // Close as "Exempt-".
    void init() { freshBook()->SalesTaxRates = {"State-6.25", "City-1.5", "Exempt"}; }
    void cleanup() {
        clearModalActions();
        for (QWidget* w : std::initializer_list<QWidget*>{InvAccts::existing(), SalesTaxes::existing(),
                                                          InvMessage::existing()})
            if (w) w->close();
        spin();
    }

    void opensOnTheStoredRates() {
        SalesTaxes* s = SalesTaxes::instance();
        QCOMPARE(s->windowTitle(), QStringLiteral("Sales Tax Rates"));
        QCOMPARE(s->RatesList->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Name/Code"));
        QCOMPARE(rowsOf(s->RatesList), (QStringList{"State|6.25", "City|1.5", "Exempt|"}));
        QCOMPARE(s->RatesList->listIndex(), -1);
        QVERIFY(s->NameRate->text().isEmpty() && s->TaxRate->text().isEmpty());
        // With nothing typed and no row selected there is nothing to add or delete, while Clear
        // stays available.
        QCOMPARE(buttonStates(s), QStringLiteral("Add off off on"));
    }

    // Add, replace, delete and clear, then Close writes the rows back.
    void editingAndClose() {
        LedgerWindow* main = LedgerWindow::instance();
        SalesTaxes* s = SalesTaxes::instance();
        s->NameRate->setText(QStringLiteral("County"));
        // Add takes a name alone, to say that it needs a rate.
        QCOMPARE(buttonStates(s), QStringLiteral("Add on off on"));
        s->TaxRate->setText(QStringLiteral("0.75"));
        QCOMPARE(buttonStates(s), QStringLiteral("Add on off on"));
        s->AddBtn->click();
        QCOMPARE(rowsOf(s->RatesList), (QStringList{"State|6.25", "City|1.5", "Exempt|", "County|0.75"}));
        QCOMPARE(buttonStates(s), QStringLiteral("Add off off off"));

        // Selecting a row copies it into the fields and turns Add into Replace.
        s->RatesList->setListIndex(1);
        QCOMPARE(s->NameRate->text(), QStringLiteral("City"));
        QCOMPARE(s->TaxRate->text(), QStringLiteral("1.5"));
        QCOMPARE(buttonStates(s), QStringLiteral("Replace on on on"));
        s->TaxRate->setText(QStringLiteral("2"));
        // Replace changes the row in its place, so City stays second, and then ends the selection
        // so that the next entry is an addition.
        s->AddBtn->click();
        QCOMPARE(rowsOf(s->RatesList), (QStringList{"State|6.25", "City|2", "Exempt|", "County|0.75"}));
        QCOMPARE(s->RatesList->listIndex(), -1);

        s->RatesList->setListIndex(0);
        s->DeleteBtn->click();
        QCOMPARE(rowsOf(s->RatesList), (QStringList{"City|2", "Exempt|", "County|0.75"}));
        QCOMPARE(buttonStates(s), QStringLiteral("Add off off off"));

        // After State is deleted the rows move up, and index 2 is now County.
        s->RatesList->setListIndex(2);
        s->ClearBtn->click();
        QCOMPARE(s->RatesList->listIndex(), -1);
        QVERIFY(s->NameRate->text().isEmpty());
        // Clear empties the fields and the selection but removes no row.
        QCOMPARE(s->RatesList->rowCount(), 3);

        // Three edits have been made, yet the book is not marked: they exist only in the window
        // until Close.
        QVERIFY(!main->Changed);
        s->PushButton1->click();
        QVERIFY(!SalesTaxes::existing());
        QCOMPARE(main->SalesTaxRates, (QStringList{"City-2", "Exempt-", "County-0.75"}));
        // The rates are book data: the book is marked at once.
        QVERIFY(main->Changed);
    }

    void closeWithoutChangesLeavesTheBookAlone() {
        LedgerWindow* main = LedgerWindow::instance();
        // Both rates carry their separator, so they are written back exactly as read. A bare
        // "Exempt" would come back as "Exempt-" and differ from the stored list.
        main->SalesTaxRates = {"State-6.25", "City-1.5"};
        SalesTaxes::instance()->PushButton1->click();
        QCOMPARE(main->SalesTaxRates, (QStringList{"State-6.25", "City-1.5"}));
        QVERIFY(!main->Changed);
    }

    void closeBoxAndEscapeKeepTheStoredRates() {
        LedgerWindow* main = LedgerWindow::instance();
        SalesTaxes* s = SalesTaxes::instance();
        s->Show();
        s->RatesList->setListIndex(0);
        // An unsaved deletion gives the close box something to drop. If the window wrote its list,
        // State would be gone from the book.
        s->DeleteBtn->click();
        // Neither Escape nor Return in an empty field may close the window, or a stray key would
        // end the editing.
        QTest::keyClick(s, Qt::Key_Escape);
        QVERIFY(s->isVisible());
        QTest::keyClick(s->NameRate, Qt::Key_Return);
        QVERIFY(s->isVisible());
        pressCloseBox(s);
        spin();
        QVERIFY(!SalesTaxes::existing());
        QCOMPARE(main->SalesTaxRates, (QStringList{"State-6.25", "City-1.5", "Exempt"}));
        QVERIFY(!main->Changed);
        QCOMPARE(SalesTaxes::instance()->RatesList->rowCount(), 3);
    }

    void longNamesWidenTheList() {
        const QString name = QStringLiteral("State of North Carolina Sales and Use Tax");
        LedgerWindow::instance()->SalesTaxRates = {name + QStringLiteral("-4.75")};
        SalesTaxes* s = SalesTaxes::instance();
        s->Show();
        spin();
        const QFontMetrics fm(s->RatesList->font());
        // Strictly wider than the text, since a cell needs some margin around it or the name would
        // be cut short.
        QVERIFY(s->RatesList->columnWidth(0) > fm.horizontalAdvance(name));
        // The two columns together stay within the viewport, so the rate can be read without
        // scrolling sideways.
        QVERIFY(s->RatesList->columnWidth(0) + s->RatesList->columnWidth(1) <=
                s->RatesList->viewport()->width());
        QVERIFY(s->RatesList->geometry().right() < s->width());
    }

    // At the default and at the largest text size the whole window shows: captions, buttons,
    // the typed name and rate, and a long name in the list.
    void everythingShowsWhole_data() {
        QTest::addColumn<int>("points"); // the screen's text size; 0 for the default
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void everythingShowsWhole() {
        QFETCH(int, points);
        // Set before the window is created, so that the window is laid out at this size. The check
        // that no rates window exists guards the same condition.
        const ScreenTextSize size(points);
        const QString name = QStringLiteral("State of North Carolina Sales and Use Tax");
        LedgerWindow::instance()->SalesTaxRates = {name + QStringLiteral("-4.75"), "City-1.5", "Exempt"};
        QVERIFY(!SalesTaxes::existing());
        SalesTaxes* s = typeRate(QStringLiteral("County"), QStringLiteral("0.75"));
        spin();
        // The cut texts and the list's fit are worked out while the window is open and kept in
        // locals. They are compared after it has closed, so a failure does not leave it behind
        // with a typed entry.
        const QStringList cut = cutTexts(s, {s->RatesList});
        const QFontMetrics fm(s->RatesList->font());
        const bool listFits = s->RatesList->columnWidth(0) > fm.horizontalAdvance(name) &&
                              s->RatesList->geometry().right() < s->width();
        // The typed entry goes unasked: the test is done with the window.
        s->ClearBtn->click();
        s->PushButton1->click();
        QCOMPARE(cut, QStringList());
        QVERIFY(listFits);
    }

    void unfitNamesAndRatesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("notice");
        const QString dash =
            QStringLiteral("A name or rate cannot contain \"-\".|The list keeps each name and its "
                           "rate joined by \"-\".");
        const QString number = QStringLiteral(
            "The rate must be a number of at least 0.|Enter the rate in percent, for example 6.5.");
        QTest::newRow("dash in the name") << "Tri-County"
                                          << "1" << dash;
        // The minus sign is the list's separator too, so "-2" is told about the dash and not about
        // being below 0. The dash is therefore looked for before the number is judged.
        QTest::newRow("negative rate") << "Refund"
                                       << "-2" << dash;
        // Text that is no number is refused as every typed figure is.
        auto notAnAmount = [](const char* typed) {
            // The expected text comes from the program's own functions for unreadable figures, so
            // the test follows their wording and checks that this window uses them.
            return notAnAmountText(QStringLiteral("Tax Rate"), QString::fromLatin1(typed)) + u'|' +
                   howFiguresAreWritten();
        };
        QTest::newRow("words for a rate") << "County"
                                          << "one" << notAnAmount("one");
        QTest::newRow("a comma for a point") << "County"
                                             << "6,5" << notAnAmount("6,5");
        // This gets the notice about the smallest rate, not the one for unreadable text: (1) is
        // taken as a figure, and as one below 0.
        QTest::newRow("parentheses") << "County"
                                     << "(1)" << number;
    }
    void unfitNamesAndRatesAreRefused() {
        QFETCH(QString, name);
        QFETCH(QString, rate);
        QFETCH(QString, notice);
        SalesTaxes* s = SalesTaxes::instance();
        s->NameRate->setText(name);
        s->TaxRate->setText(rate);
        QString told;
        whenModal([&](QWidget* w) {
            told = labelText(w, QStringLiteral("StaticText1")) + u'|' +
                   labelText(w, QStringLiteral("StaticText2"));
            click(w, QStringLiteral("OKButton"));
        });
        s->AddBtn->click();
        QCOMPARE(told, notice);
        // The list still has its three rows, and the fields keep what was typed so that it can be
        // corrected.
        QCOMPARE(s->RatesList->rowCount(), 3);
        QCOMPARE(s->NameRate->text(), name);
        QCOMPARE(s->TaxRate->text(), rate);
    }

    // A name and its rate are typed one after the other: Tab goes from the name to the
    // rate, and Add then takes both.
    void tabGoesFromTheNameToTheRate() {
        LedgerWindow* main = LedgerWindow::instance();
        SalesTaxes* s = typeRate(QStringLiteral("County"), QStringLiteral("0.75"));
        // Checks where the focus really is, since typeRate() sends the rate's keys straight to its
        // field.
        QCOMPARE(QApplication::focusWidget(), s->TaxRate);
        QCOMPARE(s->TaxRate->text(), QStringLiteral("0.75"));
        s->AddBtn->click();
        QCOMPARE(rowsOf(s->RatesList), (QStringList{"State|6.25", "City|1.5", "Exempt|", "County|0.75"}));
        s->PushButton1->click();
        // value() gives an empty string if there is no fourth rate, so the comparison fails
        // cleanly where an index past the end would not.
        QCOMPARE(main->SalesTaxRates.value(3), QStringLiteral("County-0.75"));
    }

    // The keyboard alone adds a rate: Tab from the rate reaches Add, Space presses it, and
    // Return in either field presses it too. Closing with a name and rate typed but not added
    // asks first; Return at the question keeps them.
    void theKeyboardAddsARate() {
        LedgerWindow* main = LedgerWindow::instance();
        SalesTaxes* s = typeRate(QStringLiteral("County"), QStringLiteral("0.75"));
        QTest::keyClick(s->TaxRate, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s->AddBtn);
        QTest::keyClick(s->AddBtn, Qt::Key_Space);
        QCOMPARE(s->RatesList->cell(3, 0) + u'|' + s->RatesList->cell(3, 1), QStringLiteral("County|0.75"));
        // Return is tried once from each field. The window is still open, so typeRate() goes on in
        // it, and both rounds add the same name: a repeated name makes a second row and replaces
        // none.
        for (QLineEdit* last : {s->NameRate, s->TaxRate}) {
            typeRate(QStringLiteral("Town"), QStringLiteral("1"));
            QTest::keyClick(last, Qt::Key_Return);
            QCOMPARE(s->RatesList->cell(s->RatesList->lastIndex(), 0), QStringLiteral("Town"));
            QVERIFY(s->NameRate->text().isEmpty() && s->TaxRate->text().isEmpty());
        }
        // Three stored rates, County and two rows for Town make six.
        QCOMPARE(s->RatesList->rowCount(), 6);

        s->NameRate->setText(QStringLiteral("Village"));
        s->TaxRate->setText(QStringLiteral("2"));
        QStringList asked;
        // Return has to pick the answer that keeps the entry, so that a hasty key press loses
        // nothing.
        whenModal([&asked](QWidget* d) {
            asked = {labelText(d, QStringLiteral("StaticText1")),
                     labelText(d, QStringLiteral("StaticText2"))};
            QTest::keyClick(d, Qt::Key_Return);
        });
        s->PushButton1->click();
        QCOMPARE(asked, (QStringList{"Do you wish to discard this entry?",
                                     "This information will be permanently lost."}));
        // Keeping the entry also stops the closing: the window is still open, its fields are full
        // and the book is not yet written.
        QVERIFY(SalesTaxes::existing());
        QCOMPARE(s->NameRate->text(), QStringLiteral("Village"));
        QCOMPARE(s->TaxRate->text(), QStringLiteral("2"));
        QVERIFY(!main->Changed);
        // Let go, the typed rate is dropped and the list is written back.
        answerNext(QStringLiteral("OKButton"));
        s->PushButton1->click();
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!SalesTaxes::existing());
        // Village was typed but not added, so it is not in the list. The rows added before the
        // question are all written.
        QCOMPARE(main->SalesTaxRates,
                 (QStringList{"State-6.25", "City-1.5", "Exempt-", "County-0.75", "Town-1", "Town-1"}));
    }

    // Add with the name or the rate missing says which is needed, and adds nothing.
    void addSaysWhatIsMissing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no rate") << "County"
                                 << ""
                                 << "A rate is needed.|Enter the rate of County in percent, for example 6.5.";
        // Blanks alone count as no rate, so the notice is the same as for an empty field.
        QTest::newRow("blanks for a rate") << "County"
                                           << "  "
                                           << "A rate is needed.|Enter the rate of County in percent, for "
                                              "example 6.5.";
        QTest::newRow("no name") << ""
                                 << "0.75"
                                 << "A name or code is needed.|Enter the name or code the documents show for "
                                    "the rate.";
    }
    void addSaysWhatIsMissing() {
        QFETCH(QString, name);
        QFETCH(QString, rate);
        QFETCH(QString, notice);
        SalesTaxes* s = SalesTaxes::instance();
        s->NameRate->setText(name);
        s->TaxRate->setText(rate);
        // Add is enabled as soon as one of the two fields is filled. A disabled button could not
        // tell the user what else is needed.
        QVERIFY(s->AddBtn->isEnabled());
        QStringList told;
        answerRecording(QStringLiteral("OKButton"), &told);
        s->AddBtn->click();
        QCOMPARE(told.join(u'|'), notice);
        QCOMPARE(s->RatesList->rowCount(), 3);
        QCOMPARE(s->NameRate->text(), name);
        QCOMPARE(s->TaxRate->text(), rate);
    }

    // A rate is read as every typed number is and kept as the documents' tax reads it.
    void typedRatesAreKeptAsTheyRead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "4.75"
                               << "4.75";
        // The blanks survive in the kept text, while the dollar sign in the next row is removed.
        QTest::newRow("blanks around") << " 4.75 "
                                       << " 4.75 ";
        QTest::newRow("a dollar sign") << "$4.75"
                                       << "4.75";
    }
    void typedRatesAreKeptAsTheyRead() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        LedgerWindow* main = LedgerWindow::instance();
        SalesTaxes* s = SalesTaxes::instance();
        s->NameRate->setText(QStringLiteral("County"));
        s->TaxRate->setText(typed);
        // A notice is answered either way, so a refusal fails the row.
        QString told;
        whenModal([&](QWidget* w) { told = answerQuestion(w, QStringLiteral("OKButton")); });
        s->AddBtn->click();
        QCOMPARE(told, QString());
        // An accepted rate leaves the answering action unused, so it is dropped before Close is
        // pressed, where it could answer something else.
        clearModalActions();
        QCOMPARE(s->RatesList->rowCount(), 4);
        QCOMPARE(s->RatesList->cell(3, 1), kept);
        s->PushButton1->click();
        // Name and rate are joined without trimming: the row with blanks gives "County- 4.75 ".
        QCOMPARE(main->SalesTaxRates.value(3), QStringLiteral("County-") + kept);
    }

    // The rates button of the invoice accounts changes the rates and nothing else.
    void reachedFromTheInvoiceAccounts() {
        LedgerWindow* main = LedgerWindow::instance();
        InvAccts* d = InvAccts::instance();
        // A rate typed but not accepted, to show that a visit to the rates window does not reset
        // the fields of the dialog underneath.
        d->Rate->setText(QStringLiteral("5.0"));
        whenModal([](QWidget* w) {
            auto* s = qobject_cast<SalesTaxes*>(w);
            QVERIFY(s);
            // Index 2 is Exempt. Removing it leaves two rates that are written back just as they
            // were stored.
            s->RatesList->setListIndex(2);
            s->DeleteBtn->click();
            s->PushButton1->click();
        });
        d->SalesTaxRatesBtn->click();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(main->SalesTaxRates, (QStringList{"State-6.25", "City-1.5"}));
        QVERIFY(main->Changed);
        QCOMPARE(d->Rate->text(), QStringLiteral("5.0"));
        // The accounts dialog has not been accepted, so its record is still empty. The rates are
        // stored by their own window and do not wait for OK here.
        QVERIFY(main->InvoiceAccts.isEmpty());
    }
};

KESTOL_TEST(InvAcctsTest)
KESTOL_TEST(SalesTaxesTest)
KESTOL_TEST(SalesSetupRoundTripTest)
#include "SalesSetupTest.moc"
