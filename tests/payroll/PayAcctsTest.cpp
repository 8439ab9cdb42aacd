/*
 * Drives the payroll accounts dialog through its proposals, its stored numbers, focus changes and
 * OK, then checks what reaches the main window's PayExpAccts and PayAccruals and the book's chart.
 * The dialog tests load a chart with freshBook and set any stored accounts before
 * PayAccts::instance(), because the dialog shows what it finds when it opens. Questions and
 * notices are modal and block their caller, so a test queues its answers before the call that
 * raises them. One test leaves the dialog alone and checks the titles given to new accounts
 * directly.
 */
#include "PayrollFixture.h"

#include "accounts/Chart.h"
#include "book/Book.h"
#include "book/PayrollAccounts.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayAccts.h"
#include "payroll/PayPrefsWindow.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

using namespace payrolltest;

namespace {
Book& book() {
    return LedgerWindow::instance()->book();
}

// A chart that holds every proposed account under its role's title.
QList<ChartAccount> payrollChart() {
    QList<ChartAccount> chart;
    // The two tables run parallel: index k gives the proposed number and the title of one and the
    // same role. The result has 11 rows, the count later tests compare against to show that
    // nothing was added.
    for (int k = 0; k < PayrollAccounts::AccountCount; ++k)
        chart.append({PayrollAccounts::defaults()[std::size_t(k)], PayrollAccounts::roles()[std::size_t(k)]});
    return chart;
}

// Works on its own copy of the chart, so calls can be nested and the caller's list stays as it
// was. A number the chart does not hold changes nothing.
QList<ChartAccount> without(QList<ChartAccount> chart, const QString& account) {
    chart.removeIf([&](const ChartAccount& a) { return a.number == account; });
    return chart;
}

// Gives the new title to each row of that number, again on a copy. Used to make a chart title
// disagree with the dialog's caption for the same role.
QList<ChartAccount> retitled(QList<ChartAccount> chart, const QString& account, const QString& title) {
    for (ChartAccount& a : chart)
        if (a.number == account) a.title = title;
    return chart;
}

// Joins number and title with a bar, as in "701|Payroll Expense", in chart order, so last() is the
// row that joined last. The bar also closes the number: a search for "7010A|" cannot match a
// longer one.
QStringList chartRows() {
    QStringList rows;
    const ListModel& chart = *book().chart;
    for (int r = 0; r < chart.rowCount(); ++r)
        rows.append(chart.cell(r, 0) + u'|' + chart.cell(r, 1));
    return rows;
}

// Sends the event straight to the field, so its handler runs without the dialog being shown or
// active. The focus itself does not move; focusWidget() tells nothing after this call.
void focusIn(QLineEdit* field) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &in);
}
// sendEvent returns only after the handler has finished. A question raised by leaving the field
// therefore opens and closes inside this call, and its answer must be queued beforehand.
void focusOut(QLineEdit* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// The ten accruals in stored order, one tab between them. Counted from 0, field 0 is federal
// withholding, 3 the benefits, 5 the wages payable and 9 the pre-tax deductions. The payroll
// expense, 701, is not among them: it is stored apart in PayExpAccts.
const QString DefaultAccruals = QStringLiteral("210\t211\t212\t704\t109\t216\t702\t213\t214\t217");
} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data supplies the rows for
// the test of the same name, and cleanup() runs after each row, not only after the last.
class PayAcctsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // An answer still queued here means that an expected question never came, which the test
    // itself may not have noticed. The windows are closed because the dialogs are reached through
    // shared instance() calls and must not carry one test's fields into the next.
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closePayrollWindows();
    }

    void newDialogShowsTheProposedAccounts() {
        freshBook(retitled(payrollChart(), "701", "Wages Expense"));
        PayAccts* d = PayAccts::instance();
        QCOMPARE(d->windowTitle(), QStringLiteral("Payroll Accounts"));
        QStringList numbers, titles;
        // The rows come in the order of storage, with the payroll expense in front of the ten
        // accruals, which is why this list is 701 followed by the fields of DefaultAccruals.
        for (const auto& [field, label] : d->accountRows()) {
            numbers.append(field->text());
            titles.append(label->text());
        }
        QCOMPARE(numbers,
                 (QStringList{"701", "210", "211", "212", "704", "109", "216", "702", "213", "214", "217"}));
        // Nothing stored: the captions stay, whatever the chart says of the proposals.
        QCOMPARE(titles.first(), QStringLiteral("Payroll Expense"));
        // The credit has no row of its own in the list above; it shows the federal withholding's
        // number, 210.
        QCOMPARE(d->EICAcct->text(), QStringLiteral("210"));
        // aPayrollAcct stays empty until a field is entered, when it takes the number that field
        // holds at that moment.
        QVERIFY(!d->stopFlag && !d->acctsAreSet && d->aPayrollAcct.isEmpty());
    }

    void loadingTheStoredAccounts() {
        // 211 is in the chart as "Social Security" on purpose: the FICA field below shows 211 only
        // as a proposal, so its label must not pick that title up.
        freshBook({{"220", "Income Tax Withheld"}, {"211", "Social Security"}});
        LedgerWindow* main = LedgerWindow::instance();
        main->PayExpAccts = QString();
        // Three fields: 220 for federal, nothing for FICA, 230 for state. The other seven are
        // absent altogether, not merely empty, and must fall back to their proposals too, as
        // ExemptPayAcct does with 217.
        main->PayAccruals = QStringLiteral("220\t\t230");
        PayAccts* d = PayAccts::instance();
        QCOMPARE(d->PayAcct->text(), QStringLiteral("701"));
        QCOMPARE(d->GrossPayLbl->text(), QStringLiteral("Payroll Expense"));
        QCOMPARE(d->FederalAcct->text(), QStringLiteral("220"));
        QCOMPARE(d->FedLbl->text(), QStringLiteral("Income Tax Withheld"));
        // An empty field keeps the proposal and its caption.
        QCOMPARE(d->FICAacct->text(), QStringLiteral("211"));
        QCOMPARE(d->FICALbl->text(), QStringLiteral("FICA and Medicare Taxes"));
        // A stored account the chart lacks keeps the caption.
        QCOMPARE(d->StateAcct->text(), QStringLiteral("230"));
        QCOMPARE(d->StateLbl->text(), QStringLiteral("State Withholding"));
        QCOMPARE(d->EICAcct->text(), QStringLiteral("220"));
        QCOMPARE(d->ExemptPayAcct->text(), QStringLiteral("217"));
        // Opening the dialog fills in proposals for the missing accounts, but that alone must not
        // mark the book as changed.
        QVERIFY(!main->Changed);
    }

    void okWithTheProposals() {
        // Each number is in the chart under its own caption, so OK has nothing to ask and no
        // answer is queued.
        freshBook(payrollChart());
        PayAccts* d = PayAccts::instance();
        d->OKButton_Pressed();
        LedgerWindow* main = LedgerWindow::instance();
        QCOMPARE(main->PayExpAccts, QStringLiteral("701"));
        QCOMPARE(main->PayAccruals, DefaultAccruals);
        QVERIFY(main->Changed);
        QVERIFY(!PayAccts::isOpen());
        QCOMPARE(book().chart->rowCount(), 11);
        // Opened again, it shows what was stored.
        d = PayAccts::instance();
        // SUTA is the ninth accrual, so reading 214 back also shows that the fields before it kept
        // their places in the string.
        QCOMPARE(d->SUTA->text(), QStringLiteral("214"));
        QCOMPARE(d->SUTALbl->text(), QStringLiteral("SUTA Taxes Payable"));
    }

    void missingAccountsJoinTheChartLast() {
        // 701 is the first row of the full chart. Taken out and added again by OK, it turns up at
        // the end, not in its old place.
        freshBook(without(payrollChart(), "701"));
        PayAccts::instance()->OKButton_Pressed();
        QCOMPARE(chartRows().last(), QStringLiteral("701|Payroll Expense"));
        // The third column of a joined account stays empty. chartRows() leaves that column out, so
        // it is read from the chart here.
        QCOMPARE(book().chart->cell(book().chart->rowCount() - 1, 2), QString());
        QCOMPARE(LedgerWindow::instance()->PayExpAccts, QStringLiteral("701"));
    }

    // Only OK accepts the chart's title. Cancel and the close box are both a refusal and must end
    // alike.
    void aDifferingTitleIsAskedAbout_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("OK") << "OKButton";
        QTest::newRow("Cancel") << "CancelButton";
        QTest::newRow("close box") << "closebox";
    }
    void aDifferingTitleIsAskedAbout() {
        QFETCH(QString, answer);
        freshBook(retitled(payrollChart(), "210", "Fed W/H Payable"));
        LedgerWindow* main = LedgerWindow::instance();
        // Clears the accruals and the changed mark before the dialog opens, so whatever stands
        // there afterwards was put there by OK.
        main->PayAccruals = QString();
        main->setChanged(false);
        PayAccts* d = PayAccts::instance();
        QStringList question, notice;
        // The close box is no named button that answerRecording could press, so this case records
        // the two lines and closes the question itself.
        if (answer == u"closebox") {
            whenModal([&question](QWidget* w) {
                question << labelText(w, "StaticText1") << labelText(w, "StaticText2");
                pressCloseBox(w);
            });
        } else {
            answerRecording(answer, &question);
        }
        // A refusal is followed by a second dialog, the cancellation notice, which needs its own
        // answer behind the first. With OK no notice comes, and an answer queued for it would be
        // left over and fail cleanup().
        if (answer != u"OKButton") answerRecording(QStringLiteral("OKButton"), &notice);
        d->OKButton_Pressed();
        QCOMPARE(question, (QStringList{"This account is already in the chart.",
                                        "Use Fed W/H Payable for Federal Withholding?"}));
        if (answer == u"OKButton") {
            QCOMPARE(d->FedLbl->text(), QStringLiteral("Fed W/H Payable"));
            QCOMPARE(main->PayAccruals, DefaultAccruals);
            QVERIFY(main->Changed);
        } else {
            QCOMPARE(notice, (QStringList{"Payroll accounts setup was cancelled.",
                                          "Enter an account number for Federal Withholding."}));
            // One refused title stops the whole store, although the other accounts were in order.
            // The dialog stays open with stopFlag down again, ready for another OK.
            QCOMPARE(main->PayAccruals, QString());
            QVERIFY(PayAccts::isOpen());
            QVERIFY(!d->stopFlag);
        }
    }

    void aTitleInOtherLetterCaseAsksNothing() {
        // "FEDERAL withholding" and the caption "Federal Withholding" differ in letter case alone,
        // which counts as agreement: the accounts are stored and no answer has to be queued.
        freshBook(retitled(payrollChart(), "210", "FEDERAL withholding"));
        PayAccts* d = PayAccts::instance();
        d->OKButton_Pressed();
        QCOMPARE(LedgerWindow::instance()->PayAccruals, DefaultAccruals);
    }

    void unsettledFieldsAreRefused_data() {
        // field is the control's object name, text goes into it, and named is the caption the
        // notice must use for it.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("the last field, after the other ten") << "ExemptPayAcct"
                                                             << ""
                                                             << "Employee Pre-Tax Deductions";
        QTest::newRow("empty") << "PayAcct"
                               << ""
                               << "Payroll Expense";
        // Blanks are trimmed before the number is judged, so three of them are the same as an
        // empty field.
        QTest::newRow("blanks") << "StateAcct"
                                << "   "
                                << "State Withholding";
        // The tab separates the stored accounts. Kept inside a number, "21\t5" would be read back
        // as two accruals and push each later account one place on.
        QTest::newRow("a tab") << "NetAcct"
                               << "21\t5"
                               << "Wages Payable";
        QTest::newRow("a letter first") << "NetAcct"
                                        << "A215"
                                        << "Wages Payable";
        // All digits, yet refused: the first digit gives the account's class, and 0 is none.
        QTest::newRow("no class") << "NetAcct"
                                  << "0216"
                                  << "Wages Payable";
    }
    void unsettledFieldsAreRefused() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, named);
        // Without 213 in the chart, FUTA has a row to add, and whether that row appears shows how
        // far OK got before it refused.
        freshBook(without(payrollChart(), "213"));
        LedgerWindow* main = LedgerWindow::instance();
        PayAccts* d = PayAccts::instance();
        setFieldText(d, field, text);
        QStringList notice;
        answerRecording(QStringLiteral("OKButton"), &notice);
        d->OKButton_Pressed();
        QCOMPARE(notice, (QStringList{"Payroll accounts setup was cancelled.",
                                      QStringLiteral("Enter an account number for %1.").arg(named)}));
        // Neither string is written, even when the first ten accounts were settled and only the
        // last one failed: storing waits until all eleven are in order.
        QCOMPARE(main->PayExpAccts, QString());
        QCOMPARE(main->PayAccruals, QString());
        // No account without a number joins the chart.
        for (const QString& row : chartRows())
            QVERIFY2(!row.startsWith(u'|') && !row.startsWith(u' '), qPrintable(row));
        // FUTA, before the last field, was settled and joined the chart.
        QCOMPARE(chartRows().contains(QStringLiteral("213|FUTA Taxes Payable")), field == u"ExemptPayAcct");
    }

    void numbersAreTrimmed() {
        freshBook(payrollChart());
        PayAccts* d = PayAccts::instance();
        // With its blanks " 701 " would match no chart row and would join as a twelfth. The row
        // count below shows that the trimmed number is what gets looked up.
        d->PayAcct->setText(QStringLiteral(" 701 "));
        d->FICAacct->setText(QStringLiteral("211 "));
        d->OKButton_Pressed();
        QCOMPARE(LedgerWindow::instance()->PayExpAccts, QStringLiteral("701"));
        QCOMPARE(LedgerWindow::instance()->PayAccruals, DefaultAccruals);
        QCOMPARE(book().chart->rowCount(), 11);
    }

    // A class digit, then any text a journal row keeps, is an account number.
    void numbersBeyondDigitsAreTaken() {
        freshBook(payrollChart());
        PayAccts* d = PayAccts::instance();
        d->PayAcct->setText(QStringLiteral("7010A"));
        d->NetAcct->setText(QStringLiteral("2150.1"));
        // Whatever the dialog asks about the new accounts is answered with OK.
        QStringList said;
        // Two numbers are new to the chart, so up to two dialogs are provided for. Both write to
        // the same list, where a cancellation notice would show up.
        answerRecording(QStringLiteral("OKButton"), &said);
        answerRecording(QStringLiteral("OKButton"), &said);
        d->OKButton_Pressed();
        // Drops the answers that were not needed; otherwise cleanup() would count them as
        // questions that never came.
        clearModalActions();
        QVERIFY2(!said.contains(QStringLiteral("Payroll accounts setup was cancelled.")),
                 qPrintable(said.join(u'|')));
        QCOMPARE(LedgerWindow::instance()->PayExpAccts, QStringLiteral("7010A"));
        // field() counts from 1 here: the sixth accrual is the wages payable, the same one that
        // section(u'\t', 5, 5) reads in other tests.
        QCOMPARE(field(LedgerWindow::instance()->PayAccruals, 6), QStringLiteral("2150.1"));
        const QStringList rows = chartRows();
        QVERIFY(std::any_of(rows.cbegin(), rows.cend(),
                            [](const QString& r) { return r.startsWith(u"7010A|"); }));
        QVERIFY(std::any_of(rows.cbegin(), rows.cend(),
                            [](const QString& r) { return r.startsWith(u"2150.1|"); }));
    }

    void theCreditFollowsFederalWithholding() {
        freshBook(payrollChart());
        PayAccts* d = PayAccts::instance();
        // setText alone is enough; the credit follows while the number is being entered, without
        // the field being left or OK pressed.
        d->FederalAcct->setText(QStringLiteral("2105"));
        QCOMPARE(d->EICAcct->text(), QStringLiteral("2105"));
    }

    void leavingAFieldOffersTheChartTitle_data() {
        // number and title are what the field and its label must show once the question has been
        // answered.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        QTest::newRow("OK takes the title") << "OKButton"
                                            << "250"
                                            << "Withholding Payable";
        QTest::newRow("Cancel puts the number back") << "CancelButton"
                                                     << "210"
                                                     << "Federal Withholding";
    }
    void leavingAFieldOffersTheChartTitle() {
        QFETCH(QString, answer);
        QFETCH(QString, number);
        QFETCH(QString, title);
        QList<ChartAccount> chart = payrollChart();
        // 250 belongs to none of the payroll roles, so its title is bound to differ from the
        // federal caption and raise the question.
        chart.append(ChartAccount{"250", "Withholding Payable"});
        freshBook(chart);
        PayAccts* d = PayAccts::instance();
        focusIn(d->FederalAcct);
        // Entering the field notes the number it holds. This is what Cancel puts back, so focusIn
        // has to come before the new text.
        QCOMPARE(d->aPayrollAcct, QStringLiteral("210"));
        d->FederalAcct->setText(QStringLiteral("250"));
        QStringList question;
        answerRecording(answer, &question);
        focusOut(d->FederalAcct);
        QCOMPARE(question, (QStringList{"This account is already in the account chart.",
                                        "Do you wish to use Withholding Payable for Federal Withholding?"}));
        QCOMPARE(d->FederalAcct->text(), number);
        QCOMPARE(d->FedLbl->text(), title);
        // A number the chart holds under the label's title asks nothing; one it lacks is
        // asked about before it may join the chart (aNewNumberIsAskedAboutBeforeJoining).
        d->StateAcct->setText(QStringLiteral("212"));
        focusOut(d->StateAcct);
        focusIn(d->FICAacct);
        d->FICAacct->setText(QStringLiteral("299"));
        QStringList added;
        answerRecording(QStringLiteral("CancelButton"), &added);
        focusOut(d->FICAacct);
        // value(0) gives an empty string when nothing was recorded, so a missing question fails
        // the comparison instead of reading past the end of the list.
        QCOMPARE(added.value(0), QStringLiteral("Account 299 is not in the account chart."));
        QCOMPARE(d->FICAacct->text(), QStringLiteral("211"));
    }

    // Every paycheck's bank row names the wages payable: the bank there would draw each
    // paycheck on the bank itself. Refused at OK with the settings' notice, whether typed
    // or taken through the chart-title question; the dialog stays for another account and
    // nothing is stored or added to the chart.
    void theBankCannotBeWagesPayable_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("throughTheQuestion");
        // Taking the title makes the label say "Bank", so at OK the label and the chart agree. The
        // refusal then has to come from the number, not from a difference in titles.
        QTest::newRow("the chart's bank, its title taken") << "101" << true;
        QTest::newRow("typed into the field") << "101" << false;
        // The notice quotes the number without its blanks, so the same text is expected for this
        // row.
        QTest::newRow("with blanks") << " 101 " << false;
    }
    void theBankCannotBeWagesPayable() {
        QFETCH(QString, typed);
        QFETCH(bool, throughTheQuestion);
        QList<ChartAccount> chart = payrollChart();
        chart.prepend(ChartAccount{"101", "Bank"});
        freshBook(chart);
        LedgerWindow* main = LedgerWindow::instance();
        PayAccts* d = PayAccts::instance();
        focusIn(d->NetAcct);
        d->NetAcct->setText(typed);
        if (throughTheQuestion) {
            QStringList question;
            answerRecording(QStringLiteral("OKButton"), &question);
            focusOut(d->NetAcct);
            QCOMPARE(question, (QStringList{"This account is already in the account chart.",
                                            "Do you wish to use Bank for Wages Payable?"}));
            QCOMPARE(d->NetLbl->text(), QStringLiteral("Bank"));
        }
        // Only one answer is queued. In the rows where the field was not left, the label still
        // differs from the chart's "Bank", yet the bank notice is the one dialog that comes: the
        // bank is refused before the title is asked about.
        QStringList notice;
        answerRecording(QStringLiteral("OKButton"), &notice);
        d->OKButton_Pressed();
        QCOMPARE(notice, (QStringList{"Wages Payable cannot be the bank account.",
                                      "The account \"101\" is the bank account itself. Please enter the "
                                      "account that holds the net pay until the paychecks are written."}));
        QVERIFY(PayAccts::isOpen());
        QCOMPARE(main->PayExpAccts, QString());
        QCOMPARE(main->PayAccruals, QString());
        QVERIFY(!main->Changed);
        // The eleven payroll accounts and the bank row put in front of them; the refusal added
        // nothing.
        QCOMPARE(book().chart->rowCount(), 12);
        // Another account is taken.
        d->NetAcct->setText(QStringLiteral("216"));
        // After the first row's question the label reads "Bank". Left so, it would disagree with
        // the chart's title for 216 and raise a question nobody answers.
        d->NetLbl->setText(QStringLiteral("Wages Payable"));
        d->OKButton_Pressed();
        QVERIFY(!PayAccts::isOpen());
        QCOMPARE(main->PayAccruals, DefaultAccruals);
    }

    // The other payroll accounts name no bank row (the payroll rows and the month's
    // entry do not move the bank through them): a number like the bank's is no bank.
    void aNumberLikeTheBanksIsWagesPayable() {
        QList<ChartAccount> chart = payrollChart();
        // 1010 begins with the bank's 101. The bank is recognised by the whole number, so this one
        // is accepted and stored.
        chart.append(ChartAccount{"1010", "Petty Wages"});
        freshBook(chart);
        PayAccts* d = PayAccts::instance();
        d->NetAcct->setText(QStringLiteral("1010"));
        // Setting the label to the chart's title leaves OK nothing to ask about.
        d->NetLbl->setText(QStringLiteral("Petty Wages"));
        d->OKButton_Pressed();
        QVERIFY(!PayAccts::isOpen());
        QCOMPARE(LedgerWindow::instance()->PayAccruals.section(u'\t', 5, 5), QStringLiteral("1010"));
    }

    // 704 (Employee Benefits Expense) changed to 218, which the chart lacks: asked about
    // on leaving the field, under the title of a liability; only OK lets it join the
    // chart, Cancel and the close box put 704 back.
    void aNewNumberIsAskedAboutBeforeJoining_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("OK") << "OKButton";
        QTest::newRow("Cancel") << "CancelButton";
        QTest::newRow("close box") << "closebox";
    }
    void aNewNumberIsAskedAboutBeforeJoining() {
        QFETCH(QString, answer);
        // The chart's title for 704 differs from the role's plain name. The question below must
        // offer a title made for 218, not carry this one over.
        freshBook(retitled(payrollChart(), "704", "Employee Benefits Expense"));
        LedgerWindow* main = LedgerWindow::instance();
        main->PayExpAccts = QStringLiteral("701");
        main->PayAccruals = DefaultAccruals;
        PayAccts* d = PayAccts::instance();
        QCOMPARE(d->BenefitsLbl->text(), QStringLiteral("Employee Benefits Expense"));
        const int chartRowsBefore = book().chart->rowCount();
        focusIn(d->BenefitsAcct);
        d->BenefitsAcct->setText(QStringLiteral("218"));
        QStringList question;
        // One callback serves all three answers. It copies answer but refers to question, which is
        // filled while focusOut() is still running.
        whenModal([&question, answer](QWidget* w) {
            question << labelText(w, "StaticText1") << labelText(w, "StaticText2");
            if (answer == u"closebox")
                pressCloseBox(w);
            else
                click(w, answer);
        });
        focusOut(d->BenefitsAcct);
        // 218 is of class 2, a liability, hence "Payable" in place of the "Expense" that the label
        // of 704 shows.
        QCOMPARE(question, (QStringList{"Account 218 is not in the account chart.",
                                        "Do you wish to add it as Employee Benefits Payable for Employee "
                                        "Benefits?"}));
        // Nothing joins the chart before OK.
        QCOMPARE(book().chart->rowCount(), chartRowsBefore);
        // After a refusal the field holds 704 again, which the chart has under the label's title,
        // so OK closes the dialog without asking anything more.
        d->OKButton_Pressed();
        QVERIFY(!PayAccts::isOpen());
        if (answer == u"OKButton") {
            // Field 3, the fourth accrual, belongs to the benefits.
            QCOMPARE(main->PayAccruals.section(u'\t', 3, 3), QStringLiteral("218"));
            QCOMPARE(chartRows().last(), QStringLiteral("218|Employee Benefits Payable"));
            QCOMPARE(book().chart->rowCount(), chartRowsBefore + 1);
        } else {
            QCOMPARE(main->PayAccruals, DefaultAccruals);
            QCOMPARE(book().chart->rowCount(), chartRowsBefore);
            QVERIFY(!chartRows().join(u',').contains(QStringLiteral("218|")));
        }
    }

    // The title a new payroll account takes names its role as its class keeps it.
    void aNewAccountIsTitledByItsRoleAndClass_data() {
        // The first digit picks the ending: 2 gives "Payable", 6, 7 and 9 give "Expense", 4 gives
        // "Income", and 109 takes no ending at all. A role already named for its class is not
        // doubled: 7010 is "Payroll Expense". The blanks in " 210 " do not hide its class.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        QTest::newRow("benefits, a liability") << int(PayrollAccounts::BenefitsAcct) << "218"
                                               << "Employee Benefits Payable";
        QTest::newRow("benefits, an expense") << int(PayrollAccounts::BenefitsAcct) << "704"
                                              << "Employee Benefits Expense";
        QTest::newRow("payroll expense") << int(PayrollAccounts::PayAcct) << "7010"
                                         << "Payroll Expense";
        QTest::newRow("wages payable") << int(PayrollAccounts::NetAcct) << "216"
                                       << "Wages Payable";
        QTest::newRow("wages, an expense") << int(PayrollAccounts::NetAcct) << "605"
                                           << "Wages Expense";
        QTest::newRow("advances, an asset") << int(PayrollAccounts::AdvAcct) << "109"
                                            << "Employee Advances";
        QTest::newRow("federal, a liability") << int(PayrollAccounts::FederalAcct) << " 210 "
                                              << "Federal Withholding Payable";
        QTest::newRow("FUTA, an expense") << int(PayrollAccounts::FUTA) << "913"
                                          << "FUTA Taxes Expense";
        QTest::newRow("income") << int(PayrollAccounts::SUTA) << "414"
                                << "SUTA Taxes Income";
    }
    void aNewAccountIsTitledByItsRoleAndClass() {
        QFETCH(int, role);
        QFETCH(QString, number);
        QFETCH(QString, title);
        // The role travels through the table as an int and is turned back into the enum only for
        // the call.
        QCOMPARE(PayrollAccounts::titleFor(PayrollAccounts::Account(role), number), title);
    }

    void okFinishesTheFieldBeingEditedFirst() {
        QList<ChartAccount> chart = payrollChart();
        chart.append(ChartAccount{"250", "Withholding Payable"});
        freshBook(chart);
        PayAccts* d = PayAccts::instance();
        // This test needs the real focus, not a sent event: OK has to find a field that is still
        // being edited. So the dialog is shown and the focus is confirmed before the number is
        // changed.
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->FederalAcct->setFocus();
        QCOMPARE(d->focusWidget(), d->FederalAcct);
        d->FederalAcct->setText(QStringLiteral("250"));
        // One question, from leaving the field; OK then finds the label agreeing.
        QStringList question;
        answerRecording(QStringLiteral("OKButton"), &question);
        d->OKButton_Pressed();
        QCOMPARE(question.value(0), QStringLiteral("This account is already in the account chart."));
        QCOMPARE(LedgerWindow::instance()->PayAccruals.section(u'\t', 0, 0), QStringLiteral("250"));
    }

    void accountsButtonOpensTheDialog() {
        freshBook(payrollChart());
        QString opened;
        // The button's handler does not return while the dialog is open, so the callback that
        // reads the title and cancels is registered first.
        whenModal([&opened](QWidget* w) {
            opened = w->windowTitle();
            click(w, QStringLiteral("CancelButton"));
        });
        PayPrefsWindow::instance()->PushButton2_Pressed();
        QCOMPARE(opened, QStringLiteral("Payroll Accounts"));
        // The dialog was showing its proposals when it was cancelled; none of them may be stored.
        QCOMPARE(LedgerWindow::instance()->PayAccruals, QString());
    }
};

KESTOL_TEST(PayAcctsTest)
#include "PayAcctsTest.moc"
