/*
 * Drives the payroll preferences and tax table windows through their fields and buttons, then
 * checks what they show and what they leave in the Personnel record and tax store. The record and
 * the store's entries are TAB-separated text, so expected values are whole strings with empty
 * fields kept in place. A typical test opens a window through instance(), types, presses OK or
 * Cancel and reads the store back; some go on to the tax figures worked from the stored text.
 * Notices and dialogs are modal, so their answers are queued before the press that raises them. A
 * refused OK is expected to leave the window open and the store as it was.
 */
#include "PayrollFixture.h"

#include "book/Book.h"
#include "book/Employee.h"
#include "book/Money.h"
#include "book/PayPosting.h"
#include "book/PayrollPrefs.h"
#include "book/TaxTables.h"
#include "book/Withholding.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "payroll/Tables.h"
#include "support/Harness.h"
#include "support/PayrollRows.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace payrolltest;

namespace {
Book& book() {
    return LedgerWindow::instance()->book();
}

// Sends the field a focus-out event directly, so its reformatting runs without the window being
// shown or active. sendEvent returns after the event is handled, so the caller can check the text
// at once.
void leave(QLineEdit* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// A tax-table file of `count` lines in the temporary folder.
QString taxFile(const TempAppData& data, int count, const QString& name = QStringLiteral("fed2024.txt")) {
    // The first line holds the FICA rate and base, the Medicare rate and the FUTA rate and base;
    // the second the allowance and the two standard deductions. The third is the heading that
    // lands in row 0 of the table list.
    QStringList lines{QStringLiteral("6.2\t168600\t1.45\t0.6\t7000"), QStringLiteral("4700\t14600\t29200"),
                      QStringLiteral("Single or Married Filing Separately")};
    for (int line = 4; line <= count; ++line)
        lines.append(
            line == 13 ? QStringLiteral("Form W-4 Step 2 checked")
                       : QStringLiteral("%1\t6000\t17600\t53150\t106525\t197950\t249725\t615350").arg(line));
    const QString path = data.path(name);
    QFile f(path);
    // mid() cuts the file to the wanted length, so a count of 21 gives a file one line too short
    // to import. The closing newline ends the last line, so bytes appended later begin a line of
    // their own.
    if (f.open(QIODevice::WriteOnly)) f.write(lines.mid(0, count).join(u'\n').toUtf8() + '\n');
    return path;
}

// The six fields an import fills, in the order of the file's first line. The employee rate comes
// last because it has no figure of its own there: it takes the employer's FICA rate.
QStringList prefsFields(PayPrefsWindow* p) {
    return {p->FICArate->text(), p->FICAbase->text(), p->MedRate->text(),
            p->FUTArate->text(), p->FUTAbase->text(), p->eFICArate->text()};
}

// Reads all eight columns, empty ones included, so a comparison also shows that a short row has
// nothing left in its last cells.
QStringList tableRow(Tables* t, int row) {
    QStringList cells;
    for (int c = 0; c < 8; ++c)
        cells.append(t->FedTables->cell(row, c));
    return cells;
}
} // namespace

// The tests share no members. What they have in common is the book and the windows reached through
// instance(), which is why init() and cleanup() renew them around every test and data row.
class PayrollSetupWindowsTest : public QObject {
    // The preferences window with every field as `Prefs` holds it, in the record's order.
    // Types `typed` into the Tax Tables' `field` and presses OK. A notice is answered
    // either way, so a refusal where none is due fails the row. Refused (`refusal` is
    // the notice's first line), the dialog stays open and the tables as they were;
    // otherwise it closes and the tables it stored are sound.
    static void okWithTyped(QLineEdit* Tables::*field, const QString& typed, const QString& refusal) {
        // A copy, not a reference: the refused case compares the store with it after the press.
        const QStringList before = Personnel::instance()->Taxes;
        Tables* t = Tables::instance();
        (t->*field)->setText(typed);
        QStringList said;
        // Queued even where no notice is due. Without it an unexpected notice would wait for an
        // answer; with it the notice's lines land in `said` and the comparison below fails
        // instead.
        answerRecording(QStringLiteral("OKButton"), &said);
        t->OKButton->click();
        if (!refusal.isEmpty()) {
            // No pending action means the queued answer was used, so the notice did appear.
            QCOMPARE(pendingModalActions(), 0);
            QCOMPARE(said.value(0), refusal);
            QVERIFY(Tables::isOpen());
            QCOMPARE(Personnel::instance()->Taxes, before);
            return;
        }
        QCOMPARE(said, QStringList());
        // The accepted case leaves the answer unused. It has to be dropped here, or the check in
        // cleanup() would count it as a notice that never came.
        clearModalActions();
        QVERIFY(!Tables::isOpen());
        QCOMPARE(TaxTables::settingsProblem(Personnel::instance()->Taxes), QString());
    }

    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls init() before each test function and again before each of its data rows, so no
    // row sees what an earlier one stored. Account 701 is the one the pay entry's gross pay
    // caption is checked against later.
    void init() { freshBook({{"701", "Payroll Expense"}}); }
    void cleanup() {
        // An answer still queued means an expected notice or dialog never opened, which the test
        // itself may not have noticed.
        QCOMPARE(pendingModalActions(), 0);
        closePayrollWindows();
    }

    // ------------------------------------------------------------ preferences
    void preferencesOpenOnTheRecord() {
        // The record is set before the window is opened, as the window takes its fields from it on
        // opening. It ends with the EIN and has no eleventh field.
        Personnel::instance()->PayPrefs =
            QStringLiteral("1.5\t5\t6.2\t137700\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789");
        PayPrefsWindow* p = PayPrefsWindow::instance();
        QCOMPARE(p->windowTitle(), QStringLiteral("Payroll Preferences"));
        QCOMPARE(p->OTrate->text(), QStringLiteral("1.5"));
        QCOMPARE(p->EINfield->text(), QStringLiteral("12-3456789"));
        QCOMPARE(p->SUTAbase->text(), QStringLiteral("9000"));
        // Ten fields: the employee rate is the employer's.
        QCOMPARE(p->eFICArate->text(), QStringLiteral("6.2"));
        p->close();
    }

    // A book without payroll opens the preferences on the figures the law keeps from
    // year to year; what the year, the state or the firm gives stays empty and says so.
    void aNewBookStartsFromTheStandingFigures() {
        Personnel::instance()->PayPrefs.clear();
        PayPrefsWindow* p = PayPrefsWindow::instance();
        // Six fields start with a figure and five start empty: the commission rate, the FICA base,
        // the SUTA rate and base, and the EIN.
        const QList<std::pair<QLineEdit*, QString>> shown{
            {p->OTrate, "1.5"},   {p->CommissionRate, ""}, {p->FICArate, "6.2"},  {p->FICAbase, ""},
            {p->MedRate, "1.45"}, {p->FUTArate, "0.6"},    {p->FUTAbase, "7000"}, {p->SUTArate, ""},
            {p->SUTAbase, ""},    {p->EINfield, ""},       {p->eFICArate, "6.2"}};
        for (const auto& [field, text] : shown) {
            QCOMPARE(field->text(), text);
            // An empty field names where its figure comes from.
            if (!text.isEmpty()) continue;
            // The object name is passed as the message because the loop covers several fields, and
            // a failure would otherwise not tell which one it was.
            QVERIFY2(!field->placeholderText().isEmpty(), qPrintable(field->objectName()));
            QVERIFY2(!field->toolTip().isEmpty(), qPrintable(field->objectName()));
        }
        // Looking stores nothing: the book still has no payroll.
        p->CancelButton->click();
        QCOMPARE(Personnel::instance()->PayPrefs, QString());
        QVERIFY(!book().Changed);

        // With the tables, the accounts and the year's figures given, OK stores them.
        enterTablesAndAccounts();
        p = PayPrefsWindow::instance();
        // The commission rate is given as 0 rather than left blank, and it is stored as the text
        // 0. The EIN is left blank on purpose.
        p->CommissionRate->setText(QStringLiteral("0"));
        p->FICAbase->setText(QStringLiteral("176,100"));
        p->SUTArate->setText(QStringLiteral("2.7"));
        p->SUTAbase->setText(QStringLiteral("9000"));
        p->OKButton->click();
        QVERIFY(!PayPrefsWindow::isOpen());
        // The blank EIN keeps its place as an empty field between two TABs, so the employee rate
        // is still the eleventh. The base typed as 176,100 is stored without its comma.
        QCOMPARE(Personnel::instance()->PayPrefs,
                 QStringLiteral("1.5\t0\t6.2\t176100\t1.45\t0.6\t7000\t2.7\t9000\t\t6.2"));
    }

    void leavingARateReformatsIt() {
        PayPrefsWindow* p = PayPrefsWindow::instance();
        // Reformatting drops a trailing zero, 6.20 to 6.2, and supplies a missing leading one, .08
        // to 0.08.
        p->FICArate->setText(QStringLiteral("6.20"));
        leave(p->FICArate);
        QCOMPARE(p->FICArate->text(), QStringLiteral("6.2"));
        p->MedRate->setText(QStringLiteral(".08"));
        leave(p->MedRate);
        QCOMPARE(p->MedRate->text(), QStringLiteral("0.08"));
        // A wage base shows the figure the record keeps: 80,400 is 80400.
        p->FICAbase->setText(QStringLiteral("80,400"));
        leave(p->FICAbase);
        QCOMPARE(p->FICAbase->text(), QStringLiteral("80400"));
    }

    void okSaysWhatIsMissing_data() {
        QTest::addColumn<bool>("setUp");
        QTest::addColumn<QString>("sutaBase");
        QTest::addColumn<QString>("message");
        // This book has had neither tables nor accounts entered, yet the notice is expected to
        // hold just the heading and the line about the tables.
        QTest::newRow("no tables") << false << "9000"
                                   << "The federal withholding tables need to be entered.";
        // An empty base is refused here because the filled window has a SUTA rate. With a rate of
        // 0.0 the same empty base is stored, as okStoresAndRefreshesThePayEntry shows.
        QTest::newRow("SUTA rate without a base") << true << ""
                                                  << "The SUTA wage base needs to be entered.";
    }
    void okSaysWhatIsMissing() {
        QFETCH(bool, setUp);
        QFETCH(QString, sutaBase);
        QFETCH(QString, message);
        if (setUp) enterTablesAndAccounts();
        PayPrefsWindow* p = prefsWindowFilled();
        p->SUTAbase->setText(sutaBase);
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        p->OKButton_Pressed();
        QCOMPARE(said, (QStringList{"The payroll preferences are incomplete.", message}));
        QVERIFY(PayPrefsWindow::isOpen());
        QCOMPARE(Personnel::instance()->PayPrefs, QString());
        QVERIFY(!book().Changed);
    }

    void okStoresAndRefreshesThePayEntry() {
        enterTablesAndAccounts();
        PayEntry* pay = PayEntry::instance();
        // The overtime rate of 1.00 does not fit the hourly rate, so it serves as a marker: it can
        // only become right if OK works it out again in the pay entry that is already open.
        pay->hrRate->setText(QStringLiteral("12.00"));
        pay->otRate->setText(QStringLiteral("1.00"));
        PayPrefsWindow* p = prefsWindowFilled();
        // A SUTA rate of zero needs no base, and the EIN may be blank. Both empty fields stay in
        // the stored record, and the rate is kept as typed, 0.0.
        p->SUTAbase->clear();
        p->SUTArate->setText(QStringLiteral("0.0"));
        p->EINfield->clear();
        p->OKButton_Pressed();
        QVERIFY(!PayPrefsWindow::isOpen());
        QCOMPARE(Personnel::instance()->PayPrefs,
                 QStringLiteral("1.5\t5\t6.2\t137700\t1.45\t0.6\t7000\t0.0\t\t\t6.2"));
        QVERIFY(book().Changed);
        // 12.00 an hour at the stored overtime rate of 1.5 gives 18.00.
        QCOMPARE(pay->otRate->text(), QStringLiteral("18.00"));
        QCOMPARE(pay->cmRate->text(), QStringLiteral("5.0"));
        // The pay entry's deduction captions follow the chart.
        QCOMPARE(pay->PayAcct->text(), QStringLiteral("701"));
        QCOMPARE(pay->GrossPayLbl->text(), QStringLiteral("Payroll Expense"));
        QCOMPARE(pay->EICAcct->text(), QStringLiteral("210"));
    }

    // A wage base is an amount: read as every typed amount is and kept as the payroll
    // figures read it, so "137,700" is not kept for 137.
    void wageBasesAreReadAsEveryAmount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "137700"
                               << "137700";
        QTest::newRow("grouping comma") << "137,700"
                                        << "137700";
        // The dollar sign and comma go but the cents stay, so the stored text is 137700.00 and not
        // 137700.
        QTest::newRow("dollars and cents") << "$137,700.00"
                                           << "137700.00";
        // Stored, it would read as a base of 0: no wages would ever be taxed.
        QTest::newRow("no number") << "lots"
                                   << "";
        // Nor is a comma where the point goes read as part of a number.
        QTest::newRow("a comma for a point") << "137,7"
                                             << "";
    }
    void wageBasesAreReadAsEveryAmount() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        enterTablesAndAccounts();
        PayPrefsWindow* p = prefsWindowFilled();
        // The same text goes into all three bases, so the accepted rows check each of them in one
        // press.
        for (QLineEdit* base : {p->FICAbase, p->FUTAbase, p->SUTAbase})
            base->setText(typed);
        const QString before = Personnel::instance()->PayPrefs;
        if (kept.isEmpty()) {
            QStringList said;
            answerRecording(QStringLiteral("OKButton"), &said);
            p->OKButton->click();
            // All three bases are wrong in a refused row, but the notice is expected to name the
            // FICA base alone, followed by the line on how figures are written.
            QCOMPARE(said, (QStringList{notAnAmountText(QStringLiteral("FICA wage base"), typed),
                                        howFiguresAreWritten()}));
            QVERIFY(PayPrefsWindow::isOpen());
            QCOMPARE(Personnel::instance()->PayPrefs, before);
            p->close();
            return;
        }
        p->OKButton->click();
        QVERIFY(!PayPrefsWindow::isOpen());
        const PayrollPrefs stored = PayrollPrefs::read(Personnel::instance()->PayPrefs);
        // The enumerators are field numbers in the record. They are compared as text, so 137700
        // and 137700.00 count as different.
        for (int n : {PayrollPrefs::FICAbase, PayrollPrefs::FUTAbase, PayrollPrefs::SUTAbase})
            QCOMPARE(stored.field(n), kept);
        QCOMPARE(stored.field(PayrollPrefs::FICArate), QStringLiteral("6.2"));
    }

    // OK pressed with the Return key while the cursor is still in a rate field: the
    // field is never left, so never reformatted, and its text is read as the payroll
    // reads a rate (employer FICA on the month's wages, employee FICA on a paycheck, both
    // on 1,000.00 at Medicare 1.45).
    void aRateStillBeingTypedIsReadAtOk_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("refusal"); // a line of the notice; empty when stored
        QTest::addColumn<QString>("employerFica");
        QTest::addColumn<QString>("employeeFica");
        // 6.2 and 1.45 make 7.65 percent, which on 1,000.00 is 76.50 for employer and employee
        // alike.
        QTest::newRow("plain") << "FICArate"
                               << "6.2"
                               << "6.2"
                               << ""
                               << "76.50"
                               << "76.50";
        QTest::newRow("dollar sign") << "FICArate"
                                     << "$6.2"
                                     << "6.2"
                                     << ""
                                     << "76.50"
                                     << "76.50";
        // The blank is trimmed but the last zero stays, because the field was never left and so
        // never reformatted. The tax is the same as for 6.2.
        QTest::newRow("trailing blank") << "FICArate"
                                        << "6.20 "
                                        << "6.20"
                                        << ""
                                        << "76.50"
                                        << "76.50";
        QTest::newRow("percent sign") << "FICArate"
                                      << "6.25 %"
                                      << ""
                                      << "The FICA tax rate \"6.25 %\" is not an amount."
                                      << ""
                                      << "";
        QTest::newRow("a comma for a point") << "FICArate"
                                             << "6,2"
                                             << ""
                                             << "The FICA tax rate \"6,2\" is not an amount."
                                             << ""
                                             << "";
        // The employer pays 61.25 and 14.50, together 75.75. The employee's share stays at 76.50,
        // since typing in the employer's field does not change the employee rate already in the
        // window.
        QTest::newRow("more decimals than the mask shows") << "FICArate"
                                                           << "6.125"
                                                           << "6.125"
                                                           << ""
                                                           << "75.75"
                                                           << "76.50";
        // The reverse case: the employee pays 70.00 and 14.50, together 84.50, while the
        // employer's rate and its 76.50 stay put.
        QTest::newRow("employee rate, dollar sign") << "eFICArate"
                                                    << "$7"
                                                    << "7"
                                                    << ""
                                                    << "76.50"
                                                    << "84.50";
        QTest::newRow("commission rate") << "CommissionRate"
                                         << "$5.5"
                                         << "5.5"
                                         << ""
                                         << "76.50"
                                         << "76.50";
        QTest::newRow("no number") << "FICArate"
                                   << "abc"
                                   << ""
                                   << "The FICA tax rate \"abc\" is not an amount."
                                   << ""
                                   << "";
        QTest::newRow("dollar sign alone") << "MedRate"
                                           << "$"
                                           << ""
                                           << "The Medicare tax rate \"$\" is not an amount."
                                           << ""
                                           << "";
        QTest::newRow("employee rate, no number") << "eFICArate"
                                                  << "six"
                                                  << ""
                                                  << "The employee FICA rate \"six\" is not an amount."
                                                  << ""
                                                  << "";
        // A field of blanks counts as empty, so the notice asks for the rate instead of calling
        // the text no amount.
        QTest::newRow("blanks only") << "FICArate"
                                     << "   "
                                     << ""
                                     << "The FICA tax rate needs to be entered."
                                     << ""
                                     << "";
    }
    void aRateStillBeingTypedIsReadAtOk() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, refusal);
        QFETCH(QString, employerFica);
        QFETCH(QString, employeeFica);
        enterTablesAndAccounts();
        PayPrefsWindow* p = prefsWindowFilled();
        // The record's fields in order: field n is the window's field of that name.
        const QStringList names{"OTrate",   "CommissionRate", "FICArate", "FICAbase", "MedRate",  "FUTArate",
                                "FUTAbase", "SUTArate",       "SUTAbase", "EINfield", "eFICArate"};
        p->show();
        // Keyboard focus takes effect only in an active window, so the test waits for that before
        // it sets the focus and types.
        QVERIFY(QTest::qWaitForWindowActive(p));
        auto* rate = p->findChild<QLineEdit*>(field);
        QVERIFY(rate);
        rate->setFocus(Qt::TabFocusReason);
        // The window came filled, so the old rate must go or the typed text would be added to it.
        rate->clear();
        QTest::keyClicks(rate, typed);
        QStringList said;
        // An answer is queued only for a row that expects a notice. For a stored row it would stay
        // unused and fail the check in cleanup().
        if (!refusal.isEmpty()) answerRecording(QStringLiteral("OKButton"), &said);
        QTest::keyClick(rate, Qt::Key_Return);
        if (!refusal.isEmpty()) {
            // The wanted line is looked for anywhere in the notice, because its place differs: a
            // missing figure comes after a heading, while a text that is no amount is named in the
            // first line.
            QVERIFY2(said.contains(refusal), qPrintable(said.join(u'|')));
            QVERIFY(PayPrefsWindow::isOpen());
            // The refused text is left in the field for the user to correct, neither cleared nor
            // reformatted.
            QCOMPARE(rate->text(), typed);
            QCOMPARE(Personnel::instance()->PayPrefs, QString());
            QVERIFY(!book().Changed);
            return;
        }
        QVERIFY(!PayPrefsWindow::isOpen());
        const QString record = Personnel::instance()->PayPrefs;
        const PayrollPrefs stored = PayrollPrefs::read(record);
        // Field numbers start at 1 and list positions at 0. FICArate is at position 2 in the list,
        // so it is read as field 3.
        QCOMPARE(stored.field(int(names.indexOf(field)) + 1), kept);
        // One paycheck dated in January 2026, the month asked for below. Dated in another month it
        // would not count towards that month's figures.
        const QVector<ListRow> payroll{
            ListRow{payRow(QStringLiteral("1/16/2026"), QStringLiteral("Ann"), QStringLiteral("1001"),
                           {{PayCell::Gross, QStringLiteral("1000.00")}}),
                    false}};
        QCOMPARE(formatMask(payrollMonthFigures(payroll, record, 1, 2026).employerFica, u"0.00"),
                 employerFica);
        // There are 10,000 units to the dollar, so 10'000'000 units are the same 1,000.00 as the
        // gross pay above.
        QCOMPARE(
            ficaWithholding(Money::fromUnits(10'000'000), Money::fromUnits(10'000'000), QString(), stored),
            employeeFica);
    }

    // However the field is left and OK reached, the record keeps the rate typed: the mask
    // shows it only where it drops no decimal, and the tax is worked on the rate typed.
    void aRateIsKeptHoweverOkIsReached_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // the field once left
        QTest::addColumn<QString>("suta");  // on 5,000.00 of wages
        for (const auto& [way, how] : waysToReachOk()) {
            // 3.822 percent of 5,000.00 is 191.10. Had the rate been cut to 3.82, the tax would be
            // 191.00, so this row shows a lost decimal.
            QTest::addRow("%s, decimals past the mask", qPrintable(way)) << int(how) << "3.822"
                                                                         << "3.822"
                                                                         << "191.10";
            // Here the mask may shorten the text, since dropping the last zero leaves the rate
            // unchanged: 2.7 percent of 5,000.00 is 135.00.
            QTest::addRow("%s, the mask's decimals", qPrintable(way)) << int(how) << "2.70"
                                                                      << "2.7"
                                                                      << "135.00";
            // 3.8225 percent of 5,000.00 is 191.125, which the two-decimal result shows as 191.13.
            QTest::addRow("%s, a dollar sign", qPrintable(way)) << int(how) << "$3.8225"
                                                                << "3.8225"
                                                                << "191.13";
        }
    }
    void aRateIsKeptHoweverOkIsReached() {
        QFETCH(int, how);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, suta);
        enterTablesAndAccounts();
        PayPrefsWindow* p = prefsWindowFilled();
        p->show();
        QVERIFY(QTest::qWaitForWindowActive(p));
        QString left;
        // The connection lasts as long as this object. It is declared after `left` and so
        // destroyed before it, which keeps the lambda from writing to a string that is gone.
        const QObject watching;
        // The field's text is followed through its signal because OK closes the window before the
        // test can look. Typing changes `left` as well, but the last change is the one that
        // remains, and on leaving the field that is the reformatted text.
        connect(p->SUTArate, &QLineEdit::textChanged, &watching, [&left](const QString& t) { left = t; });
        typeAndReachOk(p->SUTArate, typed, ReachOk(how), p->EINfield, p->OKButton);
        QVERIFY(!PayPrefsWindow::isOpen());
        // With the Return key the field is never left, so there is no reformatted text to compare.
        // The stored rate is still checked below through the tax.
        if (ReachOk(how) != ReachOk::ByReturn) QCOMPARE(left, shown);
        const QString record = Personnel::instance()->PayPrefs;
        const QVector<ListRow> payroll{
            ListRow{payRow(QStringLiteral("1/16/2026"), QStringLiteral("Ann"), QStringLiteral("1001"),
                           {{PayCell::Gross, QStringLiteral("5000.00")}}),
                    false}};
        // The expected tax is the rate on the full 5,000.00, so none of these wages may lie above
        // the SUTA base.
        QCOMPARE(formatMask(payrollMonthFigures(payroll, record, 1, 2026).suta, u"0.00"), suta);
    }

    void cancelKeepsTheRecord() {
        Personnel::instance()->PayPrefs = Prefs;
        PayPrefsWindow* p = PayPrefsWindow::instance();
        // A value that differs from the record, so that a Cancel which stored the fields would
        // show up in the comparison.
        p->OTrate->setText(QStringLiteral("2"));
        p->CancelButton_Pressed();
        QVERIFY(!PayPrefsWindow::isOpen());
        QCOMPARE(Personnel::instance()->PayPrefs, Prefs);
        QVERIFY(!book().Changed);
    }

    void newEmployeeWithoutPreferencesAsksForThem() {
        PayEntry* pay = PayEntry::instance();
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        bool prefsShown = false;
        // The second queued action, for the window that follows the notice. It only sets a flag,
        // which is checked after the call has returned, and presses Cancel so that the modal
        // window closes and the call can return.
        whenModal([&prefsShown](QWidget* w) {
            prefsShown = w->objectName() == u"PayPrefs";
            click(w, QStringLiteral("CancelButton"));
        });
        // Takes the first entry of the list's menu. The call runs through both the notice and the
        // preferences window, so both actions have to be queued by now.
        pay->EmployeeList_MenuSelected(pay->EmployeeList->menu()->actions().value(0));
        QCOMPARE(said, (QStringList{"Payroll preferences need to be entered before adding employees.",
                                    "Please set the rates and tax settings now."}));
        QVERIFY(prefsShown);
    }

    // ------------------------------------------------------------ tax tables
    void tablesOpenOnTheStore() {
        // A reference, so the assignments below change the store itself. They come before the
        // window opens, because it reads the store on opening.
        QStringList& taxes = Personnel::instance()->Taxes;
        // Slot 0 holds five fields: pay period, allowance, the two standard deductions and the
        // note on the installed file. The period is written in lower case here and still selects
        // Semimonthly in the menu.
        taxes[0] = QStringLiteral("semimonthly\t4300\t8600\t12900\tfed.txt installed");
        taxes[2] = QStringLiteral("0\t3800\t13675");
        Tables* t = Tables::instance();
        QCOMPARE(t->windowTitle(), QStringLiteral("Tax Tables"));
        QCOMPARE(t->PopupMenu1->currentText(), QStringLiteral("Semimonthly"));
        QCOMPARE(t->Allowance->text(), QStringLiteral("4300"));
        // Two stored fields share one edit field, joined by a space; OK has to split them again.
        QCOMPARE(t->StdDeduction->text(), QStringLiteral("8600 12900"));
        QCOMPARE(t->TaxYear->text(), QStringLiteral("fed.txt installed"));
        QCOMPARE(t->FedTables->rowCount(), 21);
        // Slot 2 shows in row 1, as slot 0 is not a table row. The three stored cells are followed
        // by five empty ones.
        QCOMPARE(tableRow(t, 1), (QStringList{"0", "3800", "13675", "", "", "", "", ""}));
    }

    void emptyStoreOpensAndStoresEmptyTables() {
        Tables* t = Tables::instance();
        QCOMPARE(t->PopupMenu1->currentText(), QStringLiteral("Weekly"));
        QCOMPARE(t->Allowance->text(), QString());
        QCOMPARE(t->StdDeduction->text(), QString());
        QCOMPARE(t->TaxYear->text(), QString());
        QCOMPARE(t->FedTables->rowCount(), 21);
        // QStringList(8) is a list of eight empty strings, one for each column.
        for (int r = 0; r < 21; ++r)
            QCOMPARE(tableRow(t, r), QStringList(8));
        QCOMPARE(t->focusWidget(), t->FedTables);
        t->OKButton_Pressed();
        QVERIFY(!Tables::isOpen());
        const QStringList& taxes = Personnel::instance()->Taxes;
        // The menu always has a choice, so an untouched form stores Weekly and four empty fields,
        // held apart by four TABs.
        QCOMPARE(taxes.at(0), QStringLiteral("Weekly\t\t\t\t"));
        QCOMPARE(taxes.at(1), QString());
        // Seven TABs part eight empty cells, so an empty figure row keeps its columns. Slot 1
        // above, the heading row, is stored without any TABs.
        for (int e : {2, 6, 10, 12, 20})
            QCOMPARE(taxes.at(e), QString(7, u'\t'));
        QCOMPARE(taxes.at(21), QString());
        QVERIFY(book().Changed);
    }

    void theStandardDeductionsKeepTheirOwnFields_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept"); // empty: refused
        const QString both = QStringLiteral("Weekly\t4300\t12950\t25900\tfed.txt installed");
        QTest::newRow("a space between") << "12950 25900" << both;
        QTest::newRow("a TAB between") << "12950\t25900" << both;
        QTest::newRow("blanks around") << "  12950   25900 " << both;
        QTest::newRow("cents") << "12950.50 25900"
                               << "Weekly\t4300\t12950.50\t25900\tfed.txt installed";
        // Leaving both out is allowed and stores two empty fields, so the note on the file stays
        // the fifth field.
        QTest::newRow("neither") << ""
                                 << "Weekly\t4300\t\t\tfed.txt installed";
        // One figure alone is refused, as nothing tells which of the two deductions it would be.
        QTest::newRow("one deduction") << "12950"
                                       << "";
        QTest::newRow("three figures") << "12950 25900 3"
                                       << "";
        // Read as every typed amount is, kept as the withholding reads them.
        QTest::newRow("grouping commas") << "12,950 25,900" << both;
        QTest::newRow("dollars and cents") << "$12,950.00 $25,900.00"
                                           << "Weekly\t4300\t12950.00\t25900.00\tfed.txt installed";
        // The blank splits this into two parts, so the count is right, but the first part is a
        // dollar sign without a number.
        QTest::newRow("a dollar sign alone") << "$ 25900"
                                             << "";
        QTest::newRow("a word") << "12950 married"
                                << "";
    }
    void theStandardDeductionsKeepTheirOwnFields() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        enterTablesAndAccounts();
        // Checks the starting value first, so that what is stored later can only come from the
        // typed text. The window stays open and okWithTyped works on it.
        QCOMPARE(Tables::instance()->StdDeduction->text(), QStringLiteral("12400 24800"));
        okWithTyped(&Tables::StdDeduction, typed,
                    kept.isEmpty() ? QStringLiteral("Enter both standard deductions.") : QString());
        if (!kept.isEmpty()) QCOMPARE(Personnel::instance()->Taxes.at(0), kept);
    }

    // The allowance is read as every typed amount is and kept as the withholding reads
    // it; what is already a plain number is kept as typed.
    void theAllowanceIsReadAsEveryAmount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "4300" << false << "4300";
        QTest::newRow("grouping comma") << "4,300" << false << "4300";
        QTest::newRow("dollars and cents") << "$4,300.00" << false << "4300.00";
        // Blanks around a number still leave it a plain number, so they are stored with it, and
        // fromTaxes gives the allowance back with the same blanks.
        QTest::newRow("blanks around") << " 4300 " << false << " 4300 ";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("a blank inside") << "4 300" << true << "";
        QTest::newRow("a word") << "four thousand" << true << "";
        // A comma is accepted where it sets off groups of three digits, as in 4,300. Two digits
        // after it make the text no amount.
        QTest::newRow("a comma for a point") << "4300,50" << true << "";
    }
    void theAllowanceIsReadAsEveryAmount() {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QString, kept);
        enterTablesAndAccounts();
        QCOMPARE(Tables::instance()->Allowance->text(), QStringLiteral("4300"));
        okWithTyped(&Tables::Allowance, typed,
                    refused ? notAnAmountText(QStringLiteral("exemption allowance"), typed) : QString());
        if (refused) return;
        const QStringList& taxes = Personnel::instance()->Taxes;
        // The whole slot is compared, to show that the period, the deductions and the file note
        // beside the allowance are unchanged.
        QCOMPARE(taxes.at(0), QStringLiteral("Weekly\t%1\t12400\t24800\tfed.txt installed").arg(kept));
        QCOMPARE(TaxTables::fromTaxes(taxes).allowance, kept);
    }

    void importFillsTheFormAndThePreferences() {
        TempAppData data;
        PayPrefsWindow* prefs = PayPrefsWindow::instance();
        Tables* t = Tables::instance();
        // Chosen before the import because the file holds no pay period. The import must leave
        // this choice alone, and OK stores it in slot 0.
        t->PopupMenu1->setCurrentText(QStringLiteral("Biweekly"));
        FileChooserStub chooser;
        chooser.queue(taxFile(data, 23));
        t->PushButton1_Pressed();
        QCOMPARE(chooser.filtersSeen, QStringList{"TEXT"});
        QCOMPARE(t->TaxYear->text(), QStringLiteral("fed2024.txt installed"));
        QCOMPARE(t->Allowance->text(), QStringLiteral("4700"));
        QCOMPARE(t->StdDeduction->text(), QStringLiteral("14600 29200"));
        QCOMPARE(t->PopupMenu1->currentText(), QStringLiteral("Biweekly"));
        QCOMPARE(t->FedTables->rowCount(), 21);
        QCOMPARE(t->FedTables->cell(0, 0), QStringLiteral("Single or Married Filing Separately"));
        // Row 1 begins with 4, the number of the file line it came from: two settings lines and
        // the heading precede it.
        QCOMPARE(tableRow(t, 1),
                 (QStringList{"4", "6000", "17600", "53150", "106525", "197950", "249725", "615350"}));
        QCOMPARE(t->FedTables->cell(10, 0), QStringLiteral("Form W-4 Step 2 checked"));
        QCOMPARE(t->FedTables->cell(20, 0), QStringLiteral("23"));
        QCOMPARE(prefsFields(prefs), (QStringList{"6.2", "168600", "1.45", "0.6", "7000", "6.2"}));
        // Nothing is stored before OK.
        QCOMPARE(Personnel::instance()->Taxes.at(0), QString());
        // Importing again leaves 21 rows.
        chooser.queue(taxFile(data, 23));
        t->PushButton1_Pressed();
        QCOMPARE(t->FedTables->rowCount(), 21);
        t->OKButton_Pressed();
        const QStringList& taxes = Personnel::instance()->Taxes;
        // The period is the one chosen in the menu, the three amounts are the file's second line,
        // and the note is the file's name followed by "installed".
        QCOMPARE(taxes.at(0), QStringLiteral("Biweekly\t4700\t14600\t29200\tfed2024.txt installed"));
        QCOMPARE(taxes.at(2), QStringLiteral("4\t6000\t17600\t53150\t106525\t197950\t249725\t615350"));
        QCOMPARE(taxes.at(11), QStringLiteral("Form W-4 Step 2 checked"));
        QCOMPARE(taxes.at(21), QString());
    }

    void importReadsAWindows1252File() {
        TempAppData data;
        Tables* t = Tables::instance();
        const QString path = taxFile(data, 23);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        bytes.replace("Single or Married", "Single \x96 or Married");
        // Truncating drops the old content before the changed bytes are written, and the close()
        // that follows puts them on disk for the import.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        FileChooserStub chooser;
        chooser.queue(path);
        QStringList said;
        // The import succeeds here but still reports how it read the line, so an answer is needed
        // for this notice too.
        answerRecording(QStringLiteral("OKButton"), &said);
        t->PushButton1_Pressed();
        QCOMPARE(t->FedTables->cell(0, 0), QStringLiteral("Single – or Married Filing Separately"));
        QCOMPARE(said.value(0),
                 QStringLiteral("Line 3 of the file \"fed2024.txt\" was read as Windows-1252 text."));
        QCOMPARE(said.value(1),
                 QStringLiteral("It is not UTF-8 text, so its accented letters, curly quotes and "
                                "dashes were read in the Windows-1252 form that US banks' exports "
                                "use. The file's other lines are UTF-8 text and were read as "
                                "such."));
        QCOMPARE(pendingModalActions(), 0);
    }

    void refusedImportChangesNothing_data() {
        QTest::addColumn<int>("lines");
        // What follows the file's lines.
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("notice");
        // One line short of the limit: two settings lines and the 20 table rows that slots 1 to 20
        // hold make 22.
        QTest::newRow("21 lines") << 21 << QByteArray()
                                  << QStringList{"The tax tables were not imported.",
                                                 "The file has 21 lines; a tax table file has at least 22."};
        // A count of 0 makes the test queue a path at which no file was written.
        QTest::newRow("no file") << 0 << QByteArray() << QStringList{"The tax table file could not be read."};
        QTest::newRow("a NUL byte") << 22 << QByteArray("23\0\n", 4)
                                    << QStringList{
                                           "The tax table file could not be read.",
                                           "Line 23: it holds a NUL byte, which a text file does not hold."};
        // Some twenty short lines are a tax table file; two megabytes are no such file. The
        // lines' 1,008 bytes over the two megabytes are told: the size is given exactly.
        QTest::newRow("two megabytes")
            << 23 << QByteArray(2 << 20, ' ')
            << QStringList{"The tax table file could not be read.",
                           "It holds 2,098,160 bytes, more than the 1 MB an import may read."};
    }
    void refusedImportChangesNothing() {
        QFETCH(int, lines);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, notice);
        TempAppData data;
        // Stored and typed values that differ from the file's own, so a refused import that still
        // wrote something would be seen in either window.
        Personnel::instance()->Taxes[0] = QStringLiteral("Monthly\t4300\t8600\t12900\told.txt installed");
        PayPrefsWindow* prefs = PayPrefsWindow::instance();
        prefs->FICArate->setText(QStringLiteral("7"));
        Tables* t = Tables::instance();
        FileChooserStub chooser;
        const QString path = lines > 0 ? taxFile(data, lines) : data.path(QStringLiteral("missing.txt"));
        // Opening for append would create a missing file, so the empty case must be ruled out
        // before the open. The file object ends with this statement, which puts the bytes on disk
        // before the import.
        if (QFile f(path); !after.isEmpty() && f.open(QIODevice::Append)) f.write(after);
        chooser.queue(path);
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        t->PushButton1_Pressed();
        // Only the leading lines of the notice are compared, as many as the row gives. The row for
        // the missing file gives one, so further lines are not checked there.
        QCOMPARE(said.mid(0, notice.size()), notice);
        QCOMPARE(t->TaxYear->text(), QStringLiteral("old.txt installed"));
        QCOMPARE(t->Allowance->text(), QStringLiteral("4300"));
        QCOMPARE(t->FedTables->rowCount(), 21);
        QCOMPARE(prefs->FICArate->text(), QStringLiteral("7"));
        // A cancelled chooser changes nothing either.
        t->PushButton1_Pressed();
        QCOMPARE(t->TaxYear->text(), QStringLiteral("old.txt installed"));
    }

    void cancelledTablesKeepTheStore() {
        TempAppData data;
        Tables* t = Tables::instance();
        FileChooserStub chooser;
        chooser.queue(taxFile(data, 23));
        t->PushButton1_Pressed();
        t->CancelButton_Pressed();
        // The store is still the list of empty slots it was in the new book, so the imported
        // tables went no further than the form.
        QCOMPARE(Personnel::instance()->Taxes, QStringList(Personnel::TaxSlots));
        QVERIFY(!book().Changed);
        // The imported rates stay in the preferences window, for its own OK or Cancel.
        QCOMPARE(PayPrefsWindow::instance()->FICAbase->text(), QStringLiteral("168600"));
    }

    void tablesButtonOpensTheDialog() {
        PayPrefsWindow* p = PayPrefsWindow::instance();
        QString opened;
        // The title is noted while the dialog is open and compared after the press has returned.
        // Cancel closes the dialog, without which the press would not return; if no dialog opens,
        // `opened` stays empty and the comparison fails.
        whenModal([&opened](QWidget* w) {
            opened = w->windowTitle();
            click(w, QStringLiteral("CancelButton"));
        });
        p->PushButton1_Pressed();
        QCOMPARE(opened, QStringLiteral("Tax Tables"));
    }
};

KESTOL_TEST(PayrollSetupWindowsTest)
#include "PayrollSetupWindowsTest.moc"
