#pragma once

#include "app/Window.h"

class ListBox;
class QLabel;
class QPushButton;

// The transaction report window: ledger rows listed by a report of the main window (the
// description search, later the query, job, receivables and payables reports), with the
// report's definition line, the company name and the total of the listed rows. This is
// its least form: it shows what it is given and prints the reports that have a printout
// (the inventory volume); export and re-editing come with the report window's own work.
class ReportWindow : public KWindow, public SingleInstance<ReportWindow> {
    Q_OBJECT
  public:
    ReportWindow();
    using SingleInstance<ReportWindow>::instance;

    ListBox* ReportList = nullptr;
    QLabel* QueryDef = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* CashBalance = nullptr;
    QPushButton* PrintButton = nullptr;
    QString TheReport;

    // The headings, tab-joined; a column without a heading is hidden.
    void setHeadings(const QString& tabJoined);
    // Column widths as percentages of the list's width: "12%,25%,...".
    void setColumnWidths(const QString& percentages);
    // The total of the listed rows: each row's Debit (cell 4) when it has one, otherwise
    // minus its Credit (cell 5), with the currency prefix.
    void cashTotal();

    // The printout the window's title chooses; false when the report has none or the
    // user cancelled the printer dialog.
    bool PrintButton_Pressed();
    bool hasPrintout() const;
    // The inventory volume by customer or vendor: the seven columns, the totals rows on a
    // green band. False when nothing was printed.
    bool printInventory();

    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyWidths();
    QList<int> m_percent;
};
