#pragma once

#include "book/Journal.h"

#include <QMimeData>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <utility>

class QAction;
class QKeySequence;

// A multi-column list: a view over a ListModel (its own, or one of the book's) with the
// row access every window uses (cells by row and column, add, remove, selection).
class ListBox : public QTableView {
    Q_OBJECT
  public:
    ListBox(const QString& name, const QStringList& headings, int checkColumn = -1,
            QWidget* parent = nullptr);
    // A view over a model that lives elsewhere (the book's); the list does not own it.
    // `rowHeight`, when given, is the rows' height from the start: a height set once the
    // list holds its rows goes through every one of them.
    ListBox(const QString& name, ListModel* model, QWidget* parent = nullptr, int rowHeight = 0);

    ListModel* model() const { return m_model; }
    int rowCount() const { return m_model->rowCount(); }
    int columnCount() const { return m_model->columnCount(); }
    int lastIndex() const { return m_model->rowCount() - 1; }
    QString cell(int row, int column) const { return m_model->cell(row, column); }
    void setCell(int row, int column, const QString& text) { m_model->setCell(row, column, text); }
    bool cellCheck(int row) const { return m_model->checked(row); }
    void setCellCheck(int row, bool on) { m_model->setChecked(row, on); }
    void addRow(const QStringList& cells, bool checked = false);
    void insertRow(int row, const QStringList& cells, bool checked = false);
    void removeRow(int row);
    void deleteAllRows();
    // The selected row, -1 for none.
    int listIndex() const;
    void setListIndex(int row);
    // With row keys on, Return and Enter on the selected row act as a double-click on it.
    // Off by default: in a window's item list Return belongs to the window's default button.
    // Space ticks or clears the selected row's box as a click on the box does, in every
    // list with a box. Each acts once per press: a held key's repeats do nothing.
    void setRowKeys(bool on) { m_rowKeys = on; }
    // A command on the selected row for what dragging the row somewhere does: it answers
    // `key` while the list has the focus, once per press (never on the key's repeats), and
    // stands in the list's context menu with its key. The caller connects its triggered
    // signal; `name` is its objectName.
    QAction* addRowCommand(const QString& name, const QString& caption, const QKeySequence& key);
    // Whether an edge of the list cuts the column so that none of its rows in view shows
    // its text (each blank as paintEvent leaves it): its heading then shows no piece of
    // itself either.
    bool showsNothingAtEdge(int column) const;

  Q_SIGNALS:
    void doublePressed(int row);
    void selectionChanged(int row);
    // The user started dragging a row (with row dragging on); the window starts the
    // drag with the payload it wants.
    void dragRow(int row);
    // The program's own drag payload was dropped on the list (with drops on).
    void dropObject(const QMimeData* item);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A list of check boxes reached by Tab or Backtab with no line selected selects the line
    // the keyboard is on, so Space ticks that line's box at the first press.
    void focusInEvent(QFocusEvent* event) override;
    // A text its column cuts short shows whole in its tooltip.
    bool viewportEvent(QEvent* event) override;
    // A figure an edge of the list cuts would show only some of its digits ("104729" of
    // 1,047,290.10 at the right, "34.50" of 1,234.50 at the left), a code some of its
    // letters ("50" of account 501): its cell stays blank until it is scrolled into view.
    // What is judged is where its digits stand, not its column: a column cut within its
    // margin, or a wide column cut beside short figures, shows every figure whose digits
    // are all in view.
    void paintEvent(QPaintEvent* event) override;
    // Where a figure's digits stand across the list, in the viewport's pixels (left and
    // right); an empty span for a cell that holds no figure or code (a name, which shows
    // what fits). By default a right-aligned text stands at its cell's right margin and a
    // left-aligned one at its left, as the style draws them; a list that draws its
    // figures elsewhere says where.
    virtual std::pair<int, int> figureSpan(const QModelIndex& index) const;
    void startDrag(Qt::DropActions supportedActions) override;
    // Only the program's own drags are taken: text or files from another program are
    // refused as they enter.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // What a taken drop does; by default the dropObject signal.
    virtual void payloadDropped(const QMimeData* item) { Q_EMIT dropObject(item); }

  private:
    // Whether an edge of the list cuts the figure or code of the cell.
    bool cutAtEdge(const QModelIndex& index) const;
    ListModel* m_model;
    bool m_rowKeys = false;
};
