/*
 * Collects the choice of a payroll journal report and leaves it as text in ReportField (what to
 * select by), ReportRef (the value sought) and ButtonPressed (how the window was left). The radio
 * choice decides which controls are enabled, and each control's handler updates the first two
 * strings as the user works. Setting one control from code can run another's handler, so the order
 * of statements inside the handlers matters. Pressing Report reads the controls afresh, and both
 * buttons only hide the window, so the strings outlive it.
 */
#include "payroll/PayQuery.h"

#include "book/DateText.h"
#include "payroll/Personnel.h"
#include "ui/Form.h"
#include "ui/ListBox.h"

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <algorithm>

PayQuery::PayQuery()
    : PeriodForm("PayQuery", 367, 256, QStringLiteral("Payroll Journal Report"), Opens::OverFront) {
    canvas(QRect(20, 14, 46, 46));
    StaticText21 = caption("StaticText21", QRect(78, 15, 80, 20), QStringLiteral("Report Year:"));
    yearArrows(QRect(170, 15, 36, 20), QPoint(210, 14));
    StaticText2 = caption("StaticText2", QRect(78, 47, 80, 20), QStringLiteral("Report Type:"));
    // The callback touches the check box, the edit field, the picker, both popups and the Report
    // button, all made further down. No choice may be set before they exist, which is why
    // setChoice(0) ends the constructor.
    radioGroup(QRect(170, 51, 95, 88),
               {QStringLiteral("Employee"), QStringLiteral("Pay Date"), QStringLiteral("Month"),
                QStringLiteral("Quarter")},
               {QStringLiteral("Employee"), QStringLiteral("PayDate"), QStringLiteral("Month"),
                QStringLiteral("Quarter")},
               22, [this] { RadioGroup1_SelectionChanged(); });

    CheckBox1 = form::checkBox(this, "CheckBox1", QRect(262, 51, 85, 20), QStringLiteral("Summary"));
    PopupMenu1 =
        popup("PopupMenu1", QRect(262, 95, 80, 20), monthWords() + QStringList{QStringLiteral("All")});
    PopupMenu1->setEnabled(false);
    PopupMenu2 = popup("PopupMenu2", QRect(262, 119, 80, 20), {"Qtr 1", "Qtr 2", "Qtr 3", "Qtr 4"});
    PopupMenu2->setEnabled(false);
    StaticText1 = form::label(this, "StaticText1", QRect(20, 151, 250, 20),
                              QStringLiteral("Select employee records for:"), false);
    EditField1 = form::field(this, "EditField1", QRect(20, 175, 265, 22));
    form::blackOnWhite(EditField1);
    EntryNames = form::comboBox(this, "EntryNames", QRect(297, 176, 45, 20));
    EntryNames->addItem(QStringLiteral("-"));
    CancelButton = form::button(this, "CancelButton", QRect(110, 213, 78, 20), QStringLiteral("Cancel"));
    QueryButton = form::button(this, "QueryButton", QRect(200, 213, 78, 20), QStringLiteral("Report"));
    QueryButton->setDefault(true);

    setTabOrder(CancelButton, EditField1);
    setTabOrder(EditField1, EntryNames);
    setTabOrder(EntryNames, PopupMenu1);
    setTabOrder(PopupMenu1, PopupMenu2);
    setTabOrder(PopupMenu2, QueryButton);
    setTabOrder(QueryButton, choiceButton(0));
    setTabOrder(choiceButton(0), CheckBox1);

    fillNames();
    // The form grows alike all over until every caption shows whole; the names widen
    // the picker's list alone.
    form::scaleForm(this, form::scaleToShow(this, {EntryNames}));

    // Connected only after the lists are filled: adding the first item to an empty combo box
    // changes its current index, which would otherwise run the selection handlers during
    // construction.
    connect(CancelButton, &QPushButton::clicked, this, &PayQuery::CancelButton_Pressed);
    connect(QueryButton, &QPushButton::clicked, this, &PayQuery::QueryButton_Pressed);
    cancelsWith(CancelButton);
    connect(EditField1, &QLineEdit::textChanged, this, &PayQuery::EditField1_TextChanged);
    connect(EntryNames, &QComboBox::currentIndexChanged, this, &PayQuery::EntryNames_SelectionChanged);
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, &PayQuery::PopupMenu1_SelectionChanged);
    connect(PopupMenu2, &QComboBox::currentIndexChanged, this, &PayQuery::PopupMenu2_SelectionChanged);
    connect(CheckBox1, &QCheckBox::toggled, this, &PayQuery::CheckBox1_ValueChanged);
    // Opening: "Employee", its controls, Report among them, set as a click on it sets them.
    setChoice(0);
}

void PayQuery::fillNames() {
    // Lists the first column of each personnel row below the "-" already at index 0, so row r
    // lands at index r + 1. With no rows the picker holds "-" alone.
    const ListBox* data = Personnel::instance()->Data;
    for (int r = 0; r < data->rowCount(); ++r)
        EntryNames->addItem(data->cell(r, 0));
    // The box shows "-"; its list is as wide as the longest name.
    QAbstractItemView* view = EntryNames->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() + 24);
}

// ------------------------------------------------------------------ events

void PayQuery::RadioGroup1_SelectionChanged() {
    switch (choice()) {
    case 0:
        ReportField = QStringLiteral("Description");
        EditField1->setEnabled(true);
        EntryNames->setEnabled(true);
        CheckBox1->setChecked(false);
        CheckBox1->setEnabled(true);
        QueryButton->setEnabled(true);
        PopupMenu1->setEnabled(false);
        PopupMenu2->setEnabled(false);
        break;
    case 1:
        ReportField = QStringLiteral("Date");
        EditField1->clear();
        EditField1->setEnabled(true);
        // Unticking runs CheckBox1_ValueChanged, which enables both the edit field and the picker.
        // The picker must therefore be disabled after this line, not before it.
        CheckBox1->setChecked(false);
        CheckBox1->setEnabled(false);
        EntryNames->setEnabled(false);
        QueryButton->setEnabled(true);
        PopupMenu1->setEnabled(false);
        PopupMenu2->setEnabled(false);
        break;
    case 2:
    case 3: {
        const bool month = choice() == 2;
        // Comes before the disabling below for the same reason: a ticked Summary, when cleared,
        // enables the edit field and the picker again.
        CheckBox1->setChecked(false);
        CheckBox1->setEnabled(false);
        EntryNames->setEnabled(false);
        EditField1->clear();
        EditField1->setEnabled(false);
        // The popup starts again from its first item, so it shows what is chosen.
        PopupMenu1->setCurrentIndex(0);
        PopupMenu2->setCurrentIndex(0);
        PopupMenu1->setEnabled(month);
        PopupMenu2->setEnabled(!month);
        QueryButton->setEnabled(true);
        // Set last, because clearing the field and resetting the popups can run handlers that
        // write these strings. With the quarter popup on "Qtr 3", choosing Month resets it and
        // leaves "Quarter" and "Qtr 1" behind; these lines then put "Date" and "Jan" in place.
        ReportField = month ? QStringLiteral("Date") : QStringLiteral("Quarter");
        ReportRef = month ? QStringLiteral("Jan") : QStringLiteral("Qtr 1");
        break;
    }
    default:
        break;
    }
}

void PayQuery::EditField1_TextChanged() {
    ReportRef = EditField1->text();
}

void PayQuery::EntryNames_SelectionChanged() {
    const int picked = EntryNames->currentIndex();
    // Index 0 is the "-" and -1 means no current item, so neither counts as a name.
    if (picked <= 0 || choice() != 0) return;
    // The text change reaches ReportRef through EditField1_TextChanged. Returning to "-"
    // afterwards lets the same name be picked twice running, since the signal comes only when the
    // index changes.
    EditField1->setText(EntryNames->itemText(picked));
    // Back to "-" without that counting as a choice.
    const QSignalBlocker quiet(EntryNames);
    EntryNames->setCurrentIndex(0);
}

void PayQuery::CheckBox1_ValueChanged() {
    if (CheckBox1->isChecked()) {
        // Cleared before ReportRef is set: the text change stores an empty ReportRef, which would
        // wipe out "Summary" if it came later.
        EditField1->clear();
        EditField1->setEnabled(false);
        EntryNames->setEnabled(false);
        ReportRef = QStringLiteral("Summary");
    } else {
        EditField1->setEnabled(true);
        EntryNames->setEnabled(true);
    }
}

void PayQuery::PopupMenu1_SelectionChanged() {
    ReportField = QStringLiteral("Date");
    ReportRef = PopupMenu1->currentText();
}

void PayQuery::PopupMenu2_SelectionChanged() {
    ReportField = QStringLiteral("Quarter");
    ReportRef = PopupMenu2->currentText();
}

void PayQuery::QueryButton_Pressed() {
    // The report is the one the controls show, whatever choices came before.
    switch (choice()) {
    case 0:
        ReportField = QStringLiteral("Description");
        // Unticking Summary leaves ReportRef at "Summary" until something is typed, so it is read
        // again here: unticked with an empty field gives an empty ReportRef.
        ReportRef = CheckBox1->isChecked() ? QStringLiteral("Summary") : EditField1->text();
        break;
    case 1:
        ReportField = QStringLiteral("Date");
        ReportRef = EditField1->text();
        break;
    case 2:
        ReportField = QStringLiteral("Date");
        ReportRef = PopupMenu1->currentText();
        break;
    case 3:
        ReportField = QStringLiteral("Quarter");
        ReportRef = PopupMenu2->currentText();
        break;
    default:
        break;
    }
    ButtonPressed = QStringLiteral("Select");
    hide();
}

void PayQuery::CancelButton_Pressed() {
    // ReportField and ReportRef keep what the last handlers wrote, so only ButtonPressed tells a
    // cancelled choice from a confirmed one.
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}
