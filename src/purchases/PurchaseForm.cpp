/*
 * Builds the purchase window and its item list, and wires their signals to the handlers. Controls
 * are placed at fixed positions on a design-sized surface and then tied to its edges, so the list
 * takes up the extra room when the window grows. The constructor creates the controls first and
 * runs the opening steps afterwards, since those steps use the controls directly. The list fits
 * its columns again after changes to its rows or font, gathering a burst of changes into one pass.
 */
#include "purchases/Purchase.h"

#include "accounts/Chart.h"
#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/EntryPlacement.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "purchases/PurchAccts.h"
#include "purchases/PurchEntry.h"
#include "ui/ColumnFit.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {
// The size all rectangles below are laid out for. The content widget, the edge anchors and
// setUpDocument must get the same value, or the controls would be anchored from the wrong starting
// distances.
const QSize kDesign(700, 460);

// The factor applies to the font the widget has now, so a second call shrinks it again: 10 pt
// becomes 8.5, then 7.225. The font must be sized in points, because pointSizeF() is -1 for one
// sized in pixels.
void setSmall(QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    w->setFont(f);
}

} // namespace

// ------------------------------------------------------------------ the item list

PurchaseItemList::PurchaseItemList(QWidget* parent) : DocumentItemList(QStringLiteral("Debit"), parent) {
    setItemDelegate(new ItemRowDelegate(this, Acct, true));
    // Only at the largest text sizes do the columns outgrow the list; then it scrolls
    // sideways rather than push the amounts off it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(true);
    // Row order is the order of the lines, so headings do not react and sorting is off.
    // Purchase::isTaxable and PurchEntry both take the last row as the one just added, which
    // sorting would upset.
    horizontalHeader()->setSectionsClickable(false);
    setSortingEnabled(false);
    // The columns follow their contents, measured once the rows have settled.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model(), signal, this, &PurchaseItemList::scheduleColumnShares);
    // dataChanged and modelReset have parameter lists unlike those of the row signals, so they
    // cannot share the loop's pointer type and are connected one by one.
    connect(model(), &QAbstractItemModel::dataChanged, this, &PurchaseItemList::scheduleColumnShares);
    connect(model(), &QAbstractItemModel::modelReset, this, &PurchaseItemList::scheduleColumnShares);
}

// Gathers many changes into one fit. Adding a line inserts a row and then writes its cells one
// after another; the first signal starts a zero timer, the rest return at the flag, and the
// columns are measured once when the event loop runs again.
void PurchaseItemList::scheduleColumnShares() {
    if (m_sharesPending) return;
    m_sharesPending = true;
    // Passing the list as context drops the call if the list is destroyed first. The flag is
    // cleared before the fit, so a change that happens during it can schedule another.
    QTimer::singleShot(0, this, [this] {
        m_sharesPending = false;
        applyColumnShares();
    });
}

void PurchaseItemList::changeEvent(QEvent* event) {
    ListBox::changeEvent(event);
    // Cell texts take a different width in a new font although no data changed, so the model's
    // signals would not report it.
    if (event->type() == QEvent::FontChange) scheduleColumnShares();
}

void PurchaseItemList::applyColumnShares() {
    // One share for each of columns 0 to 6, the largest, 35, for Description. Job is column 7 and
    // gets none, as it is not shown.
    fitToTexts({7, 35, 15, 15, 7, 16, 6});
}

// Routes the general request to fit columns to this list's own shares, so both ways in give the
// same widths.
void PurchaseItemList::fitColumns() {
    applyColumnShares();
}

// ------------------------------------------------------------------ the window

Purchase::Purchase() : TradeDocument({QStringLiteral("purchase"), &LedgerWindow::Purchases}) {
    setUpDocument(
        QStringLiteral("Purchase"), QStringLiteral("Purchase"), [this] { buildForm(); }, kDesign, 400,
        [this] { printOrder(); });
    // These three use Entry, SalesTaxBtn and the totals fields without null tests, so buildForm
    // must have run by now.
    Entry_Opening();
    SalesTaxBtn_Opening();
    Event_Opening();
}

void Purchase::buildForm() {
    QWidget* c = content();
    c->installEventFilter(this);
    c->resize(kDesign);
    // Created for the design size before any control is registered; at() below hands each control
    // to it together with the edges that control keeps its distance from.
    auto* anchors = new EdgeAnchors(c, kDesign);
    const Qt::Edges topLeft = Qt::TopEdge | Qt::LeftEdge;
    const Qt::Edges topRight = Qt::TopEdge | Qt::RightEdge;
    const Qt::Edges bottomLeft = Qt::BottomEdge | Qt::LeftEdge;
    auto at = [&](QWidget* w, Qt::Edges edges) {
        anchors->follow(w, edges);
        return w;
    };
    // The label's rectangle is fixed by its right side: captions end beside their figures, and
    // figures of different length line up in a column.
    auto rightLabel = [&](const char* name, QRect r, const QString& text) {
        QLabel* l = form::label(c, name, r, text, false);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    // Header.
    buildHeader(
        {QRect(13, 15, 30, 18), QRect(47, 13, 85, 22), QRect(136, 13, 28, 22), QRect(164, 13, 135, 22)});
    // buildHeader has just created these four; they cannot be anchored before it runs.
    for (QWidget* w : std::initializer_list<QWidget*>{CalBtn, DateField, StaticText4, Reference})
        at(w, topLeft);
    StaticText14 =
        form::label(c, "StaticText14", QRect(308, 13, 58, 22), QStringLiteral("Supplier:"), false, 10);
    // Tied to the right edge, unlike the date and reference, so a wider window opens a gap in the
    // middle of the header instead of moving the supplier away from the side.
    at(StaticText14, topRight);
    Customer = form::field(c, "Customer", QRect(367, 13, 295, 22));
    at(Customer, topRight);

    // The item list.
    Entry = new PurchaseItemList(c);
    // Two pointers to one list: m_itemList is the handle of the shared document code, while Entry
    // keeps the exact type with the purchase columns. The content widget owns the list as its
    // parent.
    m_itemList = Entry;
    // The list spans the full design width of 700 and ends at 45 + 204 = 249, just above the
    // buttons at 258. Anchored to all four edges, it absorbs the change in both directions when
    // the window is resized.
    Entry->setGeometry(0, 45, 700, 204);
    at(Entry, Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge);

    // Below the list, left.
    BevelButton1 = form::bevel(c, "BevelButton1", QRect(13, 258, 22, 22), QString(), Plus(),
                               QStringLiteral("Add new invoice item"));
    BevelButton2 = form::bevel(c, "BevelButton2", QRect(40, 258, 22, 22), QString(), remove(),
                               QStringLiteral("Remove selected invoice item"));
    // Removing needs a selected line, and a new list has none. The Edit button starts disabled for
    // the same reason.
    BevelButton2->setEnabled(false);
    BevelButton2->setFocusPolicy(Qt::TabFocus);
    BevelButton3 = form::bevel(c, "BevelButton3", QRect(68, 258, 32, 22), QStringLiteral("Edit"), nullptr,
                               QStringLiteral("Edit selected invoice item"));
    BevelButton3->setEnabled(false);
    ImageViewer1 = new LogoView(c);
    ImageViewer1->setGeometry(23, 292, 128, 128);
    connect(ImageViewer1, &LogoView::fileDropped, this, &Purchase::ImageViewer1_DropObject);
    JobBtn = form::bevel(c, "JobBtn", QRect(159, 294, 30, 18), QStringLiteral("Job"), nullptr,
                         QStringLiteral("Choose Job"));
    JobRef = form::field(c, "JobRef", QRect(194, 292, 60, 22));
    CheckBox1 = form::checkBox(c, "CheckBox1", QRect(163, 382, 70, 20), QStringLiteral("Mail:"));
    AddressField = form::addressField(c, QRect(239, 375, 186, 35), Qt::ScrollBarAsNeeded);
    AcctsButton = form::bevel(c, "AcctsButton", QRect(15, 438, 60, 18), QStringLiteral("Accounts"), nullptr,
                              QStringLiteral("Set journal accounts"));
    Prices = form::bevel(c, "Prices", QRect(87, 438, 60, 18), QStringLiteral("Price List"), nullptr,
                         QStringLiteral("Choose items from inventory"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{BevelButton1, BevelButton2, BevelButton3, ImageViewer1, JobBtn,
                                         JobRef, CheckBox1, AddressField, AcctsButton, Prices})
        at(w, bottomLeft);

    // Below the list, right: the totals.
    ItemCount = rightLabel("ItemCount", QRect(379, 258, 100, 22), QString());
    StaticText8 = rightLabel("StaticText8", QRect(479, 258, 96, 22), QStringLiteral("Total Purchase:"));
    // Worked figures are labels, so the user cannot type over them; workTotals fills them. The
    // editable ones in this block are Discount, SalesDiscount and Paid.
    TotalSale = rightLabel("TotalSale", QRect(577, 258, 100, 22), QString());
    StaticText6 = rightLabel("StaticText6", QRect(340, 282, 137, 22), QStringLiteral("Purchases Discount:"));
    Discount = form::field(c, "Discount", QRect(479, 282, 62, 22));
    StaticText9 = form::label(c, "StaticText9", QRect(543, 282, 15, 22), QStringLiteral("%"), false);
    // The discount as an amount, beside the percentage in Discount. Purchase::discountFromAmount
    // converts an amount into the percentage.
    SalesDiscount = form::field(c, "SalesDiscount", QRect(577, 282, 100, 22));
    StaticText13 = rightLabel("StaticText13", QRect(252, 308, 130, 22), QStringLiteral("Taxable Purchases:"));
    TaxableSale = rightLabel("TaxableSale", QRect(384, 308, 95, 22), QString());
    StaticText10 = rightLabel("StaticText10", QRect(479, 308, 96, 22), QStringLiteral("Net Purchase:"));
    NetSale = rightLabel("NetSale", QRect(577, 308, 100, 22), QString());
    SalesTaxBtn = form::bevel(c, "SalesTaxBtn", QRect(252, 333, 115, 22), QStringLiteral("Sales Tax Rates"));
    // The tax rate's name the user typed may be longer than its place: it ends in an
    // ellipsis, whole in its tooltip.
    StaticText16 =
        form::elidingLabel(c, "StaticText16", QRect(369, 333, 108, 22), QStringLiteral("Purchases Tax:"));
    StaticText16->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label too: the rate changes through the tax menu, through the defaults at opening or
    // through a reopened purchase, not by typing.
    Tax = rightLabel("Tax", QRect(479, 333, 62, 22), QString());
    StaticText15 = form::label(c, "StaticText15", QRect(543, 333, 15, 22), QStringLiteral("%"), false);
    SalesTax = rightLabel("SalesTax", QRect(577, 333, 100, 22), QString());
    StaticText11 = rightLabel("StaticText11", QRect(460, 357, 115, 22), QStringLiteral("Amount Paid:"));
    Paid = form::field(c, "Paid", QRect(577, 357, 100, 22));
    StaticText12 = rightLabel("StaticText12", QRect(460, 383, 115, 22), QStringLiteral("Balance Due:"));
    Balance = rightLabel("Balance", QRect(577, 383, 100, 22), QString());
    // DeleteButton, PrintButton and PostButton are not created by name in this method, yet
    // setSmall and the connections below use them, so this call has to come first.
    documents::commandButtons(*this, c, QRect(473, 438, 60, 18), QStringLiteral("Print entry"));
    // The totals controls were not passed to at(), so their anchoring happens here, once all of
    // them exist.
    documents::anchorTotals(anchors, *this, *this);

    {
        QFont f = JobBtn->font();
        f.setPointSize(10);
        JobBtn->setFont(f);
    }
    // Each widget may appear just once in this list, because setSmall works from the current size
    // and would shrink a repeated one twice.
    for (QWidget* w : std::initializer_list<QWidget*>{
             AcctsButton, Prices, DeleteButton, PrintButton, PostButton, BevelButton3, SalesTaxBtn,
             StaticText8, StaticText6, StaticText13, StaticText10, StaticText16, StaticText11, StaticText12})
        setSmall(w);
    for (QLineEdit* f : {Discount, SalesDiscount, Paid})
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each field's own palette is copied and two roles replaced: the window's background shows
    // through, and the text stays black whatever the platform's colours are.
    for (QLineEdit* f : {DateField, Customer, JobRef, Discount, SalesDiscount, Paid}) {
        QPalette p = f->palette();
        p.setColor(QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Text, Qt::black);
        f->setPalette(p);
    }

    // The chain runs from the header through the totals and the address to the item list, which
    // comes last. As each call builds on the one before, a new field has to be inserted between
    // two neighbours.
    setTabOrder(DateField, Reference);
    setTabOrder(Reference, Customer);
    setTabOrder(Customer, Discount);
    setTabOrder(Discount, SalesDiscount);
    setTabOrder(SalesDiscount, Paid);
    setTabOrder(Paid, JobRef);
    setTabOrder(JobRef, CheckBox1);
    setTabOrder(CheckBox1, AddressField);
    setTabOrder(AddressField, Entry);

    JobRef->installEventFilter(this);
    // Called after the totals fields have been created, since it is their input that has to be
    // watched.
    watchTotals(true);
    // These are the three texts Purchase::checkForBlanks tests. Its remaining condition, at least
    // one line in the list, gives no text signal and is checked again when a line is added or the
    // window is activated.
    for (QLineEdit* f : {Customer, DateField, Reference})
        connect(f, &QLineEdit::textChanged, this, &Purchase::Customer_TextChanged);
    connect(JobBtn, &QPushButton::clicked, this, &Purchase::JobBtn_Pressed);
    connect(AcctsButton, &QPushButton::clicked, this, &Purchase::AcctsButton_Pressed);
    connect(Prices, &QPushButton::clicked, this, &Purchase::Prices_Pressed);
    connect(DeleteButton, &QPushButton::clicked, this, &Purchase::DeleteButton_Pressed);
    connect(PrintButton, &QPushButton::clicked, this, &Purchase::PrintButton_Pressed);
    connect(PostButton, &QPushButton::clicked, this, &Purchase::PostButton_Pressed);
    connect(BevelButton1, &QPushButton::clicked, this, &Purchase::BevelButton1_Pressed);
    connect(BevelButton2, &QPushButton::clicked, this, &Purchase::BevelButton2_Pressed);
    connect(BevelButton3, &QPushButton::clicked, this, &Purchase::BevelButton3_Pressed);
    connect(CheckBox1, &QCheckBox::toggled, this, &Purchase::CheckBox1_ValueChanged);
    connect(Entry, &ListBox::doublePressed, this, &Purchase::Entry_DoublePressed);
    connect(Entry, &ListBox::dragRow, this, &Purchase::Entry_DragRow);
    // The handler wants a row number, not Qt's selection ranges, so the lambda asks the list for
    // its current index. The connection belongs to this selection model: giving the list another
    // model would replace it and silence the handler.
    connect(Entry->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Entry_SelectionChanged(Entry->listIndex()); });
    // The signal reports a row alone, so the column is supplied here. Entry_CellAction updates the
    // chart for the Tx column and no other.
    connect(Entry->model(), &ListModel::checkToggled, this,
            [this](int row) { Entry_CellAction(row, PurchaseItemList::Tx); });
}
