/*
 * Edits a new chart of accounts in nine lists, one for each account group, with a combo box
 * choosing the one shown. The combo index, the stack page, the position in m_lists and the list's
 * group number are one and the same, starting at 0 for Assets. Titles are typed in place, while
 * the numbers follow the order of the rows and are worked out again when a row is selected,
 * dragged or removed. Changes in the lists' models also refit the columns and the window. Review
 * copies the lists into one BuilderChart, checks its numbers and hands the rows to the review
 * window.
 */
#include "accounts/NewFile.h"

#include "accounts/NewAcct.h"
#include "accounts/Review.h"
#include "accounts/StarterSets.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/Pictures.h"
#include "app/Platform.h"
#include "ledger/LedgerWindow.h"
#include "ledger/WindowSettings.h"
#include "settings/HelpWindow.h"
#include "ui/ColumnFit.h"
#include "ui/EventHook.h"
#include "ui/Form.h"
#include "ui/ItemListBox.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>

namespace {

const QColor LightBackground(205, 222, 192);
const QColor DarkBackground(100, 129, 112);

// The rows of a group list, titles open to editing in place. The first row of Assets
// is the bank account: it never becomes a separator, nor loses its title (the review
// and the new file leave out a row without one).
class GroupModel : public ListModel {
  public:
    explicit GroupModel(int group)
        : ListModel({QStringLiteral("Acct"), QStringLiteral("Title")}), m_group(group) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = ListModel::flags(index);
        if (index.isValid() && index.column() == 1) f |= Qt::ItemIsEditable;
        return f;
    }
    // Takes typed text for the title column only; the numbers come from recount. Returning false
    // leaves the old title in place.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) return ListModel::setData(index, value, role);
        if (!index.isValid() || index.column() != 1) return false;
        const QString title = value.toString();
        // The bank account is known by its place, group 0 and row 0, not by its number or title. A
        // title of three blanks is refused there but accepted in row 1.
        if (m_group == 0 && index.row() == 0 && (isSeparatorTitle(title) || title.trimmed().isEmpty())) {
            const QString why = isSeparatorTitle(title)
                                    ? QStringLiteral("The bank account cannot be a separator.")
                                    : QStringLiteral("The bank account needs a title.");
            // Told once the editor has closed, outside the view's own handling.
            QTimer::singleShot(0, [why] { NewFile::refuseBankChange(why); });
            return false;
        }
        // An edit alone does not renumber: the next change of selection does.
        setCell(index.row(), 1, title);
        return true;
    }

  private:
    int m_group;
};

// The builder's text size: the list size of the open book's window settings.
int bookTextSize() {
    // Size 0 stands for no main window; the builder's constructor then leaves the text size of its
    // lists alone.
    LedgerWindow* main = LedgerWindow::existing();
    return main ? main->book().listTextSize() : 0;
}

} // namespace

// ------------------------------------------------------------------ the group list

ListClass::ListClass(const QString& name, int group, QWidget* parent)
    : ListBox(name, new GroupModel(group), parent), m_group(group) {
    // A Qt view does not own the model it is given, so the list becomes its parent and deletes it
    // along with itself.
    model()->setParent(this);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDropIndicatorShown(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only a title wider than the screen makes the list scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    if (isAssets()) setListRowHeight(this, 18);
    // The connection belongs to the present selection model. Setting another model on the view
    // later would bring a new selection model, and the list would no longer renumber on a
    // selection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Event_SelectionChanged(); });
}

// Numbers a copy of the rows and writes back only the cells that differ. A change in the model
// makes the builder refit all its lists, so rewriting equal numbers would cost a refit for
// nothing.
void ListClass::recount() {
    BuilderGroup rows = groupRows();
    ::recount(m_group, rows);
    for (int r = 0; r < rowCount(); ++r)
        if (cell(r, 0) != rows.at(r).number) setCell(r, 0, rows.at(r).number);
}

void ListClass::addNewAccount(const QString& title) {
    addRow({QString(), title});
    newAcctNumber();
}

// Position r in the result is row r of the list. Both recount and the jump to a misnumbered
// account in PushButton2_Pressed rely on that, so no row may be left out here.
BuilderGroup ListClass::groupRows() const {
    BuilderGroup rows;
    rows.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        rows.append(BuilderRow{cell(r, 0), cell(r, 1)});
    return rows;
}

// Replaces the whole group in one step and takes the numbers as they are given, without a recount.
void ListClass::setGroupRows(const BuilderGroup& rows) {
    QVector<ListRow> list;
    list.reserve(rows.size());
    for (const BuilderRow& r : rows)
        list.append(ListRow{{r.number, r.title}, false});
    model()->replaceAll(std::move(list));
}

// True means the move is refused. In Assets, neither a drop on row 0 nor a drag of row 0 is
// allowed, while moving row 2 to row 1 is; the other groups allow every move. It also notes the
// dragged row in rowdragged, in Assets only.
bool ListClass::Event_DragReorderRows(qint64 target, qint64 parent) {
    Q_UNUSED(parent);
    if (!isAssets()) return false;
    rowdragged = listIndex();
    // The bank account keeps the first place, and with it the number 101.
    return target == 0 || rowdragged == 0;
}

bool ListClass::dropSelectedRowAt(int target) {
    const int from = listIndex();
    if (from < 0 || rowCount() == 0) return false;
    // A drop below the last row counts as a drop on it: with 5 rows, a target of 5 becomes 4. The
    // clamp comes before the checks, so that they judge the row really meant.
    target = std::clamp(target, 0, rowCount() - 1);
    if (Event_DragReorderRows(target) || target == from) return false;
    // The row is copied out first because removing it shifts the rows below up by one. The target
    // is the place after the move: with A B C D, moving row 1 to 3 leaves A C D and then gives A C
    // D B; moving row 3 to 1 gives A D B C.
    const ListRow row = model()->row(from);
    model()->removeRowAt(from);
    model()->insertRowAt(target, row);
    setListIndex(target);
    // The moved row is selected at its new place, which renumbers the list.
    Event_SelectionChanged();
    return true;
}

void ListClass::Event_SelectionChanged() {
    // Remove is enabled for the bank row as well; PushButton4_Pressed is what turns that down.
    if (NewFile* builder = NewFile::existing()) builder->PushButton4->setEnabled(listIndex() >= 0);
    recount();
}

void ListClass::startDrag(Qt::DropActions supportedActions) {
    Q_UNUSED(supportedActions);
    const int row = listIndex();
    if (row < 0) return;
    // For row 2 the payload is "fromChartGroup", a tab and "2". The drop does not take its source
    // from this text: dropSelectedRowAt moves the row that listIndex() gives at that moment.
    startPayloadDrag(this, QStringLiteral("fromChartGroup\t") + QString::number(row), Qt::MoveAction);
}

void ListClass::dragEnterEvent(QDragEnterEvent* event) {
    acceptOwnDrag(this, event);
}

void ListClass::dragMoveEvent(QDragMoveEvent* event) {
    acceptOwnDrag(this, event);
}

void ListClass::dropEvent(QDropEvent* event) {
    const int to = ownDropRow(this, event);
    // A negative row means there is nothing to move here.
    if (to >= 0) dropSelectedRowAt(to);
}

// ------------------------------------------------------------------ the builder

NewFile::NewFile() {
    setObjectName(QStringLiteral("NewFile"));
    form::frame(this, 312, 352, QStringLiteral("Chart of Accounts Builder"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, LightBackground);
        setPalette(p);
    }

    StaticText1 =
        form::label(this, "StaticText1", QRect(20, 20, 83, 20), QStringLiteral("Account group:"), false);
    {
        QFont f = StaticText1->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        StaticText1->setFont(f);
    }
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText2 = form::label(this, "StaticText2", QRect(272, 20, 20, 20), QStringLiteral("?"), false);
    StaticText2->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {StaticText1, StaticText2}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
    }

    AcctGroups = form::comboBox(this, "AcctGroups", QRect(20, 42, 180, 20));
    for (int k = 0; k < ChartGroupCount; ++k)
        AcctGroups->addItem(builderGroupName(k));
    AcctGroups->setCurrentIndex(0);
    AcctGroups->setToolTip(
        QStringLiteral("Choose account groups from which to add or remove account titles."));

    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    PagePanel1->setGeometry(20, 74, 180, 254);
    PagePanel1->setToolTip(QStringLiteral(
        "Drag account numbers up or down the list to reorder them; click on names to change them."));
    // The order is that of the group numbers, and the assignments from Assets to OtherExpense
    // below follow it. Moving an entry in one place only would put a group's accounts under
    // another group's name.
    const char* const names[ChartGroupCount] = {"Assets",  "Liabilities", "Capital",
                                                "Income",  "Costs",       "Expenses",
                                                "Payroll", "OtherIncome", "OtherExpense"};
    for (int k = 0; k < ChartGroupCount; ++k) {
        auto* list = new ListClass(QString::fromLatin1(names[k]), k, PagePanel1);
        PagePanel1->addWidget(list);
        m_lists.append(list);
    }
    // These are second names for the entries of m_lists, not further lists.
    Assets = m_lists[0];
    Liabilities = m_lists[1];
    Capital = m_lists[2];
    Income = m_lists[3];
    Costs = m_lists[4];
    Expenses = m_lists[5];
    Payroll = m_lists[6];
    OtherIncome = m_lists[7];
    OtherExpense = m_lists[8];
    // The row that the bank account rules guard. It must stay the first one added to Assets, since
    // those rules go by position.
    Assets->addRow({QStringLiteral("101"), QStringLiteral("Bank Account")});
    PagePanel1->setCurrentIndex(0);

    PushButton5 = form::button(this, "PushButton5", QRect(212, 105, 80, 20), QStringLiteral("Add"));
    PushButton5->setToolTip(QStringLiteral("Click to add a new account title to the current account group."));
    PushButton4 = form::button(this, "PushButton4", QRect(212, 137, 80, 20), QStringLiteral("Remove"));
    PushButton4->setToolTip(QStringLiteral("Click to remove the selected title from the account group."));
    PushButton4->setEnabled(false);
    PushButton3 = form::button(this, "PushButton3", QRect(212, 213, 80, 20), QStringLiteral("Starter Set"));
    PushButton3->setToolTip(
        QStringLiteral("Click to create a standardized chart of accounts for a starting point."));
    PushButton2 = form::button(this, "PushButton2", QRect(212, 245, 80, 20), QStringLiteral("Review"));
    PushButton2->setToolTip(
        QStringLiteral("Click to review the chart of accounts and to use it in a new transaction file."));
    PushButton1 = form::button(this, "PushButton1", QRect(212, 277, 80, 20), QStringLiteral("Cancel"));
    PushButton1->setToolTip(QStringLiteral("Click to close this window."));
    setCancelButton(PushButton1);

    setTabOrder(AcctGroups, Assets);
    setTabOrder(Assets, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, PushButton3);
    setTabOrder(PushButton3, PushButton4);
    setTabOrder(PushButton4, PushButton5);

    // Set before the form is scaled and the lists are fitted, because the width a cell needs
    // depends on its text size.
    if (const int size = bookTextSize(); size > 0)
        for (ListClass* list : std::as_const(m_lists))
            setListTextSize(list, size);
    // The captions and the group names show whole; the lists then take what their
    // titles need.
    QList<QWidget*> lists;
    for (ListClass* list : std::as_const(m_lists))
        lists.append(list);
    form::scaleForm(this, form::scaleToShow(this, lists));
    // Measured after scaling and before the first fit. Each fit starts from these saved measures
    // instead of the current ones; otherwise every refit would add its gain to the last one and
    // the window would keep growing.
    m_panelPlace = PagePanel1->geometry();
    m_formWidth = width();
    m_rightOfLists = {StaticText2, PushButton1, PushButton2, PushButton3, PushButton4, PushButton5};
    // Kept in the order of m_rightOfLists, as fitLists pairs the two by index.
    for (QWidget* w : std::as_const(m_rightOfLists))
        m_rightOfListsX.append(w->x());

    for (ListClass* list : std::as_const(m_lists)) {
        QAbstractItemModel* m = list->model();
        auto refit = [this] { fitLists(); };
        connect(m, &QAbstractItemModel::rowsInserted, this, refit);
        connect(m, &QAbstractItemModel::rowsRemoved, this, refit);
        connect(m, &QAbstractItemModel::modelReset, this, refit);
        connect(m, &QAbstractItemModel::dataChanged, this, refit);
    }
    // The bank row was added before the connections above existed, so the first fit has to be
    // asked for here.
    fitLists();

    connect(AcctGroups, &QComboBox::currentIndexChanged, this, [this] { AcctGroups_SelectionChanged(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Pressed(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Pressed(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Pressed(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Pressed(); });
    connect(PushButton5, &QPushButton::clicked, this, [this] { PushButton5_Pressed(); });
    // A press on "?" is taken, so its release opens the picture wherever the pointer is.
    new EventHook(StaticText2, [this](QObject*, QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress) return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            StaticText2_MouseUp();
            return true;
        }
        return false;
    });
}

// Gives null for an index outside the lists, including the -1 of a stack without a page, so
// callers test the result.
ListClass* NewFile::groupList(int k) const {
    return k >= 0 && k < m_lists.size() ? m_lists.at(k) : nullptr;
}

ListClass* NewFile::shownList() const {
    return groupList(PagePanel1->currentIndex());
}

// A copy of all groups as they stand; later edits in the lists do not reach it.
BuilderChart NewFile::chart() const {
    BuilderChart c;
    for (int k = 0; k < ChartGroupCount; ++k)
        c[k] = m_lists.at(k)->groupRows();
    return c;
}

// Widens the panel to what the titles need, then moves the buttons and grows the window by the
// same amount. With the unscaled sizes, a panel of 180, needs of 50 and 200 and a chrome of 20
// give a panel of 270: the gain is 90, and the window goes from 312 to 402. When the titles get
// shorter, it shrinks back, down to the saved width.
void NewFile::fitLists() {
    const ListClass* first = m_lists.constFirst();
    // Holds the widest need of each column over all groups, not just the shown one, so that
    // switching groups does not change the window's width.
    QVector<int> needs(2, 0);
    for (const ListClass* list : std::as_const(m_lists)) {
        const QVector<int> n = columnfit::cellNeeds(list);
        for (int c = 0; c < 2 && c < n.size(); ++c)
            needs[c] = std::max(needs[c], n.at(c));
    }
    // The vertical scroll bar is always on, so its width is counted even for a short list.
    const int chrome = 2 * first->frameWidth() + first->verticalScrollBar()->sizeHint().width();
    int panel = std::max(m_panelPlace.width(), needs[0] + needs[1] + chrome);
    // Never past the screen: beyond it the lists scroll sideways.
    if (const QScreen* s = screen()) {
        // The panel may take what the screen leaves after the window frame and the rest of the
        // form. With the unscaled sizes that rest is 312 - 180 = 132, so a screen 400 wide and no
        // frame allow a panel of 268.
        const int frame = std::max(0, frameGeometry().width() - width());
        panel =
            std::min(panel, s->availableGeometry().width() - frame - (m_formWidth - m_panelPlace.width()));
        // On a very narrow screen the limit above could fall below the saved width. This line puts
        // it back, so the gain is never negative and the buttons never move left of their own
        // places.
        panel = std::max(panel, m_panelPlace.width());
    }
    const int gain = panel - m_panelPlace.width();
    PagePanel1->setGeometry(m_panelPlace.x(), m_panelPlace.y(), panel, m_panelPlace.height());
    for (int i = 0; i < m_rightOfLists.size(); ++i)
        m_rightOfLists.at(i)->move(m_rightOfListsX.at(i) + gain, m_rightOfLists.at(i)->y());
    setFixedSize(m_formWidth + gain, height());
    // Grown to the right, the window comes back onto the screen with its buttons.
    if (const QScreen* s = screen()) {
        const QRect available = s->availableGeometry();
        const QRect frame = frameGeometry();
        // QRect::right() is the last column inside the rectangle, hence the + 1: on a screen from
        // 0 to 1919, a frame 400 wide starts at 1520. A frame wider than the screen starts at its
        // left edge, leaving the overhang on the right.
        if (frame.right() > available.right())
            move(std::max(available.left(), available.right() + 1 - frame.width()) + (x() - frame.x()), y());
    }
    const QVector<int> widths = columnfit::share({25, 75}, needs, panel - chrome);
    for (ListClass* list : std::as_const(m_lists))
        columnfit::apply(list, widths);
}

void NewFile::showEvent(QShowEvent* event) {
    // Fitted again because the screen and the window frame, which both limit the width, may not be
    // the same as when the window was made.
    fitLists();
    KDialog::showEvent(event);
}

void NewFile::paintEvent(QPaintEvent* event) {
    // Only ever to the dark colour: the light one is set when the window is made.
    if (darkAppearance() && palette().color(QPalette::Window) != DarkBackground) {
        QPalette p = palette();
        p.setColor(QPalette::Window, DarkBackground);
        setPalette(p);
    }
    KDialog::paintEvent(event);
}

void NewFile::refuseBankChange(const QString& line1) {
    // Uses nothing of a builder, so the notice queued by GroupModel::setData can still be shown if
    // the window has gone by then.
    showNotice(line1,
               QStringLiteral("Account 101 is the bank account that the bank statements and the year-end "
                              "close use. You may give it another title."));
}

// ------------------------------------------------------------------ events

void NewFile::clearIndex() {
    // Qt keeps the selection and the current index apart, so both are cleared; clearing the
    // selection alone would leave a current row behind.
    if (ListClass* list = shownList()) {
        list->clearSelection();
        list->setCurrentIndex(QModelIndex());
    }
    PushButton4->setEnabled(false);
}

void NewFile::AcctGroups_SelectionChanged() {
    // Must come before the page changes, since clearIndex works on the shown list, here the one
    // being left. If a row was selected there, clearing it also renumbers that group, which picks
    // up titles edited since the last recount.
    clearIndex();
    PagePanel1->setCurrentIndex(AcctGroups->currentIndex());
}

void NewFile::PushButton1_Pressed() {
    close();
}

void NewFile::PushButton2_Pressed() {
    // The check and the review window both use this one copy, so the rows reviewed are exactly the
    // rows checked.
    const BuilderChart groups = chart();
    // No account reaches the new file without a number of its own.
    if (const MisnumberedAccount m = misnumberedAccount(groups); m.group >= 0) {
        // The account is shown, selected, and its group numbered again.
        AcctGroups->setCurrentIndex(m.group);
        // The group is switched first, because that switch clears a selection and turns Remove
        // off. Selecting the row before it could lose the selection again.
        ListClass* list = groupList(m.group);
        list->setListIndex(m.row);
        // Asked for outright, because a row that was already selected may bring no change of
        // selection and so no renumbering.
        list->recount();
        list->scrollTo(list->model()->index(m.row, 0));
        // For a reachable account the recount above has already set the number, and the user only
        // needs to look. Otherwise the group has more rows than numbers, and only removing one
        // helps.
        if (m.reachable)
            showNotice(QStringLiteral("The number of the account \"%1\" was out of date.").arg(m.title),
                       QStringLiteral("The %1 are numbered again now. Look them over, then review the chart.")
                           .arg(builderGroupName(m.group)));
        else
            showNotice(QStringLiteral("The account \"%1\" has no number.").arg(m.title),
                       builderGroupRange(m.group) +
                           QStringLiteral(", and its accounts and separators take them all before it. "
                                          "Remove an account or a separator above it."));
        // The review does not open by itself after a correction; Review has to be pressed again,
        // which runs the check anew.
        return;
    }
    Review* review = Review::instance();
    for (const BuilderRow& row : reviewRows(groups)) {
        review->Accounts->addRow({row.number});
        review->Accounts->setCell(review->Accounts->lastIndex(), 1, row.title);
    }
    review->ShowModal();
}

void NewFile::PushButton3_Pressed() {
    StarterSets::instance()->ShowModal();
}

void NewFile::PushButton4_Pressed() {
    ListClass* list = shownList();
    if (!list) return;
    const int row = list->listIndex();
    if (list->isAssets() && row == 0) {
        refuseBankChange(QStringLiteral("The bank account stays in the chart."));
        return;
    }
    // With no row selected nothing is removed, but the group is still renumbered and the selection
    // cleared.
    if (row >= 0) list->removeRow(row);
    list->recount();
    list->clearSelection();
    list->setCurrentIndex(QModelIndex());
    // Called directly because removing the row may already have emptied the selection, in which
    // case clearing it sends no signal and Remove could stay enabled.
    list->Event_SelectionChanged();
}

void NewFile::PushButton5_Pressed() {
    NewAcct::instance()->ShowModal();
}

void NewFile::StaticText2_MouseUp() {
    // The builder's quick reference is the help page on the chart.
    HelpWindow* help = HelpWindow::instance();
    showInFront(help);
    help->showSubtopic(QStringLiteral("Creating Accounts"), QStringLiteral("Account Chart"));
}
