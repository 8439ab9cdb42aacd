/*
 * Builds the month and year dialog and turns the month picked in the popup into the short word the
 * caller reads from ReportMonth.
 */
#include "payroll/MonthQuery.h"

#include "book/DateText.h"
#include "ui/Form.h"

MonthQuery::MonthQuery()
    : PeriodForm("MonthQuery", 389, 112, QStringLiteral("Payroll General Entry"), Opens::OverFront) {
    canvas(QRect(20, 14, 46, 46));
    StaticText1 = caption("StaticText1", QRect(82, 14, 110, 20), QStringLiteral("Calendar month:"));
    monthPopup(QRect(204, 14, 100, 20), monthNames());
    yearArrows(QRect(316, 14, 36, 20), QPoint(356, 13));
    CancelButton = wordButton("CancelButton", QRect(110, 72, 78, 20), QStringLiteral("Cancel"),
                              QStringLiteral("Cancel"));
    OKButton = wordButton("OKButton", QRect(200, 72, 78, 20), QStringLiteral("Entry"), QStringLiteral("OK"));
    OKButton->setDefault(true);
    setTabOrder(CancelButton, PopupMenu1);
    setTabOrder(PopupMenu1, OKButton);
    cancelsWith(CancelButton);

    // A year of many digits, or a larger screen font, still shows whole.
    form::showCaptionsWhole(this);
    // Scaling comes after every control is placed, since it resizes what the form already holds.
    form::scaleForm(this, form::scaleToShow(this));
    // The first month is set here, so Entry pressed without touching the popup still returns a
    // month.
    ReportMonth = QStringLiteral("Jan");
}

void MonthQuery::PopupMenu1_SelectionChanged() {
    // The position links the two lists: the third name gives index 2 and so the third word, "Mar".
    // A text not found gives -1 and leaves ReportMonth alone.
    const int month = int(monthNames().indexOf(PopupMenu1->currentText()));
    if (month >= 0) ReportMonth = monthWords().at(month);
}
