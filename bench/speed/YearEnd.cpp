// The year-end close on the open generated book: both years' books worked out, then each
// written into a new company file, with the peak memory of the close. The open book gets
// a year of paychecks for it, taken off again afterwards, so the other steps find it as
// it was; the close itself leaves the open book alone, as it does for the user.

#include "book/YearEnd.h"
#include "SpeedFigures.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "ledger/LedgerWindow.h"
#include "storage/BookWriter.h"

#include <QTemporaryDir>

namespace {

// The close of 1,000,000 rows on the machine that set the targets: within 3 s, where the
// plain read of that book took ten times the 0.12 s of the 100,000-row book's, and
// within 600 MB at its peak, the open book included.
constexpr double CloseAgainstRead = 2.5;
constexpr double CloseMegabytes = 600;

} // namespace

KESTOL_SPEED_STEP([](LedgerWindow& main, int rows) {
    const bool small = rows <= 100000;
    Book& book = main.book();
    const bool changed = main.Changed;
    const int paychecksBefore = book.PayJnl->rowCount();
    // Two paychecks a week for two years.
    for (int week = 0; week < 104; ++week) {
        for (int n = 0; n < 2; ++n) {
            QStringList cells(Book::PayrollCells);
            cells[0] = shortDate(QDate(2023, 1, 6).addDays(7 * week));
            cells[1] = n == 0 ? QStringLiteral("Pat Example") : QStringLiteral("Lee Example");
            cells[2] = QString::number(5000 + 2 * week + n);
            cells[4] = QStringLiteral("1000.00");
            book.PayJnl->appendRow(ListRow{cells, false});
        }
    }
    const ClosingAccounts accounts = ClosingAccounts({"301", "Owner's Capital", "120", "201"});
    std::unique_ptr<Book> newYear;
    YearJournals priorJournals;
    // The books of a run before go first: the peak is that of one close beside the open
    // book, as the user's close has it.
    resetPeakMemory();
    QList<Figure> figures{timedFigure(
        QStringLiteral("year-end close (both books)"), small ? 0.5 : 0,
        [&] {
            YearEndClose close = closeYear(book, QDate(2024, 1, 1), accounts);
            newYear = bookOfYear(book, std::move(close.newYearBook));
            priorJournals = std::move(close.priorYearBook);
        },
        3,
        [&] {
            newYear.reset();
            priorJournals = YearJournals();
        })};
    if (!small) figures.last().ratioTarget = CloseAgainstRead;
    QTemporaryDir dir;
    QString error;
    int unwritten = 0;
    const QString settings = main.changeWindowSettings();
    figures.append(timedFigure(
        QStringLiteral("year-end new-year file"), 0,
        [&] {
            unwritten += !storage::writeBookFile(*newYear, dir.filePath(QStringLiteral("NewYear.ldg")),
                                                 settings, QString(), &error);
        },
        3, {}, Against::Copy));
    // The prior year's book is made of its rows once the new-year book is written and
    // gone, as the close makes it: its making counts with the close.
    newYear.reset();
    std::unique_ptr<Book> priorYear;
    double makingWall = 0;
    figures.first().value +=
        seconds([&] { priorYear = bookOfYear(book, std::move(priorJournals)); }, &makingWall);
    figures.first().wall += makingWall;
    figures.append(timedFigure(
        QStringLiteral("year-end prior-year file"), 0,
        [&] {
            unwritten += !storage::writeBookFile(*priorYear, dir.filePath(QStringLiteral("PriorYear.ldg")),
                                                 settings, QString(), &error);
        },
        3, {}, Against::Copy));
    // Each writes a company file: judged against the plain copy of the open book's, as the
    // saves are.
    for (qsizetype i = 1; i < figures.size(); ++i)
        figures[i].ratioTarget = small ? SaveAgainstCopy : 0;
    figures.append(
        {QStringLiteral("year-end close, peak memory"), peakMegabytes(), small ? 0 : CloseMegabytes, "MB"});
    if (unwritten > 0) figures.append(failedStep(QStringLiteral("year-end files not written")));
    book.PayJnl->removeRowsFrom(paychecksBefore);
    main.Changed = changed;
    return figures;
});
