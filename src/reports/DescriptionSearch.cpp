// The description search of the main window's search field.

#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "reports/QueryDialog.h"
#include "reports/ReportWindow.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QLabel>
#include <algorithm>

void LedgerWindow::extractSearch(const QString& searchField, const QString& text) {
    if (noTransactions()) {
        showNoticeLater(QStringLiteral("This file is new and no transactions have been added to it."));
        return;
    }
    ReportWindow* report = ReportWindow::instance();
    report->setWindowTitle(QStringLiteral("Query"));
    report->ReportList->deleteAllRows();
    report->setHeadings(QStringLiteral("Date\tDescription\tRef\tAcct\tDebit\tCredit\tJnl\tTitle"));
    report->setColumnWidths(QStringLiteral("12%,25%,8%,8%,14%,14%,8%,11%"));
    report->QueryDef->setText(searchField + QStringLiteral(":  ") + text);

    bool found = false;
    if (textEq(searchField, u"Description")) {
        // The date sort lines of every journal, in date order: the seconds key leads
        // each line, then the reference.
        // Only the rows whose description holds the text make lines.
        reportArray = QStringList{QString()};
        const auto holdsText = [&text](const TypedRow& row) {
            return row.description.contains(text, Qt::CaseInsensitive) || row.description.contains(u'\t');
        };
        for (JnlBox* list : {Cash, Sales, General, Purchases, Retail, Folios})
            reportArray.append(list->journal()->sortLines(SortKey::Date, holdsText));
        std::sort(reportArray.begin(), reportArray.end());
        QVector<ListRow> rows;
        for (const QString& line : std::as_const(reportArray)) {
            if (line.isEmpty() || !field(line, 4).contains(text, Qt::CaseInsensitive)) continue;
            ListRow row;
            row.cells = QStringList{field(line, 3), field(line, 4), field(line, 2), field(line, 5),
                                    field(line, 6), field(line, 7), field(line, 8), field(line, 9)};
            rows.append(std::move(row));
        }
        found = !rows.isEmpty();
        report->ReportList->model()->replaceAll(std::move(rows));
    }
    if (QueryDialog* query = QueryDialog::existing()) query->close();
    if (found) {
        report->cashTotal();
        report->StaticText2->setText(field(entityData, 1));
        report->show();
        report->raise();
    } else {
        ReportError::instance()->Show();
    }
    reportArray = QStringList{QString()};
}
