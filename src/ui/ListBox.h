#pragma once

#include <QAbstractTableModel>
#include <QMimeData>
#include <QStringList>
#include <QTableView>
#include <QVector>

// One row of a list: its text cells and the check state of the list's check-box column.
struct ListRow {
    QStringList cells;
    bool checked = false;
};

// The rows of a list as a table model. Windows show it in a view; everything else
// (posting, reports, the save) works on it directly, without painting.
class ListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // checkColumn: the column that shows the check box, -1 for none.
    ListModel(const QStringList& headings, int checkColumn = -1, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const QVector<ListRow>& rows() const { return m_rows; }
    const ListRow& row(int r) const { return m_rows.at(r); }
    QString cell(int r, int c) const;
    void setCell(int r, int c, const QString& text);
    bool checked(int r) const { return m_rows.at(r).checked; }
    void setChecked(int r, bool on);

    void appendRow(ListRow row);
    void appendRows(QVector<ListRow> rows);
    void insertRowAt(int r, ListRow row);
    void removeRowAt(int r);
    void replaceAll(QVector<ListRow> rows);
    // Puts new contents into the same number of rows (a reordering): the view keeps its
    // selected position and scroll position, which may now show another row.
    void rewriteRows(QVector<ListRow> rows);
    void clear();
    int checkColumn() const { return m_checkColumn; }
    void setHeadings(const QStringList& headings);
    void setRightAligned(QList<int> columns) { m_rightAligned = std::move(columns); }

  Q_SIGNALS:
    // The user changed a check box (not the program).
    void checkToggled(int row);

  private:
    QStringList m_headings;
    int m_checkColumn;
    QList<int> m_rightAligned;
    QVector<ListRow> m_rows;
};

// A multi-column list: a view over its own ListModel with the row access every window
// uses (cells by row and column, add, remove, selection).
class ListBox : public QTableView {
    Q_OBJECT
  public:
    ListBox(const QString& name, const QStringList& headings, int checkColumn = -1,
            QWidget* parent = nullptr);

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

  Q_SIGNALS:
    void doublePressed(int row);
    void selectionChanged(int row);
    // The user started dragging a row (with row dragging on); the window starts the
    // drag with the payload it wants.
    void dragRow(int row);
    // The program's own drag payload was dropped on the list (with drops on).
    void dropObject(const QMimeData* item);

  protected:
    void startDrag(Qt::DropActions supportedActions) override;
    // Only the program's own drags are taken: text or files from another program are
    // refused as they enter.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // What a taken drop does; by default the dropObject signal.
    virtual void payloadDropped(const QMimeData* item) { Q_EMIT dropObject(item); }

  private:
    ListModel* m_model;
};
