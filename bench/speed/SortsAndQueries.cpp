// The menu sorts and the ledger queries on the generated book: each sort of every journal
// in turn, a query of every field, and the account detail of a month and of the whole
// working year, each from the main window's call to the filled and shown report window;
// the year's account detail also with its peak memory. Each is timed on the book as it
// opened and on a book of a tenth of its rows (the first tenth of each journal, which
// the generator spreads over the same days, names and accounts), and its growth is the
// time on the book over the time on the tenth: 10 times the rows may take about 12 times
// as long, as a sort of plain keys does, and no more.

#include "SpeedFigures.h"
#include "book/Book.h"
#include "book/LedgerQuery.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportWindow.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <cstdio>
#include <numeric>

namespace {

// Ten times the rows in at most about this many times the time.
constexpr double GrowthTarget = 12.5;
// The year's account detail of 1,000,000 rows on the machine that set the targets: within
// a second, where the plain read of that book took ten times the 0.12 s of the
// 100,000-row book's, and within 600 MB at its peak.
constexpr double YearDetailAgainstRead = 0.83;
constexpr double YearDetailMegabytes = 600;

struct Query {
    const char* name;
    QString field;
    QString value;
    std::optional<DateSpan> range;
    double target; // in seconds at 100,000 rows
};

// The generated book's names: customers and products in the descriptions, nineteen
// accounts, one journal code per journal, fifty jobs.
const QList<Query>& queries() {
    static const QList<Query> all{
        {"query by description", QStringLiteral("Description"), QStringLiteral("Customer 12"), {}, 0.1},
        {"query by account", QStringLiteral("Account"), QStringLiteral("4000"), {}, 0.1},
        {"query by journal", QStringLiteral("Journal"), QStringLiteral("Bank"), {}, 0.1},
        {"query by memo or job", QStringLiteral("Memo/Job#"), QStringLiteral("Job 3"), {}, 0.1},
        {"account detail (month)", QStringLiteral("Date"), QStringLiteral("Mar"), {}, 0.1},
        {"account detail (year)", QStringLiteral("Date"), QStringLiteral("All"),
         DateSpan{QDate(2024, 1, 1), QDate(2024, 12, 31)}, 0.3},
    };
    return all;
}

using Sort = void (JnlBox::*)(SortMode);
const QList<std::pair<const char*, Sort>>& sorts() {
    static const QList<std::pair<const char*, Sort>> all{
        {"sort by date (every journal)", &JnlBox::sortByDate},
        {"sort by account (every journal)", &JnlBox::sortByAccount},
        {"sort by description (every journal)", &JnlBox::sortByDescription},
        {"sort by journal (every journal)", &JnlBox::sortByJournal},
    };
    return all;
}

// The rows the report window lists; 0 when it is not shown.
int listedRows() {
    ReportWindow* window = ReportWindow::existing();
    return window && window->isVisible() ? window->ReportList->rowCount() : 0;
}

// Each query timed on the book as it stands, with the rows it listed, which it keeps in
// `listed` for the book as it opened (`whole`, where the targets apply at 100,000 rows and
// the year's account detail gives its peak memory). On the tenth a query fails when it
// lists nothing where the book listed enough rows for a tenth of them to hold some; a
// name a few rows of a small book carry may well be missing from its tenth.
QList<Figure> timeQueries(LedgerWindow& main, int rows, const QString& suffix, bool whole,
                          QList<int>& listed) {
    const bool small = rows <= 100000;
    QList<Figure> figures;
    for (qsizetype k = 0; k < queries().size(); ++k) {
        const Query& q = queries()[k];
        const bool yearDetail = q.range && q.field == u"Date";
        if (yearDetail && whole) resetPeakMemory();
        Figure f = timedFigure(
            QLatin1String(q.name) + suffix, whole && small ? q.target : 0,
            [&] {
                if (q.range)
                    main.extractReport(q.field, q.value, *q.range);
                else
                    main.extractReport(q.field, q.value);
            },
            3);
        const int shown = listedRows();
        if (whole) listed.append(shown);
        if (yearDetail && whole && !small) f.ratioTarget = YearDetailAgainstRead;
        figures.append(f);
        if (yearDetail && whole)
            figures.append({QStringLiteral("account detail (year), peak memory"), peakMegabytes(),
                            small ? 0 : YearDetailMegabytes, "MB"});
        if (shown == 0 && (whole || listed.value(k) >= 100))
            figures.append(failedStep(QLatin1String(q.name) + suffix + QStringLiteral(": nothing listed")));
        else if (whole && small)
            std::printf("  (%s: %d rows listed)\n", q.name, shown);
    }
    if (ReportWindow* window = ReportWindow::existing()) window->close();
    if (ReportError* notice = ReportError::existing()) notice->close();
    return figures;
}

// Each menu sort of every journal in turn, summed: the whole book sorted, each run from
// the rows in the order `rows` gives them.
QList<Figure> timeSorts(LedgerWindow& main, const QList<TypedRows>& rows, const QString& suffix,
                        double target) {
    QList<Figure> figures;
    const QList<JnlBox*> lists = main.journals();
    for (const auto& [name, sort] : sorts()) {
        figures.append(timedFigure(
            QLatin1String(name) + suffix, target,
            [&, sort = sort] {
                for (JnlBox* list : lists)
                    (list->*sort)(SortMode::Menu);
            },
            3,
            [&] {
                for (qsizetype j = 0; j < lists.size(); ++j)
                    lists[j]->journal()->replaceAllTyped(TypedRows(rows[j]));
            }));
        const qsizetype sorted = std::accumulate(lists.begin(), lists.end(), qsizetype(0),
                                                 [](qsizetype n, JnlBox* l) { return n + l->rowCount(); });
        const qsizetype given =
            std::accumulate(rows.begin(), rows.end(), qsizetype(0),
                            [](qsizetype n, const TypedRows& r) { return n + qsizetype(r.size()); });
        if (sorted != given)
            figures.append(failedStep(QLatin1String(name) + suffix + QStringLiteral(": rows lost")));
    }
    return figures;
}

// The figures of the book, each followed by its figure on the tenth (named as it is with
// `suffix`) and by how many times as long it took as on the tenth.
QList<Figure> withGrowth(const QList<Figure>& whole, const QList<Figure>& tenth, const QString& suffix,
                         bool judged) {
    QList<Figure> figures;
    for (const Figure& w : whole) {
        figures.append(w);
        if (w.failed || QByteArrayView(w.unit) != "s") continue;
        for (Figure t : tenth) {
            if (t.name != w.name + suffix) continue;
            t.name = QStringLiteral("  on a tenth of the rows");
            figures.append(t);
            if (t.value > 0)
                figures.append({QStringLiteral("  times as long as on the tenth"), w.value / t.value,
                                judged ? GrowthTarget : 0, ""});
        }
    }
    for (const Figure& t : tenth)
        if (t.failed) figures.append(t);
    return figures;
}

QList<Figure> sortsAndQueries(LedgerWindow& main, int rows) {
    const bool small = rows <= 100000;
    const int year = main.selectedYear;
    const QStringList remembered = main.queryArray;
    const bool changed = main.Changed;
    main.selectedYear = 2024;
    const QList<JnlBox*> lists = main.journals();

    QList<int> listed;
    const QList<Figure> queried = timeQueries(main, rows, QString(), true, listed);
    // The rows as the book opened them, for every sort to start from and to put back.
    QList<TypedRows> opened;
    QList<TypedRows> tenths;
    for (JnlBox* list : lists) {
        opened.append(list->journal()->typedRows());
        const TypedRows& all = opened.last();
        tenths.append(TypedRows(all.begin(), all.begin() + qsizetype(all.size() / 10)));
    }
    const QList<Figure> sorted = timeSorts(main, opened, QString(), small ? 0.1 : 0);
    const QString ofATenth = QStringLiteral(", a tenth of the rows");
    const QList<Figure> tenthSorted = timeSorts(main, tenths, ofATenth, 0);
    for (qsizetype j = 0; j < lists.size(); ++j)
        lists[j]->journal()->replaceAllTyped(TypedRows(tenths[j]));
    const QList<Figure> tenthQueried = timeQueries(main, rows / 10, ofATenth, false, listed);
    for (qsizetype j = 0; j < lists.size(); ++j)
        lists[j]->journal()->replaceAllTyped(std::move(opened[j]));

    // The growth is judged where the tenth is a book of its own size, not one whose
    // figures are mostly fixed costs.
    const bool judged = rows >= 100000;
    const QList<Figure> figures = withGrowth(sorted, tenthSorted, ofATenth, judged) +
                                  withGrowth(queried, tenthQueried, ofATenth, judged);
    main.selectedYear = year;
    main.queryArray = remembered;
    main.Changed = changed;
    return figures;
}

KESTOL_SPEED_STEP(sortsAndQueries);

} // namespace
