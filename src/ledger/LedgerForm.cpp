// The main window's form: its controls, their places and settings, the edges each
// keeps its distance to, the keyboard order, and the binding of their events.

#include "app/DragPayload.h"
#include "app/Pictures.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalPayloads.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayJournal.h"
#include "ledger/PendingWindows.h"
#include "ui/Canvas.h"
#include "ui/EdgeAnchors.h"
#include "ui/EventHook.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/TreeList.h"
#include "ui/UpDownArrows.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace {
// The rectangles in buildForm are written for a content area of this size, and EdgeAnchors is
// given it as the size they belong to. The two have to change together.
constexpr QSize DesignSize(780, 480);
constexpr Qt::Edges TopLeft = Qt::TopEdge | Qt::LeftEdge;
constexpr Qt::Edges TopRight = Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges BottomLeft = Qt::BottomEdge | Qt::LeftEdge;
constexpr Qt::Edges BottomRight = Qt::BottomEdge | Qt::RightEdge;
constexpr Qt::Edges AllEdges = Qt::TopEdge | Qt::LeftEdge | Qt::BottomEdge | Qt::RightEdge;

// A null `picture` or an empty `tip` is simply left out. The background starts translucent so an
// icon or a dot shows what lies behind it; the balance label turns that off again for itself.
Canvas* makeCanvas(QWidget* parent, const char* name, QRect r, const QIcon* picture,
                   const QString& tip = {}) {
    auto* c = new Canvas(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(r);
    c->setAttribute(Qt::WA_TranslucentBackground);
    c->setAlignment(Qt::AlignCenter);
    if (picture) form::setCanvasPicture(c, picture);
    if (!tip.isEmpty()) c->setToolTip(tip);
    return c;
}

// A count shown in white over its dot.
Canvas* makeCount(QWidget* parent, const char* name, QRect r) {
    // The count starts hidden with "0" in it; for the checks, checksToPrintIndication shows it
    // once something is queued. Text interaction is off so that a press on the digits is a click
    // on the canvas and not a text selection.
    Canvas* c = makeCanvas(parent, name, r, nullptr);
    c->setText(QStringLiteral("0"));
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    c->setPalette(p);
    c->setTextInteractionFlags(Qt::NoTextInteraction);
    c->hide();
    return c;
}

QPushButton* makeBevel(QWidget* parent, const char* name, QRect r, const QString& caption, const QIcon* icon,
                       const QString& tip) {
    QPushButton* b = form::bevel(parent, name, r, caption, icon, tip);
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    b->setFont(f);
    return b;
}

// The form's font sizes are in points of its own coordinates, so in pixels here.
void setFontPixels(QWidget* w, int pixels) {
    QFont f = w->font();
    f.setPixelSize(pixels);
    w->setFont(f);
}

// The settings every journal list shares.
void setUpJournalList(ListBox* list) {
    // The bar is shown even for a short list, so the room for the columns does not change with the
    // number of rows. Fixed columns cannot be dragged wider by the user, though setColumnWidth
    // still works on them.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Only the payroll list has a handler for header clicks. The test goes by the object name, so
    // the list has to carry the name "PayJnl" before it is passed in here.
    list->horizontalHeader()->setSectionsClickable(list->objectName() == u"PayJnl");
    list->horizontalHeader()->setSortIndicatorShown(false);
    list->setShowGrid(true);
    list->setDragEnabled(true);
    list->setDropIndicatorShown(false);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
}

// The row a drop at `pos` of the list's viewport lands before (the row count below
// the last row).
int dropRow(const JnlBox* list, QPoint pos) {
    // `pos` has to be in viewport coordinates, as rowAt and rowViewportPosition are. The middle of
    // a row decides: with row 3 at top 60 and 20 high, y 70 gives 3 (before the row) and y 71
    // gives 4 (after it).
    const int row = list->rowAt(pos.y());
    if (row < 0) return list->rowCount();
    const int top = list->rowViewportPosition(row);
    return pos.y() > top + list->rowHeight(row) / 2 ? row + 1 : row;
}
} // namespace

// Creates the controls, then sets the keyboard order, binds the events and last runs the openings.
// The order matters: the bindings dereference the controls, and the openings may reach any of
// them. m_book has to be set beforehand, because the journal lists are made on its journals.
void LedgerWindow::buildForm() {
    // The window: the content area is the form's 780 x 480; a menu bar inside the
    // window adds its height.
    const int bar = menuBar() && !menuBar()->isNativeMenuBar() ? menuBar()->sizeHint().height() : 0;
    setMinimumSize(720, 360 + bar);
    setMaximumSize(32000, 32000);
    resize(DesignSize.width(), DesignSize.height() + bar);
    setWindowTitle(QStringLiteral("Untitled"));
    // The move uses width() and height(), so it has to follow the resize above. Without a primary
    // screen the window keeps the position it has.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    QWidget* c = content();
    auto* anchors = new EdgeAnchors(c, DesignSize);
    m_formAnchors = anchors;

    // 1-5: the checks and bills icons with their dots and counts.
    Canvas1 =
        makeCanvas(c, "Canvas1", QRect(724, 6, 36, 36), LaserCheck(), QStringLiteral("Checks To Print"));
    anchors->follow(Canvas1, TopRight);
    Canvas5 = makeCanvas(c, "Canvas5", QRect(60, 6, 36, 36), unpaid(), QStringLiteral("Bills"));
    anchors->follow(Canvas5, TopLeft);
    // The dot is a child of Canvas5 and the count a child of the dot, so their rectangles are
    // relative to the parent, both move with the icon without an anchor of their own, and hiding
    // the dot hides the count. TheDot is a child of the content area instead: its (740, 22) is
    // Canvas1's (724, 6) plus the same 16 pixels each way.
    PayDot = makeCanvas(Canvas5, "PayDot", QRect(16, 16, 20, 20), darkdot());
    PayDot->hide();
    Canvas* billsCount = makeCount(PayDot, "BillsToPay", QRect(0, 0, 20, 20));
    BillsToPay = billsCount;
    Canvas* dot = makeCanvas(c, "TheDot", QRect(740, 22, 20, 20), reddot());
    dot->hide();
    TheDot = dot;
    anchors->follow(TheDot, TopRight);

    // 6-14: the journal lists in one place, and the side bar.
    const QRect journalPlace(184, 50, 596, 405);
    Cash = new JnlBox(m_book->Cash, c);
    General = new JnlBox(m_book->General, c);
    BankButton = form::checkBox(c, "BankButton", QRect(730, 457, 25, 20));
    anchors->follow(BankButton, BottomRight);
    auto* sideBar = new TreeList(c);
    SideBar = sideBar;
    SideBar->setObjectName(QStringLiteral("SideBar"));
    SideBar->setGeometry(0, 50, 184, 405);
    SideBar->setColumnCount(2);
    SideBar->setColumnHidden(1, true);
    SideBar->setHeaderHidden(true);
    SideBar->setFrameShape(QFrame::NoFrame);
    SideBar->setSelectionMode(QAbstractItemView::SingleSelection);
    SideBar->setDragEnabled(true);
    // Rows can be dragged out of the side bar, but nothing can be dropped on it.
    SideBar->setDragDropMode(QAbstractItemView::DragOnly);
    SideBar->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SideBar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SideBar->setAttribute(Qt::WA_MacShowFocusRect, false);
    SideBar->setSortingEnabled(false);
    SideBar->setRootIsDecorated(true);
    // Without the right edge the side bar keeps its width when the window widens, and the journal
    // lists, anchored to all four edges, take the extra room.
    anchors->follow(SideBar, Qt::TopEdge | Qt::LeftEdge | Qt::BottomEdge);
    Folios = new JnlBox(m_book->Folios, c);
    Sales = new JnlBox(m_book->Sales, c);
    Retail = new JnlBox(m_book->Retail, c);
    Purchases = new JnlBox(m_book->Purchases, c);
    auto* payJnl = new PayJournalList(m_book->PayJnl, c);
    PayJnl = payJnl;
    // All seven lists lie on the same rectangle, so which one is seen depends on visibility alone.
    // They begin where the side bar ends, at x 184, and 184 + 596 reaches the right edge at 780.
    for (ListBox* list :
         std::initializer_list<ListBox*>{Cash, General, Folios, Sales, Retail, Purchases, PayJnl}) {
        list->setGeometry(journalPlace);
        setUpJournalList(list);
        anchors->follow(list, AllEdges);
    }
    // The style's own minimum section size could be wider than a column is meant to be, so it is
    // lowered before the widths are set.
    PayJnl->horizontalHeader()->setMinimumSectionSize(1);
    const QList<int> payWidths = PayJournalList::columnWidths();
    for (int col = 0; col < payWidths.size(); ++col)
        PayJnl->setColumnWidth(col, payWidths.at(col));

    // 15-21: the bottom strip's buttons and the save and open icons.
    BevelButton1 =
        makeBevel(c, "BevelButton1", QRect(12, 458, 20, 18), {}, Plus(), QStringLiteral("Add Query"));
    BevelButton1->hide();
    BevelButton2 = makeBevel(c, "BevelButton2", QRect(188, 458, 20, 18), {}, Plus(),
                             QStringLiteral("Add new transaction"));
    BevelButton3 =
        makeBevel(c, "BevelButton3", QRect(38, 458, 20, 18), {}, remove(), QStringLiteral("Remove Query"));
    BevelButton3->hide();
    // Canvas6 and Canvas9 have the same rectangle; as the later sibling, Canvas9 lies on top while
    // both are visible. The local pointers are kept for the mouse handlers set further down.
    Canvas* save = makeCanvas(c, "Canvas6", QRect(12, 6, 36, 36), saveme(), QStringLiteral("Save"));
    Canvas6 = save;
    Canvas* open = makeCanvas(c, "Canvas9", QRect(12, 6, 36, 36), saved(), QStringLiteral("Open..."));
    Canvas9 = open;
    ChartBtn = makeBevel(c, "ChartBtn", QRect(64, 458, 65, 18), QStringLiteral("Accounts"), nullptr,
                         QStringLiteral("Chart of Accounts"));
    EditBtn = makeBevel(c, "EditBtn", QRect(214, 458, 36, 18), QStringLiteral("Edit"), nullptr,
                        QStringLiteral("Edit selected transaction"));
    EditBtn->setEnabled(false);
    // A click on one of these buttons does not take the focus, so it stays in the list or the
    // search field. With click focus, pressing a button while typing a search would also run
    // SearchText_FocusLost.
    for (QPushButton* b : {BevelButton1, BevelButton2, BevelButton3, EditBtn})
        b->setFocusPolicy(Qt::TabFocus);
    for (QWidget* w :
         std::initializer_list<QWidget*>{BevelButton1, BevelButton2, BevelButton3, ChartBtn, EditBtn})
        anchors->follow(w, BottomLeft);
    anchors->follow(Canvas6, TopLeft);
    anchors->follow(Canvas9, TopLeft);

    // 22-27: the journal's name, the font arrows, the balance, the search field, the
    // wheel and the checks count.
    JournalText = form::label(c, "JournalText", QRect(184, 6, 260, 36), QString(), false);
    setFontPixels(JournalText, 18);
    anchors->follow(JournalText, TopLeft);
    UpDownArrows1 = new UpDownArrows(c);
    UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setGeometry(700, 13, 13, 23);
    anchors->follow(UpDownArrows1, TopRight);
    // The x is worked out from the right: whatever BalanceLeastWidth is, the label ends at 722, 8
    // pixels short of BankButton at 730.
    Canvas* balance =
        makeCanvas(c, "CashBalance", QRect(722 - BalanceLeastWidth, 457, BalanceLeastWidth, 20), nullptr);
    balance->setAttribute(Qt::WA_TranslucentBackground, false);
    // The Show hook at the end of buildForm compares with this very text to learn whether a
    // balance has been set, so the two literals have to stay the same.
    balance->setText(QStringLiteral("Hello"));
    balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    balance->setTextInteractionFlags(Qt::NoTextInteraction);
    setFontPixels(balance, 13);
    CashBalance = balance;
    anchors->follow(CashBalance, BottomRight);
    // The room beside the balance changes as the window's width and the side bar's do.
    for (QWidget* w : std::initializer_list<QWidget*>{CashBalance, EditBtn})
        new EventHook(w, [this](QObject*, QEvent* e) {
            // The hook only watches: returning false lets the event go on to the widget itself.
            if (e->type() == QEvent::Move) fitBalance();
            return false;
        });
    SearchText = form::field(c, "SearchText", QRect(507, 9, 180, 25));
    SearchText->setPlaceholderText(QStringLiteral("Search for..."));
    SearchText->setToolTip(QStringLiteral("Search"));
    SearchText->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The search field follows the arrows and the journal's name (placeSearchField).
    for (QWidget* beside : std::initializer_list<QWidget*>{UpDownArrows1, JournalText})
        new EventHook(beside, [this](QObject*, QEvent* e) {
            if (e->type() == QEvent::Move || e->type() == QEvent::Resize) placeSearchField();
            return false;
        });
    UpdateWheel = new QProgressBar(c);
    UpdateWheel->setObjectName(QStringLiteral("UpdateWheel"));
    UpdateWheel->setGeometry(154, 459, 16, 16);
    // A range of 0 to 0 makes a QProgressBar a busy indicator that shows no particular progress.
    UpdateWheel->setRange(0, 0);
    UpdateWheel->setTextVisible(false);
    UpdateWheel->hide();
    anchors->follow(UpdateWheel, BottomLeft);
    // The count has the same rectangle as TheDot and is created after it, so it is drawn over the
    // dot. They are siblings, which is why each is anchored, shown and hidden separately.
    Canvas* checksCount = makeCount(c, "ChecksToPrint", QRect(740, 22, 20, 20));
    ChecksToPrint = checksCount;
    anchors->follow(ChecksToPrint, TopRight);

    // Keyboard order.
    QWidget* previous = nullptr;
    // Each control is chained to the one before it; the first has none. Tab passes over hidden
    // controls, so the lists that are not shown can stay in the chain.
    for (QWidget* w : std::initializer_list<QWidget*>{Cash, General, Sales, Retail, Purchases, Folios,
                                                      SideBar, PayJnl, BevelButton1, BevelButton2,
                                                      BevelButton3, BankButton, EditBtn, SearchText}) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    }

    // ------------------------------------------------------------ event binding
    Canvas1->DragEnter = [this](const QMimeData* d) { return Canvas1_DragEnter(d); };
    Canvas1->DragExit = [this] { Canvas1_DragExit(); };
    Canvas1->DropObject = [this](const QMimeData* d) { Canvas1_DropObject(d); };
    Canvas1->MouseDown = [this](QPoint) { return Canvas1_MouseDown(); };
    Canvas1->MouseUp = [this](QPoint) { Canvas1_MouseUp(); };

    Canvas5->MouseUp = [this](QPoint) { Canvas5_MouseUp(Canvas5); };
    Canvas5->MouseDown = [this](QPoint) { return Canvas5_MouseDown(); };
    Canvas5->DropObject = [this](const QMimeData* d) { Canvas5_DropObject(d); };
    Canvas5->DragExit = [this] { Canvas5_DragExit(); };
    Canvas5->DragEnter = [this](const QMimeData* d) { return Canvas5_DragEnter(d); };

    // The count fills its dot, so a click there never reaches the icon underneath. It is sent to
    // the icon's own handler, and the argument tells which of the two was clicked.
    billsCount->MouseUp = [this](QPoint) { Canvas5_MouseUp(BillsToPay); };
    billsCount->MouseDown = [this](QPoint) { return BillsToPay_MouseDown(); };

    // The handler receives the list as well as the row, so one handler can serve several journals.
    // The column is fixed at JnlBox::Jnl, since the signal names only a row. The inner lambda
    // copies `list` and `handler` because it outlives this function.
    auto bindCellAction = [this](JnlBox* list, void (LedgerWindow::*handler)(JnlBox*, int, int)) {
        connect(list->model(), &ListModel::checkToggled, this,
                [this, list, handler](int row) { (this->*handler)(list, row, JnlBox::Jnl); });
    };
    // A double-click acts on the row double-clicked: Ctrl with the first click of the
    // pair may have taken that row's selection away again.
    auto bindDoublePressed = [this](JnlBox* list, void (LedgerWindow::*handler)(JnlBox*)) {
        connect(list, &ListBox::doublePressed, this, [this, list, handler](int row) {
            // The handler is given only the list, not the row, so the row has to be the selected
            // one before it is called. It is not selected again when it already is.
            if (list->listIndex() != row) list->setListIndex(row);
            (this->*handler)(list);
        });
    };
    auto bindDragRow = [this](JnlBox* list, bool (LedgerWindow::*handler)(JnlBox*, int)) {
        connect(list, &JnlBox::dragRow, this,
                [this, list, handler](int row) { (this->*handler)(list, row); });
    };

    bindCellAction(Cash, &LedgerWindow::Cash_CellAction);
    bindDoublePressed(Cash, &LedgerWindow::Cash_DoublePressed);
    bindDragRow(Cash, &LedgerWindow::Cash_DragRow);
    // Only Cash lets its rows be moved by dragging: a row of its own dropped on it is
    // moved there rather than handed to the list's drop.
    new EventHook(Cash->viewport(), [this](QObject*, QEvent* e) {
        if (e->type() != QEvent::Drop) return false;
        auto* drop = static_cast<QDropEvent*>(e);
        // source() is the widget the drag began in, and null for a drag from another program. Rows
        // of the other lists therefore go on to the list's ordinary drop handling.
        if (drop->source() != Cash || !hasDragPayload(drop->mimeData())) return false;
        const int from = Cash->listIndex();
        // The row being moved is the selected one, as the drop does not name it. The target counts
        // rows as they stand before the move: dragging row 2 onto the lower half of row 5 passes 2
        // and 6. With no row selected nothing moves, but the drop is still consumed.
        if (from >= 0) Cash_DragReorderRows(Cash, from, dropRow(Cash, drop->position().toPoint()));
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        return true;
    });

    bindDragRow(General, &LedgerWindow::General_DragRow);
    bindDoublePressed(General, &LedgerWindow::General_DoublePressed);
    // Cash_CellAction works on the list it is given, so General, Sales, Retail and Purchases use
    // it too; Folios has a handler of its own.
    bindCellAction(General, &LedgerWindow::Cash_CellAction);

    connect(BankButton, &QCheckBox::toggled, this, [this] { BankButton_ValueChanged(); });

    connect(SideBar, &QTreeWidget::itemSelectionChanged, this, [this] { SideBar_SelectionChanged(); });
    connect(SideBar, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* row) { SideBar_RowExpanded(row); });
    connect(SideBar, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* row) { SideBar_RowCollapsed(row); });
    connect(sideBar, &TreeList::dragRow, this, [this](QTreeWidgetItem* row) {
        // The drag itself starts in the handler when it takes the row.
        SideBar_DragRow(row);
    });
    // The mouse over the side bar: its rows' area and its scroll bar, in the side bar's
    // own coordinates. A claimed press (the resize strip) is kept from the list.
    auto sideBarMouse = [this](QObject* watched, QEvent* e) {
        // The watched widget is either the viewport or the scroll bar, each with its own origin.
        // Both lie inside the side bar, so mapTo brings their points into one coordinate system.
        auto* w = static_cast<QWidget*>(watched);
        switch (e->type()) {
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = w->mapTo(SideBar, m->position().toPoint());
            // The "resizing" property is set by a claimed press and shared by both watched
            // widgets. While it is set, moves go to the resize and are kept from the list, which
            // would otherwise select or drag rows. The pressed widget holds the mouse until the
            // release, so p.x() may lie beyond the side bar.
            if (SideBar->property("resizing").toBool() && (m->buttons() & Qt::LeftButton)) {
                SideBar_MouseDrag(p.x(), p.y());
                return true;
            }
            if (m->buttons() == Qt::NoButton) SideBar_MouseMove(p.x(), p.y());
            return false;
        }
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::LeftButton) return false;
            const QPoint p = w->mapTo(SideBar, m->position().toPoint());
            const bool claimed = SideBar_MouseDown(p.x(), p.y());
            // The property is written on every left press, claimed or not, so an ordinary press
            // also clears a mark left from before.
            SideBar->setProperty("resizing", claimed);
            return claimed;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // The list never saw the claimed press, so the release that ends the resize is kept
            // from it as well.
            if (!SideBar->property("resizing").toBool()) return false;
            if (e->type() == QEvent::MouseButtonRelease) SideBar->setProperty("resizing", false);
            return true;
        default:
            return false;
        }
    };
    for (QWidget* w : std::initializer_list<QWidget*>{SideBar->viewport(), SideBar->verticalScrollBar()}) {
        // Without tracking, moves arrive only while a button is held, and the branch for moves
        // with no button would never run.
        w->setMouseTracking(true);
        new EventHook(w, sideBarMouse);
    }
    new EventHook(SideBar, [this](QObject*, QEvent* e) {
        // However the side bar's width changes (a drag, the window's, the text size), its
        // names take the lines they need.
        if (e->type() == QEvent::Resize) {
            fitSideBarRows();
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // A key the handler claims stops here; for any other the tree does its usual work, such as
        // moving the selection with the arrows.
        return SideBar_KeyDown(k->key(), k->modifiers());
    });
    connect(SideBar, &QTreeWidget::itemDoubleClicked, this, [this] { SideBar_DoublePressed(); });

    bindCellAction(Folios, &LedgerWindow::Folios_CellAction);
    bindDoublePressed(Folios, &LedgerWindow::Folios_DoublePressed);
    bindDragRow(Folios, &LedgerWindow::General_DragRow);

    for (JnlBox* list : {Sales, Retail}) {
        bindCellAction(list, &LedgerWindow::Cash_CellAction);
        bindDoublePressed(list, &LedgerWindow::Sales_DoublePressed);
        bindDragRow(list, &LedgerWindow::General_DragRow);
    }

    bindDragRow(Purchases, &LedgerWindow::General_DragRow);
    bindDoublePressed(Purchases, &LedgerWindow::Purchases_DoublePressed);
    bindCellAction(Purchases, &LedgerWindow::Cash_CellAction);

    connect(PayJnl->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, payJnl](int column) {
        // This has to be a copy, not a reference: it keeps the old order while the sort rearranges
        // the model's rows.
        const QVector<ListRow> before = payJnl->model()->rows();
        if (!PayJnl_ColumnSorted(column)) {
            // The list's own sort: by the column's text, reversed on a second press.
            const Qt::SortOrder order = PayJnl->property("sortedColumn").toInt() == column + 1
                                            ? Qt::DescendingOrder
                                            : Qt::AscendingOrder;
            // The property holds the column plus one, so 0, which an unset property also reads as,
            // means no column. For column 2, the first press finds 0, sorts ascending and stores
            // 3; the second finds 3, sorts descending and stores 0; the third is ascending again.
            PayJnl->setProperty("sortedColumn", order == Qt::AscendingOrder ? column + 1 : 0);
            payJnl->sortByText(column, order);
        }
        // The rows' new order is what the next save writes.
        const QVector<ListRow>& after = payJnl->model()->rows();
        // Only a real change of order marks the book changed: sorting a list that is already in
        // that order leaves it as it was.
        if (!std::equal(before.begin(), before.end(), after.begin(), after.end(),
                        [](const ListRow& a, const ListRow& b) {
                            return a.cells == b.cells && a.checked == b.checked;
                        }))
            setChanged(true);
    });
    connect(payJnl, &PayJournalList::dropObject, this, [this](const QMimeData* d) { PayJnl_DropObject(d); });
    connect(payJnl, &PayJournalList::dragRow, this, [this](int row) { PayJnl_DragRow(row); });
    connect(PayJnl, &ListBox::doublePressed, this, [this](int row) {
        if (PayJnl->listIndex() != row) PayJnl->setListIndex(row);
        PayJnl_DoublePressed();
    });
    // This is the selection model the list has now. Giving the list another model would replace
    // it, and the connection would have to be made again.
    connect(PayJnl->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { PayJnl_SelectionChanged(); });

    // What dragging a row onto the checks-to-print or the bills icon does, by a key on the
    // selected row.
    auto bindRowCommand = [this](ListBox* list, const char* name, const char* caption, const char* key,
                                 QString (*payload)(const ListBox*, int),
                                 void (LedgerWindow::*drop)(const QString&)) {
        QAction* command = list->addRowCommand(QString::fromLatin1(name), QString::fromLatin1(caption),
                                               QKeySequence(QString::fromLatin1(key)));
        connect(command, &QAction::triggered, this, [this, list, payload, drop] {
            // The payload is built when the command is triggered, by the same function a drag's
            // text comes from, so key and drag agree. With no row selected the command does
            // nothing.
            if (const int row = list->listIndex(); row >= 0) (this->*drop)(payload(list, row));
        });
    };
    // Both queue commands call queueForPrinting; the payload's tag, field 9 of a bank row or field
    // 1 of a paycheck, tells the two apart.
    bindRowCommand(Cash, "QueueCheck", "Queue Check to Print", "Ctrl+K", journalRowPayload,
                   &LedgerWindow::queueForPrinting);
    bindRowCommand(PayJnl, "QueuePaycheck", "Queue Paycheck to Print", "Ctrl+K", payrollRowPayload,
                   &LedgerWindow::queueForPrinting);
    bindRowCommand(Purchases, "MakeBill", "Make a Bill to Pay", "Ctrl+B", journalRowPayload,
                   &LedgerWindow::makeBill);

    connect(BevelButton1, &QPushButton::clicked, this, [this] { BevelButton1_Pressed(); });
    connect(BevelButton2, &QPushButton::clicked, this, [this] { BevelButton2_Pressed(); });
    connect(BevelButton3, &QPushButton::clicked, this, [this] { BevelButton3_Pressed(); });

    save->MouseDown = [this](QPoint) { return Canvas6_MouseDown(); };
    save->MouseUp = [this](QPoint) { Canvas6_MouseUp(); };
    open->MouseUp = [this](QPoint) { Canvas9_MouseUp(); };
    open->MouseDown = [this](QPoint) { return BillsToPay_MouseDown(); };

    connect(ChartBtn, &QPushButton::clicked, this, [this] { ChartBtn_Pressed(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtn_Pressed(); });

    connect(UpDownArrows1, &UpDownArrows::upPressed, this, [this] { UpDownArrows1_UpPressed(); });
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, [this] { UpDownArrows1_DownPressed(); });
    connect(UpDownArrows1, &UpDownArrows::mouseEntered, this, [this] { UpDownArrows1_MouseEnter(); });

    // The balance, the open icon and the two counts share one press handler.
    balance->MouseDown = [this](QPoint) { return BillsToPay_MouseDown(); };
    balance->MouseDrag = [this](QPoint) { CashBalance_MouseDrag(); };

    // The search field: keys, losing the focus, and names dropped from the side bar.
    // Text from elsewhere drops into the field as into any text field.
    new EventHook(SearchText, [this](QObject*, QEvent* e) {
        switch (e->type()) {
        case QEvent::KeyPress:
            // The result decides who gets the key: true keeps it from the field, false lets it be
            // typed as usual.
            return SearchText_KeyDown(static_cast<QKeyEvent*>(e)->key());
        case QEvent::FocusOut:
            SearchText_FocusLost();
            // The line edit has to see the event too, to end its own editing state.
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both. The moves are
            // accepted as well as the entry, because otherwise the line edit would judge them by
            // its own rules for text.
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (!hasDragPayload(d->mimeData())) return false;
            d->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            if (!hasDragPayload(d->mimeData())) return false;
            d->acceptProposedAction();
            // The drop is consumed even when no payload can be taken, so the line edit does not
            // try to insert the data itself.
            if (const std::optional<QString> payload = takeDropPayload(d->mimeData()))
                SearchText_DropObject(*payload);
            return true;
        }
        default:
            return false;
        }
    });

    checksCount->MouseDown = [this](QPoint) { return BillsToPay_MouseDown(); };
    checksCount->MouseUp = [this](QPoint) { ChecksToPrint_MouseUp(); };

    // ------------------------------------------------------------ openings
    // Every control exists now, so an opening may reach any other.
    Canvas1_Opening();
    // The openings run with all events bound, so whatever they change in a control can already set
    // off its handler.
    Canvas5_Opening();
    TheDot_Opening();
    SideBar_Opening();
    PayJnl_Opening();
    Canvas6_Opening();
    Canvas9_Opening();
    SearchText_Opening();
    TheDot_Opening(); // ChecksToPrint's opening
    // The filler is optional and runs after the openings, when the form is complete.
    if (const auto& fill = windowSlotsFiller()) fill();
    // The balance label's text at creation is a placeholder: a window shown without any
    // balance worked out yet (no book opened) shows that of its empty bank journal.
    new EventHook(this, [this](QObject*, QEvent* e) {
        // A balance worked out before the window is shown has already replaced the placeholder and
        // is left alone. Once refreshBalance has written one, later shows do nothing here.
        if (e->type() == QEvent::Show && CashBalance->text() == u"Hello") refreshBalance();
        return false;
    });
}
