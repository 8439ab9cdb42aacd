/*
 * Checks the two dialogs that ask for a report's period: which controls a choice enables, what
 * TimePeriod then reads, and which word ButtonPressed holds once the dialog is dismissed. Tests
 * either set the controls directly on an unshown dialog or run it modally through runModal and
 * read the result from the dialog afterwards, since it outlives its modal loop. The year arrows
 * are the exception to that path: they write straight to the main window's selectedYear.
 */
#include "ReportFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// Runs a dialog modally, acting on it from inside its modal loop.
template <class Dialog> void runModal(Dialog* d, std::function<void(Dialog*)> act) {
    // The action has to be registered first, because ShowModal() does not return until the dialog
    // is dismissed. The action must therefore dismiss it, or the test hangs there.
    whenModal([act](QWidget* w) { act(qobject_cast<Dialog*>(w)); });
    d->ShowModal();
}

// Folds the enabled state into one string in a fixed order, so a data row can state it whole:
// "months Report" also says that quarters and dates are off. The two date fields count as one word
// and must both be enabled to give it.
QString enabledControls(SalesTaxDialog* d) {
    QStringList on;
    if (d->PopupMenu2->isEnabled()) on.append(QStringLiteral("months"));
    if (d->PopupMenu1->isEnabled()) on.append(QStringLiteral("quarters"));
    if (d->StartDate->isEnabled() && d->EndDate->isEnabled()) on.append(QStringLiteral("dates"));
    if (d->ReportButton->isEnabled()) on.append(QStringLiteral("Report"));
    return on.join(u' ');
}
} // namespace

// Qt Test runs init() before and cleanup() after each test, and once per row where a slot named
// with _data supplies rows. The tests therefore share no dialog state and may run in any order.
class PeriodDialogsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook()->selectedYear = 2024; }
    void cleanup() {
        clearModalActions();
        // existing() may give null, as when a test used just the other dialog. Both are closed
        // because the tests of the opening state need a dialog that no earlier test has changed.
        if (ReportDialog* d = ReportDialog::existing()) d->close();
        if (SalesTaxDialog* d = SalesTaxDialog::existing()) d->close();
        spin();
    }

    // ------------------------------------------------------------ report period

    void reportDialogStartsOnAll() {
        ReportDialog* d = ReportDialog::instance();
        QCOMPARE(d->TimePeriod, QStringLiteral("All"));
        QCOMPARE(d->choice(), 0);
        QVERIFY(!d->PopupMenu1->isEnabled());
        QCOMPARE(d->PopupMenu1->currentText(), QStringLiteral("Jan"));
        QVERIFY(!d->YTDbox->isEnabled());
        QVERIFY(!d->YTDbox->isChecked());
        QCOMPARE(d->ButtonPressed, QString());
        QCOMPARE(d->ReportName->text(), QStringLiteral("Untitled"));
        QCOMPARE(d->windowTitle(), QString());
        QVERIFY(d->ReportButton->isDefault());
    }

    void monthChoiceAndCumulativeBox() {
        ReportDialog* d = ReportDialog::instance();
        // The popup is moved while "All" is still chosen, so the check for "Jan" below shows a
        // real reset and not a popup that never moved.
        d->PopupMenu1->setCurrentIndex(6);
        d->setChoice(1);
        // "Month" goes back to January whatever the popup showed.
        QCOMPARE(d->TimePeriod, QStringLiteral("Jan"));
        QVERIFY(d->PopupMenu1->isEnabled() && d->YTDbox->isEnabled());
        d->PopupMenu1->setCurrentText(QStringLiteral("Oct"));
        QCOMPARE(d->TimePeriod, QStringLiteral("Oct"));
        d->YTDbox->setChecked(true);
        // Going to "All" and back treats the two controls differently: the cumulative box is
        // disabled but keeps its tick, while the popup loses "Oct" and returns to "Jan".
        d->setChoice(0);
        QCOMPARE(d->TimePeriod, QStringLiteral("All"));
        QVERIFY(!d->YTDbox->isEnabled());
        QVERIFY(d->YTDbox->isChecked());
        d->setChoice(1);
        QCOMPARE(d->PopupMenu1->currentText(), QStringLiteral("Jan"));
        QVERIFY(d->YTDbox->isEnabled() && d->YTDbox->isChecked());
    }

    // `how` is either the name of a button to click or one of the words Return, Escape and close,
    // which the test turns into a key press or the close box. `word` is what ButtonPressed must
    // read afterwards.
    void buttonsLeaveTheirWord_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("word");
        QTest::newRow("Report") << "ReportButton"
                                << "Report";
        QTest::newRow("Cancel") << "Cancel"
                                << "Cancel";
        QTest::newRow("Return") << "Return"
                                << "Report";
        QTest::newRow("Escape") << "Escape"
                                << "Cancel";
        QTest::newRow("close box") << "close"
                                   << "Cancel";
    }
    void buttonsLeaveTheirWord() {
        QFETCH(QString, how);
        QFETCH(QString, word);
        ReportDialog* d = ReportDialog::instance();
        runModal<ReportDialog>(d, [how](ReportDialog* w) {
            if (how == u"Return")
                QTest::keyClick(w, Qt::Key_Return);
            else if (how == u"Escape")
                QTest::keyClick(w, Qt::Key_Escape);
            else if (how == u"close")
                pressCloseBox(w);
            else
                click(w, how);
        });
        // Hidden, not closed: the caller still reads it.
        QVERIFY(ReportDialog::existing() == d);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->ButtonPressed, word);
    }

    void yearArrowsSetTheWorkingYearAtOnce() {
        LedgerWindow* main = LedgerWindow::instance();
        ReportDialog* d = ReportDialog::instance();
        d->ReportYear->setText(QStringLiteral("2024"));
        runModal<ReportDialog>(d, [](ReportDialog* w) {
            w->UpDownArrows1->upButton()->click();
            w->UpDownArrows1->upButton()->click();
            click(w, QStringLiteral("Cancel"));
        });
        // The dialog was cancelled, yet two clicks up from 2024 leave 2026 in force: the arrows
        // set the year as they are clicked, and Cancel does not take it back.
        QCOMPARE(main->selectedYear, 2026);
        QCOMPARE(d->ReportYear->text(), QStringLiteral("2026"));
        // No bound below.
        d->ReportYear->setText(QStringLiteral("1"));
        // The arrows count from the label's text, not from selectedYear, which is still 2026 here:
        // 1 goes to 0, then to -1. They also work with the dialog not shown.
        d->UpDownArrows1->downButton()->click();
        d->UpDownArrows1->downButton()->click();
        QCOMPARE(main->selectedYear, -1);
        // An empty year label: the arrows do nothing.
        d->ReportYear->clear();
        d->UpDownArrows1->upButton()->click();
        QCOMPARE(main->selectedYear, -1);
        QCOMPARE(d->ReportYear->text(), QString());
    }

    // ------------------------------------------------------------ sales tax period

    void salesTaxDialogOpensOnMonth() {
        SalesTaxDialog* d = SalesTaxDialog::instance();
        // The numbers differ between the dialogs. Here 0 is Month, 1 Quarter, 2 All and 3 Date
        // Range, while in ReportDialog 0 is All and 1 is Month. PopupMenu1 likewise holds quarters
        // here and months there.
        QCOMPARE(d->choice(), 0);
        QCOMPARE(d->TimePeriod, QStringLiteral("Jan"));
        QCOMPARE(enabledControls(d), QStringLiteral("months Report"));
        QCOMPARE(d->PopupMenu1->currentText(), QStringLiteral("Qtr 1"));
        QVERIFY(d->StartDate->text().isEmpty() && d->EndDate->text().isEmpty());
        QVERIFY(!d->IncludeDetail->isChecked());
        QVERIFY(!d->Label1->isEnabled() && !d->Label2->isEnabled());
        QCOMPARE(d->ButtonPressed, QString());
    }

    // The last column is written in the form enabledControls() returns. The date rows show that
    // Report needs two real dates: an empty end or "3/45/24" keeps it off, and the year may have
    // two digits or four. Under "All" the dates are not looked at, so "junk" does no harm.
    void salesTaxChoices_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("Month") << 0 << ""
                               << ""
                               << "Jan"
                               << "months Report";
        QTest::newRow("Quarter") << 1 << ""
                                 << ""
                                 << "Qtr 1"
                                 << "quarters Report";
        QTest::newRow("All") << 2 << ""
                             << ""
                             << "All"
                             << "Report";
        QTest::newRow("All with dates typed earlier") << 2 << "1/1/24"
                                                      << "junk"
                                                      << "All"
                                                      << "Report";
        QTest::newRow("Date Range, no dates") << 3 << ""
                                              << ""
                                              << "Dates"
                                              << "dates";
        QTest::newRow("Date Range, start only") << 3 << "1/1/24"
                                                << ""
                                                << "Dates"
                                                << "dates";
        QTest::newRow("Date Range, end not a date") << 3 << "1/1/24"
                                                    << "3/45/24"
                                                    << "Dates"
                                                    << "dates";
        QTest::newRow("Date Range, both dates") << 3 << "1/1/24"
                                                << "3/31/2024"
                                                << "Dates"
                                                << "dates Report";
    }
    void salesTaxChoices() {
        QFETCH(int, option);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, period);
        QFETCH(QString, enabled);
        SalesTaxDialog* d = SalesTaxDialog::instance();
        // The dates are typed under Date Range, where their fields are enabled, and the option
        // under test is chosen after that. Rows for another option thus also cover leaving Date
        // Range with text in its fields.
        d->setChoice(3);
        d->StartDate->setText(start);
        d->EndDate->setText(end);
        d->setChoice(option);
        QCOMPARE(d->TimePeriod, period);
        QCOMPARE(enabledControls(d), enabled);
        // A disabled field keeps its text.
        QCOMPARE(d->StartDate->text(), start);
    }

    void salesTaxListsFollowTheirOption() {
        SalesTaxDialog* d = SalesTaxDialog::instance();
        d->setChoice(1);
        d->PopupMenu1->setCurrentText(QStringLiteral("Qtr 3"));
        // TimePeriod takes the entry of the list that belongs to the current option. Date Range
        // and All have no list and put their own word there, replacing the month picked before.
        QCOMPARE(d->TimePeriod, QStringLiteral("Qtr 3"));
        d->setChoice(0);
        d->PopupMenu2->setCurrentText(QStringLiteral("Jun"));
        QCOMPARE(d->TimePeriod, QStringLiteral("Jun"));
        d->setChoice(3);
        QCOMPARE(d->TimePeriod, QStringLiteral("Dates"));
        d->setChoice(2);
        QCOMPARE(d->TimePeriod, QStringLiteral("All"));
    }

    void salesTaxReportAndCancel() {
        SalesTaxDialog* d = SalesTaxDialog::instance();
        d->ReportYear->setText(QStringLiteral("2024"));
        runModal<SalesTaxDialog>(d, [](SalesTaxDialog* w) {
            w->setChoice(3);
            w->StartDate->setText(QStringLiteral("1/1/24"));
            w->EndDate->setText(QStringLiteral("6/30/24"));
            w->UpDownArrows1->downButton()->click();
            // Return can press Report because both dates are valid by now. The year arrow was
            // clicked once, so 2024 becomes 2023.
            QTest::keyClick(w, Qt::Key_Return);
        });
        QCOMPARE(d->ButtonPressed, QStringLiteral("Report"));
        QCOMPARE(d->TimePeriod, QStringLiteral("Dates"));
        QCOMPARE(LedgerWindow::instance()->selectedYear, 2023);
        // ShowModal() has left the dialog in existence for its caller to read, so it is closed
        // here before the second run asks for one.
        d->close();
        spin();

        SalesTaxDialog* again = SalesTaxDialog::instance();
        runModal<SalesTaxDialog>(again, [](SalesTaxDialog* w) { pressCloseBox(w); });
        QCOMPARE(again->ButtonPressed, QStringLiteral("Cancel"));
    }
};

KESTOL_TEST(PeriodDialogsTest)
#include "PeriodDialogsTest.moc"
