#include "reports/budget/BudgetDialog.h"

#include "app/Pictures.h"
#include "book/MonthBudget.h"
#include "ui/Form.h"

BudgetDialog::BudgetDialog() {
    setObjectName(QStringLiteral("BudgetDialog"));
    form::frame(this, 324, 96, QStringLiteral("Monthly Budget"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    CancelButton = form::button(this, "CancelButton", QRect(136, 56, 78, 20), QStringLiteral("Cancel"));
    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 14, 46, 46), LedgerPad());
    OKButton = form::button(this, "OKButton", QRect(226, 56, 78, 20), QStringLiteral("Report"));
    OKButton->setDefault(true);
    PopupMenu1 = form::comboBox(this, "PopupMenu1", QRect(184, 15, 120, 19));
    for (int m = 1; m <= 12; ++m)
        PopupMenu1->addItem(monthName(m));
    PopupMenu1->setCurrentIndex(0);
    StaticText1 = form::label(this, "StaticText1", QRect(73, 14, 99, 20), QStringLiteral("Month:"), false);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTabOrder(CancelButton, OKButton);
    setTabOrder(OKButton, PopupMenu1);

    // Opening.
    TimePeriod = PopupMenu1->currentText();

    connectWord(OKButton, QStringLiteral("Report"));
    connectWord(CancelButton, QStringLiteral("Cancel"));
    setCancelButton(CancelButton);
    setCloseWord(QStringLiteral("Cancel"));
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_SelectionChanged(); });
}

void BudgetDialog::PopupMenu1_SelectionChanged() {
    TimePeriod = PopupMenu1->currentText();
}
