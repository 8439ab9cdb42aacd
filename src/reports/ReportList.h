#pragma once

#include "ui/ListBox.h"

#include <QColor>
#include <QStyledItemDelegate>

// What the lists of the month-to-month and budget windows share: the report's own
// colours whatever the appearance, each row on its band, columns whose widths the list
// works out (scrolling sideways when they need more than its width), and a text size
// that the rows grow with.
class ReportList : public ListBox {
    Q_OBJECT
  public:
    ReportList(const QString& name, const QStringList& headings, QWidget* parent = nullptr);

    // The list's text at this size in points (0 keeps the system size); the rows grow
    // with it, so no letter is cut.
    void setTextSize(int points);
    // Rows in place of those shown, read from their top left.
    void showRows(QVector<ListRow> rows);

    // The band behind a row, the colour of a cell's text and the side it keeps to.
    virtual QColor band(int row) const = 0;
    virtual QColor textColour(int column, const QString& text) const = 0;
    virtual Qt::Alignment side(int column) const = 0;
    // How far in from its right edge a column's texts stand beyond the usual margin, in
    // pixels; a centred text moves half as far.
    virtual int rightInset(int column) const {
        Q_UNUSED(column);
        return 0;
    }
    // Where a cell's text is drawn inside the cell.
    QRect textRoom(const QRect& cell, int column) const;
    // Sets the columns' widths; returns the width all columns need together.
    virtual int fitColumns() = 0;

  protected:
    // For a list whose model has its own behaviour (a ListModel made without a parent;
    // the list takes it as its child).
    ReportList(const QString& name, ListModel* model, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;
    // A figure stands at its column's right, in by the margin and the column's inset.
    std::pair<int, int> figureSpan(const QModelIndex& index) const override;

  private:
    void setUp();
};

// Paints each cell of a ReportList on its row's band, in its colour and on its side;
// a selected row in the selection's colours.
class ReportListDelegate : public QStyledItemDelegate {
  public:
    explicit ReportListDelegate(ReportList* list) : QStyledItemDelegate(list), m_list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    ReportList* m_list;
};
