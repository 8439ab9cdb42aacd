#include "payroll/MonthQuery.h"

#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "ledger/LedgerWindow.h"
#include "reports/PeriodDialogs.h"
#include "ui/Form.h"
#include "ui/UpDownArrows.h"

#include <QShowEvent>
#include <cmath>

MonthQuery::MonthQuery() {
    setObjectName(QStringLiteral("MonthQuery"));
    form::frame(this, 389, 112, QStringLiteral("Payroll General Entry"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 14, 46, 46), LedgerPad());
    StaticText1 =
        form::label(this, "StaticText1", QRect(82, 14, 110, 20), QStringLiteral("Calendar month:"), false);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PopupMenu1 = form::comboBox(this, "PopupMenu1", QRect(204, 14, 100, 20));
    PopupMenu1->addItems(monthNames());
    PopupMenu1->setCurrentIndex(0);
    ReportYear = form::label(this, "ReportYear", QRect(316, 14, 36, 20), QString(), false);
    UpDownArrows1 = new UpDownArrows(this);
    UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setGeometry(356, 13, 13, 23);
    CancelButton = form::button(this, "CancelButton", QRect(110, 72, 78, 20), QStringLiteral("Cancel"));
    OKButton = form::button(this, "OKButton", QRect(200, 72, 78, 20), QStringLiteral("Entry"));
    OKButton->setDefault(true);
    setTabOrder(CancelButton, PopupMenu1);
    setTabOrder(PopupMenu1, OKButton);

    connectWord(OKButton, QStringLiteral("OK"));
    connectWord(CancelButton, QStringLiteral("Cancel"));
    setCancelButton(CancelButton);
    setCloseWord(QStringLiteral("Cancel"));
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_SelectionChanged(); });
    connect(UpDownArrows1, &UpDownArrows::upPressed, this, &MonthQuery::UpDownArrows1_UpPressed);
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, &MonthQuery::UpDownArrows1_DownPressed);

    // A year of many digits, or a larger screen font, still shows whole.
    form::showCaptionsWhole(this);
    form::scaleForm(this, form::scaleToShow(this));
    ReportMonth = QStringLiteral("Jan");
}

void MonthQuery::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) form::centreOverFront(this);
    KDialog::showEvent(event);
}

void MonthQuery::PopupMenu1_SelectionChanged() {
    const int month = int(monthNames().indexOf(PopupMenu1->currentText()));
    if (month >= 0) ReportMonth = monthWords().at(month);
}

void MonthQuery::UpDownArrows1_UpPressed() {
    stepReportYear(ReportYear, +1);
}

void MonthQuery::UpDownArrows1_DownPressed() {
    stepReportYear(ReportYear, -1);
}
