/*
 * Builds the form that asks for a calendar quarter and a report year. Picking a quarter updates
 * ReportRef, and the arrows step the year through stepReportYear. PayEntry::quarterlyReport writes
 * the year into ReportYear before showing the form, then reads ButtonPressed and ReportRef.
 */
#include "payroll/QuarterlyDialog.h"

#include "app/Pictures.h"
#include "book/Money.h"
#include "ledger/LedgerWindow.h"
#include "reports/PeriodDialogs.h"
#include "ui/Form.h"
#include "ui/UpDownArrows.h"

#include <QShowEvent>
#include <cmath>

QuarterlyDialog::QuarterlyDialog() {
    setObjectName(QStringLiteral("QuarterlyDialog"));
    form::frame(this, 394, 112, QStringLiteral("Payroll Quarterly Report"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    CancelButton = form::button(this, "CancelButton", QRect(113, 72, 78, 20), QStringLiteral("Cancel"));
    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 14, 46, 46), LedgerPad());
    PopupMenu1 = form::comboBox(this, "PopupMenu1", QRect(209, 14, 100, 20));
    PopupMenu1->addItems({QStringLiteral("Jan-Mar"), QStringLiteral("Apr-Jun"), QStringLiteral("Jul-Sep"),
                          QStringLiteral("Oct-Dec")});
    PopupMenu1->setCurrentIndex(0);
    QueryButton = form::button(this, "QueryButton", QRect(203, 72, 78, 20), QStringLiteral("Report"));
    QueryButton->setDefault(true);
    ReportYear = form::label(this, "ReportYear", QRect(321, 14, 36, 20), QString(), false);
    StaticText1 =
        form::label(this, "StaticText1", QRect(82, 14, 115, 20), QStringLiteral("Calendar Quarter:"), false);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpDownArrows1 = new UpDownArrows(this);
    UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setGeometry(361, 13, 13, 23);
    setTabOrder(CancelButton, PopupMenu1);
    setTabOrder(PopupMenu1, QueryButton);
    // A larger screen font grows the whole form, so the quarter, the year and the buttons
    // still show whole.
    form::showCaptionsWhole(this);
    form::scaleForm(this, form::scaleToShow(this));

    connectWord(QueryButton, QStringLiteral("Select"));
    connectWord(CancelButton, QStringLiteral("Cancel"));
    setCancelButton(CancelButton);
    // Closing the window leaves the same word as the Cancel button, so the caller's test for
    // "Select" fails either way.
    setCloseWord(QStringLiteral("Cancel"));
    // Connected after the popup is filled and set to its first row, so neither step runs the
    // handler; ReportRef already starts at "1", which matches Jan-Mar.
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_SelectionChanged(); });
    connect(UpDownArrows1, &UpDownArrows::upPressed, this, &QuarterlyDialog::UpDownArrows1_UpPressed);
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, &QuarterlyDialog::UpDownArrows1_DownPressed);
}

void QuarterlyDialog::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, such as a restore after minimizing; the
    // form then stays where the user left it.
    if (!event->spontaneous()) form::centreOverFront(this);
    KDialog::showEvent(event);
}

void QuarterlyDialog::PopupMenu1_SelectionChanged() {
    // The position in this list gives the quarter, so its texts and order must match the popup's
    // items: Jul-Sep is at index 2 and yields "3". A text not found gives -1 and leaves ReportRef
    // unchanged.
    const QStringList quarters{QStringLiteral("Jan-Mar"), QStringLiteral("Apr-Jun"),
                               QStringLiteral("Jul-Sep"), QStringLiteral("Oct-Dec")};
    const qsizetype chosen = quarters.indexOf(PopupMenu1->currentText());
    if (chosen >= 0) ReportRef = QString::number(chosen + 1);
}

void QuarterlyDialog::UpDownArrows1_UpPressed() {
    stepReportYear(ReportYear, +1);
}

void QuarterlyDialog::UpDownArrows1_DownPressed() {
    stepReportYear(ReportYear, -1);
}
