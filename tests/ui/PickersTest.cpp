/*
 * Drives the calendar picker and the quantity prompt both directly and as the modal dialogs the
 * program opens. The grid tests load a month into the Calendar and read its cells back. The dialog
 * tests first queue an action with whenModal or answerNext and then make the call that opens the
 * dialog, since that call does not return until the dialog is answered. What the call returns, or
 * leaves in the string passed to it, is then compared with the text it began with or the text
 * expected from the choice.
 */
#include "app/App.h"
#include "book/DateText.h"
#include "support/Harness.h"
#include "ui/UpDownArrows.h"
#include "ui/dialogs/Calendar.h"
#include "ui/dialogs/QtyEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {
// Gives a whole week as seven strings, blank cells included, so a row can be compared or searched
// in one step.
QStringList gridRow(Calendar* c, int row) {
    QStringList cells;
    for (int col = 0; col < 7; ++col)
        cells << c->cellText(row, col);
    return cells;
}
} // namespace

class PickersTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs after each test, also a failed one, so that an action left in the queue cannot answer a
    // dialog of the next test. The calendar is closed only where one exists.
    void cleanup() {
        clearModalActions();
        if (Calendar* c = Calendar::existing()) c->close();
        spin();
    }

    // Columns count from Sunday as 0. The last day stands at firstColumn + days - 1 cells from the
    // top left: that number divided by 7 gives lastRow, and the remainder gives lastColumn.
    void monthGrid_data() {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<int>("lastColumn");
        // February 2026 starts on a Sunday and fills exactly four rows.
        QTest::newRow("Feb 2026 Sunday start") << QDate(2026, 2, 1) << 0 << 3 << 6;
        // August 2026 starts on a Saturday; 31 days end in row 5, column 1.
        QTest::newRow("Aug 2026 Saturday start") << QDate(2026, 8, 1) << 6 << 5 << 1;
        // The 29th stands at 2 + 28 = 30, which is row 4, column 2; with 28 days it would be
        // column 1.
        QTest::newRow("Feb 2028 leap year") << QDate(2028, 2, 1) << 2 << 4 << 2;
        // The 31st stands at 5 + 30 = 35, so it is alone at the start of the sixth row.
        QTest::newRow("Jan 1965") << QDate(1965, 1, 1) << 5 << 5 << 0;
    }
    void monthGrid() {
        QFETCH(QDate, month);
        QFETCH(int, firstColumn);
        QFETCH(int, lastRow);
        QFETCH(int, lastColumn);
        Calendar* c = Calendar::instance();
        c->UpDownArrows1_UpPressed(); // leave the current month's numbers behind first
        // With all 42 cells blank, the numbers checked below can only come from the load that
        // follows.
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 7; ++col)
                c->CalendarBox->item(r, col)->setText(QString());
        c->loadCalendar(month);
        QCOMPARE(c->TheMonth->text(), Calendar::getMonth(month.month()));
        QCOMPARE(c->TheYear->text(), QString::number(month.year()));
        QCOMPARE(c->cellText(0, firstColumn), QStringLiteral("1"));
        QCOMPARE(c->cellText(lastRow, lastColumn), QString::number(month.daysInMonth()));
        for (int col = 0; col < firstColumn; ++col)
            QCOMPARE(c->cellText(0, col), QString());
        // QStringList(7) holds seven null strings, which compare equal to empty ones.
        if (lastRow < 5) QCOMPARE(gridRow(c, 5), QStringList(7));
    }

    // A number past 12 gives an empty name, and a name must match in full: "Sept" gives 0, which
    // is no month.
    void monthNames() {
        QCOMPARE(Calendar::getMonth(1), QStringLiteral("January"));
        QCOMPARE(Calendar::getMonth(12), QStringLiteral("December"));
        QCOMPARE(Calendar::getMonth(13), QString());
        QCOMPARE(Calendar::monthNumber(QStringLiteral("September")), 9);
        QCOMPARE(Calendar::monthNumber(QStringLiteral("Sept")), 0);
    }

    void stepsAcrossYearsAndClearsTheGrid() {
        Calendar* c = Calendar::instance();
        c->loadCalendar(QDate(2026, 12, 1));
        c->UpDownArrows1_UpPressed();
        QCOMPARE(c->TheMonth->text(), QStringLiteral("January"));
        QCOMPARE(c->TheYear->text(), QStringLiteral("2027"));
        // Two steps down from January 2027 pass December and cross back into 2026.
        c->UpDownArrows1_DownPressed();
        c->UpDownArrows1_DownPressed();
        QCOMPARE(c->TheMonth->text(), QStringLiteral("November"));
        QCOMPARE(c->TheYear->text(), QStringLiteral("2026"));
        // After 31-day October... November has 30 days: no 31 anywhere.
        for (int r = 0; r < 6; ++r)
            QVERIFY(!gridRow(c, r).contains(QStringLiteral("31")));
    }

    void showCalendarReturnsPickedDay() {
        // The picker opens on the current month whatever the field holds; step to a known
        // month and pick the 15th.
        whenModal([](QWidget* w) {
            // The cast is unchecked: it holds only while the calendar is the next modal dialog to
            // open.
            auto* c = static_cast<Calendar*>(w);
            c->loadCalendar(QDate(2030, 2, 1)); // grid of a month with 28 days
            // Searching for the text spares the test from knowing the weekday; the return stops
            // the scan once the day is pressed.
            for (int r = 0; r < 6; ++r)
                for (int col = 0; col < 7; ++col)
                    if (c->cellText(r, col) == u"15") {
                        c->CalendarBox_CellPressed(r, col);
                        return;
                    }
        });
        // Text that is no date does not keep the picker from opening, and the picked day comes
        // back without leading zeros.
        QCOMPARE(App::instance()->showCalendar(QStringLiteral("not a date")), QStringLiteral("2/15/2030"));
    }

    void opensOnCurrentMonth() {
        QString month, year;
        // Capturing by reference works because the action runs inside showCalendar, while both
        // strings are still in scope. The labels are read before the click that ends the dialog.
        whenModal([&](QWidget* w) {
            month = labelText(w, QStringLiteral("TheMonth"));
            year = labelText(w, QStringLiteral("TheYear"));
            click(w, QStringLiteral("BevelButton1"));
        });
        QCOMPARE(App::instance()->showCalendar(QStringLiteral("1/1/1999")), QStringLiteral("1/1/1999"));
        QCOMPARE(month, Calendar::getMonth(QDate::currentDate().month()));
        QCOMPARE(year, QString::number(QDate::currentDate().year()));
    }

    void leavingWithoutAPickKeepsTheText_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("blank cell") << "blank";
    }
    void leavingWithoutAPickKeepsTheText() {
        QFETCH(QString, how);
        whenModal([how](QWidget* w) {
            auto* c = static_cast<Calendar*>(w);
            if (how == u"cancel")
                click(w, QStringLiteral("BevelButton1"));
            else if (how == u"close")
                pressCloseBox(w);
            else {
                c->loadCalendar(QDate(2026, 2, 1)); // rows 4 and 5 stay blank
                // A press on a blank cell picks nothing yet still ends the dialog, as the isOpen
                // check below requires.
                c->CalendarBox_CellPressed(5, 3);
            }
        });
        QCOMPARE(App::instance()->showCalendar(QStringLiteral("3/4/2026")), QStringLiteral("3/4/2026"));
        QVERIFY(!Calendar::isOpen());
    }

    // The description is name, quantity as typed, and unit price to two decimals: 25 / 4 gives
    // 6.25 and 10 / 2.5 gives 4.00. An empty amount counts as zero, while a quantity must be a
    // number above zero. Refused rows leave the description empty because it is not compared.
    void quantityPricing_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("description");
        QTest::newRow("four of 25") << "25"
                                    << "4" << true << "Widget-4-6.25";
        QTest::newRow("fractional quantity") << "10"
                                             << "2.5" << true << "Widget-2.5-4.00";
        QTest::newRow("empty amount") << ""
                                      << "4" << true << "Widget-4-0.00";
        QTest::newRow("zero refused") << "25"
                                      << "0" << false << "";
        QTest::newRow("letters refused") << "25"
                                         << "many" << false << "";
        QTest::newRow("negative refused") << "25"
                                          << "-2" << false << "";
    }
    void quantityPricing() {
        QFETCH(QString, amount);
        QFETCH(QString, quantity);
        QFETCH(bool, ok);
        QFETCH(QString, description);
        const QuantityPricing r = priceByQuantity(QStringLiteral("Widget"), amount, quantity);
        QCOMPARE(r.ok, ok);
        if (ok)
            QCOMPARE(r.description, description);
        else
            QVERIFY(!r.error.isEmpty());
    }

    void quantityDialog() {
        QString description = QStringLiteral("Bolts");
        whenModal([](QWidget* w) {
            QVERIFY(childAs<QLineEdit>(w, QStringLiteral("EditField1"))->text().isEmpty());
            setFieldText(w, QStringLiteral("EditField1"), QStringLiteral("4"));
            click(w, QStringLiteral("PushButton1"));
        });
        // The description goes in as the name and comes out with quantity and price added, only
        // when the call returns true.
        QVERIFY(askQuantityInto(description, QStringLiteral("25")));
        QCOMPARE(description, QStringLiteral("Bolts-4-6.25"));

        // Cancel after typing, and OK on an empty field, leave the description alone.
        whenModal([](QWidget* w) {
            setFieldText(w, QStringLiteral("EditField1"), QStringLiteral("3"));
            click(w, QStringLiteral("PushButton2"));
        });
        QVERIFY(!askQuantityInto(description, QStringLiteral("25")));
        // The field must open empty again: were the 3 typed before the cancel still there, OK
        // would accept it and the call would return true.
        answerNext(QStringLiteral("PushButton1"));
        QVERIFY(!askQuantityInto(description, QStringLiteral("25")));
        // A refused quantity says so and changes nothing.
        whenModal([](QWidget* w) {
            setFieldText(w, QStringLiteral("EditField1"), QStringLiteral("0"));
            click(w, QStringLiteral("PushButton1"));
        });
        // Queued second, this answers the notice that follows the refused 0. The count of pending
        // actions below would not be zero if no notice came.
        answerNext(QStringLiteral("OKButton"));
        QVERIFY(!askQuantityInto(description, QStringLiteral("25")));
        QCOMPARE(description, QStringLiteral("Bolts-4-6.25"));
        QCOMPARE(pendingModalActions(), 0);
        // The cleanup closes only the calendar, so a quantity window that still exists is closed
        // here.
        if (QtyEntry* q = QtyEntry::existing()) q->close();
    }
};

KESTOL_TEST(PickersTest)
#include "PickersTest.moc"
