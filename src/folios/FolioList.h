#pragma once

#include "book/Folio.h"
#include "ui/ItemListBox.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

// The lines of the folio on screen: Date, Qty, Description, Price, Credit, Acct (its
// check box the completed mark), Title, Tx (a check box only) and Invcd (not shown).
class FolioLinesModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Date, Qty, Description, Price, Credit, Acct, Title, Tx, Invcd, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A heading click: the lines in the text order of that column; equal texts keep
    // their order.
    void sort(int column, Qt::SortOrder order) override;

    const FolioItems& items() const { return m_items; }
    const FolioItem& item(int row) const { return m_items.at(row); }
    void setItem(int row, const FolioItem& item);
    int appendItem(const FolioItem& item);
    void removeItem(int row);
    void moveItem(int from, int to);
    void clear();
    // The text of a cell as the list shows it; the check cells have none of their own
    // but the account.
    static QString cellText(const FolioItem& item, int column);

  Q_SIGNALS:
    // The user clicked the completed (Acct) or taxable (Tx) box of a line.
    void cellAction(int row, int column);

  private:
    FolioItems m_items;
};

class FolioList : public QTableView {
    Q_OBJECT
  public:
    explicit FolioList(QWidget* parent = nullptr);

    FolioLinesModel* lines() const { return m_model; }
    int rowCount() const { return m_model->rowCount(); }
    int listIndex() const;
    void setListIndex(int row);
    // The list's text size: rows are the size plus 8 pixels high.
    void setTextSize(int points);
    int textSize() const;

    // The background of a row (rows below the last line included) by the colour
    // preferences: by account class with "colorsOn", bands with "colorsOff".
    QColor rowBackground(int row) const;
    // Black, white on the selected line, grey on a billed line.
    QColor textColour(int row, bool selected) const;

  Q_SIGNALS:
    void doublePressed(int row);
    void selectionChanged(int row);
    // A line was moved to another place by dragging.
    void reordered();

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Space on the selected line ticks or clears its completed box, or its Tx box when the
    // line was reached in that column, as a click on the box does; once per press.
    void keyPressEvent(QKeyEvent* event) override;
    // Reached by Tab or Backtab with no line selected, the list selects the line the
    // keyboard is on, so Space ticks that line's box at the first press.
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    FolioLinesModel* m_model;
};
