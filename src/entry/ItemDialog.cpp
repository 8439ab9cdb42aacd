/*
 * Keeps an item's account and title in step with the chart, whichever of the two the user types
 * in. Account text runs through Account_TextChanged, which looks the title up; title text runs
 * through TitleField_SelectionChanged, which looks the account up. Writing the account from code
 * starts its look-up too, so the methods here write the account first and the title last.
 * m_writingTitle and suppressSelChange keep the dialog's own writes from starting title
 * completion. A form creates its fields first and then calls connectLookups, prepareFields and
 * watchFigures, which use them at once.
 */
#include "entry/ItemDialog.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/Pictures.h"
#include "entry/TypeAhead.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/QtyEntry.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>

using namespace entry;

ItemDialog::ItemDialog(TitleInAccount titleInAccount) : m_titleInAccount(titleInAccount) {}

void ItemDialog::connectLookups(bool backspaceRule, Completion completion) {
    m_backspaceRule = backspaceRule;
    if (completion == Completion::Popup) {
        setUpTypeAhead(Description, false);
        setUpTypeAhead(Account, true);
    } else {
        for (QComboBox* box : {Description, Account}) {
            box->setInsertPolicy(QComboBox::NoInsert);
            // Only an editable combo box has a completer, so both boxes must be editable before
            // this runs.
            box->completer()->setCompletionMode(QCompleter::InlineCompletion);
            box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        }
    }
    TitleField->installEventFilter(this);
    connect(Account, &QComboBox::editTextChanged, this, &ItemDialog::Account_TextChanged);
    connect(Account, &QComboBox::textActivated, this, &ItemDialog::Account_SelectionChanged);
    if (completion == Completion::Popup) {
        // Completion follows what the user types, never the program's own writes.
        connect(TitleField, &QLineEdit::textEdited, this, &ItemDialog::TitleField_SelectionChanged);
    } else {
        // Completion follows the user's typing and caret moves, not the program's fills.
        connect(TitleField, &QLineEdit::cursorPositionChanged, this, [this] {
            if (TitleField->hasFocus()) TitleField_SelectionChanged();
        });
    }
}

void ItemDialog::prepareFields(std::initializer_list<QWidget*> fields) {
    for (QWidget* w : fields) {
        form::blackOnWhite(w);
        // Qt keeps one entry per filter object, so a title field that connectLookups filters as
        // well still has its events handled once.
        w->installEventFilter(this);
    }
}

void ItemDialog::setTitleText(const QString& text) {
    // The former value is put back rather than false, so a title write nested inside another
    // leaves the flag up until the outer one ends.
    const bool was = m_writingTitle;
    m_writingTitle = true;
    TitleField->setText(text);
    m_writingTitle = was;
}

void ItemDialog::showEvent(QShowEvent* event) {
    form::tallEnoughLabels(this);
    // A spontaneous show comes from the window system, as when a minimised window is restored; it
    // must not replace the opener noted when the program showed the dialog.
    if (!event->spontaneous())
        if (QWidget* front = QApplication::activeWindow(); front && front != this) m_opener = front;
    KDialog::showEvent(event);
}

void ItemDialog::hideEvent(QHideEvent* event) {
    KDialog::hideEvent(event);
    if (event->spontaneous() || !m_opener || !m_opener->isVisible()) return;
    // Another window the user brought to the front in the meantime stays there. The
    // opener is asked to the front again even where it still seems to be there: a dialog
    // closed before the window system told of its showing is told active after it went.
    if (QWidget* front = QApplication::activeWindow(); front && front != this && front != m_opener) return;
    m_opener->activateWindow();
}

// ------------------------------------------------------------------ the account

void ItemDialog::Account_TextChanged() {
    const QString text = Account->currentText();
    // "1200" reads as 1200 and is looked up as a number; "Cash" reads as 0 and is looked up as a
    // title.
    if (leadingWhole(text) == 0) {
        // An emptied field looks nothing up.
        if (!text.isEmpty()) {
            ListBox* chart = accountChart();
            if (const int r = lastRowTitled(chart, text); r >= 0) {
                // Read before the account is written: that write runs this handler again with the
                // number, and the title found then may come from another row with the same number.
                // Writing this title afterwards settles it.
                const QString title = chart->cell(r, 1);
                if (m_titleInAccount == TitleInAccount::BecomesNumber)
                    Account->setEditText(chart->cell(r, 0));
                setTitleText(title);
            }
        }
    } else {
        acctChars = text;
        const AccountCompletion c = completeAccount(accountChart(), acctChars);
        // With accounts 1000 and 1010, "10" begins both but equals neither, so the title is
        // emptied; "1010" shows its own title. A number that begins no account leaves the title
        // alone, so one typed for a new account survives.
        if (c.matched) setTitleText(c.title);
        offerAccountTitles(Account, c);
    }
    checkForBlanks();
}

void ItemDialog::Account_SelectionChanged() {
    ListBox* chart = accountChart();
    const int r = lastRowTitled(chart, Account->currentText());
    // Where a typed title becomes its number, the text handler may have swapped it already; then
    // no row carries the text as its title and nothing is left to do.
    if (r < 0) return;
    const QString title = chart->cell(r, 1);
    Account->setEditText(chart->cell(r, 0));
    setTitleText(title);
}

void ItemDialog::takeAccountFrom(const JnlBox* journal, int row) {
    if (row < 0) {
        Account->setEditText(QString());
        setTitleText(QString());
        return;
    }
    const QString title = journal->cell(row, JnlBox::Title);
    Account->setEditText(journal->cell(row, JnlBox::Acct));
    // The row's own title goes in last and replaces whatever the account's look-up found in the
    // chart.
    setTitleText(title);
}

bool ItemDialog::refusesAccount() {
    if (!refusedAccount(Account->currentText())) return false;
    Account->setEditText(QString());
    setTitleText(QString());
    // The account's look-up may have run this check while the title still stood; now both fields
    // are empty.
    checkForBlanks();
    // The user types the account again where it was refused.
    Account->setFocus(Qt::OtherFocusReason);
    return true;
}

int ItemDialog::takeChartTitle(Qt::CaseSensitivity titleCase) {
    const int row = findAccount(Account->currentText());
    if (row < 0) return row;
    const QString title = accountChart()->cell(row, 1);
    if (QString::compare(title, TitleField->text(), titleCase) != 0) setTitleText(title);
    return row;
}

// ------------------------------------------------------------------ the title

void ItemDialog::TitleField_SelectionChanged() {
    if (m_writingTitle || suppressSelChange) return;
    // While a mouse button is down the caret moves with a click or drag, and completing would
    // rewrite the text being selected.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    // The title of a new account is typed freely.
    if (App::instance()->isNewAccount(Account->currentText())) return;
    titleChars = TitleField->text().left(TitleField->cursorPosition());
    if (titleChars.isEmpty()) return;
    // Completion moves the caret itself, which in the in-place mode would call this method again.
    suppressSelChange = true;
    completeTitle(
        TitleField, titleChars, accountChart(), [this](const QString& t) { setTitleText(t); },
        [this](const QString& a) { Account->setEditText(a); });
    suppressSelChange = false;
}

void ItemDialog::TitleField_FocusLost() {
    // Takes off the completion colour that completeTitle gave the text.
    QPalette p = TitleField->palette();
    p.setColor(QPalette::Text, Qt::black);
    TitleField->setPalette(p);
}

bool ItemDialog::TitleField_KeyDown(int key) {
    if (key != Qt::Key_Backspace) return false;
    // The whole title selected (an empty field included), or the caret behind its
    // first character.
    const bool wholeSelected = TitleField->selectedText().size() == TitleField->text().size();
    // Typing "C" may complete to "Cash" with the caret at 1. Backspace there removes all the user
    // typed, so the completed rest has to go with it.
    const bool afterFirst = TitleField->cursorPosition() == 1 && !TitleField->hasSelectedText();
    if (wholeSelected || afterFirst) {
        Account->setEditText(QString());
        setTitleText(QString());
    }
    return false;
}

// ------------------------------------------------------------------ quantity

bool ItemDialog::splitByQuantity(const QString& amount) {
    QString description = Description->currentText();
    if (!askQuantityInto(description, amount)) return false;
    const QString account = Account->currentText();
    const QString title = TitleField->text();
    // The new description runs its own look-up, which would take the account of an
    // earlier item or empty it; the split only adds to the description.
    Description->setEditText(description);
    Account->setEditText(account);
    // Last, because writing the account looks a title up again and could replace the one the item
    // had.
    setTitleText(title);
    return true;
}

void ItemDialog::watchFigures(std::initializer_list<std::pair<QLineEdit*, FigureRule>> fields,
                              QLineEdit* priced) {
    m_figures = new FigureFields(this, {});
    for (const auto& [field, rule] : fields)
        m_figures->add(field, rule);
    m_priced = priced;
    m_figures->onLeaving([this](QLineEdit* field) { figureLeaving(field); });
}

void ItemDialog::figureLeaving(QLineEdit* field) {
    if (field == m_priced) priceOnLeaving(quantityKeyHeld());
}

// m_priced is null until watchFigures has run, and that call sets m_figures as well, so testing
// m_priced first keeps m_figures from being used too early.
void ItemDialog::priceOnLeaving(bool asked) {
    // Pricing by quantity needs an amount to divide.
    if (asked && m_priced && !m_priced->text().trimmed().isEmpty() && m_figures->reads(m_priced))
        priceByQuantity();
}

void ItemDialog::priceByQuantity() {
    splitByQuantity(m_priced->text());
}

bool ItemDialog::quantityKeyHeld() {
    // Asks the window system for the keys held now; keyboardModifiers() would give the state as of
    // the last event received.
    return QGuiApplication::queryKeyboardModifiers().testAnyFlags(Qt::AltModifier | Qt::ControlModifier);
}

// ------------------------------------------------------------------ events

void ItemDialog::setBackground(const QColor& light, const QColor& dark) {
    m_light = light;
    m_dark = dark;
}

void ItemDialog::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), darkAppearance() ? m_dark : m_light);
}

bool ItemDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TitleField) {
        if (event->type() == QEvent::FocusOut) TitleField_FocusLost();
        if (m_backspaceRule && event->type() == QEvent::KeyPress)
            TitleField_KeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return KDialog::eventFilter(watched, event);
}
