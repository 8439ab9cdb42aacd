/*
 * Shows a month's budget as an editable list and carries the annual figures back to the chart of
 * accounts. Keystrokes go from the cell editor through BudgetList::typing to ReportList_CellTyped,
 * while a finished edit goes from BudgetModel::setData through cellTaken to ReportList_CellAction;
 * both end in showBudget, which updates the row and the totals. The list's cells are the working
 * copy: saving, exporting and copying read them back as text, after finishEditing has taken or
 * refused a figure still in an editor. Changed links the edits to the Save command and to the
 * question on closing.
 */
#include "reports/budget/MonthlyBudget.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "book/Names.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/LogoCanvas.h"
#include "reports/ReportCommands.h"
#include "ui/ColumnFit.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/dialogs/Confirmations.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {
const QStringList Headings{"Account", "Title", "Annual", "Monthly", "Actual", "(+/-)"};
// Shares of the list's width in percent, adding up to 100 with 28 for the title. fitColumns reads
// them by column number, so they must keep the order of Headings.
constexpr int ColumnShares[MonthBudgetColumns] = {12, 28, 15, 15, 15, 15};

// The enum's values double as column numbers, Annual 2 and Monthly 3, so a column can be cast to
// BudgetColumn once this has returned true.
bool budgetColumn(int column) {
    return column == int(BudgetColumn::Annual) || column == int(BudgetColumn::Monthly);
}

QString currencySymbol() {
    return App::instance() ? App::instance()->currencySymbol : QStringLiteral("$ ");
}

// The rows as the list holds them, with the Annual and Monthly cells of account rows
// open to editing; what a typed text does is the list's cellEdited.
class BudgetModel : public ListModel {
  public:
    // The list is not built yet: it takes the model as its child once it is.
    explicit BudgetModel(BudgetList* list) : ListModel(Headings, -1), m_list(list) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = ListModel::flags(index);
        if (index.isValid() && budgetColumn(index.column()) && !cell(index.row(), 0).isEmpty())
            f |= Qt::ItemIsEditable;
        return f;
    }
    // An edit is not written to the cell here: cellTaken hands the text to the window, which puts
    // the resulting figures into the row through showBudget. Repeating the flags test keeps a
    // direct call from changing a row without an account.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) return ListModel::setData(index, value, role);
        if (!index.isValid() || !(flags(index) & Qt::ItemIsEditable) || !m_list->cellEdited) return false;
        return m_list->cellTaken(index.row(), index.column(), value.toString());
    }

  private:
    BudgetList* m_list;
};

// A typed budget right-aligned, black on white.
class BudgetDelegate : public ReportListDelegate {
  public:
    using ReportListDelegate::ReportListDelegate;
    // The cast below needs the delegate's parent to be a BudgetList; the list's constructor sees
    // to that by passing itself.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("CellEditor"));
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form::blackOnWhite(editor);
        // The figures follow what is typed, not the way the cell is left.
        auto* list = static_cast<BudgetList*>(this->parent());
        // Persistent, since the model may change while the editor is open; if the row goes away
        // the index turns invalid and typing ignores it.
        const QPersistentModelIndex at(index);
        // textEdited comes only from the user's typing, not from setText, so filling the editor
        // with the present figure starts no recalculation.
        connect(editor, &QLineEdit::textEdited, list,
                [list, at](const QString& typed) { list->typing(at, typed); });
        return editor;
    }
};
} // namespace

// ------------------------------------------------------------------ the list

BudgetList::BudgetList(QWidget* parent)
    : ReportList(QStringLiteral("ReportList"), new BudgetModel(this), parent) {
    setItemDelegate(new BudgetDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    model()->setRightAligned({2, 3, 4, 5});
    setTextSize(0);
}

// commitData returns nothing, so the answer comes back through m_refused: cleared first, then set
// by cellTaken on a refusal. The editor closes either way, with NoHint so that no neighbouring
// cell opens for editing.
bool BudgetList::finishEditing() {
    if (state() != QAbstractItemView::EditingState) return true;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return true;
    m_refused = false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !m_refused;
}

bool BudgetList::cellTaken(int row, int column, const QString& typed) {
    const bool taken = cellEdited(row, column, typed);
    m_refused = m_refused || !taken;
    return taken;
}

void BudgetList::typing(const QModelIndex& index, const QString& typed) {
    if (index.isValid() && cellTyped) cellTyped(index.row(), index.column(), typed);
}

void BudgetList::setRows(const QList<MonthBudgetRow>& rows) {
    QVector<ListRow> list;
    list.reserve(rows.size());
    for (const MonthBudgetRow& r : rows)
        list.append(ListRow{r.cells, false});
    showRows(std::move(list));
}

QStringList BudgetList::rowCells(int row) const {
    QStringList cells;
    for (int c = 0; c < MonthBudgetColumns; ++c)
        cells.append(cell(row, c));
    return cells;
}

QColor BudgetList::band(int row) const {
    return row % 2 == 0 ? QColor(242, 234, 211, 211) : QColor(Qt::white);
}

QColor BudgetList::textColour(int, const QString& text) const {
    return text.startsWith(u'(') ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

Qt::Alignment BudgetList::side(int column) const {
    return column >= 2 ? Qt::AlignRight : Qt::AlignLeft;
}

// Returns 0 and leaves the widths alone when there are not needs for all columns. Otherwise the
// result is the sum of the needs, not of the widths set, so widen can be told how much room would
// show the texts whole.
int BudgetList::fitColumns() {
    const QVector<int> needs = columnfit::needs(this);
    if (needs.size() < MonthBudgetColumns) return 0;
    // A column whose share is less than it needs gets what it needs; the others share
    // what is left in their proportions. Where the texts need more than the list has, the
    // title is cut (whole in its tooltip) before an amount is.
    QVector<int> shares(MonthBudgetColumns, 0), least(MonthBudgetColumns, 0);
    QVector<bool> names(MonthBudgetColumns, false);
    for (int c = 0; c < MonthBudgetColumns; ++c)
        shares[c] = ColumnShares[c];
    names[1] = true;
    least[1] = std::min(needs.at(1),
                        columnfit::leastNameWidth(fontMetrics(), horizontalHeader()->sectionSizeHint(1)));
    const QVector<int> widths = columnfit::shareNamesLast(shares, needs.mid(0, MonthBudgetColumns), least,
                                                          names, viewport()->width());
    int all = 0;
    for (int c = 0; c < MonthBudgetColumns; ++c) {
        setColumnWidth(c, widths.at(c));
        all += needs.at(c);
    }
    return all;
}

// ------------------------------------------------------------------ the window

Monthly::Monthly() {
    setObjectName(QStringLiteral("Monthly"));
    setWindowTitle(QStringLiteral("Monthly Budget"));
    installMenuBar();
    resize(640, 400);
    setMinimumSize(600, 360);
    QWidget* c = content();
    c->installEventFilter(this);

    // The export callback reads theReport when the command is given, because the name is still
    // empty here and is filled in by showReport.
    const ReportButtons buttons = addReportCommands(
        this, QRect(488, 378, 60, 18), QRect(560, 378, 60, 18), [this] { exportReport(theReport); },
        [this] { printReport(); }, [this] { return EditCopy(); });
    ExportButton = buttons.exportButton;
    PrintButton = buttons.printButton;
    Canvas1 = new LogoCanvas(c);
    Canvas1->setGeometry(13, 13, 46, 46);
    EntityField = form::label(c, "EntityField", QRect(95, 13, 350, 20), QString(), false);
    ReportName = form::label(c, "ReportName", QRect(95, 40, 430, 20), QString(), false);
    ReportList = new BudgetList(c);
    ReportList->setGeometry(0, 70, 640, 305);
    ReportList->cellEdited = [this](int row, int column, const QString& typed) {
        return ReportList_CellAction(row, column, typed);
    };
    ReportList->cellTyped = [this](int row, int column, const QString& typed) {
        ReportList_CellTyped(row, column, typed);
    };
    setTabOrder(ExportButton, PrintButton);
    setTabOrder(PrintButton, ReportList);

    addMenuHandler(QStringLiteral("FileSave"), [this] {
        saveTheBudget();
        return true;
    });

    // The list's text size follows the main window's settings.
    if (LedgerWindow* main = LedgerWindow::existing(); main && !main->windowSettings.isEmpty())
        ReportList->setTextSize(main->book().listTextSize());

    layoutControls();
}

void Monthly::resizeEvent(QResizeEvent* event) {
    KWindow::resizeEvent(event);
    layoutControls();
}

bool Monthly::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) paintReportBackdrop(content());
    return KWindow::eventFilter(watched, event);
}

void Monthly::layoutControls() {
    layoutReportWindow(content(), {EntityField, 350}, {ReportName, 430}, {ExportButton, PrintButton},
                       ReportList);
}

void Monthly::showReport(const MonthBudget& report, const QString& company) {
    theReport = QStringLiteral("Month's Budget");
    // An export names the window after its file, so the title is set back for each report shown.
    setWindowTitle(QStringLiteral("Monthly Budget"));
    EntityField->setText(company);
    ReportName->setText(QStringLiteral("Month's Budget:  ") + monthName(report.month) + u' ' +
                        QString::number(report.year));
    layoutControls();
    ReportList->setRows(report.rows);
    // As wide as the screen allows for every column to show; beyond that it scrolls.
    const int columns = ReportList->fitColumns();
    showInFront(this);
    columnfit::widen(this, ReportList, columns);
    columnfit::heighten(this, ReportList);
}

void Monthly::menuBarSelected(MainMenuBar& bar) {
    for (const char* name : {"FileClose", "FileExport", "FilePageSetup", "FilePrint", "EditCopy"})
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(true);
    // Save is offered only while edits are pending; ReportList_CellAction enables the item itself
    // for an edit taken while this menu bar is already up.
    if (QAction* save = bar.item(QStringLiteral("FileSave"))) save->setEnabled(Changed);
}

// ------------------------------------------------------------------ editing and saving

bool Monthly::ReportList_CellAction(int row, int column, const QString& typed) {
    if (row < 0 || row >= ReportList->rowCount() || !budgetColumn(column)) return false;
    const QString account = ReportList->cell(row, 0);
    if (account.isEmpty()) return false;
    const std::optional<BudgetFigures> figures = editBudget(
        BudgetColumn(column), typed, ReportList->cell(row, 4), accountClass(account), currencySymbol());
    // During typing the edited cell kept its old text and only the figures that depend on it
    // changed, so reworking the row from that old text brings them back.
    if (!figures) {
        // The cell keeps its figure, and what follows from it shows again; text that is no
        // number is said to be none.
        showBudget(row,
                   editBudget(BudgetColumn(column), ReportList->cell(row, column), ReportList->cell(row, 4),
                              accountClass(account), currencySymbol()),
                   -1);
        // Only text that neither reader accepts gets the message; a number turned down by
        // editBudget for another reason is refused silently.
        if (!readShownAmount(typed, currencySymbol()) && !typedAmount(typed))
            refuseFigure(column == 2 ? QStringLiteral("annual budget") : QStringLiteral("monthly budget"),
                         typed);
        return false;
    }
    showBudget(row, figures, -1);
    // A budget typed into the millions widens its columns: the window grows with them as
    // far as the screen allows, so the variance is not pushed off its right edge.
    columnfit::widen(this, ReportList, ReportList->fitColumns());
    Changed = true;
    if (QAction* save = ownMenuBar() ? ownMenuBar()->item(QStringLiteral("FileSave")) : nullptr)
        save->setEnabled(true);
    return true;
}

// Passes its column as the one to keep, so the cell holds its last taken figure until the edit
// ends; a refusal is worked back from that figure. Changed stays as it is, since nothing has been
// taken yet.
void Monthly::ReportList_CellTyped(int row, int column, const QString& typed) {
    if (row < 0 || row >= ReportList->rowCount() || !budgetColumn(column)) return;
    const QString account = ReportList->cell(row, 0);
    if (account.isEmpty()) return;
    showBudget(row,
               editBudget(BudgetColumn(column), typed, ReportList->cell(row, 4), accountClass(account),
                          currencySymbol()),
               column);
}

void Monthly::showBudget(int row, const std::optional<BudgetFigures>& figures, int keep) {
    auto put = [this](int r, int c, const QString& text) {
        if (ReportList->cell(r, c) != text) ReportList->setCell(r, c, text);
    };
    // keep is a column number, or -1 for none: with 2, while Annual is being typed, columns 3 and
    // 5 are updated and 2 is left alone.
    if (keep != 2) put(row, 2, figures ? figures->annual : QString());
    if (keep != 3) put(row, 3, figures ? figures->monthly : QString());
    put(row, 5, figures ? figures->variance : QString());
    // The totals follow, so each still adds up to the rows above it; while the row has
    // no budget they cannot.
    QList<MonthBudgetRow> rows;
    rows.reserve(ReportList->rowCount());
    for (int r = 0; r < ReportList->rowCount(); ++r) {
        QStringList cells = ReportList->rowCells(r);
        // A kept cell still shows the old figure in the list, so both budgets go into the copy;
        // otherwise the totals would add up the figure from before the typing.
        if (r == row && figures) {
            cells[2] = figures->annual;
            cells[3] = figures->monthly;
        }
        rows.append(MonthBudgetRow{MonthBudgetRow::kindOf(cells), cells});
    }
    sumBudgetTotals(rows, currencySymbol());
    for (int r = 0; r < rows.size(); ++r) {
        if (rows.at(r).kind != MonthBudgetRow::Kind::Total) continue;
        // Without figures, columns 2, 3 and 5 of the total rows go blank, while 4, the actual
        // amount, stays because it does not depend on the budget.
        for (int c = 2; c < MonthBudgetColumns; ++c)
            put(r, c, figures || c == 4 ? rows.at(r).cells.at(c) : QString());
    }
}

void Monthly::saveTheBudget() {
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return;
    // A budget being typed is taken first; one refused leaves the chart as it was.
    if (!ReportList->finishEditing()) return;
    QList<AccountBudget> budgets;
    // Rows without an account, such as totals, are passed over. Only the annual cell is read, and
    // one without a readable amount is stored as a default Money.
    for (int r = 0; r < ReportList->rowCount(); ++r) {
        const QString account = ReportList->cell(r, 0);
        if (account.isEmpty()) continue;
        budgets.append(
            {account, readShownAmount(ReportList->cell(r, 2), currencySymbol()).value_or(Money())});
    }
    storeBudgets(*main->book().chart, budgets);
    main->book().setChanged(true);
    // Cleared last, since finishEditing above may itself take an edit and set it.
    Changed = false;
}

// Returning true keeps the window open. Any answer other than Save or DontSave counts as Cancel,
// and stopClosing is then set whatever appQuitting says.
bool Monthly::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    if (!Changed) return false;
    showInFront(this);
    const QString word = SaveChanges::ask(windowTitle());
    if (textEq(word, u"Save")) {
        saveTheBudget();
        return false;
    }
    if (textEq(word, u"DontSave")) return false;
    App::instance()->stopClosing = true;
    return true;
}

// ------------------------------------------------------------------ export and copy

void Monthly::exportReport(const QString& name) {
    // Ends the typing before the rows are read, so a figure taken now is in the file; a refused
    // one stops the export.
    if (!ReportList->finishEditing()) return;
    QStringList lines{Headings.join(u'\t')};
    lines.reserve(ReportList->rowCount() + 1);
    for (int r = 0; r < ReportList->rowCount(); ++r)
        lines.append(ReportList->rowCells(r).join(u'\t'));
    const QString path = exportReportLines(this, name, lines);
    if (path.isEmpty()) return;
    // Reached only when a path came back, so otherwise the title and Document stay as they were.
    setWindowTitle(QFileInfo(path).fileName());
    Document = path;
}

// The newline goes before each row but the first, so two rows give heading, newline, row 0,
// newline, row 1, with none at the end. Without rows the text ends with the heading's newline.
QString Monthly::clipboardText() const {
    QString text = Headings.join(u'\t') + u'\n';
    for (int r = 0; r < ReportList->rowCount(); ++r) {
        if (r > 0) text.append(u'\n');
        QStringList cells = ReportList->rowCells(r);
        for (QString& cell : cells)
            cell = Financials::fixedFormat(cell);
        text.append(cells.join(u'\t'));
    }
    return text;
}

// A refused figure leaves the clipboard as it was; the result is true on both paths.
bool Monthly::EditCopy() {
    if (!ReportList->finishEditing()) return true;
    QApplication::clipboard()->setText(clipboardText());
    return true;
}
