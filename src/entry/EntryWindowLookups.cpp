/*
 * Keeps the account, title and payee of a bank item in step while the user types. A payee is
 * looked up in the bank journal and brings the account and title of its last row; an account
 * number or a title is looked up in the chart of accounts and brings the other. The handlers write
 * into fields that have handlers of their own, so m_writingTitle and suppressSelChange mark the
 * program's writes to the title, and completion starts only when neither is set.
 */
#include "entry/EntryWindow.h"
#include "entry/EntryWindowShared.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "entry/GenEntry.h"
#include "entry/TypeAhead.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ui/Form.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QGuiApplication>

using namespace entry;

using entry_window::kDuplicateTitle;
using entry_window::mainWindow;

// ------------------------------------------------------------------ look-ups

void EntryWindow::setTitleText(const QString& text) {
    // Restores the earlier value instead of false, so that a write nested in another leaves the
    // outer one still marked.
    const bool was = m_writingTitle;
    m_writingTitle = true;
    TitleField->setText(text);
    m_writingTitle = was;
}

void EntryWindow::setAccountText(const QString& text) {
    AccountField->setEditText(text);
}

void EntryWindow::setTitleColour(const QColor& colour) {
    QPalette p = TitleField->palette();
    p.setColor(QPalette::Text, colour);
    TitleField->setPalette(p);
}

void EntryWindow::AccountField_TextChanged() {
    const QString text = AccountField->currentText();
    // An emptied field looks nothing up; it keeps the list and the title.
    if (text.isEmpty()) return;
    ListBox* chart = accountChart();
    if (leadingWhole(text) == 0) {
        // A title typed or chosen from the list: its account number.
        const int r = lastRowTitled(chart, text);
        if (r >= 0) {
            // The title is copied before the account is written and set after it, so the chart's
            // title stands whatever a lookup on the new account text does in between.
            const QString title = chart->cell(r, 1);
            setAccountText(chart->cell(r, 0));
            setTitleText(title);
        }
        return;
    }
    acctChars = text;
    const AccountCompletion c = completeAccount(chart, acctChars);
    if (c.matched) setTitleText(c.title);
    offerAccountTitles(AccountField, c);
}

void EntryWindow::DescriptionField_TextChanged() {
    nameChars = DescriptionField->currentText();
    if (nameChars.isEmpty()) {
        setComboItems(DescriptionField, {});
    } else {
        setComboItems(DescriptionField, descriptionsBeginning(mainWindow()->Cash, nameChars));
        isThere(nameChars);
    }
    if (nameChars.size() == 1 && DescriptionField->lineEdit())
        DescriptionField->lineEdit()->setCursorPosition(1);
}

void EntryWindow::isThere(const QString& description) {
    JnlBox* cash = mainWindow()->Cash;
    const int r = lastRowDescribed(cash, description);
    if (r >= 0) {
        setAccountText(cash->cell(r, JnlBox::Acct));
        setTitleText(cash->cell(r, JnlBox::Title));
    } else {
        // An unknown payee empties both fields, so the account of the payee matched a keystroke
        // earlier does not stay behind.
        setAccountText(QString());
        setTitleText(QString());
    }
}

void EntryWindow::TitleField_SelectionChanged() {
    // The program's own writes and mouse selections start no completion.
    if (m_writingTitle || suppressSelChange) return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    if (App::instance()->isNewAccount(AccountField->currentText())) return;
    // Only the text before the cursor counts as typed: "Office" with the cursor after the third
    // letter completes from "Off".
    titleChars = TitleField->text().left(TitleField->cursorPosition());
    if (titleChars.isEmpty()) return;
    suppressSelChange = true;
    completeTitle(
        TitleField, titleChars, accountChart(), [this](const QString& t) { setTitleText(t); },
        [this](const QString& a) { setAccountText(a); });
    suppressSelChange = false;
}

bool EntryWindow::TitleField_KeyDown(int key) {
    if (key != Qt::Key_Backspace) return false;
    // An empty field counts as wholly selected, since 0 equals 0. In "Rent" with the cursor after
    // the R, Backspace clears the whole title and its account, not one letter.
    const bool wholeSelected = TitleField->selectedText().size() == TitleField->text().size();
    const bool afterFirst = TitleField->cursorPosition() == 1 && !TitleField->hasSelectedText();
    if (wholeSelected || afterFirst) {
        setTitleText(QString());
        setAccountText(QString());
    }
    return false;
}

void EntryWindow::TitleField_TextChanged() {
    if (checkForBlanks()) errMsg.clear();
}

void EntryWindow::TitleField_FocusLost() {
    setTitleColour(QColor(0, 0, 0));
    if (errMsg == kDuplicateTitle) {
        const QString message = errMsg;
        // Cleared before the notice goes up, so that losing the focus again meanwhile does not
        // repeat it.
        errMsg.clear();
        showNotice(message);
        setTitleText(QString());
    }
}
