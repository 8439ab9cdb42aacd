#pragma once

#include "app/Window.h"
#include "book/StatementListing.h"
#include "reports/StatementWindow.h"
#include "ui/ListBox.h"

#include <QColor>
#include <QHash>
#include <QTimer>
#include <optional>

class QLabel;
class QPainter;
class QPushButton;

// The list of a statements window: five text cells per row, or as many as its headings.
// Columns from 2 on stand on their decimal point, each a set distance in from the
// column's right edge; a cell whose text begins with "(" is drawn red.
class StatementList : public ListBox {
    Q_OBJECT
  public:
    explicit StatementList(QWidget* parent = nullptr);
    // A list of these columns, each its share of the width in per cent (a hidden column
    // takes none).
    StatementList(const QStringList& headings, const QList<int>& shares, QWidget* parent = nullptr);

    // The column headings at once, joined by tabs.
    void setHeadings(const QString& tabJoined);
    QStringList headings() const;
    // Where a decimal-aligned column's decimal point stands: pixels from the column's
    // right edge, negative leftwards.
    void setColumnOffset(int column, int offset);
    int columnOffset(int column) const { return m_offsets.value(column, 0); }
    // Where the point is drawn: the set distance, or further in when the widest text
    // right of the point in the column needs the room.
    int decimalOffset(int column) const;
    // Orders the rows by the text of a column (the program's text order); ties keep
    // their order.
    void sortRows(int column, Qt::SortOrder order);
    // The width the shown columns need together for their headings and rows.
    int neededWidth();
    // Rows on alternate bands, beige on even rows and white on odd ones, with black text.
    void setStriped(bool on);
    bool striped() const { return m_striped; }
    static QColor band(int row);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A figure's digits stand about its column's decimal point.
    std::pair<int, int> figureSpan(const QModelIndex& index) const override;

  private:
    // What each column's texts need, measured when the rows, headings, offsets or font
    // change.
    void measureColumns();
    // measureColumns, unless nothing it reads changed since it last ran: the refit after
    // new rows and the window's widening for them ask for the same measure of every row.
    void measureIfChanged();
    // Each column its share of the width, and at least what its rows need.
    void applyColumnShares();
    QList<int> m_needs;
    QHash<int, int> m_offsets;
    QHash<int, int> m_tails; // the widest text right of the decimal point, per column
    QTimer m_refit;
    QList<int> m_shares;
    int m_needed = 0; // the shown columns' needs together
    // The rows' revision the needs were measured at; false until measured, and again
    // after a change of offsets, font or style.
    quint64 m_measuredRevision = 0;
    bool m_measured = false;
    bool m_striped = false;
};

// What the report windows share. The rows of a list as clipboard text: the first
// `plainColumns` cells as they stand, the others through `format` (the statements'
// Financials::fixedFormat unless told), tabs between cells, line ends between rows.
QString listClipboardText(const ListModel& list, int columns, int plainColumns,
                          QString (*format)(const QString&) = nullptr);
// A number text as plain decimal text, negated when `negated`: an optional "-", digits
// with or without grouping commas, an optional decimal part and an optional "%" that
// divides it by 100 ("1,234.50" 1234.5, "-0.50" -0.5, "15%" 0.15, "1,000.00" 1000),
// worked on the digits, so nothing is lost to rounding. "." is the point, there are no
// grouping commas and no trailing zeros, a negative has a leading "-", and zero is "0".
// Nothing when the text is anything else: a word, a date, or a number followed by
// other text ("12 Main St."), which must not be cut down to its leading number.
std::optional<QString> plainNumber(QStringView text, bool negated = false);
// Writes the rows' first `columns` cells as tab-joined lines into a text file the user
// chooses, proposing `name` made file-safe; a name chosen without ".txt" gets it, and the
// file so named is asked about before it is replaced. Returns the file, or an empty text
// when the user cancelled or the write failed (which is said).
QString exportListLines(QWidget* parent, const QString& name, const ListModel& list, int columns);
// The bands of a report window: across the top behind the company and report lines,
// and along the foot behind the buttons, in the colours of the appearance.
void paintReportBands(QWidget* content, int top, int foot);
// After a report window closed: File > Save while the book has unsaved changes, and
// File > Save As, are offered again.
void enableSaveCommands();

// The financial statements window: a company line, a report line, the report's rows,
// the company logo, and Export... and Print... buttons. A report method of the main
// window fills it and shows it; the window computes nothing and prints, exports and
// copies exactly what its list holds.
class Financials : public StatementWindow, public SingleInstance<Financials> {
    Q_OBJECT
  public:
    Financials();
    using SingleInstance<Financials>::instance;

    // The report kind ("Balance Sheet", "Income Statement", "Trial Balance", ...); print
    // chooses its column headings by it, export proposes it as the file name.
    QString TheReport;
    // Set by a report around its own sort of the list by column 1; every other sort
    // request, a click on a heading included, is refused.
    bool sortForReport = false;

    // Puts a report into the window: its title, kind, company and report lines,
    // headings and rows, every earlier row gone. `lastOffset` is where the last column's
    // decimal point stands. The window is not shown.
    void setListing(const StatementListing& listing, int lastOffset = -25);
    // setListing, then the window in front, widened as far as the screen allows when its
    // columns need more room.
    void showListing(const StatementListing& listing, int lastOffset = -25);

    // A sort of the list: goes ahead only for column 1 while sortForReport is set.
    bool sortStatement(int column, Qt::SortOrder order = Qt::AscendingOrder);

    // Prints the list through the printer dialog, its headings repeated on every page.
    void printReport();
    // Writes the list as tab-separated text into a file the user chooses, proposing
    // `name`. A failed write is reported and leaves no file behind.
    void exportReport(const QString& name);
    // A cell for the clipboard: an amount or percent as a plain number (-1234.56, 0.25);
    // any other text, account numbers and dates included, as it stands; an empty cell as
    // one blank.
    static QString fixedFormat(const QString& text);
    // The rows as clipboard text: cells through fixedFormat, tabs between cells, carriage
    // returns between rows.
    QString clipboardText() const;
    // Edit > Copy: the list to the clipboard; an empty list leaves the clipboard alone.
    bool EditCopy();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void layoutControls() override;
};
