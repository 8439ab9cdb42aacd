/*
 * Drives the chart builder through its real windows: lists edited by hand, starter charts, the
 * review, the company file written from it, and the layout at two text sizes. A dialog opened
 * modally holds up the call that opens it, so a test first queues an action with whenModal or
 * whenModalLater, then presses the button, and checks the outcome afterwards. The helpers at the
 * top wrap these pairs and read written files back through the database classes. Each test gets
 * its own data folder and main window, so none depends on what another left behind.
 */
#include "accounts/Chart.h"
#include "accounts/NewAcct.h"
#include "accounts/NewFile.h"
#include "accounts/Review.h"
#include "accounts/StarterSets.h"
#include "app/App.h"
#include "book/Book.h"
#include "book/HelpPages.h"
#include "ledger/LedgerWindow.h"
#include "settings/HelpWindow.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/BookBuilder.h"
#include "support/BookRows.h"
#include "support/Harness.h"
#include "ui/RadioButtonClass.h"
#include "ui/dialogs/Notices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Acts on the next modal dialog from a timer of its own, after the queue's turn: what the
// action opens modally in its turn is answered by the queue again.
void whenModalLater(std::function<void(QWidget*)> action) {
    // The queued action merely starts a timer and returns, which frees the queue for the next
    // dialog. Needed where the action itself brings up a notice or message box; an action that
    // just fills in and closes can use whenModal. The dialog may be gone when the timer fires,
    // hence the guarded pointer.
    whenModal([action](QWidget* d) {
        QPointer<QWidget> dialog(d);
        QTimer::singleShot(0, d, [action, dialog] {
            if (dialog) action(dialog);
        });
    });
}

NewFile* openBuilder() {
    // Help > Account Chart Builder...
    App::instance()->dispatchMenu(QStringLiteral("HelpAccountChartBuilder"));
    // Asks for the window that is there, so a menu command that opened nothing shows up as a null
    // result.
    return NewFile::existing();
}

// A list as "number title" texts, "--" for a separator row.
QStringList texts(const ListBox* list) {
    // The number cell of a separator is left out of the text, so comparisons made with this say
    // nothing about it.
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        out.append(list->cell(r, 1) == u"--" ? QStringLiteral("--")
                                             : list->cell(r, 0) + u' ' + list->cell(r, 1));
    return out;
}

// Adds a title through the builder's Add and the new account dialog.
void addAccount(NewFile* b, const QString& title) {
    // Queued ahead of the press, because PushButton5_Pressed does not come back until the dialog
    // has been answered. The account goes to whichever group the builder shows.
    whenModal([title](QWidget* d) {
        setFieldText(d, QStringLiteral("TextField1"), title);
        click(d, QStringLiteral("PushButton1"));
    });
    b->PushButton5_Pressed();
}

// Answers the next notice, keeping its two lines.
void readNotice(QStringList* lines) {
    // The lines are written when the notice appears, so the caller's list must live until then.
    whenModal([lines](QWidget* d) {
        *lines = {labelText(d, QStringLiteral("StaticText1")), labelText(d, QStringLiteral("StaticText2"))};
        d->close();
    });
}

// Answers the next one-line message box, keeping its text.
void readMessage(QString* text) {
    whenModal([text](QWidget* d) {
        // QVERIFY returns from the function it stands in, here the lambda; the failure is
        // recorded, but the calling test runs on to its own checks.
        auto* box = qobject_cast<QMessageBox*>(d);
        QVERIFY(box);
        *text = box->text();
        box->accept();
    });
}

// The starter chart dialog, answered by `answer` once it is up.
void starterSet(NewFile* b, const std::function<void(StarterSets*)>& answer) {
    // The answer has to end by clicking one of the dialog's buttons, since the press below waits
    // for the dialog to finish.
    whenModal([answer](QWidget* d) { answer(qobject_cast<StarterSets*>(d)); });
    b->PushButton3_Pressed();
}

void releaseOn(QWidget* w) {
    // The events go straight to the widget, so the mouse pointer's real place does not matter. The
    // press is at (3, 3), inside the control.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    // Released away from the control: the release still makes the choice.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-40, 90), w->mapToGlobal(QPointF(-40, 90)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// A business chart with invoices, purchasing and payroll from the starter dialog.
void businessChart(NewFile* b) {
    // Touches the three boxes that must be on and leaves the others as the dialog presents them,
    // where Proprietorship, Sales and Services start ticked.
    starterSet(b, [](StarterSets* s) {
        releaseOn(s->RadioButton2);
        s->Invoices->setChecked(true);
        s->Purchasing->setChecked(true);
        s->Payroll->setChecked(true);
        s->PushButton2->click();
    });
}

// Each table of the file with its columns, in the order the file lists them.
QStringList tablesOf(const QString& path) {
    Database db;
    // The failure is returned as a row of the list, so that the comparison in the test prints the
    // reason.
    if (!db.open(path)) return {QStringLiteral("not opened: ") + db.lastError()};
    QStringList out;
    // SQLite numbers the rows of its table list as tables are created, so the order by rowid shows
    // which table was made last.
    Statement s =
        db.prepare(QStringLiteral("select name from sqlite_master where type = 'table' order by rowid"));
    while (s.next())
        out.append(s.text(0) + u' ' + db.columns(s.text(0)).join(u','));
    return out;
}

QStringList chartRowsOf(const QString& path) {
    Database db;
    // A file that does not open gives an empty list, which fails against any expected chart that
    // has rows.
    if (!db.open(path)) return {};
    QStringList out;
    Statement s = db.prepare(QStringLiteral("select Account, Title from AccountChart order by rowid"));
    while (s.next())
        out.append(s.text(0) + u' ' + s.text(1));
    return out;
}

qint64 rowsIn(const QString& path, const QString& table) {
    Database db;
    // -1 sets a file that cannot be opened apart from an empty table, which matters where a test
    // expects 0.
    return db.open(path) ? db.rowCount(table) : -1;
}

} // namespace

// Runs each slot between init() and cleanup(). The slots whose names end in _data supply the rows
// for the test of the same name and are not tests themselves.
class ChartBuilderWindowTest : public QObject {
    Q_OBJECT

  private:
    // Owned by the running test: made in init(), deleted at the end of cleanup().
    TempAppData* m_data = nullptr;

  private Q_SLOTS:
    void init() {
        // The data folder comes before the main window, so that the window starts with it in
        // place.
        m_data = new TempAppData;
        freshMainWindow(true);
    }
    void cleanup() {
        // Leftover actions go first, or one of them might answer a dialog while the windows are
        // being closed. This matters after a failed check, which leaves its test early.
        clearModalActions();
        for (QWidget* w : std::initializer_list<QWidget*>{FindMessage::existing(), NewAcct::existing(),
                                                          StarterSets::existing(), Review::existing(),
                                                          NewFile::existing()})
            if (w) w->close();
        // Lets the closings finish before the data folder is taken away.
        spin();
        delete m_data;
    }

    // ------------------------------------------------------------ the builder

    void opensInItsInitialState() {
        NewFile* b = openBuilder();
        QVERIFY(b && b->isVisible());
        QCOMPARE(b->windowTitle(), QStringLiteral("Chart of Accounts Builder"));
        QCOMPARE(b->windowModality(), Qt::ApplicationModal);
        QCOMPARE(b->AcctGroups->currentText(), QStringLiteral("Asset Accounts"));
        // One index from 0 to 8 serves the group list, the pages and groupList(); the tests below
        // rely on that.
        QCOMPARE(b->AcctGroups->count(), 9);
        QCOMPARE(b->AcctGroups->itemText(8), QStringLiteral("Other Expense Accounts"));
        QCOMPARE(b->PagePanel1->currentIndex(), 0);
        QCOMPARE(texts(b->Assets), QStringList({"101 Bank Account"}));
        // Starts at 1 because group 0 holds the bank account from the outset.
        for (int k = 1; k < 9; ++k)
            QCOMPARE(b->groupList(k)->rowCount(), 0);
        QCOMPARE(b->groupList(8)->objectName(), QStringLiteral("OtherExpense"));
        QVERIFY(!b->PushButton4->isEnabled());
        QVERIFY(!b->IsBusiness);
        QCOMPARE(b->palette().color(QPalette::Window), QColor(205, 222, 192));
        // Return presses no button.
        QTest::keyClick(b, Qt::Key_Return);
        // The same builder still open and no review on top of it shows that the key did nothing.
        QVERIFY(NewFile::existing() == b && !Review::isOpen());
        // A chart built and then dropped with Escape: the next opening starts afresh.
        addAccount(b, QStringLiteral("Petty Cash"));
        // Escape drops the chart without asking; the reopened builder has the bank account alone,
        // without Petty Cash.
        QTest::keyClick(b, Qt::Key_Escape);
        spin();
        QVERIFY(!NewFile::isOpen());
        b = openBuilder();
        QCOMPARE(texts(b->Assets), QStringList({"101 Bank Account"}));
    }

    void switchingGroupsClearsTheSelection() {
        NewFile* b = openBuilder();
        addAccount(b, QStringLiteral("Petty Cash"));
        // Selecting a row is what enables PushButton4, so its state tells whether a selection is
        // in force.
        b->Assets->setListIndex(1);
        QVERIFY(b->PushButton4->isEnabled());
        b->AcctGroups->setCurrentIndex(3);
        QCOMPARE(b->PagePanel1->currentIndex(), 3);
        QVERIFY(!b->PushButton4->isEnabled());
        b->AcctGroups->setCurrentIndex(0);
        // The selection is really gone after the way back, not merely out of sight with its page.
        QCOMPARE(b->Assets->listIndex(), -1);
        QVERIFY(!b->PushButton4->isEnabled());
        QCOMPARE(texts(b->Assets), QStringList({"101 Bank Account", "102 Petty Cash"}));
    }

    void addNumbersTheShownGroup() {
        NewFile* b = openBuilder();
        // The group shown decides where the accounts go and which hundred they are numbered in:
        // group 1 starts at 201.
        b->AcctGroups->setCurrentIndex(1);
        addAccount(b, QStringLiteral("Accounts Payable"));
        addAccount(b, QString()); // nothing added
        addAccount(b, QStringLiteral("--"));
        addAccount(b, QStringLiteral("  Wages Payable "));
        // A separator sends the numbering on to the next ten, so 201 is followed by 210. The empty
        // title added no row, and the blanks around the last title are kept as typed.
        QCOMPARE(texts(b->Liabilities), QStringList({"201 Accounts Payable", "--", "210   Wages Payable "}));
        QCOMPARE(texts(b->Assets), QStringList({"101 Bank Account"}));
        // Each opening of the dialog starts empty.
        whenModal([](QWidget* d) {
            QVERIFY(childAs<QLineEdit>(d, QStringLiteral("TextField1"))->text().isEmpty());
            click(d, QStringLiteral("PushButton2"));
        });
        b->PushButton5_Pressed();
        // Leaving through PushButton2 adds nothing, so the three rows from before remain.
        QCOMPARE(b->Liabilities->rowCount(), 3);
    }

    void anAccountPastTheLastNumberIsRefused() {
        NewFile* b = openBuilder();
        b->AcctGroups->setCurrentIndex(4);
        BuilderGroup rows;
        // Set directly rather than through 98 dialogs. recount() then numbers them 501 to 598,
        // which leaves 599 as the one free number.
        for (int i = 0; i < 98; ++i)
            rows.append(BuilderRow{QString(), QStringLiteral("Cost %1").arg(i + 1)});
        b->Costs->setGroupRows(rows);
        b->Costs->recount();
        addAccount(b, QStringLiteral("Cost 99"));
        QCOMPARE(b->Costs->cell(98, 0), QStringLiteral("599"));
        QStringList notice;
        // Two dialogs answer one press: the new account dialog first, then the notice that its
        // button brings up. The later form keeps the queue free for the notice, and the actions
        // are queued in the order the dialogs appear.
        whenModalLater([](QWidget* d) {
            setFieldText(d, QStringLiteral("TextField1"), QStringLiteral("Cost 100"));
            click(d, QStringLiteral("PushButton1"));
        });
        readNotice(&notice);
        b->PushButton5_Pressed();
        // Still 99 rows: the account that found no number was not added.
        QCOMPARE(b->Costs->rowCount(), 99);
        QCOMPARE(notice.value(0), QStringLiteral("There is no number left for \"Cost 100\"."));
        QVERIFY2(
            notice.value(1).startsWith(QStringLiteral("The Cost of Goods Accounts are numbered 501 to 599")),
            qPrintable(notice.value(1)));
        QVERIFY(!NewAcct::isOpen());
    }

    void removeRenumbersAndKeepsTheBankAccount() {
        NewFile* b = openBuilder();
        // Gives 101, 102, a separator and, from the next ten on, 110.
        for (const char* t : {"Petty Cash", "--", "Receivables"})
            addAccount(b, QString::fromLatin1(t));
        QCOMPARE(texts(b->Assets),
                 QStringList({"101 Bank Account", "102 Petty Cash", "--", "110 Receivables"}));
        // Row 2 is the separator. Without it the numbers run on unbroken, so Receivables goes from
        // 110 to 103.
        b->Assets->setListIndex(2);
        b->PushButton4_Pressed();
        QCOMPARE(texts(b->Assets), QStringList({"101 Bank Account", "102 Petty Cash", "103 Receivables"}));
        QVERIFY(!b->PushButton4->isEnabled());
        QCOMPARE(b->Assets->listIndex(), -1);
        // The bank account stays, with its number.
        b->Assets->setListIndex(0);
        QStringList notice;
        readNotice(&notice);
        b->PushButton4_Pressed();
        // The refusal is a notice and not a disabled button, so the press has to be made to see
        // it.
        QCOMPARE(notice.value(0), QStringLiteral("The bank account stays in the chart."));
        QCOMPARE(b->Assets->rowCount(), 3);
        QCOMPARE(b->Assets->cell(0, 0), QStringLiteral("101"));
    }

    void titlesAreEditedInPlace() {
        NewFile* b = openBuilder();
        for (const char* t : {"Petty Cash", "Receivables", "Inventory"})
            addAccount(b, QString::fromLatin1(t));
        QAbstractItemModel* m = b->Assets->model();
        // Column 1 holds the title and can be edited; column 0 holds the number, which comes from
        // the row's position.
        QVERIFY(m->flags(m->index(1, 1)) & Qt::ItemIsEditable);
        QVERIFY(!(m->flags(m->index(1, 0)) & Qt::ItemIsEditable));
        // A title made a separator takes no number from the next renumbering on.
        QVERIFY(m->setData(m->index(2, 1), QStringLiteral("--"), Qt::EditRole));
        // The edit alone leaves the number below as it was. Selecting a row renumbers the group,
        // and the account after the new separator moves from 104 to 110.
        QCOMPARE(b->Assets->cell(3, 0), QStringLiteral("104"));
        b->Assets->setListIndex(1);
        QCOMPARE(texts(b->Assets),
                 QStringList({"101 Bank Account", "102 Petty Cash", "--", "110 Inventory"}));
        // The bank account is never a separator.
        QStringList notice;
        readNotice(&notice);
        QVERIFY(!m->setData(m->index(0, 1), QStringLiteral("--"), Qt::EditRole));
        // Waits until the queued reader has been used up, so that the notice's text is there
        // whether it appears during setData or after it.
        QVERIFY(waitFor([] { return pendingModalActions() == 0; }));
        QCOMPARE(notice.value(0), QStringLiteral("The bank account cannot be a separator."));
        QCOMPARE(b->Assets->cell(0, 1), QStringLiteral("Bank Account"));
        // Nor does it lose its title: the new file leaves out a row without one.
        for (const QString& title : {QString(), QStringLiteral("   ")}) {
            // Emptied on each pass, or the second title could pass on the text left by the first.
            notice.clear();
            readNotice(&notice);
            QVERIFY(!m->setData(m->index(0, 1), title, Qt::EditRole));
            QVERIFY(waitFor([] { return pendingModalActions() == 0; }));
            QCOMPARE(notice.value(0), QStringLiteral("The bank account needs a title."));
            QCOMPARE(b->Assets->cell(0, 1), QStringLiteral("Bank Account"));
        }
        // Follows the chart as far as the rows meant for the file: the bank account still leads
        // them as 101 after the refused edits.
        QCOMPARE(chartOfReview(reviewRows(b->chart())).value(0).cells.value(0), QStringLiteral("101"));
        // An ordinary new title is accepted, so the refusals above concern the content and not the
        // row.
        QVERIFY(m->setData(m->index(0, 1), QStringLiteral("Checking"), Qt::EditRole));
        QCOMPARE(b->Assets->cell(0, 1), QStringLiteral("Checking"));
    }

    void draggedRowsReorderTheGroup() {
        NewFile* b = openBuilder();
        b->AcctGroups->setCurrentIndex(1);
        for (const char* t : {"Payables", "Taxes", "Wages"})
            addAccount(b, QString::fromLatin1(t));
        // Row 2 is Wages. Dropped at 0 it becomes 201, the other two move down a number each, and
        // the selection goes with the dragged row.
        b->Liabilities->setListIndex(2);
        QVERIFY(b->Liabilities->dropSelectedRowAt(0));
        QCOMPARE(texts(b->Liabilities), QStringList({"201 Wages", "202 Payables", "203 Taxes"}));
        QCOMPARE(b->Liabilities->listIndex(), 0);

        b->AcctGroups->setCurrentIndex(0);
        for (const char* t : {"Petty Cash", "Receivables"})
            addAccount(b, QString::fromLatin1(t));
        // Nothing goes above the bank account, and the bank account does not move.
        b->Assets->setListIndex(2);
        QVERIFY(!b->Assets->dropSelectedRowAt(0));
        b->Assets->setListIndex(0);
        QVERIFY(!b->Assets->dropSelectedRowAt(2));
        QCOMPARE(b->Assets->rowdragged, 0);
        QCOMPARE(texts(b->Assets), QStringList({"101 Bank Account", "102 Petty Cash", "103 Receivables"}));
        // Position 1, directly under the bank account, is the highest place open to another row.
        b->Assets->setListIndex(2);
        QVERIFY(b->Assets->dropSelectedRowAt(1));
        QCOMPARE(texts(b->Assets), QStringList({"101 Bank Account", "102 Receivables", "103 Petty Cash"}));
    }

    // "?" opens the help page on the chart, one of the pages that come with the program.
    void theQuestionMarkOpensTheQuickReference() {
        UrlRecorder urls;
        // The help base is shared by the whole program, so it is kept here and put back at the
        // end.
        const QString before = App::instance()->helpBase;
        App::instance()->helpBase = builtInHelpBase();
        NewFile* b = openBuilder();
        releaseOn(b->StaticText2);
        HelpWindow* help = HelpWindow::existing();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->pageAddress(), helpPageAddress(builtInHelpBase(), QStringLiteral("  Account Chart")));
        QVERIFY(help->HTMLViewer1->toPlainText().contains(QStringLiteral("Account Chart Builder")));
        // Nothing recorded means the page was shown in the program's own help window and not
        // passed on as an address.
        QVERIFY(urls.urls.isEmpty());
        help->close();
        App::instance()->helpBase = before;
    }

    // ------------------------------------------------------------ starter charts

    void theStarterDialogTellsTheBuilderTheKind() {
        NewFile* b = openBuilder();
        // Another page than the first, so that the check at the end can tell that the dialog
        // leaves the shown page alone.
        b->AcctGroups->setCurrentIndex(5);
        // Cancel after Business: the lists stay, the kind was passed on.
        starterSet(b, [](StarterSets* s) {
            QVERIFY(s->RadioButton1->isChecked());
            // Each kind has boxes of its own: CapitalDetail is open under the first kind, the
            // eight others under the second. A disabled box still keeps its tick.
            QVERIFY(s->CapitalDetail->isEnabled() && !s->Sales->isEnabled());
            QVERIFY(s->Proprietorship->isChecked() && s->Sales->isChecked() && s->Services->isChecked());
            releaseOn(s->RadioButton2);
            QVERIFY(s->RadioButton2->isChecked() && !s->RadioButton1->isChecked());
            QVERIFY(!s->CapitalDetail->isEnabled());
            for (QCheckBox* box : {s->Proprietorship, s->Corporation, s->Invoices, s->Purchasing, s->Sales,
                                   s->Services, s->ScheduleC, s->Payroll})
                QVERIFY(box->isEnabled());
            // The ownership pair: exactly one of the two.
            s->Proprietorship->setChecked(false);
            QVERIFY(s->Corporation->isChecked());
            s->Corporation->setChecked(false);
            QVERIFY(s->Proprietorship->isChecked());
            // Going to the other kind and back must not set the box again: the user's choice
            // outlives the switch.
            s->Sales->setChecked(false);
            releaseOn(s->RadioButton1);
            releaseOn(s->RadioButton2);
            QVERIFY(!s->Sales->isChecked());
            s->PushButton1->click();
        });
        // The builder learns of the kind when it is picked in the dialog, so Cancel does not take
        // it back, while the lists stay as they were.
        QVERIFY(b->IsBusiness);
        QCOMPARE(texts(b->Assets), QStringList({"101 Bank Account"}));
        // The next opening shows Personal, and the builder follows what it shows.
        starterSet(b, [b](StarterSets* s) {
            QVERIFY(s->RadioButton1->isChecked());
            QVERIFY(!b->IsBusiness);
            s->PushButton2->click();
        });
        // With the dialog's own defaults accepted, the first kind gives three capital accounts,
        // numbered without a gap.
        QCOMPARE(texts(b->Capital),
                 QStringList({"301 Beginning Capital", "302 Drawing Account", "303 Net Earnings"}));
        QCOMPARE(b->PagePanel1->currentIndex(), 5);
        QVERIFY(!StarterSets::isOpen());
    }

    void aBusinessStarterChartFillsTheLists() {
        NewFile* b = openBuilder();
        // Stands for work done before a starter set is loaded; the set replaces the lists, so the
        // row must not be in the result.
        addAccount(b, QStringLiteral("Dropped by the starter set"));
        businessChart(b);
        QVERIFY(b->IsBusiness);
        QCOMPARE(texts(b->Assets).mid(0, 4),
                 QStringList({"101 Bank Account", "102 Cash On Hand", "--", "110 Accounts Receivable"}));
        QCOMPARE(texts(b->Liabilities).constLast(), QStringLiteral("220 Sales Tax Payable"));
        QCOMPARE(texts(b->Payroll).constFirst(), QStringLiteral("701 Payroll Expense"));
        // Row 8 being 609 also shows that no separator comes before it: counting from 601, eight
        // rows on is 609.
        QCOMPARE(b->Expenses->cell(8, 0) + u' ' + b->Expenses->cell(8, 1),
                 QStringLiteral("609 Short (Over)"));
        // A second run gives the same chart.
        const BuilderChart first = b->chart();
        // Filling the lists twice must not add to them, so the groups are compared one by one with
        // the first result.
        businessChart(b);
        for (int k = 0; k < 9; ++k)
            QCOMPARE(b->chart()[k], first[k]);
    }

    // ------------------------------------------------------------ review

    void theReviewListsTheChartAndCloseKeepsIt() {
        NewFile* b = openBuilder();
        // Groups 1, 3 and 4 stay empty, to show that the review puts no separators in for groups
        // without accounts.
        b->AcctGroups->setCurrentIndex(2);
        addAccount(b, QStringLiteral("Owner's Capital"));
        b->AcctGroups->setCurrentIndex(5);
        addAccount(b, QStringLiteral("--"));
        addAccount(b, QStringLiteral("Rent"));
        QStringList listed;
        whenModal([&listed](QWidget* d) {
            auto* r = qobject_cast<Review*>(d);
            QVERIFY(r);
            for (int row = 0; row < r->Accounts->rowCount(); ++row)
                listed.append(r->Accounts->cell(row, 0) + u'|' + r->Accounts->cell(row, 1));
            // Return presses Close.
            QTest::keyClick(r->Accounts, Qt::Key_Return);
        });
        b->PushButton2_Pressed();
        // A separator divides the groups, its number cell holding a tab and two dashes. The
        // expense group starts with a separator of its own, yet one shows there and not two.
        QCOMPARE(listed,
                 QStringList({"101|Bank Account", "\t--|", "301|Owner's Capital", "\t--|", "610|Rent"}));
        QVERIFY(!Review::isOpen());
        QVERIFY(NewFile::isOpen());
        // The builder's own list still has its separator, so merging them for the review did not
        // alter the chart.
        QCOMPARE(texts(b->Expenses), QStringList({"--", "610 Rent"}));
    }

    void reviewRefusesAnAccountWithoutItsNumber() {
        NewFile* b = openBuilder();
        b->AcctGroups->setCurrentIndex(5);
        for (const char* t : {"Rent", "Travel", "Postage"})
            addAccount(b, QString::fromLatin1(t));
        // Even with the stale account already selected.
        b->Expenses->setListIndex(1);
        // Rent turned into a separator leaves Travel at 602 and Postage at 603, though after a
        // separator they belong at 610 and 611. The edit goes through the model, so no renumbering
        // happens before the review is asked for.
        b->Expenses->model()->setData(b->Expenses->model()->index(0, 1), QStringLiteral("--"), Qt::EditRole);
        QStringList notice;
        readNotice(&notice);
        b->PushButton2_Pressed();
        QVERIFY(!Review::isOpen());
        // Travel is the first account whose number no longer fits, and the notice names that one.
        QCOMPARE(notice.value(0), QStringLiteral("The number of the account \"Travel\" was out of date."));
        // The account is shown, its group numbered again.
        QCOMPARE(b->PagePanel1->currentIndex(), 5);
        QCOMPARE(texts(b->Expenses), QStringList({"--", "610 Travel", "611 Postage"}));

        // An account the numbering cannot reach is named and never written.
        b->AcctGroups->setCurrentIndex(7);
        // A separator first sends the numbering to 810, so the 90 titles take 810 to 899 exactly
        // and the group is full. Row n then holds Income n.
        BuilderGroup rows{{QString(), QStringLiteral("--")}};
        for (int i = 0; i < 90; ++i)
            rows.append(BuilderRow{QString(), QStringLiteral("Income %1").arg(i + 1)});
        b->OtherIncome->setGroupRows(rows);
        b->OtherIncome->recount();
        QCOMPARE(b->OtherIncome->cell(90, 0), QStringLiteral("899"));
        // 811 made a separator: the numbering moves on to 820 and runs out at Income 82.
        b->OtherIncome->model()->setData(b->OtherIncome->model()->index(2, 1), QStringLiteral("--"),
                                         Qt::EditRole);
        readNotice(&notice);
        b->PushButton2_Pressed();
        QVERIFY(!Review::isOpen());
        // Income 3 now gets 820, so Income 82 gets 820 + 79 = 899 and Income 83 is the first left
        // without a number.
        QCOMPARE(notice.value(0), QStringLiteral("The account \"Income 83\" has no number."));
        QVERIFY2(
            notice.value(1).startsWith(QStringLiteral("The Other Income Accounts are numbered 801 to 899")),
            qPrintable(notice.value(1)));
        // The account named in the notice is also the selected row, so the user is taken to it.
        QCOMPARE(b->OtherIncome->listIndex(), 83);
        QCOMPARE(b->OtherIncome->cell(82, 0), QStringLiteral("899"));
    }

    // ------------------------------------------------------------ the new company file

    void aNewBookIsBuiltWrittenAndOpened() {
        const QString path = m_data->path(QStringLiteral("New Accounting.ldg"));
        // Fixes the umask so that the file mode checked below does not depend on the machine: 0666
        // without 022 is 0644.
        const UmaskScope desktop(022);
        NewFile* b = openBuilder();
        businessChart(b);
        // Edited by hand: added, renamed, reordered, removed.
        b->AcctGroups->setCurrentIndex(5);
        addAccount(b, QStringLiteral("Software Subscriptions"));
        // Row 0 is renamed, then the row under it is dragged above it, then row 3 is removed. The
        // first four rows below show all three edits with their numbers closed up.
        b->Expenses->model()->setData(b->Expenses->model()->index(0, 1),
                                      QStringLiteral("Utilities and Power"), Qt::EditRole);
        b->Expenses->setListIndex(1);
        QVERIFY(b->Expenses->dropSelectedRowAt(0));
        b->Expenses->setListIndex(3);
        b->PushButton4_Pressed();
        QCOMPARE(texts(b->Expenses).mid(0, 4),
                 QStringList({"601 Telephone and Internet", "602 Utilities and Power",
                              "603 Postage and Delivery", "604 Advertising"}));
        QCOMPARE(texts(b->Expenses).constLast(), QStringLiteral("621 Software Subscriptions"));
        // Taken after the last edit; the rows of the written file are held against this copy.
        const BuilderChart built = b->chart();

        FileChooserStub chooser;
        // The save dialog cancelled: back in the review with the chart.
        bool stillReviewing = false;
        QString message;
        // The first click finds no path queued in the chooser stub, which counts as a cancelled
        // save dialog. The path and the message reader are queued before the second click, which
        // goes through.
        whenModalLater([&](QWidget* d) {
            auto* r = qobject_cast<Review*>(d);
            QVERIFY(r);
            const int rows = r->Accounts->rowCount();
            r->PushButton1->click();
            stillReviewing = Review::existing() == r && r->isVisible() && r->Accounts->rowCount() == rows;
            chooser.queue(path);
            readMessage(&message);
            r->PushButton1->click();
        });
        b->PushButton2_Pressed();
        QVERIFY(stillReviewing);
        // Two entries, one for each time the save dialog came up, with the same suggested name
        // after the cancel.
        QCOMPARE(chooser.suggestedSeen, QStringList({"New Accounting.ldg", "New Accounting.ldg"}));
        QCOMPARE(chooser.filtersSeen.value(0), QStringLiteral("kestolDoc"));
        QCOMPARE(message,
                 QStringLiteral("A new transactions file (ledger) with your chart of accounts has been "
                                "created.  Use the File menu's Open... command to open New "
                                "Accounting.ldg and begin using it."));
        spin();
        QVERIFY(!Review::isOpen());
        QVERIFY(!NewFile::isOpen());
        // A new document's mode on the desktop.
        QCOMPARE(fileMode(path), 0644);

        // The program's own tables with their columns, and the reviewed chart alone. (The
        // save makes the price list anew with its key, so the file lists it last.)
        QStringList expectedTables;
        for (const schema::Table& t : schema::tables())
            expectedTables.append(t.nameText() + u' ' + t.columnNames().join(u','));
        QStringList tables = tablesOf(path);
        // Checked before the move below, which uses positions 6 and 25 and so needs all 26 tables
        // in the list.
        QCOMPARE(tables.size(), 26);
        QCOMPARE(tables.constLast(), expectedTables.at(6));
        expectedTables.move(6, 25);
        QCOMPARE(tables, expectedTables);
        QStringList expectedChart;
        // Separators belong to the builder's display; the file holds accounts alone.
        for (const BuilderGroup& g : built)
            for (const BuilderRow& r : g)
                if (r.title != u"--") expectedChart.append(r.number + u' ' + r.title);
        QCOMPARE(chartRowsOf(path), expectedChart);
        // A new file has the journal tables, but no entries in them.
        for (const QString& table : schema::journalTables())
            QCOMPARE(rowsIn(path, table), qint64(0));
        QCOMPARE(rowsIn(path, QStringLiteral("Payroll")), qint64(0));

        // File > Open reads it like any book.
        chooser.queue(path);
        // The path queued above answers the open dialog, so the book is loaded the way a user
        // would load it.
        App::instance()->FileOpen();
        LedgerWindow* w = LedgerWindow::existing();
        QVERIFY(w);
        QCOMPARE(QFileInfo(w->Document).fileName(), QStringLiteral("New Accounting.ldg"));
        App::instance()->isChartOpen();
        Chart* chart = Chart::instance();
        QStringList shown;
        for (int r = 0; r < chart->rowCount(); ++r)
            shown.append(chart->cell(r, 0) + u' ' + chart->cell(r, 1));
        QVERIFY2(shown.contains(QStringLiteral("101 Bank Account")), qPrintable(shown.join(u';')));
        QVERIFY(shown.contains(QStringLiteral("220 Sales Tax Payable")));
        // The equal count rules out extra rows, which the two contains checks cannot see.
        QCOMPARE(shown.size(), expectedChart.size());
        chart->hide();

        // An entry posted, saved and read back.
        putRows(w->book(), {"Cash|1/5/2026|Opening deposit|1|301||2500.00"});
        w->setChanged(true);
        w->SaveFile(w->windowTitle(), false);
        QVERIFY(!w->Changed);
        // Read again from the file, so the figures below come from what was saved and not from
        // memory. The one deposit of 2500.00 makes the balance 250000 cents.
        w = openBookFile(path);
        App::instance()->openFlag = false;
        QCOMPARE(w->book().Cash->rowCount(), 1);
        QCOMPARE(w->book().cashBalance(), Money::fromCents(250000));
        QCOMPARE(w->book().chart->rowCount(), expectedChart.size());
    }

    void anExistingFileIsReplacedWhole() {
        const QString path = m_data->path(QStringLiteral("Old Books.ldg"));
        LedgerWindow* w = LedgerWindow::instance();
        // The old file gets an entry and an account of its own, so anything carried over into the
        // new one would be noticed.
        putRows(w->book(), {"Cash|3/1/2025|Old check|77|601|10.00"});
        w->book().ensureAccount(QStringLiteral("601"), QStringLiteral("Old Rent"));
        saveBookAs(w, path);
        QCOMPARE(rowsIn(path, QStringLiteral("Cash")), qint64(1));
        // Made readable by the owner's group: the new file is as readable, and no more.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
        // The old book must no longer be the open one, because the builder refuses to write over
        // the open book's file.
        w = freshMainWindow();

        NewFile* b = openBuilder();
        FileChooserStub chooser;
        chooser.queue(path);
        QString message;
        whenModalLater([&message](QWidget* d) {
            readMessage(&message);
            qobject_cast<Review*>(d)->PushButton1->click();
        });
        b->PushButton2_Pressed();
        QVERIFY(message.startsWith(QStringLiteral("A new transactions file")));
        // No business chart was chosen here, and the suggested name differs from the "New
        // Accounting.ldg" of a business chart.
        QCOMPARE(chooser.suggestedSeen, QStringList({"Check Register.ldg"}));
        QCOMPARE(chartRowsOf(path), QStringList({"101 Bank Account"}));
        QCOMPARE(rowsIn(path, QStringLiteral("Cash")), qint64(0));
        // The replaced file's permissions carry over: read and write for the owner and read for
        // the group, where a new file under umask 022 would be 0644.
        QCOMPARE(fileMode(path), 0640);
        // Hidden files are listed too, so a working file left beside the new one would fail this.
        QCOMPARE(QDir(m_data->root()).entryList(QDir::Files | QDir::Hidden), QStringList({"Old Books.ldg"}));
    }

    void theOpenBooksFileAndAFailedWriteLeaveTheChart() {
        const QString open = m_data->path(QStringLiteral("Open Book.ldg"));
        LedgerWindow* w = LedgerWindow::instance();
        w->book().ensureAccount(QStringLiteral("601"), QStringLiteral("Rent"));
        saveBookAs(w, open);
        QCOMPARE(QFileInfo(w->Document), QFileInfo(open));
        // The whole content is kept, so the comparison at the end catches a change of even one
        // byte.
        const QByteArray before = [&] {
            QFile f(open);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();

        NewFile* b = openBuilder();
        addAccount(b, QStringLiteral("Petty Cash"));
        FileChooserStub chooser;
        // The folder does not exist, which makes the write fail without touching any permissions.
        const QString nowhere = m_data->path(QStringLiteral("no such folder/New.ldg"));
        QStringList notice;
        QString message;
        bool reviewKept = false;
        // Both failures happen within one review: the open book's file gives a notice, the missing
        // folder a message box. For each, the path and its reader are queued before the click, and
        // the last click closes the review.
        whenModalLater([&](QWidget* d) {
            auto* r = qobject_cast<Review*>(d);
            chooser.queue(open);
            readNotice(&notice);
            r->PushButton1->click();
            chooser.queue(nowhere);
            readMessage(&message);
            r->PushButton1->click();
            // The same review, still with its two accounts, shows that neither failure closed or
            // emptied it.
            reviewKept = Review::existing() == r && r->Accounts->rowCount() == 2;
            r->PushButton2->click();
        });
        b->PushButton2_Pressed();
        QCOMPARE(notice.value(0), QStringLiteral("This file holds the book that is open."));
        QVERIFY2(message.startsWith(QStringLiteral("The new company file was not created. ")),
                 qPrintable(message));
        // The folder that cannot take the file is named.
        QVERIFY2(message.contains(
                     QStringLiteral("The folder \"%1\" cannot be written (")
                         .arg(QDir::toNativeSeparators(m_data->path(QStringLiteral("no such folder"))))),
                 qPrintable(message));
        QVERIFY(reviewKept);
        QVERIFY(NewFile::isOpen());
        QCOMPARE(texts(b->Assets), QStringList({"101 Bank Account", "102 Petty Cash"}));
        QVERIFY(!QFileInfo::exists(nowhere));
        QFile f(open);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The refused save left the open book's file exactly as it was.
        QCOMPARE(f.readAll(), before);
    }

    // ------------------------------------------------------------ geometry

    void longChartsShowWhole_data() {
        // Size 0 means that the settings are left alone; 18 is put into them.
        QTest::addColumn<int>("size");
        QTest::newRow("default text size") << 0;
        QTest::newRow("largest text size") << 18;
    }
    void longChartsShowWhole() {
        QFETCH(int, size);
        LedgerWindow* w = LedgerWindow::instance();
        // The text size is the fourth of the tab-separated settings. Both the book's copy and the
        // window's are set, and before the builder opens, so that it is laid out at that size.
        if (size > 0)
            w->book().windowSettings = w->windowSettings = QStringLiteral("800\t600\t\t%1").arg(size);
        NewFile* b = openBuilder();
        businessChart(b);
        b->AcctGroups->setCurrentIndex(5);
        addAccount(b, QStringLiteral("Professional Development and Continuing Education Seminars"));
        spin();
        // cutCell gives back a text for a cell that does not show whole, so an empty answer is a
        // pass and the text serves as the failure message.
        for (int k = 0; k < 9; ++k) {
            const QString cut = cutCell(b->groupList(k));
            QVERIFY2(cut.isEmpty(), qPrintable(b->groupList(k)->objectName() + u' ' + cut));
        }
        // The buttons stand to the right of the lists, so widening the lists must push them along
        // and widen the window too.
        QVERIFY(b->PushButton1->geometry().left() >= b->PagePanel1->geometry().right());
        QVERIFY(b->geometry().width() >= b->PushButton1->geometry().right());
        QString reviewCut;
        whenModal([&reviewCut](QWidget* d) {
            auto* r = qobject_cast<Review*>(d);
            spin();
            reviewCut = cutCell(r->Accounts);
            r->close();
        });
        b->PushButton2_Pressed();
        QVERIFY2(reviewCut.isEmpty(), qPrintable(reviewCut));
    }

    // A very long title never pushes the builder or the review past the screen: their
    // buttons stay on it and the lists scroll sideways.
    void aVeryLongTitleKeepsTheButtonsOnTheScreen_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("default text size") << 0;
        QTest::newRow("largest text size") << 18;
    }
    void aVeryLongTitleKeepsTheButtonsOnTheScreen() {
        QFETCH(int, size);
        LedgerWindow* w = LedgerWindow::instance();
        // As in the test before, the size has to be in the settings before the builder is built.
        if (size > 0)
            w->book().windowSettings = w->windowSettings = QStringLiteral("800\t600\t\t%1").arg(size);
        NewFile* b = openBuilder();
        // The places on the screen are checked below, and these count once the window system has
        // really put the window up.
        QVERIFY(QTest::qWaitForWindowExposed(b));
        QString title;
        // The phrase has 50 characters with its last blank, so six rounds make 300; the truncate
        // holds that length if the phrase is changed.
        while (title.size() < 300)
            title += QStringLiteral("Deferred maintenance reserve for leased equipment ");
        title.truncate(300);
        addAccount(b, title);
        spin();
        // The frame geometry takes in the title bar and borders, so the window has to fit with
        // them. As a lambda it ends itself at a failed check, and the test goes on to the next
        // window.
        auto onScreen = [](QWidget* window, const QList<QWidget*>& buttons) {
            const QRect screen = window->screen()->availableGeometry();
            QVERIFY2(screen.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("%1: %2,%3 %4 x %5 on a screen %6 wide")
                                    .arg(window->objectName())
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())
                                    .arg(screen.width())));
            for (QWidget* button : buttons) {
                // A button's own geometry is relative to its parent, so it is turned into screen
                // coordinates for the first check; the second uses it as it is, against the
                // window's own area.
                const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
                QVERIFY2(screen.contains(place) && window->rect().contains(button->geometry()),
                         qPrintable(button->objectName()));
            }
        };
        onScreen(b, {b->PushButton1, b->PushButton2, b->PushButton3, b->PushButton4, b->PushButton5});
        // Pictures are written when the environment variable names a folder, and have no part in
        // the result.
        if (const QString folder = qEnvironmentVariable("KESTOL_PICTURES"); !folder.isEmpty())
            b->grab().save(QDir(folder).filePath(QStringLiteral("builder-long-title-%1.png").arg(size)));
        bool seen = false;
        whenModal([&](QWidget* d) {
            auto* r = qobject_cast<Review*>(d);
            spin();
            // The review's checks sit in a queued action, so a review that never opened would skip
            // them silently; the flag turns that into a failure.
            seen = true;
            onScreen(r, {r->PushButton1, r->PushButton2});
            if (const QString folder = qEnvironmentVariable("KESTOL_PICTURES"); !folder.isEmpty())
                r->grab().save(QDir(folder).filePath(QStringLiteral("review-long-title-%1.png").arg(size)));
            r->close();
        });
        b->PushButton2_Pressed();
        QVERIFY(seen);
    }
};

// The moc include below it is needed because the Q_OBJECT class is declared in a .cpp file; the
// generated code has to be compiled together with the class.
KESTOL_TEST(ChartBuilderWindowTest)
#include "ChartBuilderWindowTest.moc"
