#include "sales/InvEntry.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/Pictures.h"
#include "book/Invoice.h"
#include "book/ItemDescription.h"
#include "book/Money.h"
#include "book/Text.h"
#include "entry/EntryValues.h"
#include "entry/TypeAhead.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "sales/ItemForm.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/QtyEntry.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

using namespace entry;

namespace {
const QStringView kQuantityMask = u"#####0.###";
// A negative price in parentheses: a minus sign would break the item description.
const QStringView kPriceMask = u"#####0.00#;(#####0.00#)";

// Whether any chart row of the account has its taxable box ticked.
bool chartTaxable(const QString& account) {
    ListBox* chart = accountChart();
    for (int r = 0; r < chart->rowCount(); ++r)
        if (textEq(chart->cell(r, 0), account) && chart->cellCheck(r)) return true;
    return false;
}

// Adds the item part of the descriptions of a journal that begin with `typed`.
void collectDescriptions(const JnlBox* journal, const QString& typed, QStringList& out) {
    for (int r = 0; r < journal->rowCount(); ++r) {
        const QString cell = journal->cell(r, JnlBox::Description);
        if (!beginsWith(cell, typed)) continue;
        const QString name = splitItemDescription(cell).description;
        if (name.isEmpty()) continue;
        const bool known =
            std::any_of(out.cbegin(), out.cend(), [&](const QString& n) { return textEq(n, name); });
        if (!known) out.append(name);
    }
}

int lastRowWithItem(const JnlBox* journal, const QString& description) {
    for (int r = journal->rowCount() - 1; r >= 0; --r)
        if (textEq(splitItemDescription(journal->cell(r, JnlBox::Description)).description, description))
            return r;
    return -1;
}
} // namespace

InvEntry::InvEntry() {
    setObjectName(QStringLiteral("InvEntry"));
    form::frame(this, 510, 125, QStringLiteral("Invoice Item"));
    // A title bar to move it by, and no close box: Add or Cancel ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildForm();
    form::centreOverFront(this);
    Show();
}

void InvEntry::buildForm() {
    StaticText2 =
        form::label(this, "StaticText2", QRect(20, 12, 120, 17), QStringLiteral("Description:"), false, 11);
    StaticText4 = form::label(this, "StaticText4", QRect(290, 12, 80, 17), QStringLiteral("Qty:"), false, 11);
    StaticText3 =
        form::label(this, "StaticText3", QRect(385, 12, 110, 17), QStringLiteral("Price Each:"), false, 11);
    StaticText1 = form::label(this, "StaticText1", QRect(6, 80, 44, 20), QStringLiteral("Acct:"), false, 11);
    Description = form::comboBox(this, "Description", QRect(20, 32, 255, 24), true);
    Qty = form::field(this, "Qty", QRect(290, 33, 80, 24));
    Amount = form::field(this, "Amount", QRect(385, 33, 105, 24));
    Account = form::comboBox(this, "Account", QRect(52, 77, 108, 24), true);
    TitleField = form::field(this, "TitleField", QRect(168, 78, 160, 24));
    CancelButton = form::button(this, "CancelButton", QRect(340, 78, 69, 24), QStringLiteral("Cancel"));
    CancelButton->setToolTip(QStringLiteral("Return to entry"));
    AddButton = form::button(this, "AddButton", QRect(421, 78, 69, 24), QStringLiteral("Add"));
    AddButton->setToolTip(QStringLiteral("Add to entry"));
    AddButton->setDefault(true);
    AddButton->setEnabled(false);
    for (QLineEdit* f : {Qty, Amount})
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setUpTypeAhead(Description, false);
    setUpTypeAhead(Account, true);
    for (QWidget* w : std::initializer_list<QWidget*>{Qty, Amount, TitleField}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        w->setPalette(p);
        w->installEventFilter(this);
    }
    setTabOrder(Description, Qty);
    setTabOrder(Qty, Amount);
    setTabOrder(Amount, Account);
    setTabOrder(Account, TitleField);
    setTabOrder(TitleField, CancelButton);
    setTabOrder(CancelButton, AddButton);
    setCancelButton(CancelButton);

    connect(Description, &QComboBox::editTextChanged, this, &InvEntry::Description_TextChanged);
    connect(Qty, &QLineEdit::textChanged, this, &InvEntry::Qty_TextChanged);
    connect(Amount, &QLineEdit::textChanged, this, &InvEntry::Amount_TextChanged);
    connect(Account, &QComboBox::editTextChanged, this, &InvEntry::Account_TextChanged);
    connect(Account, &QComboBox::textActivated, this, &InvEntry::Account_SelectionChanged);
    connect(TitleField, &QLineEdit::textChanged, this, &InvEntry::TitleField_TextChanged);
    // Completion follows what the user types, never the program's own writes.
    connect(TitleField, &QLineEdit::textEdited, this, &InvEntry::TitleField_SelectionChanged);
    connect(AddButton, &QPushButton::clicked, this, &InvEntry::AddButton_Pressed);
    connect(CancelButton, &QPushButton::clicked, this, &InvEntry::CancelButton_Pressed);
}

InvEntry* InvEntry::forReceiptsAccount(const QString& account) {
    InvEntry* d = instance();
    // The item is the receipts form's, so it needs that form as its caller.
    d->theWindow = QStringLiteral("Receipts");
    d->StaticText3->setText(QStringLiteral("Amount:"));
    d->Account->setEditText(account);
    return d;
}

void InvEntry::setTitleText(const QString& text) {
    const bool was = m_writingTitle;
    m_writingTitle = true;
    TitleField->setText(text);
    m_writingTitle = was;
}

// ------------------------------------------------------------------ the blanks check

void InvEntry::checkForBlanks() {
    bool ok = !Description->currentText().isEmpty() && !Amount->text().isEmpty() &&
              !Account->currentText().isEmpty() && !TitleField->text().isEmpty();
    if (pricedItems(theWindow) && Qty->text().isEmpty()) ok = false;
    AddButton->setEnabled(ok);
}

void InvEntry::Qty_TextChanged() {
    checkForBlanks();
}

void InvEntry::Amount_TextChanged() {
    checkForBlanks();
}

void InvEntry::TitleField_TextChanged() {
    checkForBlanks();
}

void InvEntry::Qty_FocusLost() {
    if (!Qty->text().isEmpty()) Qty->setText(formatMask(readTypedAmount(Qty->text(), 4), kQuantityMask));
    checkForBlanks();
}

void InvEntry::Amount_FocusLost(bool altDown) {
    if (altDown) {
        // A total split by a quantity: the description records the quantity and the
        // unit price; the amount stays the total that was typed.
        QString description = Description->currentText();
        if (askQuantityInto(description, Amount->text())) {
            const QString account = Account->currentText();
            const QString title = TitleField->text();
            Description->setEditText(description);
            // The split adds to the description; it does not lose the account chosen.
            Account->setEditText(account);
            setTitleText(title);
        }
    }
    if (!Amount->text().isEmpty())
        Amount->setText(formatMask(readTypedAmount(Amount->text(), 4), kPriceMask));
    checkForBlanks();
}

void InvEntry::TitleField_FocusLost() {
    QPalette p = TitleField->palette();
    p.setColor(QPalette::Text, Qt::black);
    TitleField->setPalette(p);
}

// ------------------------------------------------------------------ Add and Cancel

bool InvEntry::refused(const QString& account, QString* why) const {
    QString settings;
    QStringView allowed;
    if (textEq(theWindow, u"Invoice") || textEq(theWindow, u"Receipts")) {
        settings = LedgerWindow::instance()->InvoiceAccts;
        allowed = u"42";
        *why = QStringLiteral("Enter income accounts for these items.");
    } else if (textEq(theWindow, u"Purchase")) {
        settings = LedgerWindow::instance()->PurchaseAccts;
        allowed = u"56";
        *why = QStringLiteral("Enter purchase accounts for these items.");
    } else {
        return false;
    }
    const QString f2 = field(settings, 2);
    const QString f6 = field(settings, 6);
    // The receivables (payables) and tax accounts are always welcome; the other
    // reserved accounts never are; any other account by its class.
    if ((!f2.isEmpty() && textEq(account, f2)) || (!f6.isEmpty() && textEq(account, f6))) return false;
    for (int n : {1, 3, 4, 5}) {
        const QString f = field(settings, n);
        if (!f.isEmpty() && textEq(account, f)) return true;
    }
    return account.isEmpty() || !allowed.contains(account.at(0));
}

void InvEntry::AddButton_Pressed() {
    checkForBlanks();
    if (!AddButton->isEnabled()) return;
    const bool priced = pricedItems(theWindow);
    if (!Qty->text().isEmpty()) {
        const Money q = readTypedAmount(Qty->text(), 4);
        if (priced && q <= Money()) {
            showNotice(QStringLiteral("Enter a quantity above zero."),
                       QStringLiteral("For an item taken back, enter its price as a negative amount."));
            return;
        }
        Qty->setText(formatMask(q, kQuantityMask));
    }
    Amount->setText(formatMask(readTypedAmount(Amount->text(), 4), kPriceMask));

    const QString account = Account->currentText();
    QString why;
    if (refused(account, &why)) {
        Account->setEditText(QString());
        setTitleText(QString());
        showNotice(QStringLiteral("You're entering an account that is reserved or not used for this form."),
                   why);
        return;
    }
    // Only an account the form accepts joins the chart, and the chart is book data.
    int row = findAccount(account);
    if (row < 0) {
        row = addAccount(account, TitleField->text());
        sortChartByAccount();
        row = findAccount(account);
        LedgerWindow::instance()->setChanged(true);
    }
    const QString title = accountChart()->cell(row, 1);
    if (TitleField->text() != title) setTitleText(title);

    ItemForm* form = itemForm(theWindow);
    if (!form) return;
    place(form);
}

void InvEntry::place(ItemForm* form) {
    ListBox* list = form->itemList();
    const bool change = textEq(AddButton->text(), u"Change") && itemLine >= 0 && itemLine < list->rowCount();
    int row = itemLine;
    const QString account = Account->currentText();
    if (pricedItems(theWindow)) {
        if (!change) {
            list->addRow(QStringList(list->columnCount()));
            row = list->lastIndex();
        }
        list->setCell(row, 0, Qty->text());
        list->setCell(row, 1, cellText(Description->currentText()));
        list->setCell(row, 2, Amount->text());
        list->setCell(row, 3, formatMask(lineAmount(Qty->text(), Amount->text()), Mask::Entry));
        list->setCell(row, 4, account);
        list->setCell(row, 5, cellText(TitleField->text()));
    } else {
        const QString name = cellText(Description->currentText());
        QString d = name;
        const Money q = readTypedAmount(Qty->text(), 4);
        if (!Qty->text().isEmpty() && q > Money())
            d = joinItemDescription(
                name, formatMask(q, Mask::ItemQuantity),
                formatMask(unitPrice(readAmount(Amount->text()), q), u"####0.00;(####0.00)"));
        // A payment received on account is no sale of goods.
        const QString receivables = field(LedgerWindow::instance()->InvoiceAccts, 2);
        if (!receivables.isEmpty() && textEq(account, receivables)) d = name;
        if (!change) {
            list->addRow(QStringList(list->columnCount()));
            row = list->lastIndex();
        }
        list->setCell(row, 0, d);
        list->setCell(row, 1, account);
        list->setCell(row, 2, formatMask(readAmount(Amount->text()), Mask::Entry));
        list->setCell(row, 3, cellText(TitleField->text()));
    }
    // The taxable mark follows the item's account, also when a change moved it to
    // another account.
    list->setCellCheck(row, chartTaxable(account));
    list->clearSelection();
    list->scrollTo(list->model()->index(row, 0));
    close();
    form->totalItems();
    form->checkForBlanks();
}

void InvEntry::CancelButton_Pressed() {
    if (ItemForm* form = itemForm(theWindow)) {
        ListBox* list = form->itemList();
        if (itemLine >= 0 && itemLine < list->rowCount() && list->listIndex() == itemLine)
            list->clearSelection();
    }
    close();
}

// ------------------------------------------------------------------ type-ahead

void InvEntry::Account_TextChanged() {
    const QString text = Account->currentText();
    if (leadingWhole(text) == 0) {
        // A title in the account field stands for its account.
        if (!text.isEmpty()) {
            ListBox* chart = accountChart();
            if (const int r = lastRowTitled(chart, text); r >= 0) {
                const QString title = chart->cell(r, 1);
                Account->setEditText(chart->cell(r, 0));
                setTitleText(title);
            }
        }
    } else {
        acctChars = text;
        const AccountCompletion c = completeAccount(accountChart(), acctChars);
        if (c.matched) setTitleText(c.title);
        setComboItems(Account, c.titles);
    }
    checkForBlanks();
}

void InvEntry::Account_SelectionChanged() {
    ListBox* chart = accountChart();
    const int r = lastRowTitled(chart, Account->currentText());
    if (r < 0) return;
    const QString title = chart->cell(r, 1);
    Account->setEditText(chart->cell(r, 0));
    setTitleText(title);
}

void InvEntry::Description_TextChanged() {
    nameChars = Description->currentText();
    setComboItems(Description, {});
    if (nameChars.isEmpty()) return;
    LedgerWindow* main = LedgerWindow::instance();
    QStringList names;
    collectDescriptions(main->Sales, nameChars, names);
    collectDescriptions(main->Retail, nameChars, names);
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return textLess(a, b); });
    setComboItems(Description, names);
    isThere(nameChars);
    if (nameChars.size() == 1 && Description->lineEdit()) Description->lineEdit()->setCursorPosition(1);
}

void InvEntry::isThere(const QString& description) {
    if (description.isEmpty()) return;
    LedgerWindow* main = LedgerWindow::instance();
    for (const JnlBox* journal : {main->Sales, main->Retail}) {
        const int r = lastRowWithItem(journal, description);
        if (r < 0) continue;
        const QString title = journal->cell(r, JnlBox::Title);
        Account->setEditText(journal->cell(r, JnlBox::Acct));
        setTitleText(title);
        return;
    }
    Account->setEditText(QString());
    setTitleText(QString());
}

void InvEntry::TitleField_SelectionChanged() {
    if (m_writingTitle || suppressSelChange) return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    if (App::instance()->isNewAccount(Account->currentText())) return;
    titleChars = TitleField->text().left(TitleField->cursorPosition());
    if (titleChars.isEmpty()) return;
    ListBox* chart = accountChart();
    const int r = firstRowTitleBeginning(chart, titleChars);
    const int typed = int(titleChars.size());
    if (r >= 0) {
        suppressSelChange = true;
        const QString title = chart->cell(r, 1);
        Account->setEditText(chart->cell(r, 0));
        setTitleText(title);
        TitleField->setCursorPosition(typed);
        QPalette p = TitleField->palette();
        p.setColor(QPalette::Text, QColor(80, 80, 255));
        TitleField->setPalette(p);
        suppressSelChange = false;
    } else if (chart->rowCount() > 0) {
        setTitleText(titleChars);
        TitleField->setCursorPosition(typed);
        Account->setEditText(QString());
    }
}

// ------------------------------------------------------------------ events

bool InvEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == Qty) Qty_FocusLost();
        if (watched == Amount) {
            // Alt with a mouse click is taken by window managers; Ctrl does the same.
            const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
            Amount_FocusLost(mods.testAnyFlags(Qt::AltModifier | Qt::ControlModifier));
        }
        if (watched == TitleField) TitleField_FocusLost();
    }
    return KDialog::eventFilter(watched, event);
}

void InvEntry::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), darkAppearance() ? QColor(108, 121, 104) : QColor(208, 221, 194));
}
