/*
 * Builds the month chooser and keeps TimePeriod equal to the popup's text, first at the end of
 * construction and then at each selection change.
 */
#include "reports/budget/BudgetDialog.h"

#include "book/MonthBudget.h"

#include <QComboBox>
#include <QPushButton>

namespace {
QStringList budgetMonths() {
    QStringList months;
    // monthName is given months counted from 1, so January lands at list index 0.
    for (int m = 1; m <= 12; ++m)
        months.append(monthName(m));
    return months;
}
} // namespace

BudgetDialog::BudgetDialog()
    : PeriodForm("BudgetDialog", 324, 96, QStringLiteral("Monthly Budget"), Opens::WhereShown) {
    CancelButton = wordButton("CancelButton", QRect(136, 56, 78, 20), QStringLiteral("Cancel"),
                              QStringLiteral("Cancel"));
    canvas(QRect(20, 14, 46, 46));
    OKButton =
        wordButton("OKButton", QRect(226, 56, 78, 20), QStringLiteral("Report"), QStringLiteral("Report"));
    OKButton->setDefault(true);
    // Comes before the tab order and the first reading of TimePeriod, which both use PopupMenu1.
    monthPopup(QRect(184, 15, 120, 19), budgetMonths());
    StaticText1 = caption("StaticText1", QRect(73, 14, 99, 20), QStringLiteral("Month:"));
    setTabOrder(CancelButton, OKButton);
    setTabOrder(OKButton, PopupMenu1);
    cancelsWith(CancelButton);

    // Opening.
    TimePeriod = PopupMenu1->currentText();
}

void BudgetDialog::PopupMenu1_SelectionChanged() {
    TimePeriod = PopupMenu1->currentText();
}
