#pragma once

#include "app/Window.h"
#include "book/MonthBudget.h"
#include "reports/ReportList.h"

#include <QColor>
#include <QList>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

// The list of the budget window: account, title, annual and monthly budget, actual and
// variance. Account rows (an account number in column 0) take edits in their Annual and
// Monthly cells; the window decides what an edit does.
class BudgetList : public ReportList {
    Q_OBJECT
  public:
    explicit BudgetList(QWidget* parent = nullptr);

    // The rows of a report in place of those shown.
    void setRows(const QList<MonthBudgetRow>& rows);
    // The six cells of a row as shown.
    QStringList rowCells(int row) const;
    // The band behind a row: beige on even rows, white on odd ones.
    QColor band(int row) const override;
    // Red for a text that begins with "(", black for any other.
    QColor textColour(int column, const QString& text) const override;
    // The amounts to the right.
    Qt::Alignment side(int column) const override;
    // Each column its share of the list, and at least what its texts need; returns the
    // width all columns need together.
    int fitColumns() override;

    // Called when the user has typed `typed` into an Annual or Monthly cell; true takes
    // the edit, false leaves the cell as it was.
    std::function<bool(int row, int column, const QString& typed)> cellEdited;
    // Called at every change of the text of a cell being typed in, before it is taken.
    std::function<void(int row, int column, const QString& typed)> cellTyped;

    // A cell being typed in takes what was typed (cellEdited), and its editor closes;
    // false when the edit was refused. True when no cell is being typed in.
    bool finishEditing();
    // The cell at `index` is being typed in, holding `typed`.
    void typing(const QModelIndex& index, const QString& typed);
    // The typing in a cell ended with `typed` (cellEdited); false when it was refused.
    bool cellTaken(int row, int column, const QString& typed);

  private:
    bool m_refused = false;
};

// Where the printout's columns stand, in points from the left margin where the titles
// begin: the four amount columns end at `amountRight`, their headings at `headingRight`,
// and the rules run to `ruleEnd`. `scale` shrinks the page when the texts need more
// room than the paper has.
struct BudgetPrintColumns {
    std::array<double, 4> amountRight{};
    std::array<double, 4> headingRight{};
    double ruleEnd = 0;
    double scale = 1;
};
// The columns for `rows` (the list's cells) under the heading lines `lines`: the amounts
// 80 points apart, the first ending 148 points in, and further right where a title or an
// amount needs the room; where that runs past `room` (how far a line may run from the
// margin), the columns close up to what their texts need before the page shrinks.
// `width` measures a text in points.
BudgetPrintColumns budgetPrintColumns(const QList<QStringList>& rows, const QStringList& lines, double room,
                                      const std::function<double(const QString&)>& width);

// "Monthly Budget": the month's budget report (company and report title, the logo, the
// list) in which the user edits each account's annual or monthly budget and saves the
// annual budgets into the chart of accounts. It prints, exports and copies its list.
class Monthly : public KWindow, public SingleInstance<Monthly> {
    Q_OBJECT
  public:
    Monthly();
    using SingleInstance<Monthly>::instance;

    QPushButton* ExportButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QWidget* Canvas1 = nullptr;
    QLabel* EntityField = nullptr;
    QLabel* ReportName = nullptr;
    BudgetList* ReportList = nullptr;

    // "Month's Budget" once a report is shown: the name export proposes.
    QString theReport;
    // The file of the last complete export; empty until then.
    QString Document;
    // Budget edits not yet saved into the chart.
    bool Changed = false;

    // Shows a month's report under the company's name; unsaved edits stay flagged.
    void showReport(const MonthBudget& report, const QString& company);

    // The user typed `typed` into the Annual (2) or Monthly (3) cell of an account's row:
    // the row's budget cells and variance follow, and so do the totals below it; the
    // window widens for wider figures and holds unsaved edits.
    // False, with the row as it was, for text that is no number.
    bool ReportList_CellAction(int row, int column, const QString& typed);
    // Text is being typed into such a cell: the row's other figures and the totals are
    // worked from it as it stands, and are empty while it is no number; the cell itself
    // takes the figure when its typing ends.
    void ReportList_CellTyped(int row, int column, const QString& typed);
    // Copies every listed account's annual budget into the chart and marks the book
    // changed; the window then holds no unsaved edits.
    void saveTheBudget();

    // Prints the list through the printer dialog, its heading on every page; false when
    // the user cancelled or the printer refused the job.
    bool printReport();
    // Writes the heading line and the rows as tab-separated text, as shown, into a file
    // the user chooses, proposing `name`. Only a complete write names the window after
    // the file.
    void exportReport(const QString& name);
    // The heading line and the rows, tab between cells, each cell through the
    // statements' fixedFormat.
    QString clipboardText() const;
    // Edit > Copy: the list to the clipboard.
    bool EditCopy();

    void menuBarSelected(MainMenuBar& bar) override;
    // Unsaved edits are asked about: Save copies them into the chart, Don't Save drops
    // them, Cancel keeps the window open and stops a quit.
    bool cancelClosing(bool appQuitting) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutControls();
    // The row's budget cells and variance, and the totals, from `figures`; the cell of
    // `keep` (the one being typed in) is left as it is. No figures: the cells that follow
    // the row's budget are shown empty.
    void showBudget(int row, const std::optional<BudgetFigures>& figures, int keep);
};
