#pragma once

#include "payroll/PayrollReportWindow.h"
#include "reports/ReportList.h"

#include <QString>
#include <QVector>

class FrozenColumns;
class UpDownArrows;
struct PayJournalReport;

// The list of the payroll journal window: the report's 13 columns, each its share of the
// list's width and never narrower than its texts, rows on alternating bands in black
// whatever the appearance, the amounts on the right. The rows keep the report's order:
// a click on a heading sorts nothing.
class PayReportList : public ReportList {
    Q_OBJECT
  public:
    explicit PayReportList(QWidget* parent = nullptr);

    // Rows in place of those shown, in their order.
    void setRows(const QVector<QStringList>& rows);
    QVector<QStringList> rows() const;
    // The list's text at this size in points; rows `points` + 8 high, or taller where the
    // face needs it, so no letter is cut.
    void setListText(int points);
    int listText() const;

    QColor band(int row) const override;
    QColor textColour(int column, const QString& text) const override;
    Qt::Alignment side(int column) const override;
    int fitColumns() override;

  private:
    QVector<int> m_needs; // what each column's texts need, measured once per filling
    FrozenColumns* m_frozen = nullptr;
};

// "Payroll Report": one payroll journal report under the company name and its title,
// with Export... and Print... buttons and arrows for the list's text size. The pay entry
// window's journal report fills it through showReport; the window computes nothing: it
// prints, exports and copies what its list holds, and a double-click calls a paycheck
// back into the pay entry window.
class PayReport : public PayrollReportWindow, public SingleInstance<PayReport> {
    Q_OBJECT
  public:
    PayReport();
    using SingleInstance<PayReport>::instance;

    PayReportList* Records = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;

    // TheReport "Summary" prints the summary layout.

    // Shows a report in front: the company name, the report's title and name, its rows
    // in place of those shown, and the window titled "Payroll Journal" for the employee
    // and summary reports (other reports keep the title the window has).
    void showReport(const PayJournalReport& report, const QString& company);

    // Prints the list in the per-paycheck or, for the summary, the per-employee layout
    // after the printer dialog; false when nothing was printed.
    bool printReport() override;
    // Writes every row as tab-separated text into a file the user chooses, proposing
    // `name`; a complete export names the window after the file.
    void exportReport(const QString& name) override;
    // A displayed cell in its plain form for the clipboard.
    static QString fixedFormat(const QString& text);
    bool EditCopy() override;

    void Records_DoublePressed();
    void UpDownArrows1_UpPressed();
    void UpDownArrows1_DownPressed();

    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutControls();
    void addMenuHandlers();
    void stepTextSize(int step);
};
