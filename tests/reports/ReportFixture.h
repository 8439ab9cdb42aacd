#pragma once

#include "app/App.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/PeriodDialogs.h"
#include "reports/StatementFigures.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/ColumnFit.h"
#include "ui/UpDownArrows.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// One journal row of a small book: its list, date, description, account, debit, credit,
// journal code and title.
struct BookRow {
    const char* list; // "Cash", "Sales", "General", "Purchases", "Retail", "Folios"
    const char* date;
    const char* description;
    const char* account;
    const char* debit;
    const char* credit;
    const char* journal;
    const char* title;
};
using RowBook = QList<BookRow>;

// The sort line the journals make of a row (account order).
inline QString sortLineOf(const BookRow& r) {
    const QString date = QString::fromUtf8(r.date);
    return QStringList{QString::fromUtf8(r.account),
                       secondsKey(parseDate(date)),
                       QStringLiteral("R1"),
                       date,
                       QString::fromUtf8(r.description),
                       QString::fromUtf8(r.debit),
                       QString::fromUtf8(r.credit),
                       QString::fromUtf8(r.journal),
                       QString::fromUtf8(r.title),
                       QString(),
                       QString(),
                       QString(),
                       QString(),
                       QStringLiteral("false"),
                       QString()}
        .join(u'\t');
}

// The sort lines of a book, as the journals hand them over (not yet sorted); Folios rows
// take no part in the statements.
inline QStringList sortLinesOf(const RowBook& book) {
    QStringList lines;
    for (const BookRow& r : book)
        if (qstrcmp(r.list, "Folios") != 0) lines.append(sortLineOf(r));
    return lines;
}

// The sort lines of the bank journal's rows (`bank`), or of the other journals' rows.
inline QStringList sortLinesOf(const RowBook& book, bool bank) {
    RowBook part;
    for (const BookRow& r : book)
        if ((qstrcmp(r.list, "Cash") == 0) == bank) part.append(r);
    return sortLinesOf(part);
}

// The balance sheet of a book's sort lines, the bank's apart.
inline BalanceSheet balanceSheetOfLines(const RowBook& book, int month, int year,
                                        const QString& currency = QStringLiteral("$ ")) {
    return balanceSheetFigures(sortLinesOf(book, true), sortLinesOf(book, false), month, year, currency);
}

// A row as "cell0|cell1|cell2|cell3|cell4", trailing empty cells dropped.
inline QString joinedRow(const QStringList& cells) {
    QStringList c = cells;
    while (!c.isEmpty() && c.last().isEmpty())
        c.removeLast();
    return c.join(u'|');
}

inline QStringList joinedRows(const QList<QStringList>& rows) {
    QStringList out;
    for (const QStringList& r : rows)
        out.append(joinedRow(r));
    return out;
}

// The book's journals holding the rows, as the journals' own cells (reference "R1").
inline void fillBook(Book& b, const RowBook& rows) {
    for (const BookRow& r : rows) {
        Journal* j = b.journal(QString::fromUtf8(r.list));
        QStringList cells(j->cellCount());
        cells[Journal::Date] = QString::fromUtf8(r.date);
        cells[Journal::Description] = QString::fromUtf8(r.description);
        cells[Journal::Ref] = QStringLiteral("R1");
        cells[Journal::Acct] = QString::fromUtf8(r.account);
        cells[Journal::Debit] = QString::fromUtf8(r.debit);
        cells[Journal::Credit] = QString::fromUtf8(r.credit);
        cells[Journal::Jnl] = QString::fromUtf8(r.journal);
        cells[Journal::Title] = QString::fromUtf8(r.title);
        cells[Journal::Seconds] = secondsKey(parseDate(cells[Journal::Date]));
        j->appendRow(ListRow{cells, false});
    }
}

// The journals the statements read, in the order the report windows give them.
inline StatementJournals statementJournals(const Book& b) {
    return {b.Cash, b.Sales, b.General, b.Purchases, b.Retail};
}

// A fresh main window (an empty book), the one before closed without questions.
inline LedgerWindow* freshBook() {
    LedgerWindow* main = freshMainWindow(true);
    App* app = App::instance();
    app->currencySymbol = QStringLiteral("$ ");
    app->progressFlag = false;
    return main;
}

// Puts a book's rows into the main window's journals.
inline void loadBook(LedgerWindow* main, const RowBook& book) {
    for (const BookRow& r : book) {
        JnlBox* list = main->journal(QString::fromUtf8(r.list));
        list->addEntry(
            QStringList{QString::fromUtf8(r.date), QString::fromUtf8(r.description), QStringLiteral("R1"),
                        QString::fromUtf8(r.account), QString::fromUtf8(r.debit), QString::fromUtf8(r.credit),
                        QStringLiteral("false"), QString::fromUtf8(r.journal), QString::fromUtf8(r.title)}
                .join(u'\t'));
    }
}

inline QStringList statementRows(Financials* f) {
    QStringList rows;
    for (int r = 0; r < f->Statement->rowCount(); ++r)
        rows.append(joinedRow(f->Statement->model()->row(r).cells));
    return rows;
}

// Empty when the list's columns show in its window without scrolling sideways, or when
// the window is as wide as the screen allows; else what is wrong.
inline QString columnsInView(const QWidget* window, const QTableView* list) {
    int columns = 0;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        if (!list->isColumnHidden(c)) columns += list->columnWidth(c);
    const int screen = window->screen()->availableGeometry().width();
    if (columns <= list->viewport()->width() || window->frameGeometry().width() >= screen) return {};
    return QStringLiteral("%1 wide columns in a list of %2 in a window of %3")
        .arg(columns)
        .arg(list->viewport()->width())
        .arg(window->width());
}

// Empty when the list scrolls sideways only because its figures and its names cut to their
// least width need more than it has: a name wider than its least while the columns pass
// the list's edge is named.
inline QString scrollsOnlyPastTheNames(const QTableView* list, const QList<int>& names) {
    int columns = 0;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        if (!list->isColumnHidden(c)) columns += list->columnWidth(c);
    if (columns <= list->viewport()->width()) return {};
    const QFontMetrics fm(list->font());
    const QFontMetrics head(list->horizontalHeader()->font());
    for (int c : names) {
        const QString heading = list->model()->headerData(c, Qt::Horizontal).toString();
        if (list->columnWidth(c) > columnfit::leastNameWidth(fm, head.horizontalAdvance(heading) + 16) + 1)
            return QStringLiteral("column %1 is %2 wide in columns of %3 in a list of %4")
                .arg(c)
                .arg(list->columnWidth(c))
                .arg(columns)
                .arg(list->viewport()->width());
    }
    return {};
}

// Watches which of the program's windows come up.
struct ShownWindows : QObject {
    QStringList names;
    QString progressText; // its lines and the bar's maximum when it came up
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            names.append(o->objectName());
            if (auto* p = qobject_cast<Progress*>(o))
                progressText = p->StaticText1->text() + u'|' + p->StaticText2->text() + u'|' +
                               QString::number(p->ProgressBar1->maximum());
        }
        return false;
    }
};

// Answers the next period dialog: "All" or a month, the cumulative box, then Report.
inline void answerPeriod(const QString& period, bool ytd = false, int yearSteps = 0) {
    whenModal([=](QWidget* w) {
        auto* d = qobject_cast<ReportDialog*>(w);
        QVERIFY(d);
        if (period != u"All") {
            d->setChoice(1);
            d->PopupMenu1->setCurrentText(period);
            d->YTDbox->setChecked(ytd);
        }
        for (int i = 0; i < std::abs(yearSteps); ++i)
            (yearSteps > 0 ? d->UpDownArrows1->upButton() : d->UpDownArrows1->downButton())->click();
        click(d, QStringLiteral("ReportButton"));
    });
}
