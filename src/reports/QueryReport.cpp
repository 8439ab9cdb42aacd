// Running a ledger query from the main window and remembering it.

#include "app/App.h"
#include "book/LedgerQuery.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "reports/ReportProgress.h"
#include "reports/ReportWindow.h"
#include "ui/dialogs/Notices.h"

#include <QTreeWidget>
#include <optional>

namespace {

void runQuery(LedgerWindow& main, const QString& fieldName, const QString& value,
              const std::optional<DateSpan>& range) {
    if (main.noTransactions()) {
        showNoticeLater(EmptyBookText);
        return;
    }
    App* app = App::instance();
    const LedgerQuery query{fieldName,
                            value,
                            range,
                            main.selectedYear,
                            QDate::currentDate(),
                            field(main.entityData, 1),
                            app ? app->currencySymbol : QString()};

    // An account detail whose period has a year always makes a report, which takes the
    // place of the one shown: that one's rows go first.
    if (textEq(fieldName, u"Date") && accountDetailPeriod(main.book(), query).year > 0)
        if (ReportWindow* shown = ReportWindow::existing()) shown->releaseRows();

    std::optional<Report> report;
    {
        // Only the description query and the account detail show their progress. The
        // window closes however the run ends, with a report, with nothing or failing.
        std::optional<ReportProgress> progress;
        qsizetype count = 0;
        for (JnlBox* list : main.journals())
            count += list->rowCount();
        if (textEq(fieldName, u"Description"))
            progress.emplace(QStringLiteral("Sorting transactions for the query report..."), count);
        else if (textEq(fieldName, u"Date"))
            progress.emplace(QStringLiteral("Selecting transactions for the account detail report..."),
                             count);
        // The pass hands the event loop a turn with user input held back, so the bar
        // moves and nothing can change the rows under it.
        const RowProgress step = [&progress, count](qsizetype rows) {
            if (progress) progress->step(count + rows);
            yieldToEvents();
        };
        report = runLedgerQuery(main.book(), query, step);
    }
    // The sort lines of other reports are left as the next one expects them.
    main.reportArray = QStringList{QString()};
    if (!report) {
        ReportError::instance()->Show();
        return;
    }
    ReportWindow::instance()->showReport(*report);

    if (!rememberQuery(main.book(), fieldName, value, range)) return;
    // An open QUERIES folder lists the queries afresh, the new one last.
    for (int i = 0; i < main.SideBar->topLevelItemCount(); ++i) {
        QTreeWidgetItem* queries = main.SideBar->topLevelItem(i);
        if (!textEq(queries->text(0), u"QUERIES")) continue;
        if (queries->isExpanded()) {
            queries->setExpanded(false);
            queries->setExpanded(true);
        }
        break;
    }
}

} // namespace

void installQueryReport() {
    pendingWindows().extractReport = [](LedgerWindow& main, const QString& fieldName, const QString& value,
                                        const DateSpan* range) {
        runQuery(main, fieldName, value, range ? std::optional<DateSpan>(*range) : std::nullopt);
    };
}
