#pragma once

#include "ui/ListBox.h"

#include <QColor>
#include <QMimeData>

class FrozenColumns;

// The payroll journal list: one row per paycheck, 26 cells in the column order of the
// Payroll table. Rows are painted by the colour preferences like the journals; the
// window starts its row drags and handles what is dropped on it.
class PayJournalList : public ListBox {
    Q_OBJECT
  public:
    // A view over the book's payroll journal.
    PayJournalList(ListModel* payroll, QWidget* parent = nullptr);

    static QStringList headings();
    // The form's column widths in points.
    static QList<int> columnWidths();

    // Puts the rows in the order of one column's text (the program's text order), rows
    // with equal text keeping their order.
    void sortByText(int column, Qt::SortOrder order);

    // The width column `c` needs to show its heading and every cell whole in the list's
    // present fonts, as last measured (0 before the list is first shown or filled).
    int neededWidth(int c) const;

    QColor rowBackground(int row) const;
    // The colour of a cell's text: in the dark appearance white on the selected row and
    // black elsewhere; invalid (the style's own) in the light appearance.
    QColor rowTextColor(int row) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The widest cell of rows `first` to `last` widens the columns' needs; the columns
    // then take them.
    void measureRows(int first, int last);
    // Every row measured again, once the present changes are over.
    void remeasureLater();
    void applyWidths();
    void widenWindow();
    QVector<int> m_needs;
    bool m_remeasurePending = false;
    FrozenColumns* m_frozen = nullptr;
};
