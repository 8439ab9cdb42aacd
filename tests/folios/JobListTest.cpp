/*
 * Drives the job list window and its entry dialog against a small book of three jobs and one
 * folio, and compares both what the window shows and what it writes back. The book's list lives in
 * the ledger window; the job window fills its rows from it, adds the folios after the jobs, and
 * hands back the jobs alone. A test that needs other data therefore changes the book before its
 * first call of JobWindow::instance(). Dialogs are answered by actions that must be set up before
 * the click that opens them.
 */
#include "FolioFixture.h"

#include "folios/JobEntry.h"
#include "folios/JobWindow.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportWindow.h"
#include "support/BookRows.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace foliotest;

namespace {
// Joins the three columns of a row with slashes so that a whole list compares in one step. The
// third column tells jobs from folios: a job gives "5/Barn/", with nothing after the last slash, a
// folio "40/Ann Lee/aFolio".
QStringList rows(const JobWindow* w) {
    QStringList out;
    for (int r = 0; r < w->JobList->rowCount(); ++r)
        out.append(w->JobList->cell(r, 0) + u'/' + w->JobList->cell(r, 1) + u'/' + w->JobList->cell(r, 2));
    return out;
}
} // namespace

// Qt Test runs init before and cleanup after each slot, and again for each data row, so no test
// sees the book of the one before.
class JobListTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        LedgerWindow* main = freshBook();
        // The element at index 0 is empty and no job; jobs start at index 1, written as number,
        // tab, name. One number holds a letter, because numbers are text here.
        main->JobList = QStringList{QString(), "5\tBarn", "12\tKitchen", "A7\tShed"};
        // Both rows belong to folio 40: the debit to account 110 carries the client's name, the
        // credit to 401 the item sold. The folio shows up once in the list, under the name of the
        // debit row.
        addFolioRow("1/5/2026", "Ann Lee", "40", "110", "10.00", "");
        addFolioRow("1/5/2026", "Mowing-1-10.00", "40", "401", "", "10.00");
    }
    void cleanup() {
        // An action still pending here means that a dialog the test had prepared for never opened,
        // which the test itself might not notice.
        QCOMPARE(pendingModalActions(), 0);
        closeFolioWindows();
    }

    void fillsJobsThenFolios() {
        JobWindow* w = JobWindow::instance();
        // Jobs keep the order of the book, so 12 stays ahead of A7, and the folio follows them.
        QCOMPARE(rows(w), (QStringList{"5/Barn/", "12/Kitchen/", "A7/Shed/", "40/Ann Lee/aFolio"}));
        // The proposal is one above the highest number in the list, folios included: 5, 12 and 40
        // give 41, where the jobs alone would give 13. A7 does not disturb the count.
        QCOMPARE(w->proposedNumber(), QStringLiteral("41"));
        // Row 3 is the folio, which cannot be deleted from this window; row 1 is job 12, which
        // can.
        w->JobList->setListIndex(3);
        QVERIFY(!w->DeleteBtn->isEnabled());
        w->JobList->setListIndex(1);
        QVERIFY(w->DeleteBtn->isEnabled());
    }

    // Long job names show whole: the window widens for them as far as the screen allows,
    // and past the screen's edge the list scrolls rather than cut them.
    void namesShowWhole() {
        // Set before the window exists, so that it is filled, and its width chosen, from these
        // names.
        LedgerWindow::instance()->JobList =
            QStringList{QString(), "101\tRiverside Apartments exterior renovation, phase two", "102\tShort"};
        JobWindow* w = JobWindow::instance();
        showInFront(w);
        // Lets the pending show and layout events run; widths measured before that would not be
        // the final ones.
        spin();
        // An empty result means that no cell is cut. Otherwise the text serves as the failure
        // message.
        const QString cut = cutCell(w->JobList);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        // Either the columns fit the visible part of the list, or the window already takes the
        // full width of the screen and scrolling is allowed.
        QVERIFY(w->JobList->horizontalHeader()->length() <= w->JobList->viewport()->width() ||
                w->frameGeometry().width() >= w->screen()->availableGeometry().width());
    }

    void noFolioRowsWithoutReceivables() {
        // Without receivables accounts the debit to 110 no longer marks folio 40, so its row goes.
        // The added row has a blank account, which must not pass as a match for the emptied list
        // either.
        LedgerWindow::instance()->InvoiceAccts.clear();
        addFolioRow("1/6/2026", "No account", "41", "", "1.00", "");
        JobWindow* w = JobWindow::instance();
        QCOMPARE(rows(w), (QStringList{"5/Barn/", "12/Kitchen/", "A7/Shed/"}));
    }

    void newJobGoesIntoTheList() {
        JobWindow* w = JobWindow::instance();
        // Set up before the click: the dialog is modal, so click() does not return until this
        // action has closed it.
        whenModal([](QWidget* d) {
            auto* e = qobject_cast<JobEntry*>(d);
            QCOMPARE(e->JobNum->text(), QStringLiteral("41"));
            // The number is already proposed, so the missing name alone keeps Add disabled.
            QVERIFY(!e->AddButton->isEnabled());
            e->JobName->setText(QStringLiteral("Porch"));
            QVERIFY(e->AddButton->isEnabled());
            // Add is offered only while both fields hold text.
            e->JobNum->clear();
            QVERIFY(!e->AddButton->isEnabled());
            e->JobNum->setText(QStringLiteral("41"));
            click(e, QStringLiteral("AddButton"));
        });
        w->AddButton->click();
        // A new job goes to the end of the list, after the folio row, not among the jobs.
        QCOMPARE(rows(w).last(), QStringLiteral("41/Porch/"));
        QVERIFY(w->joblistChanged && LedgerWindow::instance()->Changed);
        w->close();
        // The folio row between A7 and 41 is left out of the book's list.
        QCOMPARE(LedgerWindow::instance()->JobList,
                 (QStringList{"", "5\tBarn", "12\tKitchen", "A7\tShed", "41\tPorch"}));
    }

    void numberInUseIsRefused() {
        JobWindow* w = JobWindow::instance();
        JobEntry* e = JobEntry::instance();
        // The dialog is opened directly here and not through the window's Add button, so the test
        // has to tell it which job window to check and fill.
        e->jobs = w;
        // The list holds A7; the lower-case spelling shows that numbers are compared without
        // regard to case.
        e->JobNum->setText(QStringLiteral("a7"));
        e->JobName->setText(QStringLiteral("Twice"));
        QString notice;
        // Captures by reference are fine here because the action runs inside the click below,
        // while notice still exists.
        whenModal([&](QWidget* n) {
            notice = labelText(n, QStringLiteral("StaticText1"));
            click(n, QStringLiteral("OKButton"));
        });
        e->AddButton->click();
        QCOMPARE(notice, QStringLiteral("Job number a7 is already in the job list."));
        // A refusal leaves the dialog open for another number and the list at its four rows.
        // Cancel then closes it.
        QVERIFY(JobEntry::existing());
        QCOMPARE(w->JobList->rowCount(), 4);
        QVERIFY(!w->joblistChanged);
        e->CancelButton->click();
        QVERIFY(!JobEntry::existing());
    }

    void deleteAsksFirst() {
        JobWindow* w = JobWindow::instance();
        // Row 1 is job 12, Kitchen. The selection outlives the cancelled question, so the second
        // click on Delete asks about the same job.
        w->JobList->setListIndex(1);
        answerNext(QStringLiteral("Cancel"));
        w->DeleteBtn->click();
        QCOMPARE(w->JobList->rowCount(), 4);
        QVERIFY(!LedgerWindow::instance()->Changed);
        answerNext(QStringLiteral("Delete"));
        w->DeleteBtn->click();
        QVERIFY(LedgerWindow::instance()->Changed);
        w->close();
        QCOMPARE(LedgerWindow::instance()->JobList, (QStringList{"", "5\tBarn", "A7\tShed"}));
    }

    void reorderWritesTheNewOrder() {
        JobWindow* w = JobWindow::instance();
        // The folio row moved to the top; only jobs go back, in their new order.
        const ListRow folio = w->JobList->model()->row(3);
        // The row's cells were copied beforehand, since they can't be read from the list once the
        // row is gone.
        w->JobList->removeRow(3);
        w->JobList->insertRow(0, folio.cells);
        // Moving rows from code is not a drag, so the handler that follows a drag is called by
        // hand.
        w->JobList_DragReorderRows();
        w->close();
        QCOMPARE(LedgerWindow::instance()->JobList, (QStringList{"", "5\tBarn", "12\tKitchen", "A7\tShed"}));
        // The jobs come out in the order they had, yet the reorder still marks the book as
        // changed.
        QVERIFY(LedgerWindow::instance()->Changed);
    }

    // Whatever the change, the book holds the new list before the window closes, so a
    // save made meanwhile stores it; closing afterwards changes nothing more.
    void changesReachTheBookAtOnce_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("jobs");
        QTest::newRow("added") << "add"
                               << QStringList{"", "5	Barn", "12	Kitchen", "A7	Shed",
                                              "41	Porch"};
        QTest::newRow("deleted") << "delete" << QStringList{"", "5	Barn", "A7	Shed"};
        // Row 2, Shed, is taken out and put back at the top; the folio at the end does not appear
        // in the book.
        QTest::newRow("moved") << "move" << QStringList{"", "A7	Shed", "5	Barn", "12	Kitchen"};
    }
    void changesReachTheBookAtOnce() {
        QFETCH(QString, change);
        QFETCH(QStringList, jobs);
        LedgerWindow* main = LedgerWindow::instance();
        JobWindow* w = JobWindow::instance();
        if (change == u"add") {
            whenModal([](QWidget* d) {
                auto* e = qobject_cast<JobEntry*>(d);
                // The number is left as proposed, which is where the 41 in the expected list comes
                // from.
                e->JobName->setText(QStringLiteral("Porch"));
                click(e, QStringLiteral("AddButton"));
            });
            w->AddButton->click();
        } else if (change == u"delete") {
            w->JobList->setListIndex(1);
            answerNext(QStringLiteral("Delete"));
            w->DeleteBtn->click();
        } else {
            const ListRow shed = w->JobList->model()->row(2);
            w->JobList->removeRow(2);
            w->JobList->insertRow(0, shed.cells);
            w->JobList_DragReorderRows();
        }
        QCOMPARE(main->JobList, jobs);
        QVERIFY(main->Changed);
        // Clearing the flag by hand lets the check after close() tell whether closing wrote the
        // list a second time.
        main->setChanged(false);
        w->close();
        QCOMPARE(main->JobList, jobs);
        QVERIFY(!main->Changed);
    }

    void closingUnchangedWritesNothing() {
        // One entry has no name and no tab, the other a third field. Neither would come back the
        // same from a number and a name column, so an unneeded write on closing would show up
        // here.
        LedgerWindow::instance()->JobList = QStringList{QString(), "9", "3\tPatio\textra"};
        JobWindow* w = JobWindow::instance();
        QCOMPARE(rows(w).first(), QStringLiteral("9//"));
        w->close();
        QCOMPARE(LedgerWindow::instance()->JobList, (QStringList{"", "9", "3\tPatio\textra"}));
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    void dragHandsOverNumberAndName() {
        JobWindow* w = JobWindow::instance();
        // The text starts with a tag naming its source, then number and name. The folio mark of
        // the third column is not handed over, so folio 40 drags just like a job.
        QCOMPARE(w->JobList_DragRow(3), QStringLiteral("fromJobList\t40\tAnn Lee"));
    }

    void detailWithoutSelection() {
        JobWindow* w = JobWindow::instance();
        QString notice;
        whenModal([&](QWidget* n) {
            notice = labelText(n, QStringLiteral("StaticText1"));
            click(n, QStringLiteral("OKButton"));
        });
        // Nothing has been selected since the window opened, so a notice appears in place of the
        // report.
        w->DetailButton->click();
        QCOMPARE(notice, QStringLiteral("Select a job in the list for which you want to view detail."));
    }

    // Detail lists the selected job's rows in the report window, account by account; a
    // folio's detail lists its rows but its receivables row.
    void detailListsTheJobsRows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("balance");
        // The balance is credits less debits: 20.00 - 250.00 gives -230.00, shown in parentheses.
        // Row 1 of the list is job 12.
        QTest::newRow("job") << 1 << "12:  Kitchen"
                             << QStringList{"|", "601|Title of 601", "Cabinets|250.00|",
                                            "Cabinet refund||20.00",
                                            "Totals for Title of 601|$ 250.00|$ 20.00"}
                             << "$ (230.00)";
        // Row 3 is folio 40. Its item "Mowing-1-10.00" is listed as "Mowing (1 at 10.00)", and
        // with the 10.00 receivables debit left out the balance is the full 10.00.
        QTest::newRow("folio") << 3 << "40:  Ann Lee"
                               << QStringList{"|", "401|Sales", "Mowing (1 at 10.00)||10.00",
                                              "Totals for Sales|$ 0.00|$ 10.00"}
                               << "$ 10.00";
    }
    void detailListsTheJobsRows() {
        QFETCH(int, row);
        QFETCH(QString, definition);
        QFETCH(QStringList, listed);
        QFETCH(QString, balance);
        LedgerWindow* main = LedgerWindow::instance();
        main->Folios->setCell(1, JnlBox::Title, QStringLiteral("Sales"));
        // The last field is the job number. The Shed paint row has the same account, 601, but job
        // A7, so it must stay out of the detail of job 12.
        putRows(main->book(), {"General|1/7/2026|Cabinets|G1|601|250.00|||12",
                               "General|1/8/2026|Cabinet refund|G2|601||20.00||12",
                               "General|1/8/2026|Shed paint|G3|601|9.00|||A7"});
        JobWindow* w = JobWindow::instance();
        w->JobList->setListIndex(row);
        w->DetailButton->click();
        ReportWindow* report = ReportWindow::existing();
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->windowTitle(), QStringLiteral("Job Detail"));
        QCOMPARE(report->QueryDef->text(), definition);
        QCOMPARE(report->CashBalance->text(), balance);
        QStringList got;
        for (int r = 0; r < report->ReportList->rowCount(); ++r) {
            const QStringList c = report->ReportList->model()->row(r).cells;
            // A row without either amount is a heading or a spacer and is read from its first two
            // columns; any other row gives its text and both amounts. A spacer thus becomes "|".
            got.append(c.value(4).isEmpty() && c.value(5).isEmpty()
                           ? c.value(0) + u'|' + c.value(1)
                           : c.value(1) + u'|' + c.value(4) + u'|' + c.value(5));
        }
        QCOMPARE(got, listed);
        report->close();
    }

    void nameTypeAhead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offers");
        // The first entry, "-", is there whatever is typed. Names follow in alphabetical order,
        // not in book order, and "acme supply" is dropped as a repeat of "Acme Supply".
        QTest::newRow("a") << "a" << QStringList{"-", "Acme Supply", "Ash Hardware"};
        QTest::newRow("ACM") << "ACM" << QStringList{"-", "Acme Supply"};
        QTest::newRow("x") << "x" << QStringList{"-"};
        QTest::newRow("account is not matched") << "4010" << QStringList{"-"};
        // The blank is not trimmed before matching, so it finds no name.
        QTest::newRow("leading blank") << " a" << QStringList{"-"};
        QTest::newRow("empty") << "" << QStringList{"-"};
    }
    void nameTypeAhead() {
        QFETCH(QString, typed);
        QFETCH(QStringList, offers);
        // Entries are name, tab, account. The last has no name and must not be offered, not even
        // for empty input.
        LedgerWindow::instance()->descriptionArray = QStringList{
            "Ash Hardware\t5020", "Acme Supply\t4010", "acme supply\t4011", "Baker Plumbing\t5100", "\t4000"};
        JobEntry* e = JobEntry::instance();
        e->JobName->setText(typed);
        QStringList got;
        for (int i = 0; i < e->EntryNames->count(); ++i)
            got.append(e->EntryNames->itemText(i));
        QCOMPARE(got, offers);
        if (offers.size() > 1) {
            // Index 0 is the "-", so 1 is the first real name. Choosing it fills the field and
            // shrinks the offers back to the "-" alone.
            e->EntryNames_SelectionChanged(1);
            QCOMPARE(e->JobName->text(), offers.at(1));
            QCOMPARE(e->EntryNames->count(), 1);
        }
        e->close();
    }
};

KESTOL_TEST(JobListTest)
#include "JobListTest.moc"
