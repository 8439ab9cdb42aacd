// The side bar: the navigator of the journals, the names used in the shown journal and
// the remembered queries, and the resizing of the side bar with the mouse.

#include "app/DragPayload.h"
#include "app/Pictures.h"
#include "app/PlainText.h"
#include "book/LedgerQuery.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalPayloads.h"
#include "ledger/LedgerWindow.h"
#include "ui/EdgeAnchors.h"
#include "ui/ListBox.h"
#include "ui/UpDownArrows.h"
#include "ui/dialogs/Confirmations.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <array>

namespace {
// The journal rows of the side bar: rows 1 to 7, each naming one journal list.
struct NavRow {
    const char16_t* text;
    const char16_t* list;
};
constexpr std::array<NavRow, 7> NavRows{{
    {u"Bank Account", u"Cash"},
    {u"General Journal", u"General"},
    {u"Invoices / Credit Sales", u"Sales"},
    {u"Cash Sales / Received", u"Retail"},
    {u"Purchases Journal", u"Purchases"},
    {u"Payroll Journal", u"PayJnl"},
    {u"Folios / Quotations", u"Folios"},
}};
constexpr int NamesRow = 8;
constexpr int QueriesTopLevel = 9;

// The side-bar row of a journal list's name; 0 for a name that is none.
int rowOfList(const QString& list) {
    for (size_t n = 0; n < NavRows.size(); ++n)
        if (list == QStringView(NavRows[n].list)) return int(n) + 1;
    return 0;
}

// The width a name needs on at most two lines, broken at the space that leaves the
// longer line shortest.
int twoLineWidth(const QFontMetrics& metrics, const QString& name) {
    int least = metrics.horizontalAdvance(name);
    for (qsizetype at = name.indexOf(u' '); at > 0; at = name.indexOf(u' ', at + 1))
        least = std::min(least, std::max(metrics.horizontalAdvance(name.left(at)),
                                         metrics.horizontalAdvance(name.mid(at + 1))));
    return least;
}

// What a side bar row takes beside its name: the branch indicator's indent, the folder
// picture, the item's margins and the scroll bar that shows when the rows outgrow the
// side bar.
int besideNames(const QTreeWidget* bar) {
    const int icon = bar->iconSize().isValid() ? bar->iconSize().width()
                                               : bar->style()->pixelMetric(QStyle::PM_SmallIconSize);
    return bar->indentation() + icon + 16 + bar->verticalScrollBar()->sizeHint().width();
}

// Rows separated by a thin line, as a list with horizontal grid lines. A name the side
// bar is too narrow for breaks onto a second line, its row as tall as the lines need.
class GridRowDelegate : public QStyledItemDelegate {
  public:
    explicit GridRowDelegate(QTreeWidget* bar) : QStyledItemDelegate(bar), m_bar(bar) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics metrics(m_bar->font());
        const QString name = index.data().toString();
        int depth = 0;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++depth;
        if (m_bar->rootIsDecorated()) ++depth;
        const int room = m_bar->viewport()->width() - depth * m_bar->indentation() - besideName(index);
        const int lines = metrics.horizontalAdvance(name) <= room ? 1 : 2;
        size.setHeight(std::max(size.height(), lines * metrics.lineSpacing() + 4));
        return size;
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        p->save();
        p->setPen(option.palette.color(QPalette::Base).darker(112));
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }

  private:
    // What the row takes beside its name within the viewport: its picture and margins.
    int besideName(const QModelIndex& index) const {
        const int margin = m_bar->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_bar) + 1;
        const bool picture = !index.data(Qt::DecorationRole).isNull();
        const int icon = m_bar->iconSize().isValid() ? m_bar->iconSize().width()
                                                     : m_bar->style()->pixelMetric(QStyle::PM_SmallIconSize);
        return 2 * margin + (picture ? icon + 2 * margin : 0);
    }
    QTreeWidget* m_bar;
};
} // namespace

// ------------------------------------------------------------------ rows by index

QTreeWidgetItem* LedgerWindow::sideBarRow(int index) const {
    if (index < 0) return nullptr;
    for (int i = 0; i < SideBar->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = SideBar->topLevelItem(i);
        if (index == 0) return top;
        --index;
        const int children = top->isExpanded() ? top->childCount() : 0;
        if (index < children) return top->child(index);
        index -= children;
    }
    return nullptr;
}

int LedgerWindow::sideBarIndex(const QTreeWidgetItem* row) const {
    int index = 0;
    for (int i = 0; i < SideBar->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = SideBar->topLevelItem(i);
        if (top == row) return index;
        ++index;
        if (!top->isExpanded()) continue;
        for (int c = 0; c < top->childCount(); ++c, ++index)
            if (top->child(c) == row) return index;
    }
    return -1;
}

int LedgerWindow::sideBarRowCount() const {
    int count = 0;
    for (int i = 0; i < SideBar->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = SideBar->topLevelItem(i);
        count += 1 + (top->isExpanded() ? top->childCount() : 0);
    }
    return count;
}

int LedgerWindow::queriesRow() const {
    QTreeWidgetItem* queries = SideBar->topLevelItem(QueriesTopLevel);
    return queries ? sideBarIndex(queries) : sideBarRowCount();
}

int LedgerWindow::queryIndex(const QTreeWidgetItem* row) const {
    const QTreeWidgetItem* folder = row ? row->parent() : nullptr;
    if (!folder || !textEq(folder->text(0), u"QUERIES")) return 0;
    // The k-th row of the folder lists element k; element 0 is the placeholder.
    const int k = folder->indexOfChild(const_cast<QTreeWidgetItem*>(row)) + 1;
    return k < queryArray.size() ? k : 0;
}

// ------------------------------------------------------------------ the navigator

void LedgerWindow::SideBar_Opening() {
    SideBar->clear();
    SideBar->setItemDelegate(new GridRowDelegate(SideBar));
    // A name the side bar is too narrow for breaks onto a second line (fitSideBarRows).
    SideBar->setWordWrap(true);
    auto add = [this](const QString& text, const QIcon* picture) {
        auto* row = new QTreeWidgetItem(SideBar, QStringList{text});
        if (picture) row->setIcon(0, *picture);
        return row;
    };
    add(QStringLiteral("JOURNALS"), nullptr);
    // A journal's name the side bar cuts short, where the journals' figures take its
    // room, shows whole on the pointer.
    for (const NavRow& j : NavRows)
        add(QString::fromUtf16(j.text), brownFolder())->setToolTip(0, QString::fromUtf16(j.text));
    for (const char* folder : {"NAMES", "QUERIES"})
        add(QString::fromLatin1(folder), nullptr)->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    SideBar_PaintCellBackground();
    SideBar->setCurrentItem(sideBarRow(1));
}

void LedgerWindow::SideBar_SelectionChanged() {
    if (m_switchingJournal) return;
    const QList<QTreeWidgetItem*> selected = SideBar->selectedItems();
    int i = selected.isEmpty() ? -1 : sideBarIndex(selected.first());
    QString t = i >= 0 ? sideBarRow(i)->text(0) : QString();

    // The heading or no selection: the journal shown stays, its row selected again.
    if (i < 1) {
        const int row = std::max(1, rowOfList(currentJournal));
        i = row;
        t = QString::fromUtf16(NavRows[row - 1].text);
    }
    // A folder, a name or a query: only the remove-query button follows.
    if (i >= NamesRow) {
        BevelButton3->setEnabled(queriesRow() < i);
        return;
    }

    m_switchingJournal = true;
    for (ListBox* list :
         std::initializer_list<ListBox*>{Cash, General, Folios, Sales, Retail, Purchases, PayJnl})
        list->hide();
    bool hasSelection = false;
    for (const NavRow& j : NavRows) {
        if (!textEq(t, QStringView(j.text))) continue;
        const QString name = QString::fromUtf16(j.list);
        ListBox* list = name == u"PayJnl" ? PayJnl : static_cast<ListBox*>(journal(name));
        JournalText->setText(t);
        list->show();
        list->setFocus();
        list->scrollToBottom();
        currentJournal = name;
        hasSelection = list->listIndex() >= 0;
        break;
    }
    checksToPrintIndication();
    SideBar->setCurrentItem(sideBarRow(i));
    EditBtn->setEnabled(hasSelection);
    const bool bank = textEq(t, u"Bank Account");
    CashBalance->setVisible(bank);
    BankButton->setVisible(bank);
    // The names follow the journal shown.
    if (QTreeWidgetItem* names = SideBar->topLevelItem(NamesRow); names && names->isExpanded()) {
        names->setExpanded(false);
        names->setExpanded(true);
    }
    SideBar->setCurrentItem(sideBarRow(i));
    BevelButton3->setEnabled(false);
    m_switchingJournal = false;
}

void LedgerWindow::SideBar_PaintCellBackground() {
    // Every row on the side bar's own colour; the selection keeps the style's highlight.
    const QColor fill = darkAppearance() ? QColor(68, 68, 68) : QColor(180, 200, 210);
    QPalette p = SideBar->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, fill);
        p.setColor(group, QPalette::Window, fill);
    }
    SideBar->setPalette(p);
    SideBar->setAutoFillBackground(true);
}

// ------------------------------------------------------------------ names and queries

void LedgerWindow::SideBar_RowExpanded(QTreeWidgetItem* row) {
    if (row->parent()) return;
    const QString text = row->text(0);
    if (text == u"NAMES") {
        for (JnlBox* list : {Cash, Sales, General, Purchases, Retail, Folios})
            if (list->isVisibleTo(this)) list->getDescriptions(row);
        if (PayJnl->isVisibleTo(this)) getEmployeeNames();
    }
    if (text == u"QUERIES" && queryArray.size() > 1) {
        for (int k = 1; k < queryArray.size(); ++k) {
            const QString& query = queryArray.at(k);
            auto* item =
                new QTreeWidgetItem(row, QStringList{rememberedQueryCaption(book(), query), field(query, 2)});
            // A long value is cut at the side bar's edge; the pointer shows it whole.
            item->setToolTip(0, plainTip(field(query, 2) + QStringLiteral(":  ") + item->text(0)));
            yieldToEvents();
        }
        BevelButton1->show();
        BevelButton3->show();
        BevelButton1->setEnabled(true);
    }
}

void LedgerWindow::SideBar_RowCollapsed(QTreeWidgetItem* row) {
    if (row->parent()) return;
    if (row->text(0) == u"QUERIES") {
        for (QPushButton* b : {BevelButton1, BevelButton3}) {
            b->hide();
            b->setEnabled(false);
        }
    }
    // A folder's rows exist only while it is open; they are built again from the book
    // when it opens next.
    const QList<QTreeWidgetItem*> children = row->takeChildren();
    qDeleteAll(children);
    if (const int journalRow = rowOfList(currentJournal); journalRow > 0)
        SideBar->setCurrentItem(sideBarRow(journalRow));
}

bool LedgerWindow::SideBar_DragRow(QTreeWidgetItem* row) {
    const int index = sideBarIndex(row);
    if (index < QueriesTopLevel || index >= queriesRow()) return false;
    startPayloadDrag(SideBar, namePayload(row->text(0), row->text(1)), Qt::CopyAction);
    return true;
}

bool LedgerWindow::SideBar_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Backspace || !(modifiers & Qt::ControlModifier)) return false;
    const QList<QTreeWidgetItem*> selected = SideBar->selectedItems();
    QTreeWidgetItem* row = selected.isEmpty() ? nullptr : selected.first();
    const int k = queryIndex(row);
    if (k == 0) return false;
    if (!DeleteRecord::confirm(QStringLiteral("Delete this query?"),
                               QStringLiteral("If you delete this query, it will be permanently lost?")))
        return false;
    delete row;
    queryArray.removeAt(k);
    setChanged(true);
    return false;
}

void LedgerWindow::SideBar_DoublePressed() {
    const QList<QTreeWidgetItem*> selected = SideBar->selectedItems();
    const int k = queryIndex(selected.isEmpty() ? nullptr : selected.first());
    if (k == 0) return;
    // An account query runs by the account's number, whatever the side bar shows.
    const QString query = queryArray.at(k);
    if (const std::optional<DateSpan> range = rememberedQueryRange(query))
        extractReport(field(query, 2), rememberedQueryValue(book(), query), *range);
    else
        extractReport(field(query, 2), rememberedQueryValue(book(), query));
}

// ------------------------------------------------------------------ resizing

void LedgerWindow::SideBar_MouseMove(int x, int y) {
    Q_UNUSED(y);
    const bool edge = x > SideBar->width() - 5;
    for (QWidget* w : std::initializer_list<QWidget*>{SideBar->viewport(), SideBar->verticalScrollBar()}) {
        if (edge)
            w->setCursor(Qt::SplitHCursor);
        else
            w->unsetCursor();
    }
}

bool LedgerWindow::SideBar_MouseDown(int x, int y) {
    Q_UNUSED(y);
    SearchText->update();
    SideBar->update();
    return x > SideBar->width() - 5;
}

void LedgerWindow::SideBar_MouseDrag(int x, int y) {
    Q_UNUSED(y);
    if (x < SideBarMinWidth) return;
    // The journal lists keep a usable width whatever the pointer does.
    x = std::min(x, SideBarMaxWidth);
    placeSideBarEdge(x);
    windowSettings = changeWindowSettings();
    setChanged(true);
}

void LedgerWindow::placeSideBarEdge(int x) {
    SideBar->resize(x, SideBar->height());
    // The lists reach the right edge the form's controls are placed for now: a window
    // resized while hidden lays its form out to its new width only when it shows, and the
    // form's edge anchors then take the lists the rest of the way.
    const int right = m_formAnchors ? m_formAnchors->laidOut().width() : width();
    for (ListBox* list :
         std::initializer_list<ListBox*>{Cash, Folios, General, PayJnl, Purchases, Retail, Sales})
        list->setGeometry(x, list->y(), right - x, list->height());
    JournalText->move(x, JournalText->y());
    BevelButton2->move(x + 4, BevelButton2->y());
    EditBtn->move(x + 30, EditBtn->y());
}

void LedgerWindow::placeSearchField(int width, int gap) {
    m_searchWidth = width;
    m_searchGap = gap;
    if (!SearchText || !UpDownArrows1 || !JournalText) return;
    const QFontMetrics metrics(JournalText->font());
    int widest = 0;
    for (const NavRow& j : NavRows)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf16(j.text)));
    // The name's label holds the widest name whole.
    if (JournalText->width() < widest + 4) JournalText->resize(widest + 4, JournalText->height());
    constexpr int NarrowestField = 60;
    const int right = UpDownArrows1->x() - gap;
    const int free = right - (JournalText->x() + widest + 12);
    const int w = std::max(NarrowestField, std::min(width, free));
    SearchText->setGeometry(right - w, SearchText->y(), w, SearchText->height());
}

int LedgerWindow::sideBarNeededWidth(bool wrapped) const {
    const QFontMetrics metrics(SideBar->font());
    int widest = 0;
    for (const NavRow& j : NavRows)
        widest = std::max(widest, wrapped ? twoLineWidth(metrics, QString::fromUtf16(j.text))
                                          : metrics.horizontalAdvance(QString::fromUtf16(j.text)));
    return besideNames(SideBar) + widest;
}

void LedgerWindow::fitSideBarRows() {
    // The rows' heights are the delegate's (GridRowDelegate::sizeHint), worked from the
    // side bar's width: laid out again, they follow it.
    SideBar->doItemsLayout();
}

int LedgerWindow::sideBarRoom() const {
    const QScreen* shown = screen();
    if (!shown) return SideBarMaxWidth;
    // A window not shown yet has no frame: room is kept for a thin one.
    const int frame = isVisible() ? frameGeometry().width() - width() : 16;
    const int window = std::max(width(), shown->availableGeometry().width() - frame);
    int journal = 0;
    for (const JnlBox* list : journals())
        journal = std::max(journal, list->leastWidth());
    return window - journal;
}

// ------------------------------------------------------------------ provided by the commands
