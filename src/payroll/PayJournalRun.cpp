/*
 * Runs the payroll journal report from the question to the report window. The run takes asking and
 * showing as functions, so it uses neither window class itself; the member function at the end
 * passes in the real ones with the open book and its working year. A cancel or a refusal at any
 * step ends the run before the report is shown.
 */
#include "payroll/PayJournalRun.h"

#include "book/Book.h"
#include "book/Money.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayEntry.h"
#include "payroll/PayQuery.h"
#include "payroll/PayReport.h"
#include "ui/dialogs/Notices.h"

#include <QLabel>
#include <cmath>

void runPayJournalReport(const Book& book, int year, const PayJournalAsk& ask, const PayJournalShow& show) {
    if (book.PayJnl->rowCount() == 0) {
        showNoticeLater(QStringLiteral("No payroll has been added to this file."));
        return;
    }
    const std::optional<PayJournalCriteria> criteria = ask(year);
    if (!criteria) return;
    // An employee report of nobody would be an empty list under a title without a name.
    if (textEq(criteria->field, u"Description") && criteria->ref.trimmed().isEmpty()) {
        showNotice(QStringLiteral("An employee must be chosen for the employee report."),
                   QStringLiteral("Type a name or pick one from the list beside it, or check Summary for "
                                  "every employee."));
        return;
    }
    const PayJournalReport report = payJournalReport(*book.PayJnl, *book.employees, book.PayPrefs, *criteria);
    // A refusal comes back as text inside the report, so it must be tested before the report is
    // shown.
    if (!report.refusal.isEmpty()) {
        showNotice(QStringLiteral("Enter the pay date of the paychecks to report."), report.refusal);
        return;
    }
    show(report, field(book.entityData, 1));
}

namespace {

// The criteria dialog's answer. Each run starts from a new dialog, closed again here
// once its choices are read.
std::optional<PayJournalCriteria> askPayJournalCriteria(int year) {
    PayQuery* query = PayQuery::instance();
    query->ReportYear->setText(QString::number(year));
    query->ShowModal();
    std::optional<PayJournalCriteria> criteria;
    // Any answer but Select leaves the result empty, which the run takes as a cancel. The year is
    // cut toward zero: 2024.9 becomes 2024.
    if (query->ButtonPressed == u"Select")
        criteria = PayJournalCriteria{query->ReportField, query->ReportRef,
                                      int(std::trunc(readNumber(query->ReportYear->text())))};
    query->close();
    return criteria;
}

void showPayJournalReport(const PayJournalReport& report, const QString& company) {
    PayReport::instance()->showReport(report, company);
}

} // namespace

void PayEntry::journalReport() {
    LedgerWindow* main = LedgerWindow::instance();
    // The working year is only the dialog's starting value; the report uses the year read back
    // from it.
    runPayJournalReport(main->book(), main->workingYear(), askPayJournalCriteria, showPayJournalReport);
}
