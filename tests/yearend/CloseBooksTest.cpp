#include "app/App.h"
#include "app/Platform.h"
#include "book/BankReconcilement.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/StatementFigures.h"
#include "ledger/LedgerWindow.h"
#include "storage/BookFile.h"
#include "storage/BookRead.h"
#include "storage/Database.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "support/YearBook.h"
#include "support/copies/OtherProcesses.h"
#include "yearend/CloseYearDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QString CapitalTitle = QStringLiteral("Owner's Capital");

// The small business's year in the main window, with `more` rows, saved as "Shop.ldg" in
// `folder`.
LedgerWindow* shopOnFile(const QString& folder, const QString& password = {}, const QStringList& more = {}) {
    LedgerWindow* w = freshMainWindow(true);
    Book& b = w->book();
    putLines(b, smallBusinessYear() + more);
    putPaychecks(b);
    for (const auto& [account, title] :
         QList<std::pair<const char*, const char*>>{{"120", "Accounts Receivable"},
                                                    {"201", "Accounts Payable"},
                                                    {"301", "Owner's Capital"},
                                                    {"302", "Drawings"},
                                                    {"401", "Sales"},
                                                    {"510", "Purchases"},
                                                    {"610", "Rent"}})
        b.ensureAccount(QString::fromLatin1(account), QString::fromUtf8(title));
    b.InvoiceAccts = QStringLiteral("401\t120\t402");
    b.PurchaseAccts = QStringLiteral("510\t201");
    w->password = password;
    FileChooserStub chooser;
    chooser.queue(QDir(folder).filePath(QStringLiteral("Shop.ldg")));
    w->SaveFile(w->windowTitle(), true);
    return w;
}

// Answers the close dialog: the new-year date and the capital account chosen from its
// list. `proposed` gets the date the dialog came up with.
void answerCloseDialog(const QString& date, QString* proposed = nullptr) {
    whenModal([date, proposed](QWidget* w) {
        auto* d = qobject_cast<CloseYearDialog*>(w);
        QVERIFY(d);
        if (proposed) *proposed = d->EditField1->text();
        d->EditField1->setText(date);
        const int i = d->AcctSelect->findText(CapitalTitle);
        d->AcctSelect->setCurrentIndex(i);
        Q_EMIT d->AcctSelect->activated(i);
        click(w, QStringLiteral("OKButton"));
    });
}

// Closes the window's book on January 1, 2025 through Ledger > Year-End Close, the new
// year's book written to `newYearFile` and the prior year's to `priorYearFile`; true when
// the close ran and asked nothing more.
bool closeOnNewYearsDay(LedgerWindow* w, const QString& newYearFile, const QString& priorYearFile) {
    FileChooserStub chooser;
    chooser.queue(newYearFile);
    chooser.queue(priorYearFile);
    answerCloseDialog(QStringLiteral("1/1/2025"));
    return w->handleMenu(QStringLiteral("LedgerYearEnd")) && pendingModalActions() == 0;
}

// Answers the next notice, keeping its two lines.
void answerNotice(QStringList* lines) {
    whenModal([lines](QWidget* w) {
        *lines << labelText(w, QStringLiteral("StaticText1")) << labelText(w, QStringLiteral("StaticText2"));
        click(w, QStringLiteral("OKButton"));
    });
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every row of the book's journals and payroll journal as text.
QStringList rowsOf(const Book& b) {
    QStringList out;
    for (const Journal* j : b.journals())
        for (const ListRow& r : j->rows())
            out.append(j->name() + u'|' + r.cells.join(u'|') + (r.checked ? "|c" : ""));
    for (const ListRow& r : b.PayJnl->rows())
        out.append(QStringLiteral("Payroll|") + r.cells.join(u'|'));
    return out;
}

// The book in the company file at `path`.
std::unique_ptr<Book> readBookFile(const QString& path, const QString& password) {
    auto b = std::make_unique<Book>();
    Database db;
    QString error;
    if (bookfile::connectBook(db, path, password) != bookfile::Access::Readable ||
        !storage::readBook(db, *b, &error))
        return nullptr;
    return b;
}

// The reconcilement's balance per bank and its outstanding items.
QStringList reconciled(const Book& b) {
    QStringList out;
    for (const QStringList& row : reconcilement(b, QString()).rows)
        if (row.value(1) == u"Balance per Bank:" || !row.value(0).isEmpty())
            out.append(row.value(0) + u'|' + row.value(3) + row.value(4));
    return out;
}

BalanceSheet decemberSheet(const Book& b) {
    return balanceSheetFigures(*b.Cash, {b.Sales, b.General, b.Purchases, b.Retail}, 12, 2024,
                               QStringLiteral("$ "));
}
} // namespace

class CloseBooksTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() {
        clearModalActions();
        spin();
    }

    // Under a desktop's umask of 022, each of the close's files keeps the mode of the
    // file it replaces; a new name takes 0644.
    void theClosesFilesKeepTheModesOfTheFilesTheyReplace_data() {
        QTest::addColumn<int>("newYearMode"); // -1: a name not taken yet
        QTest::addColumn<int>("priorYearMode");
        QTest::newRow("two private files") << 0600 << 0600;
        QTest::newRow("two files the group reads") << 0640 << 0640;
        QTest::newRow("a private file and a new name") << 0600 << -1;
        QTest::newRow("two new names") << -1 << -1;
    }
    void theClosesFilesKeepTheModesOfTheFilesTheyReplace() {
        QFETCH(int, newYearMode);
        QFETCH(int, priorYearMode);
        TempAppData data;
        const UmaskScope desktop(022);
        LedgerWindow* w = shopOnFile(data.root());
        const QString newYearFile = data.path(QStringLiteral("Shop NewYear.ldg"));
        const QString priorYearFile = data.path(QStringLiteral("Shop PriorYear.ldg"));
        for (const auto& [file, mode] :
             {std::pair{newYearFile, newYearMode}, std::pair{priorYearFile, priorYearMode}}) {
            if (mode < 0) continue;
            QFile older(file);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("an older file");
            older.close();
            QVERIFY(older.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         (mode & 040 ? QFileDevice::ReadGroup : QFileDevice::Permissions())));
            QCOMPARE(fileMode(file), mode);
        }
        QVERIFY(closeOnNewYearsDay(w, newYearFile, priorYearFile));
        QVERIFY(readBookFile(newYearFile, QString()) && readBookFile(priorYearFile, QString()));
        QCOMPARE(fileMode(newYearFile), newYearMode < 0 ? 0644 : newYearMode);
        QCOMPARE(fileMode(priorYearFile), priorYearMode < 0 ? 0644 : priorYearMode);
    }

    // Through the close, the book the window goes on with stays held against other copies
    // of the program: the prior year's file from before it takes its name, also where it
    // replaces the book's own file. The new-year file, and a file the window left, are free.
    void theWindowsBookStaysHeldThroughTheClose_data() {
        QTest::addColumn<QString>("priorYearName");
        QTest::newRow("the prior year under a name of its own") << "Shop PriorYear.ldg";
        QTest::newRow("the prior year over the book's own file") << "Shop.ldg";
    }
    void theWindowsBookStaysHeldThroughTheClose() {
        QFETCH(QString, priorYearName);
        TempAppData data;
        LedgerWindow* w = shopOnFile(data.root());
        const QString shop = w->Document;
        const QString newYearFile = data.path(QStringLiteral("Shop NewYear.ldg"));
        const QString priorYearFile = data.path(priorYearName);
        QVERIFY(closeOnNewYearsDay(w, newYearFile, priorYearFile));
        QCOMPARE(w->Document, priorYearFile);
        const QString found = lockFromAnotherProcess(priorYearFile);
        QVERIFY2(
            found.startsWith(QStringLiteral("refused: \"%1\" is open in another copy of the program since ")
                                 .arg(priorYearName)),
            qPrintable(found));
        QCOMPARE(lockFromAnotherProcess(newYearFile), QStringLiteral("taken"));
        if (priorYearFile != shop) QCOMPARE(lockFromAnotherProcess(shop), QStringLiteral("taken"));
    }

    // A year closed from end to end, with and without a password: the two files are
    // named after the book, each holds its year, the balance sheets of December agree,
    // and the window goes on with the prior year on its file.
    void closingAYear_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain book") << "";
        QTest::newRow("protected book") << "Sesame";
    }
    void closingAYear() {
        QFETCH(QString, password);
        TempAppData data;
        LedgerWindow* w = shopOnFile(data.root(), password);
        const std::unique_ptr<Book> before = readBookFile(w->Document, password);
        QVERIFY(before);
        const QString newYearFile = data.path(QStringLiteral("Shop NewYear.ldg"));
        const QString priorYearFile = data.path(QStringLiteral("Shop PriorYear.ldg"));
        FileChooserStub chooser;
        chooser.queue(newYearFile);
        chooser.queue(priorYearFile);
        QString proposed;
        answerCloseDialog(QStringLiteral("1/1/2025"), &proposed);
        QVERIFY(w->handleMenu(QStringLiteral("LedgerYearEnd")));
        QCOMPARE(pendingModalActions(), 0);
        // The book's working year is that of its last bank row (1/3/2025).
        QCOMPARE(proposed, QStringLiteral("1/1/2026"));
        QCOMPARE(chooser.suggestedSeen, (QStringList{"Shop NewYear", "Shop PriorYear"}));
        QVERIFY(!CloseYearDialog::existing());

        // Each file opens only with the book's password.
        if (!password.isEmpty()) {
            Database db;
            QCOMPARE(bookfile::connectBook(db, newYearFile), bookfile::Access::NeedsPassword);
        }
        const std::unique_ptr<Book> newYear = readBookFile(newYearFile, password);
        const std::unique_ptr<Book> priorYear = readBookFile(priorYearFile, password);
        QVERIFY(newYear && priorYear);

        // The new year opens with the cleared balance, then the uncleared rows of the old
        // year and the rows of the new.
        QCOMPARE(newYear->Cash->cell(0, Journal::Description), QStringLiteral("Beginning Balance"));
        QCOMPARE(newYear->Cash->cell(0, Journal::Credit), QStringLiteral("4350.00"));
        QVERIFY(newYear->Cash->checked(0));
        QStringList refs;
        for (int r = 1; r < newYear->Cash->rowCount(); ++r)
            refs.append(newYear->Cash->cell(r, Journal::Ref));
        QCOMPARE(refs, (QStringList{"D4", "1002", "1003", "D5"}));
        QCOMPARE(newYear->General->cell(newYear->General->rowCount() - 1, Journal::Description),
                 QStringLiteral("Beginning Capital"));
        QCOMPARE(newYear->PayJnl->rowCount(), 2);
        // The new year's file keeps the largest invoice number its invoices go on from.
        QCOMPARE(newYear->InvoiceAccts, before->InvoiceAccts + QStringLiteral("\t\t\t\t\t\t\t3\t"));
        QCOMPARE(priorYear->InvoiceAccts, before->InvoiceAccts);
        // The prior year keeps every row to the closing date, cleared marks and all.
        QCOMPARE(priorYear->Cash->rowCount(), 6);
        QCOMPARE(priorYear->Cash->checked(0), true);
        QCOMPARE(priorYear->Cash->checked(3), false);
        QCOMPARE(priorYear->PayJnl->cell(0, 0), QStringLiteral("12/31/2024"));
        QCOMPARE(priorYear->PayJnl->cell(0, 24), QStringLiteral("24.00"));
        QCOMPARE(priorYear->PayJnl->cell(0, 25), QStringLiteral("18"));
        for (const Book* b : {newYear.get(), priorYear.get()}) {
            QCOMPARE(rowsOf(*b).filter(QStringLiteral("Folios|")),
                     rowsOf(*before).filter(QStringLiteral("Folios|")));
            QCOMPARE(b->chart->rowCount(), before->chart->rowCount());
            QCOMPARE(b->PurchaseAccts, before->PurchaseAccts);
        }

        // December's balance sheets agree, on the figures worked by hand.
        const BalanceSheet oldSheet = decemberSheet(*before);
        for (const Book* b : {newYear.get(), priorYear.get()}) {
            const BalanceSheet sheet = decemberSheet(*b);
            QCOMPARE(sheet.bankBalance, Money::fromCents(410000));
            QCOMPARE(sheet.totalAssets, Money::fromCents(438000));
            QCOMPARE(sheet.totalLiabilities, Money::fromCents(9000));
            QCOMPARE(sheet.liabilitiesAndCapital, Money::fromCents(438000));
            QCOMPARE(sheet.totalAssets, oldSheet.totalAssets);
            QCOMPARE(sheet.liabilitiesAndCapital, oldSheet.liabilitiesAndCapital);
        }
        // The new year's trial balance balances, to the closing date and over every row.
        for (const TrialPeriod& period : {TrialPeriod{12, true, 2024}, TrialPeriod{0, false, 0}}) {
            const TrialBalance trial = trialBalanceFigures(
                *newYear->Cash, {newYear->Sales, newYear->General, newYear->Purchases, newYear->Retail},
                period, QStringLiteral("$ "));
            QCOMPARE(trial.totalDebits, trial.totalCredits);
        }

        // The window holds the prior year, on its file, saved.
        QCOMPARE(rowsOf(w->book()), rowsOf(*priorYear));
        QCOMPARE(QFileInfo(w->Document), QFileInfo(priorYearFile));
        QCOMPARE(w->windowTitle(), QStringLiteral("Shop PriorYear"));
        QCOMPARE(w->selectedYear, 2024);
        QVERIFY(!w->Changed);
        QCOMPARE(w->password, password);

        // It saves on into that file, which then holds the book with the change.
        w->book().Cash->setCell(1, Journal::Description, QStringLiteral("Changed after the close"));
        w->setChanged();
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!w->Changed);
        const std::unique_ptr<Book> saved = readBookFile(priorYearFile, password);
        QVERIFY(saved);
        QCOMPARE(rowsOf(*saved), rowsOf(w->book()));
    }

    // A book that holds rows the entry windows now refuse, closed through the window:
    // bank rows on accounts of no class, a cleared deposit typed on the bank account and
    // Retail sales on the bank account as cash on hand. The new year opens with the
    // balance per bank the old reconcilement shows, keeps its outstanding items, and its
    // December balance sheet balances on the old bank figure.
    void closingABookWithRowsNowRefused() {
        TempAppData data;
        LedgerWindow* w =
            shopOnFile(data.root(), QString(),
                       {"Cash|11/2/2024|Check|1009|0500|88.01", "Cash|11/3/2024|Deposit|D9|0500||14.37||c",
                        "Cash|11/4/2024|Deposit|D10|101||1.88||c", "Retail|11/5/2024|Sale|R1|101|646.18",
                        "Retail|11/5/2024|Item-1-646.18|R1|401||646.18"});
        const std::unique_ptr<Book> before = readBookFile(w->Document, QString());
        QVERIFY(before);
        const QString newYearFile = data.path(QStringLiteral("Shop NewYear.ldg"));
        QVERIFY(closeOnNewYearsDay(w, newYearFile, data.path(QStringLiteral("Shop PriorYear.ldg"))));
        const std::unique_ptr<Book> newYear = readBookFile(newYearFile, QString());
        QVERIFY(newYear);

        // The cleared deposits on 0500 and 101 and the Retail sales count as the bank has
        // them: 4,350.00 + 14.37 + 646.18 on the closing date, and the same balance per
        // bank and outstanding items (the check on 0500 among them) in both books.
        QCOMPARE(newYear->Cash->cell(0, Journal::Credit), QStringLiteral("5010.55"));
        QStringList old = reconciled(*before);
        QStringList now = reconciled(*newYear);
        QCOMPARE(old.value(0), QStringLiteral("|3,810.55"));
        QVERIFY(old.contains(QStringLiteral("11/2/2024|88.01")));
        std::sort(old.begin(), old.end());
        std::sort(now.begin(), now.end());
        QCOMPARE(now, old);
        const BalanceSheet oldSheet = decemberSheet(*before);
        const BalanceSheet sheet = decemberSheet(*newYear);
        QCOMPARE(oldSheet.totalAssets, oldSheet.liabilitiesAndCapital);
        QCOMPARE(sheet.totalAssets, sheet.liabilitiesAndCapital);
        QCOMPARE(sheet.bankBalance, oldSheet.bankBalance);
        QCOMPARE(sheet.totalAssets, oldSheet.totalAssets);
        QCOMPARE(sheet.unclassed, QStringList{QStringLiteral("0500")});
    }

    // However the close stops before both books are written, the open book and its file
    // stay as they were; a stop after the new-year file says where that file went.
    void aCloseThatStopsChangesNothing_data() {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("notice");
        QTest::newRow("save question cancelled") << "prompt"
                                                 << "";
        QTest::newRow("close dialog cancelled") << "dialog"
                                                << "";
        QTest::newRow("close dialog's close box") << "close box"
                                                  << "";
        QTest::newRow("new-year file not chosen") << "new-year cancel"
                                                  << "";
        QTest::newRow("new-year file not written") << "new-year fails"
                                                   << "The new-year book was not saved. ";
        QTest::newRow("prior-year file not chosen") << "prior-year cancel"
                                                    << "The prior-year book was not saved.";
        QTest::newRow("prior-year file not written") << "prior-year fails"
                                                     << "The prior-year book was not saved. ";
    }
    void aCloseThatStopsChangesNothing() {
        QFETCH(QString, stop);
        QFETCH(QString, notice);
        TempAppData data;
        LedgerWindow* w = shopOnFile(data.root());
        const QString shop = w->Document;
        if (stop == u"prompt") w->setChanged(true);
        const bool changed = w->Changed;
        const QByteArray fileBefore = bytesOf(shop);
        const QStringList rowsBefore = rowsOf(w->book());
        const QString nowhere = data.path(QStringLiteral("gone/Shop.ldg"));
        const QString newYearFile = data.path(QStringLiteral("New.ldg"));

        FileChooserStub chooser;
        if (stop == u"prompt") {
            answerNext(QStringLiteral("Cancel"));
        } else if (stop == u"dialog" || stop == u"close box") {
            whenModal([stop](QWidget* d) {
                if (stop == u"dialog")
                    click(d, QStringLiteral("Cancel"));
                else
                    pressCloseBox(d);
            });
        } else {
            answerCloseDialog(QStringLiteral("1/1/2025"));
            if (stop == u"new-year fails") chooser.queue(nowhere);
            if (stop.startsWith(u"prior-year")) chooser.queue(newYearFile);
            if (stop == u"prior-year fails") chooser.queue(nowhere);
        }
        QStringList lines;
        if (!notice.isEmpty()) answerNotice(&lines);
        w->closeBooks();
        QCOMPARE(pendingModalActions(), 0);

        QCOMPARE(lines.value(0).left(notice.size()), notice);
        if (stop.startsWith(u"prior-year")) {
            QVERIFY2(lines.value(1).contains(QDir::toNativeSeparators(newYearFile)),
                     qPrintable(lines.value(1)));
            QVERIFY(readBookFile(newYearFile, QString()));
        }
        QCOMPARE(bytesOf(shop), fileBefore);
        QCOMPARE(rowsOf(w->book()), rowsBefore);
        QCOMPARE(w->Document, shop);
        QCOMPARE(w->windowTitle(), QStringLiteral("Shop"));
        QCOMPARE(w->Changed, changed);
        // Nothing else was left in the folder.
        QStringList files =
            QDir(data.root()).entryList({QStringLiteral("*.ldg*")}, QDir::Files | QDir::Hidden);
        if (stop.startsWith(u"prior-year")) QVERIFY(files.removeAll(QStringLiteral("New.ldg")) == 1);
        QCOMPARE(files, QStringList{"Shop.ldg"});
        QVERIFY(!QDir(data.path(QStringLiteral("gone"))).exists());
    }

    // A close the program did not live to end is told at the next opening of the book,
    // once: which year's file was written, which was not, and how to finish. The program
    // is stopped at a step by keeping the close's note as it stood there: as the new-year
    // book was being written (its writing then failed), between the two books (the
    // prior-year file's question), or as the prior-year book was being written (both
    // were then written whole).
    void aCloseStoppedHalfWayIsToldAtTheNextOpening_data() {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("account");
        QTest::newRow("writing the new-year book")
            << "new-year"
            << "The new-year book was not saved. This book is as it was before the close. To finish, close "
               "the year again with Ledger > Year End... and save both books.";
        QTest::newRow("between the two books")
            << "between"
            << "The new-year book was saved as \"<new>\". The prior-year book was not saved. This book is as "
               "it was before the close. To finish, close the year again with Ledger > Year End... and save "
               "both books, the new-year book over \"<new>\".";
        QTest::newRow("writing the prior-year book")
            << "prior-year"
            << "The new-year book was saved as \"<new>\". The prior-year book was being saved as \"<prior>\" "
               "when the program stopped; open that file to see whether it holds the prior-year book. This "
               "book is as it was before the close. To finish, close the year again with Ledger > Year "
               "End... "
               "and save both books, the new-year book over \"<new>\".";
    }
    void aCloseStoppedHalfWayIsToldAtTheNextOpening() {
        QFETCH(QString, stop);
        QFETCH(QString, account);
        TempAppData data;
        LedgerWindow* w = shopOnFile(data.root());
        const QString shop = w->Document;
        const QString newYearFile = data.path(QStringLiteral("New.ldg"));
        const QString priorYearFile = data.path(QStringLiteral("Prior.ldg"));
        const QString notes = App::prefsFolder() + QStringLiteral("/Unfinished Closes.txt");
        // The close's note as it stood when the program was stopped.
        QByteArray stopped;
        int writings = 0;
        Database::setStatementFault([&](const QString& sql) {
            // One row of each book written.
            if (!sql.startsWith(QStringLiteral("insert into Security"), Qt::CaseInsensitive))
                return QString();
            if (stopped.isEmpty() && ++writings == (stop == u"new-year" ? 1 : 2) && stop != u"between")
                stopped = bytesOf(notes);
            return stop == u"new-year" && writings == 1 ? QStringLiteral("disk I/O error") : QString();
        });
        int asked = 0;
        const Platform::FileChooser previous = Platform::fileChooser();
        Platform::setFileChooser([&](bool, const QString&, const QString&) {
            if (++asked == 1) return newYearFile;
            if (stop != u"between") return priorYearFile;
            stopped = bytesOf(notes);
            return QString();
        });
        answerCloseDialog(QStringLiteral("1/1/2025"));
        // A close stopped short tells why; one that ends says nothing.
        QStringList told;
        if (stop != u"prior-year") answerNotice(&told);
        w->closeBooks();
        Database::setStatementFault({});
        Platform::setFileChooser(previous);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!stopped.isEmpty());
        // A close that told why it stopped, or that ended, leaves no note.
        QVERIFY(!QFileInfo::exists(notes));
        {
            QFile file(notes);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(stopped);
        }

        QStringList lines;
        answerNotice(&lines);
        w = openBookFile(shop);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(w->Document, shop);
        QCOMPARE(lines.value(0), QStringLiteral("The year-end close of \"Shop\" was not finished."));
        QCOMPARE(lines.value(1),
                 QString(account)
                     .replace(QStringLiteral("<new>"), QDir::toNativeSeparators(newYearFile))
                     .replace(QStringLiteral("<prior>"), QDir::toNativeSeparators(priorYearFile)));
        // Told once.
        openBookFile(shop);
        QCOMPARE(pendingModalActions(), 0);
    }

    // The new-year book never goes over the open book's file, and the prior-year book
    // never over the new-year file: the choice is refused and asked again.
    void aYearsFileIsNotWrittenOverTheOtherBook() {
        TempAppData data;
        LedgerWindow* w = shopOnFile(data.root());
        const QString shop = w->Document;
        const QByteArray before = bytesOf(shop);
        const QString newYearFile = data.path(QStringLiteral("Shop NewYear.ldg"));
        FileChooserStub chooser;
        for (const QString& path : {shop, newYearFile, newYearFile, shop})
            chooser.queue(path);
        answerCloseDialog(QStringLiteral("1/1/2025"));
        QStringList first, second;
        answerNotice(&first);
        answerNotice(&second);
        w->closeBooks();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(first.value(0), QStringLiteral("This file cannot take the book."));
        QVERIFY2(first.value(1).startsWith(QStringLiteral("It is the open book's own file")),
                 qPrintable(first.value(1)));
        QVERIFY2(second.value(1).startsWith(QStringLiteral("It holds the new-year book")),
                 qPrintable(second.value(1)));
        QCOMPARE(chooser.suggestedSeen.size(), 4);
        // The prior year then went over the book it came from, which is whole in the two
        // years' files now.
        QVERIFY(bytesOf(shop) != before);
        QCOMPARE(w->Document, shop);
        QCOMPARE(readBookFile(newYearFile, QString())->Cash->cell(0, Journal::Description),
                 QStringLiteral("Beginning Balance"));
        QCOMPARE(readBookFile(shop, QString())->Cash->rowCount(), 6);
    }

    // A close on July 1 leaves its closing date in the new year's file, after the eleven
    // payroll preferences as they stood; the prior year's file keeps the preferences as
    // they were.
    void aCloseInsideTheYearLeavesItsDateInTheNewYearsFile() {
        TempAppData data;
        LedgerWindow* w = shopOnFile(data.root());
        const QString prefs =
            QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t7000\t12-3456789\t6.2");
        w->book().PayPrefs = prefs;
        w->setChanged();
        w->SaveFile(w->windowTitle(), false);
        const QString newYearFile = data.path(QStringLiteral("Shop NewYear.ldg"));
        const QString priorYearFile = data.path(QStringLiteral("Shop PriorYear.ldg"));
        FileChooserStub chooser;
        chooser.queue(newYearFile);
        chooser.queue(priorYearFile);
        answerCloseDialog(QStringLiteral("7/1/2024"));
        QVERIFY(w->handleMenu(QStringLiteral("LedgerYearEnd")));
        QCOMPARE(pendingModalActions(), 0);
        const std::unique_ptr<Book> newYear = readBookFile(newYearFile, QString());
        const std::unique_ptr<Book> priorYear = readBookFile(priorYearFile, QString());
        QVERIFY(newYear && priorYear);
        QCOMPARE(newYear->PayPrefs, prefs + QStringLiteral("\t6/30/2024"));
        QCOMPARE(priorYear->PayPrefs, prefs);
        QCOMPARE(w->book().PayPrefs, prefs);
    }

    // The new year proposed is the first day after the book's working year, whatever
    // day the close is made on: a 2026 book closed in December 2026 or in January 2027.
    void theNewYearFollowsTheBooksYear() {
        TempAppData data;
        LedgerWindow* w = freshMainWindow(true);
        putLines(w->book(), {"Cash|1/5/2026|Opening deposit|D1|301||5000.00",
                             "Cash|12/18/2026|Landlord|1044|610|900.00"});
        FileChooserStub chooser;
        chooser.queue(data.path(QStringLiteral("Shop 2026.ldg")));
        w->SaveFile(w->windowTitle(), true);
        QVERIFY(!w->Changed);
        QString proposed;
        whenModal([&](QWidget* d) {
            proposed = qobject_cast<CloseYearDialog*>(d)->EditField1->text();
            click(d, QStringLiteral("Cancel"));
        });
        QVERIFY(w->handleMenu(QStringLiteral("LedgerYearEnd")));
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(proposed, QStringLiteral("1/1/2027"));
    }

    // A changed book, or one without a file, is saved before the close asks anything
    // else; the question offers no "Don't Save".
    void theBookIsSavedFirst_data() {
        QTest::addColumn<bool>("untitled");
        QTest::newRow("changed book") << false;
        QTest::newRow("book without a file") << true;
    }
    void theBookIsSavedFirst() {
        QFETCH(bool, untitled);
        TempAppData data;
        LedgerWindow* w = nullptr;
        const QString path = data.path(QStringLiteral("Shop.ldg"));
        if (untitled) {
            w = freshMainWindow(true);
            putLines(w->book(), smallBusinessYear());
            w->setChanged(false);
        } else {
            w = shopOnFile(data.root());
            putLines(w->book(), {"Cash|12/1/2024|Late|1004|610|5.00"});
            w->setChanged(true);
        }
        const QString title = w->windowTitle();
        FileChooserStub chooser;
        if (untitled) chooser.queue(path);
        QString question;
        bool dontSave = true;
        whenModal([&](QWidget* d) {
            question = labelText(d, QStringLiteral("StaticText1"));
            dontSave = child(d, QStringLiteral("DontSave"))->isVisible();
            click(d, QStringLiteral("Save"));
        });
        bool closeAsked = false;
        whenModal([&](QWidget* d) {
            closeAsked = qobject_cast<CloseYearDialog*>(d) != nullptr;
            click(d, QStringLiteral("Cancel"));
        });
        w->closeBooks();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(question,
                 QStringLiteral("Save changes to \"") + title + QStringLiteral("\" before continuing?"));
        QVERIFY(!dontSave);
        QVERIFY(closeAsked);
        QVERIFY(!w->Changed);
        QCOMPARE(QFileInfo(w->Document), QFileInfo(path));
        QCOMPARE(readBookFile(path, QString())->Cash->rowCount(), w->book().Cash->rowCount());
    }
};

KESTOL_TEST(CloseBooksTest)
#include "CloseBooksTest.moc"
