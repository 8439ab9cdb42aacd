// The year's account detail of a book whose bank journal holds every row of it, all of
// them dated in the year, so that the detail lists each one: from the main window's call
// to the filled and shown report window, with the peak memory. For it the open book's
// rows are moved, not copied, into its bank journal and dated through 2024, so the
// process holds a book of as many rows as before; they go back where they were after.

#include "SpeedFigures.h"
#include "book/Book.h"
#include "book/LedgerQuery.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportWindow.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QCoreApplication>
#include <QHash>
#include <limits>
#include <vector>

namespace {

// The detail of 1,000,000 rows on the machine that set the targets: within a second,
// where the plain read of the book took ten times the 0.12 s of the 100,000-row book's,
// and within 600 MB at its peak.
constexpr double DetailAgainstRead = 0.83;
constexpr double DetailMegabytes = 600;

QList<Figure> bankDetail(LedgerWindow& main, int) {
    Book& book = main.book();
    const bool changed = main.Changed;
    const int year = main.selectedYear;
    main.selectedYear = 2024;

    // Every journal's rows into the bank journal, each dated on a day of 2024 in turn;
    // how many rows each journal had, where they stood in the file and their dates kept
    // aside, in a few bytes a row.
    struct Aside {
        Journal* journal;
        std::size_t count;
        RowMarks marks;
    };
    std::vector<Aside> aside;
    // A row's day, its seconds key the day's as the reading makes it; the others apart.
    std::vector<qint32> days;
    QHash<std::size_t, std::pair<qint64, qint64>> otherDates;
    TypedRows bank;
    std::size_t total = 0;
    for (Journal* journal : book.journals())
        total += std::size_t(journal->rowCount());
    bank.reserve(total);
    days.reserve(total);
    const qint64 first = QDate(2024, 1, 1).toJulianDay();
    for (Journal* journal : book.journals()) {
        aside.push_back({journal, std::size_t(journal->rowCount()), journal->fileRows()});
        for (TypedRow& row : journal->takeTypedRows()) {
            const bool plain = row.day != TypedRow::NoDay && row.seconds == row.day * 86400 &&
                               row.day < std::numeric_limits<qint32>::max();
            if (!plain) otherDates.insert(days.size(), {row.day, row.seconds});
            days.push_back(plain ? qint32(row.day) : 0);
            if (!(row.kept & (TypedRow::KeptDate | TypedRow::KeptSeconds))) {
                row.day = first + qint64(bank.size() % 366);
                row.seconds = row.day * 86400;
            }
            bank.push_back(std::move(row));
        }
    }
    book.Cash->replaceAllTyped(std::move(bank));
    QCoreApplication::processEvents();

    resetPeakMemory();
    const DateSpan wholeYear{QDate(2024, 1, 1), QDate(2024, 12, 31)};
    Figure detail = timedFigure(
        QStringLiteral("account detail (year), a bank journal of %1 rows").arg(groupedCount(qint64(total))),
        0, [&] { main.extractReport(QStringLiteral("Date"), QStringLiteral("All"), wholeYear); }, 3);
    ReportWindow* window = ReportWindow::existing();
    const qsizetype listed = window && window->isVisible() ? window->ReportList->rowCount() : 0;
    detail.name += QStringLiteral(" (%1 listed)").arg(groupedCount(listed));
    QList<Figure> figures{detail};
    figures.append({QStringLiteral("  its peak memory"), peakMegabytes(), 0, "MB"});
    // The targets are set for the detail that lists 1,000,000 rows.
    if (total >= 1000000) {
        figures.first().ratioTarget = DetailAgainstRead;
        figures.last().target = DetailMegabytes;
    }
    // Each row listed, with the cash account's block and the totals lines besides.
    if (listed < qsizetype(total))
        figures.append(failedStep(
            QStringLiteral("the bank's account detail listed %1 of %2 rows").arg(listed).arg(qint64(total))));
    if (window) window->close();
    if (ReportError* notice = ReportError::existing()) notice->close();
    QCoreApplication::processEvents();

    // The rows back into their journals, dated as they were.
    TypedRows all = book.Cash->takeTypedRows();
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].day = days[i];
        all[i].seconds = all[i].day * 86400;
    }
    for (auto it = otherDates.cbegin(); it != otherDates.cend(); ++it)
        std::tie(all[it.key()].day, all[it.key()].seconds) = it.value();
    std::size_t at = 0;
    for (Aside& a : aside) {
        TypedRows rows(std::make_move_iterator(all.begin() + qsizetype(at)),
                       std::make_move_iterator(all.begin() + qsizetype(at + a.count)));
        at += a.count;
        a.journal->replaceAllTyped(std::move(rows));
        a.journal->fileRows() = std::move(a.marks);
    }
    main.selectedYear = year;
    main.Changed = changed;
    return figures;
}

} // namespace

KESTOL_SPEED_STEP(bankDetail);
