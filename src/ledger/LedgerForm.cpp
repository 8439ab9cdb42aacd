// The main window's form: its controls, their places and settings.

#include "app/Pictures.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

void LedgerWindow::buildForm() {
    QWidget* c = content();
    Canvas6 = form::canvas(c, "Canvas6", QRect(12, 6, 36, 36), saveme());
    Canvas6->setToolTip(QStringLiteral("Save"));
    Canvas9 = form::canvas(c, "Canvas9", QRect(12, 6, 36, 36), saved());
    Canvas9->setToolTip(QStringLiteral("Open..."));
    JournalText = form::label(c, "JournalText", QRect(184, 6, 260, 36), QString(), false, 18);
    CashBalance = form::label(c, "CashBalance", QRect(501, 457, 221, 20), QStringLiteral("Hello"), false, 13);
    CashBalance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditBtn = form::bevel(c, "EditBtn", QRect(214, 458, 36, 18), QStringLiteral("Edit"), nullptr,
                          QStringLiteral("Edit selected transaction"));
    EditBtn->setEnabled(false);
    BankButton = form::checkBox(c, "BankButton", QRect(730, 457, 25, 20));

    auto* area = new QWidget(c);
    area->setObjectName(QStringLiteral("journalArea"));
    area->setGeometry(184, 50, 596, 405);
    auto* stack = new QStackedLayout(area);
    stack->setStackingMode(QStackedLayout::StackAll);
    Cash = new JnlBox(QStringLiteral("Cash"), area);
    General = new JnlBox(QStringLiteral("General"), area);
    Sales = new JnlBox(QStringLiteral("Sales"), area);
    Retail = new JnlBox(QStringLiteral("Retail"), area);
    Purchases = new JnlBox(QStringLiteral("Purchases"), area);
    Folios = new JnlBox(QStringLiteral("Folios"), area);
    PayJnl =
        new ListBox(QStringLiteral("PayJnl"),
                    {"TransDate", "Employee", "Ref",       "Acct",      "Gross",      "Federal", "FICA",
                     "State",     "Benefits", "Advances",  "EIC",       "Net",        "PayEnd",  "RegHours",
                     "Regular",   "OTHours",  "Overtime",  "Sales",     "Commission", "Bonus",   "Other1",
                     "OtherPay1", "Other2",   "OtherPay2", "ExemptPay", "FamExempt"},
                    -1, area);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Cash, General, Sales, Retail, Purchases, Folios, PayJnl}) {
        stack->addWidget(w);
        w->setVisible(w == Cash);
    }
    currentJournal = QStringLiteral("Cash");
}
