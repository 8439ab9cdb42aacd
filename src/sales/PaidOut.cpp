/*
 * Takes one payment from the user and writes it into the PettyCash list of the open Receipts
 * window. Account text set by typing, by a chart choice, by a known description or by a drop
 * raises ExpAcct_TextChanged, so the account rule and the title lookup live in that one handler.
 * The two combo boxes offer suggestions rebuilt while the user types, and a choice there is
 * written back into the fields. ExpAdd_Pressed tests the values again, stores the row and then has
 * the receipts window total itself.
 */
#include "sales/PaidOut.h"

#include "app/DragPayload.h"
#include "book/Book.h"
#include "book/CashReceipts.h"
#include "book/Invoice.h"
#include "book/Money.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "sales/Receipts.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace {
Book& book() {
    return LedgerWindow::instance()->book();
}

// Removes entries from the end until just the "-" that buildForm put at index 0 is left. The
// blocker keeps index changes made here from reaching slots.
void resetChoices(QComboBox* box) {
    const QSignalBlocker quiet(box);
    while (box->count() > 1)
        box->removeItem(box->count() - 1);
    box->setCurrentIndex(0);
}
} // namespace

PaidOut::PaidOut() {
    setObjectName(QStringLiteral("PaidOut"));
    form::frame(this, 320, 172, QStringLiteral("Cash Paid Out"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    buildForm();
    form::scaleForm(this, form::scaleToShow(this));
    form::centreOverFront(this);
    setAcceptDrops(true);
}

void PaidOut::buildForm() {
    StaticText1 = form::label(this, "StaticText1", QRect(8, 22, 26, 17), QStringLiteral("To:"), false, 10);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ExpDescription = form::field(this, "ExpDescription", QRect(36, 20, 213, 22));
    ExpNameSelect = form::comboBox(this, "ExpNameSelect", QRect(255, 21, 45, 20));
    ExpNameSelect->addItem(QStringLiteral("-"));
    ExpNameSelect->setToolTip(QStringLiteral("Choose Description"));
    StaticText3 = form::label(this, "StaticText3", QRect(6, 55, 37, 17), QStringLiteral("Acct:"), false, 10);
    StaticText3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ExpAcct = form::field(this, "ExpAcct", QRect(45, 53, 60, 22));
    ExpAcctSelect = form::comboBox(this, "ExpAcctSelect", QRect(112, 54, 45, 20));
    ExpAcctSelect->addItem(QStringLiteral("-"));
    ExpAcctSelect->setToolTip(QStringLiteral("Choose Account"));
    StaticText2 =
        form::label(this, "StaticText2", QRect(160, 56, 57, 17), QStringLiteral("Amount:"), false, 10);
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ExpAmount = form::field(this, "ExpAmount", QRect(219, 54, 81, 22));
    ExpAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText5 = form::label(this, "StaticText5", QRect(6, 84, 37, 17), QStringLiteral("Title:"), false);
    StaticText5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ExpTitle = form::field(this, "ExpTitle", QRect(45, 82, 153, 22));
    Cancel = form::button(this, "Cancel", QRect(85, 128, 69, 24), QStringLiteral("Cancel"));
    Cancel->setToolTip(QStringLiteral("Return to entry"));
    ExpAdd = form::button(this, "ExpAdd", QRect(166, 128, 69, 24), QStringLiteral("Add"));
    ExpAdd->setToolTip(QStringLiteral("Add to entry"));
    ExpAdd->setDefault(true);
    // All four fields start empty, so Add starts disabled; checkForBlanks switches it on.
    ExpAdd->setEnabled(false);
    m_figures = new FigureFields(this, {});
    m_figures->add(ExpAmount, {QStringLiteral("Amount"), QStringLiteral("#####0.00")});

    setTabOrder(ExpDescription, ExpNameSelect);
    setTabOrder(ExpNameSelect, ExpAcct);
    setTabOrder(ExpAcct, ExpAcctSelect);
    setTabOrder(ExpAcctSelect, ExpAmount);
    setTabOrder(ExpAmount, ExpTitle);
    setTabOrder(ExpTitle, ExpAdd);
    setTabOrder(ExpAdd, Cancel);
    ExpDescription->setFocus();

    connect(Cancel, &QPushButton::clicked, this, &PaidOut::Cancel_Pressed);
    connect(ExpAdd, &QPushButton::clicked, this, &PaidOut::ExpAdd_Pressed);
    // textChanged also fires when code calls setText, so an account filled in by a choice or a
    // drop is checked like a typed one. textEdited fires for the user's own edits only, so filling
    // a field from code does not rebuild its suggestions.
    connect(ExpAcct, &QLineEdit::textChanged, this, &PaidOut::ExpAcct_TextChanged);
    connect(ExpAcct, &QLineEdit::textEdited, this, &PaidOut::ExpAcct_SelectionChanged);
    connect(ExpAcctSelect, &QComboBox::activated, this, &PaidOut::ExpAcctSelect_SelectionChanged);
    connect(ExpDescription, &QLineEdit::textChanged, this, &PaidOut::ExpDescription_TextChanged);
    connect(ExpDescription, &QLineEdit::textEdited, this, &PaidOut::ExpDescription_SelectionChanged);
    connect(ExpNameSelect, &QComboBox::activated, this, &PaidOut::ExpNameSelect_SelectionChanged);
    connect(ExpAmount, &QLineEdit::textChanged, this, &PaidOut::checkForBlanks);
    connect(ExpTitle, &QLineEdit::textChanged, this, &PaidOut::checkForBlanks);
}

void PaidOut::Cancel_Pressed() {
    close();
}

// Tests only that something stands in each field; whether the account and the amount are usable is
// decided in ExpAdd_Pressed. The title counts too, so an account without a chart title needs one
// typed in.
void PaidOut::checkForBlanks() {
    const bool filled = !ExpDescription->text().isEmpty() && !ExpAcct->text().isEmpty() &&
                        !ExpAmount->text().isEmpty() && !ExpTitle->text().isEmpty();
    ExpAdd->setEnabled(filled);
}

void PaidOut::setAccount(const QString& account) {
    ExpAcct->setText(account);
}

void PaidOut::ExpAcct_TextChanged() {
    // The clear() calls below change the text and so re-enter this handler; the flag makes the
    // nested call return at once.
    if (m_checking) return;
    const QString t = ExpAcct->text();
    if (!t.isEmpty()) {
        const QString settings = LedgerWindow::instance()->InvoiceAccts;
        const InvoiceAccounts accounts = InvoiceAccounts::fromSettings(settings);
        // Without invoice settings the rule is given a null pointer, not accounts read from an
        // empty string.
        if (!paidOutAccountAllowed(t, settings.isEmpty() ? nullptr : &accounts)) {
            m_checking = true;
            ExpAcct->clear();
            ExpTitle->clear();
            m_checking = false;
            // The nested call skipped its own check, so Add is brought up to date here, before the
            // notice is shown.
            checkForBlanks();
            showNotice(
                QStringLiteral("You're entering an account that is not used for this part of the form."),
                QStringLiteral("Enter expense, discount or refund accounts for purchase items."));
            return;
        }
        const Book& b = book();
        // With a filled chart the title follows every change of the number: a found row gives its
        // title, and a number not found blanks it. With an empty chart a typed title is left as it
        // is.
        if (b.chart->rowCount() > 0) {
            const int row = b.findAccount(t);
            ExpTitle->setText(row >= 0 ? b.chart->cell(row, 1) : QString());
        }
    }
    checkForBlanks();
}

// Offers the titles, not the numbers, of chart accounts that begin with the typed text. Typing "5"
// offers the titles of 501 and 520, for example; rows without a title are left out and a title
// that occurs twice is offered once.
void PaidOut::ExpAcct_SelectionChanged() {
    nameChars = ExpAcct->text();
    resetChoices(ExpAcctSelect);
    if (nameChars.isEmpty()) return;
    const QString settings = LedgerWindow::instance()->InvoiceAccts;
    const InvoiceAccounts accounts = InvoiceAccounts::fromSettings(settings);
    const ListModel* chart = book().chart;
    QStringList titles;
    for (int r = 0; r < chart->rowCount(); ++r) {
        const QString account = chart->cell(r, 0), title = chart->cell(r, 1);
        if (!account.startsWith(nameChars, Qt::CaseInsensitive) || title.isEmpty() || titles.contains(title))
            continue;
        // Of the accounts beginning with 4, just the discounts and refunds accounts of the
        // settings are offered. With discounts 410 and refunds 420, typing "4" leaves out 401;
        // with no settings, no account in the 4 range appears.
        if (account.startsWith(u'4') && (settings.isEmpty() || !(textEq(account, accounts.discounts) ||
                                                                 textEq(account, accounts.refunds))))
            continue;
        titles.append(title);
    }
    const QSignalBlocker quiet(ExpAcctSelect);
    ExpAcctSelect->addItems(titles);
}

void PaidOut::ExpAcctSelect_SelectionChanged(int index) {
    // Index 0 is the "-" placeholder and chooses nothing.
    if (index <= 0) return;
    const QString title = ExpAcctSelect->itemText(index);
    const ListModel* chart = book().chart;
    for (int r = 0; r < chart->rowCount(); ++r)
        if (chart->cell(r, 1) == title) {
            setAccount(chart->cell(r, 0));
            break;
        }
    resetChoices(ExpAcctSelect);
    // Read back from the field and not from the chart row, because the account check may have
    // refused the number and emptied it.
    nameChars = ExpAcct->text();
}

// Fills in account and title once the text equals the description of an earlier Retail row, letter
// case included. The search runs backwards, so the last such row in the journal decides; an empty
// description ends the loop before it starts.
void PaidOut::ExpDescription_TextChanged() {
    const Journal* retail = book().Retail;
    const QString name = ExpDescription->text();
    for (int r = retail->rowCount() - 1; r >= 0 && !name.isEmpty(); --r)
        if (retail->cell(r, Journal::Description) == name) {
            setAccount(retail->cell(r, Journal::Acct));
            // Must follow setAccount, whose check writes the chart's title or clears both fields.
            // An account that survived the check takes the journal row's title; a refused one
            // leaves the title empty.
            if (!ExpAcct->text().isEmpty()) ExpTitle->setText(retail->cell(r, Journal::Title));
            break;
        }
    checkForBlanks();
}

// Collects the distinct descriptions that begin with the typed text in any letter case. Duplicates
// are judged by exact text, so two spellings that differ only in case are both offered.
void PaidOut::ExpDescription_SelectionChanged() {
    nameChars = ExpDescription->text();
    resetChoices(ExpNameSelect);
    if (nameChars.isEmpty()) return;
    QStringList names;
    const Journal* retail = book().Retail;
    for (int r = 0; r < retail->rowCount(); ++r) {
        const QString d = retail->cell(r, Journal::Description);
        if (d.startsWith(nameChars, Qt::CaseInsensitive) && !names.contains(d)) names.append(d);
    }
    names.sort();
    const QSignalBlocker quiet(ExpNameSelect);
    ExpNameSelect->addItems(names);
}

void PaidOut::ExpNameSelect_SelectionChanged(int index) {
    if (index < 0) return;
    // The entry has to be read before resetChoices removes it. Setting the text runs
    // ExpDescription_TextChanged, which can supply account and title, so the focus moves straight
    // on to the amount.
    ExpDescription->setText(ExpNameSelect->itemText(index));
    resetChoices(ExpNameSelect);
    nameChars = ExpDescription->text();
    ExpAmount->setFocus();
}

void PaidOut::ExpAmount_FocusLost() {
    m_figures->leave(ExpAmount);
}

void PaidOut::ExpAdd_Pressed() {
    if (!m_figures->accepted()) return;
    // Showing the figure may rewrite the amount's text, so the blank test runs again before the
    // button state is relied on.
    m_figures->show(ExpAmount);
    checkForBlanks();
    if (!ExpAdd->isEnabled()) return;
    // The check while typing looks at the class only; the row the day posts also needs
    // a number its journal can keep.
    if (refusedAccount(ExpAcct->text())) return;
    // Cash paid out is an amount above zero.
    if (readFormattedAmount(ExpAmount->text()) <= Money()) {
        showNotice(QStringLiteral("Enter an amount above zero."),
                   QStringLiteral("Cash paid out is an amount taken from the drawer."));
        return;
    }
    // Uses only a receipts window that already exists; if there is none, the dialog closes and
    // nothing is stored.
    Receipts* w = Receipts::existing();
    if (!w) {
        close();
        return;
    }
    // Text that ends up inside a tab-separated journal row may not carry separators. The
    // title rides along unshown: an account the chart lacks joins it only when the day is
    // posted, under the title typed here.
    const QStringList cells{cellText(ExpDescription->text()), cellText(ExpAcct->text()), ExpAmount->text(),
                            cellText(ExpTitle->text())};
    ListBox* list = w->PettyCash;
    int row = expItem;
    // The button's caption tells a change from a new entry. A row outside the list is added
    // instead: with three rows, 0 to 2, an expItem of 3 appends a row even under "Change".
    if (!textEq(ExpAdd->text(), u"Change") || row < 0 || row >= list->rowCount()) {
        // The new row gets a blank cell for every column of the list, since the loop below fills
        // only the first four.
        list->addRow(QStringList(list->columnCount()));
        row = list->lastIndex();
    }
    for (int c = 0; c < cells.size(); ++c)
        list->setCell(row, c, cells.at(c));
    // The totals are worked out only after all cells are written, so they include this row.
    w->totalForm();
    w->checkForBlanks();
    w->Changed = true;
    close();
}

void PaidOut::enterDropItem(const QString& payload) {
    if (!textEq(field(payload, 1), u"fromAccountChart")) return;
    const QString account = field(payload, 2);
    // A dropped account passes the same check as a typed one; the payload's title
    // stands until the chart's own title replaces it.
    ExpTitle->setText(field(payload, 3));
    // This has to come after the title: the text change it raises may replace or clear that title.
    // If the field already holds the same number, no change is raised and the payload's title
    // stays.
    setAccount(account);
}

void PaidOut::dragEnterEvent(QDragEnterEvent* event) {
    if (hasDragPayload(event->mimeData())) event->acceptProposedAction();
}

void PaidOut::dropEvent(QDropEvent* event) {
    if (dropData(event->mimeData())) event->acceptProposedAction();
}

// True means the payload was this program's own, even when enterDropItem passes over it because
// its first field is not "fromAccountChart".
bool PaidOut::dropData(const QMimeData* data) {
    // Only the drop's own data is taken; a payload of another program is ignored.
    const std::optional<QString> payload = takeDropPayload(data);
    if (payload) enterDropItem(*payload);
    return payload.has_value();
}
