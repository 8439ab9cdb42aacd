/*
 * Looks up account titles in the chart's list and fills the side bar's NAMES heading with the
 * employees found in the payroll journal. The names are gathered afresh from the journal's rows at
 * each call, so no second list has to be kept in step with it. The account found with a name also
 * chooses the picture beside it.
 */
#include "ledger/Lookups.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "book/ItemDescription.h"
#include "book/Text.h"
#include "ledger/Commands.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ledger/WindowSettings.h"
#include "ui/ListBox.h"

#include <QSet>
#include <QTreeWidget>
#include <algorithm>

// ------------------------------------------------------------------ main window lookups

QString LedgerWindow::getAccountTitle(const QString& account, const QString& fallback) {
    // The chart window is made, hidden, when it is not open.
    if (App* app = App::instance()) app->isChartOpen();
    // The first row with the account wins, and its title is returned even when that cell is empty;
    // the fallback serves only an account that matches no row.
    const ListBox* chart = chartWindow().list();
    for (int r = 0; r < chart->rowCount(); ++r)
        if (textEq(chart->cell(r, 0), account)) return chart->cell(r, 1);
    return fallback;
}

QList<NameEntry> employeeNames(const ListBox& payJnl) {
    QList<NameEntry> names;
    QSet<QString> seen;
    for (int r = 0; r < payJnl.rowCount(); ++r) {
        const QString name = payJnl.cell(r, 1);
        if (name.isEmpty()) continue;
        // The first row of an employee gives the account.
        const QString key = name.toCaseFolded();
        // Case is folded for this test alone: after "Ann Lee", a later "ANN LEE" is skipped and
        // the first spelling stays.
        if (seen.contains(key)) continue;
        seen.insert(key);
        names.append(NameEntry{name, payJnl.cell(r, 3)});
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const NameEntry& a, const NameEntry& b) { return textLess(a.name, b.name); });
    return names;
}

void LedgerWindow::getEmployeeNames() {
    if (!SideBar) return;
    QTreeWidgetItem* heading = nullptr;
    for (int i = 0; i < SideBar->topLevelItemCount() && !heading; ++i)
        if (SideBar->topLevelItem(i)->text(0) == u"NAMES") heading = SideBar->topLevelItem(i);
    if (!heading) return;
    const int rowHeight = listFontSize(SideBar) > 0 ? listFontSize(SideBar) + 8 : -1;
    for (const NameEntry& e : employeeNames(*PayJnl)) {
        auto* row = new QTreeWidgetItem(heading, QStringList{e.name, e.account});
        if (const QIcon* picture = getCicn(e.account)) row->setIcon(0, *picture);
        if (rowHeight > 0) row->setSizeHint(0, QSize(-1, rowHeight));
    }
}

const QIcon* LedgerWindow::getCicn(const QString& account) {
    return personPicture(account);
}
