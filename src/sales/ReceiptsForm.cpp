/*
 * Builds the cash receipts form in one pass: its controls are placed on a fixed 700 by 460 layout,
 * tied to the window edges they follow, put in keyboard order and connected to the window's
 * handlers. Both lists are of one local class, which works out its column widths again after a row
 * is added, a cell changes or the list is resized. The handlers, the totals and the printed report
 * reach the controls through the pointers set here, so the form must be built before any of them
 * runs. Within the build, a control has to exist before the steps that anchor, order or connect
 * it.
 */
#include "sales/Receipts.h"

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/EntryPlacement.h"
#include "book/ItemDescription.h"
#include "book/Money.h"
#include "book/Text.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/InvEntry.h"
#include "sales/PaidOut.h"
#include "ui/ColumnFit.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/ItemListBox.h"
#include "ui/UpDownArrows.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

using namespace entry;

namespace {

// A list of the form: fixed columns sharing its width, a check box column or none, the
// account in the second column.
class FormList : public ItemListBox {
  public:
    // `shares` needs one number for each heading, because fitColumns takes the column count from
    // it. `names` holds column indexes counted from 0: {0, 3} in the Entry list means Description
    // and Title. A `checkColumn` of -1 means no check box column.
    FormList(const QString& name, const QStringList& headings, QList<int> shares, QList<int> names,
             int checkColumn, QWidget* parent)
        : ItemListBox(name, headings, checkColumn, 1, parent), m_shares(std::move(shares)),
          m_names(std::move(names)) {
        // Only at the largest text sizes do the columns outgrow the list; then it
        // scrolls sideways rather than hide them.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // A new row or an edited cell can change a column's widest text, so both lead to a new
        // fit.
        connect(model(), &QAbstractItemModel::rowsInserted, this, &FormList::fitColumns);
        connect(model(), &QAbstractItemModel::dataChanged, this, &FormList::fitColumns);
        setFrameShape(QFrame::NoFrame);
        setSortingEnabled(false);
        setReordersRows(false);
    }

    // Shares of the list's width, every column at least as wide as its heading and its
    // widest cell while they fit.
    void fitColumns() {
        const QFontMetrics fm(font());
        const int columns = int(m_shares.size());
        // For each column: the width its contents want, the least it may be squeezed to, and its
        // share of the list.
        QVector<int> needs(columns, 0), least(columns, 0), shares(columns, 0);
        QVector<bool> names(columns, false);
        for (int c = 0; c < columns; ++c) {
            const int heading = headingWidth(c);
            const int need = textNeed(c);
            needs[c] = need;
            shares[c] = m_shares.at(c);
            names[c] = m_names.contains(c);
            // The first column may shrink to its heading or to the word "Description", whichever
            // is wider, but its least width never exceeds what its contents need. With a heading
            // of 90, the word at 70 and a need of 200 the least is 90; with a need of 60 it is 60.
            // The other columns are capped by their need in the same way.
            least[c] =
                c == 0
                    ? std::min(need, std::max(heading, fm.horizontalAdvance(QStringLiteral("Description"))))
                    : std::min(need, columnfit::leastNameWidth(fm, heading));
        }
        // Beyond the screen's width the description and the title give way to the
        // accounts and amounts, whole in their tooltips.
        fitNamesLast(shares, needs, least, names);
    }

  protected:
    // The base class handles the resize first, so the widths set by fitColumns are the ones that
    // stand.
    void resizeEvent(QResizeEvent* event) override {
        ItemListBox::resizeEvent(event);
        fitColumns();
    }

  private:
    // Relative weights in column order. Both lists of this form use weights that add up to 100, so
    // they read as percentages.
    QList<int> m_shares;
    QList<int> m_names; // the description, the title: they give way to the amounts
};
} // namespace

void Receipts::buildForm() {
    QWidget* c = content();
    // The form's background, and the plate behind the date field.
    const bool dark = darkAppearance();
    QPalette pal = c->palette();
    pal.setColor(QPalette::Window, dark ? QColor(85, 103, 103) : QColor(178, 196, 194));
    c->setPalette(pal);
    // Without this a child widget does not paint its own Window colour, and the palette set above
    // would not show.
    c->setAutoFillBackground(true);
    // The size is the layout that the rectangles below are written for; a control placed outside
    // it would start out beyond the form's edge.
    auto* anchors = new EdgeAnchors(c, QSize(700, 460));
    const Qt::Edges LT = Qt::LeftEdge | Qt::TopEdge, TR = Qt::TopEdge | Qt::RightEdge,
                    LB = Qt::LeftEdge | Qt::BottomEdge, RB = Qt::RightEdge | Qt::BottomEdge;
    // Scales whatever size the widget has now, so it must be applied once to each: 13 points
    // become 11.05, and a second call would give about 9.4. It expects a font sized in points,
    // since pointSizeF() is -1 for one sized in pixels.
    auto small = [](QWidget* w) {
        QFont f = w->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        w->setFont(f);
    };
    // setAlignment replaces the whole alignment, so the vertical centring has to be given again
    // along with the right edge.
    auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };

    // Comes before the plate, the anchors, the tab order and the connections, which use the date
    // and reference controls that this function does not create itself.
    buildHeader(
        {QRect(13, 13, 34, 20), QRect(51, 13, 85, 22), QRect(142, 13, 25, 22), QRect(168, 13, 110, 22)});
    {
        QPalette plate = DateField->palette();
        // A line edit fills its background with the Base colour, not with Window as the form does.
        plate.setColor(QPalette::Base, dark ? QColor(105, 123, 123) : QColor(255, 255, 254));
        DateField->setPalette(plate);
    }
    StaticText5 = form::label(c, "StaticText5", QRect(381, 13, 180, 22),
                              QStringLiteral("Previous Cash on Hand:"), false);
    small(StaticText5);
    right(StaticText5);
    PrevCash = form::label(c, "PrevCash", QRect(565, 13, 100, 22), QString(), false);
    right(PrevCash);
    UpDownArrows1 = documents::textSizeArrows(c);

    // The column order is relied on elsewhere: the report reads description, account, amount and
    // title as cells 0 to 3. The check box sits in column 4.
    Entry = new FormList(QStringLiteral("Entry"),
                         {QStringLiteral("Description"), QStringLiteral("Acct"), QStringLiteral("Amount"),
                          QStringLiteral("Title"), QStringLiteral("Tx")},
                         {50, 10, 15, 20, 5}, {0, 3}, 4, c);
    Entry->setToolTip(QStringLiteral("Entry Items"));
    Entry->setGeometry(0, 45, 700, 199);
    Entry->setDragEnabled(true);
    Entry->setAcceptDrops(true);
    Entry->setDragDropMode(QAbstractItemView::InternalMove);
    Entry->setDropIndicatorShown(false);

    BevelButton1 = form::bevel(c, "BevelButton1", QRect(13, 252, 22, 22), QString(), Plus(),
                               QStringLiteral("Add new entry item"));
    BevelButton2 = form::bevel(c, "BevelButton2", QRect(40, 252, 22, 22), QString(), remove(),
                               QStringLiteral("Remove selected entry item"));
    BevelButton5 = form::bevel(c, "BevelButton5", QRect(68, 252, 36, 22), QStringLiteral("Edit"), nullptr,
                               QStringLiteral("Edit selected entry item"));
    BevelButton5->setEnabled(false);
    small(BevelButton5);
    TaxableSales1 =
        form::label(c, "TaxableSales1", QRect(270, 254, 110, 18), QStringLiteral("Taxable Sales:"), false);
    TaxableSales = form::label(c, "TaxableSales", QRect(380, 254, 80, 18), QString(), false);
    StaticText9 =
        form::label(c, "StaticText9", QRect(461, 254, 110, 18), QStringLiteral("Total Receipts:"), false);
    TotalReceipts = form::label(c, "TotalReceipts", QRect(577, 254, 100, 18), QString(), false);
    small(TaxableSales1);
    small(TaxableSales);
    small(StaticText9);

    // Three columns are shown, while the typed title is kept in cell kPaidOutTitle, index 3, just
    // past them. A fourth visible column would take that index.
    PettyCash =
        new FormList(QStringLiteral("PettyCash"),
                     {QStringLiteral("Cash Paid Out"), QStringLiteral("Account"), QStringLiteral("Amount")},
                     {55, 20, 25}, {0}, -1, c);
    PettyCash->setToolTip(QStringLiteral("Paid Out Items"));
    PettyCash->setGeometry(13, 282, 379, 95);
    BevelButton3 = form::bevel(c, "BevelButton3", QRect(13, 383, 22, 22), QString(), Plus(),
                               QStringLiteral("Add new paid out item"));
    BevelButton4 = form::bevel(c, "BevelButton4", QRect(40, 383, 22, 22), QString(), remove(),
                               QStringLiteral("Remove selected paid out item"));
    BevelButton4->setEnabled(false);
    BevelButton6 = form::bevel(c, "BevelButton6", QRect(68, 383, 36, 22), QStringLiteral("Edit"), nullptr,
                               QStringLiteral("Edit selected paid out item"));
    BevelButton6->setEnabled(false);
    small(BevelButton6);

    // The totals column: a caption and its amount on each line.
    auto totalLine = [&](const char* captionName, const QString& caption, int top) {
        // Captions end at 401 + 170 = 571, six short of the amounts, which start at 577. Total
        // Receipts above the list keeps to the same two positions.
        QLabel* l = form::label(c, captionName, QRect(401, top, 170, 20), caption, false);
        small(l);
        right(l);
        return l;
    };
    StaticText8 = totalLine("StaticText8", QStringLiteral("Current Cash on Hand:"), 282);
    Available = form::label(c, "Available", QRect(577, 282, 100, 20), QString(), false);
    StaticText6 = totalLine("StaticText6", QStringLiteral("Deposit:"), 307);
    // The field is 22 high against the caption's 20 and starts one higher, so both are centred on
    // 317. The ending cash field is set against its caption in the same way.
    Deposit = form::field(c, "Deposit", QRect(577, 306, 100, 22));
    StaticText10 = totalLine("StaticText10", QStringLiteral("Cash Paid Out"), 332);
    Purchases = form::label(c, "Purchases", QRect(577, 332, 100, 20), QString(), false);
    StaticText11 = totalLine("StaticText11", QStringLiteral("Ending Cash on Hand:"), 357);
    EndCash = form::field(c, "EndCash", QRect(577, 356, 100, 22));
    StaticText12 = totalLine("StaticText12", QStringLiteral("Short (Over):"), 382);
    ShortOver = form::label(c, "ShortOver", QRect(577, 382, 100, 20), QString(), false);
    for (QLabel* l :
         {TaxableSales1, TaxableSales, StaticText9, TotalReceipts, Available, Purchases, ShortOver})
        right(l);
    for (QLineEdit* f : {Deposit, EndCash})
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    AcctsButton = form::bevel(c, "AcctsButton", QRect(15, 436, 64, 20), QStringLiteral("Accounts"), nullptr,
                              QStringLiteral("Set journal accounts"));
    DoneButton = form::bevel(c, "DoneButton", QRect(87, 436, 60, 20), QStringLiteral("Done"));
    DoneButton->setEnabled(false);
    DoneButton->hide();
    // The loops below use the delete, print and post buttons, so this call has to come before
    // them.
    documents::commandButtons(*this, c, QRect(473, 436, 60, 20), QStringLiteral("Print entry"), false, true);
    for (QPushButton* b : {AcctsButton, DoneButton, DeleteButton, PrintButton, PostButton})
        small(b);
    // A click on one of these buttons leaves the focus in the field being typed in, so losing
    // focus cannot be counted on to complete the entry. That is why printForm calls finishEditing
    // itself.
    for (QPushButton* b : {CalBtn, BevelButton1, BevelButton2, BevelButton3, BevelButton4, BevelButton5,
                           BevelButton6, AcctsButton, DoneButton, DeleteButton, PrintButton, PostButton})
        b->setFocusPolicy(Qt::NoFocus);

    for (QWidget* w : std::initializer_list<QWidget*>{CalBtn, DateField, StaticText4, Reference})
        anchors->follow(w, LT);
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText5, PrevCash, UpDownArrows1})
        anchors->follow(w, TR);
    // The entry list is tied to all four edges and takes up the window's growth. The other
    // controls are tied to one corner each, so those beneath the list move with the bottom edge
    // and stay clear of it.
    anchors->follow(Entry, LT | RB);
    for (QWidget* w :
         std::initializer_list<QWidget*>{BevelButton1, BevelButton2, BevelButton5, PettyCash, BevelButton3,
                                         BevelButton4, BevelButton6, AcctsButton, DoneButton})
        anchors->follow(w, LB);
    for (QWidget* w : std::initializer_list<QWidget*>{
             TaxableSales1, TaxableSales, StaticText9, TotalReceipts, StaticText8, Available, StaticText6,
             Deposit, StaticText10, Purchases, StaticText11, EndCash, StaticText12, ShortOver, DeleteButton,
             PrintButton, PostButton})
        anchors->follow(w, RB);

    // From the reference the keyboard goes to the deposit and the ending cash, then
    // the lists.
    setTabOrder(DateField, Reference);
    // Each call places its second widget directly after its first, so the calls must run in the
    // order of the chain.
    setTabOrder(Reference, Deposit);
    setTabOrder(Deposit, EndCash);
    setTabOrder(EndCash, Entry);
    setTabOrder(Entry, PettyCash);

    connect(AcctsButton, &QPushButton::clicked, this, &Receipts::AcctsButton_Pressed);
    connect(BevelButton1, &QPushButton::clicked, this, &Receipts::BevelButton1_Pressed);
    connect(BevelButton5, &QPushButton::clicked, this, &Receipts::BevelButton5_Pressed);
    connect(Entry, &ListBox::doublePressed, this, &Receipts::Entry_DoublePressed);
    // textChanged also fires when code fills in the date or the reference, so an entry opened by
    // the program goes through the same handler as typing.
    connect(DateField, &QLineEdit::textChanged, this, &Receipts::DateField_TextChanged);
    connect(Reference, &QLineEdit::textChanged, this, &Receipts::DateField_TextChanged);
    // The signal carries ranges of cells, so the handler is given the list's current row instead.
    // The connection belongs to the present selection model and would be lost if the list were
    // given another model.
    connect(Entry->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Entry_SelectionChanged(Entry->listIndex()); });
    connect(PettyCash->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { PettyCash_SelectionChanged(PettyCash->listIndex()); });
    connect(BevelButton2, &QPushButton::clicked, this, &Receipts::BevelButton2_Pressed);
    connect(BevelButton3, &QPushButton::clicked, this, &Receipts::BevelButton3_Pressed);
    connect(BevelButton4, &QPushButton::clicked, this, &Receipts::BevelButton4_Pressed);
    connect(BevelButton6, &QPushButton::clicked, this, &Receipts::BevelButton6_Pressed);
    // A double press calls the Edit button's handler directly, so it gets there even while that
    // button is disabled.
    connect(PettyCash, &ListBox::doublePressed, this, &Receipts::BevelButton6_Pressed);
    connect(Entry->model(), &ListModel::checkToggled, this, &Receipts::Entry_CellAction);
    // textEdited fires for the user's typing only, so a deposit or ending cash filled in by code
    // does not run these two connections or mark the form changed through them.
    connect(Deposit, &QLineEdit::textEdited, this, &Receipts::Deposit_TextChanged);
    connect(EndCash, &QLineEdit::textEdited, this, [this] { Changed = true; });
    // Works on the deposit and ending cash fields, so both must exist by now.
    watchFigures();
    connect(PostButton, &QPushButton::clicked, this, &Receipts::PostButton_Pressed);
    connect(DoneButton, &QPushButton::clicked, this, &QWidget::close);
    connect(DeleteButton, &QPushButton::clicked, this, &Receipts::DeleteButton_Pressed);
    connect(PrintButton, &QPushButton::clicked, this, &Receipts::PrintButton_Pressed);
}
