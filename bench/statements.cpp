// Runs the balance sheet, the income statement and the trial balance over a generated book of 100,000
// journal rows spread over the five journals they read, and prints the time of each; fails
// when the trial balance shows nothing, or (judged at the full size) when a statement takes
// half a second or more.
//   bench_statements [rows]      bench_statements --smoke

#include "BenchSupport.h"
#include "app/App.h"
#include "app/Platform.h"
#include "book/DateText.h"
#include "book/StatementFigures.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/PeriodDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

// Fills the journals straight through their models, as the company file's loading does.
void buildBook(LedgerWindow* main, int count) {
    // The fixed seed gives the same rows at every run, so times of different runs are taken over
    // the same book.
    QRandomGenerator rng(7);
    const QStringList accounts{"101",  "102",  "120",  "150",  "1000", "201",  "210",  "301", "302",
                               "4000", "4100", "5000", "6000", "6100", "7000", "8000", "9000"};
    const QList<JnlBox*> lists{main->Cash, main->Sales, main->General, main->Purchases, main->Retail};
    const QStringList codes{"Bank", "Sales", "General", "Purchases", "Cash"};
    const QDate first(2023, 1, 1);
    // The rows of each journal are gathered first and handed over in one call per model, in place
    // of up to 100,000 single appends. The index j has to mean the same journal in lists, codes
    // and rows.
    QList<QVector<ListRow>> rows(lists.size());
    for (int i = 0; i < count; ++i) {
        const int j = rng.bounded(int(lists.size()));
        // Offsets 0 to 729 run from 1 January 2023 to 30 December 2024, so about half the rows
        // fall in 2024, the year the statements are run for.
        const QDate date = first.addDays(rng.bounded(730));
        // The upper bound is exclusive: amounts go from 0.01 to 9,999.99 and none is zero.
        const QString amount = journalAmount(Money::fromCents(rng.bounded(1, 1000000)));
        const bool debit = rng.bounded(2) == 0;
        QStringList cells(lists[j]->cellCount());
        cells[JnlBox::Date] = shortDate(date);
        cells[JnlBox::Description] = QStringLiteral("Customer %1").arg(rng.bounded(400));
        cells[JnlBox::Ref] = QString::number(rng.bounded(20000));
        cells[JnlBox::Acct] = accounts.at(rng.bounded(int(accounts.size())));
        // A row carries its amount on one side only; the cell of the other side stays empty.
        cells[debit ? JnlBox::Debit : JnlBox::Credit] = amount;
        cells[JnlBox::Jnl] = codes.at(j);
        cells[JnlBox::Title] = QStringLiteral("Title ") + cells[JnlBox::Acct];
        cells[JnlBox::Seconds] = secondsKey(date);
        rows[j].append(ListRow{cells, false});
    }
    for (qsizetype j = 0; j < lists.size(); ++j)
        lists[j]->model()->appendRows(std::move(rows[j]));
}

} // namespace

int main(int argc, char** argv) {
    BenchApp bench(argc, argv);
    const BenchRun run = BenchRun::of(argc, argv, 100000);
    bench.app->currencySymbol = QStringLiteral("$ ");

    LedgerWindow* main = LedgerWindow::instance();
    buildBook(main, run.rows);
    main->selectedYear = 2024;
    std::printf("Book of %d rows in five journals\n", run.rows);

    double worst = 0;
    // Each statement runs once with the progress flag off and once with it on, and the slowest of
    // the six runs is the one judged.
    for (bool progress : {false, true}) {
        bench.app->progressFlag = progress;
        const char* balance =
            progress ? "balance sheet, whole year (progress on)" : "balance sheet, whole year";
        const char* income =
            progress ? "income statement, whole year (progress on)" : "income statement, whole year";
        // The answer is set up before the call, because the statement asks for its period while it
        // runs and nobody is there to reply. One answer is arranged for each statement.
        answerReportDialog();
        worst = std::max(worst, timed(balance, [&] { main->balanceSheet(); }));
        answerReportDialog();
        worst = std::max(worst, timed(income, [&] { main->incomeStatement(); }));
        const char* trial = progress ? "trial balance, all dates (progress on)" : "trial balance, all dates";
        answerReportDialog();
        worst = std::max(worst, timed(trial, [&] { main->trialBalance(); }));
    }

    // The steps inside a run.
    QStringList lines;
    timed("  sort lines of the five journals", [&] {
        // The shared array starts with one empty entry ahead of the journals' lines. It is taken
        // off again before the lines are copied, so the later steps get report lines only.
        main->reportArray = QStringList{QString()};
        for (JnlBox* j : {main->Cash, main->Sales, main->General, main->Purchases, main->Retail})
            j->sortByAccount(SortMode::Report);
        main->reportArray.removeFirst();
        lines = main->reportArray;
    });
    timed("  lines sorted as text", [&] { sortReportLines(lines); });
    // The bank's lines are kept apart from those of the other four journals, since the balance
    // sheet and trial balance figures take them as separate arguments.
    QStringList bankLines = main->Cash->sortLines(SortKey::Account);
    QStringList otherLines;
    for (JnlBox* j : {main->Sales, main->General, main->Purchases, main->Retail})
        otherLines += j->sortLines(SortKey::Account);
    // The figures are called directly with their results dropped, so this time and the two after
    // it leave out the period question and the statement's window. None of the times in this part
    // goes into worst.
    timed("  balance sheet figures",
          [&] { (void)balanceSheetFigures(bankLines, otherLines, 12, 2024, QStringLiteral("$ ")); });
    timed("  income statement figures", [&] {
        (void)incomeStatementFigures(lines, IncomePeriod{0, false, 2024}, QStringLiteral("$ "));
    });

    timed("  trial balance figures", [&] {
        (void)trialBalanceFigures(bankLines, otherLines, TrialPeriod{0, false, 2024}, QStringLiteral("$ "));
    });

    // After the loop the statement window still holds the last report, the trial balance with
    // progress on. With no window the count is 0, which fails the run below whatever the times
    // were.
    Financials* f = Financials::existing();
    const int shown = f ? f->Statement->rowCount() : 0;
    std::printf("trial balance rows shown: %d\n", shown);
    main->Changed = false;
    return shown > 0 && run.within(worst, 0.5) ? 0 : 1;
}
