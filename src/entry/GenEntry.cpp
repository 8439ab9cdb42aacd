/*
 * Runs the window in which a journal entry of several items is made, copied or opened for
 * replacement. The items live in the list Entry, and the balance and the checks are worked out
 * from its cells, so code that changes rows calls entryBalance and checkForBlanks afterwards.
 * Openings pass through emptyWindow when they need a blank form, then fill the fields and settle
 * Changed last. Changed marks work not yet posted and decides whether closing or reopening asks
 * first. editFlag marks an entry opened from the journal, with postDate, postRef and postJnl
 * holding the key it was opened under.
 */
#include "entry/GenEntry.h"
#include "entry/GenEntryShared.h"

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "entry/GenItem.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/ColumnFit.h"
#include "ui/Form.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

using namespace entry;

namespace gen_entry {
LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}
} // namespace gen_entry

using gen_entry::mainWindow;

// ------------------------------------------------------------------ the item list

EntryItemList::EntryItemList(QWidget* parent)
    : ItemListBox(QStringLiteral("Entry"),
                  {QStringLiteral("Description"), QStringLiteral("Acct"), QStringLiteral("Debit"),
                   QStringLiteral("Credit"), QStringLiteral("Title")},
                  -1, 1, parent) {
    // The columns are addressed by number throughout: 0 description, 1 account, 2 debit, 3 credit,
    // 4 title. A change of their order must be carried to itemSides, editSelected, Entry_Opening
    // and the openings that add rows.
    setToolTip(QStringLiteral("Entry items"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // By pixels, so that a title wider than the list can still be read to its end.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setDragEnabled(true);
    setAcceptDrops(true);
    // Under InternalMove a Qt item view accepts moves only from itself, so dragging reorders the
    // items; the sums do not depend on their order.
    setDragDropMode(QAbstractItemView::InternalMove);
    setDropIndicatorShown(true);
    // Each column takes what its texts need; the room left over is shared as the form
    // divides it. The window widens for them only as it opens: a longer line added while
    // the entry is made scrolls the list sideways, so Post and Print stay under the mouse.
    // The debit and credit hold the largest figure an entry takes from the start, so the
    // window opens as wide as the figures will want.
    auto largestFigure = [this](QVector<int>& needs) {
        // The room a cell keeps around its text: with a frame margin of 2 it is 2 * (2 + 1) + 1 =
        // 7 pixels.
        const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
        const int figure = fontMetrics().horizontalAdvance(QStringLiteral("999999999.99")) + margin;
        // Raises the two amount columns to the figure's width and never narrows them: a need of 60
        // becomes 95 when the figure takes 95, and a need of 120 stays.
        for (int c : {2, 3})
            if (c < needs.size()) needs[c] = std::max(needs[c], figure);
    };
    // The shares add up to 100, so 200 spare pixels are divided as 80, 20, 30, 30 and 40.
    columnfit::keepWhole(this, {40, 10, 15, 15, 20}, largestFigure, {}, columnfit::Widening::WhenShown);
}

// ------------------------------------------------------------------ the window

GenEntry::GenEntry() {
    setObjectName(QStringLiteral("GenEntry"));
    setWindowTitle(QStringLiteral("General Entry"));
    setEscapeCloses(true);
    // CustomizeWindowHint turns off the default title bar buttons, so only the ones named here are
    // asked for: a title and a close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    installMenuBar();
    // Must come before the handlers and the two opening steps, which use the widgets it makes.
    buildForm();
    resize(640, 364);
    setMinimumSize(600, 360);
    setMaximumSize(3000, 3000);
    form::centreOverFront(this);
    addMenuHandlers();
    JnlSelect_Opening();
    Entry_Opening();
    // Opening: dropped text is welcome from now on.
    setAcceptDrops(true);
}

void GenEntry::buildForm() {
    QWidget* c = content();
    // Sends the content's paint events through eventFilter, which draws the bands behind the
    // controls.
    c->installEventFilter(this);
    CalBtn = form::bevel(c, "CalBtn", QRect(0, 0, 44, 22), QStringLiteral("Date"), nullptr,
                         QStringLiteral("Choose Date"));
    DateField = form::field(c, "DateField", QRect(0, 0, 90, 22));
    // A whole date at every text size.
    DateField->setMinimumWidth(std::max(DateField->minimumWidth(),
                                        DateField->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 14));
    StaticText4 = form::label(c, "StaticText4", QRect(0, 0, 28, 22), QStringLiteral("Ref:"), false);
    Reference = form::field(c, "Reference", QRect(0, 0, 80, 22));
    JobBtn = form::bevel(c, "JobBtn", QRect(0, 0, 40, 22), QStringLiteral("Job"), nullptr,
                         QStringLiteral("Choose Job"));
    JobRef = form::field(c, "JobRef", QRect(0, 0, 80, 22));
    StaticText5 = form::label(c, "StaticText5", QRect(0, 0, 28, 22), QStringLiteral("Jnl:"), false);
    Journal = form::field(c, "Journal", QRect(0, 0, 110, 22));
    JnlSelect = form::comboBox(c, "JnlSelect", QRect(0, 0, 30, 22));
    // The first item, "-", is the resting one and names no journal. JnlSelect_Opening adds further
    // names after these four.
    JnlSelect->addItems({QStringLiteral("-"), QStringLiteral("General"), QStringLiteral("Adjusting"),
                         QStringLiteral("Trial Balance")});
    JnlSelect->setToolTip(QStringLiteral("Choose Journal"));
    // The closed box is kept to little more than its arrow, as the chosen name is shown in
    // Journal; the opened list gets its own width.
    JnlSelect->setFixedWidth(30);
    JnlSelect->view()->setMinimumWidth(160);
    Entry = new EntryItemList(c);
    BevelButton1 = form::bevel(c, "BevelButton1", QRect(0, 0, 22, 20), QString(), Plus(),
                               QStringLiteral("Add new entry item"));
    BevelButton2 = form::bevel(c, "BevelButton2", QRect(0, 0, 22, 20), QString(), remove(),
                               QStringLiteral("Remove selected entry item"));
    // Remove and Edit need a selected row, and Entry_SelectionChanged enables them once there is
    // one.
    BevelButton2->setEnabled(false);
    BevelButton3 = form::bevel(c, "BevelButton3", QRect(0, 0, 40, 20), QStringLiteral("Edit"), nullptr,
                               QStringLiteral("Edit selected entry item"));
    BevelButton3->setEnabled(false);
    StaticText8 = form::label(c, "StaticText8", QRect(0, 0, 60, 20), QStringLiteral("Balance:"), false);
    StaticText8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Balance = form::label(c, "Balance", QRect(0, 0, 90, 20), QStringLiteral("0.00"), false);
    // The balance has the room of the largest figure an entry holds from the start: a
    // balance growing as items are added never widens the row that holds Post.
    Balance->setMinimumWidth(Balance->fontMetrics().horizontalAdvance(QStringLiteral("(999,999,999.99)")) + 4);
    DeleteButton = form::bevel(c, "DeleteButton", QRect(0, 0, 56, 20), QStringLiteral("Delete"), nullptr,
                               QStringLiteral("Remove entry from journal"));
    DeleteButton->setVisible(false);
    PrintButton = form::bevel(c, "PrintButton", QRect(0, 0, 56, 20), QStringLiteral("Print"), nullptr,
                              QStringLiteral("Print entry"));
    PostButton = form::bevel(c, "PostButton", QRect(0, 0, 64, 20), QStringLiteral("Post"));
    for (QPushButton* b : {CalBtn, JobBtn}) {
        QFont f = b->font();
        f.setPointSize(10);
        b->setFont(f);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{BevelButton3, DeleteButton, PrintButton, PostButton}) {
        QFont f = w->font();
        // Scaled from the font's own size, so the buttons follow a larger or smaller base font: 12
        // points become 10.2.
        f.setPointSizeF(f.pointSizeF() * 0.85);
        w->setFont(f);
    }
    // Reached by Tab but not by a click, so a click on either button leaves the focus in the field
    // being typed in.
    CalBtn->setFocusPolicy(Qt::TabFocus);
    JobBtn->setFocusPolicy(Qt::TabFocus);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CalBtn, DateField, StaticText4, Reference, JobBtn, JobRef})
        top->addWidget(w);
    top->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText5, Journal, JnlSelect})
        top->addWidget(w);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    for (QWidget* w :
         std::initializer_list<QWidget*>{BevelButton1, BevelButton2, BevelButton3, StaticText8, Balance})
        bottom->addWidget(w);
    bottom->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{DeleteButton, PrintButton, PostButton})
        bottom->addWidget(w);
    auto* layout = new QVBoxLayout(c);
    layout->setContentsMargins(10, 13, 10, 2);
    layout->setSpacing(12);
    layout->addLayout(top);
    // The list alone has a stretch factor, so it takes the height gained when the window grows.
    layout->addWidget(Entry, 1);
    layout->addLayout(bottom);

    // Each call links one pair, so the pairs must follow one another; a new field in the row has
    // to be put into this chain as well.
    setTabOrder(CalBtn, DateField);
    setTabOrder(DateField, Reference);
    setTabOrder(Reference, JobBtn);
    setTabOrder(JobBtn, JobRef);
    setTabOrder(JobRef, Journal);
    setTabOrder(Journal, JnlSelect);
    setTabOrder(JnlSelect, Entry);

    // textChanged also fires when the program sets a text, so the checks follow both typing and
    // filling. Changed is set apart from this, or filling the form would count as the user's work.
    for (QLineEdit* f : {DateField, Reference, Journal, JobRef})
        connect(f, &QLineEdit::textChanged, this, &GenEntry::fields_TextChanged);
    // What the user types in any field is work the closing asks about.
    form::onTyping(content(), [this] { Changed = true; });
    connect(CalBtn, &QPushButton::clicked, this, &GenEntry::CalBtn_Pressed);
    connect(JobBtn, &QPushButton::clicked, this, &GenEntry::JobBtn_Pressed);
    connect(DeleteButton, &QPushButton::clicked, this, &GenEntry::DeleteButton_Pressed);
    connect(PrintButton, &QPushButton::clicked, this, &GenEntry::PrintButton_Pressed);
    connect(PostButton, &QPushButton::clicked, this, &GenEntry::PostButton_Pressed);
    connect(BevelButton1, &QPushButton::clicked, this, &GenEntry::BevelButton1_Pressed);
    connect(BevelButton2, &QPushButton::clicked, this, &GenEntry::BevelButton2_Pressed);
    connect(BevelButton3, &QPushButton::clicked, this, &GenEntry::BevelButton3_Pressed);
    connect(Entry, &ListBox::doublePressed, this, &GenEntry::Entry_DoublePressed);
    connect(Entry->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Entry_SelectionChanged(Entry->listIndex()); });
    // activated fires for the user's choice and not for setCurrentIndex, so returning to the
    // resting item is not taken for another choice.
    connect(JnlSelect, &QComboBox::activated, this, &GenEntry::JnlSelect_SelectionChanged);
}

void GenEntry::addMenuHandlers() {
    entry::addMenuHandlers(this, {});
}

void GenEntry::menuBarSelected(MainMenuBar& bar) {
    // Save has something to do only while the book holds unsaved changes; an entry
    // that is not posted is not part of the book.
    entry::enableMenus(bar, false);
}

// ------------------------------------------------------------------ openings

JnlBox* GenEntry::journalFor(const QString& journalName) {
    LedgerWindow* main = mainWindow();
    // Sales entries are looked up in their own journal; any other name leads to the general
    // journal.
    return textEq(journalName, u"Sales") ? main->Sales : main->General;
}

void GenEntry::resetForm() {
    // Cleared before the fields, because clearing them runs checkForBlanks, which reads this flag
    // for the tip of Post.
    editFlag = false;
    postDate.clear();
    postRef.clear();
    postJnl.clear();
    m_proposedReference.clear();
    Entry->deleteAllRows();
    for (QLineEdit* f : {DateField, Reference, JobRef, Journal})
        f->clear();
    JnlSelect->setCurrentIndex(0);
    DeleteButton->setVisible(false);
    PostButton->setText(QStringLiteral("Post"));
    PostButton->setToolTip(QString());
    entryBalance();
    checkForBlanks();
    // Stays last, so that nothing done while emptying the form is left marked as work.
    Changed = false;
}

bool GenEntry::mayDiscard() {
    // True means the caller may go on. A hidden window, or one without changes, is given up
    // without a question.
    if (!isVisible() || !Changed) return true;
    show();
    raise();
    // The window is brought up first, so the user sees the entry the question is about.
    return entry::askDiscard(*PayMessage::instance(), editFlag);
}

GenEntry* GenEntry::emptyWindow() {
    GenEntry* w = existing();
    // Null tells the caller that the user keeps the open entry, so each opening built on this must
    // stop there. A window that does not exist yet is made by instance() and needs no reset.
    if (w && !w->mayDiscard()) {
        w->activateWindow();
        return nullptr;
    }
    if (w)
        w->resetForm();
    else
        w = instance();
    return w;
}

GenEntry* GenEntry::newEntry() {
    GenEntry* w = emptyWindow();
    if (!w) return nullptr;
    w->DateField->setText(shortDate(QDate::currentDate()));
    showInFront(w);
    // The date is already filled in, so typing starts at the reference.
    w->Reference->setFocus();
    w->Changed = false;
    return w;
}

GenEntry* GenEntry::openForReplace(const QString& journalCode, const QString& date,
                                   const QString& reference) {
    // Asks before anything is read: if the user keeps the open entry, neither its fields nor its
    // items are touched.
    GenEntry* w = emptyWindow();
    if (!w) return nullptr;
    JnlBox* journal = journalFor(journalCode);
    const QList<int> rows =
        mainWindow()->book().findEntry(journal->journal(), EntryKey{date, reference, journalCode});
    for (int r : rows) {
        // The cells go in the column order of the item list, which differs from the order
        // GenItem::fill takes.
        w->Entry->addRow({journal->cell(r, JnlBox::Description), journal->cell(r, JnlBox::Acct),
                          journal->cell(r, JnlBox::Debit), journal->cell(r, JnlBox::Credit),
                          journal->cell(r, JnlBox::Title)});
        // The job of the entry is the first one a row carries.
        if (w->JobRef->text().isEmpty()) w->JobRef->setText(journal->cell(r, JnlBox::Memo));
    }
    w->DateField->setText(date);
    w->Reference->setText(reference);
    w->Journal->setText(journalCode);
    // The key of the posted entry is kept apart from the fields, which the user may edit: changing
    // the reference from 12 to 15 leaves postRef at 12.
    w->postDate = date;
    w->postRef = reference;
    w->postJnl = journalCode;
    w->editFlag = true;
    entry::showReplaceButtons(w->PostButton, w->DeleteButton);
    w->entryBalance();
    // Needed although setting the fields has already run the checks: editFlag was still false
    // then, so the tip of Post would not be the one for replacing.
    w->checkForBlanks();
    // The program's own filling is not work to ask about; only what the user does from here on
    // counts.
    w->Changed = false;
    showInFront(w);
    return w;
}

GenEntry* GenEntry::copyEntry(const QString& journalCode, const QString& date, const QString& reference) {
    // Takes the window as it is, without emptyWindow, so no question is asked and the copied rows
    // are added to the list.
    GenEntry* w = instance();
    JnlBox* general = mainWindow()->General;
    // Only the lines of the one entry: the same reference under another date or journal
    // name belongs to another entry.
    for (int r : mainWindow()->book().findEntry(general->journal(), EntryKey{date, reference, journalCode}))
        w->Entry->addRow({general->cell(r, JnlBox::Description), general->cell(r, JnlBox::Acct),
                          general->cell(r, JnlBox::Debit), general->cell(r, JnlBox::Credit),
                          general->cell(r, JnlBox::Title)});
    // The copy gets today's date, not that of the source. Reference and Journal are not written
    // here, and Post stays disabled while either is blank.
    w->DateField->setText(shortDate(QDate::currentDate()));
    // The copied items count in the balance at once, and are work not yet posted.
    w->entryBalance();
    w->checkForBlanks();
    w->Changed = true;
    showInFront(w);
    return w;
}

void GenEntry::itemForName(const QString& name, const QString& account) {
    // newEntry returns null when the user keeps unposted work; the item window is then not opened.
    // Otherwise the payee and account are filled in before it is shown, which leaves the amount to
    // the user.
    if (!newEntry()) return;
    GenItem* item = GenItem::instance();
    item->Description->setEditText(name);
    item->Account->setEditText(account);
    item->ShowModal();
}

// ------------------------------------------------------------------ balance and checks

void GenEntry::entryBalance() {
    // Updates the label alone. Whether the entry may be posted is decided in checkForBlanks, so
    // the two are called together after a change of rows.
    Balance->setText(balanceText(itemBalance(Entry)));
}

namespace {
// The flags tell whether a side has an amount above zero at all, which the totals alone would not
// show if negative amounts were among them.
struct ItemSides {
    bool debit = false;
    bool credit = false;
    bool negative = false;
    // Each side's total, out of range when it passes what the book holds.
    Money debits;
    Money credits;
};
// Goes through the items once. A debit of 100.00 with credits of 60.00 and 40.00 gives both flags,
// no negative, and 100.00 on each side; an empty list gives no flags and zero totals.
ItemSides itemSides(const ListBox* items) {
    ItemSides s;
    for (int r = 0; r < items->rowCount(); ++r) {
        const Money d = readAmount(items->cell(r, 2));
        const Money c = readAmount(items->cell(r, 3));
        s.debit = s.debit || d > Money();
        s.credit = s.credit || c > Money();
        // Noted separately because a negative amount can hide in a balanced entry: debits of
        // 100.00 and -20.00 equal a credit of 80.00.
        s.negative = s.negative || d.isNegative() || c.isNegative();
        s.debits += d;
        s.credits += c;
    }
    return s;
}
} // namespace

// The quiet check, run while the user works: it only sets the buttons and the tip. It asks whether
// the date is filled in, not whether it reads as a date, and does not look at negative amounts or
// the size of the totals; entryPostable does that with notices. With date and reference filled and
// the journal blank, the tip names the journal, even if items are missing too.
void GenEntry::checkForBlanks() {
    // An entry posts only when it has both sides and they are equal; an entry without
    // items is not balanced. A disabled Post says what it waits for, first missing first.
    const ItemSides sides = itemSides(Entry);
    QString waits;
    if (DateField->text().isEmpty())
        waits = QStringLiteral("Enter the date of the entry.");
    else if (Reference->text().isEmpty())
        waits = QStringLiteral("Enter a reference for the entry.");
    else if (Journal->text().isEmpty())
        waits = QStringLiteral("Choose the journal of the entry in the Jnl menu.");
    else if (!sides.debit || !sides.credit)
        waits = QStringLiteral("Add items with a debit and a credit.");
    else if (!itemBalance(Entry).isZero())
        waits = QStringLiteral("The debits and the credits of the items must be equal.");
    const bool ok = waits.isEmpty();
    PostButton->setEnabled(ok);
    // When nothing is missing and the entry is new, waits is empty, which removes the old tip.
    PostButton->setToolTip(ok && editFlag ? entry::replaceButtonTip() : waits);
    PrintButton->setEnabled(ok);
}

void GenEntry::fields_TextChanged() {
    checkForBlanks();
}

// Shows the reason itself, so a caller only has to stop on false.
bool GenEntry::dateReads() {
    if (readsAsDate(DateField->text())) return true;
    showNotice(QStringLiteral("Enter a valid Date for this Entry."), notADate(DateField->text()));
    return false;
}

// The full check, which shows a notice for the first problem found and returns false. It tests
// sides and balance again instead of relying on the state of the Post button.
bool GenEntry::entryPostable() {
    if (!dateReads()) return false;
    const ItemSides sides = itemSides(Entry);
    if (sides.negative) {
        showNotice(QStringLiteral("An entry amount cannot be negative."),
                   QStringLiteral("Enter each amount as a positive Debit or Credit."));
        return false;
    }
    // Comes before the balance check, so that a side too large for the book is reported as such
    // and not as an unbalanced entry. If both sides are too large, the notice names the debits.
    if (!sides.debits.isValid() || !sides.credits.isValid()) {
        showNotice(QStringLiteral("The %1 of this entry add up to more than the book can hold.")
                       .arg(sides.debits.isValid() ? QStringLiteral("Credits") : QStringLiteral("Debits")),
                   QStringLiteral("Each side of an entry can total at most %1.").arg(largestAmountText()));
        return false;
    }
    if (!sides.debit || !sides.credit || !itemBalance(Entry).isZero()) {
        showNotice(QStringLiteral("This entry is not balanced."),
                   QStringLiteral(
                       "It needs at least one debit and one credit, and the debits must equal the credits."));
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ buttons

void GenEntry::CalBtn_Pressed() {
    // The present date text is handed to the calendar, and setting the answer runs the checks
    // through textChanged.
    DateField->setText(App::instance()->showCalendar(DateField->text()));
}

void GenEntry::JobBtn_Pressed() {
    showJobList();
}

void GenEntry::BevelButton1_Pressed() {
    GenItem::instance()->ShowModal();
}

void GenEntry::BevelButton2_Pressed() {
    const int r = Entry->listIndex();
    // Without a selected row listIndex is negative, and there is nothing to ask about or remove.
    if (r < 0) return;
    if (!DeleteRecord::confirm(QStringLiteral("Delete the selected item?"),
                               QStringLiteral("Deleting this item will remove it from this entry.")))
        return;
    Entry->removeRow(r);
    entryBalance();
    checkForBlanks();
    // Set by hand, since removing a row is not typing in a field.
    Changed = true;
}

// Moves the selected item out of the list and into the item window. While it is being edited the
// entry is short of it: with a debit and a credit of 100.00, editing the credit leaves only the
// debit in the balance and disables Post.
void GenEntry::editSelected(bool fromDoubleClick) {
    const int r = Entry->listIndex();
    if (r < 0) return;
    // Copied out before removeRow, after which the row is gone.
    const QStringList cells = Entry->model()->row(r).cells;
    GenItem* item = GenItem::instance();
    // The list holds description, account, debit, credit, title; fill takes description, debit,
    // credit, account, title, hence the indexes 0, 2, 3, 1, 4. cancelValues below uses the same
    // order, joined by tabs.
    item->fill(cells.value(0), cells.value(2), cells.value(3), cells.value(1), cells.value(4));
    item->cancelValues =
        QStringList{cells.value(0), cells.value(2), cells.value(3), cells.value(1), cells.value(4)}.join(
            u'\t');
    // Remembers where the item stood, counted before its removal: the third item gives 2.
    item->itemLine = r;
    if (fromDoubleClick) item->AddButton->setToolTip(QStringLiteral("Update item to entry"));
    Entry->removeRow(r);
    entryBalance();
    checkForBlanks();
}

void GenEntry::BevelButton3_Pressed() {
    editSelected(false);
}

void GenEntry::Entry_DoublePressed() {
    editSelected(true);
}

void GenEntry::Entry_SelectionChanged(int row) {
    // A row of -1 means that nothing is selected and disables both buttons.
    BevelButton2->setEnabled(row >= 0);
    BevelButton3->setEnabled(row >= 0);
}

void GenEntry::Entry_Opening() {
    Entry->applyTextSize(mainWindow()->book().listTextSize());
    // The debit and credit columns, so that the figures line up at their last digit.
    Entry->model()->setRightAligned({2, 3});
}

QColor GenEntry::getColor(const QString& rgb) {
    return colourFromText(rgb);
}

// ------------------------------------------------------------------ journal choice

void GenEntry::JnlSelect_Opening() {
    // Adds the journal names already used in the general journal to the menu. Rows named General,
    // Payroll, General and one without a name give General and Payroll; General is already in the
    // menu, so only Payroll is added.
    JnlBox* general = mainWindow()->General;
    QStringList names;
    for (int r = 0; r < general->rowCount(); ++r) {
        const QString code = general->cell(r, JnlBox::Jnl);
        if (code.isEmpty()) continue;
        bool known = false;
        // textEq decides what counts as the same name, here and against the menu below, so both
        // steps agree on duplicates.
        for (const QString& n : std::as_const(names))
            known = known || textEq(n, code);
        if (!known) names.append(code);
    }
    // Sorts only the names that were collected; the fixed items keep their place at the top of the
    // menu.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return textLess(a, b); });
    for (const QString& name : std::as_const(names)) {
        bool offered = false;
        for (int i = 0; i < JnlSelect->count(); ++i)
            offered = offered || textEq(JnlSelect->itemText(i), name);
        if (!offered) JnlSelect->addItem(name);
    }
    JnlSelect->setCurrentIndex(0);
}

void GenEntry::JnlSelect_SelectionChanged(int index) {
    // Index 0 is the resting item, which names no journal.
    if (index <= 0 || index >= JnlSelect->count()) return;
    const QString name = JnlSelect->itemText(index);
    LedgerWindow* main = mainWindow();
    // The next reference is worked out from the journal that holds entries of that name, with the
    // general journal for names other than Sales and Purchases.
    const JnlBox* scanned = textEq(name, u"Sales")       ? main->Sales
                            : textEq(name, u"Purchases") ? main->Purchases
                                                         : main->General;
    // Only an empty reference or the one the last choice proposed is the journal's to
    // propose; one the user typed is kept.
    if (Reference->text().isEmpty() || Reference->text() == m_proposedReference) {
        // Remembered so that the next choice can tell its own proposal from typing: a proposed 12
        // is replaced when another journal is chosen, while a typed A-7 stays.
        m_proposedReference = nextReference(scanned, name);
        Reference->setText(m_proposedReference);
    }
    Journal->setText(name);
    // Set by hand, because the fields were filled by the program and not by typing.
    Changed = true;
    // Back to the resting item, so the same name can be chosen again at once.
    const QSignalBlocker block(JnlSelect);
    JnlSelect->setCurrentIndex(0);
}

// ------------------------------------------------------------------ drops, keys, closing

void GenEntry::enterDropItem(const QString& payload) {
    // Only a price list payload fills anything: field 2 becomes the description and field 5 the
    // account of an item. The focus then goes to the debit, the amount being left to the user.
    // Other payloads change no field.
    if (textEq(field(payload, 1), u"fromPriceList")) {
        GenItem* item = GenItem::instance();
        item->Description->setEditText(field(payload, 2));
        item->Account->setEditText(field(payload, 5));
        item->Debit->setFocus();
    }
    checkForBlanks();
}

void GenEntry::keyPressEvent(QKeyEvent* event) {
    // Return and the keypad's Enter both open the item window. The event is not passed on, so the
    // base class does not act on the key as well.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        GenItem::instance()->ShowModal();
        return;
    }
    KWindow::keyPressEvent(event);
}

// Returning true keeps the window open. Unlike mayDiscard, this does not pass over a hidden
// window: one with unposted work is shown and asked about too.
bool GenEntry::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    if (!Changed) return false;
    show();
    raise();
    if (entry::askDiscard(*PayMessage::instance(), editFlag)) {
        // Cleared once the user gives the work up, so that a second closing call does not ask
        // again.
        Changed = false;
        return false;
    }
    // Cancel, and the close box of the question, keep the entry.
    App::instance()->stopClosing = true;
    return true;
}

bool GenEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        QWidget* c = content();
        // The filter runs before the content's own paint handling, so the bands lie beneath
        // whatever is drawn later. The painter ends with this block, since a widget may have only
        // one active painter at a time.
        QPainter p(c);
        const QColor band = darkAppearance() ? QColor(95, 103, 103) : QColor(178, 196, 194);
        // Measured from the bottom edge, so the band follows a resize: with a content height of
        // 360 it starts at 335. The upper band keeps its 48 pixels.
        p.fillRect(QRect(0, c->height() - 25, c->width(), 25), band);
        p.fillRect(QRect(0, 0, c->width(), 48), band);
        // False lets the paint event go on to the widget; true would end its painting here.
        return false;
    }
    return KWindow::eventFilter(watched, event);
}
