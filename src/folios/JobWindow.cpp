/*
 * Shows the book's jobs and the folios posted to the receivables account in one list, and writes
 * the job rows back to the book after each change. Event_Opening fills the list from the ledger
 * window; adding, deleting and reordering first change the rows and then call markBookChanged,
 * which rebuilds the book's list from them. The hidden Tag cell tells folio rows from jobs and so
 * decides the row's colour, whether Delete is offered and what is written back. A dragged row
 * either moves within the list or leaves it as a payload in App::aDropItem.
 */
#include "folios/JobWindow.h"

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Folio.h"
#include "book/Text.h"
#include "entry/EntryMenus.h"
#include "folios/JobEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ui/ColumnFit.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/ItemListBox.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {
// These are column positions: the captions in JobListBox and the cells of each addRow call must
// keep this order.
enum Cell { Number, Name, Tag };
// The delegate takes any text in the Tag cell for a folio, while isFolioRow compares it with this
// word, so a job's Tag cell must stay empty.
const QString FolioTag = QStringLiteral("aFolio");

// Job rows black, folio rows green, the selected row white; bands behind them.
class JobRowDelegate : public QStyledItemDelegate {
  public:
    explicit JobRowDelegate(ListBox* list) : QStyledItemDelegate(list), m_list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        const bool selected = o.state.testFlag(QStyle::State_Selected);
        // The band is left out under a selected row, whose highlight the base class paints. Rows
        // 0, 2, 4 are tinted, the others white.
        if (!selected)
            painter->fillRect(o.rect, index.row() % 2 == 0 ? QColor(242, 234, 211) : QColor(Qt::white));
        const bool folio = !m_list->cell(index.row(), Tag).isEmpty();
        const QColor text = selected ? QColor(Qt::white) : folio ? QColor(0, 128, 0) : QColor(Qt::black);
        // Both roles get the colour because the style reads one or the other depending on the
        // row's state.
        o.palette.setColor(QPalette::Text, text);
        o.palette.setColor(QPalette::HighlightedText, text);
        QStyledItemDelegate::paint(painter, o, index);
    }

  private:
    ListBox* m_list;
};
} // namespace

JobListBox::JobListBox(QWidget* parent)
    : ListBox(QStringLiteral("JobList"), {QStringLiteral("Job #"), QStringLiteral("Name"), QString()}, -1,
              parent) {
    setItemDelegate(new JobRowDelegate(this));
    setColumnHidden(Tag, true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    // Numbers and names show whole; the window widens for long names, and a name the
    // screen has no room for gives way to the job's number.
    columnfit::keepWhole(this, {1, 3, 0}, {}, {1});
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
}

void JobListBox::dragEnterEvent(QDragEnterEvent* event) {
    acceptOwnDrag(this, event);
}

void JobListBox::dragMoveEvent(QDragMoveEvent* event) {
    acceptOwnDrag(this, event);
}

// Moves the selected row to the drop place and leaves it selected there. A negative target or a
// drop on the row's own place changes nothing and emits no signal.
void JobListBox::dropEvent(QDropEvent* event) {
    const int to = ownDropRow(this, event);
    if (to < 0) return;
    const int from = listIndex();
    if (from < 0 || from == to) return;
    // Taken by value before the removal, with its hidden tag and check state, so that a moved
    // folio row is still a folio row.
    const ListRow moved = model()->row(from);
    removeRow(from);
    // The target counts in the list without the moved row, so the row ends at index `to` in either
    // direction: in A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    insertRow(to, moved.cells, moved.checked);
    setListIndex(to);
    // Emitted last, since the handler reads the rows in their new order to rebuild the book's
    // jobs.
    Q_EMIT reordered();
}

JobWindow::JobWindow() {
    setObjectName(QStringLiteral("JobWindow"));
    setWindowTitle(QStringLiteral("Job List"));
    installMenuBar();
    // A menu bar drawn inside the window takes height from the content, so its height is added to
    // the design size; a native one takes none.
    const int bar = menuBar() && !menuBar()->isNativeMenuBar() ? menuBar()->sizeHint().height() : 0;
    const QSize design(300, 332);
    resize(design.width(), design.height() + bar);
    setMinimumSize(design.width(), design.height() + bar);
    setMaximumSize(32000, 32000);
    QWidget* c = content();
    auto* anchors = new EdgeAnchors(c, design);
    Canvas1 = form::canvas(c, "Canvas1", QRect(20, 14, 46, 46), LedgerPad());
    StaticText1 =
        form::label(c, "StaticText1", QRect(75, 14, 205, 62),
                    QStringLiteral("Drag job numbers from this list and drop them on transactions you wish "
                                   "to reference.  Click New... to add jobs to this list."),
                    true);
    // Gives the text a little more room than the form did: it now ends at 78, still above the
    // list, which starts at 83.
    StaticText1->setGeometry(75, 10, 205, 68);
    {
        // Its whole text shows in the space the form gives it.
        QFont f = StaticText1->font();
        // Shrinks by half points until the wrapped text fits or the size reaches 7: from 9 points
        // that is at most four steps. A font sized in pixels reports -1 and is left as it is.
        while (f.pointSizeF() > 7 &&
               StaticText1->heightForWidth(StaticText1->width()) > StaticText1->height()) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
            StaticText1->setFont(f);
        }
    }
    JobList = new JobListBox(c);
    JobList->setGeometry(20, 83, 260, 193);
    DeleteBtn = form::button(c, "DeleteBtn", QRect(35, 292, 69, 22), QStringLiteral("Delete"));
    DeleteBtn->setEnabled(false);
    DetailButton = form::button(c, "DetailButton", QRect(116, 292, 69, 22), QStringLiteral("Detail..."));
    AddButton = form::button(c, "AddButton", QRect(197, 292, 69, 22), QStringLiteral("New..."));
    anchors->follow(Canvas1, Qt::TopEdge | Qt::LeftEdge);
    anchors->follow(StaticText1, Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge);
    anchors->follow(JobList, Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    for (QWidget* b : std::initializer_list<QWidget*>{DeleteBtn, DetailButton, AddButton})
        anchors->follow(b, Qt::BottomEdge | Qt::RightEdge);
    setTabOrder(AddButton, DeleteBtn);
    setTabOrder(DeleteBtn, DetailButton);
    setTabOrder(DetailButton, JobList);

    connect(AddButton, &QPushButton::clicked, this, &JobWindow::AddButton_Pressed);
    connect(DeleteBtn, &QPushButton::clicked, this, &JobWindow::DeleteBtn_Pressed);
    connect(DetailButton, &QPushButton::clicked, this, &JobWindow::DetailButton_Pressed);
    connect(JobList, &ListBox::selectionChanged, this, &JobWindow::JobList_SelectionChanged);
    // Selection changes are also taken from the selection model. The handler may then run twice
    // for one change, which is harmless as it only sets the state of Delete.
    connect(JobList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { JobList_SelectionChanged(JobList->listIndex()); });
    connect(JobList, &ListBox::dragRow, this,
            [this](int row) { startPayloadDrag(JobList, JobList_DragRow(row)); });
    connect(JobList, &JobListBox::reordered, this, &JobWindow::JobList_DragReorderRows);
    addMenuHandlers();
    // Comes last because it fills JobList, which has to exist by then.
    Event_Opening();
}

void JobWindow::addMenuHandlers() {
    addMenuHandler(QStringLiteral("LedgerPrices"),
                   [] { return entry::forwardToMain(QStringLiteral("LedgerPrices")); });
    addMenuHandler(QStringLiteral("LedgerChart"), [] { return entry::showChart(); });
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
}

void JobWindow::menuBarSelected(MainMenuBar& bar) {
    for (const char* name : {"FileClose", "LedgerChart", "LedgerPrices"})
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(true);
}

void JobWindow::Event_Opening() {
    // Clearing first lets this run again without doubling rows. Here JobList is the list on
    // screen, while main->JobList is the book's list of tab-separated records.
    JobList->deleteAllRows();
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return;
    // Element 0 of the book's job list is a placeholder.
    for (int i = 1; i < main->JobList.size(); ++i)
        JobList->addRow({field(main->JobList.at(i), 1), field(main->JobList.at(i), 2), QString()});
    const QString receivables = field(main->InvoiceAccts, 2);
    // Without a receivables account no row is a folio's: rows without an account are not.
    if (receivables.isEmpty()) return;
    // Only the rows on the receivables account are taken, so a folio's rows on other accounts do
    // not appear. They follow the jobs and carry the tag.
    const JnlBox* folios = main->Folios;
    for (int r = 0; r < folios->rowCount(); ++r)
        if (textEq(folios->cell(r, JnlBox::Acct), receivables))
            JobList->addRow({folios->cell(r, JnlBox::Ref), folios->cell(r, JnlBox::Description), FolioTag});
}

// A row outside the list, such as -1 for no selection, answers false, so false alone does not
// prove that the row is a job.
bool JobWindow::isFolioRow(int row) const {
    return row >= 0 && row < JobList->rowCount() && textEq(JobList->cell(row, Tag), FolioTag);
}

// Folio rows are searched as well, so a number used by a listed folio is refused for a new job.
bool JobWindow::hasJob(const QString& number) const {
    for (int r = 0; r < JobList->rowCount(); ++r)
        if (textEq(JobList->cell(r, Number), number)) return true;
    return false;
}

// The new row stands below the folio rows until the list is filled again. With jobs 101 and 102
// and folio 103, adding 104 shows 101, 102, 103, 104, and the book gets 101, 102, 104.
void JobWindow::appendJob(const QString& number, const QString& name) {
    JobList->addRow({number, name, QString()});
    markBookChanged();
}

// Folio rows count too, so the proposal is drawn from the same rows that hasJob searches.
QString JobWindow::proposedNumber() const {
    QStringList numbers;
    for (int r = 0; r < JobList->rowCount(); ++r)
        numbers.append(JobList->cell(r, Number));
    return nextFolioNumber(numbers);
}

// Call this after the rows have changed, since it copies them as they stand. The placeholder is
// carried over with value(0), which yields an empty string if the book's list has no elements; the
// first job therefore lands at index 1, where Event_Opening starts reading.
void JobWindow::markBookChanged() {
    joblistChanged = true;
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return;
    // The book holds the jobs in their list order at once, so a save while the window
    // is open stores what it shows; the folio rows are the Folios journal's own.
    QStringList jobs{main->JobList.value(0)};
    for (int r = 0; r < JobList->rowCount(); ++r)
        if (!isFolioRow(r)) jobs.append(JobList->cell(r, Number) + u'\t' + JobList->cell(r, Name));
    main->JobList = jobs;
    main->setChanged(true);
}

// The dialog adds the job itself through `jobs`, so that pointer has to be set before ShowModal
// and no result is read afterwards.
void JobWindow::AddButton_Pressed() {
    JobEntry* dialog = JobEntry::instance();
    dialog->jobs = this;
    dialog->JobNum->setText(proposedNumber());
    dialog->ShowModal();
    // Looked up anew instead of using `dialog`, which may point to a deleted window once the
    // dialog has closed.
    if (JobEntry* open = JobEntry::existing()) open->close();
}

void JobWindow::DeleteBtn_Pressed() {
    const int row = JobList->listIndex();
    if (row < 0 || isFolioRow(row)) return;
    if (!DeleteRecord::confirm(QStringLiteral("Delete the selected job?"),
                               QStringLiteral("Deleting this job will remove it from the job list.")))
        return;
    JobList->removeRow(row);
    // The removal can leave another row selected, or none, so Delete is set again for whatever is
    // selected now.
    JobList_SelectionChanged(JobList->listIndex());
    markBookChanged();
}

// Works for jobs and folio rows alike, passing on the number and name of the selected row. With no
// jobDetail handler installed nothing opens.
void JobWindow::DetailButton_Pressed() {
    const int row = JobList->listIndex();
    if (row < 0) {
        showNotice(QStringLiteral("Select a job in the list for which you want to view detail."));
        return;
    }
    LedgerWindow* main = LedgerWindow::instance();
    if (main->noTransactions()) {
        showNotice(QStringLiteral("This file is new and no transactions have been added to it."));
        return;
    }
    if (pendingWindows().jobDetail)
        pendingWindows().jobDetail(JobList->cell(row, Number), JobList->cell(row, Name));
}

void JobWindow::JobList_SelectionChanged(int row) {
    DeleteBtn->setEnabled(row >= 0 && !isFolioRow(row));
}

// Job 104 named Roof gives "fromJobList\t104\tRoof". The ledger window's makeBill checks for a
// first field starting with "from" to keep such rows from being read as purchases. A row outside
// the list gives an empty string and leaves aDropItem untouched.
QString JobWindow::JobList_DragRow(int row) {
    if (row < 0 || row >= JobList->rowCount()) return QString();
    const QString payload =
        QStringLiteral("fromJobList\t") + JobList->cell(row, Number) + u'\t' + JobList->cell(row, Name);
    if (App* app = App::instance()) app->aDropItem = payload;
    return payload;
}

// Only the order among the jobs reaches the book; the place of a moved folio row lasts until the
// list is filled again.
void JobWindow::JobList_DragReorderRows() {
    markBookChanged();
}
