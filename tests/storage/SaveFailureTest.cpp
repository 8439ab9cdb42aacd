#include "StorageSupport.h"

#include "app/App.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QDir>
#include <QTest>

using namespace storagetest;

class SaveFailureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { clearModalActions(); }

    void failingStatementLeavesTheFileAsItWas_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("early table") << "Cash";
        QTest::newRow("late table") << "Unpaids";
    }
    void failingStatementLeavesTheFileAsItWas() {
        QFETCH(QString, table);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Guarded.ldg"));
        LedgerWindow* w = freshMain();
        fillBook(w);
        saveAs(w, path);
        execOn(path, {QStringLiteral("create trigger refuse before insert on %1 "
                                     "begin select raise(abort, 'refused by the file'); end")
                          .arg(table)});
        const QByteArray before = fileBytes(path);

        w->Cash->addRow({"4/1/2024", "New row", "1003", "6100", "5.00", "", "Bank"});
        w->setChanged();
        QString message;
        answerMessageBox(&message);
        w->SaveFile(w->windowTitle(), false);
        QVERIFY2(message.startsWith(QStringLiteral("The book was not saved.")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("refused by the file")), qPrintable(message));
        QVERIFY(w->Changed);
        QCOMPARE(fileBytes(path), before);

        // Once the file accepts rows again, the same book saves.
        execOn(path, {QStringLiteral("drop trigger refuse")});
        w->SaveFile(w->windowTitle(), false);
        QVERIFY(!w->Changed);
        QCOMPARE(openBook(path)->Cash->rowCount(), 4);
    }

    void failedSaveAsKeepsTheBookWhereItWas() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Here.ldg"));
        LedgerWindow* w = freshMain();
        fillBook(w);
        saveAs(w, path);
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
        LedgerWindow* w = freshMain();
        fillBook(w);
        saveAs(w, path);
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

KESTOL_TEST(SaveFailureTest)
#include "SaveFailureTest.moc"
