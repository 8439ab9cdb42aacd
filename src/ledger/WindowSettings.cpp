#include "ledger/WindowSettings.h"

#include "app/App.h"
#include "book/Money.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ui/ColumnFit.h"
#include "ui/ListBox.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <numeric>

QString columnWidthText(const QTableView* list) {
    QStringList widths;
    const int n = list->model() ? list->model()->columnCount() : 0;
    for (int c = 0; c < n; ++c)
        widths.append(QString::number(list->isColumnHidden(c) ? 0 : list->columnWidth(c)));
    return widths.join(u',');
}

void applyColumnWidthText(QTableView* list, const QString& text) {
    const QStringList fields = text.split(u',');
    const int n = list->model() ? list->model()->columnCount() : 0;
    // Widths are pixels ("80,200") or per cents of the list's width ("12%,30%").
    const bool perCent = text.contains(u'%');
    QList<int> values;
    for (int c = 0; c < n && c < fields.size(); ++c) {
        QString w = fields.at(c).trimmed();
        if (w.endsWith(u'%')) w.chop(1);
        values.append(std::max(0, qRound(w.toDouble())));
    }
    for (int c = 0; c < values.size(); ++c) {
        const int v = values.at(c);
        list->setColumnHidden(c, v <= 0);
        if (v > 0) list->setColumnWidth(c, perCent ? std::max(1, list->viewport()->width() * v / 100) : v);
    }
    // A journal list keeps per-cent widths as shares of its width and pixel widths as
    // they are, so the columns read back the same whatever the window's size.
    if (auto* journal = qobject_cast<JnlBox*>(list)) {
        const QList<int> shown = values.mid(0, JnlBox::Seconds);
        if (std::accumulate(shown.begin(), shown.end(), 0) <= 0) return;
        if (perCent)
            journal->setColumnShares(shown);
        else
            journal->setColumnPixels(shown);
    }
}

void setListRowHeight(QTableView* list, int height) {
    // The header would keep rows at least as tall as its own font asks for. Each change
    // goes through every row of the list: a journal of many rows takes one only when its
    // height changes.
    QHeaderView* rows = list->verticalHeader();
    if (rows->minimumSectionSize() != height) rows->setMinimumSectionSize(height);
    if (rows->defaultSectionSize() != height) rows->setDefaultSectionSize(height);
}

void setListTextSize(QTableView* list, int size) {
    // The headings take the size first: a list that is hidden does not hand its font on
    // to them, and its columns are measured again when its own font changes.
    QFont heading = list->horizontalHeader()->font();
    heading.setPointSize(size);
    list->horizontalHeader()->setFont(heading);
    QFont f = list->font();
    f.setPointSize(size);
    list->setFont(f);
    setListRowHeight(list, listRowHeight(size));
}

int listFontSize(const QWidget* list) {
    const int size = list->font().pointSize();
    return size > 0 ? size : 0;
}

QString LedgerWindow::changeWindowSettings() const {
    int size = 0;
    for (const QWidget* list :
         std::initializer_list<const QWidget*>{Cash, Sales, General, Purchases, PayJnl, Retail, Folios})
        if (list->isVisibleTo(this)) size = listFontSize(list);
    if (size == 0) size = 12;
    const auto* sideBar = findChild<QWidget*>(QStringLiteral("SideBar"));
    Cash->settleColumns();
    const QStringList fields{QString::number(width()),
                             QString::number(height()),
                             columnWidthText(Cash),
                             QString::number(size),
                             height() > 400 ? QString::number(height()) : QStringLiteral("400"),
                             sideBar ? QString::number(sideBar->width()) : QString(),
                             QString::number(Cash->width()),
                             QString::number(x()),
                             QString::number(y())};
    return fields.join(u'\t');
}

void LedgerWindow::setListboxTextSizes(int size) {
    // The message dialogs follow the lists' size.
    setChosenTextSize(size);
    for (ListBox* list :
         std::initializer_list<ListBox*>{Cash, Sales, General, Purchases, PayJnl, Retail, Folios})
        setListTextSize(list, size);
    if (SideBar) {
        QFont f = SideBar->font();
        f.setPointSize(size);
        SideBar->setFont(f);
        for (QTreeWidgetItemIterator it(SideBar); *it; ++it)
            (*it)->setSizeHint(0, QSize(-1, size + 8));
        fitSideBar(true);
        fitSideBarRows();
    }
    // A chart window made later takes the journals' size as it is made.
    if (chartWindow().isOpen()) setListTextSize(chartWindow().list(), size);
    // A larger text widens the window for the journals' figures, as far as the screen
    // allows; a window already wide enough keeps its width.
    if (isVisible()) widenForJournal(false);
}

void LedgerWindow::fitSideBar(bool widen) {
    // A larger text widens the side bar so the journal names stay whole, as far as the
    // journals' figures leave room on the screen: where they need it, the side bar
    // narrows for them, its longer names broken onto two lines, but never so far that
    // a name is cut: a journal is chosen by its name.
    const int needed = std::min(sideBarNeededWidth(), int(SideBarMaxWidth));
    const int least = std::min(sideBarNeededWidth(true), int(SideBarMaxWidth));
    const int room = std::max({int(SideBarMinWidth), least, sideBarRoom()});
    if (widen && SideBar->width() < needed && SideBar->width() < room)
        placeSideBarEdge(std::min(needed, room));
    else if (SideBar->width() > room)
        placeSideBarEdge(room);
}

void LedgerWindow::widenForJournal(bool typical) {
    int columns = 0;
    const JnlBox* widest = nullptr;
    for (JnlBox* list : journals()) {
        int need = 0;
        if (typical) {
            need = list->typicalWidth();
        } else {
            for (int c = 0; c < JnlBox::Seconds; ++c)
                if (!list->isColumnHidden(c)) need += list->neededWidth(c);
        }
        if (need > columns || !widest) {
            columns = std::max(columns, need);
            widest = list;
        }
    }
    // The lists lie in one place, so the visible one measures the room they all have.
    const JnlBox* shown = nullptr;
    for (JnlBox* list : journals())
        if (list->isVisibleTo(this)) shown = list;
    if (widest) columnfit::widen(this, shown ? shown : widest, columns);
}

bool LedgerWindow::remembersView() const {
    const App* app = App::instance();
    return !app || app->rememberView;
}

void LedgerWindow::chartEditor() {
    ListBox* chart = chartWindow().list();
    if (!windowSettings.isEmpty()) {
        const int size = book().listTextSize();
        if (size > 0) {
            QFont f = chart->font();
            f.setPointSize(size);
            chart->setFont(f);
        }
    }
    chartWindow().show();
}
