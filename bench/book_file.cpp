// Opens and saves a generated book of 100,000 journal rows and prints the timings;
// fails when a row is lost on the way.
//   bench_book_file [rows]      bench_book_file --smoke

#include "BenchSupport.h"
#include "app/App.h"
#include "app/Platform.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "storage/BookRead.h"
#include "storage/BookWriter.h"
#include "storage/Database.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Spreads `rows` made-up rows over the six journals, the same ones on every run, so that timings
// can be compared. Sixty rows share a day: the last of 100,000 falls 1,666 days after the first.
void fill(LedgerWindow* w, int rows) {
    const QList<JnlBox*> lists{w->Cash, w->General, w->Sales, w->Purchases, w->Retail, w->Folios};
    QDate day(2020, 1, 1);
    for (int i = 0; i < rows; ++i) {
        // Every sixth row goes to Cash, the others by i % 5 to the remaining five: row 6 lands in
        // Cash, row 7 at index 3, Purchases.
        JnlBox* list = lists[i % 6 == 0 ? 0 : (i % 5) + 1];
        const QDate d = day.addDays(i / 60);
        const bool item = list == w->Sales || list == w->Purchases || list == w->Retail;
        // The cells go by position, thirteen of them, and just one of the two amounts is filled:
        // row 7 reads "Product 7-1-17.50" with 1,007 cents in the first amount and the second
        // empty.
        QStringList cells{
            shortDate(d),
            item ? QStringLiteral("Product %1-%2-%3.50").arg(i % 400).arg(1 + i % 7).arg(10 + i % 90)
                 : QStringLiteral("Entry number %1").arg(i),
            QString::number(1000 + i),
            QString::number(100 + (i % 50) * 10),
            i % 2 ? journalAmount(Money::fromCents(1000 + i)) : QString(),
            i % 2 ? QString() : journalAmount(Money::fromCents(2000 + i)),
            list == w->Cash ? QStringLiteral("Bank") : list->objectName(),
            QStringLiteral("Account title"),
            secondsKey(d),
            QString(),
            QStringLiteral("memo"),
            QString(),
            QString()};
        if (list->isSales()) cells.append(QString());
        list->addRow(cells, i % 3 == 0);
    }
}
} // namespace

int main(int argc, char** argv) {
    // Comes before any window: it makes the application object and the temporary folder the book
    // is written to.
    BenchApp bench(argc, argv);
    // Only the size is taken; no time is judged here, with or without --smoke.
    const int rows = BenchRun::of(argc, argv, 100000).rows;
    const QString path = bench.path(QStringLiteral("Bench.ldg"));
    // Answers the file question with the one path, so no dialog waits for a user.
    Platform::setFileChooser([&](bool, const QString&, const QString&) { return path; });

    LedgerWindow* w = LedgerWindow::instance();
    fill(w, rows);

    QElapsedTimer t;
    t.start();
    w->SaveFile(w->windowTitle(), true);
    const qint64 saveNew = t.elapsed();

    t.restart();
    // No row was edited since the first save, so the mark is set by hand.
    w->Changed = true;
    w->SaveFile(w->windowTitle(), false);
    const qint64 saveInPlace = t.elapsed();

    bench.app->openFlag = true;
    bench.app->openData = path;
    w->Changed = false;
    w->close();
    // No event loop runs here, so deletions put off by the close are carried out now, before a
    // window is asked for again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LedgerWindow* opened = LedgerWindow::instance();
    // Started after the window is there, so the figure holds the opening alone.
    t.restart();
    opened->openFile();
    const qint64 open = t.elapsed();
    int loaded = 0;
    for (const JnlBox* j : opened->journals())
        loaded += j->rowCount();

    // The same file into a book and back, without any window.
    Book book;
    Database db;
    db.open(path);
    t.restart();
    QString error;
    const bool read = storage::readBook(db, book, &error);
    const qint64 readBook = t.elapsed();
    t.restart();
    const bool written = storage::writeBook(db, book, book.windowSettings, QString(), &error);
    const qint64 writeBook = t.elapsed();
    int inBook = 0;
    for (const Journal* j : book.journals())
        inBook += j->rowCount();

    std::printf("book of %d journal rows (%d loaded back)\n", rows, loaded);
    std::printf("save as new file: %lld ms\n", static_cast<long long>(saveNew));
    std::printf("save in place:    %lld ms\n", static_cast<long long>(saveInPlace));
    std::printf("open:             %lld ms\n", static_cast<long long>(open));
    std::printf("read into a book (storage only):  %lld ms\n", static_cast<long long>(readBook));
    std::printf("write the book (storage only):    %lld ms\n", static_cast<long long>(writeBook));
    if (!read || !written) std::printf("storage failed: %s\n", qPrintable(error));
    // Both row counts must match, through the window and through storage alone; slowness never
    // fails the run.
    return loaded == rows && inBook == rows && read && written ? 0 : 1;
}
