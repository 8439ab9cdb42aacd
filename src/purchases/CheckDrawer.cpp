/*
 * Shows one of the main window's two print queues as a list and changes it from drops and button
 * presses. drawCheckDrawer settles which queue is shown; refresh rereads it when callbacks hooked
 * into pendingWindows() report a change, or when the window is activated. The rows are only a
 * copy, so Remove turns the selected row's text back into a PrintQueueItem, looks that up in the
 * queue, and leaves redrawing and marking the book changed to afterQueueChange. A refresh also
 * refits the columns, which may ask the window for more width through needsRoom.
 */
#include "purchases/CheckDrawer.h"

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/Pictures.h"
#include "book/CheckTexts.h"
#include "book/Text.h"
#include "ledger/JournalPayloads.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "purchases/CheckTemplate.h"
#include "ui/ColumnFit.h"
#include "ui/EdgeAnchors.h"
#include "ui/EventHook.h"
#include "ui/Form.h"
#include "ui/ListBox.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <numeric>

namespace {
const QString ChecksHeading = QStringLiteral("Checks to Print");
const QString PaychecksHeading = QStringLiteral("Paychecks to Print");

// Holds guarded pointers, so a destroyed drawer reads as null here and openDrawers passes over it.
QList<QPointer<CheckDrawer>>& drawers() {
    static QList<QPointer<CheckDrawer>> list;
    return list;
}

// isVisibleTo(main) asks whether the journal would show if the main window did, so a hidden or
// minimized main window still gives the right answer.
bool payrollShown(const LedgerWindow* main) {
    return main && main->PayJnl && main->PayJnl->isVisibleTo(main);
}

// The drawers follow every queue change of the book.
const bool slotsFilled = [] {
    PendingWindows& p = pendingWindows();
    // The handler already installed is kept and called first; assigning over it would cut off
    // whoever set it.
    auto earlierQueued = p.checkQueued;
    p.checkQueued = [earlierQueued](bool paycheck, const QString& date, const QString& ref,
                                    const QString& payee) {
        if (earlierQueued) earlierQueued(paycheck, date, ref, payee);
        for (CheckDrawer* d : CheckDrawer::openDrawers())
            if (d->paychecks() == paycheck) d->refresh();
    };
    auto earlierChanged = p.printQueueChanged;
    p.printQueueChanged = [earlierChanged] {
        if (earlierChanged) earlierChanged();
        // This callback does not say which queue changed, so both kinds of drawer reread theirs.
        for (CheckDrawer* d : CheckDrawer::openDrawers())
            d->refresh();
    };
    return true;
}();
} // namespace

// The window becomes the QObject parent, so the drawer is destroyed with it.
CheckDrawer::CheckDrawer(QWidget* window, QLabel* heading, ListBox* printBin, QPushButton* templateButton,
                         QPushButton* removeButton, QPushButton* printButton)
    : QObject(window), StaticText11(heading), PrintBin(printBin), BevelButton4(templateButton),
      BevelButton5(removeButton), Print(printButton), m_window(window) {
    drawers().append(this);
    PrintBin->setSelectionMode(QAbstractItemView::SingleSelection);
    PrintBin->setAcceptDrops(true);
    PrintBin->viewport()->setAcceptDrops(true);
    PrintBin->setDragDropMode(QAbstractItemView::DropOnly);
    // A queue may have changed while the window was behind another one.
    new EventHook(window, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::WindowActivate) refresh();
        return false;
    });
    new EventHook(PrintBin, [this](QObject*, QEvent* e) {
        // A new font changes the widths the texts need. Show matters because fitColumns asks for
        // no extra room while the window is hidden.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::Show) fitColumns();
        return false;
    });
    new EventHook(PrintBin->viewport(), [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::Resize) fitColumns();
        return false;
    });
}

// content must already sit in its final window: content->window() becomes the drawer's parent and
// the window whose activation refreshes it.
CheckDrawer* CheckDrawer::build(QWidget* content) {
    auto* panel = new QWidget(content);
    panel->setObjectName(QStringLiteral("Canvas2"));
    panel->setGeometry(441, 20, 240, 405);
    new EventHook(panel, [panel](QObject*, QEvent* e) {
        if (e->type() != QEvent::Paint) return false;
        QPainter p(panel);
        p.fillRect(panel->rect(), darkAppearance() ? QColor(166, 189, 187) : QColor(182, 174, 151));
        return true;
    });
    QLabel* heading = form::label(content, "StaticText11", QRect(486, 32, 150, 20), ChecksHeading, false);
    heading->setAlignment(Qt::AlignCenter);
    auto* list = new ListBox(QStringLiteral("PrintBin"), {"Date", "Ref", "Description"}, -1, content);
    list->setGeometry(451, 64, 220, 328);
    list->setShowGrid(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const bool dark = darkAppearance();
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, dark ? QColor(206, 229, 227) : QColor(242, 234, 211));
    // Both row colors are the same, so the list shows no stripes.
    pal.setColor(QPalette::AlternateBase, pal.color(QPalette::Base));
    if (dark) {
        // The list's background stays light in the dark appearance too, so the text has to be
        // black to be readable on it.
        pal.setColor(QPalette::Text, Qt::black);
        pal.setColor(QPalette::HighlightedText, Qt::white);
    }
    list->setPalette(pal);
    QPushButton* templ =
        form::bevel(content, "BevelButton4", QRect(472, 396, 60, 18), QStringLiteral("Template"));
    QPushButton* remove =
        form::bevel(content, "BevelButton5", QRect(551, 396, 20, 18), QString(), ::remove());
    QPushButton* print = form::bevel(content, "Print", QRect(593, 396, 60, 18), QStringLiteral("Print"));
    for (QPushButton* b : {templ, print}) {
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        b->setFont(f);
    }
    // The drawer's buttons act on its selection; they take no keyboard focus from the list.
    for (QPushButton* b : {templ, remove, print})
        b->setFocusPolicy(Qt::NoFocus);
    // A dropped check is appended to the queue wherever it lands, so an insertion mark would
    // mislead.
    list->setDropIndicatorShown(false);
    auto* anchors = new EdgeAnchors(content, QSize(691, 442));
    anchors->follow(panel, Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->follow(list, Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->follow(heading, Qt::TopEdge | Qt::RightEdge);
    for (QWidget* b :
         {static_cast<QWidget*>(templ), static_cast<QWidget*>(remove), static_cast<QWidget*>(print)})
        anchors->follow(b, Qt::RightEdge | Qt::BottomEdge);
    auto* drawer = new CheckDrawer(content->window(), heading, list, templ, remove, print);
    drawer->Canvas2 = panel;
    drawer->connectControls();
    return drawer;
}

void CheckDrawer::connectControls() {
    connect(PrintBin, &ListBox::dropObject, this,
            [this](const QMimeData* item) { PrintBin_DropObject(item); });
    connect(BevelButton4, &QPushButton::clicked, this, [this] { BevelButton4_Pressed(); });
    connect(BevelButton5, &QPushButton::clicked, this, [this] { BevelButton5_Pressed(); });
    connect(Print, &QPushButton::clicked, this, [this] { Print_Pressed(); });
}

QList<CheckDrawer*> CheckDrawer::openDrawers() {
    QList<CheckDrawer*> open;
    for (const QPointer<CheckDrawer>& d : drawers())
        if (d && d->m_window) open.append(d.data());
    return open;
}

QStringList& CheckDrawer::queue() const {
    static QStringList none{QString()};
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return none;
    return m_paychecks ? main->paycheckList : main->checkList;
}

// ------------------------------------------------------------------ filling

void CheckDrawer::drawCheckDrawer() {
    // The choice is made here and kept: if the user switches journals later, refresh, Remove and
    // Print stay with this queue until the drawer is filled again.
    m_paychecks = payrollShown(LedgerWindow::existing());
    StaticText11->setText(m_paychecks ? PaychecksHeading : ChecksHeading);
    refresh();
}

void CheckDrawer::refresh() {
    // The selection is read before the rows are replaced, since it is taken from the cells on
    // show.
    const std::optional<PrintQueueItem> selected = selectedItem();
    const int selectedRow = PrintBin->listIndex();
    const int shownRows = PrintBin->rowCount();
    QStringList& q = queue();
    // Index 0 is kept for a blank entry and real items start at 1; dequeue relies on this.
    if (q.isEmpty()) q.append(QString());
    QVector<ListRow> rows;
    int select = -1;
    for (const PrintQueueItem& item : queueItems(q)) {
        if (selected && select < 0 && item == *selected) select = int(rows.size());
        rows.append(ListRow{{item.date, item.ref, item.payee}, false});
    }
    // The selected check whose bank row was changed is the same item, rewritten in place.
    if (selected && select < 0 && rows.size() == shownRows) select = selectedRow;
    // With three rows and the second selected, changing its reference from 101 to 102 leaves no
    // match, but the count is still three, so row 1 stays selected. Had the count become two,
    // select would stay -1 and the selection would be cleared.
    PrintBin->model()->replaceAll(std::move(rows));
    PrintBin->setListIndex(select);
    fitColumns();
}

void CheckDrawer::fitColumns() {
    // Dates, numbers and payees show whole at every text size: the drawer asks for the
    // room it lacks; where it cannot have it, the payees give way (whole in their
    // tooltips), and only the dates and numbers scroll.
    PrintBin->horizontalHeader()->setStretchLastSection(false);
    QVector<int> needs = columnfit::cellNeeds(PrintBin);
    const int least[] = {70, 60, 90};
    for (int c = 0; c < 3 && c < needs.size(); ++c)
        needs[c] = std::max(needs.at(c), least[c]);
    // Cell needs of 50, 60 and 150 become 70, 60 and 150 after the minimums, 280 in all; in a
    // viewport 220 wide the lack is 60. A slot that widens the list at once is taken into account,
    // because the width is read again for the final sharing.
    const int lack = std::accumulate(needs.begin(), needs.end(), 0) - PrintBin->viewport()->width();
    if (lack > 0 && m_window && m_window->isVisible()) Q_EMIT needsRoom(lack);
    QVector<bool> payee(needs.size(), false);
    if (payee.size() > 2) payee[2] = true;
    columnfit::apply(PrintBin, columnfit::shareNamesLast({35, 25, 40}, needs,
                                                         columnfit::leastNameWidths(PrintBin, needs, {2}),
                                                         payee, PrintBin->viewport()->width()));
}

void CheckDrawer::growLeft(int pixels) {
    // A negative value moves the edge back, which is how giveBack uses it. Growing by 40 takes the
    // panel from x 441, width 240 to x 401, width 280: the right edge stays at 681 while the
    // heading and buttons move 20. Canvas2 is null unless build() made the drawer.
    m_grown += pixels;
    for (QWidget* w : std::initializer_list<QWidget*>{Canvas2, PrintBin})
        if (w) w->setGeometry(w->x() - pixels, w->y(), w->width() + pixels, w->height());
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText11, BevelButton4, BevelButton5, Print})
        if (w) w->move(w->x() - pixels / 2, w->y());
}

int CheckDrawer::giveBack(int pixels) {
    // After growing by 40, a request for 100 gives back 40 and a negative request gives nothing.
    const int given = std::clamp(pixels, 0, m_grown);
    if (given > 0) growLeft(-given);
    return given;
}

std::optional<PrintQueueItem> CheckDrawer::selectedItem() const {
    const int row = PrintBin->listIndex();
    if (row < 0 || row >= PrintBin->rowCount()) return std::nullopt;
    return PrintQueueItem{PrintBin->cell(row, 0), PrintBin->cell(row, 1), PrintBin->cell(row, 2)};
}

// ------------------------------------------------------------------ queue changes

void CheckDrawer::PrintBin_DropObject(const QMimeData* item) {
    // A bill payload may pass this test as well; addToCheckprint pays it by check first and queues
    // the resulting bank row.
    const std::optional<QString> payload = takeDropPayload(item);
    // Paychecks are queued from the payroll journal; a checks drawer takes checks only.
    if (!payload || m_paychecks || isPaycheckPayload(*payload) || !mayQueueForPrinting(*payload)) return;
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return;
    // The payload travels through this App field: addToCheckprint takes no argument, reads the
    // field and clears it at the end.
    App::instance()->aCheckToPrint = *payload;
    main->addToCheckprint();
    refresh();
}

bool CheckDrawer::dequeue(const PrintQueueItem& item) {
    QStringList& q = queue();
    // Finds the item by content, as the queue may have changed since the rows were drawn. Both -1
    // (not found) and 0 (the blank entry) count as not queued.
    const int at = findQueueItem(q, item);
    if (at < 1) return false;
    q.removeAt(at);
    return true;
}

// Call this only after an item has really left the queue, because it marks the book as changed.
void CheckDrawer::afterQueueChange() {
    refresh();
    if (LedgerWindow* main = LedgerWindow::existing()) {
        main->checksToPrintIndication();
        main->setChanged(true);
    }
}

void CheckDrawer::BevelButton5_Pressed() {
    const std::optional<PrintQueueItem> item = selectedItem();
    if (!item) return;
    if (dequeue(*item))
        afterQueueChange();
    else
        refresh(); // already gone from the queue
}

void CheckDrawer::BevelButton4_Pressed() {
    if (m_paychecks) {
        if (pendingWindows().showPaycheckTemplate) pendingWindows().showPaycheckTemplate();
        return;
    }
    // This is the same instance printCheck fills and closes, so printing a check also puts away a
    // template left open here.
    showInFront(CheckTemplate::instance());
}
