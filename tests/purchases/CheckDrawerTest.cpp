/*
 * Exercises the drawer that lists queued checks or paychecks and prints or removes the selected
 * one. The queues are string lists in the main window, with items of the form date;number;payee
 * behind a placeholder at index 0, so drawer row n normally shows item n + 1. The drawer takes its
 * kind from the journal shown when it is opened and finds the journal row again from the item's
 * text at printing time. An item leaves its queue only once its printing has gone through. Tests
 * swap in hooks on pendingWindows() and must clear them again, as these are shared by the whole
 * program.
 */
#include "purchases/CheckDrawer.h"
#include "CheckFixture.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "book/PaycheckAdvice.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalPayloads.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/Personnel.h"
#include "purchases/CheckTemplate.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QDialog>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <memory>

namespace {
// Drag data a test hands straight to a drop handler; a real drag would own it.
std::unique_ptr<QMimeData> dragData(const QString& payload) {
    // Callers pass .get() of the returned pointer straight to a handler. The temporary lives to
    // the end of that statement, so the data is valid during the call and freed after it.
    return std::unique_ptr<QMimeData>(makeDragData(payload));
}

// Rebuilds rows in the form of queue items for easy comparison. All three cells are joined even
// when one is empty, so an item without a payee comes back with a trailing semicolon.
QStringList drawerRows(const CheckDrawer* d) {
    QStringList rows;
    for (int r = 0; r < d->PrintBin->rowCount(); ++r)
        rows.append(
            QStringList{d->PrintBin->cell(r, 0), d->PrintBin->cell(r, 1), d->PrintBin->cell(r, 2)}.join(
                u';'));
    return rows;
}

// Expects the refusal notice and answers it.
void expectNotice(QString* seen) {
    // Must be called before the action that raises the notice, since a modal dialog holds up the
    // caller until it is answered. The string behind the pointer has to outlive the notice, and it
    // keeps its old text if none appears.
    whenModal([seen](QWidget* w) {
        *seen = labelText(w, QStringLiteral("StaticText1"));
        click(w, QStringLiteral("OKButton"));
    });
}

// Queues a bank row as a drop on the main window's check-print icon would.
void queueRow(int row) {
    // The payload has to be in aCheckToPrint first, because addToCheckprint() takes no argument
    // and works from what is waiting there.
    LedgerWindow* main = LedgerWindow::instance();
    App::instance()->aCheckToPrint = journalRowPayload(main->Cash, row);
    main->addToCheckprint();
}

// The paycheck template's place, filled by the test: records what it is asked to print.
struct PaycheckPrinter {
    // The hook captures this, so the object must stay where it is while the hook is set. The
    // answer stands for the outcome of the print: false acts as a cancelled one. Requests are
    // recorded either way.
    PaycheckPrinter(bool answer) {
        pendingWindows().printPaycheck = [this, answer](const PaycheckAdvice& a) {
            printed.append(a);
            return answer;
        };
    }
    // Clears the hook whoever set it. Two printers must therefore not overlap, or the end of the
    // first would disconnect the second.
    ~PaycheckPrinter() { pendingWindows().printPaycheck = nullptr; }
    QList<PaycheckAdvice> printed;
};
} // namespace

class CheckDrawerTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A new book before each test, so the queues, the journals and the Changed mark start out the
    // same whatever ran before.
    void init() { checktest::freshBook(); }
    void cleanupTestCase() { checktest::closeAll(); }

    void listsTheQueueOfTheJournalShown() {
        LedgerWindow* main = LedgerWindow::instance();
        // Index 0 is skipped whatever it holds, which the text "kept" makes visible. Only the
        // first two semicolons separate fields, so a payee may contain one, and an item without a
        // payee still gets a row.
        main->checkList = {"kept", "3/1/24;1043;Office Rent", "3/1/24;1044;Smith; Jones", "3/2/24;1045"};
        main->paycheckList = {QString(), "1/5/2024;101;Ann Lee"};
        CheckDrawer* d = checktest::openDrawer();
        QVERIFY(!d->paychecks());
        QCOMPARE(d->StaticText11->text(), QStringLiteral("Checks to Print"));
        QCOMPARE(drawerRows(d),
                 QStringList({"3/1/24;1043;Office Rent", "3/1/24;1044;Smith; Jones", "3/2/24;1045;"}));
        QCOMPARE(main->checkList.first(), QStringLiteral("kept"));
        QVERIFY(!main->Changed);

        // The drawer is opened again after the switch to payroll, as its kind is settled on
        // opening.
        checktest::showPayroll(true);
        d = checktest::openDrawer();
        QVERIFY(d->paychecks());
        QCOMPARE(d->StaticText11->text(), QStringLiteral("Paychecks to Print"));
        QCOMPARE(drawerRows(d), QStringList({"1/5/2024;101;Ann Lee"}));

        // A queue without even its placeholder.
        main->paycheckList.clear();
        // Opening the drawer puts the missing placeholder back, so that the first real item will
        // again land at index 1.
        d = checktest::openDrawer();
        QCOMPARE(d->PrintBin->rowCount(), 0);
        QCOMPARE(main->paycheckList, QStringList{QString()});
    }

    void removesTheItemTheRowShows() {
        LedgerWindow* main = LedgerWindow::instance();
        main->checkList = {QString(), "3/1/24;1;A", "3/1/24;2;B", "3/1/24;3;C"};
        main->paycheckList = {QString(), "1/5/2024;101;Ann Lee"};
        CheckDrawer* d = checktest::openDrawer();
        d->BevelButton5_Pressed(); // nothing selected
        QCOMPARE(main->checkList.size(), 4);
        QVERIFY(!main->Changed);

        // Row 1 shows B, which is item 2 of the queue because of the placeholder. Clicking the
        // button rather than calling its handler also covers the connection between them.
        d->PrintBin->setListIndex(1);
        click(d->window(), QStringLiteral("BevelButton5"));
        QCOMPARE(main->checkList, QStringList({QString(), "3/1/24;1;A", "3/1/24;3;C"}));
        QCOMPARE(drawerRows(d), QStringList({"3/1/24;1;A", "3/1/24;3;C"}));
        // The counter leaves out the placeholder: three entries make 2. isVisibleTo() tells
        // whether the label would show with the main window, so that window need not be on screen.
        QCOMPARE(main->ChecksToPrint->text(), QStringLiteral("2"));
        QVERIFY(main->ChecksToPrint->isVisibleTo(main));
        QVERIFY(main->Changed);
        QCOMPARE(main->paycheckList.size(), 2);

        // The queue changed behind the drawer's back: Remove still takes the item the
        // selected row shows, never the one now at its index.
        main->checkList.removeAt(1);
        // The queue is now the placeholder and C, while the drawer still lists A and C. Going by
        // position, row 1 would mean item 2, which no longer exists; going by text finds C at item
        // 1. The refresh after it also drops the stale row for A.
        d->PrintBin->setListIndex(1); // shows C
        d->BevelButton5_Pressed();
        QCOMPARE(main->checkList, QStringList{QString()});
        QCOMPARE(d->PrintBin->rowCount(), 0);
        QVERIFY(!main->ChecksToPrint->isVisibleTo(main));
        QVERIFY(!main->TheDot->isVisibleTo(main));
    }

    void followsTheQueues() {
        LedgerWindow* main = LedgerWindow::instance();
        // The first two rows carry a check amount. The third has its amount as a deposit and no
        // number, so it can serve as the row to be refused.
        checktest::addBankRow("3/1/2024", "Office Rent", "1043", "1200.00");
        checktest::addBankRow("3/2/2024", "Power Co", "1044", "85.10");
        checktest::addBankRow("3/3/2024", "Customer", "", "", "300.00");
        CheckDrawer* d = checktest::openDrawer();
        queueRow(0);
        QCOMPARE(drawerRows(d), QStringList({"3/1/2024;1043;Office Rent"}));

        // Dropped on the drawer itself.
        d->PrintBin_DropObject(dragData(journalRowPayload(main->Cash, 1)).get());
        QCOMPARE(drawerRows(d), QStringList({"3/1/2024;1043;Office Rent", "3/2/2024;1044;Power Co"}));
        // A deposit is no check: it is not queued.
        d->PrintBin_DropObject(dragData(journalRowPayload(main->Cash, 2)).get());
        // The placeholder and the two checks make three.
        QCOMPARE(main->checkList.size(), 3);
        // Nor is a paycheck in a drawer of checks.
        main->PayJnl->addRow(QStringList{"1/5/2024", "Ann Lee", "101"} + QStringList(23));
        d->PrintBin_DropObject(dragData(payrollRowPayload(main->PayJnl, 0)).get());
        QCOMPARE(main->paycheckList.size(), 1);

        // The main window's check-print icon refuses it too.
        main->Canvas1_DropObject(dragData(journalRowPayload(main->Cash, 2)).get());
        QCOMPARE(main->checkList.size(), 3);
        // A refused payload must not stay behind, or the next call that queues from aCheckToPrint
        // would find it.
        QVERIFY(App::instance()->aCheckToPrint.isEmpty());

        // A check taken off the queue elsewhere leaves the drawer with it.
        d->PrintBin->setListIndex(1);
        main->checkList.removeAt(1);
        pendingWindows().printQueueChanged();
        QCOMPARE(drawerRows(d), QStringList({"3/2/2024;1044;Power Co"}));
        QCOMPARE(d->PrintBin->listIndex(), 0);
    }

    void opensTheTemplateOfItsKind() {
        CheckDrawer* d = checktest::openDrawer();
        click(d->window(), QStringLiteral("BevelButton4"));
        QVERIFY(CheckTemplate::isOpen());
        QVERIFY(CheckTemplate::existing()->isVisible());
        CheckTemplate::existing()->close();

        int paycheckTemplates = 0;
        // The lambda refers to a local counter, so the hook is cleared before the test ends. With
        // payroll shown the button must go through this hook and leave the check template closed.
        pendingWindows().showPaycheckTemplate = [&paycheckTemplates] { ++paycheckTemplates; };
        checktest::showPayroll(true);
        d = checktest::openDrawer();
        d->BevelButton4_Pressed();
        pendingWindows().showPaycheckTemplate = nullptr;
        QCOMPARE(paycheckTemplates, 1);
        QVERIFY(!CheckTemplate::isOpen());
    }

    void printsAQueuedCheckAndDequeuesIt() {
        LedgerWindow* main = LedgerWindow::instance();
        // Both checks bear the number 1043 and differ in date, so a search by number alone would
        // print the first for either of them.
        checktest::addBankRow("3/1/2024", "Office Rent", "1043", "1234.50", {}, "12 Main St", "Springfield");
        checktest::addBankRow("3/9/2024", "Power Co", "1043", "85.10");
        queueRow(0);
        queueRow(1);
        CheckDrawer* d = checktest::openDrawer();
        // Queueing has altered the book, so the mark is reset here; finding it set further down
        // then shows that printing set it.
        main->setChanged(false);

        const TempAppData dir;
        const PdfTarget pdf(dir.path("check.pdf"));
        d->PrintBin->setListIndex(1);
        click(d->window(), QStringLiteral("Print"));
        // The text is read before the second check is printed, because that print goes to the same
        // target.
        QCOMPARE(pdf.pageCount(), 1);
        // The row of the queued date, not the first with its number.
        // pdftotext writes the "fi" ligature of the printed font as one character.
        const QString text = pdf.text().replace(QChar(0xFB01), QStringLiteral("fi"));
        QVERIFY(!CheckTemplate::isOpen());
        QCOMPARE(main->checkList, QStringList({QString(), "3/1/2024;1043;Office Rent"}));
        QCOMPARE(drawerRows(d), QStringList({"3/1/2024;1043;Office Rent"}));
        QCOMPARE(main->ChecksToPrint->text(), QStringLiteral("1"));
        QVERIFY(main->Changed);

        // With the last item printed only the placeholder is left, and both the counter and the
        // dot disappear.
        d->PrintBin->setListIndex(0);
        d->Print_Pressed();
        QCOMPARE(main->checkList, QStringList{QString()});
        QVERIFY(!main->ChecksToPrint->isVisibleTo(main));
        QVERIFY(!main->TheDot->isVisibleTo(main));
        // The first check's printout last, so one that cannot be read leaves the queue
        // judged.
        QVERIFY(text.contains(QStringLiteral("Power Co")));
        QVERIFY(text.contains(QStringLiteral("Eighty five and 10/100")));
        QVERIFY(text.contains(QStringLiteral("$ 85.10")));
        QVERIFY(!text.contains(QStringLiteral("Office Rent")));
    }

    void printsFromATemplateOpenForEditing() {
        LedgerWindow* main = LedgerWindow::instance();
        checktest::addBankRow("3/1/2024", "Office Rent", "1043", "1234.50");
        queueRow(0);
        CheckDrawer* d = checktest::openDrawer();
        CheckTemplate* t = CheckTemplate::instance();
        t->show();
        // A drag from x 3 to x 13 at the same height moves the payee label by 10 across and 0
        // down.
        t->label_MouseDown(CheckLayout::Payee, QPoint(3, 3));
        t->label_MouseDrag(CheckLayout::Payee, QPoint(13, 3));
        t->label_MouseUp(CheckLayout::Payee);
        const TempAppData dir;
        const PdfTarget pdf(dir.path("check.pdf"));
        d->PrintBin->setListIndex(0);
        d->Print_Pressed();
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(!CheckTemplate::isOpen());
        // Printing with the open template closes it, and the dragged position is found in the
        // book's layout, so the edit is not lost.
        QCOMPARE(field(main->checkLayout, 3, u";"), QStringLiteral("110,113"));
        QCOMPARE(main->checkList.size(), 1);
    }

    void aCancelledPrintKeepsTheCheck() {
        LedgerWindow* main = LedgerWindow::instance();
        checktest::addBankRow("3/1/2024", "Office Rent", "1043", "1234.50");
        queueRow(0);
        CheckDrawer* d = checktest::openDrawer();
        main->setChanged(false);
        // The printer dialog comes up and is cancelled.
        whenModal([](QWidget* w) {
            if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        });
        d->PrintBin->setListIndex(0);
        d->Print_Pressed();
        // Zero pending actions proves that the dialog did come up and was rejected. Without this
        // check the test would also pass if printing had never started.
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(main->checkList.size(), 2);
        QCOMPARE(d->PrintBin->rowCount(), 1);
        QVERIFY(!main->Changed);
        QVERIFY(!CheckTemplate::isOpen());
    }

    void refusesWhatItCannotPrint() {
        LedgerWindow* main = LedgerWindow::instance();
        checktest::addBankRow("3/1/2024", "Office Rent", "1043", "1234.50");
        // The first item matches the bank row, the second has a date that no bank row has, and the
        // third leads to the deposit added below. Rows 1 and 2 are therefore the ones that must be
        // refused.
        main->checkList = {QString(), "3/1/2024;1043;Office Rent", "3/5/2024;1043;Office Rent",
                           "3/6/2024;;Deposit"};
        checktest::addBankRow("3/6/2024", "Deposit", "", "", "50.00");
        CheckDrawer* d = checktest::openDrawer();
        const TempAppData dir;
        const PdfTarget pdf(dir.path("none.pdf"));
        QString seen;

        expectNotice(&seen);
        d->Print_Pressed(); // nothing selected
        QCOMPARE(seen, QStringLiteral("Please select a check in the drawer to print."));

        // No bank row of that date and number: the notice says so, not that nothing is
        // selected.
        d->PrintBin->setListIndex(1);
        expectNotice(&seen);
        d->Print_Pressed();
        QCOMPARE(seen,
                 QStringLiteral("The check 1043 of 3/5/2024 to Office Rent is not in the bank journal."));

        // A row without a check amount.
        d->PrintBin->setListIndex(2);
        // Emptied so that the old notice's text cannot pass for a new one; any text found
        // afterwards comes from this attempt.
        seen.clear();
        expectNotice(&seen);
        d->Print_Pressed();
        QVERIFY(!seen.isEmpty());

        // None of the three refusals may dequeue an item, write a page, leave the template open or
        // mark the book as changed.
        QCOMPARE(main->checkList.size(), 4);
        QVERIFY(!QFile::exists(pdf.path()));
        QVERIFY(!CheckTemplate::isOpen());
        QVERIFY(!main->Changed);
    }

    void printsTheSelectedPaycheck() {
        LedgerWindow* main = LedgerWindow::instance();
        // The first two paychecks share both date and number, so only the payee tells them apart.
        // The third gives the first employee a second paycheck, which the year-to-date figures
        // need.
        checktest::addPaycheck("1/5/2024", "Ann Lee", "101", "500.00", "401.65", "40", "500.00");
        checktest::addPaycheck("1/5/2024", "Bo Chan", "101", "700.00", "560.00", "", "700.00");
        checktest::addPaycheck("1/12/2024", "Ann Lee", "108", "500.00", "401.65", "40", "500.00");
        Personnel::instance()->Data->addRow(QStringList{"Ann Lee", "", "", "", "123-45-6789"} +
                                            QStringList(12));
        Personnel::instance()->PayPrefs = QStringLiteral("1.5\t5\t\t\t\t\t\t\t\t12-3456789\t");
        main->paycheckList = {QString(), "1/5/2024;101;Bo Chan", "1/12/2024;108;Ann Lee"};
        checktest::showPayroll(true);
        CheckDrawer* d = checktest::openDrawer();
        main->setChanged(false);

        {
            // Cancelled: the paycheck stays queued.
            PaycheckPrinter cancelled(false);
            d->PrintBin->setListIndex(1);
            d->Print_Pressed();
            QCOMPARE(cancelled.printed.size(), 1);
            QCOMPARE(main->paycheckList.size(), 3);
            QVERIFY(!main->Changed);
        }
        // Created after the cancelled printer's block has ended, since that one's destructor would
        // otherwise clear this hook.
        PaycheckPrinter printer(true);
        d->PrintBin->setListIndex(1);
        // The main window shows the bank journal now; the drawer still prints paychecks.
        checktest::showPayroll(false);
        d->Print_Pressed();
        QCOMPARE(printer.printed.size(), 1);
        // A reference into the list, good only until the next print appends to it and may move its
        // elements. Its checks therefore all come before that print.
        const PaycheckAdvice& ann = printer.printed.first();
        QCOMPARE(ann.payee, QStringLiteral("Ann Lee"));
        QCOMPARE(ann.empSSN, QStringLiteral("SSN#:  ###-##-6789"));
        // Both paychecks of the year count: 401.65 twice is 803.30. The regular rate is 500.00
        // over 40 hours, or 12.50, and the factor 1.5 from PayPrefs makes the overtime rate 18.75.
        QCOMPARE(ann.ytdNet.split(u'\n').last(), QStringLiteral("803.30"));
        QCOMPARE(ann.rates.split(u'\n').mid(1, 2), QStringList({"12.50", "18.75"}));
        QCOMPARE(main->paycheckList, QStringList({QString(), "1/5/2024;101;Bo Chan"}));
        QVERIFY(main->Changed);

        // Bo Chan: no employee record, no regular hours.
        d->PrintBin->setListIndex(0);
        d->Print_Pressed();
        QCOMPARE(printer.printed.size(), 2);
        QCOMPARE(printer.printed.last().empSSN, QString());
        // Without hours there is nothing to divide by, so both rate lines stay blank, while the
        // percentage from PayPrefs is still printed on its own line. The missing employee record
        // gives an empty number and does not stop the print.
        QCOMPARE(printer.printed.last().rates, QStringLiteral("Rates\n\n\n5.0%"));
        QCOMPARE(main->paycheckList, QStringList{QString()});
    }
};
KESTOL_TEST(CheckDrawerTest)
#include "CheckDrawerTest.moc"
