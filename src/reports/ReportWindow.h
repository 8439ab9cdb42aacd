#pragma once

#include "app/Window.h"

class ListBox;
class QLabel;

// The transaction report window: ledger rows listed by a report of the main window (the
// description search, later the query, job, receivables and payables reports), with the
// report's definition line, the company name and the total of the listed rows. This is
// its least form: it shows what it is given; printing, export and re-editing come with
// the report window's own work.
class ReportWindow : public KWindow, public SingleInstance<ReportWindow> {
    Q_OBJECT
  public:
    ReportWindow();
    using SingleInstance<ReportWindow>::instance;

    ListBox* ReportList = nullptr;
    QLabel* QueryDef = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* CashBalance = nullptr;
    QString TheReport;

    // The headings, tab-joined; a column without a heading is hidden.
    void setHeadings(const QString& tabJoined);
    // Column widths as percentages of the list's width: "12%,25%,...".
    void setColumnWidths(const QString& percentages);
    // The total of the listed rows: each row's Debit (cell 4) when it has one, otherwise
    // minus its Credit (cell 5), with the currency prefix.
    void cashTotal();

    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyWidths();
    QList<int> m_percent;
};
