/*
 * Builds the titles, logo and buttons of a payroll report window, then places and fills them.
 * addTitlesAndButtons has to run first, because the other two methods use the widgets it creates.
 */
#include "payroll/PayrollReportWindow.h"

#include "app/Pictures.h"
#include "reports/ReportCommands.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>

void PayrollReportWindow::addTitlesAndButtons(QRect exportPlace, QRect printPlace) {
    QWidget* c = content();
    Canvas1 = form::canvas(c, "Canvas1", QRect(13, 13, 46, 46), LedgerPad());
    EntityField = form::label(c, "EntityField", QRect(95, 13, 250, 20), QString(), false);
    // The export callback reads TheReport when the command runs, so it proposes the name
    // showTitles has stored by then, not the one present now.
    const ReportButtons buttons = addReportCommands(
        this, exportPlace, printPlace, [this] { exportReport(TheReport); }, [this] { printReport(); },
        [this] { return EditCopy(); });
    ExportButton = buttons.exportButton;
    PrintButton = buttons.printButton;
    ReportName = form::label(c, "ReportName", QRect(95, 40, 300, 20), QString(), false);
}

void PayrollReportWindow::layoutAround(QWidget* list) {
    layoutReportWindow(content(), {EntityField, 250}, {ReportName, 300}, {ExportButton, PrintButton}, list);
}

void PayrollReportWindow::showTitles(const QString& company, const QString& title, const QString& name) {
    EntityField->setText(company);
    ReportName->setText(title);
    TheReport = name;
}
