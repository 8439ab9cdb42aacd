/*
 * Collects one item line for the purchase window and writes it into that window's list. Typing a
 * description looks the item up in the Purchases journal and passes the last matching row on for
 * its account, while each change of text decides again whether Add is enabled. Pressing Add checks
 * the figures first and the account second, and after that adds a row or rewrites the one being
 * edited, closes the dialog and has the purchase work its totals again. Jobs and dropped payloads
 * reach the same fields, so they pass through the same checks.
 */
#include "purchases/PurchEntry.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "book/Money.h"
#include "book/PurchaseOrder.h"
#include "book/ShownFigure.h"
#include "book/Text.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "entry/TypeAhead.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/Purchase.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace entry;

namespace {
// Each mask serves twice: watchFigures gets it for the field while the user types, and
// AddButton_Pressed formats with it before the text is copied into the list. Change it in this one
// place, or the field and the list would show the same figure differently.
const QStringView kQuantityMask = u"#####0.0#";
const QStringView kPriceMask = u"#####0.00#";

} // namespace

PurchEntry::PurchEntry() : ItemDialog(TitleInAccount::ShowsTitle) {
    setObjectName(QStringLiteral("PurchEntry"));
    form::frame(this, 507, 152, QStringLiteral("Inventory Item"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(205, 222, 192));
    setPalette(p);
    setBackground(QColor(208, 221, 194), QColor(108, 121, 104));
    buildForm();
    form::centreOverFront(this);
    // Opening: a job dropped from the job list is welcome; the last job is proposed.
    setAcceptDrops(true);
    // The dialog can be built while no purchase window exists, hence the null test; the job field
    // then stays empty. When a line is edited, Purchase::editItem overwrites this proposal with
    // the line's own job.
    if (Purchase* w = Purchase::existing()) JobRef->setText(w->lastJobRef);
}

void PurchEntry::buildForm() {
    StaticText2 =
        form::label(this, "StaticText2", QRect(26, 18, 90, 17), QStringLiteral("Description:"), false, 11);
    StaticText4 = form::label(this, "StaticText4", QRect(341, 18, 40, 17), QStringLiteral("Qty:"), false, 11);
    StaticText3 =
        form::label(this, "StaticText3", QRect(410, 18, 90, 17), QStringLiteral("Price Each:"), false, 11);
    Description = form::comboBox(this, "Description", QRect(20, 36, 302, 24), true);
    Qty = form::field(this, "Qty", QRect(335, 36, 60, 24));
    Amount = form::field(this, "Amount", QRect(407, 36, 80, 24));
    JobBtn = form::bevel(this, "JobBtn", QRect(20, 72, 30, 24), QStringLiteral("Job"), nullptr,
                         QStringLiteral("Choose Job"));
    QFont small = JobBtn->font();
    small.setPointSize(11);
    JobBtn->setFont(small);
    JobRef = form::field(this, "JobRef", QRect(56, 74, 80, 24));
    StaticText1 =
        form::label(this, "StaticText1", QRect(144, 74, 40, 24), QStringLiteral("Acct:"), false, 11);
    Account = form::comboBox(this, "Account", QRect(186, 72, 109, 24), true);
    StaticText6 =
        form::label(this, "StaticText6", QRect(297, 74, 39, 24), QStringLiteral("Title:"), false, 11);
    TitleField = form::field(this, "TitleField", QRect(336, 74, 150, 24));
    CancelButton = form::button(this, "CancelButton", QRect(334, 112, 69, 24), QStringLiteral("Cancel"));
    CancelButton->setToolTip(QStringLiteral("Return to entry"));
    AddButton = form::button(this, "AddButton", QRect(413, 112, 69, 24), QStringLiteral("Add"));
    AddButton->setDefault(true);
    // Nothing is filled in yet, so Add starts off; checkForBlanks turns it on once the needed
    // fields have text.
    AddButton->setEnabled(false);
    for (QLineEdit* f : {Qty, Amount})
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    prepareFields({Qty, Amount, JobRef, TitleField});
    watchFigures({{Qty, {QStringLiteral("Quantity"), kQuantityMask.toString(), 4, true}},
                  {Amount, {QStringLiteral("Price Each"), kPriceMask.toString(), 4, true}}},
                 Amount);
    // A QLabel has no clicked signal, so both labels send their mouse events through eventFilter,
    // which turns a release into quantityLabel_MouseUp.
    for (QLabel* l : {StaticText3, StaticText4})
        l->installEventFilter(this);
    connectLookups(true);
    // Each call places its second widget right after its first, so the calls must stay in chain
    // order. JobRef comes after TitleField here although it stands to the left of the account on
    // the form.
    setTabOrder(Description, Qty);
    setTabOrder(Qty, Amount);
    setTabOrder(Amount, Account);
    setTabOrder(Account, TitleField);
    setTabOrder(TitleField, JobRef);
    setTabOrder(JobRef, AddButton);
    setTabOrder(AddButton, CancelButton);
    setCancelButton(CancelButton);

    connect(Description, &QComboBox::editTextChanged, this, &PurchEntry::Description_TextChanged);
    for (QLineEdit* f : {Qty, Amount, JobRef, TitleField})
        connect(f, &QLineEdit::textChanged, this, &PurchEntry::checkForBlanks);
    connect(AddButton, &QPushButton::clicked, this, &PurchEntry::AddButton_Pressed);
    connect(CancelButton, &QPushButton::clicked, this, &PurchEntry::CancelButton_Pressed);
    connect(JobBtn, &QPushButton::clicked, this, &PurchEntry::JobBtn_Pressed);
}

// Description, account and title are required; the job is not. A price needs a quantity, but not
// the reverse: price "5.00" with an empty quantity keeps Add off, while quantity "3" with an empty
// price, or both left empty, lets it on.
void PurchEntry::checkForBlanks() {
    bool ok = !Description->currentText().isEmpty() && !Account->currentText().isEmpty() &&
              !TitleField->text().isEmpty();
    if (!Amount->text().isEmpty() && Qty->text().isEmpty()) ok = false;
    AddButton->setEnabled(ok);
}

// ------------------------------------------------------------------ Add and Cancel

void PurchEntry::AddButton_Pressed() {
    // The handler is public and can be called without a click, so it respects the verdict
    // checkForBlanks left in the button's state.
    if (!AddButton->isEnabled()) return;
    if (!figures()->accepted() || !quantityAccepted(Qty)) return;
    // An empty quantity stays empty instead of being formatted into a figure.
    if (!Qty->text().isEmpty()) Qty->setText(shownFigure(Qty->text(), kQuantityMask));
    Amount->setText(shownFigure(Amount->text(), kPriceMask));

    LedgerWindow* main = LedgerWindow::instance();
    const QString account = Account->currentText();
    // The account test comes first: a refused account never reaches the entry.
    if (!isPurchaseLineAccount(account, PurchaseAccounts::fromRecord(main->PurchaseAccts))) {
        // With account and title emptied, checkForBlanks switches Add off, so the refused entry
        // cannot be sent again until both are filled in.
        Account->setEditText(QString());
        setTitleText(QString());
        checkForBlanks();
        showNotice(QStringLiteral("You're entering an account that is reserved or not used for this form."),
                   QStringLiteral("Enter purchase accounts for these items."));
        // The user types the account again where it was refused.
        Account->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (refusesAccount()) return;
    takeChartTitle(Qt::CaseSensitive);
    const bool taxable = accountTaxable(account);

    // The item list has not been touched up to this point, so each return above leaves the
    // purchase as it was and the dialog open.
    Purchase* w = Purchase::instance();
    PurchaseItemList* list = w->Entry;
    // The button's caption carries the mode. The range test guards setCell: an itemLine that no
    // longer names a row makes this an added line instead of a write outside the list.
    const bool change = textEq(AddButton->text(), u"Change") && itemLine >= 0 && itemLine < list->rowCount();
    int line = itemLine;
    // The chart's mark is the starting value. On a change that keeps the account, a tick already
    // on the line also counts: a line ticked by hand stays ticked although the chart does not mark
    // its account.
    bool tick = taxable;
    if (change) {
        // A line that keeps its account keeps its mark; another account brings its own.
        if (textEq(list->cell(line, PurchaseItemList::Acct), account))
            tick = list->cellCheck(line) || taxable;
    } else {
        // Eight empty cells, one for each value of PurchaseItemList::Cell from Qty (0) to Job (7).
        // The setCell calls below rely on the row having its full width.
        list->addRow(QStringList(8));
        line = list->lastIndex();
    }
    // The amount is worked from the texts as reformatted above, so Debit agrees with the quantity
    // and price the row shows.
    const Money amount = purchaseLineAmount(Qty->text(), Amount->text());
    list->setCell(line, PurchaseItemList::Qty, Qty->text());
    list->setCell(line, PurchaseItemList::Description, singleLineText(Description->currentText()));
    list->setCell(line, PurchaseItemList::Price, Amount->text());
    list->setCell(line, PurchaseItemList::Debit, formatMask(amount, u"#####0.00;(#####0.00)"));
    list->setCell(line, PurchaseItemList::Acct, account);
    list->setCell(line, PurchaseItemList::Title, TitleField->text());
    list->setCellCheck(line, tick);
    list->setCell(line, PurchaseItemList::Job, singleLineText(JobRef->text()));
    list->clearSelection();
    list->scrollTo(list->model()->index(line, 0), QAbstractItemView::PositionAtTop);
    // The model's signals also schedule a fit, but that one waits for the event loop; this call
    // sets the widths at once.
    list->applyColumnShares();
    w->lastJobRef = JobRef->text();
    // The last field is read just before the dialog closes; what follows works through w alone.
    // The totals and the Post and Print buttons are refreshed afterwards because both depend on
    // the row just written.
    close();
    w->totalPurchase();
    w->checkForBlanks();
    w->Changed = true;
}

void PurchEntry::CancelButton_Pressed() {
    close();
}

// ------------------------------------------------------------------ fields

void PurchEntry::Qty_FocusLost() {
    figures()->show(Qty);
}

// The order counts: show() works on whatever text priceOnLeaving has left in the field.
void PurchEntry::Amount_FocusLost(bool altDown) {
    priceOnLeaving(altDown);
    figures()->show(Amount);
}

void PurchEntry::quantityLabel_MouseUp() {
    splitByQuantity(Amount->text());
}

void PurchEntry::JobBtn_Pressed() {
    showJobList();
}

// ------------------------------------------------------------------ type-ahead

void PurchEntry::Description_TextChanged() {
    // The text is copied before the box is refilled, so the search, isThere and the cursor
    // position all work from what was there on entry, whatever setComboItems does to the edit
    // line.
    const QString text = Description->currentText();
    if (!text.isEmpty()) {
        // An emptied description does not reset nameChars. After "W" is typed and deleted it still
        // holds one character, so the cursor step below runs with an empty text, and min(1, 0) = 0
        // keeps the position inside it.
        nameChars = text;
        // The whole cell is matched, so a prefix typed on past the name ("Widget-1")
        // still finds its item.
        setComboItems(Description, itemNamesBeginning({LedgerWindow::instance()->Purchases}, text));
        isThere(text);
    }
    // A first typed character stays the only one typed: the inline completion's rest is
    // selected behind it.
    if (nameChars.size() == 1 && Description->lineEdit())
        Description->lineEdit()->setCursorPosition(std::min<qsizetype>(1, text.size()));
    // An emptied description must not leave Add enabled.
    checkForBlanks();
}

// The last matching journal row is used, so when an item was bought under several accounts the one
// furthest down the journal counts.
void PurchEntry::isThere(const QString& description) {
    if (description.isEmpty()) return;
    const JnlBox* purchases = LedgerWindow::instance()->Purchases;
    takeAccountFrom(purchases, lastRowWithItem(purchases, description));
}

// ------------------------------------------------------------------ drops and events

void PurchEntry::dragEnterEvent(QDragEnterEvent* event) {
    // Any payload is welcomed here whatever its source; the source is tested in enterDropItem,
    // which ignores all but the job list's.
    if (hasDragPayload(event->mimeData())) event->acceptProposedAction();
}

void PurchEntry::dropEvent(QDropEvent* event) {
    // Without a payload the event is left unaccepted and no field changes.
    if (const std::optional<QString> payload = takeDropPayload(event->mimeData())) {
        event->acceptProposedAction();
        enterDropItem(*payload);
    }
}

// Takes the payload waiting in App. It is copied and cleared before use, so one drop cannot be
// entered twice.
void PurchEntry::enterDropItem() {
    App* app = App::instance();
    const QString payload = app->aDropItem;
    app->aDropItem.clear();
    enterDropItem(payload);
}

void PurchEntry::enterDropItem(const QString& payload) {
    // Fields count from 1: the first names the source, the second holds the job. The job replaces
    // what JobRef held.
    if (textEq(field(payload, 1), u"fromJobList")) JobRef->setText(field(payload, 2));
    checkForBlanks();
}

bool PurchEntry::eventFilter(QObject* watched, QEvent* event) {
    // The press is consumed so that the label does not handle it; the work waits for the release.
    // Neither test looks at which mouse button was used.
    if ((watched == StaticText3 || watched == StaticText4) && event->type() == QEvent::MouseButtonPress)
        return true;
    if ((watched == StaticText3 || watched == StaticText4) && event->type() == QEvent::MouseButtonRelease) {
        quantityLabel_MouseUp();
        return true;
    }
    // Events of other widgets, and other events of these labels, must still reach the base class,
    // which has its own use for this filter.
    return ItemDialog::eventFilter(watched, event);
}
