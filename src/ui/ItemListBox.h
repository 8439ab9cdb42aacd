#pragma once

#include "ui/ListBox.h"

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;
class QDragMoveEvent;
class QDropEvent;
class QTableView;

// The colour of a "r,g,b" text of the colour preferences, each part kept to 0-255.
QColor colourFromText(const QString& rgb);

// The background of row `row` of a list of `rowCount` rows whose row carries `account`,
// by the colour preferences: bands with the colours off; with them on, the colour of
// the account's class, white for rows past the last, for accounts without a class and
// for classes the preferences give no colour.
QColor accountRowBackground(int row, int rowCount, const QString& account);

// Fills the empty area below the last row of `view` with the backgrounds rows there
// would have, so the bands go on to the bottom of the list.
void paintRowsBelow(QTableView* view, const std::function<QColor(int row)>& background);

// Drags that start in `view` and end in it reorder its rows; any other drag is refused.
// True when the drag was taken.
bool acceptOwnDrag(QAbstractItemView* view, QDragMoveEvent* event);
// The row a drag within `view` was dropped on (the last row when dropped below the
// rows), the drop taken as a copy so the view itself removes nothing; -1, the drop
// ignored, when it came from elsewhere.
int ownDropRow(QAbstractItemView* view, QDropEvent* event);

class ItemListBox;

// A click on the check box of `index` in an item list (the option as the delegate made it
// for the cell): the press ticks or clears the box at once, through the model, and the rest
// of the click (its release, the second press of a double-click) does nothing more, so the
// box takes the first click whatever comes between its press and its release (the window
// coming back to the front after a dialog, the focus leaving a field). True when the event
// was such a click and is taken.
bool takeBoxClick(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                  const QModelIndex& index);

// Paints an item list's rows: its background unless selected, black text that turns
// white on the selected row. `centredColumn` (the account) is centred; with
// `tipsForCutText` a cell cut short by its column shows its whole text as a tooltip.
class ItemRowDelegate : public QStyledItemDelegate {
  public:
    explicit ItemRowDelegate(ItemListBox* list, int centredColumn = -1, bool tipsForCutText = false);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    ItemListBox* m_list;
    int m_centredColumn;
    bool m_tipsForCutText;
};

// The item list of an entry window: rows coloured by the colour preferences and the
// account of column `accountColumn`, also below the last row, and reordered by dragging
// a row within the list.
class ItemListBox : public ListBox {
    Q_OBJECT
  public:
    ItemListBox(const QString& name, const QStringList& headings, int checkColumn, int accountColumn,
                QWidget* parent = nullptr);

    QColor rowBackground(int row) const;
    // Moves row `from` to `to` (kept inside the list) and selects it there.
    void moveItem(int from, int to);
    // The list's text in `points` (the size of the book's window settings), the rows
    // as high as it needs; no size (0) keeps the font and the row height.
    void applyTextSize(int points);
    // Off: the list takes the program's drag payloads as every list does, and rows
    // dragged within it do not move.
    void setReordersRows(bool on) { m_reordersRows = on; }

  protected:
    // What column `column` needs to show its heading whole, in the heading's font.
    int headingWidth(int column) const;
    // What it needs to show its heading and every one of its cells whole (an entry's few
    // items are each measured).
    int textNeed(int column) const;
    // The columns take their `needs` and share the rest of the list's width by `shares`;
    // where the list is too narrow, the `names` columns give way down to their `least`
    // (columnfit::shareNamesLast), whole in their tooltips. The window widens first, as
    // far as the screen allows, only as it opens (for the items that come with it): after
    // that it is an entry window the user is working in, whose buttons must not move under
    // the mouse as an item is added.
    void fitNamesLast(const QVector<int>& shares, const QVector<int>& needs, const QVector<int>& least,
                      const QVector<bool>& names);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    int m_accountColumn;
    bool m_reordersRows = true;
    // Set once the turn of the event loop that showed the window is over.
    bool m_settled = false;
};
