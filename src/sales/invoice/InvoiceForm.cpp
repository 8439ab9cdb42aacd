/*
 * Builds the invoice window: its item list, the placing of its controls, and the wiring of their
 * signals to handlers. The Invoice constructor hands buildForm to setUpDocument as a callback and
 * afterwards runs the three opening handlers, which come last because the form has to exist first.
 * Inside buildForm the order is creation, anchoring to the window's edges, tab order, then
 * connections, each step using pointers set by the one before. The item list looks after its own
 * column widths by listening to its model.
 */
#include "sales/invoice/Invoice.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/EntryPlacement.h"
#include "book/Money.h"
#include "book/Text.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/InvEntry.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/UpDownArrows.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

using namespace entry;

namespace {
// Copies the widget's font and changes only the size, so family and weight stay as they are.
// Nothing shows until the result goes to setFont.
QFont pointFont(const QWidget* w, double points) {
    QFont f = w->font();
    f.setPointSizeF(points);
    return f;
}

// Scales the size the widget has now, so applying it twice shrinks twice: 10 points become 8.5,
// then about 7.2. The font must be sized in points, since pointSizeF() is -1 for one sized in
// pixels.
QFont smallFont(const QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    return f;
}

} // namespace

// ------------------------------------------------------------------ the item list

InvoiceItemList::InvoiceItemList(QWidget* parent) : DocumentItemList(QStringLiteral("Credit"), parent) {
    // The view does not own its delegate; the parent given here is what gets it deleted with the
    // list.
    setItemDelegate(new ItemRowDelegate(this, Acct));
    // Only at the largest text sizes do the columns outgrow the list; then it scrolls
    // sideways rather than hide the titles.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // In this mode Qt's view takes only drags that began in itself, and moves the rows instead of
    // copying them.
    setDragDropMode(QAbstractItemView::InternalMove);
    // Amounts and titles show whole whatever the rows hold.
    connect(model(), &QAbstractItemModel::rowsInserted, this, &InvoiceItemList::fitColumns);
    // fitColumns runs inside this signal, so it must not write cells itself: each write would call
    // it again.
    connect(model(), &QAbstractItemModel::dataChanged, this, &InvoiceItemList::fitColumns);
    // A reset announces neither inserted rows nor changed data, so it needs a connection of its
    // own.
    connect(model(), &QAbstractItemModel::modelReset, this, &InvoiceItemList::fitColumns);
}

// The shares follow the Column enum from Qty to Tx and add up to 100; the hidden FolioDate, the
// eighth column, gets none. In a list 700 wide, Description's 35 comes to 245 before the minimum
// widths are applied. A column added to or moved in the enum needs the same change here.
void InvoiceItemList::fitColumns() {
    fitToTexts({7, 35, 15, 15, 7, 16, 5});
}

// ------------------------------------------------------------------ the window

Invoice::Invoice() : TradeDocument({QStringLiteral("invoice"), &LedgerWindow::Sales}) {
    // The 700 by 460 is repeated in buildForm for the edge anchors, so change both together.
    setUpDocument(
        QStringLiteral("Invoice"), QStringLiteral("Invoice"), [this] { buildForm(); }, QSize(700, 460), 400,
        [this] { printInvoice(); });
    // Entry is null until buildForm has assigned it, so the openings cannot move ahead of the call
    // above.
    Entry_Opening();
    SalesTaxBtn_Opening();
    Event_Opening();
}

// Meant to run once for a window: a second run would create another set of controls over the first
// and leave the members pointing at the new ones. The rectangles are positions inside the content
// widget at its 700 by 460 size.
void Invoice::buildForm() {
    QWidget* c = content();
    // The window's eventFilter now sees the content widget's events before the widget does.
    c->installEventFilter(this);
    auto* anchors = new EdgeAnchors(c, QSize(700, 460));
    const Qt::Edges LT = Qt::LeftEdge | Qt::TopEdge, TR = Qt::TopEdge | Qt::RightEdge,
                    LB = Qt::LeftEdge | Qt::BottomEdge;
    auto small = [](QWidget* w) { w->setFont(smallFont(w)); };
    auto ten = [](QWidget* w) { w->setFont(pointFont(w, 10)); };
    // setAlignment replaces the whole alignment, so the vertical centring has to be given again
    // with the right edge.
    auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };

    // Header row.
    buildHeader(
        {QRect(13, 13, 34, 20), QRect(51, 13, 85, 22), QRect(142, 13, 25, 22), QRect(168, 13, 122, 22)});
    StaticText14 = form::label(c, "StaticText14", QRect(292, 13, 72, 22), QStringLiteral("Customer:"), false);
    ten(StaticText14);
    right(StaticText14);
    Customer = form::field(c, "Customer", QRect(367, 13, 295, 22));
    UpDownArrows1 = documents::textSizeArrows(c);

    // Item list and buttons.
    Entry = new InvoiceItemList(c);
    // Both pointers name the same list, so code working through m_itemList and code using Entry
    // see the same rows.
    m_itemList = Entry;
    Entry->setGeometry(0, 45, 700, 204);
    StaticText9 = form::label(c, "StaticText9", QRect(547, 283, 15, 20), QStringLiteral("%"), false);
    StaticText10 =
        form::label(c, "StaticText10", QRect(461, 308, 100, 20), QStringLiteral("Net Sale:"), false);
    BevelButton1 = form::bevel(c, "BevelButton1", QRect(13, 258, 22, 22), QString(), Plus(),
                               QStringLiteral("Add new invoice item"));
    BevelButton2 = form::bevel(c, "BevelButton2", QRect(40, 258, 22, 22), QString(), remove(),
                               QStringLiteral("Remove selected invoice item"));
    // A new list has no selection, so there is nothing to remove or edit yet; later selection
    // changes go to Entry_SelectionChanged.
    BevelButton2->setEnabled(false);
    BevelButton3 = form::bevel(c, "BevelButton3", QRect(68, 258, 36, 22), QStringLiteral("Edit"), nullptr,
                               QStringLiteral("Edit selected invoice item"));
    BevelButton3->setEnabled(false);
    small(BevelButton3);
    ItemCount = form::label(c, "ItemCount", QRect(319, 259, 120, 18), QString(), false);
    right(ItemCount);

    // Totals panel.
    StaticText8 =
        form::label(c, "StaticText8", QRect(461, 258, 100, 20), QStringLiteral("Total Sale:"), false);
    TotalSale = form::label(c, "TotalSale", QRect(577, 258, 100, 20), QString(), false);
    StaticText6 =
        form::label(c, "StaticText6", QRect(354, 283, 120, 20), QStringLiteral("Sales Discount:"), false);
    // Discount, SalesDiscount and Paid are the totals the user can type into; the other amounts
    // are labels.
    Discount = form::field(c, "Discount", QRect(479, 282, 62, 22));
    SalesDiscount = form::field(c, "SalesDiscount", QRect(577, 282, 100, 22));
    StaticText13 =
        form::label(c, "StaticText13", QRect(271, 308, 100, 18), QStringLiteral("Taxable Sales:"), false);
    TaxableSale = form::label(c, "TaxableSale", QRect(373, 308, 106, 18), QString(), false);
    NetSale = form::label(c, "NetSale", QRect(577, 308, 100, 20), QString(), false);
    SalesTaxBtn = form::bevel(c, "SalesTaxBtn", QRect(184, 332, 115, 20), QStringLiteral("Sales Tax Rates"));
    small(SalesTaxBtn);
    // This caption is also data: printout() copies its text, and the printed tax line takes the
    // tax's name from it.
    StaticText16 =
        form::elidingLabel(c, "StaticText16", QRect(309, 332, 170, 20), QStringLiteral("Sales Tax:"));
    Tax = form::label(c, "Tax", QRect(479, 333, 62, 20), QString(), false);
    StaticText15 = form::label(c, "StaticText15", QRect(547, 333, 15, 20), QStringLiteral("%"), false);
    SalesTax = form::label(c, "SalesTax", QRect(577, 333, 100, 20), QString(), false);
    StaticText11 =
        form::label(c, "StaticText11", QRect(461, 358, 100, 20), QStringLiteral("Amount Paid:"), false);
    Paid = form::field(c, "Paid", QRect(577, 357, 100, 22));
    StaticText12 =
        form::label(c, "StaticText12", QRect(461, 383, 100, 20), QStringLiteral("Balance Due:"), false);
    Balance = form::label(c, "Balance", QRect(577, 383, 100, 20), QString(), false);
    for (QLabel* l :
         {StaticText8, StaticText6, StaticText13, StaticText10, StaticText16, StaticText11, StaticText12}) {
        small(l);
        right(l);
    }
    for (QLabel* l : {TotalSale, TaxableSale, NetSale, Tax, SalesTax, Balance})
        right(l);
    for (QLineEdit* f : {Discount, SalesDiscount, Paid})
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Logo and address.
    ImageViewer1 = new LogoView(c);
    ImageViewer1->setGeometry(23, 292, 128, 128);
    JobBtn = form::bevel(c, "JobBtn", QRect(158, 292, 30, 20), QStringLiteral("Job"), nullptr,
                         QStringLiteral("Choose Job"));
    ten(JobBtn);
    JobRef = form::field(c, "JobRef", QRect(194, 292, 60, 22));
    CheckBox1 = form::checkBox(c, "CheckBox1", QRect(163, 381, 64, 20), QStringLiteral("Mail:"));
    AddressField = form::addressField(c, QRect(234, 370, 191, 45), Qt::ScrollBarAsNeeded);

    // Command bar.
    AcctsButton = form::bevel(c, "AcctsButton", QRect(15, 436, 64, 20), QStringLiteral("Accounts"), nullptr,
                              QStringLiteral("Set journal accounts"));
    Prices = form::bevel(c, "Prices", QRect(85, 436, 66, 20), QStringLiteral("Price List"), nullptr,
                         QStringLiteral("Choose items from inventory"));
    // No line of this function assigns TimerButton, DeleteButton, PrintButton or PostButton
    // directly, so this call and the next must stay ahead of the loops that use them.
    buildTimer(c, QRect(158, 436, 70, 20), QRect(235, 439, 16, 16), QRect(263, 437, 140, 20));
    documents::commandButtons(*this, c, QRect(473, 436, 60, 20), QStringLiteral("Print entry"));
    for (QPushButton* b : {AcctsButton, Prices, TimerButton, DeleteButton, PrintButton, PostButton})
        small(b);

    // Only the remove button and the clock take the focus among the buttons.
    for (QPushButton* b : {CalBtn, BevelButton1, BevelButton3, SalesTaxBtn, JobBtn, AcctsButton, Prices,
                           DeleteButton, PrintButton, PostButton})
        b->setFocusPolicy(Qt::NoFocus);

    // The y position picks the edges: the header row at 13 is under 40 and stays at the top, while
    // JobBtn at 292 goes with the bottom. The positions must therefore be set already. The list
    // type is spelled out because the pointers are of different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{CalBtn, DateField, StaticText4, Reference, BevelButton1,
                                                      BevelButton2, BevelButton3, ImageViewer1, JobBtn,
                                                      JobRef, CheckBox1, AddressField, AcctsButton, Prices,
                                                      TimerButton, ProgressWheel1, TimeField})
        anchors->follow(w, w->y() < 40 ? LT : LB);
    // Held to all four edges, the list takes up the extra room when the window grows, while the
    // controls around it keep their size.
    anchors->follow(Entry, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText14, Customer, UpDownArrows1})
        anchors->follow(w, TR);
    documents::anchorTotals(anchors, *this, *this);

    // Each call puts its second widget straight after its first, so the calls have to run in chain
    // order.
    setTabOrder(DateField, Reference);
    setTabOrder(Reference, Customer);
    setTabOrder(Customer, Discount);
    setTabOrder(Discount, SalesDiscount);
    setTabOrder(SalesDiscount, Paid);
    setTabOrder(Paid, CheckBox1);
    setTabOrder(CheckBox1, AddressField);
    setTabOrder(AddressField, JobRef);
    setTabOrder(JobRef, Entry);
    setTabOrder(Entry, BevelButton2);
    setTabOrder(BevelButton2, TimerButton);

    // The same eventFilter serves JobRef and the content widget, so it has to tell them apart by
    // the watched object.
    JobRef->installEventFilter(this);
    watchTotals(true);

    // Connecting comes last so that no signal sent during building can reach a handler while some
    // controls are still null.
    connect(AcctsButton, &QPushButton::clicked, this, &Invoice::AcctsButton_Pressed);
    connect(BevelButton1, &QPushButton::clicked, this, &Invoice::BevelButton1_Pressed);
    connect(BevelButton2, &QPushButton::clicked, this, &Invoice::BevelButton2_Pressed);
    connect(BevelButton3, &QPushButton::clicked, this, &Invoice::BevelButton3_Pressed);
    connect(CheckBox1, &QCheckBox::toggled, this, &Invoice::CheckBox1_ValueChanged);
    // Post and Print depend on customer, date and reference alike, so all three fields share one
    // handler.
    connect(Customer, &QLineEdit::textChanged, this, &Invoice::Customer_TextChanged);
    connect(DateField, &QLineEdit::textChanged, this, &Invoice::Customer_TextChanged);
    connect(Reference, &QLineEdit::textChanged, this, &Invoice::Customer_TextChanged);
    connect(DeleteButton, &QPushButton::clicked, this, &Invoice::DeleteButton_Pressed);
    // The signal carries only the row; the tick box column, Tx, is added here.
    connect(Entry->model(), &ListModel::checkToggled, this,
            [this](int row) { Entry_CellAction(row, InvoiceItemList::Tx); });
    // The selection model is replaced if the list is ever given another model, and this connection
    // would be lost with it.
    connect(Entry->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Entry_SelectionChanged(Entry->listIndex()); });
    connect(Entry, &ListBox::doublePressed, this, &Invoice::Entry_DoublePressed);
    connect(ImageViewer1, &LogoView::fileDropped, this, &Invoice::ImageViewer1_DropObject);
    connect(JobBtn, &QPushButton::clicked, this, &Invoice::JobBtn_Pressed);
    connect(PostButton, &QPushButton::clicked, this, &Invoice::PostButton_Pressed);
    connect(Prices, &QPushButton::clicked, this, &Invoice::Prices_Pressed);
    // clicked carries a bool of its own, the checked state; connected directly, it would arrive as
    // altDown. The lambda drops it and asks for the keys held at this moment.
    connect(PrintButton, &QPushButton::clicked, this, [this] {
        // Alt with a mouse click is taken by window managers; Ctrl does the same.
        const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
        // Either key alone is enough, as testAnyFlags needs just one of the two.
        PrintButton_Pressed(mods.testAnyFlags(Qt::AltModifier | Qt::ControlModifier));
    });
    connect(TimerButton, &QPushButton::clicked, this, &Invoice::TimerButton_Pressed);
}
