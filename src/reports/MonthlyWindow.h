#pragma once

#include "app/Window.h"
#include "book/MonthToMonth.h"
#include "reports/ReportList.h"

#include <QColor>
#include <QList>
#include <QVector>
#include <optional>

class FrozenColumns;
class QLabel;
class QPushButton;

// The list of the month-to-month window: the account or total in column 0, the twelve
// months and the year beside it. Each row keeps its kind, so totals are told by what they
// are, never by their wording: an account titled like a total is still an account.
class MonthlyList : public ReportList {
    Q_OBJECT
  public:
    explicit MonthlyList(QWidget* parent = nullptr);

    // The rows of a report in place of those shown.
    void setRows(const QList<MonthRow>& rows);
    // The rows shown, with their kinds.
    QList<MonthRow> rows() const;
    MonthRow::Kind kindAt(int row) const;
    // The band behind a row: beige on even rows, white on odd ones, green on totals.
    QColor band(int row) const override;
    // The label in black, an amount below zero in red.
    QColor textColour(int column, const QString& text) const override;
    Qt::Alignment side(int column) const override;
    // The width all columns take together: each shows its widest text whole.
    int fitColumns() override;
    // Scrolls sideways, where the year does not fit, to the months that hold figures.
    void scrollToFigures();

  private:
    QVector<MonthRow::Kind> m_kinds;
    QVector<QString> m_accounts;
    // The accounts' column stays in view over the months scrolled under it.
    FrozenColumns* m_frozen = nullptr;
};

// Where the rows of the list land on printed pages. Positions are text baselines in
// points; `headerRule` is where each page's heading ends.
struct MonthlyPrintPlan {
    enum class Band { Even, Odd, Total };
    struct Line {
        int row;
        int y;
        Band band;
        int lines = 1; // the lines its label takes, `lineHeight` apart
    };
    struct Page {
        QList<Line> lines;
        QList<int> rules; // above the totals, where they fall
    };
    QList<Page> pages;
};
// Lays the rows out below a heading that ends at `headerRule`, `lineHeight` apart: a
// total gets three points and a rule above it, the gross margin and the operating income
// an empty line below; a row that reaches `pageBottom` goes to the next page, under the
// heading again. There is always one page. Row i takes `lines[i]` lines (one when not
// given) and goes to the next page when its last would reach `pageBottom`.
MonthlyPrintPlan planMonthlyPages(const QList<MonthRow>& rows, int headerRule, int pageBottom,
                                  double lineHeight, const QList<int>& lines = {});

// How the thirteen amount columns go across printed pages `room` points wide, beside an
// account column whose labels need `labelsNeed`, each figure column needing what its own
// texts need (`figureNeeds`, January to the year): at the form's places (48 points apart,
// the labels 96) when they fit, a column whose texts need more taking what they need; else
// closed up towards what the texts need; else in as few even groups of months as fit beside
// an account column of at least a quarter of the page (or what the labels need, when
// less). A column is as wide as its own texts ask, never as the widest of the year's: the
// months that hold little close up beside the year's total. The type is never made smaller.
struct MonthlyColumnGroups {
    int count = 1;
    int perPage = 13;
    QVector<double> widths; // each column's width, January to the year
};
MonthlyColumnGroups monthlyColumnGroups(double room, const QVector<double>& figureNeeds, double labelsNeed);

// The month-to-month report window: the report's title and kind over the list of account
// and total rows, the company logo, and Export... and Print... buttons. The report
// command of the main window fills it; the window prints, exports and copies exactly what
// its list holds.
class MonthlyWindow : public KWindow, public SingleInstance<MonthlyWindow> {
    Q_OBJECT
  public:
    MonthlyWindow();
    using SingleInstance<MonthlyWindow>::instance;

    QPushButton* ExportButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QWidget* Canvas1 = nullptr;
    MonthlyList* Monthly = nullptr;
    QLabel* QueryDef = nullptr;
    QLabel* StaticText2 = nullptr;

    // "Monthly" once a report is shown: the name export proposes.
    QString TheReport;
    // The file of the last complete export; empty until then.
    QString Document;
    bool mailAsStatement = false;

    // Shows a report: its title, the label of its kind (unchanged without one) and its rows.
    void showReport(const MonthToMonth& report, const std::optional<QString>& kindLabel);

    // Prints the list on landscape pages after the page-setup and printer dialogs; false
    // when the user cancelled or the printer refused the job.
    bool printReport();
    // Writes the heading line and the rows as tab-separated text into a file the user
    // chooses, proposing `name`. Only a complete write names the window after the file.
    void exportReport(const QString& name);
    // The heading line and the rows, tab between cells, the label as shown and every
    // other cell through fixedFormat.
    QString clipboardText() const;
    // A cell for the clipboard: an amount (with or without the currency symbol, in
    // parentheses or with a minus) or a percent as a plain number without trailing zeros
    // ("1,234.50" 1234.5, "-1,234.56" -1234.56, "(5.00)" -5); a zero in parentheses or
    // after the currency symbol, and an empty cell, is one blank; any other zero or text
    // keeps its text ("0.00").
    static QString fixedFormat(const QString& text);
    // Edit > Copy: the report to the clipboard.
    bool EditCopy();

    // The colour of an amount: red below zero, black otherwise.
    static QColor isNegative(Money value);
    // The colour a cell's text is drawn in: red for an amount below zero, black for any
    // other text (a zero shown as "-0.00" included).
    static QColor amountColour(const QString& cell);

    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutControls();
};
