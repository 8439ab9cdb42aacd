/*
 * Runs the window for unpaid bills, which are typed or drafted in its entry fields, listed,
 * sorted, totalled and sent off to be paid. The rows of ListBox1 are the working copy: bills()
 * reads them, setBills() replaces them and storeBills() writes them to the ledger window's
 * records. The constructor builds the form, connects its events and then loads the stored bills,
 * in that order. m_typed tells whether the fields hold typing not yet dealt with, which closing
 * the window and taking in a draft both ask about. Other windows reach this one through the hooks
 * set in installBillsWindow and through billPaid.
 */
#include "purchases/Unpaids.h"
#include "purchases/UnpaidsShared.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "entry/TypeAhead.h"
#include "ledger/Conversions.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ledger/WindowSettings.h"
#include "purchases/Bills.h"
#include "purchases/CheckDrawer.h"
#include "ui/Canvas.h"
#include "ui/ColumnFit.h"
#include "ui/EdgeAnchors.h"
#include "ui/EventHook.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>

using namespace entry;

namespace unpaids_window {
LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}
} // namespace unpaids_window

using unpaids_window::mainWindow;

namespace {
const QSize DesignSize(691, 442);
const QString TotalCaption = QStringLiteral("Total Items Pending:  ");
const QString MailingCell = QStringLiteral("Mailing");

QColor lightShade() {
    return QColor(242, 234, 211);
}
QColor darkShade() {
    return QColor(206, 229, 227);
}

// Text typed or pasted into a single-line field is kept fit for a record as it arrives.
void guardLine(QLineEdit* edit) {
    // textEdited reports the user's edits but not setText, so putting the cleaned text back does
    // not call this handler again. setText moves the cursor to the end, hence the position kept
    // and restored around it.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString clean = cleanBillText(text);
        if (clean == text) return;
        const int at = edit->cursorPosition();
        edit->setText(clean);
        edit->setCursorPosition(at);
    });
}

// The cells of both lists: black text on their light rows in the dark appearance,
// white on the selected row.
class BillRowDelegate : public QStyledItemDelegate {
  public:
    // The colour is asked for by row number at each painting, so it follows the rows through
    // sorting and removal without being stored. An invalid colour leaves the style's own
    // background.
    BillRowDelegate(ListBox* list, std::function<QColor(int)> background)
        : QStyledItemDelegate(list), m_background(std::move(background)) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor colour = m_background(index.row());
        if (colour.isValid()) option->backgroundBrush = colour;
        if (darkAppearance()) {
            // A palette keeps its colours separately for each group, so all three are set;
            // otherwise the text would change colour when the window loses focus or the list is
            // disabled.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                option->palette.setColor(group, QPalette::Text, Qt::black);
                option->palette.setColor(group, QPalette::HighlightedText, Qt::white);
            }
        }
    }

  private:
    std::function<QColor(int)> m_background;
};

// A list that paints the positions below its last row as its rows are painted.
class PaintedList : public ListBox {
  public:
    PaintedList(const QString& name, const QStringList& headings, QWidget* parent)
        : ListBox(name, headings, -1, parent) {}
    // Set after construction; while it is empty the list paints like a plain ListBox.
    std::function<QColor(int)> background;

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (background) {
            // The inner block ends this painter before ListBox::paintEvent runs, since two
            // painters must not be active on one viewport at once.
            QPainter p(viewport());
            const int rows = rowCount();
            // At least 1, because the loop below advances by this height and would not end with 0.
            const int height = std::max(1, verticalHeader()->defaultSectionSize());
            // Painting goes on from the lower edge of the last row, with the row numbers
            // continuing. With three rows ending at 60 and a height of 20, position 3 is filled
            // from 60, position 4 from 80, so alternating shades carry on unbroken.
            int y = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
            for (int r = rows; y < viewport()->height(); ++r, y += height) {
                const QColor c = background(r);
                if (c.isValid()) p.fillRect(0, y, viewport()->width(), height, c);
            }
        }
        ListBox::paintEvent(event);
    }
};

// The row a drop at `pos` of the list's viewport lands before.
int dropRow(const ListBox* list, QPoint pos) {
    // The middle of a row decides. For row 2 with its top at 40 and a height of 20, a drop at 50
    // lands before row 2 and one at 51 before row 3. Below the last row rowAt gives -1, and the
    // drop goes to the end.
    const int row = list->rowAt(pos.y());
    if (row < 0) return list->rowCount();
    const int top = list->rowViewportPosition(row);
    return pos.y() > top + list->rowHeight(row) / 2 ? row + 1 : row;
}
} // namespace

void installBillsWindow() {
    // Other windows call these hooks instead of naming Unpaids, so this has to run before one of
    // them is used. Both paying hooks share payDroppedBill and differ in the way of payment; the
    // one for checks also hands back its result.
    PendingWindows& p = pendingWindows();
    p.showBills = [] { Unpaids::showBills(); };
    p.billDraft = [](const BillDraft& draft) { Unpaids::showDraft(draft); };
    p.payDroppedBill = [](LedgerWindow& main, const QString& payload) {
        payDroppedBill(main, payload, BillPaidBy::BankJournal);
    };
    p.payBillByCheck = [](LedgerWindow& main, const QString& payload) {
        return payDroppedBill(main, payload, BillPaidBy::Check);
    };
}

// Takes the paid bill off the list if the window exists, and does not open it otherwise.
void billPaid(const Bill& bill) {
    if (Unpaids* u = Unpaids::existing()) u->removePaidBill(bill);
}

// ------------------------------------------------------------------ the window

Unpaids::Unpaids() {
    setObjectName(QStringLiteral("Unpaids"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    installMenuBar();
    buildForm();
    // The menu bar takes height only when it is drawn inside the window. With a bar of 22 the
    // window is 442 + 22 = 464 high, and the size limits below grow by the same amount. The bar
    // therefore has to be installed before it is measured.
    const int bar = menuBar() && !menuBar()->isNativeMenuBar() ? menuBar()->sizeHint().height() : 0;
    form::frame(this, DesignSize.width(), DesignSize.height() + bar, QStringLiteral("Bills & Payments"),
                true);
    setMinimumSize(64, 64 + bar);
    setMaximumSize(32000, 640 + bar);
    form::centreOverFront(this);
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    // Events are connected before Event_Opening fills the fields and the list, so the handlers
    // already respond to that first content.
    bindEvents();
    Event_Opening();
    show();
}

Unpaids* Unpaids::showBills() {
    Unpaids* u = instance();
    showInFront(u);
    return u;
}

// Returns the open window with its fields untouched when the user chooses to keep the bill typed
// there.
Unpaids* Unpaids::showDraft(const BillDraft& draft) {
    // The draft takes the entry fields: a bill typed there is asked about first.
    if (Unpaids* open = existing(); open && !open->mayDiscard()) return open;
    Unpaids* u = showBills();
    // Ends a change in progress first, so the draft is not taken for a new version of the bill
    // that was being changed.
    u->endChange();
    u->DateField->setText(cleanBillText(draft.date));
    u->Description->setEditText(cleanBillText(draft.description));
    u->AccountField->setEditText(cleanBillText(draft.account));
    u->Amount->setText(cleanBillText(draft.amount));
    u->Memo->setText(cleanBillText(draft.memo));
    // Comes after the fields are filled, because their text signals run handlers of their own. A
    // draft that says whether Add is enabled has the last word; otherwise the filled fields are
    // validated.
    u->PushButton2->setEnabled(draft.addEnabled.value_or(u->validateEntry()));
    // A draft filled in by the program is not the user's typing, so it can be dropped without a
    // question.
    u->m_typed = false;
    return u;
}

void Unpaids::buildForm() {
    QWidget* c = content();
    // The filter lets eventFilter paint behind the fields when the content widget is painted.
    c->installEventFilter(this);
    AccountField = form::comboBox(c, "AccountField", QRect(78, 108, 87, 22), true);
    AddressField = form::addressField(c, QRect(193, 59, 220, 36), Qt::ScrollBarAsNeeded);
    Amount = form::field(c, "Amount", QRect(353, 108, 76, 22));
    Amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The drawer of checks waiting to be printed, along the right edge.
    m_drawer = CheckDrawer::build(c);
    // These pointers lead to the drawer's own widgets, so the rest of the window can reach them
    // directly.
    Canvas2 = m_drawer->Canvas2;
    StaticText11 = m_drawer->StaticText11;
    PrintBin = m_drawer->PrintBin;
    BevelButton4 = m_drawer->BevelButton4;
    BevelButton5 = m_drawer->BevelButton5;
    Print = m_drawer->Print;
    // A long payee widens the window, as far as the screen allows, and the drawer takes
    // what it grew; the bills list keeps its width.
    connect(m_drawer, &CheckDrawer::needsRoom, this, [this](int lack) {
        // The edge anchors stretch the list and the total along with the window, so the growth is
        // taken off them again and given to the drawer. If the window goes from 691 to 731, both
        // shrink back by 40 and the drawer grows left by 40. Where the screen leaves no room,
        // grown is 0 and nothing moves.
        const int before = width();
        columnfit::widen(this, PrintBin, PrintBin->viewport()->width() + lack);
        const int grown = width() - before;
        if (grown <= 0) return;
        for (QWidget* w : std::initializer_list<QWidget*>{ListBox1, StaticText1})
            w->resize(w->width() - grown, w->height());
        m_drawer->growLeft(grown);
    });

    Canvas1 = form::canvas(c, "Canvas1", QRect(20, 54, 46, 46), LedgerPad());
    CheckBox1 = form::checkBox(c, "CheckBox1", QRect(132, 59, 62, 24), QStringLiteral("Mail:"));
    DateField = form::field(c, "DateField", QRect(72, 21, 85, 22), QStringLiteral("8/5/24"));
    Description = form::comboBox(c, "Description", QRect(206, 20, 225, 24), true);

    auto* bills =
        new PaintedList(QStringLiteral("ListBox1"),
                        {"Date", "Description", "Memo/Job#", "Amount", "Acct", "Title", "Mailing"}, c);
    ListBox1 = bills;
    ListBox1->setGeometry(20, 190, 411, 196);
    // The list and its delegate ask the same function, so filled rows and the empty space below
    // them match.
    bills->background = [this](int row) { return rowBackground(row); };
    ListBox1->setItemDelegate(new BillRowDelegate(ListBox1, [this](int row) { return rowBackground(row); }));
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListBox1->horizontalHeader()->setSectionsClickable(true);
    ListBox1->horizontalHeader()->setHighlightSections(false);
    ListBox1->model()->setRightAligned({3});
    // The hidden columns carry the account, its title and the mailing text. bills() rebuilds each
    // bill from the cells alone, so these have to stay in the list even though they are not seen.
    for (int col = 4; col < 7; ++col)
        ListBox1->setColumnHidden(col, true);
    // Dates, payees, memos and amounts show whole; the window widens for long ones as far
    // as the screen allows, and beyond that the payee and the memo give way to the amount.
    columnfit::keepWhole(ListBox1, {20, 35, 25, 20}, {}, {1, 2});
    ListBox1->setDragEnabled(true);
    ListBox1->setAcceptDrops(true);
    ListBox1->viewport()->setAcceptDrops(true);
    ListBox1->setDragDropMode(QAbstractItemView::DragDrop);
    ListBox1->setDropIndicatorShown(false);

    Memo = form::field(c, "Memo", QRect(113, 145, 207, 22));

    // The total lies beside the buttons rather than behind them, so a long total is never
    // covered by them.
    StaticText1 =
        form::label(c, "StaticText1", QRect(227, 398, 199, 20), TotalCaption + QStringLiteral("0.00"), false);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PushButton1 = form::button(c, "PushButton1", QRect(20, 398, 60, 24), QStringLiteral("Close"));
    PushButton2 = form::button(c, "PushButton2", QRect(353, 144, 60, 24), QStringLiteral("Add"));
    PushButton3 = form::button(c, "PushButton3", QRect(159, 398, 60, 24), QStringLiteral("Edit"));
    PushButton4 = form::button(c, "PushButton4", QRect(92, 398, 60, 24), QStringLiteral("Delete"));
    PushButton2->setDefault(true);
    for (QPushButton* b : {PushButton2, PushButton3, PushButton4})
        b->setEnabled(false);
    for (QPushButton* b : {PushButton1, PushButton2, PushButton3, PushButton4})
        b->setAutoDefault(false);
    StaticText2 = form::label(c, "StaticText2", QRect(168, 20, 26, 20), QStringLiteral("Pay:"), false);
    StaticText3 = form::label(c, "StaticText3", QRect(332, 110, 14, 20), QStringLiteral("$"), false);
    StaticText21 =
        form::label(c, "StaticText21", QRect(20, 146, 81, 20), QStringLiteral("Memo/Job#:"), false);
    for (QLabel* l : {StaticText2, StaticText3, StaticText21})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TitleField = form::field(c, "TitleField", QRect(174, 108, 145, 22));
    CalBtn = form::bevel(c, "CalBtn", QRect(20, 21, 40, 22), QStringLiteral("Date"));
    // Without focus of its own, the button leaves the cursor in the field where the user was
    // typing.
    CalBtn->setFocusPolicy(Qt::NoFocus);

    // Entry fields keep white backgrounds and black text in either appearance.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Amount, DateField, Memo, TitleField, Description, AccountField,
                                         Description->lineEdit(), AccountField->lineEdit()})
        if (w) form::blackOnWhite(w);

    setUpTypeAhead(Description, false);
    setUpTypeAhead(AccountField, true);

    // Each call places the second widget right after the first, so the calls form one chain and
    // have to stay in this order. A new field needs its link inserted between two neighbours.
    setTabOrder(Description, CheckBox1);
    setTabOrder(CheckBox1, AddressField);
    setTabOrder(AddressField, AccountField);
    setTabOrder(AccountField, TitleField);
    setTabOrder(TitleField, Amount);
    setTabOrder(Amount, Memo);
    setTabOrder(Memo, PushButton1);
    setTabOrder(PushButton1, PushButton4);
    setTabOrder(PushButton4, PushButton3);
    setTabOrder(PushButton3, DateField);
    setTabOrder(DateField, ListBox1);
    setTabOrder(ListBox1, PrintBin);
    setTabOrder(PrintBin, PushButton2);

    // The anchors work from the design size, so the positions given above have to fit that size,
    // not the window's present one.
    auto* anchors = new EdgeAnchors(c, DesignSize);
    anchors->follow(ListBox1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    for (QWidget* w : std::initializer_list<QWidget*>{PushButton1, PushButton3, PushButton4})
        anchors->follow(w, Qt::BottomEdge | Qt::LeftEdge);
    // Held at both sides, the total gains the width when the window grows, which is what fitTotal
    // relies on.
    anchors->follow(StaticText1, Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge);
}

void Unpaids::bindEvents() {
    connect(AccountField, &QComboBox::editTextChanged, this, [this] { AccountField_TextChanged(); });
    connect(AccountField, &QComboBox::activated, this, [this] { AccountField_SelectionChanged(); });
    connect(Description, &QComboBox::editTextChanged, this, [this] { Description_TextChanged(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1_ValueChanged(); });
    // One handler serves cursor, selection and text signals, so it can run several times for a
    // single keystroke and has to bear being repeated.
    for (QLineEdit* f : {Amount, DateField}) {
        connect(f, &QLineEdit::cursorPositionChanged, this, [this] { Amount_SelectionChanged(); });
        connect(f, &QLineEdit::selectionChanged, this, [this] { Amount_SelectionChanged(); });
        connect(f, &QLineEdit::textChanged, this, [this] { Amount_SelectionChanged(); });
    }
    // The Add button follows the payee and the account too, not only the amount and date.
    for (QComboBox* f : {Description, AccountField})
        connect(f, &QComboBox::editTextChanged, this, [this] { Amount_SelectionChanged(); });
    for (QLineEdit* f : {Amount, DateField, Memo, TitleField})
        guardLine(f);
    for (QComboBox* f : {Description, AccountField})
        if (f->lineEdit()) guardLine(f->lineEdit());
    connect(AddressField, &QPlainTextEdit::textChanged, this, [this] {
        // Tabs cannot travel in a bill; line breaks separate the address lines.
        const QString text = AddressField->toPlainText();
        if (!text.contains(u'\t')) return;
        QString clean = text;
        clean.replace(u'\t', u' ');
        QTextCursor cursor = AddressField->textCursor();
        const int at = cursor.position();
        // This emits textChanged again, but the second pass finds no tab and returns at once. Each
        // tab becomes one space, so the cursor position still points at the same character; it has
        // to be restored because setPlainText resets it.
        AddressField->setPlainText(clean);
        cursor = AddressField->textCursor();
        cursor.setPosition(std::min(at, int(clean.size())));
        AddressField->setTextCursor(cursor);
    });
    // What the user types into the entry fields is work the closing asks about.
    form::onTyping(content(), [this] { m_typed = true; });
    connect(CalBtn, &QPushButton::clicked, this, [this] { CalBtn_Pressed(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { close(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Pressed(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { editEntry(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Pressed(); });

    // The list's own signal and the selection model's lead to the same handler, which may
    // therefore run twice for one change.
    connect(ListBox1, &ListBox::selectionChanged, this, [this] { ListBox1_SelectionChanged(); });
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ListBox1_SelectionChanged(); });
    connect(ListBox1, &ListBox::doublePressed, this, [this](int row) {
        // The pressed row is selected first, because editEntry is given no row and works on the
        // selection.
        if (ListBox1->listIndex() != row) ListBox1->setListIndex(row);
        editEntry();
    });
    connect(ListBox1, &ListBox::dragRow, this, [this](int row) { ListBox1_DragRow(row); });
    // Paying a bill by a key: the selected bill goes where dragging it onto the bank
    // journal or onto the checks-to-print icon sends it.
    auto payBy = [this](const char* name, const char* caption, const char* key, auto pay) {
        QAction* command = ListBox1->addRowCommand(QString::fromLatin1(name), QString::fromLatin1(caption),
                                                   QKeySequence(QString::fromLatin1(key)));
        // The row is looked up when the command is triggered, not when it is set up. The bill
        // travels as the same payload text a drag carries, so keys and dragging share one way of
        // paying. With no row selected or no ledger window nothing happens.
        connect(command, &QAction::triggered, this, [this, pay] {
            const int row = ListBox1->listIndex();
            LedgerWindow* main = LedgerWindow::existing();
            if (row < 0 || !main) return;
            pay(*main, Bill::fromCells(ListBox1->model()->row(row).cells).payload());
        });
    };
    payBy("PayInBank", "Pay in the Bank Journal", "Ctrl+J",
          [](LedgerWindow& main, const QString& bill) { main.Cash->dropPayload(bill); });
    payBy("PayByCheck", "Pay by Check to Print", "Ctrl+K",
          [](LedgerWindow& main, const QString& bill) { main.queueForPrinting(bill); });
    connect(ListBox1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListBox1_ColumnSorted(column); });
    ListBox1->installEventFilter(this);
    // A bill of the list dropped on the list moves there; nothing else is taken.
    new EventHook(ListBox1->viewport(), [this](QObject*, QEvent* e) {
        // Every drop is consumed by returning true, so the list's built-in handling does not
        // insert or remove rows as well. Other events return false and go on as usual.
        if (e->type() != QEvent::Drop) return false;
        auto* drop = static_cast<QDropEvent*>(e);
        const std::optional<QString> payload = takeDropPayload(drop->mimeData());
        // The source has to be this list too: a bill payload dragged in from elsewhere is ignored.
        if (drop->source() == ListBox1 && payload && Bill::isPayload(*payload)) {
            ListBox1_DragReorderRows(*payload, dropRow(ListBox1, drop->position().toPoint()));
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    });
}

void Unpaids::Event_Opening() {
    LedgerWindow* main = mainWindow();
    // The ledger window's icon is dimmed while this window is open; closing() puts the normal
    // picture back.
    form::setCanvasPicture(main->Canvas5, unpaidDim());
    setListBoxTextSizes(int(readNumber(field(main->windowSettings, 4))));
    DateField->setText(shortDate(QDate::currentDate()));
    // Loading goes through setBills without storeBills, so merely opening the window does not mark
    // the ledger as changed. With no stored bills the list is left empty and the total keeps the
    // 0.00 it was built with, which also spares asking for a last row that is not there.
    const Bills stored = billsFromRecords(main->unpaidbills);
    if (!stored.isEmpty()) {
        setBills(stored);
        ListBox1->scrollTo(ListBox1->model()->index(ListBox1->lastIndex(), 0));
        totalBills();
    }
    m_drawer->drawCheckDrawer();
}

// True means the fields may be overwritten or lost, either because nothing was typed or because
// the user agreed. The window comes to the front first, so the question appears over the bill it
// is about.
bool Unpaids::mayDiscard() {
    if (!m_typed) return true;
    showInFront(this);
    return entry::askDiscard(*PayMessage::instance(), false);
}

// The answer is the reverse of mayDiscard(): true here means that the window stays open.
bool Unpaids::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    if (mayDiscard()) return false;
    // Cancel, and the close box of the question, keep the bill and stop the program quitting.
    App::instance()->stopClosing = true;
    return true;
}

void Unpaids::closing() {
    // The list was written back with each change; only the icon is left to restore.
    if (LedgerWindow* main = LedgerWindow::existing()) form::setCanvasPicture(main->Canvas5, unpaid());
}

void Unpaids::menuBarSelected(MainMenuBar& bar) {
    if (QAction* a = bar.item(QStringLiteral("FileClose"))) a->setEnabled(true);
}

// ------------------------------------------------------------------ the list

Bills Unpaids::bills() const {
    // Built anew from the rows at each call and in their present order, so a position in this list
    // is also a row number of ListBox1.
    Bills list;
    list.reserve(ListBox1->rowCount());
    for (const ListRow& row : ListBox1->model()->rows())
        list.append(Bill::fromCells(row.cells));
    return list;
}

void Unpaids::setBills(const Bills& bills) {
    QVector<ListRow> rows;
    rows.reserve(bills.size());
    for (const Bill& b : bills)
        rows.append(ListRow{b.cells(), false});
    ListBox1->model()->replaceAll(std::move(rows));
    // Run directly, so whatever depends on the selection is brought in line with the new rows even
    // if the list reports no change.
    ListBox1_SelectionChanged();
}

// Writes the whole list, not one row, so the stored order is the order on screen. The ledger is
// marked as changed after its records are replaced, and its sign for bills to pay is refreshed
// last.
void Unpaids::storeBills() {
    Changed = true;
    LedgerWindow* main = mainWindow();
    main->unpaidbills = recordsFromBills(bills());
    main->setChanged(true);
    main->billsToPayIndication();
}

void Unpaids::removePaidBill(const Bill& bill) {
    // A position of -1 means the bill is not listed. The fields are still checked before
    // returning, since the paid bill may be the one held there for changing.
    const int at = findBill(bills(), bill);
    if (m_changing && *m_changing == bill) {
        // The bill being changed was paid: what the fields hold is no longer a bill to keep.
        endChange();
        clearEntry();
    }
    if (at < 0) return;
    removeBillRow(at);
    Changed = true;
    totalBills();
    ListBox1_SelectionChanged();
}

void Unpaids::removeBillRow(int row) {
    ListBox1->removeRow(row);
    // The bill that moved up into the place is none the user chose: the next key or button
    // acts on no bill until the user selects one.
    ListBox1->clearSelection();
    // Selection and current index are separate in Qt; clearing only the first would leave a
    // current row for the keyboard to act on.
    ListBox1->selectionModel()->clearCurrentIndex();
}

void Unpaids::totalBills() {
    // The global totalBills adds up the bills; the leading colons are needed because this method
    // of the same name hides it. The text is set before fitTotal, which measures it.
    StaticText1->setText(TotalCaption + billAmountText(::totalBills(bills())));
    fitTotal();
}

void Unpaids::sortByDate() {
    if (ListBox1->rowCount() == 0) return;
    setBills(sortBillsByDate(bills()));
    ListBox1->clearSelection();
}

// The date column sorts one way at each click. Another column starts ascending and turns round
// when clicked again: a first click on column 3 sorts upwards, a second downwards, a third
// upwards. The new order is stored as well, so it is still there when the window is next opened.
bool Unpaids::ListBox1_ColumnSorted(int column) {
    if (column == 0) {
        sortByDate();
        m_sortColumn = 0;
        m_sortAscending = true;
    } else {
        m_sortAscending = m_sortColumn == column ? !m_sortAscending : true;
        m_sortColumn = column;
        // The direction and column are settled first, because both the sorting and the indicator
        // below read them.
        setBills(sortBillsByColumn(bills(), column, m_sortAscending));
    }
    ListBox1->horizontalHeader()->setSortIndicatorShown(true);
    ListBox1->horizontalHeader()->setSortIndicator(column, m_sortAscending ? Qt::AscendingOrder
                                                                           : Qt::DescendingOrder);
    storeBills();
    return true;
}

void Unpaids::setListBoxTextSizes(int size) {
    // A setting without a size keeps the lists' standard text.
    if (size <= 0) size = 12;
    setListTextSize(ListBox1, size);
    // The drawer keeps its width: its text grows only as far as a date and a check
    // number still fit in it side by side.
    int drawerSize = size;
    // Tries sizes downwards until both texts plus 20 fit in three quarters of the drawer's list.
    // At a width of 160 the limit is 120: texts of 70 and 35 need 125 and fail, while 64 and 32
    // one size down need 116 and fit. Size 8 is taken without a test, and a setting of 8 or less
    // is used as it stands.
    for (; drawerSize > 8; --drawerSize) {
        QFont f = PrintBin->font();
        f.setPointSize(drawerSize);
        const QFontMetrics fm(f);
        if (fm.horizontalAdvance(QStringLiteral("12/28/2026")) +
                fm.horizontalAdvance(QStringLiteral("00000")) + 20 <=
            PrintBin->width() * 3 / 4)
            break;
    }
    setListTextSize(PrintBin, drawerSize);
}

void Unpaids::fitTotal() {
    // The total shows whole: a long one widens the window, whose bottom row stretches.
    const int need = StaticText1->fontMetrics().horizontalAdvance(StaticText1->text()) + 4;
    // A text 211 wide needs 215 with its margin; in a label of 199 that lacks 16, and the window
    // is asked to grow by as much. A shorter text leaves the window's size alone.
    const int lack = need - StaticText1->width();
    if (lack > 0) columnfit::growWithin(this, QSize(lack, 0));
}

QColor Unpaids::getColor(const QString& text) {
    // The leading colons reach the global function; without them the method would call itself
    // without end.
    return ::getColor(text);
}

QColor Unpaids::rowBackground(int row) const {
    const bool dark = darkAppearance();
    const QStringList& colors = App::instance()->transactionColors;
    // Entry 0 of the colours holds the mode, and entries 1 to 9 the colours for accounts by their
    // first digit: with colours on, account 5100 takes entry 5. An account that is empty or starts
    // with something else falls through to no colour.
    const QString mode = colors.value(0);
    const QColor shade = dark ? darkShade() : lightShade();
    // Even rows are shaded, counted from 0, and this holds for positions below the last row too.
    if (mode == u"colorsOff") return row % 2 == 0 ? shade : QColor(Qt::white);
    if (mode == u"colorsOn") {
        // Checked before the cell is read, since PaintedList also asks about positions that have
        // no row.
        if (row >= ListBox1->rowCount()) return shade;
        const QString account = ListBox1->cell(row, 4);
        if (!account.isEmpty() && account.at(0) >= u'1' && account.at(0) <= u'9')
            return getColor(colors.value(account.at(0).digitValue()));
    }
    // No colour of its own: the list's own background.
    return QColor();
}

// ------------------------------------------------------------------ painting and keys

void Unpaids::paintBackground(QWidget* on) {
    // Runs inside the content widget's paint event, before the widget paints itself, and fills the
    // areas behind the entry fields.
    const bool dark = darkAppearance();
    const QColor background = dark ? QColor(85, 103, 103) : QColor(178, 196, 194);
    const QColor backing = dark ? QColor(105, 123, 123) : QColor(255, 255, 254);
    QPainter p(on);
    p.fillRect(QRect(0, 0, on->width() + 1, on->height() + 1), background);
    p.fillRect(DateField->geometry(), backing);
    p.fillRect(Description->geometry().adjusted(0, 2, 0, 0), backing);
    QPalette pal = AddressField->palette();
    // A palette is set only when its colour differs. Setting one asks for a repaint, so doing it
    // at each painting would keep the window repainting itself; the caption checks below serve the
    // same end.
    if (pal.color(QPalette::Base) != backing) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(group, QPalette::Base, backing);
        AddressField->setPalette(pal);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{AccountField, TitleField, Amount, Memo})
        p.fillRect(w->geometry(), backing);
    // The captions stay readable on the dark background.
    const QColor caption = dark ? QColor(Qt::white) : QColor(Qt::black);
    for (QWidget* w :
         std::initializer_list<QWidget*>{StaticText1, StaticText2, StaticText3, StaticText21, CheckBox1}) {
        QPalette lp = w->palette();
        if (lp.color(QPalette::WindowText) == caption) continue;
        // The disabled group is left out, so a disabled caption keeps its own look.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            lp.setColor(group, QPalette::WindowText, caption);
        w->setPalette(lp);
    }
    QPalette tp = StaticText11->palette();
    if (tp.color(QPalette::WindowText) != ColorGroup1()) {
        tp.setColor(QPalette::WindowText, ColorGroup1());
        StaticText11->setPalette(tp);
    }
}

bool Unpaids::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        paintBackground(content());
        // False lets the content widget go on with its own painting on top of this background.
        return false;
    }
    // The focus change is only noted here; the event still goes on to the list through the base
    // class.
    if (watched == ListBox1 && event->type() == QEvent::FocusOut) ListBox1_FocusLost();
    return KWindow::eventFilter(watched, event);
}

void Unpaids::keyPressEvent(QKeyEvent* event) {
    // Enter works only while Add is enabled; otherwise the key goes on to the base class. click()
    // sends the key down the same path as the mouse.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && PushButton2->isEnabled()) {
        PushButton2->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape presses Close, so it passes through the question about typed work like any other
        // closing.
        PushButton1->click();
        return;
    }
    KWindow::keyPressEvent(event);
}
