/*
 * Checks that the payroll windows show their captions and figures uncut, at the default and the
 * largest text size. A test fills the book and Personnel through the payroll fixture, sets a text
 * size, opens a window, waits until it is exposed and then measures widgets against their text.
 * Data goes in before the window is opened or filled, because the windows take their figures from
 * those shared stores. init() and cleanup() run around every data row, so a row starts from a
 * fresh book with the payroll windows closed.
 */
#include "PayrollFixture.h"

#include "book/Paycheck.h"

#include "book/PaycheckAdvice.h"
#include "book/TaxTables.h"
#include "entry/GenEntry.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayAccts.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "payroll/Tables.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "support/WithholdingTables.h"
#include "ui/ListBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>

using namespace payrolltest;

namespace {
// Every caption of the window that does not show whole: labels, buttons and boxes.
QStringList cutCaptions(QWidget* window) {
    // Collects "objectName: text" for each caption that is cut, so an empty list means that
    // everything fits. Buttons are gathered after the labels.
    QStringList cut;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        // A label without text or with a picture has no caption to measure.
        if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
        const QFontMetrics fm(l->font());
        // A wrapping label is cut when its lines need more height than it has, a plain one when
        // its text is wider than the label less the margin on both sides: a width of 100 with a
        // margin of 2 leaves 96.
        const bool fits = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                        : fm.horizontalAdvance(l->text()) <= l->width() - l->margin() * 2;
        if (!fits) cut.append(l->objectName() + QStringLiteral(": ") + l->text());
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty()) continue;
        // A check box or radio button needs room for its indicator too, which sizeHint() counts
        // in; for other buttons the text and 4 pixels are enough.
        const bool box = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
        const int needed = box ? b->sizeHint().width() : b->fontMetrics().horizontalAdvance(b->text()) + 4;
        if (needed > b->width()) cut.append(b->objectName() + QStringLiteral(": ") + b->text());
    }
    return cut;
}
} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each row
// added there. In the column "points", 0 stands for the default text size and 16 for the largest.
class PayrollGeometryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshBook({{"210", "Federal Income Tax Withheld"}});
        // Set after freshBook(), which leaves no preferences. A test that needs others replaces
        // them before it opens its window.
        Personnel::instance()->PayPrefs = Prefs;
        LedgerWindow::instance()->PayAccruals = QStringLiteral("210");
    }
    void cleanup() {
        // closePayrollWindows() does not deal with the general entry, so it is closed here.
        if (GenEntry* g = GenEntry::existing()) {
            // Cleared before close(), whose close event runs at once and would otherwise meet an
            // entry marked as changed.
            g->Changed = false;
            g->close();
        }
        // theMonthsEntryShowsEveryLine() sets the year to 2024, and the next test must not inherit
        // it.
        LedgerWindow::instance()->selectedYear = 0;
        closePayrollWindows();
    }

    void captionsShowWhole() {
        PayEntry* pay = PayEntry::instance();
        addEmployee(employee(QStringLiteral("Bartholomew Fitzgerald")));
        // The employee has to be in the book by now, as the record is looked up by name. The call
        // also brings up the employee window, which existing() returns on the next line.
        pay->getEmployeeData(QStringLiteral("Bartholomew Fitzgerald"));
        EmpEntry* e = EmpEntry::existing();
        e->FamilyStatus->setChecked(true);
        const QList<QWidget*> windows{pay, e, PayPrefsWindow::instance(), Tables::instance(),
                                      PayAccts::instance()};
        for (QWidget* w : windows) {
            w->show();
            // Widths and heights are dependable only once the window is really on the screen with
            // its layout applied.
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCOMPARE(cutCaptions(w), QStringList());
        }
    }

    void aRateRefusalShowsWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    // The notice for a rate that is no number, over the preferences it keeps open.
    void aRateRefusalShowsWhole() {
        QFETCH(int, points);
        // Made before the window, so that the window is built at this text size, and kept in a
        // named variable so that it lasts to the end of the test.
        const ScreenTextSize size(points);
        enterTablesAndAccounts();
        PayPrefsWindow* p = PayPrefsWindow::instance();
        // The one entry the notice complains of. The wage base beside it, written with a comma, is
        // not what gets refused.
        p->eFICArate->setText(QStringLiteral("six"));
        p->FICAbase->setText(QStringLiteral("168,600"));
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        // Starts out non-empty, so that a notice that never opens cannot pass for one with nothing
        // cut.
        QStringList cut{QStringLiteral("not shown")};
        QString first, second;
        // Set up before the click on OK, because the notice is modal and that click does not
        // return until it is closed. Capturing by reference works for the same reason: the locals
        // are still alive when this runs.
        whenModal([&](QWidget* w) {
            keepPicture(w, QStringLiteral("rate-refused-%1").arg(points));
            cut = cutTexts(w);
            first = labelText(w, QStringLiteral("StaticText1"));
            second = labelText(w, QStringLiteral("StaticText2"));
            // Last, since it closes the notice whose texts were just read.
            click(w, QStringLiteral("OKButton"));
        });
        p->OKButton->click();
        QCOMPARE(first, QStringLiteral("The employee FICA rate \"six\" is not an amount."));
        QCOMPARE(second, howFiguresAreWritten());
        QCOMPARE(cut, QStringList());
        // The refusal must leave the preferences open, with the figures still there to be
        // corrected.
        QVERIFY(PayPrefsWindow::isOpen());
        keepPicture(p, QStringLiteral("prefs-kept-open-%1").arg(points));
        QCOMPARE(cutTexts(p), QStringList());
    }

    // A rate keeps the decimals typed once its field is left: one of four decimals shows
    // whole in every rate field.
    void keptRatesShowWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void keptRatesShowWhole() {
        QFETCH(int, points);
        const ScreenTextSize size(points);
        PayPrefsWindow* p = PayPrefsWindow::instance();
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        // The rate fields only; the wage bases have a test of their own below.
        for (QLineEdit* f : {p->OTrate, p->CommissionRate, p->FICArate, p->MedRate, p->eFICArate, p->FUTArate,
                             p->SUTArate}) {
            f->setFocus();
            f->setText(QStringLiteral("$3.8225"));
            // Sent by hand because the tidying happens when the field is left: "$3.8225" loses its
            // dollar sign and keeps all four decimals.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(f, &out);
            QCOMPARE(f->text(), QStringLiteral("3.8225"));
        }
        keepPicture(p, QStringLiteral("prefs-kept-rates-%1").arg(points));
        QCOMPARE(cutTexts(p), QStringList());
    }

    // A wage base of six figures shows whole in its field, and the field runs into no
    // caption or field beside it.
    void wageBasesShowWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void wageBasesShowWhole() {
        QFETCH(int, points);
        const ScreenTextSize size(points);
        PayPrefsWindow* p = PayPrefsWindow::instance();
        // Written with comma and cents, the widest form a base takes here: "176,100.00" is ten
        // characters against six for the bare number.
        p->FICAbase->setText(QStringLiteral("176,100.00"));
        p->FUTAbase->setText(QStringLiteral("7,000.00"));
        p->SUTAbase->setText(QStringLiteral("162,500.00"));
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        keepPicture(p, QStringLiteral("prefs-wage-bases-%1").arg(points));
        QCOMPARE(cutTexts(p), QStringList());
        // geometry() counts from a widget's own parent, so fields inside different boxes cannot be
        // compared by it. This maps them into the window: a field at 10,20 in a box at 100,50
        // comes out at 110,70.
        auto place = [p](const QWidget* w) { return QRect(w->mapTo(p, QPoint(0, 0)), w->size()); };
        QVERIFY(!place(p->FICAbase).intersects(place(p->StaticText4)));
        QVERIFY(!place(p->FICAbase).intersects(place(p->MedRate)));
        for (QLineEdit* base : {p->FUTAbase, p->SUTAbase})
            QVERIFY(!place(base).intersects(place(p->PushButton1)));
        // The box's geometry is used as it is, which holds only while GroupBox2 is a direct child
        // of the window; moved into another container it would need place() too.
        QVERIFY(p->GroupBox2->geometry().contains(place(p->MedRate)));
        QVERIFY(p->rect().contains(p->GroupBox2->geometry()));
    }

    // A book without payroll: the standing figures and the hints of the fields left empty
    // show whole, at every text size.
    void aNewBooksPreferencesShowWhole() {
        QFETCH(int, points);
        const ScreenTextSize size(points);
        // init() has filled the preferences, so they are emptied before the window reads them.
        Personnel::instance()->PayPrefs.clear();
        PayPrefsWindow* p = PayPrefsWindow::instance();
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        keepPicture(p, QStringLiteral("prefs-new-book-%1").arg(points));
        QCOMPARE(p->FICAbase->text(), QString());
        // The field itself is empty, so what the user sees in it is the hint.
        QVERIFY(!p->FICAbase->placeholderText().isEmpty());
        // The fields' one-word hints are said whole below the buttons, where they show
        // without the pointer.
        QVERIFY(p->GivenNote->isVisible());
        for (const char* said : {"the firm's own rate, 0 where none is paid",
                                 "the year's social security wage base, from IRS Publication 15",
                                 "the rate your state gives the firm", "the state's wage base of the year",
                                 "the number the IRS gave the firm"})
            QVERIFY2(p->GivenNote->text().contains(QString::fromLatin1(said)), said);
        // bottom() is the last pixel row still inside the button, so the note may begin directly
        // below it but not share a row with it.
        QVERIFY(p->GivenNote->geometry().top() > p->OKButton->geometry().bottom());
        QCOMPARE(cutTexts(p), QStringList());
    }
    // Borrows the two text sizes. Without a function of this name the test would have no "points"
    // to fetch.
    void aNewBooksPreferencesShowWhole_data() { wageBasesShowWhole_data(); }

    void longAccountTitlesShowWholeOnTheDeductionsPage() {
        fillChart({{"701", "Salaries, Wages and Officers' Compensation Expense"},
                   {"210", "Federal Income Tax Withheld Payable"},
                   {"211", "FICA and Medicare Taxes Withheld Payable"},
                   {"212", "State and Local Income Tax Withheld"},
                   {"216", "Accrued Salaries and Wages Payable to Employees"}});
        LedgerWindow* main = LedgerWindow::instance();
        // The numbers tie the window's captions to the chart: 701 is the expense account, so its
        // title is what GrossPayLbl must show. Both lists are set before the window is opened.
        main->PayExpAccts = QStringLiteral("701");
        main->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t216");
        // Every caption of both pages, the hidden one too.
        PayEntry* pay = PayEntry::instance();
        pay->show();
        QVERIFY(QTest::qWaitForWindowExposed(pay));
        QCOMPARE(pay->GrossPayLbl->text(),
                 QStringLiteral("Salaries, Wages and Officers' Compensation Expense"));
        // The label search goes by parentage and not by visibility, which is how the captions of
        // the page behind are measured as well.
        QCOMPARE(cutCaptions(pay), QStringList());
    }

    void bothWindowsShowWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    // An employee with a long name and a negative rate, a paycheck with negative amounts:
    // every caption and figure of both windows shows whole, both pages of the pay entry.
    void bothWindowsShowWhole() {
        const QString LongName = QStringLiteral("Bartholomew Fitzgerald-Oyelaran Jr.");
        QFETCH(int, points);
        const ScreenTextSize size(points);
        enterTablesAndAccounts();
        addEmployee(employee(LongName, QStringLiteral("987-65-4321"), QStringLiteral("H"),
                             QStringLiteral("-1234.56")));
        PayEntry* pay = PayEntry::instance();
        // Opens the employee window as well, which is checked and used further down.
        pay->getEmployeeData(LongName);
        // A copy of what the window holds. Only the name and number are changed, and
        // showPaycheck() puts it back on display.
        Paycheck shown = pay->paycheck();
        shown.Employee = LongName;
        shown.SSN = QStringLiteral("987-65-4321");
        pay->showPaycheck(shown);
        EmpEntry* e = EmpEntry::existing();
        // Ends the test here if the window is missing, before the pointer is used.
        QVERIFY(e);
        e->FamilyStatus->setChecked(true);
        // 80 hours at -1234.56 make -98,764.80, as wide as the other pay typed below.
        pay->Regular->setText(QStringLiteral("80"));
        pay->Overtime->setText(QStringLiteral("12.5"));
        pay->Bonus->setText(QStringLiteral("-1,250.75"));
        pay->OtherPay1->setText(QStringLiteral("-98,765.43"));
        pay->Other1->setText(QStringLiteral("Uniform refund"));
        // After all the earnings are typed, so that the totals take them in.
        pay->addEarnings();
        for (QWidget* w : QList<QWidget*>{pay, e}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        keepPicture(e, QStringLiteral("employee-record-%1").arg(points));
        keepPicture(pay, QStringLiteral("pay-entry-earnings-%1").arg(points));
        QCOMPARE(cutTexts(e), QStringList());
        QCOMPARE(cutTexts(pay), QStringList());
        // The header's row of dates and reference: no control lies over its neighbour.
        const QList<QWidget*> header{pay->CalBtn, pay->PayDate, pay->Ref, pay->BevelButton1, pay->PayEnd};
        for (qsizetype i = 0; i + 1 < header.size(); ++i)
            QVERIFY2(header.at(i)->geometry().right() < header.at(i + 1)->geometry().left(),
                     qPrintable(header.at(i)->objectName() + QStringLiteral(" overlaps ") +
                                header.at(i + 1)->objectName()));
        // The deductions page, filled from the earnings.
        pay->TabPanel1->setCurrentIndex(1);
        keepPicture(pay, QStringLiteral("pay-entry-deductions-%1").arg(points));
        // Measured a second time because the other page is now in front, with its own figures.
        QCOMPARE(cutTexts(pay), QStringList());
    }
    // However long the employee's name, it stands clear of "SSN:" beside it: a name too
    // long for its place ends in an ellipsis and shows whole in its tooltip, and the
    // paycheck keeps it whole.
    void theNameStandsClearOfTheSSN_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("name");
        // Two text sizes and two names make four rows. "0 pt" in a row's title means the default
        // size.
        for (int points : {0, 16}) {
            QTest::addRow("%d pt, a long name", points) << points << "Bartholomew Fitzgerald-Oyelaran Jr.";
            QTest::addRow("%d pt, a name of 60 letters", points)
                << points << "Anderson-Whitfield Landscaping and Garden Supply Company 001";
        }
    }
    void theNameStandsClearOfTheSSN() {
        QFETCH(int, points);
        QFETCH(QString, name);
        const ScreenTextSize size(points);
        enterTablesAndAccounts();
        addEmployee(employee(name, QStringLiteral("987-65-4321")));
        PayEntry* pay = PayEntry::instance();
        pay->chooseEmployee(name);
        pay->show();
        QVERIFY(QTest::qWaitForWindowExposed(pay));
        keepPicture(pay, QStringLiteral("pay-entry-name-%1-%2").arg(points).arg(name.size()));
        const QLabel* ssn = childAs<QLabel>(pay, QStringLiteral("StaticText27"));
        const QLabel* shown = pay->Employee;
        // The label keeps the full name as its text even where it paints an ellipsis, so this
        // holds for both names.
        QCOMPARE(shown->text(), name);
        // Measured from edge to edge: with the name ending at 290 and "SSN:" starting at 300 it is
        // 10. The gap asked for is two spaces in the label's own font, so it grows with the text
        // size; a space of 4 pixels asks for 8.
        const int clear = ssn->geometry().left() - shown->geometry().right();
        QVERIFY2(clear >= 2 * shown->fontMetrics().horizontalAdvance(u' '),
                 qPrintable(QStringLiteral("%1 between the name and \"SSN:\"").arg(clear)));
        // Whether the name is cut depends on fonts and size, so it is worked out here and the
        // tooltip is checked only where it is needed. contentsRect() leaves out the frame and
        // margins, where no text is drawn.
        const bool cut = shown->fontMetrics().horizontalAdvance(name) > shown->contentsRect().width();
        if (cut) {
            // Stands in for the pointer resting on the label, without moving the real one. The
            // label is held as const, but sendEvent() needs a receiver it may change.
            QHelpEvent help(QEvent::ToolTip, shown->rect().center(),
                            shown->mapToGlobal(shown->rect().center()));
            QApplication::sendEvent(const_cast<QLabel*>(shown), &help);
            QVERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), name);
            // The tooltip is a window of its own and would otherwise linger after the test.
            QToolTip::hideText();
        }
        pay->clear();
    }

    void ratesShowWhole_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("rate");
        // Both rates are nine characters long; the negative one gives a digit's place to its sign.
        QTest::newRow("default, a salary") << 0 << "105000.00";
        QTest::newRow("default, negative") << 0 << "-70000.00";
        QTest::newRow("largest, a salary") << 16 << "105000.00";
        QTest::newRow("largest, negative") << 16 << "-70000.00";
    }
    // A rate of six figures (and its overtime rate) shows whole beside its caption, and
    // no rate reaches into the earnings caption of its row.
    void ratesShowWhole() {
        QFETCH(int, points);
        QFETCH(QString, rate);
        const ScreenTextSize size(points);
        // Replaces the preferences from init() before fillEmployee() is handed them. The factor
        // 1.5 makes the overtime rate of 105000.00 come to 157500.00, and that of -70000.00 to
        // -105000.00, one character longer.
        Personnel::instance()->PayPrefs =
            QStringLiteral("1.5\t12.5\t6.2\t137700\t1.45\t0.6\t7000\t2.7\t9000");
        addEmployee(
            employee(QStringLiteral("Ann Lee"), QStringLiteral("123-45-6789"), QStringLiteral("S"), rate));
        PayEntry* pay = PayEntry::instance();
        // Row 0 is the employee just added, as the book had none before.
        pay->fillEmployee(Personnel::instance()->Data, 0, Personnel::instance()->PayPrefs);
        pay->show();
        QVERIFY(QTest::qWaitForWindowExposed(pay));
        QCOMPARE(pay->hrRate->text(), rate);
        QVERIFY(pay->otRate->text().size() >= rate.size());
        QCOMPARE(cutTexts(pay), QStringList());
        const std::pair<QLabel*, QLabel*> rows[] = {{pay->hrRate, pay->StaticText12},
                                                    {pay->otRate, pay->StaticText13},
                                                    {pay->cmRate, pay->StaticText17}};
        for (const auto& [label, caption] : rows) {
            const QFontMetrics fm(label->font());
            // Two pixels are kept free, so that a text just as wide as its label counts as cut.
            QVERIFY2(fm.horizontalAdvance(label->text()) <= label->width() - 2,
                     qPrintable(label->objectName()));
            // The caption's text stands at the right of its label, so its left edge is found by
            // counting back from there: a right edge of 200 and a text of 60 start it at 140. The
            // rate may reach into the empty part of the caption's label, but not as far as its
            // text.
            const int captionText =
                caption->geometry().right() - caption->fontMetrics().horizontalAdvance(caption->text());
            QVERIFY2(label->geometry().right() < captionText, qPrintable(label->objectName()));
        }
        // The longest pay period beside the federal amount shows whole too.
        Personnel::instance()->Taxes = withholdingtest::tableT(QStringLiteral("Semimonthly"));
        // Turned only after the new table is in place, so that the page shows its pay period.
        pay->TabPanel1->setCurrentIndex(1);
        QCOMPARE(pay->FedPeriod->text(), QStringLiteral("Semimonthly"));
        QCOMPARE(cutTexts(pay), QStringList());
    }

    void theMonthsEntryShowsEveryLine_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    // The month's payroll entry of twelve lines opens with all twelve whole, and inside
    // the screen.
    void theMonthsEntryShowsEveryLine() {
        QFETCH(int, points);
        const ScreenTextSize size(points);
        // Replaces the book from init(), whose chart holds a single account. Tables, accounts and
        // preferences are entered again below because this clears them.
        freshBook(postingChart());
        enterTablesAndAccounts();
        Personnel::instance()->PayPrefs =
            QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t7000\t12-3456789\t6.2");
        // The amounts agree with each other: 1000.00 less 100.00, 76.50, 30.00 and 20.00 leaves
        // the net 773.50.
        addPaycheck("1/12/2024", "Alexandra Montgomery-Fitzwilliam", "1",
                    {{PayCell::Gross, "1000.00"},
                     {PayCell::Federal, "100.00"},
                     {PayCell::FICA, "76.50"},
                     {PayCell::State, "30.00"},
                     {PayCell::Benefits, "20.00"},
                     {PayCell::Net, "773.50"},
                     {PayCell::ExemptPay, "50.00"}});
        // The year of the paycheck above, so that the month's entry finds it.
        LedgerWindow::instance()->selectedYear = 2024;
        // Accepts the month dialog as it is proposed. It has to be in place before monthEntry(),
        // which waits for the dialog.
        whenModal([](QWidget* w) { click(w, QStringLiteral("OKButton")); });
        PayEntry::instance()->monthEntry();
        GenEntry* g = GenEntry::existing();
        QVERIFY(g && g->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(g));
        QCOMPARE(g->Entry->rowCount(), 12);
        // visualRect() counts from the top of the viewport, so a row is whole when it lies between
        // 0 and this height. bottom() is the last pixel inside: in a viewport of 240 it may be 239
        // at most.
        const int bottom = g->Entry->viewport()->height();
        for (int r = 0; r < g->Entry->rowCount(); ++r) {
            const QRect row = g->Entry->visualRect(g->Entry->model()->index(r, 0));
            QVERIFY2(row.top() >= 0 && row.bottom() < bottom,
                     qPrintable(QStringLiteral("row %1: %2..%3 of %4")
                                    .arg(r)
                                    .arg(row.top())
                                    .arg(row.bottom())
                                    .arg(bottom)));
        }
        const QRect screen = g->screen()->availableGeometry();
        // frameGeometry() includes the title bar and borders, and the available area leaves out
        // what the desktop keeps for itself.
        QVERIFY(screen.contains(g->frameGeometry()));
        // The journal picker is a narrow arrow by design; the journal shows in its field.
        QCOMPARE(cutTexts(g, QList<QWidget*>{g->Entry, g->JnlSelect}), QStringList());
        // The table was left out of the check above, so its cells are measured here.
        QCOMPARE(cutCell(g->Entry), QString());
    }

    void taxTablesShowWhole_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("listSize");
        QTest::newRow("default") << 0 << 0;
        QTest::newRow("largest") << 16 << 18;
    }
    // Installed tables of a long file name, a semimonthly period and figures in the
    // millions in every column: every caption, field and figure shows whole.
    void taxTablesShowWhole() {
        QFETCH(int, points);
        QFETCH(int, listSize);
        const ScreenTextSize size(points);
        // The list's text size is the fourth cell of the window settings, apart from the size of
        // the screen text. It is written before the dialog is opened; 0 leaves the settings alone.
        if (listSize) LedgerWindow::instance()->windowSettings = QStringLiteral("0\t0\t0\t%1").arg(listSize);
        QStringList& taxes = Personnel::instance()->Taxes;
        taxes[0] = QStringLiteral("Semimonthly\t4700\t14600\t29200\tfederal-withholding-2024.txt installed");
        // Entry 0 describes the installation and is no row of the list, so entry 1 is list row 0
        // and entry 11 is row 10. The checks below rely on that shift.
        taxes[1] = QStringLiteral("Single or Married Filing Separately, Standard withholding");
        taxes[11] = QStringLiteral("Form W-4 Step 2 checked");
        for (int e = 2; e <= 20; ++e)
            if (e != 11)
                taxes[e] = QStringLiteral("0\t6000\t17600\t53150\t106525\t197950\t249725\t1615350.50");
        Tables* t = Tables::instance();
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        // The list is left out here and measured column by column below.
        QCOMPARE(cutTexts(t, {t->FedTables}), QStringList());
        // Every figure of the brackets shows whole, the last column's too, and the list
        // shows all of its columns or scrolls to them.
        QStyleOptionViewItem option;
        // The delegate measures with the font in this option, so it has to be the list's own and
        // not the application's.
        option.initFrom(t->FedTables);
        option.font = t->FedTables->font();
        option.fontMetrics = QFontMetrics(t->FedTables->font());
        int columns = 0;
        for (int c = 0; c < TaxTables::Columns; ++c) {
            // Row 1 is the first bracket row; row 0 is a heading across the list. The other
            // bracket rows hold the same figures, so one row is enough.
            const QModelIndex figure = t->FedTables->model()->index(1, c);
            QVERIFY2(t->FedTables->columnWidth(c) >
                         t->FedTables->itemDelegate()->sizeHint(option, figure).width(),
                     qPrintable(QString::number(c)));
            columns += t->FedTables->columnWidth(c);
        }
        // The columns together must fit the visible part of the list, so the last is not pushed
        // out of sight.
        QVERIFY(columns <= t->FedTables->viewport()->width());
        // The headings across the list show whole too.
        for (int r : {0, 10})
            QVERIFY(t->FedTables->fontMetrics().horizontalAdvance(t->FedTables->cell(r, 0)) + 8 <=
                    t->FedTables->viewport()->width());
    }

    void taxTableFiguresShowWhole_data() {
        QTest::addColumn<int>("listSize");
        QTest::addColumn<QString>("brackets");
        // Only the last figure is long here, whereas the wide set below fills nearly all its
        // columns with nine characters.
        const QString typical = QStringLiteral("0\t6000\t17600\t53150\t106525\t197950\t249725\t1615350.50");
        // A married table's upper brackets: six figures and cents in every column.
        const QString wide = QStringLiteral(
            "190981.75\t218350.25\t290981.75\t318350.25\t390981.75\t418350.25\t590981.75\t640600");
        QTest::newRow("default") << 0 << typical;
        QTest::newRow("largest") << 18 << typical;
        QTest::newRow("six figures in every bracket") << 0 << wide;
        QTest::newRow("six figures in every bracket, largest") << 18 << wide;
    }
    void taxTableFiguresShowWhole() {
        QFETCH(int, listSize);
        QFETCH(QString, brackets);
        if (listSize) LedgerWindow::instance()->windowSettings = QStringLiteral("0\t0\t0\t%1").arg(listSize);
        QStringList& taxes = Personnel::instance()->Taxes;
        // Entry 2 is the one that counts, since it becomes list row 1, which is measured below.
        for (int e = 2; e <= 20; ++e)
            taxes[e] = brackets;
        Tables* t = Tables::instance();
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        const QFontMetrics fm(t->FedTables->font());
        int columns = 0;
        for (int c = 0; c < 8; ++c) {
            // The column must be wider than the bare text, not just equal to it, as a cell also
            // has padding.
            QVERIFY2(t->FedTables->columnWidth(c) > fm.horizontalAdvance(t->FedTables->cell(1, c)),
                     qPrintable(QString::number(c)));
            columns += t->FedTables->columnWidth(c);
        }
        // All eight brackets in view, none behind a scroll bar, unless the dialog is as wide
        // as the screen allows; and the dialog on the screen.
        QVERIFY2(columns <= t->FedTables->viewport()->width() || asWideAsTheScreen(t),
                 qPrintable(QStringLiteral("%1 in %2 (list %3, dialog %4 at %5)")
                                .arg(columns)
                                .arg(t->FedTables->viewport()->width())
                                .arg(t->FedTables->width())
                                .arg(t->width())
                                .arg(t->x())));
        // Holds even where the columns do not all fit: the dialog may grow for them, but not
        // beyond the screen.
        QVERIFY2(t->screen()->availableGeometry().contains(t->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(t->frameGeometry().x())
                                .arg(t->frameGeometry().y())
                                .arg(t->frameGeometry().width())
                                .arg(t->frameGeometry().height())));
    }
};

// The class is declared in a .cpp file, so the moc output is included below it; without that the
// meta-object that Q_OBJECT declares would have no definition.
KESTOL_TEST(PayrollGeometryTest)
#include "PayrollGeometryTest.moc"
