#pragma once

#include "LedgerFixture.h"

#include "accounts/Chart.h"
#include "book/DateText.h"
#include "ledger/PendingWindows.h"
#include "ui/ListBox.h"
#include "ui/UpDownArrows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// The tool-strip controls a test needs. The form builds them; where it has not (yet),
// plain stand-ins take their place, the side bar with the journal switch the commands
// rely on (a chosen row shows its list alone).
inline void ensureFormControls(LedgerWindow* w) {
    QWidget* c = w->content();
    if (!w->SideBar) {
        auto* bar = new QTreeWidget(c);
        bar->setObjectName(QStringLiteral("SideBar"));
        bar->setColumnCount(2);
        bar->setHeaderHidden(true);
        bar->setColumnHidden(1, true);
        for (const char* text : {"JOURNALS", "Bank Account", "General Journal", "Invoices / Credit Sales",
                                 "Cash Sales / Received", "Purchases Journal", "Payroll Journal",
                                 "Folios / Quotations", "NAMES", "QUERIES"})
            new QTreeWidgetItem(bar, QStringList{QString::fromLatin1(text)});
        QObject::connect(bar, &QTreeWidget::currentItemChanged, w, [w, bar](QTreeWidgetItem* item) {
            const int row = bar->indexOfTopLevelItem(item);
            static const char* const lists[] = {"Cash",      "General", "Sales", "Retail",
                                                "Purchases", "PayJnl",  "Folios"};
            if (row < 1 || row > 7) return;
            for (ListBox* list : std::initializer_list<ListBox*>{w->Cash, w->General, w->Sales, w->Retail,
                                                                 w->Purchases, w->PayJnl, w->Folios})
                list->setVisible(list->objectName() == QLatin1String(lists[row - 1]));
            w->currentJournal = QString::fromLatin1(lists[row - 1]);
        });
        w->SideBar = bar;
    }
    if (!w->SearchText) {
        w->SearchText = new QLineEdit(c);
        w->SearchText->setObjectName(QStringLiteral("SearchText"));
    }
    if (!w->UpDownArrows1) {
        w->UpDownArrows1 = new UpDownArrows(c);
        w->UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    }
    auto button = [c](QPushButton*& b, const char* name) {
        if (b) return;
        b = new QPushButton(c);
        b->setObjectName(QString::fromLatin1(name));
    };
    button(w->BevelButton1, "BevelButton1");
    button(w->BevelButton2, "BevelButton2");
    button(w->BevelButton3, "BevelButton3");
    button(w->ChartBtn, "ChartBtn");
    if (!w->BankButton) w->BankButton = new QCheckBox(c);
    if (!w->TheDot) w->TheDot = new QLabel(c);
    if (!w->ChecksToPrint) w->ChecksToPrint = new QLabel(c);
}

// A fresh main window with the controls above, the chart window closed and the pending
// slots empty.
inline LedgerWindow* freshCommandsWindow() {
    pendingWindows() = PendingWindows{};
    LedgerWindow* w = freshLedger();
    ensureFormControls(w);
    App* app = App::instance();
    app->newFlag = app->openFlag = app->dropFlag = false;
    app->stopClosing = false;
    app->quitRequested = false;
    app->currencySymbol = QStringLiteral("$ ");
    w->setChanged(false);
    return w;
}

// Shows one journal list alone, as the side bar does.
// Shows a journal the way the user does: by its side-bar row.
inline void showList(LedgerWindow* w, const QString& name) {
    const QStringList order{"Cash", "General", "Sales", "Retail", "Purchases", "PayJnl", "Folios"};
    w->SideBar->setCurrentItem(w->SideBar->topLevelItem(int(order.indexOf(name)) + 1));
}

// A journal row from its first cells; the seconds key follows the date.
inline void addJournalRow(JnlBox* list, QStringList cells, bool cleared = false) {
    while (cells.size() < list->cellCount())
        cells.append(QString());
    cells[JnlBox::Seconds] = secondsKey(parseDate(cells[JnlBox::Date]));
    list->addRow(cells, cleared);
}

inline void setChartRows(const QList<QStringList>& rows) {
    App::instance()->isChartOpen();
    ListBox* chart = Chart::instance()->AccountChart;
    chart->deleteAllRows();
    for (const QStringList& r : rows)
        chart->addRow(r, r.value(2) == u"Tx");
}

// A payroll row: date, name, ref, account; the other cells empty.
inline void addPayRow(LedgerWindow* w, const QString& date, const QString& name, const QString& ref,
                      const QString& account) {
    QStringList cells(26);
    cells[0] = date;
    cells[1] = name;
    cells[2] = ref;
    cells[3] = account;
    w->PayJnl->addRow(cells);
}
