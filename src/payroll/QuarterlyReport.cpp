// The quarterly payroll report of the pay entry window, run from Report > Payroll >
// Quarterly... of the payroll windows and the main window.

#include "book/DateText.h"
#include "book/QuarterlyPayroll.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/PayEntry.h"
#include "payroll/QtrReport.h"
#include "payroll/QuarterlyDialog.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QLabel>
#include <QPointer>

void PayEntry::quarterlyReport() {
    LedgerWindow* main = LedgerWindow::instance();
    Book& book = main->book();
    if (book.PayJnl->rowCount() == 0) {
        showNotice(QStringLiteral("No payroll has been added to this file."));
        return;
    }
    // The report year: the working year; without one, the year of the selected paycheck,
    // which becomes the working year; else this year.
    const int row = main->PayJnl ? main->PayJnl->listIndex() : -1;
    const QDate selected = row >= 0 ? parseDate(book.PayJnl->cell(row, 0)) : QDate();
    const auto reportYear = [main, selected] {
        if (main->selectedYear > 0) return main->selectedYear;
        return selected.isValid() ? selected.year() : QDate::currentDate().year();
    };
    QPointer<QuarterlyDialog> dialog = QuarterlyDialog::instance();
    // The dialog shows the year it reports, so its arrows step from a real year.
    dialog->ReportYear->setText(QString::number(reportYear()));
    dialog->ShowModal();
    if (!dialog) return;
    const bool chosen = textEq(dialog->ButtonPressed, u"Select");
    const int quarter = dialog->ReportRef.toInt();
    dialog->close();
    if (!chosen) return;

    if (main->selectedYear <= 0 && selected.isValid()) main->selectedYear = selected.year();
    const int year = reportYear();
    QtrReport::instance()->showReport(
        field(main->entityData, 1),
        quarterlyPayroll(*book.PayJnl, *book.employees, book.PayPrefs, quarter, year));
}

void installQuarterlyReport() {
    pendingWindows().quarterlyReport = [] { PayEntry::instance()->quarterlyReport(); };
}
