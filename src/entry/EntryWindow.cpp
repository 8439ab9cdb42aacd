/*
 * Runs the bank item window, which opens blank or on a posted row of the cash journal, guards
 * unposted work and decides when the item may be entered. The openings go through freedWindow,
 * which asks before work is lost and forgets the row kept earlier. replaceOpening then fills the
 * fields and keeps a copy of the row, by which keptRow finds it again after the list has changed.
 * The caption of EnterButton, "Enter" or "Replace", is the mode that other methods read. Changes
 * to the date, reference and amounts run checkForBlanks, which switches the buttons and leaves its
 * reason in errMsg. Work counts as unposted by the flag m_typed or by a difference from
 * m_baseline, and keepAsUnchanged resets both.
 */
#include "entry/EntryWindow.h"
#include "entry/EntryWindowShared.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Bill.h"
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
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>

using namespace entry;

namespace entry_window {
const QString kDuplicateTitle = QStringLiteral("Another account already uses this Account Title.");

// Callers use the result without a null test; keptRow asks existing() instead, because it has an
// answer for the case of no main window.
LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

// The check number the window proposes: the next one, "1" for a book's first check.
QString proposedCheckNumber(const JnlBox* cash) {
    const QString next = nextCheckNumber(*cash->journal());
    return next.isEmpty() ? QStringLiteral("1") : next;
}
} // namespace entry_window

using entry_window::kDuplicateTitle;
using entry_window::mainWindow;
using entry_window::proposedCheckNumber;

EntryWindow::EntryWindow() {
    setObjectName(QStringLiteral("EntryWindow"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The menu bar must exist before the frame is sized, since its height is added to the form's
    // 388.
    installMenuBar();
    buildForm();
    form::frame(this, 350, 388 + menuBar()->sizeHint().height(), QStringLiteral("Bank Account Item"));
    // Centring uses width() and height(), so it has to follow form::frame. The available geometry
    // leaves out screen space the system reserves, such as a task bar.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    addMenuHandlers();
    // The opening event: today's date, and dropped items are welcome.
    DateField->setText(shortDate(QDate::currentDate()));
    setAcceptDrops(true);
    form::onTyping(content(), [this] { m_typed = true; });
    // Taken last, so the window starts with m_typed false and the texts it was built with as its
    // baseline.
    keepAsUnchanged();
}

void EntryWindow::buildForm() {
    QWidget* c = content();
    // The filter lets eventFilter paint the coloured bands behind the fields.
    c->installEventFilter(this);
    Canvas1 = form::canvas(c, "Canvas1", QRect(14, 8, 46, 46), LedgerPad());
    CalBtn = form::bevel(c, "CalBtn", QRect(186, 12, 50, 22), QStringLiteral("Date"));
    DateField = form::field(c, "DateField", QRect(242, 12, 94, 22));
    StaticText2 = form::label(c, "StaticText2", QRect(148, 42, 32, 22), QStringLiteral("Ref:"), false);
    RefField = form::field(c, "RefField", QRect(182, 42, 90, 22));
    PopupMenu1 = form::comboBox(c, "PopupMenu1", QRect(278, 42, 58, 22));
    PopupMenu1->addItems({QStringLiteral("Chk"), QStringLiteral("Dep"), QStringLiteral("Bnk"),
                          QStringLiteral("POS"), QStringLiteral("ATM")});
    StaticText3 = form::label(c, "StaticText3", QRect(14, 72, 50, 24), QStringLiteral("Name:"), false);
    DescriptionField = form::comboBox(c, "DescriptionField", QRect(66, 72, 270, 24), true);
    CheckBox1 = form::checkBox(c, "CheckBox1", QRect(12, 104, 54, 22), QStringLiteral("Mail:"));
    AddressField = form::addressField(c, QRect(66, 104, 270, 44), Qt::ScrollBarAlwaysOn, false);
    StaticText7 = form::label(c, "StaticText7", QRect(14, 160, 30, 22), QStringLiteral("Jnl:"), false);
    JnlField = form::label(c, "JnlField", QRect(46, 160, 80, 22), QStringLiteral("Bank"), false);
    StaticText5 = form::label(c, "StaticText5", QRect(168, 160, 62, 22), QStringLiteral("Check:"), false);
    CheckAmt = form::field(c, "CheckAmt", QRect(236, 160, 100, 22));
    CheckAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText6 = form::label(c, "StaticText6", QRect(168, 188, 62, 22), QStringLiteral("Deposit:"), false);
    DepAmt = form::field(c, "DepAmt", QRect(236, 188, 100, 22));
    DepAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText4 = form::label(c, "StaticText4", QRect(14, 218, 62, 24), QStringLiteral("Account:"), false);
    AccountField = form::comboBox(c, "AccountField", QRect(80, 218, 120, 24), true);
    StaticText8 = form::label(c, "StaticText8", QRect(14, 248, 62, 22), QStringLiteral("Title:"), false);
    TitleField = form::field(c, "TitleField", QRect(80, 248, 256, 22));
    StaticText9 = form::label(c, "StaticText9", QRect(14, 278, 62, 22), QStringLiteral("Memo:"), false);
    JobRef = form::field(c, "JobRef", QRect(80, 278, 200, 22));
    JobBtn = form::bevel(c, "JobBtn", QRect(286, 278, 50, 22), QStringLiteral("Job"));
    // Strong focus lets the Tab key stop at this button, which the tab order below includes.
    JobBtn->setFocusPolicy(Qt::StrongFocus);
    CancelButton = form::button(c, "CancelButton", QRect(14, 344, 80, 26), QStringLiteral("Cancel"));
    DeleteButton = form::button(c, "DeleteButton", QRect(135, 344, 80, 26), QStringLiteral("Delete"));
    EnterButton = form::button(c, "EnterButton", QRect(256, 344, 80, 26), QStringLiteral("Enter"));
    EnterButton->setDefault(true);
    EnterButton->setEnabled(false);
    // Nothing is posted yet, so there is nothing to delete.
    DeleteButton->setEnabled(false);
    setUpTypeAhead(DescriptionField, false);
    setUpTypeAhead(AccountField, true);

    // Each call places its second widget right after its first, so the calls must stay in the
    // order of the chain. The chain is not the layout's order: the memo and the job button come
    // before the title, and the date and reference follow it.
    setTabOrder(DescriptionField, CheckBox1);
    setTabOrder(CheckBox1, AddressField);
    setTabOrder(AddressField, CheckAmt);
    setTabOrder(CheckAmt, DepAmt);
    setTabOrder(DepAmt, AccountField);
    setTabOrder(AccountField, JobRef);
    setTabOrder(JobRef, JobBtn);
    setTabOrder(JobBtn, TitleField);
    setTabOrder(TitleField, DateField);
    setTabOrder(DateField, RefField);
    setTabOrder(RefField, EnterButton);
    setTabOrder(EnterButton, CancelButton);
    setTabOrder(CancelButton, DeleteButton);
    setTabOrder(DeleteButton, PopupMenu1);

    // The connections wait until the fields exist, because a single handler may read many of them
    // through checkForBlanks. They also come after the kinds were added: that makes the first kind
    // current, and PopupMenu1_SelectionChanged would answer by looking up a check number.
    connect(DateField, &QLineEdit::textChanged, this, &EntryWindow::DateField_TextChanged);
    connect(RefField, &QLineEdit::textChanged, this, &EntryWindow::RefField_TextChanged);
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, &EntryWindow::PopupMenu1_SelectionChanged);
    connect(CheckAmt, &QLineEdit::textChanged, this, &EntryWindow::CheckAmt_TextChanged);
    connect(DepAmt, &QLineEdit::textChanged, this, &EntryWindow::DepAmt_TextChanged);
    connect(CheckBox1, &QCheckBox::toggled, this, &EntryWindow::CheckBox1_ValueChanged);
    connect(AccountField, &QComboBox::editTextChanged, this, &EntryWindow::AccountField_TextChanged);
    connect(DescriptionField, &QComboBox::editTextChanged, this, &EntryWindow::DescriptionField_TextChanged);
    connect(TitleField, &QLineEdit::textChanged, this, &EntryWindow::TitleField_TextChanged);
    // Completion follows what the user types, never the program's own writes.
    connect(TitleField, &QLineEdit::textEdited, this, &EntryWindow::TitleField_SelectionChanged);
    connect(CalBtn, &QPushButton::clicked, this, &EntryWindow::CalBtn_Pressed);
    connect(JobBtn, &QPushButton::clicked, this, &EntryWindow::JobBtn_Pressed);
    connect(EnterButton, &QPushButton::clicked, this, &EntryWindow::EnterButton_Pressed);
    connect(CancelButton, &QPushButton::clicked, this, &EntryWindow::CancelButton_Pressed);
    connect(DeleteButton, &QPushButton::clicked, this, &EntryWindow::DeleteButton_Pressed);
    TitleField->installEventFilter(this);
    // An amount beyond the book's range stays as typed, for posting to refuse.
    m_amounts = new FigureFields(this, {});
    m_amounts->add(CheckAmt, {QStringLiteral("Check Amount"), QStringLiteral("######0.00")});
    m_amounts->add(DepAmt, {QStringLiteral("Deposit Amount"), QStringLiteral("######0.00")});
}

void EntryWindow::addMenuHandlers() {
    // A refused opening, where the user keeps the present item, still counts as handled, so the
    // result of blankOpening is not used.
    addMenuHandler(QStringLiteral("EntryCash"), [] {
        blankOpening();
        return true;
    });
    addMenuHandler(QStringLiteral("EntryGeneral"), [] {
        GenEntry::newEntry();
        return true;
    });
    for (const char* name : {"EntryInvoice", "EntryPayroll", "EntryReceipts", "LedgerInfo"}) {
        const QString item = QString::fromLatin1(name);
        addMenuHandler(item, [item] { return forwardToMain(item); });
    }
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    addMenuHandler(QStringLiteral("FileSave"), [] { return saveBook(false); });
    addMenuHandler(QStringLiteral("FileSaveAs"), [] { return saveBook(true); });
    addMenuHandler(QStringLiteral("LedgerChart"), [] { return showChart(); });
    addMenuHandler(QStringLiteral("LedgerJobList"), [] { return showJobList(); });
}

void EntryWindow::menuBarSelected(MainMenuBar& bar) {
    auto enable = [&](const char* name, bool on = true) {
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    enable("FileClose");
    // Save only has something to do while the book holds unsaved changes.
    enable("FileSave", bookChanged());
    for (const char* name : {"FileSaveAs", "LedgerChart", "LedgerJobList", "EntryCash", "EntryInvoice",
                             "EntryGeneral", "EntryPayroll", "EntryReceipts"})
        enable(name);
}

// ------------------------------------------------------------------ openings

EntryWindow* EntryWindow::freedWindow() {
    // existing() comes first so that the question is asked only of a window already there. A null
    // result tells the opening to stop: the user keeps the present item, and its window has been
    // brought to the front.
    EntryWindow* w = existing();
    if (w && !w->mayDiscard()) {
        showInFront(w);
        return nullptr;
    }
    if (!w) w = instance();
    // Without this, a blank item opened next would still be tied to the row re-opened before it.
    w->forgetRow();
    return w;
}

EntryWindow* EntryWindow::blankOpening() {
    EntryWindow* w = freedWindow();
    if (!w) return nullptr;
    // The caption is set before the fields are cleared, because checkForBlanks turns Cancel off
    // only while the button reads "Enter".
    w->EnterButton->setText(QStringLiteral("Enter"));
    w->clearItem();
    w->JobRef->clear();
    w->AddressField->clear();
    // clearItem leaves the date and the reference alone: the date carries over from the item
    // before, and the reference is proposed afresh here.
    w->RefField->setText(proposedCheckNumber(mainWindow()->Cash));
    w->DeleteButton->setEnabled(false);
    w->keepAsUnchanged();
    showInFront(w);
    return w;
}

EntryWindow* EntryWindow::openForName(const QString& name, const QString& account) {
    EntryWindow* w = blankOpening();
    if (!w) return nullptr;
    // These texts are written after blankOpening took its baseline, so the prefilled item already
    // counts as unposted work.
    w->DescriptionField->setEditText(name);
    w->setAccountText(account);
    return w;
}

EntryWindow* EntryWindow::replaceOpening(int row) {
    JnlBox* cash = mainWindow()->Cash;
    // Tested before freedWindow, so a row outside the list neither raises the question nor
    // disturbs the item in the window.
    if (row < 0 || row >= cash->rowCount()) return nullptr;
    EntryWindow* w = freedWindow();
    if (!w) return nullptr;
    // The buttons are set before the fill, whose field changes run checkForBlanks. With the
    // caption at "Replace" those checks leave Cancel on, though they may turn Replace itself off
    // again.
    w->EnterButton->setText(QStringLiteral("Replace"));
    w->EnterButton->setEnabled(true);
    w->DeleteButton->setEnabled(true);
    w->CancelButton->setEnabled(true);
    w->fillFromRow(row);
    w->keepRow(row);
    // A cleared item has been reconciled with the bank; it stays.
    if (cash->cellCheck(row)) w->DeleteButton->setEnabled(false);
    // Taken after the fill, so the row's own texts do not count as changes.
    w->keepAsUnchanged();
    showInFront(w);
    return w;
}

void EntryWindow::fillFromRow(int row) {
    JnlBox* cash = mainWindow()->Cash;
    // The list is copied, so the whole fill reads one state of the row even if a handler it sets
    // off lets other events run.
    const QStringList cells = cash->model()->row(row).cells;
    auto cell = [&](int c) { return cells.value(c); };
    DateField->setText(cell(0));
    RefField->setText(cell(2));
    DescriptionField->setEditText(cell(1));
    setAccountText(cell(3));
    {
        // Typing one amount clears the other, but a posted row may hold both (an imported
        // one): it is shown, and replaced, with both.
        const QSignalBlocker checks(CheckAmt);
        const QSignalBlocker deposits(DepAmt);
        CheckAmt->setText(cell(4));
        DepAmt->setText(cell(5));
    }
    // The blocked signals kept the amount handlers from running this check, so it is made here.
    if (checkForBlanks()) errMsg.clear();
    JnlField->setText(cell(6));
    // The kind of the item: the one its reference names, else a deposit or a check by its
    // amount. Shown without proposing a new reference.
    {
        // A reference of "ATM" selects ATM whatever its case. One of "1042" matches no kind, so
        // the row is shown as Chk when its deposit cell is empty and as Dep otherwise.
        int kind = PopupMenu1->findText(cell(2), Qt::MatchFixedString);
        if (kind < 0)
            kind = PopupMenu1->findText(cell(5).isEmpty() ? QStringLiteral("Chk") : QStringLiteral("Dep"));
        const QSignalBlocker quiet(PopupMenu1);
        PopupMenu1->setCurrentIndex(kind);
    }
    setTitleText(cell(7));
    JobRef->setText(cell(10));
    if (!cell(11).isEmpty()) {
        editFlag = true;
        // Ticking the box runs CheckBox1_ValueChanged, which may bring in the latest address found
        // for the name. The row's own address must therefore be written after it.
        CheckBox1->setChecked(true);
        AddressField->setEnabled(true);
        AddressField->setPlainText(cell(11) + u'\n' + cell(12));
        editFlag = false;
    } else {
        // A row without an address must not show the address of an earlier item.
        CheckBox1->setChecked(false);
        AddressField->clear();
        AddressField->setEnabled(false);
    }
}

// Remembers the row in two ways. The persistent index follows it when rows are inserted or removed
// above it, and the copied cells still identify it once the index has become invalid, as after a
// reset of the model.
void EntryWindow::keepRow(int row) {
    ListModel* model = mainWindow()->Cash->model();
    m_keptIndex = QPersistentModelIndex(model->index(row, 0));
    m_keptCells = model->row(row).cells;
    m_keptChecked = model->checked(row);
}

void EntryWindow::forgetRow() {
    m_keptIndex = QPersistentModelIndex();
    // An empty list is the sign that no row is re-opened; keptRow and hasUnpostedWork both test
    // for it.
    m_keptCells.clear();
    m_keptChecked = false;
    // What the window shows now is what it starts from.
    keepAsUnchanged();
}

// Gives the present place of the re-opened row, or -1 when none is kept or no row has its texts
// any more.
int EntryWindow::keptRow() const {
    LedgerWindow* main = LedgerWindow::existing();
    if (!main || m_keptCells.isEmpty()) return -1;
    ListModel* model = main->Cash->model();
    // Seconds is a key the journal may recompute; the row is known by what it says.
    auto same = [&](int r) {
        const QStringList& cells = model->row(r).cells;
        for (int c = 0; c < qMax(cells.size(), m_keptCells.size()); ++c)
            if (c != JnlBox::Seconds && cells.value(c) != m_keptCells.value(c)) return false;
        return true;
    };
    // The index is tried first because it tells apart two rows with the same texts; the search
    // below would settle for the upper one. Its cells are compared too, so a row edited in the
    // meantime is not taken for the kept one.
    if (m_keptIndex.isValid() && m_keptIndex.model() == model && same(m_keptIndex.row()))
        return m_keptIndex.row();
    for (int r = 0; r < model->rowCount(); ++r)
        if (same(r)) return r;
    return -1;
}

// The mode is held in the caption alone. A new wording of the button must be carried into this
// test, into checkForBlanks and into both openings.
bool EntryWindow::replaceMode() const {
    return textEq(EnterButton->text(), u"Replace");
}

// The date and reference are left out, since the window fills them in itself for a new item.
// hasUnpostedWork compares them separately, and only for a re-opened row.
QStringList EntryWindow::itemTexts() const {
    return {DescriptionField->currentText(),
            AccountField->currentText(),
            CheckAmt->text(),
            DepAmt->text(),
            TitleField->text(),
            JobRef->text(),
            AddressField->toPlainText()};
}

void EntryWindow::keepAsUnchanged() {
    m_baseline = itemTexts();
    m_typed = false;
}

bool EntryWindow::hasUnpostedWork() const {
    // m_typed stays set even when the user types the old text back. The comparison finds what was
    // not typed, such as an account dropped from the chart.
    if (m_typed || itemTexts() != m_baseline) return true;
    // A re-opened row re-dated or renumbered is changed too.
    return !m_keptCells.isEmpty() && (DateField->text() != m_keptCells.value(JnlBox::Date) ||
                                      RefField->text() != m_keptCells.value(JnlBox::Ref));
}

// False lets the window close and true keeps it open. The question is the same whether one window
// closes or the whole program quits.
bool EntryWindow::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    if (mayDiscard()) return false;
    // Cancel, and the close box of the question, keep the item.
    App::instance()->stopClosing = true;
    return true;
}

bool EntryWindow::mayDiscard() {
    // A hidden window is never asked about; whatever its fields still hold may be overwritten.
    if (!isVisible() || !hasUnpostedWork()) return true;
    // The window is brought forward first, so the user sees the item that the question is about.
    show();
    raise();
    return entry::askDiscard(*PayMessage::instance(), replaceMode());
}

// Empties the item but leaves the date, the reference, the kind and the button captions to the
// caller.
void EntryWindow::clearItem() {
    DescriptionField->setEditText(QString());
    AddressField->clear();
    setAccountText(QString());
    JobRef->clear();
    CheckAmt->clear();
    DepAmt->clear();
    setTitleText(QString());
    CheckBox1->setChecked(false);
    JnlField->setText(QStringLiteral("Bank"));
    DescriptionField->setFocus();
    // The emptied fields become the baseline, so a cleared item raises no question later.
    keepAsUnchanged();
}

// ------------------------------------------------------------------ other buttons

void EntryWindow::CancelButton_Pressed() {
    if (replaceMode()) {
        // forgetRow also takes the present texts as the baseline, so the close that follows does
        // not ask about them. The posted row stays in the journal as it was.
        forgetRow();
        close();
        return;
    }
    // Every field of the item goes, the memo and the address too.
    clearItem();
    EnterButton->setEnabled(false);
    CancelButton->setEnabled(false);
    // Moves the focus away from the name, where clearItem has put it.
    DateField->setFocus();
}

void EntryWindow::CalBtn_Pressed() {
    DateField->setText(App::instance()->showCalendar(DateField->text()));
}

void EntryWindow::JobBtn_Pressed() {
    showJobList();
}

void EntryWindow::DateField_TextChanged() {
    // A successful check does not touch errMsg, so the caller removes the message left by an
    // earlier failure.
    if (checkForBlanks()) errMsg.clear();
}

void EntryWindow::RefField_TextChanged() {
    if (checkForBlanks()) errMsg.clear();
}

// ------------------------------------------------------------------ kinds and amounts

void EntryWindow::PopupMenu1_SelectionChanged() {
    const QString kind = PopupMenu1->currentText();
    // Only checks are numbered. Another kind puts its own name in the reference, and fillFromRow
    // later finds the kind again by that name.
    if (textEq(kind, u"Chk"))
        RefField->setText(proposedCheckNumber(mainWindow()->Cash));
    else
        RefField->setText(kind);
    DescriptionField->setFocus();
}

void EntryWindow::CheckAmt_TextChanged() {
    // An item typed here is either a check or a deposit. The test for empty text ends the
    // exchange: clearing DepAmt runs its handler, which finds no text and so leaves CheckAmt
    // alone.
    if (!CheckAmt->text().isEmpty()) DepAmt->clear();
    if (checkForBlanks()) errMsg.clear();
}

void EntryWindow::DepAmt_TextChanged() {
    if (!DepAmt->text().isEmpty()) CheckAmt->clear();
    if (checkForBlanks()) errMsg.clear();
}

void EntryWindow::amount_FocusLost(QLineEdit* field) {
    m_amounts->leave(field);
}

void EntryWindow::CheckBox1_ValueChanged() {
    if (CheckBox1->checkState() == Qt::Checked) {
        const QString name = DescriptionField->currentText();
        JnlBox* cash = mainWindow()->Cash;
        // The search runs from the bottom, so the lowest row with this name and a street supplies
        // the address. Rows without a street are passed over, and if none fits, the field keeps
        // its text.
        for (int r = cash->rowCount() - 1; r >= 0; --r) {
            if (textEq(cash->cell(r, JnlBox::Description), name) &&
                !cash->cell(r, cash->streetCell()).isEmpty()) {
                AddressField->setPlainText(cash->cell(r, cash->streetCell()) + u'\n' +
                                           cash->cell(r, cash->cityCell()));
                break;
            }
            // Lets waiting events run between rows, so a long journal does not freeze the window.
            yieldToEvents();
        }
        AddressField->setEnabled(true);
    } else {
        AddressField->clear();
        AddressField->setEnabled(false);
    }
}

// Decides whether the item is complete and sets the buttons to match. The first gap in the order
// below gives the message, so the user learns of one at a time; the text is only stored in errMsg,
// not shown here.
bool EntryWindow::checkForBlanks() {
    QString message;
    if (DateField->text().isEmpty())
        message = QStringLiteral("Enter a Date for this Entry.");
    else if (RefField->text().isEmpty())
        message = QStringLiteral("Enter a Reference for this Entry.");
    else if (DescriptionField->currentText().isEmpty())
        message = QStringLiteral("Enter a Description for this Entry.");
    else if (AccountField->currentText().isEmpty())
        message = QStringLiteral("Enter a Account Number for this Entry.");
    else if (CheckAmt->text().isEmpty() && DepAmt->text().isEmpty())
        message = QStringLiteral("Enter a Check or Deposit Amount for this Entry.");
    else if (JnlField->text().isEmpty())
        message = QStringLiteral("Enter a Journal Type for this Entry.");
    else if (TitleField->text().isEmpty())
        message = QStringLiteral("Enter an Account Title for this Entry.");
    // A title belongs to one account of the chart. An account the chart lacks (a new one,
    // or a number mistyped under the title its description brought) is asked about at
    // Enter, as in the other entry windows, where Cancel leaves the number to be mended.
    if (message.isEmpty() && !App::instance()->isNewAccount(AccountField->currentText())) {
        ListBox* chart = accountChart();
        for (int r = 0; r < chart->rowCount(); ++r) {
            // With "Rent" on account 610, an item for 615 titled "Rent" is refused if 615 is in
            // the chart. If 615 is new, this search is skipped.
            if (textEq(chart->cell(r, 1), TitleField->text()) &&
                !textEq(chart->cell(r, 0), AccountField->currentText())) {
                message = kDuplicateTitle;
                break;
            }
        }
    }
    if (message.isEmpty()) {
        EnterButton->setEnabled(true);
        CancelButton->setEnabled(true);
        return true;
    }
    EnterButton->setEnabled(false);
    // A re-opened item keeps its Cancel button while a field is blank, so the user can still leave
    // it unchanged.
    if (textEq(EnterButton->text(), u"Enter")) CancelButton->setEnabled(false);
    errMsg = message;
    return false;
}

// ------------------------------------------------------------------ drops

void EntryWindow::enterDropItem(const QString& payload) {
    // Field 1 names the list the item was dragged from, and the fields after it carry its data.
    // Any other tag changes nothing.
    const QString tag = field(payload, 1);
    if (textEq(tag, u"fromAccountChart")) {
        setAccountText(field(payload, 2));
        setTitleText(field(payload, 3));
    } else if (textEq(tag, u"fromJobList")) {
        JobRef->setText(field(payload, 2));
    }
}

// ------------------------------------------------------------------ events

void EntryWindow::paintBands(QWidget* on) {
    QPainter p(on);
    const bool dark = darkAppearance();
    p.fillRect(QRect(0, 0, on->width(), 330), dark ? QColor(95, 103, 103) : QColor(178, 196, 194));
    // The lower band starts just above the row of buttons at 344. Its height reaches past the foot
    // of the form, where painting is clipped.
    p.fillRect(QRect(0, 330, on->width(), 388), dark ? QColor(86, 86, 86) : QColor(194, 188, 170));
}

bool EntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        // Painting from a filter works here because it happens during the widget's own paint
        // event. Returning false lets that event go on, so the widget draws over the bands.
        paintBands(content());
        return false;
    }
    // Neither handler consumes the event, so the field still gets it. The key handler therefore
    // runs before the field has taken the key and sees the text as it was.
    if (watched == TitleField && event->type() == QEvent::FocusOut) TitleField_FocusLost();
    if (watched == TitleField && event->type() == QEvent::KeyPress)
        TitleField_KeyDown(static_cast<QKeyEvent*>(event)->key());
    return KWindow::eventFilter(watched, event);
}

void EntryWindow::keyPressEvent(QKeyEvent* event) {
    // The window's default and cancel buttons.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && EnterButton->isEnabled()) {
        // A re-opened item goes back into the journal by Return only once it was changed: a
        // second Return of the one that opened it from the list (or a held key) would write
        // the row back unchanged.
        if (event->isAutoRepeat() || (replaceMode() && !hasUnpostedWork())) return;
        EnterButton->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape drops typed work only once the user agrees, as the close box does; then it
        // cancels the item, or closes the window that has none.
        if (!mayDiscard()) return;
        // The user has agreed to the loss by now. Without a new baseline, the close below would
        // ask the same question again.
        keepAsUnchanged();
        if (CancelButton->isEnabled())
            CancelButton->click();
        else
            close();
        return;
    }
    KWindow::keyPressEvent(event);
}
