/*
 * Drives the paycheck template through its window, the drawer's buttons and the File menu, and
 * checks what ends up in the book and on the printed page. The book holds two records:
 * checkLayout, with the picture and the places on the check's face, and paycheckLayout, with the
 * places on the two stubs. Most cases set these on the shared LedgerWindow, open PayCheck, act,
 * close it, then compare the records and the Changed mark. Viewing and printing must leave both
 * records as they were; moving a stub writes the stub record alone. Printed output is caught in a
 * PDF and read back as text.
 */
#include "CheckFixture.h"
#include "app/App.h"
#include "app/MenuBar.h"
#include "book/PaycheckAdvice.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayCheck.h"
#include "purchases/CheckDrawer.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/Canvas.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using S = PaycheckLayout;

namespace {
// Places are separated by semicolons, the first fifteen for the upper stub. Cases take sections 0
// to 14 of it to get a record that says nothing about the lower stub.
const QString DesignRecord = PaycheckLayout::design().record();

// A long name, for the checks on cut labels and overlapping words: a short one would pass them in
// boxes that are too narrow.
const QString Employee = QStringLiteral("Rosalind Featherstonehaugh-Vandersloot");

// A paycheck in the payroll journal and in the queue of paychecks to print, the drawer
// open on it.
CheckDrawer* queuePaycheck() {
    LedgerWindow* main = LedgerWindow::instance();
    checktest::addPaycheck("3/15/2026", Employee, "1201", "1250.00", "937.60", "40", "1250.00");
    // An entry reads date;ref;employee and repeats the values of the journal row added above. The
    // empty string before it is the one an empty queue also holds.
    main->paycheckList = {QString(), QStringLiteral("3/15/2026;1201;") + Employee};
    checktest::showPayroll(true);
    CheckDrawer* d = checktest::openDrawer();
    d->PrintBin->setListIndex(0);
    // Clears whatever mark the set-up left, so that Changed afterwards tells only of what the case
    // itself does.
    main->setChanged(false);
    return d;
}

void closeTemplate() {
    if (PayCheck* p = PayCheck::existing()) p->close();
}

// Every label whose text does not show whole in its box.
QStringList cutLabels(const PayCheck* p) {
    // Measures text against box: the widest line against the width, the number of lines times the
    // line spacing against the height. Three lines at a spacing of 14 need 42, so a box 40 high is
    // reported. Blank lines survive the split and count towards the height, as they do on screen.
    QStringList cut;
    for (const QLabel* l : p->Canvas1->findChildren<QLabel*>()) {
        const QFontMetrics fm(l->font());
        const QStringList lines = l->text().split(u'\n');
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, fm.horizontalAdvance(line));
        if (width > l->width() || int(lines.size()) * fm.lineSpacing() > l->height())
            cut.append(l->objectName());
    }
    return cut;
}
} // namespace

class PaycheckTemplateTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs before each case. freshBook resets the check layout but neither the paycheck layout nor
    // the page setup, so both are cleared here; otherwise a stub moved in one case would show up
    // in the next.
    void init() {
        checktest::freshBook();
        LedgerWindow::instance()->paycheckLayout.clear();
        App::instance()->PageSetup.clear();
        // The drawer's own tests stand in for these slots and clear them.
        installPaycheckTemplate();
    }
    // Runs after a failed case too, where a failed check returns before the case's own close.
    // Without it the next case would get the same window back from instance(), with the old
    // layout.
    void cleanup() { closeTemplate(); }
    void cleanupTestCase() { checktest::closeAll(); }

    void opensOnTheFormAndClosesWritingNothing() {
        LedgerWindow* main = LedgerWindow::instance();
        PayCheck* p = PayCheck::instance();
        QCOMPARE(p->windowTitle(), QStringLiteral("PayCheck Template"));
        QCOMPARE(PayCheck::instance(), p);
        QCOMPARE(p->checkFacePosition(PayCheck::Face::TheDate), QPoint(100, 70));
        // The sample date is of the book's working year, this year's in an empty book.
        QCOMPARE(p->theDate->text(), QStringLiteral("12/30/%1").arg(QDate::currentDate().year()));
        QCOMPARE(p->checkFaceLoc(PayCheck::Face::Amount), QStringLiteral("480,113"));
        QCOMPARE(p->stubLoc(S::NetPay, true), QStringLiteral("360,676"));
        QCOMPARE(p->stubLabel(S::Employer, true)->objectName(), QStringLiteral("Employer1"));
        QVERIFY(p->Canvas1->pixmap().isNull());
        // On screen every label stands at its page place, by the one scale.
        const QLabel* hrs = p->stubLabel(S::Hrs, true);
        // Page places are scaled first and rounded after. The right edge is held to its own place,
        // 140: at a scale of 1.5 the label would have to end at 210, whatever its left edge and
        // width round to.
        QCOMPARE(hrs->y(), int(std::lround(584 * p->scale())));
        QCOMPARE(hrs->x() + hrs->width(), int(std::lround(140 * p->scale())));
        QVERIFY(p->stubLabel(S::Dates, false)->alignment() & Qt::AlignRight);
        QVERIFY(p->amount->alignment() & Qt::AlignLeft);
        p->close();
        QVERIFY(!PayCheck::isOpen());
        QVERIFY(main->checkLayout.isEmpty());
        QVERIFY(main->paycheckLayout.isEmpty());
        QVERIFY(!main->Changed);
    }

    // Records with fewer or more fields than the template uses must come back exactly as they were
    // when nothing is moved, not filled up or trimmed.
    void shortRecordsReturnUnchanged() {
        LedgerWindow* main = LedgerWindow::instance();
        const TempAppData dir;
        QImage stock(612, 250, QImage::Format_RGB32);
        stock.fill(QColor(220, 235, 220));
        QVERIFY(stock.save(dir.path("stock.png"), "PNG"));
        // The picture's path comes first, then the places. Decimals are cut off for the position,
        // so 12.7,40.9 stands at 12,40 while its text stays whole, and a negative place such as
        // -5,30 is accepted.
        const QString check =
            dir.path("stock.png") + QStringLiteral(";150,80;12.7,40.9;-5,30;100,157;1,2;3,4");
        const QString stubs = DesignRecord.section(u';', 0, 14).replace(QStringLiteral("360,429"), "300,440");
        main->checkLayout = check;
        main->paycheckLayout = stubs;
        PayCheck* p = PayCheck::instance();
        QVERIFY(!p->Canvas1->pixmap().isNull());
        QCOMPARE(p->graphicpath(), dir.path("stock.png"));
        QCOMPARE(p->checkFacePosition(PayCheck::Face::TheDate), QPoint(150, 80));
        QCOMPARE(p->checkFacePosition(PayCheck::Face::Payee), QPoint(12, 40));
        QCOMPARE(p->checkFacePosition(PayCheck::Face::Amount), QPoint(-5, 30));
        QCOMPARE(p->checkFaceLoc(PayCheck::Face::Payee), QStringLiteral("12.7,40.9"));
        QCOMPARE(p->stubPosition(S::NetPay, false), QPoint(360, 431));
        QCOMPARE(p->stubPosition(S::NetPay, true), QPoint(360, 678));
        // The record ends with the upper stub, yet the lower one still has its places.
        QCOMPARE(p->stubPosition(S::YTDD, true), QPoint(521, 584));
        p->close();
        QCOMPARE(main->checkLayout, check);
        QCOMPARE(main->paycheckLayout, stubs);
        QVERIFY(!main->Changed);

        // A picture gone missing: none shown, its path kept.
        main->checkLayout = dir.path("gone.png") + QStringLiteral(";100,70;100,113;480,113;100,157");
        p = PayCheck::instance();
        QVERIFY(p->Canvas1->pixmap().isNull());
        // The window stays open here; cleanup closes it.
        QCOMPARE(p->graphicpath(), dir.path("gone.png"));
    }

    void aMovedStubIsKeptWithTheBook() {
        LedgerWindow* main = LedgerWindow::instance();
        main->checkLayout = QStringLiteral(";100,70;100,113;480,113;100,157;5,5;6,6;7,7");
        PayCheck* p = PayCheck::instance();
        // The argument is the stub's new top, and its labels keep their distance from it: YTDNet
        // lies 149 below, so a top of 100 puts it at 249.
        p->moveAdvice(100);
        QCOMPARE(p->stubPosition(S::YTDNet, false), QPoint(521, 249));
        QCOMPARE(p->stubLabel(S::YTDNet, false)->y(), int(std::lround(249 * p->scale())));
        p->moveAdvice1(500);
        p->close();
        QCOMPARE(main->paycheckLayout.section(u';', 0, 2), QStringLiteral("20,100;411,100;20,136"));
        // The lower stub's places begin at field 15, right after the fifteen of the upper one.
        QCOMPARE(main->paycheckLayout.section(u';', 15, 16), QStringLiteral("20,500;411,500"));
        // Twenty-nine separators make thirty fields: once a stub has moved, both stubs are written
        // out in full.
        QCOMPARE(main->paycheckLayout.count(u';'), 29);
        // The check record was not touched.
        QCOMPARE(main->checkLayout, QStringLiteral(";100,70;100,113;480,113;100,157;5,5;6,6;7,7"));
        QVERIFY(main->Changed);
        QVERIFY(MenuItems::FileSave()->isEnabled());

        // Without this the mark left by the move would hide whether reopening and closing sets one
        // of its own.
        main->setChanged(false);
        p = PayCheck::instance();
        QCOMPARE(p->stubPosition(S::Hrs, false), QPoint(75, 157));
        // Read back from the book, the lower stub keeps the same spacing: 500 + 149 = 649.
        QCOMPARE(p->stubPosition(S::NetPay, true), QPoint(360, 649));
        p->close();
        QVERIFY(!main->Changed);
    }

    void fileMenuServesTheWindow() {
        PayCheck* p = PayCheck::instance();
        MainMenuBar* bar = p->ownMenuBar();
        // Switched off first, so that finding the items enabled afterwards can only be the work of
        // menuBarSelected.
        for (const char* name : {"FileClose", "FilePageSetup", "FilePrint"})
            bar->item(QString::fromLatin1(name))->setEnabled(false);
        p->menuBarSelected(*bar);
        for (const char* name : {"FileClose", "FilePageSetup", "FilePrint"})
            QVERIFY2(bar->item(QString::fromLatin1(name))->isEnabled(), name);

        // File > Print prints the sample texts.
        const TempAppData dir;
        const PdfTarget pdf(dir.path("template.pdf"));
        QVERIFY(p->handleMenu(QStringLiteral("FilePrint")));
        QCOMPARE(pdf.pageCount(), 1);
        const QString text = pdf.text();
        QVERIFY(PayCheck::isOpen());
        int pageSetups = 0;
        // Counts the request and answers as a cancelled dialog would, so no page setup is
        // accepted.
        Platform::setPageSetupAnswer([&pageSetups](QPrinter&) {
            ++pageSetups;
            return false;
        });
        QVERIFY(p->handleMenu(QStringLiteral("FilePageSetup")));
        // The answer refers to the local counter, so it is taken out while the counter still
        // exists.
        Platform::setPageSetupAnswer({});
        QCOMPARE(pageSetups, 1);
        QVERIFY(p->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(!PayCheck::isOpen());
        QVERIFY(!LedgerWindow::instance()->Changed);
        // The printout last, so one that cannot be read leaves the menu judged.
        QVERIFY(text.contains(QStringLiteral("Payee Description")));
        QCOMPARE(text.count(QStringLiteral("Employee Payroll Advice")), 2);
    }

    // Escape lets go of the template as File > Close does, whichever of its parts holds
    // the focus; nothing of the book changes.
    void escapeClosesTheTemplate() {
        PayCheck* p = PayCheck::instance();
        showInFront(p);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        // When no widget has the focus, the key goes to the page view instead.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : p->pageView;
        QTest::keyClick(target, Qt::Key_Escape);
        spin();
        QVERIFY(!PayCheck::isOpen());
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    // On a screen too low for its page the template takes the screen's height to its foot
    // and scrolls: no strip of the windows beneath shows under it, cut at its edge.
    void theTemplateReachesTheScreensFoot() {
        PayCheck* p = PayCheck::instance();
        showInFront(p);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        spin();
        const QRect area = p->screen()->availableGeometry();
        // The precondition of the case: the page must be taller than its view. On a screen high
        // enough for the whole page this check fails before the window's foot is looked at.
        QVERIFY(p->Canvas1->height() > p->pageView->height());
        QVERIFY2(area.contains(p->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                                   .arg(p->frameGeometry().x())
                                                                   .arg(p->frameGeometry().y())
                                                                   .arg(p->frameGeometry().width())
                                                                   .arg(p->frameGeometry().height())));
        QCOMPARE(p->frameGeometry().bottom(), area.bottom());
    }

    // The button reaches the template through what installPaycheckTemplate sets up in init, so
    // this covers that link as well as the window.
    void theDrawerShowsTheTemplate() {
        CheckDrawer* d = queuePaycheck();
        click(d->window(), QStringLiteral("BevelButton4"));
        QVERIFY(PayCheck::isOpen());
        QVERIFY(PayCheck::existing()->isVisible());
        PayCheck::existing()->close();
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    void printsAQueuedPaycheckOnBothStubs() {
        LedgerWindow* main = LedgerWindow::instance();
        CheckDrawer* d = queuePaycheck();
        const TempAppData dir;
        const PdfTarget pdf(dir.path("paycheck.pdf"));
        click(d->window(), QStringLiteral("Print"));
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(!PayCheck::isOpen());
        // A printed paycheck leaves the queue, and just the leading empty string remains. That
        // removal is a change to the book, though the layouts are untouched.
        QCOMPARE(main->paycheckList, QStringList{QString()});
        QVERIFY(main->Changed);
        // Printing stores no layout.
        QVERIFY(main->paycheckLayout.isEmpty());
        QVERIFY(main->checkLayout.isEmpty());
        const QString text = pdf.text();
        QVERIFY(text.contains(QStringLiteral("Nine hundred thirty seven and 60/100")));
        // The payee on the check, the employee on each stub.
        QCOMPARE(text.count(Employee), 3);
        // The journal holds a single paycheck, so net and year-to-date net are the same figure: 1
        // + 2 × 2 = 5.
        QCOMPARE(text.count(QStringLiteral("937.60")), 5); // the amount, and net and YTD net twice
        // The stubs, laid out from the paper's side edges, keep 0.4 inch inside them.
        const QStringList outside = pdf.wordsOutside(QMarginsF(28.8, 0, 28.8, 0));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        QVERIFY2(pdf.overlappingWords().isEmpty(), qPrintable(pdf.overlappingWords().join(u"; ")));
    }

    // Takes both records through the template, a print, a save and a reopening. The stub record
    // starts with fifteen fields and must come back with fifteen, which would fail if a step wrote
    // out both stubs.
    void layoutsSurviveViewingPrintingAndSaving() {
        const TempAppData data;
        const QString path = data.path(QStringLiteral("Books.ldg"));
        LedgerWindow* main = LedgerWindow::instance();
        const QString check = QStringLiteral(";100,70;100,113;480,113;100,157;100,362;166,362;480,362");
        const QString stubs = DesignRecord.section(u';', 0, 14);
        main->checkLayout = check;
        main->paycheckLayout = stubs;
        CheckDrawer* d = queuePaycheck();
        click(d->window(), QStringLiteral("BevelButton4"));
        PayCheck::existing()->close();
        {
            // The block ends the print target before the book is saved, and the next one does the
            // same for the file chooser's stub.
            const PdfTarget pdf(data.path("paycheck.pdf"));
            click(d->window(), QStringLiteral("Print"));
            QCOMPARE(pdf.pageCount(), 1);
        }
        {
            FileChooserStub chooser;
            chooser.queue(path);
            main->SaveFile(main->windowTitle(), true);
        }
        checktest::closeAll();
        LedgerWindow* again = openBookFile(path);
        QCOMPARE(again->checkLayout, check);
        QCOMPARE(again->paycheckLayout, stubs);
        QCOMPARE(again->paycheckList, QStringList{QString()});
    }

    void aCancelledPrintLeavesThePaycheckQueued() {
        LedgerWindow* main = LedgerWindow::instance();
        CheckDrawer* d = queuePaycheck();
        PrintDialogStub dialog;
        // Queues a refusal as the dialog's answer. The paycheck must then stay in the list, whose
        // size of 2 is the empty string and the one entry.
        dialog.queue(false);
        d->Print_Pressed();
        QCOMPARE(dialog.shown, 1);
        QCOMPARE(main->paycheckList.size(), 2);
        QVERIFY(!main->Changed);
        QVERIFY(!PayCheck::isOpen());
    }

    void thePrinterDialogCarriesTheStoredPageSetup() {
        QPrinter stored;
        stored.setPageSize(QPageSize(QPageSize::A4));
        App::instance()->PageSetup = pageSetupText(stored);
        // Starts as a size other than the stored one, so A4 can be seen at the end only if the
        // dialog was asked and its printer carried the stored setup.
        QPageSize::PageSizeId seen = QPageSize::Letter;
        Platform::setPrintDialogAnswer([&seen](QPrinter& printer) {
            seen = printer.pageLayout().pageSize().id();
            return false;
        });
        QVERIFY(!PayCheck::instance()->printCheck());
        Platform::setPrintDialogAnswer({});
        QCOMPARE(seen, QPageSize::A4);
    }

    void theWholePageShowsOnAnyScreen_data() {
        QTest::addColumn<int>("fontSize");
        // Zero leaves the application's font alone; any other value is a point size.
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 18;
    }
    void theWholePageShowsOnAnyScreen() {
        QFETCH(int, fontSize);
        const QFont before = QApplication::font();
        if (fontSize) {
            QFont large = before;
            large.setPointSize(fontSize);
            QApplication::setFont(large);
            LedgerWindow::instance()->windowSettings = QStringLiteral("0\t0\t0\t%1").arg(fontSize);
        }
        // Created after the font is set, so that its labels are built with that font.
        PayCheck* p = PayCheck::instance();
        PaycheckAdvice a;
        a.payee = Employee;
        a.amount = QStringLiteral("937.60");
        a.spelledout = PayCheck::spellitout(a.amount);
        a.employee = QStringLiteral("Employee Name:  ") + Employee;
        // Ten lines, six of them blank: a column as tall as a stub's figures, so that the height
        // check in cutLabels has something to measure.
        a.currentE = QStringLiteral("Current\n1250.00\n\n\n\n\n\n1250.00\n\n1250.00");
        p->fill(a);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        QCOMPARE(cutLabels(p), QStringList());
        // The window keeps within the screen; the page scrolls where it is taller.
        const QRect screen = p->screen()->availableGeometry();
        QVERIFY(p->height() <= screen.height());
        // A scroll bar is asked for only where the page does not fit; on a high screen there may
        // be none.
        if (p->Canvas1->height() > p->pageView->viewport()->height())
            QVERIFY(p->pageView->verticalScrollBar()->isVisible());
        // The view must show the page's full width, or on a narrow screen all but 40 of the
        // screen's. A page 900 wide needs 900 on a screen of 1280, but 760 is enough on one of
        // 800.
        QVERIFY(p->pageView->viewport()->width() >= std::min(p->Canvas1->width(), screen.width() - 40));
        p->close();
        // The font belongs to the whole application, and freshBook does not reset windowSettings,
        // so both are put back here for the cases that follow.
        QApplication::setFont(before);
        LedgerWindow::instance()->windowSettings.clear();
    }
};
KESTOL_TEST(PaycheckTemplateTest)
#include "PaycheckTemplateTest.moc"
