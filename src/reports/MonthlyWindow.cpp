#include "reports/MonthlyWindow.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/LogoCanvas.h"
#include "reports/ReportCommands.h"
#include "ui/ColumnFit.h"
#include "ui/Form.h"
#include "ui/FrozenColumns.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace {
const QStringList Headings{"Account", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                           "Jul",     "Aug", "Sep", "Oct", "Nov", "Dec", "All"};

// The rows as the list holds them; an account's label shows its number before its title.
class MonthlyModel : public ListModel {
  public:
    MonthlyModel() : ListModel(Headings) {}
    QVector<QString> shown;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == 0 && index.row() < shown.size())
            return shownText(shown.at(index.row()));
        return ListModel::data(index, role);
    }
};
} // namespace

// ------------------------------------------------------------------ the list

MonthlyList::MonthlyList(QWidget* parent) : ReportList(QStringLiteral("Monthly"), new MonthlyModel, parent) {
    QList<int> amounts;
    for (int c = 1; c < MonthToMonthColumns; ++c)
        amounts.append(c);
    model()->setRightAligned(amounts);
    // A year wider than the list scrolls its months under the accounts' column.
    m_frozen = new FrozenColumns(this, 1, new ReportListDelegate(this), QStringLiteral("MonthlyAccounts"));
    setTextSize(0);
}

void MonthlyList::setRows(const QList<MonthRow>& rows) {
    QVector<ListRow> list;
    list.reserve(rows.size());
    m_kinds.clear();
    m_kinds.reserve(rows.size());
    m_accounts.clear();
    m_accounts.reserve(rows.size());
    auto* shown = static_cast<MonthlyModel*>(model());
    shown->shown.clear();
    shown->shown.reserve(rows.size());
    for (const MonthRow& r : rows) {
        list.append(ListRow{r.cells, false});
        m_kinds.append(r.kind);
        m_accounts.append(r.account);
        shown->shown.append(r.numberedLabel());
    }
    showRows(std::move(list));
}

QList<MonthRow> MonthlyList::rows() const {
    QList<MonthRow> out;
    out.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        out.append(MonthRow{kindAt(r), model()->row(r).cells, m_accounts.value(r)});
    return out;
}

MonthRow::Kind MonthlyList::kindAt(int row) const {
    return m_kinds.value(row, MonthRow::Kind::Account);
}

QColor MonthlyList::band(int row) const {
    if (row < 0 || row >= rowCount()) return Qt::white;
    if (kindAt(row) == MonthRow::Kind::Total) return QColor(205, 245, 205);
    return row % 2 == 0 ? QColor(242, 231, 211) : QColor(Qt::white);
}

int MonthlyList::fitColumns() {
    QVector<int> needs = columnfit::needs(this);
    if (needs.size() < MonthToMonthColumns) return 0;
    // The account column wants 12 % of the list, the thirteen amount columns equal shares
    // of the rest, each at least as wide as the widest amount of any of them. Where the
    // months do not all fit beside the whole titles, the titles give way (whole in their
    // tooltips); where even that does not do, the months scroll under the accounts'
    // column, which then keeps up to a third of the list: the number before each title
    // tells the accounts apart, and the months holding figures keep the rest.
    const int amount = *std::max_element(needs.begin() + 1, needs.end());
    QVector<int> wanted(MonthToMonthColumns, 88);
    wanted[0] = 12 * 13;
    for (int c = 1; c < MonthToMonthColumns; ++c)
        needs[c] = amount;
    QVector<bool> names(MonthToMonthColumns, false);
    names[0] = true;
    columnfit::apply(
        this, columnfit::shareBesideFrozen(wanted, needs, columnfit::leastNameWidths(this, needs, {0}), names,
                                           m_frozen->count(), viewport()->width() / 3, viewport()->width()));
    return needs.at(0) + 13 * amount;
}

void MonthlyList::scrollToFigures() {
    // The months that hold a figure other than zero, from the first to the last.
    int first = -1, last = -1;
    for (int c = 1; c < MonthToMonthColumns - 1; ++c) {
        for (int r = 0; r < rowCount(); ++r) {
            const QString text = model()->index(r, c).data().toString();
            if (std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isDigit() && ch != u'0'; })) {
                if (first < 0) first = c;
                last = c;
                break;
            }
        }
    }
    int value = 0;
    if (first > 0) {
        // Where they do not all show from January on, the view scrolls so the first of them
        // stands beside the accounts' column, which stays in view over the months scrolled
        // under it.
        const QHeaderView* header = horizontalHeader();
        const int right = header->sectionPosition(last) + header->sectionSize(last);
        if (right > viewport()->width()) value = header->sectionPosition(first) - m_frozen->width();
    }
    horizontalScrollBar()->setValue(std::max(0, value));
}

QColor MonthlyList::textColour(int column, const QString& text) const {
    return column == 0 ? QColor(Qt::black) : MonthlyWindow::amountColour(text);
}

Qt::Alignment MonthlyList::side(int column) const {
    return column == 0 ? Qt::AlignLeft : Qt::AlignRight;
}

// ------------------------------------------------------------------ the window

MonthlyWindow::MonthlyWindow() {
    setObjectName(QStringLiteral("MonthlyWindow"));
    installMenuBar();
    resize(800, 400);
    setMinimumSize(800, 360);
    QWidget* c = content();

    const ReportButtons buttons = addReportCommands(
        this, QRect(648, 378, 60, 18), QRect(720, 378, 60, 18), [this] { exportReport(TheReport); },
        [this] { printReport(); }, [this] { return EditCopy(); });
    ExportButton = buttons.exportButton;
    PrintButton = buttons.printButton;
    Canvas1 = new LogoCanvas(c);
    Canvas1->setGeometry(13, 13, 46, 46);
    Monthly = new MonthlyList(c);
    QueryDef = form::label(c, "QueryDef", QRect(95, 40, 300, 20), QString(), false);
    StaticText2 = form::label(c, "StaticText2", QRect(95, 13, 300, 20), QString(), false);

    // The list's text size follows the main window's settings.
    if (LedgerWindow* main = LedgerWindow::existing(); main && !main->windowSettings.isEmpty())
        Monthly->setTextSize(main->book().listTextSize());

    layoutControls();
}

void MonthlyWindow::resizeEvent(QResizeEvent* event) {
    KWindow::resizeEvent(event);
    layoutControls();
}

void MonthlyWindow::layoutControls() {
    layoutReportWindow(content(), {StaticText2, 300}, {QueryDef, 300}, {ExportButton, PrintButton}, Monthly);
}

void MonthlyWindow::showReport(const MonthToMonth& report, const std::optional<QString>& kindLabel) {
    setWindowTitle(QStringLiteral("Monthly"));
    TheReport = QStringLiteral("Monthly");
    StaticText2->setText(QStringLiteral("Month To Month Account Totals - ") + QString::number(report.year));
    if (kindLabel) QueryDef->setText(*kindLabel);
    layoutControls();
    Monthly->setRows(report.rows);
    // As wide as the screen allows for every month to show; beyond that it scrolls.
    const int columns = Monthly->fitColumns();
    showInFront(this);
    columnfit::widen(this, Monthly, columns);
    columnfit::heighten(this, Monthly);
    // A year wider than the screen opens on the months that hold the book's figures,
    // also once the window has taken its size on the screen.
    Monthly->scrollToFigures();
    QTimer::singleShot(0, Monthly, &MonthlyList::scrollToFigures);
}

void MonthlyWindow::menuBarSelected(MainMenuBar& bar) {
    for (const char* name : {"FileClose", "FileExport", "FilePageSetup", "FilePrint", "EditCopy"})
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(true);
}

QColor MonthlyWindow::isNegative(Money value) {
    return value.isNegative() ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

QColor MonthlyWindow::amountColour(const QString& cell) {
    // Cents decide: "-0.00" is no amount below zero.
    return isNegative(readFormattedAmount(cell).rounded(2));
}

// ------------------------------------------------------------------ export and copy

void MonthlyWindow::exportReport(const QString& name) {
    QStringList lines{Headings.join(u'\t')};
    lines.reserve(Monthly->rowCount() + 1);
    for (int r = 0; r < Monthly->rowCount(); ++r)
        lines.append(Monthly->model()->row(r).cells.mid(0, MonthToMonthColumns).join(u'\t'));
    const QString path = exportReportLines(this, name, lines);
    if (path.isEmpty()) return;
    setWindowTitle(QFileInfo(path).fileName());
    Document = path;
}

QString MonthlyWindow::clipboardText() const {
    QString text = Headings.join(u'\t');
    for (int r = 0; r < Monthly->rowCount(); ++r) {
        const QStringList cells = Monthly->model()->row(r).cells;
        text.append(u'\n').append(cells.value(0));
        for (int c = 1; c < MonthToMonthColumns; ++c)
            text.append(u'\t').append(fixedFormat(cells.value(c)));
    }
    return text;
}

QString MonthlyWindow::fixedFormat(const QString& text) {
    const QString symbol = App::instance() ? App::instance()->currencySymbol : QStringLiteral("$ ");
    const bool bracketed = text.startsWith(u'(');
    // The last character goes with the opening parenthesis, whatever it is.
    QStringView body = bracketed ? QStringView(text).mid(1, text.size() - 2) : QStringView(text);
    if (!symbol.isEmpty() && body.startsWith(symbol)) body = body.mid(symbol.size());
    const std::optional<QString> plain = plainNumber(body, bracketed);
    if (plain && *plain != u"0") return *plain;
    if (bracketed || (!symbol.isEmpty() && text.startsWith(symbol)) || text.isEmpty())
        return QStringLiteral(" ");
    return text;
}

bool MonthlyWindow::EditCopy() {
    QApplication::clipboard()->setText(clipboardText());
    return true;
}

// ------------------------------------------------------------------ printing

MonthlyColumnGroups monthlyColumnGroups(double room, const QVector<double>& figureNeeds, double labelsNeed) {
    constexpr int Columns = 13;
    constexpr double FormPitch = 48;
    constexpr double FormAccount = 96 + 6;
    MonthlyColumnGroups groups;
    groups.widths.resize(Columns);
    double atForm = 0, needed = 0, short48 = 0;
    for (int c = 0; c < Columns; ++c) {
        const double need = figureNeeds.value(c);
        groups.widths[c] = std::max(FormPitch, need);
        atForm += groups.widths.at(c);
        needed += need;
        short48 += std::max(0.0, FormPitch - need);
    }
    if (std::max(FormAccount, labelsNeed) + atForm <= room) return groups;
    // The form's places give way to what the texts need before the year is split: the
    // columns short of 48 close up alike.
    if (labelsNeed + needed <= room) {
        const double part = short48 > 0 ? std::min(1.0, (room - labelsNeed - needed) / short48) : 0;
        for (int c = 0; c < Columns; ++c) {
            const double need = figureNeeds.value(c);
            groups.widths[c] = need + part * std::max(0.0, FormPitch - need);
        }
        return groups;
    }
    const double beside = room - std::min(labelsNeed, room / 4);
    for (int count = 1; count <= Columns; ++count) {
        const int perPage = (Columns + count - 1) / count;
        bool fits = true;
        for (int first = 0; first < Columns && fits; first += perPage) {
            double group = 0;
            for (int c = first; c < std::min(Columns, first + perPage); ++c)
                group += groups.widths.at(c);
            fits = group <= beside;
        }
        groups.count = (Columns + perPage - 1) / perPage;
        groups.perPage = perPage;
        if (fits) break;
    }
    return groups;
}

MonthlyPrintPlan planMonthlyPages(const QList<MonthRow>& rows, int headerRule, int pageBottom,
                                  double lineHeight, const QList<int>& lines) {
    MonthlyPrintPlan plan;
    plan.pages.append(MonthlyPrintPlan::Page{});
    const int firstRow = int(headerRule + lineHeight);
    int y = headerRule;
    for (int i = 0; i < rows.size(); ++i) {
        const MonthRow& row = rows.at(i);
        if (row.isTotal()) {
            y += 3;
            plan.pages.last().rules.append(y);
        }
        y = int(y + lineHeight);
        const int count = std::max(1, int(lines.value(i, 1)));
        const int more = int(double(count - 1) * lineHeight);
        // A total whose row turns the page keeps its rule at the foot of the page before.
        if (y + more >= pageBottom && !plan.pages.last().lines.isEmpty()) {
            plan.pages.append(MonthlyPrintPlan::Page{});
            y = firstRow;
        }
        using Band = MonthlyPrintPlan::Band;
        const Band band = row.isTotal() ? Band::Total : (i % 2 == 0 ? Band::Even : Band::Odd);
        plan.pages.last().lines.append({i, y, band, count});
        y += more;
        if (row.spacedBelow()) y = int(y + lineHeight);
    }
    return plan;
}
