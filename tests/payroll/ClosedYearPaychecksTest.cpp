#include "PayrollFixture.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/PayrollPrefs.h"
#include "book/Text.h"
#include "book/YearEnd.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/MonthQuery.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "support/PayrollRows.h"
#include "support/WindowFixture.h"
#include "support/WithholdingTables.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The new-year book of a close on July 1 keeps Ann Lee's paychecks of May so that its
// payroll counts the whole calendar year. They are the prior year's: the pay entry shows
// and prints them but neither replaces nor deletes them, and the payroll entries of the
// months up to the close are not made there. The prior-year book, a book closed before
// the closing date was kept, and the paychecks after the close go on as before.

using namespace payrolltest;

namespace {
LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

Book& book() {
    return mainWindow()->book();
}

const ClosingAccounts Capital{"301", "Owner's Capital", "", ""};
const QDate NewYear(2026, 7, 1);

// A paycheck of Ann Lee for 40 hours at 15.00, 600.00 less 52.00, 45.90 and 12.00
// withheld: 490.10, and its bank row on the wages payable.
void paycheck(const QString& date, const QString& ref, bool cleared) {
    addPaycheck(date, QStringLiteral("Ann Lee"), ref,
                {{PayCell::Acct, "701"},
                 {PayCell::Gross, "600.00"},
                 {PayCell::Federal, "52.00"},
                 {PayCell::FICA, "45.90"},
                 {PayCell::State, "12.00"},
                 {PayCell::Net, "490.10"},
                 {PayCell::PayEnd, date},
                 {PayCell::RegHours, "40.0"},
                 {PayCell::Regular, "600.00"}});
    mainWindow()->Cash->addRow(
        {date, "Ann Lee", ref, "216", "490.10", "", "Bank", "Wages Payable", "", "", ""}, cleared);
}

// A book with its payroll set up and Ann Lee employed, before any paycheck.
void bookWithAnnLee() {
    QList<ChartAccount> chart = postingChart();
    chart.append(ChartAccount{"301", "Owner's Capital"});
    freshBook(chart);
    enterTablesAndAccounts();
    Personnel* store = Personnel::instance();
    store->PayPrefs = withholdingtest::payPrefs();
    store->Taxes = withholdingtest::tableT();
    addEmployee(employee(QStringLiteral("Ann Lee")));
}

// The book before the close: the payroll set up, and Ann Lee's paychecks 1041 of May 15
// (cleared), 1042 of May 29 (outstanding), 1043 of July 10 and 1044 of July 24.
void openBook() {
    bookWithAnnLee();
    paycheck(QStringLiteral("5/15/2026"), QStringLiteral("1041"), true);
    paycheck(QStringLiteral("5/29/2026"), QStringLiteral("1042"), false);
    paycheck(QStringLiteral("7/10/2026"), QStringLiteral("1043"), false);
    paycheck(QStringLiteral("7/24/2026"), QStringLiteral("1044"), false);
}

enum class Year { New, Prior, NewWithoutItsClose };

// The book closed on `newYear` (July 1) into the capital account; the window goes on with
// one of the two books it makes (or with the new-year book as a close before the closing
// date was kept made it).
void closedBook(Year year, const QDate& newYear = NewYear) {
    openBook();
    const YearEndClose c = closeYear(book(), newYear, Capital);
    const std::unique_ptr<Book> made =
        bookOfYear(book(), year == Year::Prior ? c.priorYearBook : c.newYearBook);
    if (year == Year::NewWithoutItsClose) made->PayPrefs = withPayrollClosedThrough(made->PayPrefs, QDate());
    book().copyFrom(*made);
    mainWindow()->selectedYear = 2026;
}

// The books closed at the end of December 2026: Ann Lee was paid on December 11
// (cleared) and December 24 (outstanding), and, in the new year, on January 8 and 22 and
// February 5, 2027. The window goes on with the new-year book, whose working year is still
// the closed one: its bank journal's outstanding check of December gives it.
void closedOnDecember31() {
    bookWithAnnLee();
    paycheck(QStringLiteral("12/11/2026"), QStringLiteral("1061"), true);
    paycheck(QStringLiteral("12/24/2026"), QStringLiteral("1062"), false);
    paycheck(QStringLiteral("1/8/2027"), QStringLiteral("1063"), false);
    paycheck(QStringLiteral("1/22/2027"), QStringLiteral("1064"), false);
    paycheck(QStringLiteral("2/5/2027"), QStringLiteral("1065"), false);
    const YearEndClose c = closeYear(book(), QDate(2027, 1, 1), Capital);
    const std::unique_ptr<Book> made = bookOfYear(book(), c.newYearBook);
    book().copyFrom(*made);
    mainWindow()->selectedYear = 2026;
}

// The rows of the bank, general and payroll journals, one text each.
QStringList allRows() {
    QStringList rows;
    for (const ListModel* list :
         std::initializer_list<const ListModel*>{book().Cash, book().General, book().PayJnl})
        for (int r = 0; r < list->rowCount(); ++r)
            rows.append(list->row(r).cells.join(u'|') +
                        (list->row(r).checked ? QStringLiteral("|cleared") : QString()));
    return rows;
}

// The capital account's balance over the bank and general journals, debits less credits,
// in cents as the cells show them.
qint64 capitalCents() {
    auto cents = [](QString text) { return text.remove(u'.').remove(u',').toLongLong(); };
    qint64 sum = 0;
    for (const Journal* j : {book().Cash, book().General})
        for (int r = 0; r < j->rowCount(); ++r)
            if (j->cell(r, Journal::Acct) == u"301")
                sum += cents(j->cell(r, Journal::Debit)) - cents(j->cell(r, Journal::Credit));
    return sum;
}

int payRowOf(const QString& ref) {
    for (int r = 0; r < book().PayJnl->rowCount(); ++r)
        if (book().PayJnl->cell(r, PayCell::Ref) == ref) return r;
    return -1;
}

int bankRowOf(const QString& ref) {
    for (int r = 0; r < book().Cash->rowCount(); ++r)
        if (book().Cash->cell(r, Journal::Ref) == ref) return r;
    return -1;
}

// The paycheck reopened from the payroll journal with a double click's command.
PayEntry* reopened(const QString& ref) {
    mainWindow()->PayJnl->setListIndex(payRowOf(ref));
    mainWindow()->editPayrollEntry();
    return PayEntry::existing();
}

// The paycheck reopened, its state tax raised from 12.00 to 20.00 and Replace pressed:
// whether the window took the replacement and closed.
bool replacedWithMoreStateTax(const QString& ref) {
    PayEntry* pay = reopened(ref);
    if (!pay) return false;
    raiseStateTax(pay);
    pay->EnterButton->click();
    return !PayEntry::isOpen();
}

const QString Kept =
    QStringLiteral("This book keeps the year's paychecks up to that day only so that its withholding "
                   "and payroll reports count the whole calendar year. ");
} // namespace

class ClosedYearPaychecksTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        clearModalActions();
        if (GenEntry* g = GenEntry::existing()) {
            g->Changed = false;
            g->close();
        }
        closePayrollWindows();
        mainWindow()->selectedYear = 0;
    }

    // A paycheck of May in the new-year book, cleared or outstanding, opens read-only: the
    // notice Replace and Delete give says why as it opens, no field takes typing, no button
    // writes, the advice prints as posted and Escape asks nothing. Nothing changes, the
    // capital stays what the close made it, and the next paycheck is editable again.
    void aPaycheckOfTheClosedYearOpensReadOnly_data() {
        QTest::addColumn<QString>("ref");
        QTest::newRow("cleared") << "1041";
        QTest::newRow("outstanding") << "1042";
    }
    void aPaycheckOfTheClosedYearOpensReadOnly() {
        QFETCH(QString, ref);
        closedBook(Year::New);
        QCOMPARE(payrollClosedThrough(book().PayPrefs), QDate(2026, 6, 30));
        const QStringList before = allRows();
        const qint64 capital = capitalCents();
        const QStringList why{"This paycheck belongs to the year closed on 6/30/2026.",
                              Kept + QStringLiteral("Replace or delete it in the prior-year book.")};
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        PayEntry* pay = reopened(ref);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(said, why);
        QVERIFY(pay && pay->isVisible());
        QVERIFY(pay->isLocked());
        QCOMPARE(pay->NetPay->text(), QStringLiteral("490.10"));
        for (QPushButton* b : {pay->EnterButton, pay->ReplaceButton, pay->DeleteButton}) {
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            QCOMPARE(b->toolTip(), QStringLiteral("This paycheck belongs to the year closed on 6/30/2026. "
                                                  "Replace or delete it in the prior-year book."));
        }
        for (QPushButton* b : {pay->CalBtn, pay->BevelButton1, pay->EmployeeList})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(pay->PrintButton->isEnabled());
        keepPicture(pay, QStringLiteral("closed-year-read-only-") + ref);
        for (QLineEdit* f : pay->findChildren<QLineEdit*>())
            QVERIFY2(f->isReadOnly(), qPrintable(f->objectName()));
        // Its Deductions page shows the figures as posted and offers no Enter.
        pay->TabPanel1->setCurrentIndex(1);
        QCOMPARE(pay->State->text(), QStringLiteral("12.00"));
        QVERIFY(!pay->EnterButton->isEnabled());
        pay->State->setFocus();
        QTest::keyClicks(pay->State, QStringLiteral("9"));
        QCOMPARE(pay->State->text(), QStringLiteral("12.00"));
        QString advice;
        {
            TempAppData data;
            PdfTarget pdf(data.path(QStringLiteral("advice.pdf")));
            QVERIFY(pay->printAdvice());
            advice = pdf.text().simplified();
        }
        book().setChanged(false);
        // A press that reaches Enter or Delete all the same is refused in the same words.
        said.clear();
        answerRecording(QStringLiteral("OKButton"), &said);
        pay->EnterButton_Pressed();
        answerRecording(QStringLiteral("OKButton"), &said);
        pay->DeleteButton_Pressed();
        QCOMPARE(said, why + why);
        QTest::keyClick(pay, Qt::Key_Escape);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!PayEntry::isOpen());
        QCOMPARE(allRows(), before);
        QCOMPARE(capitalCents(), capital);
        QVERIFY(!book().Changed);

        mainWindow()->payrollForm();
        pay = PayEntry::existing();
        QVERIFY(pay && pay->isVisible());
        QVERIFY(!pay->isLocked());
        QVERIFY(!pay->State->isReadOnly());
        QVERIFY(pay->CalBtn->isEnabled());
        QCOMPARE(pay->EnterButton->toolTip(), QString());
        // The printout last, so one that cannot be read leaves the refusal judged.
        QVERIFY2(advice.contains(QStringLiteral("490.10")), qPrintable(advice));
    }

    // The paycheck of July is the new year's own: Replace rewrites its two rows as before,
    // and the capital stays.
    void aPaycheckAfterTheCloseIsReplacedAsBefore() {
        closedBook(Year::New);
        const qint64 capital = capitalCents();
        QVERIFY(replacedWithMoreStateTax(QStringLiteral("1043")));
        const int payRow = payRowOf(QStringLiteral("1043"));
        QCOMPARE(book().PayJnl->cell(payRow, PayCell::State), QStringLiteral("20.00"));
        QCOMPARE(book().PayJnl->cell(payRow, PayCell::Net), QStringLiteral("482.10"));
        const int bankRow = bankRowOf(QStringLiteral("1043"));
        QCOMPARE(book().Cash->cell(bankRow, Journal::Debit), QStringLiteral("482.10"));
        QCOMPARE(book().Cash->cell(bankRow, Journal::Acct), QStringLiteral("216"));
        // The May paychecks are as the close left them.
        QCOMPARE(book().PayJnl->cell(payRowOf(QStringLiteral("1042")), PayCell::Net),
                 QStringLiteral("490.10"));
        QCOMPARE(book().Cash->cell(bankRowOf(QStringLiteral("1042")), Journal::Acct), QStringLiteral("301"));
        QCOMPARE(capitalCents(), capital);
    }

    // The payroll entry of June, or May, is the prior year's: refused, with nothing
    // composed. July's is composed of July's one paycheck and posts; its FUTA and SUTA are
    // worked on wages the two May paychecks (1,200.00) have not taken past the bases.
    void theMonthsOfTheClosedYearHaveNoEntryHere_data() {
        QTest::addColumn<QString>("month");
        QTest::newRow("May") << "May";
        QTest::newRow("June") << "June";
    }
    void theMonthsOfTheClosedYearHaveNoEntryHere() {
        QFETCH(QString, month);
        closedBook(Year::New);
        const QStringList before = allRows();
        QStringList said;
        answerMonth(month);
        answerRecording(QStringLiteral("OKButton"), &said);
        PayEntry::instance()->monthEntry();
        QCOMPARE(
            said,
            (QStringList{
                QStringLiteral("The payroll of %1 2026 belongs to the year closed on 6/30/2026.").arg(month),
                Kept + QStringLiteral("Post the month's payroll entry in the prior-year book.")}));
        QVERIFY(!GenEntry::isOpen());
        QCOMPARE(allRows(), before);
    }
    // July's entry after a close on July 1 is of its two paychecks: 1,200.00 paid, 980.20
    // net; the employer's FICA 6.2 % + 1.45 % = 91.80, FUTA 0.6 % = 7.20 and SUTA 2.7 % =
    // 32.40 (the two May paychecks leave 5,800.00 and 7,800.00 under the bases): 131.40.
    // After a close on July 15, the paycheck of July 10 was the prior year's: 600.00 paid,
    // 490.10 net, 45.90, 3.60 and 16.20, 65.70; the paycheck of July 10 is refused there.
    void theMonthAfterTheCloseIsPosted_data() {
        QTest::addColumn<QDate>("newYear");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("closed on July 1")
            << QDate(2026, 7, 1)
            << QStringList{"Gross Payroll|701|1200.00||Salaries and Wages",
                           "Net Payroll|216||980.20|Wages Payable",
                           "Payroll Taxes|702|131.40||Payroll Tax Expense",
                           "Employer's FICA Taxes|211||91.80|FICA Taxes Payable",
                           "Employer's FUTA Tax|213||7.20|",
                           "Employer's SUTA Tax|214||32.40|"};
        QTest::newRow("closed on July 15")
            << QDate(2026, 7, 15)
            << QStringList{"Gross Payroll|701|600.00||Salaries and Wages",
                           "Net Payroll|216||490.10|Wages Payable",
                           "Payroll Taxes|702|65.70||Payroll Tax Expense",
                           "Employer's FICA Taxes|211||45.90|FICA Taxes Payable",
                           "Employer's FUTA Tax|213||3.60|",
                           "Employer's SUTA Tax|214||16.20|"};
    }
    void theMonthAfterTheCloseIsPosted() {
        QFETCH(QDate, newYear);
        QFETCH(QStringList, expected);
        closedBook(Year::New, newYear);
        answerMonth(QStringLiteral("July"));
        PayEntry::instance()->monthEntry();
        GenEntry* g = GenEntry::existing();
        QVERIFY(g && g->isVisible());
        QCOMPARE(g->DateField->text(), QStringLiteral("7/31/2026"));
        const QStringList lines = entryLines(g);
        for (const QString& line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line));
        QCOMPARE(g->Balance->text(), QStringLiteral("0.00"));
        const int general = book().General->rowCount();
        // The month's accounts the chart lacks are asked about, and created.
        createEveryNewAccount(g->Entry, 1);
        g->PostButton->click();
        QCOMPARE(book().General->rowCount(), general + lines.size());
        QCOMPARE(book().General->cell(general, Journal::Jnl), QStringLiteral("Payroll"));
        QCOMPARE(book().General->cell(general, Journal::Date), QStringLiteral("7/31/2026"));
        if (newYear.day() == 1) return;
        // The paycheck of July 10 is now the closed year's: it says so as it opens, and
        // Delete in the same words.
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        PayEntry* pay = reopened(QStringLiteral("1043"));
        QVERIFY(pay);
        QVERIFY(pay->isLocked());
        answerRecording(QStringLiteral("OKButton"), &said);
        pay->DeleteButton_Pressed();
        QCOMPARE(said.size(), 4);
        QCOMPARE(said.value(0), QStringLiteral("This paycheck belongs to the year closed on 7/14/2026."));
        QCOMPARE(said.mid(2), said.mid(0, 2));
        QVERIFY(payRowOf(QStringLiteral("1043")) >= 0);
    }

    // Right after a close on December 31, Post Month offers the first month of the new
    // book's year, January 2027, not January of the closed year, whose paychecks are in
    // the prior-year book. A user working in 2027 is offered its January, as always. The
    // month offered is composed from its paychecks; one already posted is said so.
    void postMonthAfterADecemberCloseOffersTheNewYear_data() {
        QTest::addColumn<int>("workingYear");
        QTest::addColumn<bool>("januaryPosted");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("yearOffered");
        QTest::addColumn<QString>("gross");
        QTest::newRow("right after the close") << 2026 << false << "January" << 2027 << "1200.00";
        QTest::newRow("January's entry posted") << 2026 << true << "January" << 2027 << "1200.00";
        QTest::newRow("working in the new year") << 2027 << false << "January" << 2027 << "1200.00";
        QTest::newRow("working in the new year, January posted") << 2027 << true << "January" << 2027
                                                                 << "1200.00";
    }
    void postMonthAfterADecemberCloseOffersTheNewYear() {
        QFETCH(int, workingYear);
        QFETCH(bool, januaryPosted);
        QFETCH(QString, offered);
        QFETCH(int, yearOffered);
        QFETCH(QString, gross);
        closedOnDecember31();
        mainWindow()->selectedYear = workingYear;
        if (januaryPosted)
            mainWindow()->General->addRow({"1/31/2027", "Gross Payroll", "1", "701", "1200.00", "", "Payroll",
                                    "Salaries and Wages", "", "", ""});
        QString monthShown;
        int yearShown = 0;
        whenModal([&](QWidget* w) {
            auto* q = qobject_cast<MonthQuery*>(w);
            QVERIFY(q);
            monthShown = q->PopupMenu1->currentText();
            yearShown = q->ReportYear->text().toInt();
            click(q, QStringLiteral("OKButton"));
        });
        QStringList said;
        // January posted again is said so before it is reviewed.
        if (januaryPosted) answerRecording(QStringLiteral("OKButton"), &said);
        PayEntry::instance()->monthEntry();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(monthShown, offered);
        QCOMPARE(yearShown, yearOffered);
        QCOMPARE(mainWindow()->selectedYear, yearOffered);
        GenEntry* g = GenEntry::existing();
        QVERIFY(g && g->isVisible());
        QCOMPARE(g->DateField->text(), shortDate(QDate(yearOffered, 1, 31)));
        QCOMPARE(said.size(), januaryPosted ? 2 : 0);
        QVERIFY2(entryLines(g).contains(QStringLiteral("Gross Payroll|701|%1||Salaries and Wages").arg(gross)),
                 qPrintable(entryLines(g).join(u'\n')));
    }

    // A month with no paycheck of this book, the closed December among them, composes no
    // entry of zeros: the notice says the month has nothing to post, and nothing changes.
    void aMonthWithoutPaychecksHasNothingToPost_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("year");
        QTest::newRow("March of the new year") << "March" << 2027;
        QTest::newRow("December of the closed year") << "December" << 2026;
        QTest::newRow("January of the closed year") << "January" << 2026;
    }
    void aMonthWithoutPaychecksHasNothingToPost() {
        QFETCH(QString, month);
        QFETCH(int, year);
        closedOnDecember31();
        mainWindow()->selectedYear = year;
        const QStringList before = allRows();
        whenModal([&](QWidget* w) {
            auto* q = qobject_cast<MonthQuery*>(w);
            QVERIFY(q);
            q->PopupMenu1->setCurrentText(month);
            q->ReportYear->setText(QString::number(year));
            click(q, QStringLiteral("OKButton"));
        });
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        PayEntry::instance()->monthEntry();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(said, (QStringList{QStringLiteral("The payroll of %1 %2 has nothing to post.").arg(month).arg(year),
                                    QStringLiteral("No paycheck of this book is dated in that month. Choose a "
                                                   "month with paychecks.")}));
        QVERIFY(!GenEntry::isOpen());
        QCOMPARE(allRows(), before);
    }

    // A paycheck dated up to the close would post the closed year's payroll into the new
    // book, where it could then not be changed: Enter refuses a new one so dated, and
    // Replace refuses the July paycheck moved onto June 30. One dated after the close is
    // entered; in the prior-year book, one of June 20 is.
    void aPaycheckNewlyDatedInTheClosedYearIsRefused_data() {
        QTest::addColumn<bool>("prior");
        QTest::addColumn<QString>("ref");  // empty: a new paycheck
        QTest::addColumn<QString>("date"); // the paycheck's date typed
        QTest::addColumn<bool>("taken");
        QTest::newRow("entered on June 20") << false << ""
                                            << "6/20/2026" << false;
        QTest::newRow("entered on July 20") << false << ""
                                            << "7/20/2026" << true;
        QTest::newRow("July's moved to June 30") << false << "1043"
                                                 << "6/30/2026" << false;
        QTest::newRow("July's moved to July 1") << false << "1043"
                                                << "7/1/2026" << true;
        QTest::newRow("the prior year's, entered on June 20") << true << ""
                                                              << "6/20/2026" << true;
    }
    void aPaycheckNewlyDatedInTheClosedYearIsRefused() {
        QFETCH(bool, prior);
        QFETCH(QString, ref);
        QFETCH(QString, date);
        QFETCH(bool, taken);
        closedBook(prior ? Year::Prior : Year::New);
        const QStringList before = allRows();
        const qint64 capital = capitalCents();
        PayEntry* pay = nullptr;
        if (ref.isEmpty()) {
            pay = composeFortyHours(QStringLiteral("1050"), date, date);
        } else {
            pay = reopened(ref);
            QVERIFY(pay);
            pay->PayDate->setText(date);
            pay->TabPanel1->setCurrentIndex(1);
        }
        QStringList said;
        if (!taken) answerRecording(QStringLiteral("OKButton"), &said);
        pay->EnterButton->click();
        QCOMPARE(pendingModalActions(), 0);
        if (taken) {
            QVERIFY(allRows() != before);
            return;
        }
        QCOMPARE(said,
                 (QStringList{
                     QStringLiteral("A paycheck dated %1 belongs to the year closed on 6/30/2026.").arg(date),
                     Kept + QStringLiteral("Date it after 6/30/2026, or enter it in the prior-year book.")}));
        QVERIFY(PayEntry::existing()->isVisible());
        QCOMPARE(allRows(), before);
        QCOMPARE(capitalCents(), capital);
    }

    // The prior-year book holds its paychecks as its own: the outstanding May paycheck is
    // replaced and May's entry composed as in any book.
    void thePriorYearBookGoesOnAsBefore() {
        closedBook(Year::Prior);
        QCOMPARE(payrollClosedThrough(book().PayPrefs), QDate());
        QVERIFY(replacedWithMoreStateTax(QStringLiteral("1042")));
        QCOMPARE(book().PayJnl->cell(payRowOf(QStringLiteral("1042")), PayCell::Net),
                 QStringLiteral("482.10"));
        QCOMPARE(book().Cash->cell(bankRowOf(QStringLiteral("1042")), Journal::Debit),
                 QStringLiteral("482.10"));
        answerMonth(QStringLiteral("May"));
        PayEntry::instance()->monthEntry();
        GenEntry* g = GenEntry::existing();
        QVERIFY(g && g->isVisible());
        // 600.00 twice.
        QVERIFY(entryLines(g).contains(QStringLiteral("Gross Payroll|701|1200.00||Salaries and Wages")));
    }

    // A new-year book closed before the closing date was kept knows no close: its May
    // paychecks are replaced and their month's entry composed, as they were.
    void aBookClosedWithoutItsDateGoesOnAsBefore() {
        closedBook(Year::NewWithoutItsClose);
        QCOMPARE(payrollClosedThrough(book().PayPrefs), QDate());
        QVERIFY(replacedWithMoreStateTax(QStringLiteral("1041")));
        QCOMPARE(book().PayJnl->cell(payRowOf(QStringLiteral("1041")), PayCell::State),
                 QStringLiteral("20.00"));
        answerMonth(QStringLiteral("May"));
        PayEntry::instance()->monthEntry();
        QVERIFY(GenEntry::isOpen());
    }

    // The notices show their whole text at the default and the largest text size.
    void theNoticesShowWhole_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("points");
        for (const int points : {0, 16}) {
            QTest::addRow("a paycheck, %d", points) << "paycheck" << points;
            QTest::addRow("a month, %d", points) << "month" << points;
            QTest::addRow("a date, %d", points) << "date" << points;
        }
    }
    void theNoticesShowWhole() {
        QFETCH(QString, refused);
        QFETCH(int, points);
        closedBook(Year::New);
        ScreenTextSize text(points);
        QStringList cut{QStringLiteral("no notice")};
        auto look = [&] {
            whenModal([&](QWidget* d) {
                cut = cutTexts(d);
                keepPicture(d, QStringLiteral("closed-year-%1-%2").arg(refused).arg(points));
                click(d, QStringLiteral("OKButton"));
            });
        };
        // A paycheck of the closed year says so as it opens.
        if (refused == u"paycheck") {
            look();
            QVERIFY(reopened(QStringLiteral("1042")));
            QCOMPARE(cut, QStringList());
            return;
        }
        PayEntry* pay = refused == u"date"
                            ? composeFortyHours(QStringLiteral("1050"), QStringLiteral("6/20/2026"))
                            : nullptr;
        if (!pay) answerMonth(QStringLiteral("June"));
        look();
        if (pay)
            pay->EnterButton->click();
        else
            PayEntry::instance()->monthEntry();
        QCOMPARE(cut, QStringList());
    }

    // The preferences' OK keeps the closing date, which the window does not show.
    void thePreferencesKeepTheClose() {
        closedBook(Year::New);
        const QString stored = book().PayPrefs;
        PayPrefsWindow* p = PayPrefsWindow::instance();
        p->SUTArate->setText(QStringLiteral("3.1"));
        p->OKButton_Pressed();
        QVERIFY(!PayPrefsWindow::isOpen());
        QCOMPARE(field(book().PayPrefs, PayrollPrefs::SUTArate), QStringLiteral("3.1"));
        QCOMPARE(payrollClosedThrough(book().PayPrefs), QDate(2026, 6, 30));
        QCOMPARE(book().PayPrefs.count(u'\t'), stored.count(u'\t'));
    }
};

KESTOL_TEST(ClosedYearPaychecksTest)
#include "ClosedYearPaychecksTest.moc"
