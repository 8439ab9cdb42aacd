#pragma once

#include "payroll/PayrollReportWindow.h"
#include "reports/ReportList.h"

struct QuarterlyPayroll;

// The list of the quarterly report window: name, SSN, hours, wages and a fifth column
// that takes no room; the row heading the summary lines' columns is shaded as a heading. Hours and rates
// stand centred, amounts to the right, both a little in from their column's right edge; each column takes its
// share of the width and at least what its texts need.
class QtrStatementList : public ReportList {
    Q_OBJECT
  public:
    explicit QtrStatementList(QWidget* parent = nullptr);
    QColor band(int row) const override;
    QColor textColour(int column, const QString& text) const override;
    Qt::Alignment side(int column) const override;
    int rightInset(int column) const override;
    int fitColumns() override;
};

// "Payroll Quarterly": the quarterly payroll tax report of one quarter. The pay entry
// window's quarterlyReport fills it; the window prints, copies and exports exactly what
// its list shows and computes nothing.
class QtrReport : public PayrollReportWindow, public SingleInstance<QtrReport> {
    Q_OBJECT
  public:
    QtrReport();
    using SingleInstance<QtrReport>::instance;

    QtrStatementList* Statement = nullptr;

    // TheReport is "Quarterly-Qtr" and the quarter.

    // The report under the company name: its title and name, its rows in place of any
    // shown before; the window shown in front.
    void showReport(const QString& company, const QuarterlyPayroll& report);

    // Prints the list under the two heading lines, on as many pages as it takes; false
    // when the user cancelled the printer dialog or nothing was printed.
    bool printReport() override;
    // Writes each row's first four cells, tab-separated as shown, into a text file the user
    // chooses, proposing `name`; the window then bears the file's name.
    void exportReport(const QString& name) override;
    // A cell for the clipboard: a cell that reads whole as an amount or a rate ("(123.45)",
    // "40.00", "0.124", "12.5%") as a plain number ("-123.45", "40", "0.124", "0.125"); a
    // zero as it stands ("0.00"), or a blank when it was bracketed or had the currency
    // sign; anything else (names, SSNs, labels) as it stands; an empty cell a blank.
    static QString fixedFormat(const QString& text);
    // Every row: its first cell as it stands, then cells 1 to 4 through fixedFormat, tabs
    // between the cells, line ends between the rows.
    QString clipboardText() const;
    bool EditCopy() override;

    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutControls();
};
