/*
 * Checks the dialog that chooses what the payroll journal report covers: an employee, a pay date,
 * a month, a quarter or the summary. Test steps are short strings that act() turns into clicks and
 * typing, and run() plays them inside the modal loop, presses a button and returns what the dialog
 * then reports. The table of rows covers sequences of choices, where a value from one report type
 * may or may not carry over to the next; the other cases look at the controls directly. The dialog
 * is one shared instance, so it is closed between uses.
 */
#include "PayrollFixture.h"

#include "ledger/LedgerWindow.h"
#include "payroll/PayQuery.h"
#include "support/Harness.h"
#include "ui/UpDownArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace payrolltest;

namespace {
// Carries out one step on the dialog: "Employee", "Pay Date", "Month" or "Quarter"
// chooses the report type; "tick" and "clear" the Summary box; "month:Mar" and
// "quarter:Qtr 3" a popup item; "pick:Bo Chan" a name in the picker; "type:..." types
// into the field over its text.
void act(PayQuery* q, const QString& step) {
    // The position in this list picks the radio button, so the names must keep the order in which
    // findChildren() returns the buttons of the group.
    const QStringList types{"Employee", "Pay Date", "Month", "Quarter"};
    if (types.contains(step)) {
        QTest::mouseClick(q->RadioGroup1->findChildren<QRadioButton*>().at(types.indexOf(step)),
                          Qt::LeftButton);
    } else if (step == u"tick" || step == u"clear") {
        // A click toggles the box, so it is made only when the box is not yet in the wanted state.
        // "tick" on a ticked box does nothing.
        if (q->CheckBox1->isChecked() != (step == u"tick")) QTest::mouseClick(q->CheckBox1, Qt::LeftButton);
    } else if (step.startsWith(u"month:")) {
        // The number passed to mid() is the length of the prefix, so "month:Mar" leaves "Mar". The
        // branches below cut theirs in the same way.
        q->PopupMenu1->setCurrentText(step.mid(6));
    } else if (step.startsWith(u"quarter:")) {
        q->PopupMenu2->setCurrentText(step.mid(8));
    } else if (step.startsWith(u"pick:")) {
        q->EntryNames->setCurrentText(step.mid(5));
    } else if (step.startsWith(u"type:")) {
        // With the old text selected, the first key replaces it. A bare "type:" sends no key at
        // all, so the last line of this branch empties the field itself.
        q->EditField1->selectAll();
        QTest::keyClicks(q->EditField1, step.mid(5));
        if (step.size() == 5) q->EditField1->clear();
    }
}

// The three values are copied out of the dialog before it is closed, so they can be compared
// afterwards without touching it.
struct Answer {
    QString button, field, ref;
};

// Shows the dialog as the journal report does, carries out the steps from inside its
// modal loop and presses `button`; what the caller then reads.
Answer run(const QStringList& steps, const QString& button = QStringLiteral("QueryButton")) {
    PayQuery* q = PayQuery::instance();
    q->ReportYear->setText(QStringLiteral("2024"));
    // The steps are queued first because ShowModal() does not return until the dialog is answered.
    // They are captured by value, and the QVERIFY stands in this lambda because the macro returns
    // without a value on failure, which run() itself could not do.
    whenModal([steps, button](QWidget* w) {
        auto* dialog = qobject_cast<PayQuery*>(w);
        QVERIFY(dialog);
        for (const QString& s : steps)
            act(dialog, s);
        // A button left off answers nothing: the dialog is cancelled so the case fails
        // on its answer.
        auto* pressed = dialog->findChild<QAbstractButton*>(button);
        click(dialog, pressed && pressed->isEnabled() ? button : QStringLiteral("CancelButton"));
    });
    q->ShowModal();
    // The answer is read between ShowModal() and close(), while it is still that of this run.
    const Answer a{q->ButtonPressed, q->ReportField, q->ReportRef};
    q->close();
    return a;
}
} // namespace

class PayQueryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        // The book starts with exactly these two employees; the picker's contents and the names
        // used in the steps depend on them.
        freshBook();
        addEmployee(employee(QStringLiteral("Ann Lee")));
        addEmployee(employee(QStringLiteral("Bo Chan")));
    }
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        // existing() is used so that cleaning up does not create a dialog merely to close it.
        if (PayQuery* q = PayQuery::existing()) q->close();
        closePayrollWindows();
    }

    void reportsWhatTheControlsShow_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("ref");
        QTest::newRow("employee as the dialog opens") << QStringList{"pick:Bo Chan"} << "Description"
                                                      << "Bo Chan";
        QTest::newRow("summary as the dialog opens") << QStringList{"tick"} << "Description"
                                                     << "Summary";
        QTest::newRow("month") << QStringList{"Month"} << "Date"
                               << "Jan";
        QTest::newRow("March") << QStringList{"Month", "month:Mar"} << "Date"
                               << "Mar";
        QTest::newRow("year to date") << QStringList{"Month", "month:All"} << "Date"
                                      << "All";
        QTest::newRow("quarter") << QStringList{"Quarter"} << "Quarter"
                                 << "Qtr 1";
        QTest::newRow("third quarter") << QStringList{"Quarter", "quarter:Qtr 3"} << "Quarter"
                                       << "Qtr 3";
        // Going over to Quarter and back resets the month: the earlier choice of Mar is gone and
        // Jan, the first month, is reported again.
        QTest::newRow("month again") << QStringList{"Month", "month:Mar", "Quarter", "Month"} << "Date"
                                     << "Jan";
        QTest::newRow("pay date") << QStringList{"Pay Date", "type:1/5/2024"} << "Date"
                                  << "1/5/2024";
        QTest::newRow("employee left empty") << QStringList{"Pay Date", "Employee"} << "Description"
                                             << "";
        QTest::newRow("picked name") << QStringList{"Pay Date", "Employee", "pick:Bo Chan"} << "Description"
                                     << "Bo Chan";
        // A name typed in part is reported as it stands: "Bo Ch" is not completed to "Bo Chan",
        // although that name had just been picked.
        QTest::newRow("typed over a pick")
            << QStringList{"Pay Date", "Employee", "pick:Bo Chan", "type:Bo Ch"} << "Description"
            << "Bo Ch";
        QTest::newRow("summary") << QStringList{"Month", "Employee", "tick"} << "Description"
                                 << "Summary";
        QTest::newRow("summary cleared, name typed")
            << QStringList{"Month", "Employee", "tick", "clear", "type:Ann Lee"} << "Description"
            << "Ann Lee";
        QTest::newRow("summary cleared") << QStringList{"Month", "Employee", "tick", "clear"} << "Description"
                                         << "";
        // Choosing Month clears the Summary box, and returning to Employee does not tick it again,
        // so the reference is empty.
        QTest::newRow("summary ticked first") << QStringList{"tick", "Month", "Employee"} << "Description"
                                              << "";
        // The month belongs to its own popup and is not carried into the employee field.
        QTest::newRow("employee after month")
            << QStringList{"Month", "month:Mar", "Employee"} << "Description"
            << "";
        // Pay Date and Employee share one text field, and switching between them keeps its text.
        // The date is therefore reported as the employee, under Description.
        QTest::newRow("date kept for employee")
            << QStringList{"Pay Date", "type:1/5/2024", "Employee"} << "Description"
            << "1/5/2024";
        // Ticking Summary empties the text field, so Pay Date finds nothing in it and must not
        // report "Summary" as a date.
        QTest::newRow("pay date after summary")
            << QStringList{"Month", "Employee", "tick", "Pay Date"} << "Date"
            << "";
    }
    void reportsWhatTheControlsShow() {
        QFETCH(QStringList, steps);
        QFETCH(QString, field);
        QFETCH(QString, ref);
        const Answer a = run(steps);
        // The Report button answers "Select", which is how a caller tells a report from a
        // cancelled dialog.
        QCOMPARE(a.button, QStringLiteral("Select"));
        QCOMPARE(a.field, field);
        QCOMPARE(a.ref, ref);
    }

    void controlsFollowTheReportType() {
        PayQuery* q = PayQuery::instance();
        QCOMPARE(q->windowTitle(), QStringLiteral("Payroll Journal Report"));
        // The type shown checked is a choice: Report is on for an employee from the start.
        QVERIFY(q->QueryButton->isEnabled());
        QCOMPARE(q->ReportField, QStringLiteral("Description"));
        act(q, QStringLiteral("pick:Ann Lee"));
        QCOMPARE(q->EditField1->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(q->ReportRef, QStringLiteral("Ann Lee"));
        // Picking a name copies it into the text field and puts the picker back to "-". The text
        // field alone holds the choice, so it can be edited without disagreeing with the picker.
        QCOMPARE(q->EntryNames->currentText(), QStringLiteral("-"));
        act(q, QStringLiteral("tick"));
        // The summary is reported as it is ticked.
        QVERIFY(q->QueryButton->isEnabled());
        QVERIFY(!q->EditField1->isEnabled());
        QVERIFY(!q->EntryNames->isEnabled());
        QCOMPARE(q->EditField1->text(), QString());
        act(q, QStringLiteral("Month"));
        QVERIFY(q->QueryButton->isEnabled());
        // The box is both cleared and switched off, because a tick left under a disabled box would
        // come back into force with the Employee type.
        QVERIFY(!q->CheckBox1->isChecked());
        QVERIFY(!q->CheckBox1->isEnabled());
        QVERIFY(q->PopupMenu1->isEnabled());
        QVERIFY(!q->PopupMenu2->isEnabled());
        QVERIFY(!q->EditField1->isEnabled());
        // Under another type the picker does nothing.
        act(q, QStringLiteral("pick:Bo Chan"));
        QCOMPARE(q->EditField1->text(), QString());
        act(q, QStringLiteral("Employee"));
        QVERIFY(q->CheckBox1->isEnabled());
        QVERIFY(q->EditField1->isEnabled());
        QVERIFY(!q->PopupMenu1->isEnabled());
        QCOMPARE(q->ReportField, QStringLiteral("Description"));
    }

    void pickerListsTheEmployeesInOrder() {
        PayQuery* q = PayQuery::instance();
        QStringList items;
        for (int i = 0; i < q->EntryNames->count(); ++i)
            items.append(q->EntryNames->itemText(i));
        QCOMPARE(items, (QStringList{"-", "Ann Lee", "Bo Chan"}));
        // The dialog is closed before the book is replaced by one without employees. The next
        // instance() must then list just the "-" entry and none of the earlier names.
        q->close();
        freshBook();
        QCOMPARE(PayQuery::instance()->EntryNames->count(), 1);
    }

    void cancelAndCloseBoxReportNothing() {
        QCOMPARE(run({QStringLiteral("Month")}, QStringLiteral("CancelButton")).button,
                 QStringLiteral("Cancel"));
        PayQuery* q = PayQuery::instance();
        whenModal([](QWidget* w) { pressCloseBox(w); });
        q->ShowModal();
        // Closing by the title bar only has to differ from "Select", while Escape below must give
        // "Cancel", the same as the button.
        QVERIFY(q->ButtonPressed != u"Select");
        q->close();
        q = PayQuery::instance();
        whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        q->ShowModal();
        QCOMPARE(q->ButtonPressed, QStringLiteral("Cancel"));
    }

    void yearArrowsSetTheWorkingYear() {
        LedgerWindow* main = LedgerWindow::instance();
        PayQuery* q = PayQuery::instance();
        q->ReportYear->setText(QStringLiteral("2023"));
        whenModal([](QWidget* w) {
            auto* up = static_cast<PayQuery*>(w)->UpDownArrows1->upButton();
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(up, Qt::LeftButton);
            // Checked while the dialog is still open: the ledger's year follows each press, 2023 +
            // 3 = 2026. Cancelling afterwards does not take it back.
            QCOMPARE(LedgerWindow::instance()->selectedYear, 2026);
            click(w, QStringLiteral("CancelButton"));
        });
        q->ShowModal();
        QCOMPARE(q->ReportYear->text(), QStringLiteral("2026"));
        QCOMPARE(main->selectedYear, 2026);
        q->close();

        q = PayQuery::instance();
        // The year has no lower stop at zero: one step down from 0 gives -1.
        q->ReportYear->setText(QStringLiteral("0"));
        q->UpDownArrows1_DownPressed();
        QCOMPARE(q->ReportYear->text(), QStringLiteral("-1"));
        q->ReportYear->clear();
        // An empty year field is no number to count from. The ledger's year is set to 2024 here so
        // that the press of the arrow can be seen to leave it, and the empty field, alone.
        main->selectedYear = 2024;
        q->UpDownArrows1_UpPressed();
        QCOMPARE(main->selectedYear, 2024);
        QCOMPARE(q->ReportYear->text(), QString());
    }

    void captionsShowWhole() {
        PayQuery* q = PayQuery::instance();
        for (QLabel* l : {q->StaticText21, q->StaticText2, q->StaticText1})
            QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->text()));
        // Only direct children that would show with the dialog are held to its bounds. geometry()
        // is relative to the parent, so for a nested widget the comparison with the dialog's
        // rectangle would mean nothing.
        for (QWidget* w : q->findChildren<QWidget*>())
            QVERIFY(q->rect().contains(w->geometry()) || !w->isVisibleTo(q) || w->parentWidget() != q);
    }
};

KESTOL_TEST(PayQueryTest)
#include "PayQueryTest.moc"
