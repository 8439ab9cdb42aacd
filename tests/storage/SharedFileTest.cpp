// A company file that other programs (or another copy of this one) read, write or leave
// things beside while the book is open.

#include "StorageSupport.h"

#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "storage/BookFile.h"
#include "storage/BookIO.h"
#include "storage/Database.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace storagetest;

class SharedFileTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }

    void openingWritesNothingWhileAnotherProgramReads() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Shared.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        saveAs(w, path);
        const QByteArray before = fileBytes(path);

        // Another program is in the middle of reading the file while the book opens.
        {
            Database reader;
            QVERIFY(reader.open(path));
            QVERIFY(reader.exec(QStringLiteral("begin")));
            Statement rows = reader.prepare(QStringLiteral("select * from Cash"));
            QVERIFY(rows.next());
            w = openBookFile(path);
            QCOMPARE(w->Cash->rowCount(), 3);
            QCOMPARE(fileBytes(path), before);
        }

        // Once it is done, every save of the session goes through.
        for (int round = 0; round < 2; ++round) {
            w->Cash->addRow({"4/1/2024", "Later row", "1003", "6100", "5.00", "", "Bank"});
            w->setChanged();
            w->SaveFile(w->windowTitle(), false);
            QCOMPARE(pendingModalActions(), 0);
            QVERIFY(!w->Changed);
        }
        QCOMPARE(openBookFile(path)->Cash->rowCount(), 5);
    }

    void fileChangedByAnotherProgramIsNotOverwritten_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("written in place") << false;
        QTest::newRow("replaced by another file") << true;
    }
    void fileChangedByAnotherProgramIsNotOverwritten() {
        QFETCH(bool, replaced);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Twice.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        saveAs(w, path);
        LedgerWindow* first = openBookFile(path);

        // The other copy saves its own rows first.
        if (replaced) {
            const QString other = data.path(QStringLiteral("other.ldg"));
            QVERIFY(QFile::copy(path, other));
            execOn(other, {QStringLiteral("insert into Cash (TransDate, Description) "
                                          "values ('2024-05-01', 'From the other copy')")});
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
        } else {
            execOn(path, {QStringLiteral("insert into Cash (TransDate, Description) "
                                         "values ('2024-05-01', 'From the other copy')")});
        }
        const QByteArray theirs = fileBytes(path);

        first->Cash->addRow({"4/1/2024", "Mine", "1003", "6100", "5.00", "", "Bank"});
        first->setChanged();
        QString question;
        whenModal([&question](QWidget* d) {
            question = d->objectName();
            click(d, QStringLiteral("CancelButton"));
        });
        first->SaveFile(first->windowTitle(), false);
        QCOMPARE(question, QStringLiteral("FileChanged"));
        QVERIFY(first->Changed);
        QCOMPARE(fileBytes(path), theirs);

        // Save As puts this book beside theirs.
        const QString mine = data.path(QStringLiteral("Mine.ldg"));
        whenModal([](QWidget* d) { click(d, QStringLiteral("SaveAsButton")); });
        {
            FileChooserStub chooser;
            chooser.queue(mine);
            first->SaveFile(first->windowTitle(), false);
        }
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!first->Changed);
        QCOMPARE(first->Document, mine);
        QCOMPARE(fileBytes(path), theirs);
        QCOMPARE(tableRows(mine, QStringLiteral("Cash")).size(), 4);
        QVERIFY(tableRows(path, QStringLiteral("Cash")).join(u' ').contains(QStringLiteral("other copy")));

        // Saved here since, the book saves over its new file without a question.
        first->setChanged();
        first->SaveFile(first->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!first->Changed);
    }

    // Another copy of the book, of the same size and change count, written over the open
    // file in place (the same inode): what identifies the file's contents has changed.
    void bookCopiedInPlaceOverTheFileIsNotOverwritten() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Copied.ldg"));
        const QString other = data.path(QStringLiteral("other.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        saveAs(w, path);
        w = openBookFile(path);
        QVERIFY(QFile::copy(path, other));
        // One commit on each: the same change count, and the same size.
        w->setChanged();
        w->SaveFile(w->windowTitle(), false);
        QVERIFY(!w->Changed);
        execOn(other,
               {QStringLiteral("update Cash set Description = 'Tenant' where Description = 'Refund'")});
        QCOMPARE(QFileInfo(other).size(), QFileInfo(path).size());
        const QByteArray theirs = fileBytes(other);
        QCOMPARE(theirs.mid(24, 4), fileBytes(path).mid(24, 4));
        // The copy lands after the clock the file times come from has moved on.
        const QDateTime saved = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
        const QString probe = data.path(QStringLiteral("probe"));
        QVERIFY(waitFor([&] {
            QFile p(probe);
            p.open(QIODevice::WriteOnly);
            p.write("x");
            p.close();
            return QFileInfo(probe).fileTime(QFileDevice::FileModificationTime) > saved;
        }));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(theirs), theirs.size());
        }

        w->Cash->addRow({"4/1/2024", "Mine", "1003", "6100", "5.00", "", "Bank"});
        w->setChanged();
        QString question;
        whenModal([&question](QWidget* d) {
            question = d->objectName();
            click(d, QStringLiteral("CancelButton"));
        });
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(question, QStringLiteral("FileChanged"));
        QVERIFY(w->Changed);
        QCOMPARE(fileBytes(path), theirs);
    }

    void passwordIsNotSetOnAFileChangedByAnotherProgram() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Theirs.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        saveAs(w, path);
        LedgerWindow* opened = openBookFile(path);
        execOn(path, {QStringLiteral("insert into Cash (TransDate) values ('2024-05-01')")});
        const QByteArray theirs = fileBytes(path);
        QString error;
        opened->password = QStringLiteral("owl");
        QVERIFY(!opened->setSecurity(path, &error));
        QCOMPARE(error, storage::FileChangedMessage);
        QCOMPARE(fileBytes(path), theirs);
    }

    // What killed saves, Save As, password changes and year-end closes left in a folder,
    // beside any book or target there, goes at the next opening of a book there or the
    // next write there: the scratch files of this program's naming and their journals,
    // and the folder check's probes. Files of other names stay, and so does a scratch
    // file that a writing claims right now.
    void leftoversInTheFolderAreRemoved_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("opening a book there") << "open";
        QTest::newRow("saving a book in place there") << "save";
        QTest::newRow("saving another file there") << "saveas";
        QTest::newRow("setting a book's password there") << "password";
    }
    void leftoversInTheFolderAreRemoved() {
        QFETCH(QString, step);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Book.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        saveAs(w, path);
        const QStringList leftovers{QStringLiteral(".Book.ldg.1a2b3c4d.saving"),
                                    QStringLiteral(".Book.ldg.1a2b3c4d.saving-journal"),
                                    QStringLiteral(".Book.ldg.99887766.saving-journal"),
                                    QStringLiteral(".Other.ldg.1a2b3c4d.saving"),
                                    QStringLiteral(".Book NewYear.ldg.0f0f0f0f.saving"),
                                    QStringLiteral(".Book NewYear.ldg.0f0f0f0f.saving-journal"),
                                    QStringLiteral(".ny.ldg.abcdef01.saving-journal"),
                                    QStringLiteral(".1a2b3c4d.probe")};
        const QStringList others{QStringLiteral(".Book.ldg.notes.saving"), QStringLiteral("Book.ldg.saving"),
                                 QStringLiteral(".Book.ldg.1A2B3C4D.saving"),
                                 QStringLiteral("1a2b3c4d.probe"), QStringLiteral(".notes.probe")};
        const QString claimed = QStringLiteral(".Other.ldg.77777777.saving");
        for (const QString& name : leftovers + others + QStringList{claimed}) {
            QFile f(data.path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fileBytes(path));
        }
        const bookfile::ScratchClaim claim(data.path(claimed));
        if (step == u"open") {
            openBookFile(path);
        } else if (step == u"save") {
            w->setChanged();
            w->SaveFile(w->windowTitle(), false);
        } else if (step == u"saveas") {
            saveAs(w, data.path(QStringLiteral("Copy.ldg")));
        } else {
            w->password = QStringLiteral("owl");
            QVERIFY(w->setSecurity(path));
        }
        QCOMPARE(pendingModalActions(), 0);
        QStringList expected = others + QStringList{claimed, QStringLiteral("Book.ldg")};
        if (step == u"saveas") expected.append(QStringLiteral("Copy.ldg"));
        expected.sort();
        QStringList found = QDir(data.root()).entryList(QDir::Files | QDir::Hidden);
        found.sort();
        QCOMPARE(found, expected);
    }

    // What a killed save, Save As or year-end close left beside a file goes at the next
    // save of that file, in place or written anew.
    void leftoversOfInterruptedSavesAreRemovedAtTheNextSave_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("saved in place") << true;
        QTest::newRow("written anew") << false;
    }
    void leftoversOfInterruptedSavesAreRemovedAtTheNextSave() {
        QFETCH(bool, inPlace);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Book.ldg"));
        const QString target = inPlace ? path : data.path(QStringLiteral("ny.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        saveAs(w, path);
        const QString prefix = u'.' + QFileInfo(target).fileName();
        for (const QString& name : {prefix + QStringLiteral(".1a2b3c4d.saving"),
                                    prefix + QStringLiteral(".1a2b3c4d.saving-journal")}) {
            QFile f(data.path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fileBytes(path));
        }
        w->setChanged();
        if (inPlace)
            w->SaveFile(w->windowTitle(), false);
        else
            saveAs(w, target);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!w->Changed);
        QStringList expected{QStringLiteral("Book.ldg")};
        if (!inPlace) expected.append(QStringLiteral("ny.ldg"));
        QStringList found = QDir(data.root()).entryList(QDir::Files | QDir::Hidden);
        found.sort();
        QCOMPARE(found, expected);
    }
};

KESTOL_TEST(SharedFileTest)
#include "SharedFileTest.moc"
