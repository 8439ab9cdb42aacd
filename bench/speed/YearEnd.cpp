// The year-end close on the open generated book: both years' books worked out, then each
// written into a new company file. It runs on a copy of the book with a year of
// paychecks added, so the open book is left as the other steps find it.

#include "book/YearEnd.h"
#include "SpeedFigures.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "ledger/LedgerWindow.h"
#include "storage/BookIO.h"

#include <QTemporaryDir>

KESTOL_SPEED_STEP([](LedgerWindow& main, int rows) {
    const bool small = rows <= 100000;
    Book book;
    book.copyFrom(main.book());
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
    std::unique_ptr<Book> priorYear;
    QList<Figure> figures{timedFigure(
        QStringLiteral("year-end close (both books)"), small ? 0.5 : 0,
        [&] {
            const YearEndClose close = closeYear(book, QDate(2024, 1, 1), accounts);
            newYear = bookOfYear(book, close.newYearBook);
            priorYear = bookOfYear(book, close.priorYearBook);
        },
        3)};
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
    if (unwritten > 0) figures.append(failedStep(QStringLiteral("year-end files not written")));
    return figures;
});
