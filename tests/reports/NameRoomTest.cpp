// A plumbing contractor's book opened in its lists and reports at 1024 by 768: at the
// default and at the largest text size no name or caption is cut short while room of its
// list stands empty beside it, and no column shows a sliver of what it holds at the list's
// edge.

#include "ReportFixture.h"

#include "book/Folio.h"
#include "book/Products.h"
#include "folios/Folio.h"
#include "folios/FolioList.h"
#include "reports/MonthlyWindow.h"
#include "sales/PriceList.h"
#include "support/WindowFixture.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <functional>

namespace {

// The chart of a small plumbing and heating contractor.
QList<ChartAccount> plumbingChart() {
    return {{"101", "Cash - Operating Account"},
            {"120", "Accounts Receivable"},
            {"130", "Vehicles and Equipment"},
            {"140", "Accumulated Depreciation - Vehicles and Equipment"},
            {"210", "Accounts Payable"},
            {"231", "Maine Sales and Use Tax Payable"},
            {"301", "Owner's Capital"},
            {"401", "Installation and Commissioning Revenue", true},
            {"402", "Service and Repair Calls", true},
            {"501", "Materials and Fixtures Purchased"},
            {"610", "Vehicle Fuel and Maintenance"},
            {"640", "Shop Rent"},
            {"690", "Depreciation Expense"}};
}

// A quarter of such a book, September to December, amounts in the tens of thousands.
RowBook plumbingBook() {
    return {{"General", "9/30/2024", "Opening balances", "101", "48250.00", "", "General", "Cash - Operating Account"},
            {"General", "9/30/2024", "Opening balances", "130", "86400.00", "", "General", "Vehicles and Equipment"},
            {"General", "9/30/2024", "Opening balances", "140", "", "21600.00", "General",
             "Accumulated Depreciation - Vehicles and Equipment"},
            {"General", "9/30/2024", "Opening balances", "301", "", "113050.00", "General", "Owner's Capital"},
            {"Sales", "10/4/2024", "Harbor View Condominiums", "120", "38615.40", "", "Sales", "Accounts Receivable"},
            {"Sales", "10/4/2024", "Harbor View Condominiums", "401", "", "36435.00", "Sales",
             "Installation and Commissioning Revenue"},
            {"Sales", "10/4/2024", "Harbor View Condominiums", "231", "", "2180.40", "Sales",
             "Maine Sales and Use Tax Payable"},
            {"Sales", "11/12/2024", "Casco Bay Dental", "120", "4218.75", "", "Sales", "Accounts Receivable"},
            {"Sales", "11/12/2024", "Casco Bay Dental", "402", "", "4218.75", "Sales", "Service and Repair Calls"},
            {"Cash", "10/28/2024", "Harbor View Condominiums", "120", "", "38615.40", "Bank", "Accounts Receivable"},
            {"Cash", "10/28/2024", "Harbor View Condominiums", "101", "38615.40", "", "Bank",
             "Cash - Operating Account"},
            {"Purchases", "10/2/2024", "F.W. Webb Company", "501", "17342.18", "", "Purchases",
             "Materials and Fixtures Purchased"},
            {"Purchases", "10/2/2024", "F.W. Webb Company", "210", "", "17342.18", "Purchases", "Accounts Payable"},
            {"Cash", "11/1/2024", "Riverside Properties", "640", "2400.00", "", "Bank", "Shop Rent"},
            {"Cash", "11/1/2024", "Riverside Properties", "101", "", "2400.00", "Bank", "Cash - Operating Account"},
            {"Cash", "12/6/2024", "Irving Oil", "610", "1186.32", "", "Bank", "Vehicle Fuel and Maintenance"},
            {"Cash", "12/6/2024", "Irving Oil", "101", "", "1186.32", "Bank", "Cash - Operating Account"},
            {"General", "12/31/2024", "Depreciation for the year", "690", "4320.00", "", "General",
             "Depreciation Expense"},
            {"General", "12/31/2024", "Depreciation for the year", "140", "", "4320.00", "General",
             "Accumulated Depreciation - Vehicles and Equipment"}};
}

// What the test looks at in an opened window: its list and its name columns.
struct Opened {
    QWidget* window = nullptr;
    QTableView* list = nullptr;
    QList<int> names;
    // Columns that take one width between them (the months of a year), so a year scrolls
    // by equal steps: each needs what the widest of them needs.
    QList<int> alike = {};
};

// What a column's texts need as the list draws them: its heading and every cell, a figure
// of the statements where it stands about its column's decimal point.
int columnNeed(const QTableView* list, int c) {
    const QAbstractItemModel* model = list->model();
    const QStyleOptionViewItem option = cellOption(list);
    int need = list->horizontalHeader()->isHidden() ? 0 : list->horizontalHeader()->sectionSizeHint(c);
    const auto* statement = qobject_cast<const StatementList*>(list);
    const QFontMetrics fm(list->font());
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex index = model->index(r, c);
        const QString text = index.data().toString();
        if (text.isEmpty()) continue;
        if (statement && c >= 2) {
            const qsizetype dot = text.lastIndexOf(u'.');
            need = std::max(need, fm.horizontalAdvance(dot < 0 ? text : text.left(dot)) + 6 -
                                      statement->decimalOffset(c));
            continue;
        }
        need = std::max(need, list->itemDelegate()->sizeHint(option, index).width() + 1);
    }
    return need;
}

// Empty when no name of the list is cut short beside room its list leaves empty at the
// list's start: room after the last column, a column at the edge shown as a sliver, or a
// column wider than its texts need. Else the first name so cut and where the room is.
QString cutBesideRoom(const QTableView* list, const QList<int>& names, const QList<int>& alike) {
    const QAbstractItemModel* model = list->model();
    const QStyleOptionViewItem option = cellOption(list);
    QString cut;
    for (int c : names) {
        for (int r = 0; r < model->rowCount() && cut.isEmpty(); ++r) {
            const QModelIndex index = model->index(r, c);
            const int need = list->itemDelegate()->sizeHint(option, index).width();
            if (!index.data().toString().isEmpty() && need > list->columnWidth(c))
                cut = QStringLiteral("\"%1\" cut to %2 of %3")
                          .arg(index.data().toString())
                          .arg(list->columnWidth(c))
                          .arg(need);
        }
    }
    if (cut.isEmpty()) return {};
    const int edge = list->viewport()->width();
    int alikeNeed = 0;
    for (int c : alike)
        alikeNeed = std::max(alikeNeed, columnNeed(list, c));
    QStringList room;
    int empty = 0, x = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        const int width = list->columnWidth(c);
        if (x + width > edge) {
            // Cut by the list's edge: what of it shows shows nothing whole.
            if (edge - x > 0) room.append(QStringLiteral("a sliver of %1 of column %2").arg(edge - x).arg(c));
            empty += std::max(0, edge - x);
            x = edge;
            break;
        }
        x += width;
        if (names.contains(c)) continue;
        const int over = width - (alike.contains(c) ? alikeNeed : columnNeed(list, c));
        // What a list keeps beside a column's texts for its grid and margins.
        if (over > 6) {
            room.append(QStringLiteral("%1 over its texts in column %2").arg(over).arg(c));
            empty += over;
        }
    }
    if (x < edge) {
        room.append(QStringLiteral("%1 after the last column").arg(edge - x));
        empty += edge - x;
    }
    if (empty <= 2) return {};
    return cut + QStringLiteral(" beside ") + room.join(QStringLiteral(", "));
}

Opened open(const QString& kind) {
    LedgerWindow* main = LedgerWindow::instance();
    if (kind == u"month to month") {
        main->moToMo(QStringLiteral("All"));
        MonthlyWindow* w = MonthlyWindow::instance();
        QList<int> months;
        for (int c = 1; c < MonthToMonthColumns; ++c)
            months.append(c);
        return {w, w->Monthly, {0}, months};
    }
    if (kind == u"trial balance" || kind == u"income statement") {
        answerPeriod(QStringLiteral("All"));
        if (kind == u"trial balance")
            main->trialBalance();
        else
            main->incomeStatement();
        spin();
        return {Financials::instance(), Financials::instance()->Statement, {1}};
    }
    if (kind == u"price list") {
        PriceList* p = PriceList::instance();
        p->load({{"Copper pipe, type L, 3/4 inch by 10 feet", "48.95", "", "120.0", "", "401", ""},
                 {"Bradford White 50 gallon water heater, natural gas", "1289.00", "", "6.0", "", "401", ""},
                 {"PEX-A tubing, 1/2 inch, 300 foot coil", "", "162.40", "", "12.0", "", "501"},
                 {"Navien combination boiler NCB-240E", "", "3874.18", "", "3.0", "", "501"}});
        return {p, p->findChild<QTableView*>(QStringLiteral("Prices")), {0}};
    }
    if (kind == u"folio") {
        Folio* f = Folio::newFolio(QDate(2024, 12, 28));
        f->Customer->setText(QStringLiteral("Harbor View Condominiums"));
        const QList<std::array<const char*, 4>> lines{
            {"2", "Commission boiler and zone valves, building B", "401", "Installation and Commissioning Revenue"},
            {"1", "Sales tax on materials", "231", "Maine Sales and Use Tax Payable"},
            {"16", "Labor, journeyman plumber", "402", "Service and Repair Calls"}};
        for (int i = 0; i < 9; ++i) {
            const auto& l = lines.at(i % lines.size());
            FolioItem item;
            item.date = QStringLiteral("12/%1/2024").arg(i + 2);
            item.quantity = QString::fromLatin1(l[0]);
            item.description = QString::fromLatin1(l[1]);
            item.price = QStringLiteral("86.50");
            item.credit = folioLineCredit(item.quantity, item.price);
            item.account = QString::fromLatin1(l[2]);
            item.title = QString::fromLatin1(l[3]);
            f->writeItem(-1, item);
        }
        f->show();
        return {f, f->Entry, {FolioLinesModel::Description, FolioLinesModel::Title}};
    }
    return {};
}

} // namespace

class NameRoomTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        clearModalActions();
        if (Folio* f = Folio::existing()) f->Changed = false;
        closeAllButTheMainWindow();
        LedgerWindow::instance()->windowSettings.clear();
        spin();
    }

    void aNameTakesTheRoomThereIs_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("textSize");
        for (const char* kind : {"month to month", "trial balance", "income statement", "price list", "folio"})
            for (int size : {12, 18})
                QTest::addRow("%s, %d pt", kind, size) << QString::fromLatin1(kind) << size;
    }
    void aNameTakesTheRoomThereIs() {
        QFETCH(QString, kind);
        QFETCH(int, textSize);
        LedgerWindow* main = LedgerWindow::instance();
        main->windowSettings = QStringLiteral("780\t480\t\t%1").arg(textSize);
        main->InvoiceAccts = QStringLiteral("101\t120\t401\t501\t402\t231\t\tVAToff\tnoFolioDates");
        fillChart(plumbingChart());
        loadBook(main, plumbingBook());
        main->selectedYear = 2024;
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        main->setListboxTextSizes(textSize);
        const Opened o = open(kind);
        QVERIFY(o.window && o.list);
        QVERIFY(QTest::qWaitForWindowExposed(o.window));
        spin();
        o.list->horizontalScrollBar()->setValue(0);
        spin();
        keepPicture(o.window, QStringLiteral("name-room-%1-%2").arg(kind).arg(textSize));
        QVERIFY(o.list->model()->rowCount() > 0);
        const QString wrong = cutBesideRoom(o.list, o.names, o.alike);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // A text the list's edge cuts leaves its ink up to the edge: none does.
        const QImage shown = o.list->viewport()->grab().toImage();
        const int edge = o.list->viewport()->width();
        const int bottom = o.list->rowAt(o.list->viewport()->height() - 1);
        for (int r = std::max(0, o.list->rowAt(0)); r <= (bottom < 0 ? o.list->model()->rowCount() - 1 : bottom); ++r) {
            const QRect row =
                QRect(0, o.list->rowViewportPosition(r), edge, o.list->rowHeight(r)).intersected(shown.rect());
            for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
                for (int x = edge - 2; x < edge; ++x)
                    QVERIFY2(qGray(shown.pixel(x, y)) >= 100,
                             qPrintable(QStringLiteral("row %1: a piece of \"%2\" at the edge")
                                            .arg(r)
                                            .arg(o.list->model()->index(r, o.list->columnAt(x)).data().toString())));
        }
    }
};

KESTOL_TEST(NameRoomTest)
#include "NameRoomTest.moc"
