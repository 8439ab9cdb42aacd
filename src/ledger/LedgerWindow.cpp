#include "ledger/LedgerWindow.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Money.h"
#include "app/Pictures.h"
#include "app/Text.h"
#include "ledger/JnlBox.h"
#include "storage/Database.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStackedLayout>

LedgerWindow::LedgerWindow() : ledger(std::make_unique<Database>()) {
    setObjectName(QStringLiteral("LedgerWindow"));
    installMenuBar();
    resize(780, 480);
    setMinimumSize(720, 360);
    setWindowTitle(QStringLiteral("Untitled"));
    buildForm();
    if (App* app = App::instance(); app && app->transactionColors.value(0).isEmpty()) {
        if (app->transactionColors.isEmpty()) app->transactionColors.append(QString());
        app->transactionColors[0] = QStringLiteral("colorsOff");
    }
    saveIndication();
}

LedgerWindow::~LedgerWindow() = default;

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

QList<JnlBox*> LedgerWindow::journals() const {
    return {Cash, General, Sales, Retail, Purchases, Folios};
}

JnlBox* LedgerWindow::journal(const QString& name) const {
    for (JnlBox* j : journals())
        if (j->objectName() == name) return j;
    return nullptr;
}

// ------------------------------------------------------------------ opening

void LedgerWindow::newFile() {
    ledger = std::make_unique<Database>();
    Document.clear();
    CashBalance->setText(QStringLiteral("0.00"));
    Changed = false;
    saveIndication();
    for (QWidget* w : std::initializer_list<QWidget*>{Sales, Purchases, General, Retail, PayJnl, Folios})
        w->setVisible(false);
    Cash->setVisible(true);
    setWindowTitle(QStringLiteral("untitled"));
    setWindowTitle(QStringLiteral("New Bookkeeping File"));
    show();
}

// ------------------------------------------------------------------ lifecycle

bool LedgerWindow::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    App* app = App::instance();
    app->closeOpenWindows();
    if (app->stopClosing) return true;
    if (!Changed) return false;
    const QString word = SaveChanges::ask(windowTitle());
    if (textEq(word, u"Save")) {
        SaveFile(windowTitle(), false);
        if (Changed) {
            // The save failed or was cancelled: the book stays.
            app->stopClosing = true;
            return true;
        }
        return false;
    }
    if (textEq(word, u"DontSave")) {
        Changed = false;
        saveIndication();
        return false;
    }
    app->stopClosing = true;
    return true;
}

void LedgerWindow::closing() {
    App* app = App::instance();
    if (!app->newFlag && !app->openFlag && !app->dropFlag) app->requestQuit();
}

void LedgerWindow::setChanged(bool changed) {
    Changed = changed;
    saveIndication();
}

void LedgerWindow::saveIndication() {
    Canvas6->setVisible(Changed);
    Canvas9->setVisible(!Changed);
}

Money LedgerWindow::bankRowAmount(int row) const {
    // A row with a check counts only as the check; its deposit cell is not looked at.
    const QString check = Cash->cell(row, 4);
    if (!check.isEmpty()) return -readAmount(check);
    return readAmount(Cash->cell(row, 5));
}

void LedgerWindow::cashTotal() {
    Money total;
    for (int r = 0; r < Cash->rowCount(); ++r) total += bankRowAmount(r);
    const QString prefix = App::instance() ? App::instance()->currencySymbol : QString();
    CashBalance->setText(QStringLiteral("Cash Balance:  ") + prefix + formatMask(total, Mask::Statement));
}

void LedgerWindow::bankTotal() {
    Money total;
    for (int r = 0; r < Cash->rowCount(); ++r)
        if (Cash->cellCheck(r)) total += bankRowAmount(r);
    const QString prefix = App::instance() ? App::instance()->currencySymbol : QString();
    CashBalance->setText(QStringLiteral("Bank Balance:  ") + prefix + formatMask(total, Mask::Statement));
}

void LedgerWindow::refreshBalance() {
    if (BankButton->isChecked()) bankTotal();
    else cashTotal();
}

void LedgerWindow::setListboxTextSizes(int size) {
    for (ListBox* list :
         std::initializer_list<ListBox*>{Cash, Sales, General, Purchases, PayJnl, Retail, Folios}) {
        QFont f = list->font();
        f.setPointSize(size);
        list->setFont(f);
        list->verticalHeader()->setDefaultSectionSize(size + 8);
    }
}

void LedgerWindow::menuBarSelected(MainMenuBar& bar) {
    Q_UNUSED(bar);
}
