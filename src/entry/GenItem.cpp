#include "entry/GenItem.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/Pictures.h"
#include "book/Money.h"
#include "book/Text.h"
#include "entry/EntryValues.h"
#include "entry/GenEntry.h"
#include "entry/TypeAhead.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/QtyEntry.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace entry;

namespace {
const QStringView kAmountMask = u"#####0.00";

// The typed amount in the amount mask; one beyond the book's range stays as typed, for
// Add to refuse.
void showTypedAmount(QLineEdit* field) {
    if (field->text().isEmpty()) return;
    const Money amount = readTypedAmount(field->text());
    if (amount.isValid()) field->setText(formatMask(amount, kAmountMask));
}

GenEntry* entryWindow() {
    return GenEntry::instance();
}
} // namespace

GenItem::GenItem() {
    setObjectName(QStringLiteral("GenItem"));
    form::frame(this, 510, 125, QStringLiteral("General Entry Item"));
    // A title bar to move it by, and no close box: Add or Cancel ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(242, 242, 242));
    setPalette(p);
    buildForm();
    form::centreOverFront(this);
    Show();
}

void GenItem::buildForm() {
    StaticText1 =
        form::label(this, "StaticText1", QRect(20, 16, 90, 15), QStringLiteral("Description:"), false, 11);
    StaticText2 =
        form::label(this, "StaticText2", QRect(298, 16, 60, 15), QStringLiteral("Debit:"), false, 11);
    StaticText3 =
        form::label(this, "StaticText3", QRect(400, 13, 100, 20), QStringLiteral("Credit:"), false, 11);
    StaticText4 = form::label(this, "StaticText4", QRect(14, 83, 34, 14), QStringLiteral("Acct:"), false);
    QFont small = StaticText4->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    StaticText4->setFont(small);
    Description = form::comboBox(this, "Description", QRect(20, 33, 253, 24), true);
    Debit = form::field(this, "Debit", QRect(298, 36, 90, 24));
    Credit = form::field(this, "Credit", QRect(400, 36, 90, 24));
    Account = form::comboBox(this, "Account", QRect(49, 77, 111, 24), true);
    TitleField = form::field(this, "TitleField", QRect(172, 79, 150, 24));
    TitleField->setToolTip(QStringLiteral("Account Title\r\n"));
    CancelButton = form::button(this, "CancelButton", QRect(340, 79, 69, 24), QStringLiteral("Cancel"));
    CancelButton->setToolTip(QStringLiteral("Return to entry"));
    AddButton = form::button(this, "AddButton", QRect(421, 79, 69, 24), QStringLiteral("Add"));
    AddButton->setToolTip(QStringLiteral("Add to entry"));
    AddButton->setDefault(true);
    AddButton->setEnabled(false);
    for (QLineEdit* f : {Debit, Credit})
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setUpTypeAhead(Description, false);
    setUpTypeAhead(Account, true);
    for (QWidget* w : std::initializer_list<QWidget*>{Debit, Credit, TitleField}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        w->setPalette(p);
        w->installEventFilter(this);
    }
    setTabOrder(Description, Debit);
    setTabOrder(Debit, Credit);
    setTabOrder(Credit, Account);
    setTabOrder(Account, TitleField);
    setTabOrder(TitleField, CancelButton);
    setTabOrder(CancelButton, AddButton);
    setCancelButton(CancelButton);

    connect(Description, &QComboBox::editTextChanged, this, &GenItem::Description_TextChanged);
    connect(Debit, &QLineEdit::textChanged, this, &GenItem::Debit_TextChanged);
    connect(Credit, &QLineEdit::textChanged, this, &GenItem::Credit_TextChanged);
    connect(Account, &QComboBox::editTextChanged, this, &GenItem::Account_TextChanged);
    connect(Account, &QComboBox::textActivated, this, &GenItem::Account_SelectionChanged);
    connect(TitleField, &QLineEdit::textChanged, this, &GenItem::TitleField_TextChanged);
    // Completion follows what the user types, never the program's own writes.
    connect(TitleField, &QLineEdit::textEdited, this, &GenItem::TitleField_SelectionChanged);
    connect(AddButton, &QPushButton::clicked, this, &GenItem::AddButton_Pressed);
    connect(CancelButton, &QPushButton::clicked, this, &GenItem::CancelButton_Pressed);
}

void GenItem::fill(const QString& description, const QString& debit, const QString& credit,
                   const QString& account, const QString& title) {
    Description->setEditText(description);
    Debit->setText(debit);
    Credit->setText(credit);
    Account->setEditText(account);
    setTitleText(title);
}

void GenItem::setTitleText(const QString& text) {
    const bool was = m_writingTitle;
    m_writingTitle = true;
    TitleField->setText(text);
    m_writingTitle = was;
}

// ------------------------------------------------------------------ the blanks rule

bool GenItem::complete() const {
    return !Description->currentText().isEmpty() && (!Debit->text().isEmpty() || !Credit->text().isEmpty()) &&
           !Account->currentText().isEmpty() && !TitleField->text().isEmpty();
}

void GenItem::checkForBlanks() {
    AddButton->setEnabled(complete());
}

// ------------------------------------------------------------------ Add and Cancel

void GenItem::AddButton_Pressed() {
    if (!complete()) return;
    if (!amountFits(Debit->text(), QStringLiteral("Debit")) ||
        !amountFits(Credit->text(), QStringLiteral("Credit")))
        return;
    const Money debit = readTypedAmount(Debit->text());
    const Money credit = readTypedAmount(Credit->text());
    if ((!Debit->text().isEmpty() && debit.isNegative()) ||
        (!Credit->text().isEmpty() && credit.isNegative())) {
        showNotice(
            QStringLiteral("An entry amount cannot be negative."),
            QStringLiteral("Enter money the account receives as a Debit and money it gives as a Credit."));
        return;
    }
    if (!Debit->text().isEmpty()) Debit->setText(formatMask(debit, kAmountMask));
    if (!Credit->text().isEmpty()) Credit->setText(formatMask(credit, kAmountMask));

    const QString account = Account->currentText();
    int row = findAccount(account);
    const bool added = row < 0;
    if (added) row = addAccount(account, TitleField->text());
    ListBox* chart = accountChart();
    // A known account goes into the entry under its chart title.
    if (!textEq(chart->cell(row, 1), TitleField->text())) setTitleText(chart->cell(row, 1));
    if (added) sortChartByAccount();

    GenEntry* entry = entryWindow();
    entry->Entry->addRow(
        {Description->currentText(), account, Debit->text(), Credit->text(), TitleField->text()});
    entry->entryBalance();
    m_finished = true;
    close();
    entry->checkForBlanks();
    entry->Changed = true;
    entry->Entry->scrollToBottom();
}

void GenItem::CancelButton_Pressed() {
    GenEntry* entry = entryWindow();
    if (cancelValues.isEmpty()) {
        hide();
        entry->checkForBlanks();
        m_finished = true;
        close();
        return;
    }
    const QStringList f = cancelValues.split(u'\t');
    const int at = std::clamp(itemLine, 0, entry->Entry->rowCount());
    entry->Entry->insertRow(at, {f.value(0), f.value(3), f.value(1), f.value(2), f.value(4)});
    entry->entryBalance();
    m_finished = true;
    close();
    entry->checkForBlanks();
}

void GenItem::closing() {
    // Closed some other way than by Add or Cancel: an item taken out to be changed
    // goes back where it was rather than being lost.
    if (m_finished) return;
    m_finished = true;
    if (cancelValues.isEmpty()) return;
    if (GenEntry* entry = GenEntry::existing()) {
        const QStringList f = cancelValues.split(u'\t');
        const int at = std::clamp(itemLine, 0, entry->Entry->rowCount());
        entry->Entry->insertRow(at, {f.value(0), f.value(3), f.value(1), f.value(2), f.value(4)});
        entry->entryBalance();
        entry->checkForBlanks();
    }
}

// ------------------------------------------------------------------ amounts

void GenItem::Debit_TextChanged() {
    if (!Debit->text().isEmpty()) Credit->clear();
    checkForBlanks();
}

void GenItem::Credit_TextChanged() {
    if (!Credit->text().isEmpty()) Debit->clear();
    checkForBlanks();
}

void GenItem::Debit_FocusLost() {
    showTypedAmount(Debit);
    checkForBlanks();
}

void GenItem::Credit_FocusLost(bool altDown) {
    // Pricing by quantity needs an amount to divide.
    if (altDown && !Credit->text().isEmpty()) {
        QString description = Description->currentText();
        if (askQuantityInto(description, Credit->text())) {
            // The item keeps its account and title: only its description gains the
            // quantity and unit price.
            const QString account = Account->currentText();
            const QString title = TitleField->text();
            Description->setEditText(description);
            if (Account->currentText().isEmpty() && TitleField->text().isEmpty()) {
                Account->setEditText(account);
                setTitleText(title);
            }
        }
    }
    showTypedAmount(Credit);
    checkForBlanks();
}

// ------------------------------------------------------------------ type-ahead

void GenItem::Account_TextChanged() {
    const QString text = Account->currentText();
    if (leadingWhole(text) == 0) {
        // A title in the account field shows as the title; an emptied field looks
        // nothing up.
        if (!text.isEmpty()) {
            ListBox* chart = accountChart();
            if (const int r = lastRowTitled(chart, text); r >= 0) setTitleText(chart->cell(r, 1));
        }
    } else {
        acctChars = text;
        const AccountCompletion c = completeAccount(accountChart(), acctChars);
        if (c.matched) setTitleText(c.title);
        setComboItems(Account, c.titles);
    }
    checkForBlanks();
}

void GenItem::Account_SelectionChanged() {
    ListBox* chart = accountChart();
    const int r = lastRowTitled(chart, Account->currentText());
    if (r < 0) return;
    const QString title = chart->cell(r, 1);
    Account->setEditText(chart->cell(r, 0));
    setTitleText(title);
}

void GenItem::Description_TextChanged() {
    namechars = Description->currentText();
    setComboItems(Description, {});
    if (!namechars.isEmpty()) {
        setComboItems(Description, descriptionsBeginning(LedgerWindow::instance()->General, namechars));
        isThere(namechars);
        if (namechars.size() == 1 && Description->lineEdit()) Description->lineEdit()->setCursorPosition(1);
    }
    checkForBlanks();
}

void GenItem::isThere(const QString& name) {
    if (name.isEmpty()) return;
    JnlBox* general = LedgerWindow::instance()->General;
    const int r = lastRowDescribed(general, name);
    if (r >= 0) {
        Account->setEditText(general->cell(r, JnlBox::Acct));
        setTitleText(general->cell(r, JnlBox::Title));
    } else {
        Account->setEditText(QString());
        setTitleText(QString());
    }
}

void GenItem::TitleField_TextChanged() {
    checkForBlanks();
}

void GenItem::TitleField_SelectionChanged() {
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

void GenItem::TitleField_FocusLost() {
    QPalette p = TitleField->palette();
    p.setColor(QPalette::Text, Qt::black);
    TitleField->setPalette(p);
}

bool GenItem::TitleField_KeyDown(int key) {
    if (key != Qt::Key_Backspace) return false;
    const bool wholeSelected = TitleField->selectedText().size() == TitleField->text().size();
    const bool afterFirst = TitleField->cursorPosition() == 1 && !TitleField->hasSelectedText();
    if (wholeSelected || afterFirst) {
        Account->setEditText(QString());
        setTitleText(QString());
    }
    return false;
}

// ------------------------------------------------------------------ events

bool GenItem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == Debit) Debit_FocusLost();
        if (watched == Credit) {
            // Alt with a mouse click is taken by window managers; Ctrl does the same.
            const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
            Credit_FocusLost(mods.testAnyFlags(Qt::AltModifier | Qt::ControlModifier));
        }
        if (watched == TitleField) TitleField_FocusLost();
    }
    if (watched == TitleField && event->type() == QEvent::KeyPress)
        TitleField_KeyDown(static_cast<QKeyEvent*>(event)->key());
    return KDialog::eventFilter(watched, event);
}

void GenItem::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), darkAppearance() ? QColor(60, 60, 60) : QColor(212, 212, 212));
}
