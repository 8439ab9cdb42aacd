/*
 * Shows one month as a grid of days, steps it by the arrows, and hands a pressed day over as text
 * in App::DateClicked before closing. The month on show has no field of its own: the TheMonth and
 * TheYear labels hold it, and both stepping and picking read it back from their text. clearGrid
 * must have filled the table with items before loadCalendar runs, because loadCalendar writes into
 * items that already exist. Cancel closes the window and leaves DateClicked as it was.
 */
#include "ui/dialogs/Calendar.h"

#include "app/App.h"
#include "book/DateText.h"
#include "ui/Form.h"
#include "ui/UpDownArrows.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {
// Must stay in calendar order and free of duplicates: getMonth turns a number into a name by
// position, and monthNumber turns the label's text back into the number.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
}

Calendar::Calendar() {
    setObjectName(QStringLiteral("Calendar"));
    form::frame(this, 250, 244, QStringLiteral("Calendar"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    UpDownArrows1 = new UpDownArrows(this);
    UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setGeometry(20, 14, 13, 23);
    TheMonth = form::label(this, "TheMonth", QRect(45, 15, 123, 22), QString(), false);
    TheMonth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TheYear = form::label(this, "TheYear", QRect(180, 15, 50, 22), QString(), false);

    CalendarBox = new QTableWidget(0, 7, this);
    CalendarBox->setObjectName(QStringLiteral("CalendarBox"));
    CalendarBox->setGeometry(20, 49, 210, 145);
    CalendarBox->setHorizontalHeaderLabels({"S", "M", "T", "W", "T", "F", "S"});
    CalendarBox->verticalHeader()->hide();
    CalendarBox->verticalHeader()->setDefaultSectionSize(20);
    CalendarBox->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    CalendarBox->horizontalHeader()->setSectionsClickable(false);
    CalendarBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CalendarBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CalendarBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CalendarBox->setSelectionMode(QAbstractItemView::NoSelection);
    CalendarBox->setShowGrid(true);

    BevelButton1 = form::bevel(this, "BevelButton1", QRect(95, 206, 60, 18), QStringLiteral("Cancel"));

    connect(UpDownArrows1, &UpDownArrows::upPressed, this, &Calendar::UpDownArrows1_UpPressed);
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, &Calendar::UpDownArrows1_DownPressed);
    connect(BevelButton1, &QPushButton::clicked, this, &Calendar::BevelButton1_Pressed);
    connect(CalendarBox, &QTableWidget::cellPressed, this,
            [this](int row, int column) { CalendarBox_CellPressed(row, column); });
    setCancelButton(BevelButton1);

    // The opening comes last because it writes into the labels and the grid built above.
    CalendarBox_Opening();
    Event_Opening();
}

QString Calendar::getMonth(int month) {
    if (month < 1 || month > 12) return QString();
    return QString::fromLatin1(kMonths[month - 1]);
}

// The match is exact, case included: "March" gives 3, and a name not in the table gives 0.
int Calendar::monthNumber(const QString& name) {
    for (int i = 0; i < 12; ++i)
        if (name == QLatin1String(kMonths[i])) return i + 1;
    return 0;
}

void Calendar::CalendarBox_Opening() {
    // Cells are centred as they are written.
}

void Calendar::Event_Opening() {
    // Six rows fit the widest case: a month of 31 days starting on Saturday begins in column 6 and
    // fills up to cell 6 + 31 = 37, which lies in the sixth row.
    CalendarBox->setRowCount(6);
    clearGrid();
    loadCalendar(QDate::currentDate());
}

// Removing the rows deletes their items, so cellText gives an empty string until the rows and
// items are put back.
void Calendar::Event_Closing() {
    CalendarBox->setRowCount(0);
}

// Puts a fresh, empty, centred item in each cell; the table owns it and deletes the one it
// replaces. New rows have no items at all, which is why this comes before any writing of day
// numbers.
void Calendar::clearGrid() {
    for (int r = 0; r < CalendarBox->rowCount(); ++r)
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(QString());
            item->setTextAlignment(Qt::AlignCenter);
            CalendarBox->setItem(r, c, item);
        }
}

QString Calendar::cellText(int row, int column) const {
    const QTableWidgetItem* item = CalendarBox->item(row, column);
    return item ? item->text() : QString();
}

// `date` must be valid; only its year and month count. Cells outside the month are not touched, so
// the caller clears the grid first.
void Calendar::loadCalendar(const QDate& date) {
    TheMonth->setText(getMonth(date.month()));
    TheYear->setText(QString::number(date.year()));
    QDate day(date.year(), date.month(), 1);
    // Qt numbers Monday 1 to Sunday 7, so a month starting on Wednesday begins in column 3 and one
    // starting on Sunday in 7 % 7 = 0.
    int column = day.dayOfWeek() % 7; // Sunday is column 0
    int row = 0;
    int counter = 1;
    while (true) {
        CalendarBox->item(row, column)->setText(QString::number(counter));
        if (++column > 6) {
            column = 0;
            ++row;
        }
        ++counter;
        day = day.addDays(1);
        // Tested after the write, so the last day is still shown: once 30 April is written, `day`
        // moves to 1 May and the loop ends.
        if (day.month() != date.month()) break;
    }
}

// Carries over one year boundary for steps of 1 or -1 only: December 2024 plus 1 gives 13, which
// becomes January 2025. A longer step would need real month arithmetic, as the month is set to 1
// or 12 outright.
void Calendar::step(int months) {
    clearGrid();
    int year = TheYear->text().toInt();
    int month = monthNumber(TheMonth->text()) + months;
    if (month > 12) {
        month = 1;
        ++year;
    } else if (month < 1) {
        month = 12;
        --year;
    }
    loadCalendar(QDate(year, month, 1));
}

void Calendar::UpDownArrows1_UpPressed() {
    step(1);
}

void Calendar::UpDownArrows1_DownPressed() {
    step(-1);
}

// A press on a blank cell closes the calendar too, but sets no date.
bool Calendar::CalendarBox_CellPressed(int row, int column) {
    const QString text = cellText(row, column);
    if (!text.isEmpty()) {
        const QDate picked(TheYear->text().toInt(), monthNumber(TheMonth->text()), text.toInt());
        if (App* app = App::instance()) app->DateClicked = shortDate(picked);
    }
    close();
    return true;
}

void Calendar::BevelButton1_Pressed() {
    close();
}
