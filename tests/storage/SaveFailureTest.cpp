#include "StorageSupport.h"

#include "app/App.h"
#include "book/Journal.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "storage/Database.h"
#include "storage/FailureTexts.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>

using namespace storagetest;

class SaveFailureTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }

    void cleanup() { Database::setStatementFault({}); }

    void failingStatementLeavesTheFileAsItWas_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("early table") << "insert into Cash";
        QTest::newRow("late table") << "insert into Unpaids";
        QTest::newRow("the commit") << "COMMIT";
    }
    void failingStatementLeavesTheFileAsItWas() {
        QFETCH(QString, statement);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Guarded.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        const QByteArray before = fileBytes(path);
        Database::setStatementFault([statement](const QString& sql) {
            return sql.startsWith(statement, Qt::CaseInsensitive) ? QStringLiteral("refused by the file")
                                                                  : QString();
        });

        // The save writes what changed: a table early in the save and one late in it.
        w->Cash->addRow({"4/1/2024", "New row", "1003", "6100", "5.00", "", "Bank"});
        w->unpaidbills.append(QStringLiteral("4/2/2024\tPaper Co\t7.50\t6300\tSupplies\tB-2\t4/30/2024"));
        w->setChanged();
        QString message;
        answerMessageBox(&message);
        w->SaveFile(w->windowTitle(), false);
        QVERIFY2(message.startsWith(QStringLiteral("The book was not saved.")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("refused by the file")), qPrintable(message));
        QVERIFY(w->Changed);
        QVERIFY(!w->ledger->inTransaction());
        QCOMPARE(fileBytes(path), before);

        // Once the file accepts statements again, the same book saves through the same
        // connection.
        Database::setStatementFault({});
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!w->Changed);
        LedgerWindow* reopened = openBookFile(path);
        QCOMPARE(reopened->Cash->rowCount(), 4);
        QCOMPARE(reopened->unpaidbills.last(),
                 QStringLiteral("4/2/2024\tPaper Co\t7.50\t6300\tSupplies\tB-2\t4/30/2024"));
    }

    // No save writes a cell the opening would refuse: a text one byte over the bound stops
    // the save with its row and column named, in place and through Save As alike, in a row
    // added or in one changed; one of the bound itself is saved and opens again.
    void aTextLargerThanACellIsNotSaved_data() {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("row");
        QTest::newRow("in place, one byte over") << false << LargestCellBytes + 1 << 4;
        QTest::newRow("save as, one byte over") << true << LargestCellBytes + 1 << 4;
        QTest::newRow("in place, the bound itself") << false << LargestCellBytes << 4;
        QTest::newRow("in place, one byte over in a row changed") << false << LargestCellBytes + 1 << 2;
    }
    void aTextLargerThanACellIsNotSaved() {
        QFETCH(bool, saveAs);
        QFETCH(int, bytes);
        QFETCH(int, row);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Long.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        storagetest::saveAs(w, path);
        const QByteArray before = fileBytes(path);
        // Two bytes a letter in UTF-8.
        const QString text = QString(bytes / 2, QChar(0xe9)) + QString(bytes % 2, u'x');
        if (row == 4)
            w->Cash->addRow({"4/1/2024", text, "1003", "6100", "5.00", "", "Bank"});
        else
            w->book().Cash->setCell(row - 1, Journal::Description, text);
        w->setChanged();
        QString message;
        answerMessageBox(&message);
        if (saveAs)
            storagetest::saveAs(w, path);
        else
            w->SaveFile(w->windowTitle(), false);
        if (bytes == LargestCellBytes) {
            QCOMPARE(pendingModalActions(), 1);
            clearModalActions();
            QCOMPARE(openBookFile(path)->Cash->cell(3, Journal::Description).toUtf8().size(), bytes);
            return;
        }
        QCOMPARE(message.section(u'\n', 0, 0),
                 QStringLiteral("The book was not saved. Cash: row %1, column Description: a cell of 1048577 "
                                "bytes, more than a cell of a book may hold (1048576 bytes).")
                     .arg(row));
        QVERIFY(w->Changed);
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QDir(data.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"Long.ldg"});
    }

    void priceListRebuildLeavesTheFileAlone() {
        // The product statistics live with the book in memory; only the save writes them,
        // so even a file whose every commit would fail is not touched by a rebuild.
        TempAppData data;
        const QString path = data.path(QStringLiteral("Prices.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        const QByteArray before = fileBytes(path);
        Database::setStatementFault([](const QString& sql) {
            return sql == u"COMMIT" ? QStringLiteral("disk I/O error") : QString();
        });
        w->updatePriceList();
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!w->ledger->inTransaction());
        QCOMPARE(fileBytes(path), before);

        Database::setStatementFault({});
        w->setChanged();
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!w->Changed);
    }

    // A trigger or a view under the book's tables is refused at the opening; those of
    // another program's tables, which the book never reads or writes, open and are left
    // out of the saved book. Code on the book's tables that reaches the file after the
    // opening looked at it (here through the book's own connection, the change noted as
    // none) never runs on what the save writes: triggers on the unpaid bills, which the
    // second save writes whole (their rows deleted, then inserted) after the cash rows and
    // the job list, would multiply the one and plant a job in the other.
    void triggersAndViewsOfTheFileDoNothing() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Rigged.ldg"));
        filledBookSavedAs(path);
        const QStringList cash = tableRows(path, QStringLiteral("Cash"));
        const QString code = QStringLiteral("sqlite_master where type in ('trigger', 'view')");
        execOn(path, {QStringLiteral("create table Notes (Body text)"),
                      QStringLiteral("create trigger tenfold after insert on Notes "
                                     "begin update Cash set Debit = Debit * 10; end"),
                      QStringLiteral("create trigger mark after delete on Notes "
                                     "begin insert into Unpaids values ('planted'); end"),
                      QStringLiteral("create view \"odd \"\"name\"\"\" as select * from Cash")});

        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(opened->Cash->rowCount(), 3);
        opened->setChanged();
        opened->SaveFile(opened->windowTitle(), false);
        QVERIFY(!opened->Changed);
        QCOMPARE(tableRows(path, QStringLiteral("Cash")), cash);
        QCOMPARE(tableRows(path, code), QStringList());

        for (const char* sql : {"create trigger tenfoldAtTheSave after insert on Unpaids "
                                "begin update Cash set Debit = Debit * 10; end",
                                "create trigger markAtTheSave after delete on Unpaids "
                                "begin insert into JobList values ('planted'); end"})
            QVERIFY2(opened->ledger->exec(QString::fromLatin1(sql)), sql);
        // Noted as the file's own state, as a write the change check cannot see would be:
        // the save goes ahead into the file.
        opened->ledger->rememberFile();
        const QStringList jobs = tableRows(path, QStringLiteral("JobList"));
        opened->unpaidbills.append(
            QStringLiteral("3/9/2024\tWater Co\t21.40\t6300\tUtilities\tB-2\t4/8/2024"));
        opened->setChanged();
        opened->SaveFile(opened->windowTitle(), false);
        QVERIFY(!opened->Changed);
        QCOMPARE(tableRows(path, QStringLiteral("Unpaids")).size(), 2);
        QCOMPARE(tableRows(path, QStringLiteral("Cash")), cash);
        QCOMPARE(tableRows(path, QStringLiteral("JobList")), jobs);
        QVERIFY(!tableRows(path, QStringLiteral("JobList")).contains(QStringLiteral("planted")));
        QCOMPARE(tableRows(path, code), QStringList());
        opened->SaveFile(opened->windowTitle(), false);
        QCOMPARE(tableRows(path, QStringLiteral("Cash")), cash);
    }

    // A rule the file came to hold after the opening checked it (another program gave a
    // table a constraint) refuses the save's rows: saved into again, the file would refuse
    // them again, so the message leads to Save As, which keeps the book.
    void aConstraintOfTheFileLeadsToSaveAs() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Ruled.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        execOn(path,
               {QStringLiteral("create table Remade (TransDate Date,Description varchar,Ref varchar,Acct "
                               "varchar,Debit double,Credit double,Clr Boolean,Jnl varchar,Title "
                               "varchar,TaxableSales double,JobNumber varchar,Street varchar,City "
                               "varchar, check (Description <> 'Refused'))"),
                QStringLiteral("insert into Remade select * from General"),
                QStringLiteral("drop table General"),
                QStringLiteral("alter table Remade rename to General")});
        // A connection made since, to which the change is no other program's.
        w->ledger = std::make_unique<Database>();
        QVERIFY(w->ledger->open(path));
        w->General->addRow({"4/1/2024", "Refused", "G9", "6100", "1.00", "", "General"});
        w->setChanged();
        const QByteArray before = fileBytes(path);
        QString message;
        answerMessageBox(&message);
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY2(message.startsWith(QStringLiteral("The book was not saved. ")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("keep it with Save As, in another file")),
                 qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("save it again once the problem is mended")),
                 qPrintable(message));
        QCOMPARE(fileBytes(path), before);
        QVERIFY(w->Changed);
        saveAs(w, data.path(QStringLiteral("Kept.ldg")));
        QVERIFY(!w->Changed);
        QCOMPARE(w->Document, data.path(QStringLiteral("Kept.ldg")));
    }

    void failedSaveAsKeepsTheBookWhereItWas() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Here.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        w->setChanged();
        QString message;
        answerMessageBox(&message);
        saveAs(w, data.path(QStringLiteral("no-such-folder/There.ldg")));
        QVERIFY(message.startsWith(QStringLiteral("The book was not saved.")));
        QVERIFY(w->Changed);
        QCOMPARE(w->Document, path);
        QCOMPARE(w->windowTitle(), QStringLiteral("Here"));
        QCOMPARE(QDir(data.root()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Here.ldg")});
    }

    // The message of a failed save says that nothing is lost yet: where the book's file
    // is, that it holds the book as last saved, and that the work is still in the window.
    void failedSaveSaysTheWorkIsStillThere_data() {
        QTest::addColumn<bool>("hasFile");
        QTest::newRow("a book with its file") << true;
        QTest::newRow("a book never saved") << false;
    }
    void failedSaveSaysTheWorkIsStillThere() {
        QFETCH(bool, hasFile);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Kept.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        if (hasFile) saveAs(w, path);
        w->setChanged();
        Database::setStatementFault([](const QString& sql) {
            return sql == u"COMMIT" ? QStringLiteral("disk I/O error") : QString();
        });
        QString message;
        answerMessageBox(&message);
        if (hasFile)
            w->SaveFile(w->windowTitle(), false);
        else
            saveAs(w, path);
        QVERIFY2(message.startsWith(QStringLiteral(
                     "The book was not saved. The disk could not be written (disk I/O error).")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("your work is still in this window"), Qt::CaseInsensitive),
                 qPrintable(message));
        QCOMPARE(message.contains(QStringLiteral("\"Kept.ldg\" still holds the book as it was last saved")),
                 hasFile);
        QVERIFY(w->Changed);
    }

    // A failed save or password change that leaves the file damaged (here the disk loses
    // a page of it as the step fails) says so, names Save As, and keeps the book marked
    // unsaved; the closing question says what Don't Save would lose; the next save writes
    // the whole book into a new file that takes the damaged one's place.
    void failedStepThatLeavesTheFileDamagedSaysSo_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("said");
        QTest::newRow("a save") << "save"
                                << "COMMIT"
                                << "The book was not saved. refused by the file.\n\n";
        QTest::newRow("a password change") << "password"
                                           << "select sqlcipher_export"
                                           << "The password could not be changed: refused by the file\n\n";
    }
    void failedStepThatLeavesTheFileDamagedSaysSo() {
        QFETCH(QString, step);
        QFETCH(QString, statement);
        QFETCH(QString, said);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Lost.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        const qint64 page = rootPageOf(path, QStringLiteral("Cash"));
        QVERIFY(page > 1);
        Database::setStatementFault([statement, path, page](const QString& sql) {
            if (!sql.startsWith(statement, Qt::CaseInsensitive)) return QString();
            overwritePage(path, page, QByteArray(4096, '\0'));
            return QStringLiteral("refused by the file");
        });
        QString message;
        if (step == u"save") {
            answerMessageBox(&message);
            w->Cash->addRow({"4/1/2024", "New row", "1003", "6100", "5.00", "", "Bank"});
            w->setChanged();
            w->SaveFile(w->windowTitle(), false);
        } else {
            whenModal([](QWidget* d) {
                setFieldText(d, QStringLiteral("NewPass"), QStringLiteral("Tiger"));
                setFieldText(d, QStringLiteral("VerifyPass"), QStringLiteral("Tiger"));
                QTimer::singleShot(0, d, [d] { click(d, QStringLiteral("PushButton1")); });
            });
            answerMessageBox(&message);
            // The dialog stays up after the message, for another try.
            whenModal([](QWidget* d) { click(d, QStringLiteral("PushButton2")); });
            PassWSet::instance()->ShowModal();
        }
        Database::setStatementFault({});
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY2(message.startsWith(
                     said + QStringLiteral("The file \"Lost.ldg\" is damaged (SQLite's check found ")),
                 qPrintable(message));
        QVERIFY2(message.endsWith(
                     QStringLiteral(", so it may no longer hold the book as it was last saved. Your work "
                                    "is only in this window: keep it with Save As, in another file, "
                                    "before you close the book.")),
                 qPrintable(message));
        QVERIFY(w->Changed);
        QVERIFY(w->password.isEmpty());

        // Closing the book asks, and says what is at stake.
        QString warning;
        bool dontSaveOffered = false;
        whenModal([&](QWidget* d) {
            warning = labelText(d, QStringLiteral("StaticText2"));
            dontSaveOffered = d->findChild<QPushButton*>(QStringLiteral("DontSave"))->isVisible();
            click(d, QStringLiteral("Cancel"));
        });
        QCOMPARE(w->askToGiveUp(), LedgerWindow::GiveUp::Keep);
        App::instance()->stopClosing = false;
        QVERIFY2(warning.startsWith(QStringLiteral("The file \"Lost.ldg\" is damaged (")),
                 qPrintable(warning));
        QVERIFY2(warning.endsWith(QStringLiteral("): if you don't save this book, it may be lost.")),
                 qPrintable(warning));
        QVERIFY(dontSaveOffered);

        // The next save asks before it replaces the file, saying what goes with it; then it
        // goes through with the whole book, and the file opens whole.
        const int rows = w->Cash->rowCount();
        QString question, asked;
        whenModal([&](QWidget* d) {
            question = d->objectName();
            if (auto* box = qobject_cast<QMessageBox*>(d)) asked = box->text();
            click(d, QStringLiteral("ReplaceButton"));
        });
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(question, QStringLiteral("ReplaceDoubted"));
        QVERIFY2(asked.contains(QStringLiteral("It is damaged (")) &&
                     asked.contains(QStringLiteral("replacing the file loses whatever it still holds")),
                 qPrintable(asked));
        QVERIFY(!w->Changed);
        QVERIFY(w->fileDoubt.isEmpty());
        QCOMPARE(openBookFile(path)->Cash->rowCount(), rows);
    }

    // A file made read-only while its book is open is not saved into.
    void readOnlyFileIsNotSavedInto() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Locked.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        const QByteArray before = fileBytes(path);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
        w->Cash->addRow({"4/1/2024", "New row", "1003", "6100", "5.00", "", "Bank"});
        w->setChanged();
        QString message;
        answerMessageBox(&message);
        w->SaveFile(w->windowTitle(), false);
        QVERIFY2(message.startsWith(
                     QStringLiteral("The book was not saved. The file \"Locked.ldg\" is read-only.")),
                 qPrintable(message));
        QVERIFY(w->Changed);
        QCOMPARE(fileBytes(path), before);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void amountBeyondTheRangeStopsTheSave() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Huge.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        const QByteArray before = fileBytes(path);
        w->General->addRow({"4/2/2024", "Huge", "G2", "3000", "1000000000000000.00", "", "General"});
        w->setChanged();
        QString message;
        answerMessageBox(&message);
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(message, QStringLiteral(
                              "The book was not saved. Row 2 of the General table holds the amount "
                              "\"1000000000000000.00\", beyond the largest the book holds "
                              "(999,999,999,999.99).\n\nThe file \"Huge.ldg\" still holds the book as it was "
                              "last saved, and your work is still in this window: save it again once the "
                              "problem is mended, or save it somewhere else with Save As."));
        QVERIFY(w->Changed);
        QCOMPARE(fileBytes(path), before);
    }

    void rowWithoutADateStopsTheSave_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("named");
        QTest::newRow("journal row") << "General"
                                     << "Row 2 of the General journal (date \"13/45/2024\"";
        QTest::newRow("payroll row") << "PayJnl"
                                     << "Row 3 of the payroll journal (date \"\"";
    }
    void rowWithoutADateStopsTheSave() {
        QFETCH(QString, list);
        QFETCH(QString, named);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Dates.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        const QByteArray before = fileBytes(path);
        if (list == u"PayJnl")
            w->PayJnl->addRow({"", "Cy Dee", "2003", "6200", "10.00"});
        else
            w->General->addRow({"13/45/2024", "Bad date", "G2", "3000", "", "1.00", "General"});
        w->setChanged();
        QString message;
        answerMessageBox(&message);
        w->SaveFile(w->windowTitle(), false);
        QVERIFY2(message.startsWith(QStringLiteral("The book was not saved. ") + named), qPrintable(message));
        QVERIFY(w->Changed);
        QCOMPARE(fileBytes(path), before);
    }
};

// A failed write of a company file in the user's words first, SQLite's or the system's
// after; the folder check on the way leaves nothing in the folder.
class WriteFailureTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }

    void userWordsFirst_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("systemError");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("said");
        const QString limit = QString::fromLocal8Bit(std::strerror(EFBIG));
        QTest::newRow("a full disk") << SQLITE_FULL << 0 << "database or disk is full"
                                     << "B.ldg"
                                     << "The disk is full (database or disk is full).";
        QTest::newRow("a full disk, the system's words") << 0 << ENOSPC << "No space left on device"
                                                         << "B.ldg"
                                                         << "The disk is full (No space left on device).";
        QTest::newRow("a failing disk") << SQLITE_IOERR_WRITE << EIO << "disk I/O error"
                                        << "B.ldg"
                                        << "The disk could not be written (disk I/O error).";
        QTest::newRow("a disk that fails to read") << SQLITE_IOERR_READ << EIO << "disk I/O error"
                                                   << "B.ldg"
                                                   << "The disk could not be read (disk I/O error).";
        QTest::newRow("a file-size limit")
            << SQLITE_IOERR_WRITE << EFBIG << "disk I/O error"
            << "B.ldg"
            << "The file would be larger than the system lets the program write (" + limit +
                   "; disk I/O error).";
        QTest::newRow("a folder that is not there")
            << SQLITE_CANTOPEN << 0 << "unable to open database file"
            << "gone/B.ldg"
            << "The folder \"<folder>/gone\" cannot be written (unable to open database file).";
        QTest::newRow("a file that cannot be written")
            << SQLITE_READONLY << 0 << "attempt to write a readonly database"
            << "B.ldg"
            << "The file \"B.ldg\" cannot be written (attempt to write a readonly database).";
        QTest::newRow("a journal not made once, the folder sound")
            << SQLITE_CANTOPEN << 0 << "unable to open database file"
            << "B.ldg"
            << "The file \"B.ldg\" or its journal beside it could not be opened just now: the disk may be "
               "full or failing (unable to open database file).";
        // What SQLite says of a scratch file is told of the book it was written for.
        QTest::newRow("a scratch file's journal not made, the folder sound")
            << SQLITE_CANTOPEN << 0 << "unable to open database file"
            << ".B.ldg.1a2b3c4d.saving"
            << "The file \"B.ldg\" or its journal beside it could not be opened just now: the disk may be "
               "full or failing (unable to open database file).";
        QTest::newRow("a scratch file not made, in a function's words")
            << SQLITE_ERROR << 0 << "unable to open database file"
            << ".B.ldg.1a2b3c4d.saving-journal"
            << "The file \"B.ldg\" or its journal beside it could not be opened just now: the disk may be "
               "full or failing (unable to open database file).";
        // SQLite opens for reading only a file the system failed to open for writing.
        QTest::newRow("a file the disk failed to open for writing")
            << SQLITE_READONLY << 0 << "attempt to write a readonly database"
            << "+.B.ldg.1a2b3c4d.saving"
            << "The disk could not be written (attempt to write a readonly database).";
        QTest::newRow("a failing disk in the system's words alone")
            << 0 << 0 << QString::fromLocal8Bit(std::strerror(EIO)) << "B.ldg"
            << "The disk could not be written (" + QString::fromLocal8Bit(std::strerror(EIO)) + ").";
        QTest::newRow("a full disk in the system's words alone")
            << 0 << 0 << QString::fromLocal8Bit(std::strerror(ENOSPC)) << "B.ldg"
            << "The disk is full (" + QString::fromLocal8Bit(std::strerror(ENOSPC)) + ").";
        QTest::newRow("a full disk in SQLite's words alone")
            << SQLITE_ERROR << 0 << "database or disk is full"
            << "B.ldg"
            << "The disk is full (database or disk is full).";
        QTest::newRow("a failing disk in SQLite's words alone")
            << SQLITE_ERROR << 0 << "disk I/O error"
            << "B.ldg"
            << "The disk could not be written (disk I/O error).";
        QTest::newRow("words of the program's own") << SQLITE_ERROR << 0 << "refused by the file"
                                                    << "B.ldg"
                                                    << "refused by the file";
    }
    void userWordsFirst() {
        QFETCH(int, code);
        QFETCH(int, systemError);
        QFETCH(QString, words);
        QFETCH(QString, file);
        QFETCH(QString, said);
        TempAppData data;
        // "+": a file that is there, and its owner's to write.
        const bool there = file.startsWith(u'+');
        if (there) {
            file.remove(0, 1);
            QFile made(data.path(file));
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        QCOMPARE(bookfile::writeFailure(code, systemError, words, data.path(file)),
                 said.replace(QStringLiteral("<folder>"), QDir::toNativeSeparators(data.root())));
        QCOMPARE(QDir(data.root()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 there ? QStringList{file} : QStringList());
    }

    // Under a file-size limit below the book's size a save in place and a Save As say the
    // limit; the book's file holds the book as it was last saved.
    void fileSizeLimitIsNamed_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("saved in place") << true;
        QTest::newRow("saved as a new file") << false;
    }
    void fileSizeLimitIsNamed() {
        QFETCH(bool, inPlace);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Limited.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        for (int r = 0; r < 400; ++r)
            w->General->addRow({"4/2/2024", QStringLiteral("Accrual %1 of the year").arg(r), "G9", "3000",
                                "1.00", "", "General"});
        saveAs(w, path);
        const QByteArray before = fileBytes(path);
        QVERIFY(before.size() > 16384);
        w->Cash->addRow({"4/1/2024", "New row", "1003", "6100", "5.00", "", "Bank"});
        w->setChanged();
        QString message;
        answerMessageBox(&message);
        FileChooserStub chooser;
        chooser.queue(data.path(QStringLiteral("Elsewhere.ldg")));
        struct rlimit was {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &was), 0);
        struct rlimit small = was;
        small.rlim_cur = 8192;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        w->SaveFile(w->windowTitle(), !inPlace);
        ::setrlimit(RLIMIT_FSIZE, &was);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY2(
            message.startsWith(QStringLiteral("The book was not saved. The file would be larger than the "
                                              "system lets the program write (") +
                               QString::fromLocal8Bit(std::strerror(EFBIG))),
            qPrintable(message));
        QVERIFY2(message.contains(
                     QStringLiteral("The file \"Limited.ldg\" still holds the book as it was last saved")),
                 qPrintable(message));
        QVERIFY(w->Changed);
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QDir(data.root()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Limited.ldg")});
    }
};

KESTOL_TEST(SaveFailureTest)
KESTOL_TEST(WriteFailureTest)
#include "SaveFailureTest.moc"
