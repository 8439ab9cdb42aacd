/*
 * Runs the payroll journal export through the real export dialog and checks the files it writes,
 * the names it suggests and the notices it shows. Each test fills the open book, queues answers in
 * a file chooser stub, sets the dialog's controls and clicks the export button, then reads the
 * result back from a temporary directory. The order matters: book rows come before the dialog, and
 * chooser answers and notice handlers come before the click that uses them. Refused input must
 * leave the chooser unasked.
 */
#include "app/TextFile.h"
#include "book/Book.h"
#include "book/PaycheckAdvice.h"
#include "exchange/ExportSelect.h"
#include "ledger/LedgerWindow.h"
#include "support/BookBuilder.h"
#include "support/BookRows.h"
#include "support/Harness.h"
#include "support/PayrollRows.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Three paychecks, one of them to "O'Brien, Pat" in another year, and a general row of
// the payroll journal code, which puts "Payroll" on the journal menu.
void fillPayroll(Book& book) {
    // The 2023 paycheck is appended last on purpose: output sorted by date would put it first, so
    // the tests can tell journal order from date order.
    for (const QStringList& row :
         {payRow("3/15/2024", "O'Brien, Pat", "1001", {{PayCell::Gross, "800.00"}, {PayCell::FICA, "61.20"}}),
          payRow("3/22/2024", "Ann Lee", "1002", {{PayCell::Gross, "500.00"}, {PayCell::ExemptPay, "9.00"}}),
          payRow("3/8/2023", "Ann Lee", "907", {{PayCell::Gross, "450.00"}})})
        book.PayJnl->appendRow(ListRow{row, false});
    putCells(book, "General", "3/31/2024|Payroll for March|G2|6300|900.00||Payroll|Wages|||");
}

// The payroll journal chosen alone, or all journals with payroll included.
ExportSelect* openPayrollExport(bool alone) {
    // Call fillPayroll first, since the journal menu needs the "Payroll" entry that its general
    // row supplies. The dialog pointer is used unchecked, so the menu command has to have opened
    // the dialog by the time it returns.
    LedgerWindow::instance()->handleMenu(QStringLiteral("FileExport"));
    ExportSelect* d = ExportSelect::existing();
    if (alone) {
        d->findChild<QRadioButton*>(QStringLiteral("OneJournal"))->click();
        d->EntryNames->setCurrentText(QStringLiteral("Payroll"));
    } else {
        d->CheckBox1->setChecked(true);
    }
    return d;
}

// Words such as "Mar" need no date, and the default then empties the date field; "On" and "After"
// are given one.
void choosePeriod(ExportSelect* d, const QString& word, const QString& date = {}) {
    d->findChild<QRadioButton*>(QStringLiteral("Period"))->click();
    d->SelectWhen->setCurrentText(word);
    d->EditField1->setText(date);
}

// The next notice's two lines, answered with OK.
void readNotice(QString* said) {
    // Register this before the click that raises the notice, because a modal dialog holds up the
    // click until it is answered. The string is written later through the pointer, so it must
    // outlive the handler.
    whenModal([said](QWidget* w) {
        *said =
            labelText(w, QStringLiteral("StaticText1")) + u'|' + labelText(w, QStringLiteral("StaticText2"));
        click(w, QStringLiteral("OKButton"));
    });
}
} // namespace

// Qt Test runs init and cleanup around every test function and every data row, so each row starts
// with its own fresh window.
class PayrollExportRunTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshMainWindow(true); }
    void cleanup() {
        // A failed check returns from the test early, so a handler may still be waiting and
        // windows may still be open; either could disturb the next test.
        clearModalActions();
        if (ExportSelect* d = ExportSelect::existing()) d->close();
        for (QWidget* w :
             {static_cast<QWidget*>(PayMessage::existing()), static_cast<QWidget*>(FindMessage::existing())})
            if (w) w->close();
        spin();
    }

    void writesThePayrollFile_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        // A line has 20 fields. Here 7 are written out, with empty ones after the number and after
        // 800.00, and 13 trailing separators add the remaining empty fields.
        QTest::newRow("tab-separated text")
            << 0 << "Payroll.txt"
            << QStringLiteral("3/15/2024\tO'Brien, Pat\t1001\t\t800.00\t\t61.20") + QString(13, u'\t');
        // The name holds a comma, so it must be quoted to stay one field.
        QTest::newRow("comma-separated text")
            << 1 << "Payroll.csv"
            << QStringLiteral("3/15/2024,\"O'Brien, Pat\",1001,,800.00,,61.20") + QString(13, u',');
        // The SQL row puts an unquoted 0 ahead of the same 20 fields, making 21 values, and
        // doubles the apostrophe in the name so that it does not end the string.
        QTest::newRow("SQL") << 2 << "Payroll.sql"
                             << QStringLiteral(
                                    "INSERT INTO pay VALUES (0,'3/15/2024', 'O''Brien, Pat', '1001', '', "
                                    "'800.00', '', '61.20'") +
                                    QStringLiteral(", ''").repeated(13) + QStringLiteral(");");
    }
    void writesThePayrollFile() {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(QString, first);
        LedgerWindow* main = LedgerWindow::instance();
        fillPayroll(main->book());
        // Filling the book may mark it changed; clearing the mark lets the last check show that
        // exporting does not set it.
        main->book().setChanged(false);
        QTemporaryDir dir;
        FileChooserStub chooser;
        chooser.queue(dir.filePath(name));
        ExportSelect* d = openPayrollExport(true);
        d->FormatSelector->setCurrentIndex(format);
        d->EditField2->setText(QStringLiteral("pay"));
        // The payroll lines keep their own separators whatever this says.
        d->CheckBox2->setChecked(format != 2);
        choosePeriod(d, QStringLiteral("Mar"));
        click(d, QStringLiteral("PushButton2"));
        QCOMPARE(chooser.suggestedSeen, QStringList{name});
        QCOMPARE(chooser.filtersSeen, QStringList{"TEXT"});
        const TextFileRead file = readTextLines(dir.filePath(name));
        QVERIFY(file.ok);
        // March of every year, in journal order.
        QCOMPARE(file.lines.size(), 3);
        QCOMPARE(file.lines.first(), first);
        QVERIFY(file.lines.at(1).contains(QStringLiteral("1002")) &&
                file.lines.at(2).contains(QStringLiteral("907")));
        QVERIFY(!ExportSelect::isOpen());
        QVERIFY(!main->book().Changed);
    }

    void allJournalsThenThePayrollFile() {
        LedgerWindow* main = LedgerWindow::instance();
        fillPayroll(main->book());
        QTemporaryDir dir;
        FileChooserStub chooser;
        // The stub's answers are used in order, so the ledger path must be queued before the
        // payroll path.
        chooser.queue(dir.filePath(QStringLiteral("Ledger.txt")));
        chooser.queue(dir.filePath(QStringLiteral("Payroll.txt")));
        ExportSelect* d = openPayrollExport(false);
        // The leading zero is deliberate: 03/22/2024 must match the row stored as 3/22/2024.
        choosePeriod(d, QStringLiteral("On"), QStringLiteral("03/22/2024"));
        click(d, QStringLiteral("PushButton2"));
        QCOMPARE(chooser.suggestedSeen, (QStringList{"Ledger.txt", "Payroll.txt"}));
        // Five fields and 15 tabs again make 20. The 9.00 of ExemptPay does not appear in the
        // line.
        QCOMPARE(readTextLines(dir.filePath(QStringLiteral("Payroll.txt"))).lines,
                 QStringList{QStringLiteral("3/22/2024\tAnn Lee\t1002\t\t500.00") + QString(15, u'\t')});
        QVERIFY(!ExportSelect::isOpen());
    }

    void noPaycheckInThePeriodGivesAnEmptyFile() {
        fillPayroll(LedgerWindow::instance()->book());
        QTemporaryDir dir;
        FileChooserStub chooser;
        const QString path = dir.filePath(QStringLiteral("Payroll.txt"));
        // The old line shows that an export without matches still replaces the file, leaving it
        // empty rather than untouched.
        QVERIFY(writeTextLines(path, {QStringLiteral("old")}).isEmpty());
        chooser.queue(path);
        ExportSelect* d = openPayrollExport(true);
        choosePeriod(d, QStringLiteral("After"), QStringLiteral("1/1/2025"));
        click(d, QStringLiteral("PushButton2"));
        const TextFileRead file = readTextLines(path);
        QVERIFY(file.ok && file.lines.isEmpty());
        QVERIFY(!ExportSelect::isOpen());
    }

    void aTableNameThatIsNotAnIdentifierIsRefused_data() {
        QTest::addColumn<bool>("alone");
        QTest::addColumn<QString>("table");
        QTest::newRow("payroll alone, a blank inside") << true << "pay roll";
        QTest::newRow("payroll alone, blanks only") << true << "  ";
        QTest::newRow("with all journals, a statement") << false << "pay; DROP TABLE pay";
        QTest::newRow("payroll alone, a leading digit") << true << "2024";
    }
    // With all journals chosen, the name must be refused before the first file is asked for, or a
    // ledger file could be written without its payroll file.
    void aTableNameThatIsNotAnIdentifierIsRefused() {
        QFETCH(bool, alone);
        QFETCH(QString, table);
        fillPayroll(LedgerWindow::instance()->book());
        FileChooserStub chooser;
        ExportSelect* d = openPayrollExport(alone);
        d->FormatSelector->setCurrentIndex(2);
        d->EditField2->setText(table);
        QString said;
        readNotice(&said);
        click(d, QStringLiteral("PushButton2"));
        QCOMPARE(said, QStringLiteral(
                           "The table name cannot be used for the payroll export.|Use letters, digits and "
                           "\"_\" only, not beginning with a digit."));
        // Nothing asked, nothing written; the dialog is back with the name as typed.
        QVERIFY(chooser.suggestedSeen.isEmpty());
        QVERIFY(d->isVisible() && !d->isClosed());
        QCOMPARE(d->EditField2->text(), table);
        // A run reached otherwise writes nothing either.
        readNotice(&said);
        // Called directly, the export shows its notice again but closes the dialog, whereas the
        // button leaves it open for correction. The handler above is needed to answer that second
        // notice.
        d->payrollExport();
        QVERIFY(chooser.suggestedSeen.isEmpty());
        QVERIFY(!ExportSelect::isOpen());
    }

    void anUnreadableDateIsRefused() {
        fillPayroll(LedgerWindow::instance()->book());
        FileChooserStub chooser;
        ExportSelect* d = openPayrollExport(true);
        // Day 40 has the shape of a date but names no real day, so this covers more than an empty
        // field.
        choosePeriod(d, QStringLiteral("After"), QStringLiteral("3/40/2024"));
        QString said;
        readNotice(&said);
        click(d, QStringLiteral("PushButton2"));
        QVERIFY2(said.startsWith(QStringLiteral("Enter the date of the records to export.|")),
                 qPrintable(said));
        QVERIFY(chooser.suggestedSeen.isEmpty());
        QVERIFY(d->isVisible());
    }

    void aFileThatCannotBeWrittenIsReported() {
        fillPayroll(LedgerWindow::instance()->book());
        QTemporaryDir dir;
        FileChooserStub chooser;
        // The "missing" folder is never created, so opening the file fails. The directory must
        // still be empty afterwards, which also rules out the export creating that folder.
        chooser.queue(dir.filePath(QStringLiteral("missing/Payroll.txt")));
        ExportSelect* d = openPayrollExport(true);
        QString said;
        readNotice(&said);
        click(d, QStringLiteral("PushButton2"));
        QVERIFY2(said.startsWith(QStringLiteral("The file \"Payroll.txt\" could not be written.|")),
                 qPrintable(said));
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(!ExportSelect::isOpen());
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file gets
// its meta-object code that way.
KESTOL_TEST(PayrollExportRunTest)
#include "PayrollExportRunTest.moc"
