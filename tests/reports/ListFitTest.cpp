/*
 * Fills a book, opens one window on it and measures the list in that window, for each listed
 * pairing of window kind, text size and book. The builders write into the shared LedgerWindow,
 * open() turns a kind into a window and hands back an Opened that says which columns are names and
 * which rules apply, and the check functions measure its list. A check returns an empty string
 * when all is well, else a sentence with the measured numbers that QVERIFY2 prints. The book has
 * to be filled before open() runs, and the tooltip check comes last because it scrolls the list.
 * Windows are reached through shared instances, so init() and cleanup() reset state around each
 * row. A second, separate test measures the check template.
 */
#include "ReportFixture.h"

#include "accounts/Chart.h"
#include "book/AccountLedgers.h"
#include "book/Folio.h"
#include "book/JobDetail.h"
#include "book/LedgerQuery.h"
#include "book/Money.h"
#include "book/PayJournalReport.h"
#include "book/PaycheckAdvice.h"
#include "book/QuarterlyPayroll.h"
#include "folios/Folio.h"
#include "folios/FolioList.h"
#include "payroll/PayReport.h"
#include "payroll/Personnel.h"
#include "payroll/QtrReport.h"
#include "purchases/CheckTemplate.h"
#include "purchases/Purchase.h"
#include "purchases/Unpaids.h"
#include "reports/Budget.h"
#include "reports/MonthlyWindow.h"
#include "reports/ReportWindow.h"
#include "sales/Receipts.h"
#include "sales/invoice/Invoice.h"
#include "storage/BookWriter.h"
#include "support/PayrollRows.h"
#include "support/WindowFixture.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>
#include <functional>

namespace {
// A customer's, a vendor's or an employee's name of 60 letters, an account title of 70.
QString longName(int i) {
    // The number is padded to three digits, so longName(7) ends in 007 and names numbered up to
    // 999 have the same length. Calling it again with the same number gives the same name, which
    // is how a report is later asked for a party the book holds.
    return QStringLiteral("Anderson-Whitfield Landscaping and Garden Supply Company %1")
        .arg(i, 3, 10, QChar(u'0'));
}
QString longTitle(int i) {
    // Padded to two digits, so titles numbered up to 99 are equally long. The number also keeps
    // titles distinct, which the month to month check needs when it looks an account number up by
    // its title.
    return QStringLiteral("Receivables from Customers of the Northern and Western Sales Regions %1")
        .arg(i, 2, 10, QChar(u'0'));
}

// The chart: the bank, receivables, payables, sales and forty expense accounts, every
// title 70 letters long.
QList<ChartAccount> realisticChart() {
    // Titles 0 to 3 belong to these four accounts. The book's lines repeat the same pairs of
    // number and title, such as 120 with longTitle(1), so a change here has to be made in
    // realisticBook() too.
    QList<ChartAccount> chart{
        {"101", longTitle(0)}, {"120", longTitle(1)}, {"201", longTitle(2)}, {"401", longTitle(3), true}};
    // Expense account 6000 + i has title 10 + i: account 6001 goes with longTitle(11), a pair that
    // the purchase document, the bills and the account query rely on.
    for (int i = 0; i < 40; ++i)
        chart.append({QString::number(6000 + i), longTitle(10 + i)});
    return chart;
}

// A journal line as the journals keep it.
QString line(const QString& date, const QString& description, const QString& ref, const QString& account,
             const QString& debit, const QString& credit, const QString& code, const QString& title,
             const QString& job = {}) {
    // The order is fixed by position: debit is field 4, credit 5, code 7, title 8 and job 10,
    // counted from 0. Empty arguments still take their place, and a tab inside an argument would
    // shift the fields after it.
    return QStringList{date, description, ref,       account, debit, credit, QStringLiteral("false"),
                       code, title,       QString(), job}
        .join(u'\t');
}

// A book such as a busy shop keeps in the last four months of 2024: bank rows, invoices to
// customers, purchases from vendors and job rows, with 60-letter names, 70-letter titles,
// amounts over a million and negative amounts; and a year of paychecks.
void realisticBook(LedgerWindow* main) {
    main->InvoiceAccts = QStringLiteral("101\t120\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
    main->PurchaseAccts = QStringLiteral("101\t201\t510\t609\t511\t220\t");
    main->entityData = QStringLiteral("\tHarbour Supply Company of the Northern and Western Regions");
    // The chart goes in before the journal lines that name its accounts.
    fillChart(realisticChart());
    QStringList cash, sales, purchases, folios;
    // Months run from 9 to 12 and days from 1 to 28, so each date exists in its month: i = 5 gives
    // 10/6/2024. Since 28 is a multiple of 4, the 160 rounds share 28 different dates.
    for (int i = 0; i < 160; ++i) {
        const QString date = QStringLiteral("%1/%2/2024").arg(9 + i % 4).arg(i % 28 + 1);
        const QString expense = QString::number(6000 + i % 40);
        // Rounds divisible by 3 get the negative amount, 54 of the 160, so both signs turn up
        // among the rows of an account, a customer or a vendor.
        const QString amount = i % 3 ? QStringLiteral("1234567.89") : QStringLiteral("-98765.43");
        // The bank lines are the only ones written with a job. The job detail report asks for
        // J100, so without this last argument it would have no lines to list.
        cash.append(line(date, longName(i), QString::number(10000 + i), expense, QString(), amount,
                         QStringLiteral("Bank"), longTitle(10 + i % 40), QStringLiteral("J100")));
        // Each sale is a pair under one reference number, a debit to receivables and an equal
        // credit to sales. With i % 7 the invoices fall to seven customers, longName(0) to
        // longName(6).
        sales.append(line(date, longName(i % 7), QString::number(5000 + i), QStringLiteral("120"), amount,
                          QString(), QStringLiteral("Sales"), longTitle(1)));
        sales.append(line(date, longName(i % 7), QString::number(5000 + i), QStringLiteral("401"), QString(),
                          amount, QStringLiteral("Sales"), longTitle(3)));
        // Purchases mirror the sales: the expense is debited and payables credited under one
        // number. With i % 5 there are five vendors, and longName(0) is both a vendor and a
        // customer, so one name serves both account ledgers.
        purchases.append(line(date, longName(i % 5), QString::number(7000 + i), expense, amount, QString(),
                              QStringLiteral("Purchases"), longTitle(10 + i % 40)));
        purchases.append(line(date, longName(i % 5), QString::number(7000 + i), QStringLiteral("201"),
                              QString(), amount, QStringLiteral("Purchases"), longTitle(2)));
    }
    main->Cash->addEntries(cash);
    main->Sales->addEntries(sales);
    main->Purchases->addEntries(purchases);
    // Ten checks fall in each month. Months repeat every 12 rounds and employees every 9, so an
    // employee is paid in four months of the year, one in each quarter: longName(0) in months 1,
    // 4, 7 and 10. Any quarter's report therefore lists all nine employees.
    for (int i = 0; i < 120; ++i) {
        const QString m = QString::number(i % 12 + 1);
        main->book().PayJnl->appendRow(
            ListRow{payRow(m + QStringLiteral("/15/2024"), longName(i % 9), QString::number(20000 + i),
                           {{PayCell::Acct, QStringLiteral("101")},
                            {PayCell::Gross, QStringLiteral("1234567.89")},
                            {PayCell::Federal, QStringLiteral("-246913.58")},
                            {PayCell::FICA, QStringLiteral("94444.44")},
                            {PayCell::State, QStringLiteral("61728.39")},
                            {PayCell::Benefits, QStringLiteral("75.00")},
                            {PayCell::Advances, QStringLiteral("-1250.75")},
                            {PayCell::EIC, QStringLiteral("12.50")},
                            {PayCell::Net, QStringLiteral("1323452.39")},
                            {PayCell::PayEnd, m + QStringLiteral("/14/2024")}}),
                    false});
    }
    // This is the year of every row above. The budget and month to month reports are opened
    // without being told a year.
    main->selectedYear = 2024;
}

// A plain chart of a service firm.
QList<ChartAccount> quarterChart() {
    // The month to month check builds its table of numbers from these titles, so two accounts with
    // the same title would leave only the later number to compare with.
    return {{"101", "Bank Account"},
            {"120", "Accounts Receivable"},
            {"201", "Accounts Payable"},
            {"220", "Accrued Payroll Taxes"},
            {"301", "Owner's Capital"},
            {"401", "Consulting Fees", true},
            {"402", "Accounting Services", true},
            {"610", "Accounting Fees"},
            {"620", "Advertising"},
            {"630", "Office Supplies"},
            {"640", "Rent"},
            {"710", "Wages"},
            {"720", "Payroll Taxes"}};
}

// A service firm's quarter as a newcomer keeps it: a plain chart, ordinary payees and
// amounts, three employees paid every other week with four-digit pay.
void quarterBook(LedgerWindow* main) {
    main->InvoiceAccts = QStringLiteral("101\t120\t401\t610\t402\t220\t\tVAToff\tnoFolioDates");
    main->PurchaseAccts = QStringLiteral("101\t201\t510\t610\t511\t220\t");
    main->entityData = QStringLiteral("\tHarbour Consulting");
    fillChart(quarterChart());
    const QStringList payees{"Office Depot", "City Property Management", "Valley Telephone",
                             "Harbour Printing"};
    const QStringList accounts{"610", "620", "630", "640"};
    QStringList cash, sales;
    // Months run from 7 to 9, all within the third quarter. Payee and account both follow i % 4,
    // so a payee is always posted to the same account, Valley Telephone to 630 for example.
    for (int i = 0; i < 36; ++i) {
        const QString date = QStringLiteral("%1/%2/2024").arg(7 + i % 3).arg(i % 28 + 1);
        cash.append(line(date, payees.at(i % 4), QString::number(1001 + i), accounts.at(i % 4),
                         QStringLiteral("1051085.80"), QString(), QStringLiteral("Bank"),
                         QStringLiteral("Title")));
        // The deposit credits account 120 with the 4500.00 that the invoice of the same round
        // debits to it below, so receivables come out even over the quarter.
        cash.append(line(date, QStringLiteral("Deposit"), QStringLiteral("D%1").arg(i), QStringLiteral("120"),
                         QString(), QStringLiteral("4500.00"), QStringLiteral("Bank"),
                         QStringLiteral("Accounts Receivable")));
        sales.append(line(date, QStringLiteral("Northwind Traders"), QString::number(100 + i),
                          QStringLiteral("120"), QStringLiteral("4500.00"), QString(),
                          QStringLiteral("Sales"), QStringLiteral("Accounts Receivable")));
        sales.append(line(date, QStringLiteral("Monthly bookkeeping-1-4500.00"), QString::number(100 + i),
                          QStringLiteral("401"), QString(), QStringLiteral("4500.00"),
                          QStringLiteral("Sales"), QStringLiteral("Consulting Fees")));
    }
    main->Cash->addEntries(cash);
    main->Sales->addEntries(sales);
    // The three lists run in parallel: position i % 3 picks the name, the gross and the net of one
    // employee, so they have to keep the same length and order.
    const QStringList employees{"Alexander Brown", "Benjamin Carter", "Catherine Davis"};
    const QStringList gross{"1504.00", "2250.00", "980.00"};
    const QStringList nets{"1223.82", "1504.00", "874.10"};
    for (int i = 0; i < 18; ++i) {
        // The whole-number division i / 3 makes three checks share a pay day and moves the next
        // three on by 14 days. Check 7 is in period 2, paid on August 2 to Benjamin Carter; the
        // last period is paid on September 13, still inside the quarter.
        const QDate paid = QDate(2024, 7, 5).addDays(14 * (i / 3));
        const QString date = shortDate(paid);
        // Regular pay equals gross pay, and the period ends the day before the check is dated.
        main->book().PayJnl->appendRow(ListRow{payRow(date, employees.at(i % 3), QString::number(2001 + i),
                                                      {{PayCell::Acct, QStringLiteral("101")},
                                                       {PayCell::Gross, gross.at(i % 3)},
                                                       {PayCell::Federal, QStringLiteral("120.00")},
                                                       {PayCell::FICA, QStringLiteral("115.06")},
                                                       {PayCell::State, QStringLiteral("45.12")},
                                                       {PayCell::Net, nets.at(i % 3)},
                                                       {PayCell::PayEnd, shortDate(paid.addDays(-1))},
                                                       {PayCell::RegHours, QStringLiteral("80.0")},
                                                       {PayCell::Regular, gross.at(i % 3)},
                                                       {PayCell::FamExempt, QStringLiteral("0")}}),
                                               false});
    }
    main->selectedYear = 2024;
}

// What a test looks at in an opened window: its list, the columns that are names (they
// may give way) and what else the window must show.
struct Opened {
    // open() fills this struct by position, so a field added in the middle would take the values
    // meant for the fields after it. New fields belong at the end, with a default.
    QWidget* window = nullptr;
    QTableView* list = nullptr;
    // Column numbers of the list's model. A column left out of here counts as figures and must
    // show each of its texts whole.
    QList<int> names;
    // An extra check for one kind of window, which returns an empty string when all is well, as
    // the other checks do. It runs after open() has returned, so its lambdas capture pointers and
    // tables by value.
    std::function<QString()> more = {};
    // A report opens as tall as its rows need; an entry window keeps its form's height.
    bool report = true;
    // The window widens for its names as far as the screen allows; a window whose form
    // fixes its width at the default text size does not.
    bool widens = true;
    // The first columns that stay in view while the others scroll under them, and the
    // part of the list they may take together: a half, or a third where a number tells the
    // rows apart.
    int frozen = 0;
    // The divisor of the viewport's width: with 900 pixels, 2 allows the frozen columns 450 and 3
    // allows them 300. It has no effect while frozen is 0.
    int frozenPart = 2;
};

// The width of shown columns together.
int columnsWidth(const QTableView* list) {
    // Callers compare this sum with the viewport's width, which leaves out the list's frame and
    // its vertical scroll bar, and take a larger sum to mean that the list has to scroll sideways.
    int columns = 0;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        if (!list->isColumnHidden(c)) columns += list->columnWidth(c);
    return columns;
}

// Picks a journal by its place in the side bar. The names stand in the order of the side bar's top
// items, starting from item 1: PayJnl has index 5 here and is item 6. A name missing from the list
// gives index -1 and so selects item 0.
void showJournal(LedgerWindow* main, const QString& name) {
    const QStringList order{"Cash", "General", "Sales", "Retail", "Purchases", "PayJnl", "Folios"};
    main->SideBar->setCurrentItem(main->SideBar->topLevelItem(int(order.indexOf(name)) + 1));
    main->show();
    spin();
}

// Asks by date for all of 2024, the year in which every row of the busy book falls.
Report accountDetailReport(LedgerWindow* main) {
    LedgerQuery query{
        QStringLiteral("Date"),           QStringLiteral("All"), std::nullopt, 2024, QDate(2024, 12, 31),
        QStringLiteral("Harbour Supply"), QStringLiteral("$ ")};
    return *runLedgerQuery(main->book(), query);
}

// An invoice or a purchase of twelve items of long descriptions and titles, amounts in the
// millions.
template <class W> Opened itemDocument(W* w, bool sale, bool quarter) {
    // W has to offer Customer, Entry and show(), which is what lets one template serve invoices
    // and purchases. In the busy book the party is one it already deals with: longName(2) is among
    // the seven customers, longName(3) among the five vendors.
    w->Customer->setText(quarter ? QStringLiteral("Office Depot") : longName(sale ? 2 : 3));
    // The totals follow from quantity and price: 10 at 45.99 is 459.90, and 1000 at 1234.56 is
    // 1234560.00. A purchase in the busy book has a negative price and its total in parentheses,
    // so that longer form is measured too. Account and title are pairs from the chart of the book
    // in use.
    for (int i = 0; i < 12; ++i) {
        if (quarter)
            w->Entry->addRow({QStringLiteral("10"),
                              QStringLiteral("Printer paper, letter size, bright white, ten reams %1").arg(i),
                              QStringLiteral("45.99"), QStringLiteral("459.90"), QStringLiteral("630"),
                              QStringLiteral("Office Supplies"), QString(), QString()});
        else
            w->Entry->addRow({QStringLiteral("1000"), longName(i),
                              sale ? QStringLiteral("1234.56") : QStringLiteral("-1234.56"),
                              sale ? QStringLiteral("1234560.00") : QStringLiteral("(1234560.00)"),
                              sale ? QStringLiteral("401") : QStringLiteral("6001"), longTitle(sale ? 3 : 11),
                              QString(), QString()});
    }
    w->show();
    // The final false marks an entry window, whose height the test does not hold against the
    // number of rows. It is still expected to widen for its names.
    return {w, w->Entry, {InvoiceItemList::Description, InvoiceItemList::Title}, {}, false};
}

// Expects the shared book to be filled already. It matches the kind by its exact text, opens and
// fills the window where needed, and describes what to check. The text size matters only to the
// chart, and the choice of book only to kinds that need matching names, items or months.
Opened open(const QString& kind, int textSize, bool quarter) {
    LedgerWindow* main = LedgerWindow::instance();
    const Book& book = main->book();
    if (kind == u"payroll journal") {
        showJournal(main, QStringLiteral("PayJnl"));
        // The two closing values say that the journal keeps two columns in view while the others
        // scroll, within half of the list.
        return {main, main->PayJnl, {PayCell::Employee, PayCell::Other1, PayCell::Other2}, {}, false, true,
                2};
    }
    if (kind == u"bank journal") {
        showJournal(main, QStringLiteral("Cash"));
        return {main, main->Cash, {JnlBox::Description, JnlBox::Title}, {}, false};
    }
    if (kind == u"invoice journal") {
        showJournal(main, QStringLiteral("Sales"));
        return {main, main->Sales, {JnlBox::Description, JnlBox::Title}, {}, false};
    }
    // Three kinds share one window and differ only in their criteria. The payroll report keeps the
    // first set, all checks by date, and the other two replace it.
    if (kind == u"payroll journal report" || kind == u"payroll report" || kind == u"payroll summary") {
        PayJournalCriteria criteria{QStringLiteral("Date"), QStringLiteral("All"), 2024};
        // The employee has to be one whom the book pays, or the list would lack that person's
        // checks: longName(0) has 14 of the busy book's 120, Alexander Brown 6 of the quarter's
        // 18.
        if (kind == u"payroll journal report")
            criteria = {QStringLiteral("Description"),
                        quarter ? QStringLiteral("Alexander Brown") : longName(0), 2024};
        if (kind == u"payroll summary")
            criteria = {QStringLiteral("Description"), QStringLiteral("Summary"), 2024};
        PayReport::instance()->showReport(
            payJournalReport(*book.PayJnl, *book.employees, book.PayPrefs, criteria),
            QStringLiteral("Harbour Supply"));
        return {PayReport::instance(), PayReport::instance()->Records, {1}, {}, true, true, 2};
    }
    // The fourth quarter holds 30 of the busy book's checks, those of months 10 to 12, with each
    // of the nine employees among them.
    if (kind == u"payroll quarterly") {
        QtrReport::instance()->showReport(
            QStringLiteral("Harbour Supply"),
            quarterlyPayroll(*book.PayJnl, *book.employees, book.PayPrefs, 4, 2024));
        return {QtrReport::instance(), QtrReport::instance()->Statement, {0}};
    }
    if (kind == u"folio") {
        Folio* f = Folio::newFolio(QDate(2024, 12, 28));
        f->Customer->setText(longName(1));
        // Even items have a quantity of 1000 and odd ones -12.5, so the credit column holds both a
        // seven-digit amount and a negative one.
        for (int i = 0; i < 24; ++i) {
            FolioItem item;
            item.date = QStringLiteral("12/%1/2024").arg(i + 1);
            item.quantity = i % 2 ? QStringLiteral("-12.5") : QStringLiteral("1000");
            item.description = longName(i);
            item.price = QStringLiteral("1200.25");
            // The program works the credit out itself, so the width measured is that of a figure
            // in its own format. 1000 at 1200.25 comes to 1200250, and -12.5 to -15003.125 before
            // any rounding.
            item.credit = folioLineCredit(item.quantity, item.price);
            item.account = QStringLiteral("401");
            item.title = longTitle(3);
            f->writeItem(-1, item);
        }
        f->show();
        return {f, f->Entry, {FolioLinesModel::Description, FolioLinesModel::Title}, {}, false};
    }
    if (kind == u"invoice") return itemDocument(Invoice::blankOpening(QDate(2024, 12, 28)), true, quarter);
    if (kind == u"purchase") return itemDocument(Purchase::blankOpening(QDate(2024, 12, 28)), false, quarter);
    if (kind == u"cash receipts") {
        Receipts* w = Receipts::blankOpening(QDate(2024, 12, 28));
        for (int i = 0; i < 12; ++i)
            w->Entry->addRow(
                {longName(i), QStringLiteral("401"), QStringLiteral("-1234567.89"), longTitle(3), QString()});
        w->show();
        // Columns 0 and 3 are where the rows above put the long name and the long title. The
        // account and the amount between them must show whole.
        return {w, w->Entry, {0, 3}, {}, false};
    }
    if (kind == u"chart") {
        Chart* c = Chart::instance();
        c->show();
        // The last value decides whether the window must widen for its names: at 12 points it is
        // false and namesCutInANarrowWindow() is skipped, at 18 points it is true and the check
        // runs.
        return {c,
                c->AccountChart,
                {1},
                [c] {
                    // The titles take the list's width, none cut beside room left empty.
                    const QTableView* l = c->AccountChart;
                    const int columns = l->columnWidth(0) + l->columnWidth(1);
                    // One pixel of slack is allowed: in a viewport of 500 the two columns pass at
                    // 499 and fail at 498.
                    if (columns + 1 >= l->viewport()->width()) return QString();
                    return QStringLiteral("columns of %1 in a list of %2")
                        .arg(columns)
                        .arg(l->viewport()->width());
                },
                false,
                textSize > 12};
    }
    if (kind == u"bills") {
        Bills bills;
        for (int i = 0; i < 40; ++i) {
            if (quarter)
                bills.append(Bill{QStringLiteral("9/%1/2024").arg(i % 28 + 1),
                                  i % 2 ? QStringLiteral("Office Depot") : QStringLiteral("Valley Telephone"),
                                  readFormattedAmount(QStringLiteral("1051085.80")), QStringLiteral("630"),
                                  QStringLiteral("Office Supplies"), QStringLiteral("Job 12"), QString()});
            else
                bills.append(Bill{
                    QStringLiteral("12/%1/2024").arg(i % 28 + 1), longName(i),
                    readFormattedAmount(i % 2 ? QStringLiteral("1234567.89") : QStringLiteral("-98765.43")),
                    QStringLiteral("6001"), longTitle(11), QStringLiteral("Job 1142 ") + longTitle(i),
                    QString()});
        }
        // showBills() is called without arguments, so the bills and the waiting checks have to be
        // in the main window before that call.
        main->unpaidbills = recordsFromBills(bills);
        // Checks waiting to be printed, to payees of long names.
        for (int i = 0; i < 6; ++i)
            main->checkList.append(
                QStringLiteral("9/%1/2024;%2;%3").arg(i + 1).arg(1001 + i).arg(longName(i)));
        Unpaids* u = Unpaids::showBills();
        return {u,
                u->ListBox1,
                {1, 2},
                [u] {
                    // The drawer's payees give way to the bills' amounts: the list shows every
                    // column without scrolling.
                    if (columnsWidth(u->ListBox1) > u->ListBox1->viewport()->width())
                        return QStringLiteral("columns of %1 in a list of %2 beside a drawer of %3")
                            .arg(columnsWidth(u->ListBox1))
                            .arg(u->ListBox1->viewport()->width())
                            .arg(u->PrintBin->width());
                    // The total shows whole, no button over it.
                    const QLabel* total = u->StaticText1;
                    // The width the label's text takes in its own font. It is compared with the
                    // label first, since the position worked out below means little for a text
                    // wider than its label.
                    const int text = total->fontMetrics().horizontalAdvance(total->text());
                    if (text > total->width())
                        return QStringLiteral("\"%1\" needs %2 of %3")
                            .arg(total->text())
                            .arg(text)
                            .arg(total->width());
                    // This is where the text itself stands inside the label. In a right-aligned
                    // label 200 wide with a text of 120, only the right 120 pixels count, so a
                    // button may overlap the empty part without failing the check.
                    const QRect shown = QStyle::alignedRect(Qt::LeftToRight, total->alignment(),
                                                            QSize(text, total->height()), total->geometry());
                    for (const QPushButton* b : u->content()->findChildren<QPushButton*>())
                        if (b->isVisible() && b->geometry().intersects(shown))
                            return QStringLiteral("%1 over the total").arg(b->objectName());
                    return QString();
                },
                false};
    }
    if (kind == u"account detail" || kind == u"query results") {
        Report report = accountDetailReport(main);
        if (kind == u"query results") {
            // Account 6001 is posted in rounds 1, 41, 81 and 121, once by the bank and once by a
            // purchase, which makes eight lines. Round 81 is divisible by 3, so negative amounts
            // are among them.
            LedgerQuery query{
                QStringLiteral("Account"), QStringLiteral("6001"),           std::nullopt,        2024,
                QDate(2024, 12, 31),       QStringLiteral("Harbour Supply"), QStringLiteral("$ ")};
            report = *runLedgerQuery(book, query);
        }
        ReportWindow::instance()->showReport(report);
        return {ReportWindow::instance(),
                ReportWindow::instance()->ReportList,
                {JournalCells::Description, JournalCells::Title, JournalCells::Title + 1}};
    }
    if (kind == u"job detail") {
        // J100 is the job that realisticBook() writes on its 160 bank lines.
        main->jobDetail(QStringLiteral("J100"), longName(3));
        return {ReportWindow::instance(),
                ReportWindow::instance()->ReportList,
                {JournalCells::Description, JournalCells::Title, JournalCells::Title + 1}};
    }
    if (kind == u"receivables record" || kind == u"payables detail") {
        const bool receivables = kind == u"receivables record";
        // The same name works for both sides because longName(0) is a customer in the sales lines
        // and a vendor in the purchase lines.
        ReportWindow::instance()->showReport(
            accountLedger(book, receivables ? AccountSide::Receivables : AccountSide::Payables, longName(0),
                          QStringLiteral("$ ")));
        return {ReportWindow::instance(), ReportWindow::instance()->ReportList, {3}};
    }
    if (kind == u"payables summary") {
        Financials::instance()->showListing(
            accountSummary(book, AccountSide::Payables, QStringLiteral("$ ")));
        return {Financials::instance(), Financials::instance()->Statement, {1}};
    }
    if (kind == u"dynamic budget") {
        main->budgetReport();
        return {Budget::instance(), Budget::instance()->Statement, {1}};
    }
    if (kind == u"month to month") {
        main->moToMo(QStringLiteral("All"));
        MonthlyWindow* w = MonthlyWindow::instance();
        // The chart's numbers by title, as the builder of the book gave them.
        QHash<QString, QString> numbers{{QStringLiteral("Cash Account"), QStringLiteral("101")}};
        for (const ChartAccount& a : quarter ? quarterChart() : realisticChart())
            numbers.insert(a.title, a.number);
        // The closing values mark a report that widens for its names and keeps one column in view,
        // with a third of the list as that column's limit.
        return {w,
                w->Monthly,
                {0},
                [w, numbers, quarter] {
                    // The months that hold the figures are in view beside the accounts' names,
                    // the first of them at the names' edge, as many as the list has room for.
                    const QTableView* l = w->Monthly;
                    // Column 0 holds the names, so a month's number is also its column: 7 for the
                    // quarter's book, which starts in July, and 9 for the busy one, which starts
                    // in September.
                    const int first = quarter ? 7 : 9;
                    // Two layouts pass. Either the first month with figures starts exactly where
                    // the names end, at 300 beside names of 300 for example, or the list stands
                    // unscrolled and the position of the last month with figures, plus the width
                    // of column 12, lies within the viewport.
                    if (l->columnViewportPosition(first) != l->columnWidth(0) &&
                        !(l->horizontalScrollBar()->value() == 0 &&
                          l->columnViewportPosition(quarter ? 9 : 12) + l->columnWidth(12) <=
                              l->viewport()->width()))
                        return QStringLiteral("month %1 at %2 beside names of %3")
                            .arg(first)
                            .arg(l->columnViewportPosition(first))
                            .arg(l->columnWidth(0));
                    // An account's row shows its number before its title.
                    for (int r = 0; r < l->model()->rowCount(); ++r) {
                        // cell() gives the title to look up and data() the text on show, which has
                        // to be number, space and title, such as "401 Consulting Fees". Rows whose
                        // title is in neither the chart nor the table, totals for instance, are
                        // passed over.
                        const QString title = w->Monthly->cell(r, 0);
                        const QString shown = l->model()->index(r, 0).data().toString();
                        if (numbers.contains(title) && shown != numbers.value(title) + u' ' + title)
                            return QStringLiteral("row %1 shows \"%2\"").arg(r).arg(shown);
                    }
                    return QString();
                },
                true,
                true,
                1,
                3};
    }
    // A kind that matches nothing yields an Opened without a window or a list, which the test
    // rejects before it measures anything.
    return {};
}

// Every shown column but the names shows every text whole, as the list's own delegate
// measures it, and so does a figure that stands in a name's column (an account's balance
// on its totals row); empty when so, else the first text cut.
QString figuresCut(const QTableView* list, const QList<int>& names) {
    const QAbstractItemModel* model = list->model();
    // The option stands for the list's cell as a whole and is built once, then reused for each
    // index measured.
    const QStyleOptionViewItem option = cellOption(list);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, c).data().toString();
            // A check box shows its mark, not its text.
            if (text.isEmpty() || model->index(r, c).data(Qt::CheckStateRole).isValid()) continue;
            // Names are allowed to be cut, so a text in a name's column is measured only when it
            // is a figure.
            if (names.contains(c) && !showsFigure(text)) continue;
            // Takes the larger of the delegate's wish and the bare text plus one pixel. If the
            // delegate asks for 84 and the text runs 90 wide, 91 are needed and a column of 90
            // counts as cut.
            const int needed = std::max(list->itemDelegate()->sizeHint(option, model->index(r, c)).width(),
                                        list->fontMetrics().horizontalAdvance(text) + 1);
            if (needed > list->columnWidth(c))
                return QStringLiteral("row %1, column %2: \"%3\" needs %4 of %5")
                    .arg(r)
                    .arg(c)
                    .arg(text)
                    .arg(needed)
                    .arg(list->columnWidth(c));
        }
    }
    return {};
}

// The window opens as tall as its rows need, as far as the screen's area (or the window's
// own greatest height) allows.
QString tallEnough(const QWidget* window, const QTableView* list) {
    // Multiplied in 64 bits so that a long list cannot overflow an int; 160 rows of 24 pixels make
    // 3840.
    const qint64 rows = qint64(list->model()->rowCount()) * list->verticalHeader()->defaultSectionSize();
    if (rows <= list->viewport()->height()) return {};
    const QRect area = window->screen()->availableGeometry();
    // A list that still needs scrolling is accepted once the window has no room to grow. The frame
    // is compared with the screen's area, with 2 pixels of slack, while the height without the
    // frame is compared with maximumHeight(), which does not count the frame either.
    if (window->frameGeometry().height() >= area.height() - 2 || window->height() >= window->maximumHeight())
        return {};
    return QStringLiteral("%1 rows of %2 in a list %3 high, the window %4 high on %5")
        .arg(list->model()->rowCount())
        .arg(list->verticalHeader()->defaultSectionSize())
        .arg(list->viewport()->height())
        .arg(window->frameGeometry().height())
        .arg(area.height());
}

// A name cut short while the window could still widen.
QString namesCutInANarrowWindow(const QWidget* window, const QTableView* list, const QList<int>& names) {
    // A window that already fills the screen's width cannot give its names more room, so cut names
    // are accepted there.
    if (asWideAsTheScreen(window)) return {};
    const QStyleOptionViewItem option = cellOption(list);
    for (int c : names) {
        if (list->isColumnHidden(c)) continue;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->itemDelegate()->sizeHint(option, list->model()->index(r, c)).width() >
                list->columnWidth(c))
                return QStringLiteral("column %1 cut at %2 in a window %3 wide")
                    .arg(c)
                    .arg(list->columnWidth(c))
                    .arg(window->frameGeometry().width());
    }
    return {};
}

// The first name the list cuts shows whole in its tooltip; empty when so or none is cut.
QString cutNameWithoutTip(QTableView* list, const QList<int>& names) {
    // Looks only at the first name that is cut and returns with the verdict on it. It leaves the
    // list scrolled to that cell, so checks that depend on the scroll position have to run before
    // it.
    const QStyleOptionViewItem option = cellOption(list);
    for (int c : names) {
        if (list->isColumnHidden(c)) continue;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QString text = list->model()->index(r, c).data().toString();
            if (list->itemDelegate()->sizeHint(option, list->model()->index(r, c)).width() <=
                list->columnWidth(c))
                continue;
            // Brings the cell into view first. The rectangle of a cell scrolled out of sight lies
            // outside the viewport, and the help event would then point at nothing on show.
            list->scrollTo(list->model()->index(r, c));
            const QRect cell = list->visualRect(list->model()->index(r, c));
            // Hides any tip left from before, so that the text read below can only come from this
            // event.
            QToolTip::hideText();
            // The event carries the point both in the viewport's coordinates and on the screen. It
            // is sent to the viewport because that is the widget an item view takes its tooltip
            // events from.
            QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(list->viewport(), &help);
            const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            if (tip == text) return {};
            return QStringLiteral("row %1, column %2: tip \"%3\"").arg(r).arg(c).arg(tip);
        }
    }
    return {};
}

// Where the list scrolls sideways, its first `frozen` columns stay in view over the others:
// a name among them takes what it needs, up to the list's `part` less the frozen figures
// beside it; wherever the list is scrolled to, they stand at its left edge as wide as the
// list's own, and the column beside them starts at their edge (no piece of a column
// scrolled under them shows). Empty when so.
QString frozenColumnsStay(QTableView* list, int frozen, int part, const QList<int>& names) {
    // With no frozen columns, or with all columns fitting into the viewport, nothing scrolls under
    // anything and there is nothing to check.
    if (frozen == 0 || columnsWidth(list) <= list->viewport()->width()) return {};
    const QStyleOptionViewItem option = cellOption(list);
    // edge becomes the width of all shown frozen columns together, which is where the scrolling
    // ones should begin. figures is the part of it that names do not take.
    int edge = 0, figures = 0;
    for (int c = 0; c < frozen; ++c) {
        if (list->isColumnHidden(c)) continue;
        edge += list->columnWidth(c);
        if (!names.contains(c)) figures += list->columnWidth(c);
    }
    for (int c = 0; c < frozen; ++c) {
        if (!names.contains(c)) continue;
        // The header counts as well, so a column of short names still needs room for its own
        // heading.
        int need = list->horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < list->model()->rowCount(); ++r)
            need = std::max(need, list->itemDelegate()->sizeHint(option, list->model()->index(r, c)).width());
        // In a viewport of 900 with a part of 2 and 80 pixels of frozen figures, a name may take
        // up to 450 - 80 = 370. If the names need 420, 370 is expected, and the check below lets
        // 369 pass.
        const int expected = std::min(need, list->viewport()->width() / part - figures);
        if (list->columnWidth(c) < expected - 1)
            return QStringLiteral("name column %1 is %2 wide where its names need %3 in a list of %4")
                .arg(c)
                .arg(list->columnWidth(c))
                .arg(need)
                .arg(list->viewport()->width());
    }
    // The frozen columns are drawn by a second table inside the list that shares its model, and
    // the shared model is how it is found. If there is none, view stays null and the first
    // scrolled position reports it.
    const QTableView* view = nullptr;
    for (const QTableView* v : list->findChildren<QTableView*>())
        if (v != list && v->model() == list->model()) view = v;
    QScrollBar* bar = list->horizontalScrollBar();
    const int before = bar->value();
    QString wrong;
    // Tries the smallest move, one step, one page, the middle and the end. The end has to stay
    // last because the check after the loop relies on the bar being there.
    for (int value : {1, bar->singleStep(), bar->pageStep(), bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(value);
        // The bar may settle back at 0, and an unscrolled list has nothing hidden under its frozen
        // columns.
        if (bar->value() == 0) continue;
        if (!view || !view->isVisible()) {
            wrong = QStringLiteral("scrolled to %1 the names are out of view").arg(bar->value());
            break;
        }
        // The inner table has to start at the viewport's left edge, be exactly as wide as the
        // frozen columns and stand at the same vertical position, or its names would sit beside
        // the wrong rows.
        bool sameWidths = view->x() == list->viewport()->x() && view->width() == edge &&
                          view->verticalScrollBar()->value() == list->verticalScrollBar()->value();
        // An equal total could hide two columns that differ in opposite directions, so the widths
        // are compared one by one.
        for (int c = 0; c < frozen; ++c)
            sameWidths =
                sameWidths && (list->isColumnHidden(c) || view->columnWidth(c) == list->columnWidth(c));
        if (!sameWidths) {
            wrong =
                QStringLiteral("scrolled to %1 the frozen columns stand at %2, %3 wide beside columns of %4")
                    .arg(bar->value())
                    .arg(view->x())
                    .arg(view->width())
                    .arg(edge);
            break;
        }
        // Some scrolling column has to start exactly at the frozen edge. With an edge of 300,
        // columns at 260 and 340 fail, since the first would show only a piece of itself beside
        // the names.
        bool whole = false;
        for (int c = frozen; c < list->model()->columnCount(); ++c)
            whole = whole || (!list->isColumnHidden(c) && list->columnViewportPosition(c) == edge);
        if (!whole) {
            wrong = QStringLiteral("scrolled to %1 a column is cut at the frozen edge %2")
                        .arg(bar->value())
                        .arg(edge);
            break;
        }
    }
    // At its end the list shows its last column whole.
    const int last = list->model()->columnCount() - 1;
    // When no position failed, the loop has left the bar at its maximum, so these positions are
    // those of the list scrolled to its end. After an earlier failure the first message is kept.
    if (wrong.isEmpty() &&
        list->columnViewportPosition(last) + list->columnWidth(last) > list->viewport()->width())
        wrong = QStringLiteral("the last column ends at %1 past the list's %2")
                    .arg(list->columnViewportPosition(last) + list->columnWidth(last))
                    .arg(list->viewport()->width());
    // Puts the list back where it was, so that the later checks and pictures see it as it opened.
    bar->setValue(before);
    return wrong;
}

// The list lies inside its window, so its scroll bars can be reached; where its columns
// need more than it has, it scrolls sideways to the last of them.
QString reachable(const QTableView* list) {
    // The list's rectangle is moved into the window's coordinates, since the list may lie several
    // widgets deep and its own position counts from its parent only.
    const QRect inWindow(list->mapTo(list->window(), QPoint(0, 0)), list->size());
    if (!list->window()->rect().contains(inWindow))
        return QStringLiteral("the list at %1,%2 %3 x %4 reaches past its window of %5 x %6")
            .arg(inWindow.x())
            .arg(inWindow.y())
            .arg(inWindow.width())
            .arg(inWindow.height())
            .arg(list->window()->width())
            .arg(list->window()->height());
    const int columns = columnsWidth(list);
    if (columns <= list->viewport()->width()) return {};
    QScrollBar* bar = list->horizontalScrollBar();
    if (!bar->isVisible())
        return QStringLiteral("columns of %1 in a list of %2 without a scroll bar")
            .arg(columns)
            .arg(list->viewport()->width());
    const int before = bar->value();
    bar->setValue(bar->maximum());
    // Trailing hidden columns are skipped, because the end of the list is the right edge of the
    // last column on show.
    int last = list->model()->columnCount() - 1;
    while (last > 0 && list->isColumnHidden(last))
        --last;
    const int end = list->columnViewportPosition(last) + list->columnWidth(last);
    bar->setValue(before);
    // One pixel past the viewport is tolerated: in a list of 600 an end at 601 passes and one at
    // 602 fails.
    if (end > list->viewport()->width() + 1)
        return QStringLiteral("scrolled to its end the list's last column ends at %1 of %2")
            .arg(end)
            .arg(list->viewport()->width());
    return {};
}

// The texts have to match those compared in open(). A new kind needs a branch there as well as an
// entry here, or its rows fail for want of a window.
const QStringList kKinds{"payroll journal",
                         "payroll journal report",
                         "payroll report",
                         "payroll quarterly",
                         "folio",
                         "invoice",
                         "purchase",
                         "cash receipts",
                         "chart",
                         "bills",
                         "bank journal",
                         "account detail",
                         "query results",
                         "job detail",
                         "receivables record",
                         "payables detail",
                         "payables summary",
                         "dynamic budget",
                         "month to month",
                         "payroll summary"};
// The lists a newcomer's quarter fills.
const QStringList kQuarterKinds{"payroll journal", "payroll journal report", "payroll summary", "bills",
                                "bank journal",    "month to month",         "invoice",         "purchase"};
} // namespace

// Every list of the windows and reports a busy book opens shows its figures whole at the
// default and the largest text size on whatever screen the test has: the names give way
// first, cut with an ellipsis and whole in their tooltips, and the window opens as wide
// and as tall as its columns and rows need, within the screen's available area.
class ListFitTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each data row, so each kind and size starts from a
    // fresh book.
    void init() { freshBook(); }
    // The Changed flags are dropped while the windows still exist, before the call that closes
    // them. existing() may give null, as a row opens at most one of these windows, so each pointer
    // is tested first.
    void cleanup() {
        clearModalActions();
        for (Invoice* w : {Invoice::existing()})
            if (w) w->Changed = false;
        for (Folio* w : {Folio::existing()})
            if (w) w->Changed = false;
        for (Purchase* w : {Purchase::existing()})
            if (w) w->Changed = false;
        for (Receipts* w : {Receipts::existing()})
            if (w) w->Changed = false;
        closeAllButTheMainWindow();
        // Clears the settings that the row stored, its text size among them, so that they do not
        // carry over to the next one.
        LedgerWindow::instance()->windowSettings.clear();
        spin();
    }

    void everyListShowsItsFigures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("textSize");
        QTest::addColumn<QString>("book");
        // Twenty kinds with the busy book, eight with the quarter's and two reopened, each at 12
        // and 18 points, make 60 rows. The invoice journal is opened only in the reopened rows.
        for (const QString& kind : kKinds)
            for (int size : {12, 18})
                QTest::addRow("%s, %d pt", qPrintable(kind), size) << kind << size << QStringLiteral("busy");
        for (const QString& kind : kQuarterKinds)
            for (int size : {12, 18})
                QTest::addRow("%s, %d pt, a quarter's book", qPrintable(kind), size)
                    << kind << size << QStringLiteral("quarter");
        // A book saved on a wide screen, opened again on this one.
        for (const QString& kind : {QStringLiteral("bank journal"), QStringLiteral("invoice journal")})
            for (int size : {12, 18})
                QTest::addRow("%s, %d pt, reopened", qPrintable(kind), size)
                    << kind << size << QStringLiteral("reopened");
    }
    void everyListShowsItsFigures() {
        QFETCH(QString, kind);
        QFETCH(int, textSize);
        QFETCH(QString, book);
        LedgerWindow* main = LedgerWindow::instance();
        const bool quarter = book == u"quarter";
        // Declared outside the branch so that it outlives the saving and stays in place while the
        // reopened book is measured.
        TempAppData data;
        if (book == u"reopened") {
            // Saved on a screen of 1280 by 1024 with a side bar of 320 and wide columns.
            realisticBook(main);
            // The text size goes into the saved settings, so a reopened book brings its size with
            // it and setListboxTextSizes() is not called in this branch.
            const QString saved =
                QStringLiteral("1270\t990\t90,330,70,60,130,130,60,330,0,0,0,0,0\t%1\t990\t320\t950\t0\t0")
                    .arg(textSize);
            const QString path = data.path(QStringLiteral("Busy.ldg"));
            QString error;
            QVERIFY2(storage::writeBookFile(main->book(), path, saved, QString(), &error), qPrintable(error));
            // From here main is the window that holds the reopened book. open() is not given it
            // but asks LedgerWindow::instance() itself.
            main = openBookFile(path);
            QVERIFY(main);
        } else {
            // The settings are in place before the window is first shown, with the text size as
            // their last field.
            main->windowSettings = QStringLiteral("780\t480\t\t%1").arg(textSize);
            if (quarter)
                quarterBook(main);
            else
                realisticBook(main);
            // The text size chosen in the preferences while the book is open.
            main->show();
            QVERIFY(QTest::qWaitForWindowExposed(main));
            main->setListboxTextSizes(textSize);
        }
        // The reopened branch has not waited for its window yet, so the wait stands here for both.
        QVERIFY(QTest::qWaitForWindowExposed(main));
        const Opened o = open(kind, textSize, quarter);
        QVERIFY(o.window && o.list);
        QVERIFY(QTest::qWaitForWindowExposed(o.window));
        spin();
        // The picture is taken before the checks because a failing QVERIFY leaves the function at
        // once, and a failed row is the one whose picture is wanted.
        keepPicture(o.window, QStringLiteral("%1-%2-%3-%4")
                                  .arg(kind, book)
                                  .arg(o.window->screen()->availableGeometry().width())
                                  .arg(textSize));
        // Most checks walk the rows, so an empty list would pass them without anything having been
        // measured.
        QVERIFY(o.list->model()->rowCount() > 0);
        const QString cut = figuresCut(o.list, o.names);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        // Past the frozen columns the other names give way first.
        QList<int> scrolledNames;
        // Frozen names have a rule of their own in frozenColumnsStay(). Month to month has its
        // names in column 0 with one column frozen, so none are left here, while the bills have
        // nothing frozen and keep both 1 and 2.
        for (int c : o.names)
            if (c >= o.frozen) scrolledNames.append(c);
        const QString scrolls = scrollsOnlyPastTheNames(o.list, scrolledNames);
        QVERIFY2(scrolls.isEmpty(), qPrintable(scrolls));
        const QString frozen = frozenColumnsStay(o.list, o.frozen, o.frozenPart, o.names);
        QVERIFY2(frozen.isEmpty(), qPrintable(frozen));
        // A second picture, scrolled to the end, is worth having only where columns are frozen and
        // the list does scroll. The bar goes back afterwards so that the next checks start from
        // the opened position.
        if (o.frozen > 0 && o.list->horizontalScrollBar()->maximum() > 0) {
            QScrollBar* bar = o.list->horizontalScrollBar();
            const int before = bar->value();
            bar->setValue(bar->maximum());
            keepPicture(o.window, QStringLiteral("%1-%2-%3-%4-scrolled")
                                      .arg(kind, book)
                                      .arg(o.window->screen()->availableGeometry().width())
                                      .arg(textSize));
            bar->setValue(before);
        }
        const QString reach = reachable(o.list);
        QVERIFY2(reach.isEmpty(), qPrintable(reach));
        if (o.widens) {
            const QString narrow = namesCutInANarrowWindow(o.window, o.list, o.names);
            QVERIFY2(narrow.isEmpty(), qPrintable(narrow));
        }
        const QString outside = inScreen(o.window);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        if (o.report) {
            const QString low = tallEnough(o.window, o.list);
            QVERIFY2(low.isEmpty(), qPrintable(low));
        }
        if (o.more) {
            const QString more = o.more();
            QVERIFY2(more.isEmpty(), qPrintable(more));
        }
        // Stands last because it scrolls the list and brings up a tooltip, either of which could
        // disturb the measurements above.
        const QString tip = cutNameWithoutTip(o.list, o.names);
        QVERIFY2(tip.isEmpty(), qPrintable(tip));
    }

    // The check template, a page of 8.5 by 11 inches, stands inside the screen: its foot
    // scrolls into view on a screen too low for it.
    void theCheckTemplateFitsTheScreen() {
        CheckTemplate* t = CheckTemplate::instance();
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        spin();
        keepPicture(t, QStringLiteral("check-template-%1").arg(t->screen()->availableGeometry().width()));
        const QString outside = inScreen(t);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        // The page's foot can be reached: the page shows whole or scrolls to its foot.
        QWidget* page = t->content();
        auto* area = t->findChild<QScrollArea*>();
        // A page no higher than its window needs no scrolling, so a scroll area is demanded only
        // when the page is higher.
        if (page->height() > t->height()) {
            QVERIFY(area);
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            // The last row of pixels is height - 1. A page 1056 high in a viewport of 700 scrolls
            // by 356, which puts row 1055 at 699, the last one visible. Only the vertical position
            // is tested, so the page's sideways position plays no part.
            const QPoint foot = page->mapTo(area->viewport(), QPoint(0, page->height() - 1));
            QVERIFY(area->viewport()->rect().contains(QPoint(0, foot.y())));
        }
    }
};

// A class with Q_OBJECT that is declared in a .cpp file needs its generated .moc file included
// after the class, so the include below has to stay and keep this file's name.
KESTOL_TEST(ListFitTest)
#include "ListFitTest.moc"
