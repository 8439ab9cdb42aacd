// The main window's financial statements: the period asked in ReportDialog, the five
// journals summed per account, the figures computed (StatementFigures) and the rows
// put into the Financials window. The sales tax report takes the same road from its own
// period dialog.

#include "app/App.h"
#include "book/AccountNames.h"
#include "book/DateText.h"
#include "book/SalesTaxReport.h"
#include "book/StatementFigures.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "reports/Financials.h"
#include "reports/PeriodDialogs.h"
#include "reports/ReportProgress.h"
#include "ui/dialogs/Notices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
// Whatever way a run ends once the period dialog has been shown: the dialog is closed,
// so the next run starts from its form, and the sort lines are dropped.
struct RunEnd {
    LedgerWindow& main;
    QPointer<KDialog> dialog;
    ~RunEnd() {
        if (dialog) dialog->close();
        main.reportArray = QStringList{QString()};
    }
};

QList<JnlBox*> statementJournals(const LedgerWindow& main) {
    return {main.Cash, main.Sales, main.General, main.Purchases, main.Retail};
}

qsizetype journalRowCount(const LedgerWindow& main) {
    qsizetype n = 0;
    for (JnlBox* j : statementJournals(main))
        n += j->rowCount();
    return n;
}

// Shows the period dialog; true when the user asked for the report.
bool askPeriod(LedgerWindow& main, ReportDialog* dialog, const QString& title, const QString& name) {
    dialog->setWindowTitle(title);
    dialog->ReportName->setText(name);
    dialog->ReportYear->setText(QString::number(main.workingYear()));
    QPointer<ReportDialog> guard(dialog);
    dialog->ShowModal();
    return guard && textEq(dialog->ButtonPressed, u"Report");
}

// `headings`: the five column headings, tab-joined; `lastOffset`: where the last
// column's decimal point stands.
void showStatement(const LedgerWindow& main, const QString& kind, const StatementRows& statement,
                   ReportProgress& progress,
                   const QString& headings = QStringLiteral("Account\tTitle\t \t \t "),
                   int lastOffset = -35) {
    progress.close();
    Financials::instance()->showListing(
        {kind, kind, field(main.entityData, 1), statement.title, headings.split(u'\t'), statement.rows},
        lastOffset);
}

bool nothingToReport(const StatementRows& statement) {
    return statement.selectedLines == 0;
}
// A month's trial balance lists its zeros; only "All" without a dated line has no period.
bool nothingToReport(const TrialBalance& trial) {
    return trial.nothingToReport();
}

// Runs one statement: the empty-book refusal, the period, the figures.
// `compute` gets the five journals, the dialog (still open, hidden) and the working year
// and returns the rows; a statement that selected no line is "Nothing to report.".
template <class Compute>
void runStatement(LedgerWindow& main, const QString& kind, const QString& reportName, bool periodIsMonthEnd,
                  const QString& subject, Compute compute,
                  const QString& headings = QStringLiteral("Account\tTitle\t \t \t "), int lastOffset = -35) {
    if (main.noTransactions()) {
        showNoticeLater(EmptyBookText);
        return;
    }
    ReportDialog* dialog = ReportDialog::instance();
    RunEnd end{main, dialog};
    if (periodIsMonthEnd) {
        // A balance is as of a date: the dialog opens on "All" and asks nothing cumulative.
        dialog->setChoice(0);
        dialog->YTDbox->setEnabled(false);
    }
    if (!askPeriod(main, dialog, kind, reportName)) return;

    const qsizetype count = journalRowCount(main);
    ReportProgress progress(
        QStringLiteral("Sorting transactions for the ") + subject + QStringLiteral(" report..."), count);
    const int year = main.workingYear();
    progress.selecting(QStringLiteral("Selecting transactions for the ") + subject +
                       QStringLiteral(" report..."));
    StatementJournals journals;
    for (JnlBox* j : statementJournals(main))
        journals.append(j->journal());
    // The rows are summed in one pass; nothing is sorted but the accounts. The pass
    // yields only to repaint (user input is held back), so the rows stay as they are.
    const LineProgress step = [&progress, count](qsizetype i) {
        progress.step(count + i);
        yieldToEvents();
    };
    auto statement = compute(journals, *dialog, year, step);
    ChartTitles(main.book()).nameRows(statement.rows);
    if (nothingToReport(statement)) {
        progress.close();
        ReportError::instance()->Show();
        return;
    }
    showStatement(main, kind, statement, progress, headings, lastOffset);
}

void balanceSheet(LedgerWindow& main) {
    runStatement(main, QStringLiteral("Balance Sheet"), QStringLiteral("Balance Sheet Report"), true,
                 QStringLiteral("balance sheet"),
                 [](const StatementJournals& journals, const ReportDialog& dialog, int year,
                    const LineProgress& step) {
                     return balanceSheetFigures(*journals.first(), journals.mid(1),
                                                monthOfPeriod(dialog.TimePeriod), year,
                                                App::instance()->currencySymbol, step);
                 });
}

void incomeStatement(LedgerWindow& main) {
    runStatement(main, QStringLiteral("Income Statement"), QStringLiteral("Income Statement Report"), false,
                 QStringLiteral("income statement"),
                 [](const StatementJournals& journals, const ReportDialog& dialog, int year,
                    const LineProgress& step) {
                     IncomePeriod period;
                     period.month = monthOfPeriod(dialog.TimePeriod);
                     period.yearToDate = period.month != 0 && dialog.YTDbox->isChecked();
                     period.year = year;
                     return incomeStatementFigures(journals, period, App::instance()->currencySymbol, step);
                 });
}

void trialBalance(LedgerWindow& main) {
    runStatement(
        main, QStringLiteral("Trial Balance"), QStringLiteral("Trial Balance Report"), false,
        QStringLiteral("trial balance"),
        [](const StatementJournals& journals, const ReportDialog& dialog, int year,
           const LineProgress& step) {
            TrialPeriod period;
            period.month = monthOfPeriod(dialog.TimePeriod);
            period.yearToDate = period.month != 0 && dialog.YTDbox->isChecked();
            period.year = year;
            return trialBalanceFigures(*journals.first(), journals.mid(1), period,
                                       App::instance()->currencySymbol, step);
        },
        QStringLiteral("Account\tTitle\tDebits\tCredits\tBalance"), -25);
}

void salesTax(LedgerWindow& main) {
    if (main.noTransactions()) {
        showNoticeLater(EmptyBookText);
        return;
    }
    SalesTaxDialog* dialog = SalesTaxDialog::instance();
    RunEnd end{main, dialog};
    dialog->setWindowTitle(QStringLiteral("Sales Tax Report"));
    // The working year, as the statements' dialogs show it: never 0 on a book whose rows
    // were not picked yet.
    dialog->ReportYear->setText(QString::number(main.workingYear()));
    QPointer<SalesTaxDialog> guard(dialog);
    dialog->ShowModal();
    if (!guard || !textEq(dialog->ButtonPressed, u"Report")) return;

    // The year shown when Report was pressed is the report's year throughout: the lines
    // it reads, the months it tests and its title.
    const int year = int(std::trunc(readNumber(dialog->ReportYear->text())));
    const SalesTaxPeriod period = SalesTaxPeriod::fromWord(
        dialog->TimePeriod, year, dialog->StartDate->text(), dialog->EndDate->text());
    if (period.hasNoYear()) {
        ReportError::instance()->Show();
        return;
    }
    const SalesTaxJournals journals{main.Sales->journal(), main.Purchases->journal(), main.Retail->journal(),
                                    main.General->journal()};
    qsizetype count = 0;
    for (const Journal* j : journals)
        count += j->rowCount();
    ReportProgress progress(QStringLiteral("Selecting transactions for the sales tax report..."), count);
    const SalesTaxReport report =
        salesTaxReport(journals, field(main.InvoiceAccts, 6), period, dialog->IncludeDetail->isChecked(),
                       App::instance()->currencySymbol, [&progress, count](qsizetype i) {
                           progress.step(count + i);
                           yieldToEvents();
                       });
    showStatement(main, QStringLiteral("Sales Tax Report"), StatementRows{report.title, report.rows, 1},
                  progress, QStringLiteral("Date\tTransaction\tReference\tSale\tTax"));
}
} // namespace

void installLedgerReports() {
    PendingWindows& pending = pendingWindows();
    pending.balanceSheet = balanceSheet;
    pending.incomeStatement = incomeStatement;
    pending.trialBalance = trialBalance;
    pending.salesTax = salesTax;
}
