/*
 * Builds the two dialogs that ask for a report's period, out of the pieces PeriodFormBase offers,
 * and keeps TimePeriod in step with their controls. A radio button runs
 * RadioGroup1_SelectionChanged, which enables what belongs to that option and writes TimePeriod; a
 * popup rewrites it when another item is picked. Each constructor ends with setChoice(0), which
 * runs that handler for the first time, so the controls it touches must exist by then.
 */
#include "reports/PeriodDialogs.h"

#include "app/PlainText.h"
#include "book/DateText.h"
#include "ui/Form.h"

#include <QMessageBox>

// ------------------------------------------------------------------ report period

ReportDialog::ReportDialog() : PeriodForm("ReportDialog", 310, 178, QString(), Opens::OverFront) {
    Cancel = wordButton("Cancel", QRect(71, 138, 78, 20), QStringLiteral("Cancel"), QStringLiteral("Cancel"));
    canvas(QRect(20, 14, 46, 46));
    PopupMenu1 = popup("PopupMenu1", QRect(160, 79, 65, 20), monthWords());
    PopupMenu1->setEnabled(false);
    // The callback uses YTDbox, which is made further down. No button is checked yet, so the
    // callback waits for setChoice.
    radioGroup(QRect(79, 54, 70, 45), {QStringLiteral("All"), QStringLiteral("Month")},
               {QStringLiteral("All"), QStringLiteral("Month")}, 25,
               [this] { RadioGroup1_SelectionChanged(); });
    ReportButton = wordButton("ReportButton", QRect(161, 138, 78, 20), QStringLiteral("Report"),
                              QStringLiteral("Report"));
    ReportButton->setDefault(true);
    yearArrows(QRect(237, 79, 36, 20), QPoint(277, 78));
    // The box's caption and the longest report name ("Income Statement Report") take the
    // room the dialog has to their right, so neither is cut at this screen's text.
    YTDbox = form::checkBox(this, "YTDbox", QRect(96, 104, 190, 22), QStringLiteral("Cumulative (YTD)"));
    YTDbox->setEnabled(false);
    ReportName = form::label(this, "ReportName", QRect(78, 20, 220, 20), QStringLiteral("Untitled"), false);

    cancelsWith(Cancel);
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_SelectionChanged(); });
    // Opening: "All", the popup and the box off.
    setChoice(0);
}

void ReportDialog::RadioGroup1_SelectionChanged() {
    if (choice() == 0) {
        // The popup keeps its month and the box its tick.
        PopupMenu1->setEnabled(false);
        YTDbox->setEnabled(false);
        TimePeriod = QStringLiteral("All");
        return;
    }
    PopupMenu1->setEnabled(true);
    // This signals only a change of index. With a later month kept from before, it moves back to
    // the first one; with the first already there nothing is signalled, so TimePeriod is also set
    // directly below.
    PopupMenu1->setCurrentIndex(0);
    YTDbox->setEnabled(true);
    TimePeriod = PopupMenu1->currentText();
}

// Does not look at the choice: under "All" the popup is disabled, so the user cannot get here.
// Code that moves the popup then would replace "All" with a month.
void ReportDialog::PopupMenu1_SelectionChanged() {
    TimePeriod = PopupMenu1->currentText();
}

// ------------------------------------------------------------------ sales tax period

SalesTaxDialog::SalesTaxDialog() : PeriodForm("SalesTaxDialog", 415, 239, QString(), Opens::WhereShown) {
    canvas(QRect(20, 14, 46, 46));
    StaticText1 = caption("StaticText1", QRect(73, 14, 94, 20), QStringLiteral("Time Period:"));
    // The buttons stand 25 apart, so "Month" is at 14 and "Quarter" at 14 + 25 = 39, level with
    // their popups. Their ids follow this order and the handlers test for them, so a reordering
    // has to reach those tests too.
    radioGroup(QRect(174, 14, 100, 96),
               {QStringLiteral("Month"), QStringLiteral("Quarter"), QStringLiteral("All"),
                QStringLiteral("Date Range:")},
               {QStringLiteral("Month"), QStringLiteral("Quarter"), QStringLiteral("All"),
                QStringLiteral("DateRange")},
               25, [this] { RadioGroup1_SelectionChanged(); });
    PopupMenu2 = popup("PopupMenu2", QRect(255, 14, 75, 20), monthWords());
    PopupMenu1 = popup("PopupMenu1", QRect(255, 39, 75, 20), {"Qtr 1", "Qtr 2", "Qtr 3", "Qtr 4"});
    yearArrows(QRect(342, 14, 36, 20), QPoint(382, 13));
    Label1 = caption("Label1", QRect(195, 103, 71, 20), QStringLiteral("Start Date:"));
    Label1->setEnabled(false);
    StartDate = form::field(this, "StartDate", QRect(278, 102, 80, 22));
    Label2 = caption("Label2", QRect(195, 130, 71, 20), QStringLiteral("End Date:"));
    Label2->setEnabled(false);
    EndDate = form::field(this, "EndDate", QRect(278, 129, 80, 22));
    IncludeDetail = form::checkBox(this, "IncludeDetail", QRect(174, 167, 196, 20),
                                   QStringLiteral("Include transaction detail"));
    // Plain buttons with handlers of their own, as Report has to check the dates before it leaves
    // its word.
    Cancel = form::button(this, "Cancel", QRect(124, 199, 78, 20), QStringLiteral("Cancel"));
    ReportButton = form::button(this, "ReportButton", QRect(214, 199, 78, 20), QStringLiteral("Report"));
    ReportButton->setDefault(true);

    connect(Cancel, &QPushButton::clicked, this, &SalesTaxDialog::Cancel_Pressed);
    connect(ReportButton, &QPushButton::clicked, this, &SalesTaxDialog::ReportButton_Pressed);
    cancelsWith(Cancel);
    for (QComboBox* menu : {PopupMenu1, PopupMenu2})
        connect(menu, &QComboBox::currentIndexChanged, this,
                [this, menu] { PopupMenu_SelectionChanged(menu); });
    for (QLineEdit* date : {StartDate, EndDate})
        connect(date, &QLineEdit::textChanged, this, &SalesTaxDialog::enableReport);

    // Opening: "Month", whose list is then the one to use.
    setChoice(0);
}

// Switching options leaves both popups where they stand: "Qtr 3", then "All", then "Quarter" gives
// "Qtr 3" again.
void SalesTaxDialog::RadioGroup1_SelectionChanged() {
    const int option = choice();
    PopupMenu2->setEnabled(option == 0);
    PopupMenu1->setEnabled(option == 1);
    StartDate->setEnabled(option == 3);
    EndDate->setEnabled(option == 3);
    switch (option) {
    case 0:
        TimePeriod = PopupMenu2->currentText();
        break;
    case 1:
        TimePeriod = PopupMenu1->currentText();
        break;
    case 2:
        TimePeriod = QStringLiteral("All");
        break;
    default:
        // Only a marker: the range itself stays in StartDate and EndDate.
        TimePeriod = QStringLiteral("Dates");
        break;
    }
    // Entering or leaving the date range changes whether Report is enabled without any text
    // changing, so textChanged alone would miss it.
    enableReport();
}

void SalesTaxDialog::PopupMenu_SelectionChanged(QComboBox* menu) {
    // Only the list of the chosen option is enabled, so only it can change the period.
    if (menu->isEnabled()) TimePeriod = menu->currentText();
}

void SalesTaxDialog::enableReport() {
    ReportButton->setEnabled(choice() != 3 ||
                             (readsAsDate(StartDate->text()) && readsAsDate(EndDate->text())));
}

// Repeats the test of enableReport. When it fails, ButtonPressed stays as it was and the dialog
// stays open for another try.
void SalesTaxDialog::ReportButton_Pressed() {
    if (choice() == 3 && !(readsAsDate(StartDate->text()) && readsAsDate(EndDate->text()))) {
        PlainMessageBox box(QMessageBox::NoIcon, QString(),
                            QStringLiteral("Please enter dates in valid date format (x/x/yy)"),
                            QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("MsgBox"));
        box.exec();
        // Both dates go, even when only one was wrong. Clearing a filled field runs enableReport
        // again through textChanged.
        StartDate->clear();
        EndDate->clear();
        return;
    }
    ButtonPressed = QStringLiteral("Report");
    hide();
}

// TimePeriod and the fields keep what was entered, so ButtonPressed is what tells a cancelled
// dialog from a confirmed one.
void SalesTaxDialog::Cancel_Pressed() {
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}
