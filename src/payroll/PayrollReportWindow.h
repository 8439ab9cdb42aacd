#pragma once

#include "app/Window.h"

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;

// What the payroll report windows (the journal report PayReport and the quarterly report
// QtrReport) share: the logo, the company name and the report's title over the list,
// Export... and Print... buttons under it, and the file of the last export. Neither
// window computes its report: each prints, exports and copies what its list shows.
class PayrollReportWindow : public KWindow {
    Q_OBJECT
  public:
    QLabel* Canvas1 = nullptr;
    QLabel* EntityField = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QLabel* ReportName = nullptr;

    // The report's name, the name its export proposes.
    QString TheReport;
    // The file of the last complete export; empty until then.
    QString Document;

    // The list printed after the printer dialog; false when nothing was printed.
    virtual bool printReport() = 0;
    // The rows written into a text file the user chooses, proposing `name`.
    virtual void exportReport(const QString& name) = 0;
    // Edit > Copy: the report to the clipboard.
    virtual bool EditCopy() = 0;

  protected:
    // The logo, the company name and the buttons (at these places of the content), then
    // the report's title, in that order; the buttons and the menu commands run the
    // export, the print and the copy.
    void addTitlesAndButtons(QRect exportPlace, QRect printPlace);
    // The titles and buttons laid out around `list` for the window's present size.
    void layoutAround(QWidget* list);
    // The company name, the report's title and its name for the export.
    void showTitles(const QString& company, const QString& title, const QString& name);
};
