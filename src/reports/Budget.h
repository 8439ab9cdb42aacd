#pragma once

#include "app/Window.h"
#include "reports/StatementWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class StatementList;
struct DynamicBudget;

// Where the rows of a budget printout land on printed pages, in points: each page's
// heading, then the rows `rowStep` apart (ten points on the dynamic budget, a line on the
// month's budget) with a rule above the first row of each run of total rows, and two
// closing rules under the last row.
struct BudgetPrintPlan {
    struct Line {
        int row;
        int y; // the text's baseline
    };
    struct Page {
        QList<Line> lines;
        QList<int> rules;
    };
    // Baselines of the company line, the report line and the column headings, and the
    // rule under the report line, alike on every page.
    int companyY = 0;
    int reportY = 0;
    int headingRule = 0;
    int headingsY = 0;
    QList<Page> pages;
};
// `accounts` holds each row's account cell (empty on total and blank rows): a row whose
// account is empty after one that is not gets its rule. A row at or past `pageLimit` goes
// to the next page, two lines below the headings, so an empty line stands under the
// headings of every page after the first. There is always one page. Row r takes
// `lines[r]` lines `rowStep` apart (one when not given), and goes to the next page when its
// last would reach the limit.
BudgetPrintPlan planBudgetPages(const QStringList& accounts, double top, double lineHeight, int pageLimit,
                                double rowStep = 10, const QList<int>& lines = {});

// The dynamic budget window: the company and the report month over the statement of
// every income and expense account's budget, variances and actual figure, the company
// logo, and Export... and Print... buttons. The main window's report fills it; the window
// prints and exports exactly what its list holds.
class Budget : public StatementWindow, public SingleInstance<Budget> {
    Q_OBJECT
  public:
    Budget();
    using SingleInstance<Budget>::instance;

    // The report's name ("Budget Report"), which export proposes as the file name.
    QString theReport;

    // A report begins: its name and title, the company line, the headings, no rows.
    void startReport(const QString& company);
    // The report month and the rows, each amount behind `currency`, in front.
    void showReport(const DynamicBudget& report, const QString& currency);

    // Prints the list through the printer dialog, its heading repeated on every page;
    // false when the user cancelled or the printer refused the job.
    bool printReport();
    // Writes the rows as tab-separated text (the account, the title and the five amounts,
    // as shown) into a file the user chooses, proposing `name`. Only a complete write
    // names the window after the file; a failed one is said.
    void exportReport(const QString& name);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void layoutControls() override;

  private:
    void applyTextSize();
};
