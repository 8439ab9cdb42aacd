/*
 * Lays out the folio window and connects its controls to the handlers. Widgets are placed by fixed
 * rectangles for one design size and tied to window edges, so that the line list takes up the
 * extra room when the window grows. Shared helpers supply the header, the timer and the command
 * buttons, and later steps use those widgets, so the helpers have to run first. The signals are
 * connected last, after the starting values are in, and they separate what the user changes from
 * what the program fills in.
 */
#include "folios/Folio.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Journal.h"
#include "book/Money.h"
#include "book/Text.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "folios/FolioList.h"
#include "folios/JobWindow.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/invoice/Invoice.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/LogoView.h"
#include "ui/UpDownArrows.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

using namespace entry;

namespace {
// The rectangles in buildForm are written for this size, and EdgeAnchors is given it as the
// starting point. Changing it means moving the widgets too.
const QSize DesignSize(700, 460);

// Scales the font the widget has now, so 10 points become 8.5. A second call on the same widget
// would shrink it again.
void smallCaption(QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    w->setFont(f);
}

} // namespace

void Folio::buildForm() {
    QWidget* c = content();
    c->installEventFilter(this);
    auto* anchors = new EdgeAnchors(c, DesignSize);
    const Qt::Edges topLeft = Qt::TopEdge | Qt::LeftEdge;
    const Qt::Edges bottomLeft = Qt::BottomEdge | Qt::LeftEdge;
    auto at = [&](QWidget* w, Qt::Edges edges) { anchors->follow(w, edges); };
    // Sets a fixed point size, so unlike smallCaption it gives the same result however often it is
    // applied.
    auto sized = [](QWidget* w, int points) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    };
    auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };

    // Has to come before the anchoring loop below, which uses the date button, date field and
    // reference that this method does not create itself.
    buildHeader(
        {QRect(13, 13, 36, 22), QRect(53, 13, 85, 22), QRect(142, 13, 28, 22), QRect(170, 13, 119, 22)});
    StaticText14 =
        form::label(c, "StaticText14", QRect(300, 13, 64, 22), QStringLiteral("Customer:"), false, 10);
    Customer = form::field(c, "Customer", QRect(367, 13, 295, 22));
    // The caption ends where the customer's field begins, however wide its text is.
    {
        // The right edge stays at 364, 3 pixels before the field at 367, and the caption grows to
        // the left. Text 70 pixels wide needs 76, so the caption starts at 288.
        const int needed = StaticText14->fontMetrics().horizontalAdvance(StaticText14->text()) + 6;
        StaticText14->setGeometry(364 - needed, 13, needed, 22);
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{CalBtn, DateField, StaticText4, Reference, StaticText14})
        at(w, topLeft);
    at(Customer, topLeft | Qt::RightEdge);
    UpDownArrows1 = documents::textSizeArrows(c);

    Entry = new FolioList(c);
    // Both pointers name the same widget; replacing the list means setting both.
    m_itemList = Entry;
    Entry->setGeometry(0, 48, 700, 204);
    // Tied to all four edges, the list takes the extra width and height, while the controls below
    // it keep their distance from the bottom edge.
    at(Entry, Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    BevelButton1 = form::bevel(c, "BevelButton1", QRect(13, 259, 22, 22), QString(), Plus(),
                               QStringLiteral("Add new invoice item"));
    BevelButton2 = form::bevel(c, "BevelButton2", QRect(40, 259, 22, 22), QString(), remove(),
                               QStringLiteral("Remove selected invoice item"));
    // Nothing is selected in a new list, so Remove starts disabled, as Edit does below.
    BevelButton2->setEnabled(false);
    BevelButton3 = form::bevel(c, "BevelButton3", QRect(68, 259, 36, 22), QStringLiteral("Edit"), nullptr,
                               QStringLiteral("Edit selected invoice item"));
    BevelButton3->setEnabled(false);
    StaticText1 =
        form::label(c, "StaticText1", QRect(140, 259, 74, 20), QStringLiteral("Calculate:"), false, 11);
    right(StaticText1);
    Filter = form::comboBox(c, "Filter", QRect(220, 259, 150, 22));
    sized(Filter, 11);
    const QStringList kinds = folioKindRows();
    // A separator takes up a row of its own in the box. As kind() is the row of Filter, separators
    // count: in a list of one kind, "-" and another kind, the second kind is row 2. Reordering
    // these rows changes what a stored or compared kind means.
    for (const QString& k : kinds) {
        if (k == u"-")
            Filter->insertSeparator(Filter->count());
        else
            Filter->addItem(k);
    }
    // Filter is not connected yet, so this choice does not run Filter_SelectionChanged while the
    // totals are still unbuilt.
    Filter->setCurrentIndex(0);
    JobBtn = form::bevel(c, "JobBtn", QRect(158, 294, 34, 20), QStringLiteral("Job"), nullptr,
                         QStringLiteral("Choose Job"));
    sized(JobBtn, 10);
    JobRef = form::field(c, "JobRef", QRect(196, 292, 60, 22));
    ImageWell1 = form::label(c, "ImageWell1", QRect(23, 292, 128, 128), QString(), false);
    ImageWell1->setToolTip(QStringLiteral("Drop Logo Image"));
    ImageWell1->setAlignment(Qt::AlignCenter);
    CheckBox1 = form::checkBox(c, "CheckBox1", QRect(163, 383, 58, 20), QStringLiteral("Mail:"));
    AddressField = form::addressField(c, QRect(225, 372, 200, 50), Qt::ScrollBarAsNeeded);
    AcctsButton = form::bevel(c, "AcctsButton", QRect(15, 436, 64, 20), QStringLiteral("Accounts"), nullptr,
                              QStringLiteral("Set journal accounts"));
    Prices = form::bevel(c, "Prices", QRect(85, 436, 70, 20), QStringLiteral("Price List"), nullptr,
                         QStringLiteral("Choose items from inventory"));
    // Must precede the loop below, which anchors the timer's button, progress wheel and time
    // field.
    buildTimer(c, QRect(163, 436, 68, 20), QRect(237, 439, 20, 16), QRect(263, 437, 150, 20));
    for (QWidget* w : std::initializer_list<QWidget*>{
             BevelButton1, BevelButton2, BevelButton3, StaticText1, Filter, JobBtn, JobRef, ImageWell1,
             CheckBox1, AddressField, AcctsButton, Prices, TimerButton, ProgressWheel1, TimeField})
        at(w, bottomLeft);

    ItemCount = form::label(c, "ItemCount", QRect(376, 259, 66, 20), QString(), false);
    right(ItemCount);
    StaticText8 =
        form::label(c, "StaticText8", QRect(448, 259, 123, 20), QStringLiteral("Total Estimate:"), false);
    TotalSale = form::label(c, "TotalSale", QRect(577, 259, 100, 20), QString(), false);
    StaticText6 =
        form::label(c, "StaticText6", QRect(369, 284, 115, 20), QStringLiteral("Sales Discount:"), false);
    // The discount can be typed as a percentage here or as an amount in SalesDiscount. The other
    // visible totals are labels and take no typing.
    Discount = form::field(c, "Discount", QRect(491, 283, 50, 22));
    Discount->setAlignment(Qt::AlignRight);
    StaticText9 = form::label(c, "StaticText9", QRect(547, 284, 15, 20), QStringLiteral("%"), false);
    SalesDiscount = form::field(c, "SalesDiscount", QRect(577, 283, 100, 22));
    SalesDiscount->setAlignment(Qt::AlignRight);
    StaticText13 =
        form::label(c, "StaticText13", QRect(281, 309, 92, 20), QStringLiteral("Taxable Sales:"), false);
    TaxableSale = form::label(c, "TaxableSale", QRect(375, 309, 84, 20), QString(), false);
    StaticText10 =
        form::label(c, "StaticText10", QRect(461, 309, 110, 20), QStringLiteral("Net Estimate:"), false);
    NetSale = form::label(c, "NetSale", QRect(577, 309, 100, 20), QString(), false);
    SalesTaxBtn = form::bevel(c, "SalesTaxBtn", QRect(263, 334, 115, 22), QStringLiteral("Sales Tax Rates"));
    StaticText16 =
        form::elidingLabel(c, "StaticText16", QRect(381, 334, 104, 20), QStringLiteral("Sales Tax:"));
    Tax = form::label(c, "Tax", QRect(491, 334, 50, 20), QString(), false);
    StaticText15 = form::label(c, "StaticText15", QRect(547, 334, 15, 20), QStringLiteral("%"), false);
    SalesTax = form::label(c, "SalesTax", QRect(577, 334, 100, 20), QString(), false);
    StaticText11 =
        form::label(c, "StaticText11", QRect(461, 359, 110, 20), QStringLiteral("Amount Paid:"), false);
    StaticText11->hide();
    // Created although it stays hidden, because code further down, such as the black on white
    // loop, uses the pointer.
    Paid = form::field(c, "Paid", QRect(577, 358, 100, 22));
    Paid->setAlignment(Qt::AlignRight);
    Paid->hide();
    StaticText12 =
        form::label(c, "StaticText12", QRect(461, 384, 110, 20), QStringLiteral("Final Estimate:"), false);
    Balance = form::label(c, "Balance", QRect(577, 384, 100, 20), QString(), false);
    // Run before the caption and focus loops, which use the Delete, Print and Post buttons that
    // are not created elsewhere in this method.
    documents::commandButtons(*this, c, QRect(471, 436, 64, 20),
                              QStringLiteral("Invoice selected folio items"), true);
    for (QLabel* l : {StaticText8, TotalSale, StaticText6, StaticText13, TaxableSale, StaticText10, NetSale,
                      StaticText16, Tax, SalesTax, StaticText11, StaticText12, Balance})
        right(l);
    // Each widget is listed once, since the scaling adds up. Amounts such as TotalSale and Balance
    // are left out and keep their full size.
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText8, StaticText6, StaticText13, TaxableSale,
                                                      StaticText10, StaticText16, StaticText11, StaticText12,
                                                      AcctsButton, Prices, TimerButton, TimeField,
                                                      SalesTaxBtn, DeleteButton, PrintButton, PostButton})
        smallCaption(w);
    documents::anchorTotals(anchors, *this, *this);
    // Clicking one of these leaves the keyboard focus in the field being edited. JobBtn is not
    // among them, as it is a stop in the tab order below.
    for (QWidget* b : std::initializer_list<QWidget*>{CalBtn, BevelButton1, BevelButton2, BevelButton3,
                                                      AcctsButton, Prices, TimerButton, DeleteButton,
                                                      PrintButton, PostButton, SalesTaxBtn})
        b->setFocusPolicy(Qt::NoFocus);
    // Fields and labels draw black on white whatever the appearance.
    for (QWidget* w : std::initializer_list<QWidget*>{DateField, Reference, Customer, Discount, SalesDiscount,
                                                      JobRef, Paid, AddressField})
        form::blackOnWhite(w);

    setTabOrder(DateField, Reference);
    setTabOrder(Reference, Customer);
    setTabOrder(Customer, Discount);
    setTabOrder(Discount, SalesDiscount);
    setTabOrder(SalesDiscount, AddressField);
    setTabOrder(AddressField, JobBtn);
    setTabOrder(JobBtn, JobRef);

    // textChanged also fires when code sets the text, so the blanks check follows a folio being
    // loaded as well as typing.
    for (QLineEdit* f : {Customer, DateField, Reference})
        connect(f, &QLineEdit::textChanged, this, &Folio::checkForBlanks);
    // textEdited fires for the user's typing but not for setText, so filling the form from a
    // stored folio does not mark it as changed.
    for (QLineEdit* f : {Customer, DateField, Reference, JobRef, Discount, SalesDiscount})
        connect(f, &QLineEdit::textEdited, this, &Folio::markChanged);
    connect(AddressField, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no signal for typing alone, so keyboard focus tells the user's edits
        // from an address filled in by code.
        if (AddressField->hasFocus()) markChanged();
    });
    // The filter sees the events of these fields before they do, so returning true from
    // eventFilter keeps an event from the field.
    for (QWidget* w : std::initializer_list<QWidget*>{Discount, JobRef, Reference})
        w->installEventFilter(this);
    // A folio takes no amount paid: its hidden field is no figure of the form.
    watchTotals(false);
    connect(AcctsButton, &QPushButton::clicked, this, &Folio::AcctsButton_Pressed);
    connect(Prices, &QPushButton::clicked, this, &Folio::Prices_Pressed);
    connect(BevelButton1, &QPushButton::clicked, this, &Folio::BevelButton1_Pressed);
    connect(BevelButton2, &QPushButton::clicked, this, &Folio::BevelButton2_Pressed);
    connect(BevelButton3, &QPushButton::clicked, this, &Folio::BevelButton3_Pressed);
    connect(DeleteButton, &QPushButton::clicked, this, &Folio::DeleteButton_Pressed);
    connect(JobBtn, &QPushButton::clicked, this, &Folio::JobBtn_Pressed);
    connect(TimerButton, &QPushButton::clicked, this, &Folio::TimerButton_Pressed);
    connect(PostButton, &QPushButton::clicked, this, &Folio::PostButton_Pressed);
    connect(PrintButton, &QPushButton::clicked, this, &Folio::PrintButton_Pressed);
    // toggled also fires when code sets the box, so the handler follows every change of state.
    // clicked, on the next line, comes from the user and marks the folio as changed.
    connect(CheckBox1, &QCheckBox::toggled, this, &Folio::CheckBox1_ValueChanged);
    connect(CheckBox1, &QCheckBox::clicked, this, &Folio::markChanged);
    connect(Filter, &QComboBox::currentIndexChanged, this, &Folio::Filter_SelectionChanged);
    connect(Entry, &FolioList::doublePressed, this, &Folio::Entry_DoublePressed);
    connect(Entry, &FolioList::selectionChanged, this, &Folio::Entry_SelectionChanged);
    // Moving lines changes the folio just as editing them does, so a new order counts as unposted
    // work.
    connect(Entry, &FolioList::reordered, this, &Folio::markChanged);
    connect(Entry->lines(), &FolioLinesModel::cellAction, this, &Folio::Entry_CellAction);
    connect(UpDownArrows1, &UpDownArrows::upPressed, this, &Folio::UpDownArrows1_UpPressed);
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, &Folio::UpDownArrows1_DownPressed);
}
