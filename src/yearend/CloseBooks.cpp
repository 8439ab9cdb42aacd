// Ledger > Year End...: the questions, the two new company files and the book the
// window keeps. The close itself is worked out in book/YearEnd.

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/Platform.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "book/YearEnd.h"
#include "book/Yield.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ledger/UnfinishedClose.h"
#include "storage/BookLock.h"
#include "storage/BookWriter.h"
#include "storage/BusyScope.h"
#include "storage/Database.h"
#include "storage/FileFacts.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/ProgressWindows.h"
#include "yearend/CloseYearDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <algorithm>
#include <climits>

namespace {

// The company file a year's book goes into, chosen in the save dialog with `name`
// proposed; empty when the user cancelled. A file in `taken` (the open book's own, or
// the other year's) is refused with `why`, and the dialog asked again.
QString chooseYearFile(QWidget* parent, const QString& name, const QStringList& taken, const QString& why) {
    for (;;) {
        const QString chosen = Platform::chooseSaveFileWithSuffix(parent, QStringLiteral("kestolDoc"), name,
                                                                  FileTypeGroup1::documentSuffix());
        if (chosen.isEmpty()) return QString();
        if (std::none_of(taken.begin(), taken.end(),
                         [&](const QString& t) { return bookfile::sameFile(t, chosen); }))
            return QDir::fromNativeSeparators(chosen);
        showNotice(QStringLiteral("This file cannot take the book."), why);
    }
}

// The close's progress under the progress setting: the rows gone through on the bar.
class ProgressShown {
  public:
    explicit ProgressShown(qsizetype rows) : m_active(App::instance()->progressFlag) {
        if (!m_active) return;
        Progress* p = Progress::instance();
        p->StaticText1->setText(QStringLiteral("Sorting transactions for the closing entry..."));
        p->StaticText2->setText(processingText(rows));
        p->ProgressBar1->setMaximum(int(std::min<qsizetype>(std::max<qsizetype>(rows, 1), INT_MAX)));
        p->Show();
        p->StaticText1->setText(QStringLiteral("Selecting transactions for the closing entry..."));
        p->refreshNow();
    }
    ~ProgressShown() {
        if (m_active) Progress::closeIfOpen();
    }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

    void reached(qsizetype rows) {
        if (m_active) Progress::instance()->ProgressBar1->setValue(int(std::min<qsizetype>(rows, INT_MAX)));
        yieldToEvents();
    }

  private:
    bool m_active;
};

void closeBooks(LedgerWindow& main) {
    if (bookfile::BusyScope::active()) return;

    // The close starts from the book as its file holds it, so each step can be undone by
    // leaving that file alone.
    if (main.Changed || main.Document.isEmpty()) {
        if (!textEq(SaveChanges::ask(main.windowTitle(), QStringLiteral(" before continuing?"), false),
                    u"Save"))
            return;
        main.SaveFile(main.windowTitle(), false);
        if (main.Changed || main.Document.isEmpty()) return;
    }

    CloseYearDialog* dialog = CloseYearDialog::instance();
    // The new year begins the day after the book's working year, whenever the close is
    // made (a close in December of that year as on the first days of the next).
    QDate proposed(main.workingYear() + 1, 1, 1);
    if (const QDate typed = dialog->newYear(); typed.isValid()) proposed = typed;
    dialog->EditField1->setText(shortDate(proposed));
    QPointer<CloseYearDialog> guard(dialog);
    dialog->ShowModal();
    if (!guard) return;
    if (!textEq(dialog->ButtonPressed, u"OK")) {
        dialog->close();
        return;
    }
    const QDate newYear = dialog->newYear();
    const ClosingAccounts accounts{dialog->AccountField->text().trimmed(), dialog->capitalTitle(),
                                   field(main.InvoiceAccts, 2), field(main.PurchaseAccts, 2)};
    dialog->close();

    bookfile::BusyScope busy;
    // Both years' rows are worked out before anything is written. The prior year's book
    // is made of its rows once the new-year book is written and gone: each book holds a
    // copy of the open book's folios and setup, and only one of them stands beside the
    // open book at a time.
    std::unique_ptr<Book> newYearBook, priorYearBook;
    YearJournals priorYear;
    {
        qsizetype rows = 0;
        for (const Journal* j : {main.book().Cash, main.book().Sales, main.book().General,
                                 main.book().Purchases, main.book().Retail})
            rows += j->rowCount();
        ProgressShown progress(rows);
        YearEndClose close = ::closeYear(main.book(), newYear, accounts,
                                         [&progress](qsizetype done) { progress.reached(done); });
        newYearBook = bookOfYear(main.book(), std::move(close.newYearBook));
        priorYear = std::move(close.priorYearBook);
    }

    const QString name = bookfile::displayName(main.Document);
    const QString layout = main.changeWindowSettings();
    QString error;
    const QString newYearFile = chooseYearFile(
        &main, name + QStringLiteral(" NewYear"), {main.Document},
        QStringLiteral("It is the open book's own file, which the close leaves as it is. Choose another "
                       "file for the new-year book."));
    if (newYearFile.isEmpty()) return;
    // Noted as each step begins and ends, for a close the program does not live to end:
    // the next opening of this book tells where it stopped. A close that tells the user
    // why it stops forgets it.
    UnfinishedClose note;
    note.book = main.Document;
    note.newYear = newYearFile;
    note.newYearStep = UnfinishedClose::Step::Begun;
    if (const QString why = note.keep(); !why.isEmpty())
        showNotice(QStringLiteral("The close could not be noted as begun."), why);
    struct Forget {
        QString book;
        ~Forget() { UnfinishedClose::forget(book); }
    } forget{main.Document};
    // What a failed write says of this book's file: checked first.
    auto thisBook = [&main](const QString& before) {
        const QString file = main.fileAfterFailure(true);
        return main.fileDoubt.isEmpty() ? before + QStringLiteral(" This book and its file are as they were.")
                                        : before + u' ' + file;
    };
    if (!storage::writeBookFile(*newYearBook, newYearFile, layout, main.password, &error)) {
        showNotice(QStringLiteral("The new-year book was not saved. ") + error,
                   thisBook(QStringLiteral("Nothing was written.")));
        return;
    }

    newYearBook.reset();
    priorYearBook = bookOfYear(main.book(), std::move(priorYear));

    note.newYearStep = UnfinishedClose::Step::Written;
    note.keep();
    const QString savedAs = QStringLiteral("The new-year book was saved as \"") +
                            QDir::toNativeSeparators(newYearFile) + QStringLiteral("\".");
    const QString whereNewYearWent = savedAs + QStringLiteral(" This book and its file are as they were.");
    const QString priorYearFile = chooseYearFile(
        &main, name + QStringLiteral(" PriorYear"), {newYearFile},
        QStringLiteral(
            "It holds the new-year book just saved. Choose another file for the prior-year book."));
    if (priorYearFile.isEmpty()) {
        showNotice(QStringLiteral("The prior-year book was not saved."), whereNewYearWent);
        return;
    }
    note.priorYear = priorYearFile;
    note.priorYearStep = UnfinishedClose::Step::Begun;
    note.keep();
    security::SecretBytes priorYearKey;
    Database::Contents written;
    // The window's lock is taken on the prior year's new file before it takes its name:
    // no other copy of the program takes the book the window goes on with, even where
    // that file replaces the book's own.
    std::shared_ptr<booklock::BookLock> lock;
    if (!storage::writeBookFile(*priorYearBook, priorYearFile, layout, main.password, &error, &priorYearKey,
                                &written, QByteArray(), &lock)) {
        showNotice(QStringLiteral("The prior-year book was not saved. ") + error, thisBook(savedAs));
        return;
    }

    // Both files are written: the window goes on with the prior-year book, on its file.
    // Its rows are taken, not copied: the open book and the prior year would otherwise be
    // held at once beside a copy of it.
    main.book().takeFrom(*priorYearBook);
    main.attachFile(priorYearFile, priorYearKey);
    main.ledger->setContents(std::move(written));
    main.setChanged(false);
    main.selectedYear = newYear.addDays(-1).year();
    main.cashTotal();
}
} // namespace

void installYearEnd() {
    pendingWindows().closeBooks = closeBooks;
}
