#pragma once

#include "app/App.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/PeriodDialogs.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "support/StatementBook.h"
#include "ui/ColumnFit.h"
#include "ui/UpDownArrows.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QToolButton>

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

// Whether a list's cell shows a figure as the lists write amounts: a "$" and blanks or
// not, then the dollars (in groups of three between commas, or not grouped) and two
// decimals, a negative one after a minus or in parentheses. The rule is written out here,
// not asked of the program's own reader of typed figures, so a fault of that reader or a
// list writing its figures otherwise shows here rather than passing unseen.
inline bool showsFigure(const QString& text) {
    static const QRegularExpression figure(QStringLiteral(
        R"(^(?:\$\s*)?(?:-?(?:\d{1,3}(?:,\d{3})+|\d+)\.\d\d|\((?:\d{1,3}(?:,\d{3})+|\d+)\.\d\d\))$)"));
    return figure.match(text).hasMatch();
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
        // A name column keeps room for a figure that stands in it (an account's balance on
        // its totals row), and the header's least section.
        int least = std::max(columnfit::leastNameWidth(fm, head.horizontalAdvance(heading) + 16),
                             list->horizontalHeader()->minimumSectionSize());
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QString text = list->model()->index(r, c).data().toString();
            if (showsFigure(text)) least = std::max(least, fm.horizontalAdvance(text) + 12);
        }
        if (list->columnWidth(c) > least + 1)
            return QStringLiteral("column %1 is %2 wide in columns of %3 in a list of %4")
                .arg(c)
                .arg(list->columnWidth(c))
                .arg(columns)
                .arg(list->viewport()->width());
    }
    return {};
}

// Empty when the window stands inside the screen's available area, else where it stands.
inline QString inScreen(const QWidget* w) {
    const QRect area = w->screen()->availableGeometry();
    if (area.contains(w->frameGeometry())) return {};
    return QStringLiteral("%1 x %2 at (%3, %4) on %5 x %6")
        .arg(w->frameGeometry().width())
        .arg(w->frameGeometry().height())
        .arg(w->frameGeometry().x())
        .arg(w->frameGeometry().y())
        .arg(area.width())
        .arg(area.height());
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
