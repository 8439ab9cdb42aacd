/*
 * Fills the pay entry form with known pay data, has getDeductions() work on it and compares the
 * texts of Federal and FICA and the state of the Enter button. The form, the Personnel store and
 * the main window are reached through instance(), so they are shared between tests: init() sets up
 * a new window and known tables, and cleanup() empties the form again. paycheckForm() sets the
 * fields directly and the tests then call the calculation themselves, while the last test reaches
 * it by turning the pages of the form.
 */
#include "ledger/LedgerWindow.h"
#include "payroll/PayEntry.h"
#include "payroll/Personnel.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "support/WithholdingTables.h"
#include "ui/dialogs/Notices.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

// The pay entry window proposes the withholding of the paycheck it shows, here on table
// T and the preferences of support/WithholdingTables.h: brackets from 0 at 10 %, from 10,000 at 12 % (1,000
// owed there), from 40,000 at 22 % (4,600) and from 80,000 at 24 % (13,400) in every
// set, allowance 4,300, standard deductions 8,600 and 12,900, weekly pay; social
// security 6.2 % up to 100,000, Medicare 1.45 %.

using namespace withholdingtest;

namespace {
// Puts the row straight into the pay journal of the open book, past the form, so the form's own
// checks and calculation play no part in the pay history a test builds.
void addPaycheck(const QString& date, const QString& employee, const QString& ref, const QString& gross) {
    LedgerWindow::instance()->book().PayJnl->appendRow(paycheck(date, employee, ref, gross));
}

// A paycheck of Ann Lee on the form: the pay date, the taxable pay and her certificate.
PayEntry* paycheckForm(const QString& payDate, const QString& gross, const QString& status,
                       const QString& exemptions = {}, const QString& family = {}) {
    // The form is shared, so what an earlier use left in it has to go before the fields are set.
    // CurrRef is emptied as well, so that a new paycheck does not carry the reference of one being
    // replaced; the replacing case sets it afterwards.
    PayEntry* p = PayEntry::instance();
    p->clear();
    p->CurrRef.clear();
    p->PayDate->setText(payDate);
    p->Employee->setText(QStringLiteral("Ann Lee"));
    // The gross pay from a bonus, as the earnings page works it.
    p->Bonus->setText(gross);
    // Set after the name, so that the certificate given by the test stands whatever entering the
    // employee does to these values.
    p->empStatus = status;
    p->empExemptions = exemptions;
    p->familyStatus = family;
    // The same answer in each case, so differences between the rows come from status, exemptions
    // and family alone.
    p->TwoJobs = QStringLiteral("NO");
    return p;
}
} // namespace

// A test with a _data() partner runs once for each row, and init() and cleanup() run around every
// such run, so no row depends on the one before it.
class WithholdingWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshMainWindow();
        Personnel* store = Personnel::instance();
        store->clearBook();
        // Preferences and tables go in after clearBook(), so that clearing the book cannot take
        // them away again.
        store->PayPrefs = payPrefs();
        store->Taxes = tableT();
    }
    void cleanup() {
        // existing() is asked instead of instance(), so a form that was not opened is not created
        // just to be closed; the result may be null.
        if (PayEntry* p = PayEntry::existing()) {
            p->clear();
            p->close();
        }
        // cleanup() also runs after a failed test, so the German locale set by one test cannot
        // reach the next.
        QLocale::setDefault(QLocale::c());
    }

    // The federal and fica columns are the exact texts of the fields. An empty fica means that the
    // field stays blank, not that it shows 0.00.
    void theFormShowsTheEmployeesWithholding_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("exemptions");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("federal");
        QTest::addColumn<QString>("fica");
        // 1,000 a week, 52,000 a year; FICA 62 + 14.50.
        // 52,000 - 8,600 = 43,400; 4,600 + 3,400 x 22 % = 5,348; / 52.
        QTest::newRow("single") << "S"
                                << ""
                                << ""
                                << "102.85"
                                << "76.50";
        // 52,000 - 12,900 = 39,100; 1,000 + 29,100 x 12 % = 4,492; / 52.
        QTest::newRow("married") << "M"
                                 << ""
                                 << ""
                                 << "86.38"
                                 << "76.50";
        // Without exemptions this status takes the single deduction: 52,000 - 8,600 = 43,400,
        // which gives 5,348 a year and the same 102.85 as the single row.
        QTest::newRow("head of household") << "H"
                                           << ""
                                           << ""
                                           << "102.85"
                                           << "76.50";
        // 52,000 - 4,300 = 47,700 on the single set; 4,600 + 7,700 x 22 % = 6,294; / 52.
        QTest::newRow("head of household, one exemption") << "H"
                                                          << "1"
                                                          << ""
                                                          << "121.04"
                                                          << "76.50";
        // Exemptions take the place of the standard deduction and are not added to it: 52,000 - 2
        // x 4,300 = 43,400, so 5,348 a year and 102.85 a week. With the 12,900 taken off too, only
        // 30,500 would be left to tax.
        QTest::newRow("married, two exemptions") << "M"
                                                 << "2"
                                                 << ""
                                                 << "102.85"
                                                 << "76.50";
        // Family status 18 lifts social security and Medicare but not the income tax, so the
        // federal amount equals that of the single row.
        QTest::newRow("family under 18") << "S"
                                         << ""
                                         << "18"
                                         << "102.85"
                                         << "";
    }
    void theFormShowsTheEmployeesWithholding() {
        QFETCH(QString, status);
        QFETCH(QString, exemptions);
        QFETCH(QString, family);
        QFETCH(QString, federal);
        QFETCH(QString, fica);
        PayEntry* p =
            paycheckForm(QStringLiteral("6/14/2024"), QStringLiteral("1000.00"), status, exemptions, family);
        p->getDeductions();
        QCOMPARE(p->Federal->text(), federal);
        QCOMPARE(p->FICA->text(), fica);
        QVERIFY(p->EnterButton->isEnabled());
    }

    void aCommaDecimalLocaleReadsTheSame() {
        // In this locale the comma is the decimal sign and the point groups thousands. The pay
        // typed with a point must still read as 1,000, and the results must be written with a
        // point, not as 86,38.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        PayEntry* p =
            paycheckForm(QStringLiteral("6/14/2024"), QStringLiteral("1000.00"), QStringLiteral("M"));
        p->getDeductions();
        QCOMPARE(p->Federal->text(), QStringLiteral("86.38"));
        QCOMPARE(p->FICA->text(), QStringLiteral("76.50"));
    }

    void aPostedPaycheckShownForLookingKeepsItsAmounts() {
        PayEntry* p =
            paycheckForm(QStringLiteral("6/14/2024"), QStringLiteral("1000.00"), QStringLiteral("S"));
        // Posted without the Replace caption means a paycheck that is only looked at. The
        // calculation would give 102.85 and 76.50 here, so the odd amounts below show at once if
        // it wrote over them.
        p->Posted = true;
        p->Federal->setText(QStringLiteral("12.34"));
        p->FICA->setText(QStringLiteral("5.67"));
        p->getDeductions();
        QCOMPARE(p->Federal->text(), QStringLiteral("12.34"));
        QCOMPARE(p->FICA->text(), QStringLiteral("5.67"));
        QVERIFY(!p->EnterButton->isEnabled());
    }

    void theYearToDateIsThatOfThePayDate_data() {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("new paycheck") << false;
        QTest::newRow("replacing it") << true;
    }
    void theYearToDateIsThatOfThePayDate() {
        // 99,000 paid earlier in 2024 and a paycheck of 2025 already entered; the form
        // holds the paycheck of 12/28/2024, entered in January: social security on the
        // last 1,000 below the base and Medicare on 2,000, 62 + 29.
        QFETCH(bool, replacing);
        addPaycheck(QStringLiteral("3/1/2024"), QStringLiteral("Ann Lee"), QStringLiteral("201"),
                    QStringLiteral("49500.00"));
        addPaycheck(QStringLiteral("9/1/2024"), QStringLiteral("Ann Lee"), QStringLiteral("202"),
                    QStringLiteral("49500.00"));
        addPaycheck(QStringLiteral("1/3/2025"), QStringLiteral("Ann Lee"), QStringLiteral("204"),
                    QStringLiteral("3000.00"));
        PayEntry* p =
            paycheckForm(QStringLiteral("12/28/2024"), QStringLiteral("2000.00"), QStringLiteral("S"));
        if (replacing) {
            // Its own posted row, which must not count towards its year to date.
            addPaycheck(QStringLiteral("12/28/2024"), QStringLiteral("Ann Lee"), QStringLiteral("203"),
                        QStringLiteral("2000.00"));
            // Posted alone would be looking only, as in the test above; together with the caption
            // Replace and the reference 203 the paycheck is worked anew and may be entered.
            p->Posted = true;
            p->EnterButton->setText(QStringLiteral("Replace"));
            p->CurrRef = QStringLiteral("203");
        }
        p->getDeductions();
        // Counting the 2025 paycheck would make the year to date 102,000, and counting the
        // paycheck's own row 101,000. Either is past the base of 100,000 and would leave only the
        // 29.00 of Medicare.
        QCOMPARE(p->FICA->text(), QStringLiteral("91.00"));
        QVERIFY(p->EnterButton->isEnabled());
    }

    // The settings are separated by tabs: pay frequency, allowance, single deduction, married
    // deduction, name of the table. The said column is the part of the notice that tells which of
    // them did not read.
    void tablesThatDoNotReadAreRefused_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("said");
        QTest::newRow("no pay frequency") << "\t4300.00\t8600.00\t12900.00\tTable T"
                                          << "pay frequency";
        QTest::newRow("an unknown pay frequency") << "Fortnightly\t4300.00\t8600.00\t12900.00\tTable T"
                                                  << "pay frequency";
        // The married deduction would read the label as 0, and the single one 8,600.
        QTest::newRow("deductions stored one field short") << "Weekly\t4300.00\t8600.00 12900.00\tTable T"
                                                           << "standard deduction";
        QTest::newRow("an allowance that is no number") << "Weekly\tfour\t8600.00\t12900.00\tTable T"
                                                        << "exemption allowance";
    }
    void tablesThatDoNotReadAreRefused() {
        QFETCH(QString, settings);
        QFETCH(QString, said);
        // Only the settings line is overwritten; the rest of the table stays readable, so a
        // refusal can come from nothing else.
        Personnel::instance()->Taxes[0] = settings;
        PayEntry* p =
            paycheckForm(QStringLiteral("6/14/2024"), QStringLiteral("1000.00"), QStringLiteral("M"));
        p->Federal->setText(QStringLiteral("12.34"));
        QString notice;
        // Prepared before getDeductions() is called, because a modal notice holds up that call
        // until it is answered. The text is copied before the click that closes the dialog.
        whenModal([&](QWidget* w) {
            auto* n = qobject_cast<FindMessage*>(w);
            QVERIFY(n);
            notice = n->StaticText1->text() + u'|' + n->StaticText2->text();
            click(w, QStringLiteral("OKButton"));
        });
        p->getDeductions();
        // No action left waiting means that the notice did appear and was answered.
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY2(notice.contains(said), qPrintable(notice));
        QVERIFY(notice.contains(QStringLiteral("Tax Tables")));
        // No federal amount is proposed from tables that do not read; social security and
        // Medicare need neither: 62.00 + 14.50.
        QCOMPARE(p->Federal->text(), QStringLiteral("12.34"));
        QCOMPARE(p->FICA->text(), QStringLiteral("76.50"));
        QVERIFY(!p->EnterButton->isEnabled());
    }

    // Through the form as the user goes: 40 hours at 25.00 and the Deductions page.
    void aRefusedFederalAmountKeepsThePaycheckFromPosting() {
        Personnel::instance()->Taxes = tableT(QStringLiteral("Fortnightly"));
        PayEntry* p = PayEntry::instance();
        p->clear();
        showInFront(p);
        p->PayDate->setText(QStringLiteral("6/14/2024"));
        p->Ref->setText(QStringLiteral("1041"));
        p->PayEnd->setText(QStringLiteral("6/14/2024"));
        p->Employee->setText(QStringLiteral("Ann Lee"));
        p->empStatus = QStringLiteral("M");
        p->hrRate->setText(QStringLiteral("25.00"));
        p->Regular->setText(QStringLiteral("40"));
        whenModal([](QWidget* w) { click(w, QStringLiteral("OKButton")); });
        // Turning to this page is what starts the calculation here. It first works the gross pay,
        // 40 x 25.00, and then stops at the unreadable frequency with the notice prepared above.
        p->TabPanel1->setCurrentIndex(1);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(p->GrossPay->text(), QStringLiteral("1000.00"));
        QCOMPARE(p->FICA->text(), QStringLiteral("76.50"));
        QVERIFY(!p->EnterButton->isEnabled());
        // Called directly, since a click on a disabled button would do nothing: the handler must
        // refuse by itself and leave both the pay journal and the bank journal without a row.
        p->EnterButton_Pressed();
        QCOMPARE(LedgerWindow::instance()->book().PayJnl->rowCount(), 0);
        QCOMPARE(LedgerWindow::instance()->book().Cash->rowCount(), 0);
        // Tables that read again give the paycheck its federal amount: 86.38 married.
        Personnel::instance()->Taxes = tableT();
        // The page has to be left first, because choosing the tab that is already current signals
        // no change and would start no new calculation.
        p->TabPanel1->setCurrentIndex(0);
        p->TabPanel1->setCurrentIndex(1);
        QCOMPARE(p->Federal->text(), QStringLiteral("86.38"));
        QVERIFY(p->EnterButton->isEnabled());
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its meta-object code has to be included
// here, after the class.
KESTOL_TEST(WithholdingWindowTest)
#include "WithholdingWindowTest.moc"
