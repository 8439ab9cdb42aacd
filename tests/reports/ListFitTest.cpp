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
#include "support/PayrollRows.h"
#include "support/WindowFixture.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QTreeWidget>
#include <functional>

namespace {
// A customer's, a vendor's or an employee's name of 60 letters, an account title of 70.
QString longName(int i) {
    return QStringLiteral("Anderson-Whitfield Landscaping and Garden Supply Company %1")
        .arg(i, 3, 10, QChar(u'0'));
}
QString longTitle(int i) {
    return QStringLiteral("Receivables from Customers of the Northern and Western Sales Regions %1")
        .arg(i, 2, 10, QChar(u'0'));
}

// The chart: the bank, receivables, payables, sales and forty expense accounts, every
// title 70 letters long.
QList<ChartAccount> realisticChart() {
    QList<ChartAccount> chart{
        {"101", longTitle(0)}, {"120", longTitle(1)}, {"201", longTitle(2)}, {"401", longTitle(3), true}};
    for (int i = 0; i < 40; ++i)
        chart.append({QString::number(6000 + i), longTitle(10 + i)});
    return chart;
}

// A journal line as the journals keep it.
QString line(const QString& date, const QString& description, const QString& ref, const QString& account,
             const QString& debit, const QString& credit, const QString& code, const QString& title,
             const QString& job = {}) {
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
    fillChart(realisticChart());
    QStringList cash, sales, purchases, folios;
    for (int i = 0; i < 160; ++i) {
        const QString date = QStringLiteral("%1/%2/2024").arg(9 + i % 4).arg(i % 28 + 1);
        const QString expense = QString::number(6000 + i % 40);
        const QString amount = i % 3 ? QStringLiteral("1234567.89") : QStringLiteral("-98765.43");
        cash.append(line(date, longName(i), QString::number(10000 + i), expense, QString(), amount,
                         QStringLiteral("Bank"), longTitle(10 + i % 40), QStringLiteral("J100")));
        sales.append(line(date, longName(i % 7), QString::number(5000 + i), QStringLiteral("120"), amount,
                          QString(), QStringLiteral("Sales"), longTitle(1)));
        sales.append(line(date, longName(i % 7), QString::number(5000 + i), QStringLiteral("401"), QString(),
                          amount, QStringLiteral("Sales"), longTitle(3)));
        purchases.append(line(date, longName(i % 5), QString::number(7000 + i), expense, amount, QString(),
                              QStringLiteral("Purchases"), longTitle(10 + i % 40)));
        purchases.append(line(date, longName(i % 5), QString::number(7000 + i), QStringLiteral("201"),
                              QString(), amount, QStringLiteral("Purchases"), longTitle(2)));
    }
    main->Cash->addEntries(cash);
    main->Sales->addEntries(sales);
    main->Purchases->addEntries(purchases);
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
    main->selectedYear = 2024;
}

// What a test looks at in an opened window: its list, the columns that are names (they
// may give way) and what else the window must show.
struct Opened {
    QWidget* window = nullptr;
    QTableView* list = nullptr;
    QList<int> names;
    std::function<QString()> more = {};
    // A report opens as tall as its rows need; an entry window keeps its form's height.
    bool report = true;
    // The window widens for its names as far as the screen allows; a window whose form
    // fixes its width at the default text size does not.
    bool widens = true;
};

void showJournal(LedgerWindow* main, const QString& name) {
    const QStringList order{"Cash", "General", "Sales", "Retail", "Purchases", "PayJnl", "Folios"};
    main->SideBar->setCurrentItem(main->SideBar->topLevelItem(int(order.indexOf(name)) + 1));
    main->show();
    spin();
}

Report accountDetailReport(LedgerWindow* main) {
    LedgerQuery query{
        QStringLiteral("Date"),           QStringLiteral("All"), std::nullopt, 2024, QDate(2024, 12, 31),
        QStringLiteral("Harbour Supply"), QStringLiteral("$ ")};
    return *runLedgerQuery(main->book(), query);
}

// An invoice or a purchase of twelve items of long descriptions and titles, amounts in the
// millions.
template <class W> Opened itemDocument(W* w, bool sale) {
    w->Customer->setText(longName(sale ? 2 : 3));
    for (int i = 0; i < 12; ++i)
        w->Entry->addRow({QStringLiteral("1000"), longName(i),
                          sale ? QStringLiteral("1234.56") : QStringLiteral("-1234.56"),
                          sale ? QStringLiteral("1234560.00") : QStringLiteral("(1234560.00)"),
                          sale ? QStringLiteral("401") : QStringLiteral("6001"), longTitle(sale ? 3 : 11),
                          QString(), QString()});
    w->show();
    return {w, w->Entry, {InvoiceItemList::Description, InvoiceItemList::Title}, {}, false};
}

Opened open(const QString& kind, int textSize) {
    LedgerWindow* main = LedgerWindow::instance();
    const Book& book = main->book();
    if (kind == u"payroll journal") {
        showJournal(main, QStringLiteral("PayJnl"));
        return {main, main->PayJnl, {PayCell::Employee, PayCell::Other1, PayCell::Other2}, {}, false};
    }
    if (kind == u"bank journal") {
        showJournal(main, QStringLiteral("Cash"));
        return {main, main->Cash, {JnlBox::Description, JnlBox::Title}, {}, false};
    }
    if (kind == u"payroll journal report" || kind == u"payroll report") {
        PayJournalCriteria criteria{QStringLiteral("Date"), QStringLiteral("All"), 2024};
        if (kind == u"payroll journal report") criteria = {QStringLiteral("Description"), longName(0), 2024};
        PayReport::instance()->showReport(
            payJournalReport(*book.PayJnl, *book.employees, book.PayPrefs, criteria),
            QStringLiteral("Harbour Supply"));
        return {PayReport::instance(), PayReport::instance()->Records, {1}};
    }
    if (kind == u"payroll quarterly") {
        QtrReport::instance()->showReport(
            QStringLiteral("Harbour Supply"),
            quarterlyPayroll(*book.PayJnl, *book.employees, book.PayPrefs, 4, 2024));
        return {QtrReport::instance(), QtrReport::instance()->Statement, {0}};
    }
    if (kind == u"folio") {
        Folio* f = Folio::newFolio(QDate(2024, 12, 28));
        f->Customer->setText(longName(1));
        for (int i = 0; i < 24; ++i) {
            FolioItem item;
            item.date = QStringLiteral("12/%1/2024").arg(i + 1);
            item.quantity = i % 2 ? QStringLiteral("-12.5") : QStringLiteral("1000");
            item.description = longName(i);
            item.price = QStringLiteral("1200.25");
            item.credit = folioLineCredit(item.quantity, item.price);
            item.account = QStringLiteral("401");
            item.title = longTitle(3);
            f->writeItem(-1, item);
        }
        f->show();
        return {f, f->Entry, {FolioLinesModel::Description, FolioLinesModel::Title}, {}, false};
    }
    if (kind == u"invoice") return itemDocument(Invoice::blankOpening(QDate(2024, 12, 28)), true);
    if (kind == u"purchase") return itemDocument(Purchase::blankOpening(QDate(2024, 12, 28)), false);
    if (kind == u"cash receipts") {
        Receipts* w = Receipts::blankOpening(QDate(2024, 12, 28));
        for (int i = 0; i < 12; ++i)
            w->Entry->addRow(
                {longName(i), QStringLiteral("401"), QStringLiteral("-1234567.89"), longTitle(3), QString()});
        w->show();
        return {w, w->Entry, {0, 3}, {}, false};
    }
    if (kind == u"chart") {
        Chart* c = Chart::instance();
        c->show();
        return {c,
                c->AccountChart,
                {1},
                [c] {
                    // The titles take the list's width, none cut beside room left empty.
                    const QTableView* l = c->AccountChart;
                    const int columns = l->columnWidth(0) + l->columnWidth(1);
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
        for (int i = 0; i < 40; ++i)
            bills.append(
                Bill{QStringLiteral("12/%1/2024").arg(i % 28 + 1), longName(i),
                     readFormattedAmount(i % 2 ? QStringLiteral("1234567.89") : QStringLiteral("-98765.43")),
                     QStringLiteral("6001"), longTitle(11), QStringLiteral("Job 1142 ") + longTitle(i),
                     QString()});
        main->unpaidbills = recordsFromBills(bills);
        Unpaids* u = Unpaids::showBills();
        return {u, u->ListBox1, {1, 2}, {}, false};
    }
    if (kind == u"account detail" || kind == u"query results") {
        Report report = accountDetailReport(main);
        if (kind == u"query results") {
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
        main->jobDetail(QStringLiteral("J100"), longName(3));
        return {ReportWindow::instance(),
                ReportWindow::instance()->ReportList,
                {JournalCells::Description, JournalCells::Title, JournalCells::Title + 1}};
    }
    if (kind == u"receivables record" || kind == u"payables detail") {
        const bool receivables = kind == u"receivables record";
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
        return {w, w->Monthly, {0}, [w] {
                    // The months that hold the figures (September to December) are in view
                    // beside the accounts' names, which stay in view when the months scroll.
                    const QTableView* l = w->Monthly;
                    const auto* names = l->findChild<QTableView*>(QStringLiteral("MonthlyAccounts"));
                    if (l->horizontalScrollBar()->value() > 0 &&
                        !(names && names->isVisible() && names->columnWidth(0) == l->columnWidth(0)))
                        return QStringLiteral("the accounts scrolled out of view");
                    for (int c = 9; c <= 12; ++c) {
                        const int left = l->columnViewportPosition(c);
                        if (left < l->columnWidth(0) || left + l->columnWidth(c) > l->viewport()->width())
                            return QStringLiteral("month %1 at %2..%3 of %4")
                                .arg(c)
                                .arg(left)
                                .arg(left + l->columnWidth(c))
                                .arg(l->viewport()->width());
                    }
                    return QString();
                }};
    }
    return {};
}

// Whether a cell holds a figure: an amount, with or without the currency sign.
bool isFigure(const QString& text) {
    const QString figure = text.startsWith(u'$') ? text.mid(1).trimmed() : text;
    return !figure.isEmpty() && readsAsTypedAmount(figure);
}

// Every shown column but the names shows every text whole, as the list's own delegate
// measures it, and so does a figure that stands in a name's column (an account's balance
// on its totals row); empty when so, else the first text cut.
QString figuresCut(const QTableView* list, const QList<int>& names) {
    const QAbstractItemModel* model = list->model();
    const QStyleOptionViewItem option = cellOption(list);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, c).data().toString();
            // A check box shows its mark, not its text.
            if (text.isEmpty() || model->index(r, c).data(Qt::CheckStateRole).isValid()) continue;
            if (names.contains(c) && !isFigure(text)) continue;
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
    const qint64 rows = qint64(list->model()->rowCount()) * list->verticalHeader()->defaultSectionSize();
    if (rows <= list->viewport()->height()) return {};
    const QRect area = window->screen()->availableGeometry();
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
    const QFontMetrics fm(list->font());
    for (int c : names) {
        if (list->isColumnHidden(c)) continue;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QString text = list->model()->index(r, c).data().toString();
            if (fm.horizontalAdvance(text) + 8 <= list->columnWidth(c)) continue;
            list->scrollTo(list->model()->index(r, c));
            const QRect cell = list->visualRect(list->model()->index(r, c));
            QToolTip::hideText();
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
                         "month to month"};
} // namespace

// Every list of the windows and reports a busy book opens shows its figures whole at the
// default and the largest text size on whatever screen the test has: the names give way
// first, cut with an ellipsis and whole in their tooltips, and the window opens as wide
// and as tall as its columns and rows need, within the screen's available area.
class ListFitTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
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
        LedgerWindow::instance()->windowSettings.clear();
        spin();
    }

    void everyListShowsItsFigures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("textSize");
        for (const QString& kind : kKinds)
            for (int size : {12, 18})
                QTest::addRow("%s, %d pt", qPrintable(kind), size) << kind << size;
    }
    void everyListShowsItsFigures() {
        QFETCH(QString, kind);
        QFETCH(int, textSize);
        LedgerWindow* main = LedgerWindow::instance();
        main->windowSettings = QStringLiteral("780\t480\t\t%1").arg(textSize);
        realisticBook(main);
        // The text size chosen in the preferences while the book is open.
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        main->setListboxTextSizes(textSize);
        const Opened o = open(kind, textSize);
        QVERIFY(o.window && o.list);
        QVERIFY(QTest::qWaitForWindowExposed(o.window));
        spin();
        keepPicture(o.window, QStringLiteral("%1-%2-%3")
                                  .arg(kind)
                                  .arg(o.window->screen()->availableGeometry().width())
                                  .arg(textSize));
        QVERIFY(o.list->model()->rowCount() > 0);
        const QString cut = figuresCut(o.list, o.names);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        const QString scrolls = scrollsOnlyPastTheNames(o.list, o.names);
        QVERIFY2(scrolls.isEmpty(), qPrintable(scrolls));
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
        if (page->height() > t->height()) {
            QVERIFY(area);
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            const QPoint foot = page->mapTo(area->viewport(), QPoint(0, page->height() - 1));
            QVERIFY(area->viewport()->rect().contains(QPoint(0, foot.y())));
        }
    }
};

KESTOL_TEST(ListFitTest)
#include "ListFitTest.moc"
