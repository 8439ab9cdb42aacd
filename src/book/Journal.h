#pragma once

#include "book/JournalLine.h"
#include "book/Money.h"
#include "book/RowMarks.h"
#include "book/RowMemory.h"

#include <QAbstractTableModel>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

// One row of a list: its text cells and the state of the list's check-box column.
struct ListRow {
    QStringList cells;
    bool checked = false;
};

// The rows of a list as a table model. Views show it; everything else (posting,
// reports, the save) works on it directly, without painting.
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

    // The rows as text. A model that keeps its rows in another form (a journal) makes
    // the text when asked, so these return values.
    virtual QVector<ListRow> rows() const { return m_rows; }
    virtual ListRow row(int r) const { return m_rows.at(r); }
    virtual QString cell(int r, int c) const;
    // Whether the cells of column `c` in rows `r` and `other` hold one text, where a model
    // knows it without making the texts (the typed values alike); false when it does not.
    virtual bool sameCell(int r, int other, int c) const {
        Q_UNUSED(r);
        Q_UNUSED(other);
        Q_UNUSED(c);
        return false;
    }
    virtual void setCell(int r, int c, const QString& text);
    // Writes `text` into column `c` of each of `rows` (in ascending order), and tells the
    // views once for them all: a view that measures what changed (the payroll list)
    // would otherwise measure once per row.
    void setCellInRows(const QVector<int>& rows, int c, const QString& text);
    virtual bool checked(int r) const { return m_rows.at(r).checked; }
    virtual void setChecked(int r, bool on);

    virtual void appendRow(ListRow row);
    virtual void appendRows(QVector<ListRow> rows);
    virtual void insertRowAt(int r, ListRow row);
    virtual void removeRowAt(int r);
    // Removes every row from `first` on, telling the views once.
    virtual void removeRowsFrom(int first);
    virtual void replaceAll(QVector<ListRow> rows);
    // Puts new contents into the same number of rows (a reordering): a view keeps its
    // selected position and scroll position, which may now show another row.
    virtual void rewriteRows(QVector<ListRow> rows);
    void clear();
    int checkColumn() const { return m_checkColumn; }
    const QStringList& headings() const { return m_headings; }
    void setHeadings(const QStringList& headings);
    void setRightAligned(QList<int> columns) { m_rightAligned = std::move(columns); }
    // Moves on at every change of the rows that a view is told of (cells, checks, rows
    // added, removed or reordered): what is worked out from the rows can tell it is
    // still current.
    quint64 revision() const { return m_revision; }
    // Where the rows stand in the company file, kept in step with every change a view
    // hears of: what the save writes from, and what the reading and the save settle.
    const RowMarks& fileRows() const { return m_fileRows; }
    // Marks changed by hand, where a save may hold them (holdForSave).
    RowMarks& fileRows() {
        keepHeld();
        return m_fileRows;
    }

    // A save writes the rows as they stood when it began, though it hands the event loop
    // turns as it writes and what runs in one may change the list: an entry posted half
    // into the file, or a row read after another took its place, would leave the file
    // holding no book the user ever had. While a save holds the list, its first change
    // keeps the rows, their marks and the revision as they were, for the save alone; the
    // change itself goes to the list at once and is written at the next save. Until a
    // change comes nothing is copied: most saves see none, and a journal of a million
    // rows is some hundreds of MB. Holds nest; the copy goes with the last.
    void holdForSave();
    void releaseSave();
    // The rows' marks, the revision and the rows as the save that holds the list began
    // with (the list's own while nothing changed or nothing holds it); the rows as text of
    // a model that keeps them so (a journal's are heldTypedRows). Where they are kept
    // moves at the first change: they are asked for again after every turn.
    const RowMarks& heldFileRows() const;
    quint64 heldRevision() const;
    const QVector<ListRow>& heldRows() const;

  Q_SIGNALS:
    // The user changed a check box (not the program).
    void checkToggled(int row);

  protected:
    // The cell written, without telling the views.
    virtual void writeCell(int r, int c, const QString& text);
    // Every change of the rows, their check marks or their marks in the file calls this
    // first: under a hold, the first keeps what the save is writing.
    void keepHeld();
    // A model that keeps its rows in another form keeps and lets go of them itself.
    virtual void keepHeldRows();
    virtual void dropHeldRows();
    // Pads a row to the model's number of columns.
    ListRow padded(ListRow row) const;

  private:
    QStringList m_headings;
    int m_checkColumn;
    QList<int> m_rightAligned;
    QVector<ListRow> m_rows;
    quint64 m_revision = 0;
    RowMarks m_fileRows;
    struct Held {
        int depth = 0;
        bool kept = false;
        quint64 revision = 0;
        RowMarks fileRows;
        QVector<ListRow> rows;
    };
    Held m_held;
};

// The cells of a journal row.
struct JournalCells {
    enum Cell {
        Date = 0,
        Description,
        Ref,
        Acct,
        Debit,
        Credit,
        Jnl,
        Title,
        Seconds,
        Taxable,
        Memo,
    };
};

// The cell a sort line begins with.
enum class SortKey { Account, Date, Description, Journal };

// One entry of the names index: a name and the account of the last row carrying it.
struct NameEntry {
    QString name;
    QString account;
    bool operator==(const NameEntry&) const = default;
};

// Orders rows stably: the rows `keyOf` gives a key for (the dated ones) by `less` on
// (key, row) pairs, then the rows without a key in their order. The order is worked out
// before anything moves, so no row is ever lost and nothing sees a half-sorted list.
template <class KeyOf, class Less>
QVector<ListRow> sortedUndatedLast(const QVector<ListRow>& rows, KeyOf keyOf, Less less) {
    using Key = typename std::invoke_result_t<KeyOf, const ListRow&>::value_type;
    struct Keyed {
        Key key;
        int row;
    };
    std::vector<Keyed> dated;
    QVector<int> undated;
    dated.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        if (std::optional<Key> k = keyOf(rows[r]))
            dated.push_back(Keyed{std::move(*k), r});
        else
            undated.append(r);
    }
    std::stable_sort(dated.begin(), dated.end(), [&](const Keyed& a, const Keyed& b) {
        return less(a.key, rows[a.row], b.key, rows[b.row]);
    });
    QVector<ListRow> sorted;
    sorted.reserve(rows.size());
    for (const Keyed& k : dated)
        sorted.append(rows[k.row]);
    for (int r : std::as_const(undated))
        sorted.append(rows[r]);
    return sorted;
}

// A journal row as the book keeps it: the date as a day number, the amounts as Money,
// the seconds key as a number, the texts as shared strings. The cell texts are made from
// these when a row is drawn, saved, exported or sorted. A cell text that would not come
// back the same from its value (an unreadable date, "12.5" typed as an amount) is kept as
// it was given, so every cell reads back exactly as it was set.
struct TypedRow {
    static constexpr qint64 NoDay = std::numeric_limits<qint64>::min();
    static constexpr qint64 NoSeconds = std::numeric_limits<qint64>::min();
    // The typed cells whose text is kept as given: bits of `kept`, places in `keptText`.
    enum Kept : quint8 { KeptDate = 1, KeptDebit = 2, KeptCredit = 4, KeptSeconds = 8 };

    qint64 day = NoDay;         // Julian day of the date cell
    qint64 seconds = NoSeconds; // the Seconds cell
    Money debit;
    Money credit;
    bool checked = false;
    quint8 kept = 0;
    QString description;
    QString ref;
    QString account;
    QString jnl;
    QString title;

    // The cells from Taxable on; empty while they all are.
    const QStringList& more() const { return m_extra ? m_extra->more : noTexts(); }
    // The texts of the typed cells kept as given: date, debit, credit, seconds, where
    // `kept` says.
    const QStringList& keptText() const { return m_extra ? m_extra->kept : noTexts(); }
    QStringList& moreToWrite() { return extra().more; }
    // The text of cell `c`.
    QString text(int c) const;
    // Whether cell `c` of `other` is surely the same text, told from the values alone
    // (a text kept as given is not compared).
    bool sameText(const TypedRow& other, int c) const;
    void setText(int c, const QString& text);
    // The Julian day the date cell reads as, NoDay when it does not.
    qint64 readDay() const;
    // The amount a Debit or Credit cell reads as.
    Money amount(int c) const;
    bool amountEmpty(int c) const;
    // A discount row that only keeps its document's percent (keepsOnlyAPercent of
    // JournalLine.h): the reports pass over it.
    bool keepsOnlyAPercent() const;
    static TypedRow fromCells(const QStringList& cells, bool checked);
    // The row of a journal line: the same row as fromCells(line.cells(sales), line.cleared),
    // without writing the date, the amounts and the Seconds key as texts to read them back.
    static TypedRow fromLine(const JournalLine& line, bool sales);
    // The same, the line's texts moved into the row rather than shared with it.
    static TypedRow fromLine(JournalLine&& line, bool sales);
    // The row's cells, at least `cellCount` of them.
    QStringList cells(int cellCount) const;

  private:
    // The cells from Taxable on and the texts kept as given: most rows have neither, and
    // every sort moves a journal's rows whole, so they lie apart and the rows stay small
    // enough for the processor's cache.
    struct Extra : QSharedData {
        QStringList more;
        QStringList kept;
    };
    QSharedDataPointer<Extra> m_extra;
    Extra& extra();
    // Lets the texts go once the row keeps none of them.
    void dropEmptyExtra();
    static const QStringList& noTexts();
};

// One journal of the book: Cash (journal code "Bank"), General, Sales (14 cells), Retail
// (journal code "Cash"), Purchases or Folios. Rows are journal rows; the journal sorts,
// finds and indexes its names itself, so none of that needs a window.
class Journal : public ListModel, public JournalCells {
    Q_OBJECT
  public:
    explicit Journal(const QString& name, QObject* parent = nullptr);

    const QString& name() const { return m_name; }
    bool isSales() const { return m_sales; }
    int cellCount() const { return m_sales ? 14 : 13; }
    // Street and City sit one cell later in Sales, after FolioDate.
    int streetCell() const { return m_sales ? 12 : 11; }
    int cityCell() const { return m_sales ? 13 : 12; }
    // Whether the rows' check state (the cleared or billed mark) is kept by the file.
    bool keepsChecks() const { return m_name == u"Cash" || m_name == u"Folios"; }

    // The typed line of a row, and a row appended from a line.
    JournalLine line(int row) const;
    void appendLine(const JournalLine& line);
    void appendLines(const JournalLines& lines);
    // The same, the lines' texts moved into the rows (an import's lines, made for them).
    void appendLines(JournalLines&& lines);

    // ------------------------------------------------------------ sorts
    // The sort lines of the dated rows in row order: fifteen tab-joined fields, the 13
    // cells in the key's order, the cleared flag "true"/"false", and cell 13 of a
    // "Sales" row (else empty). A tab inside a cell becomes a blank so fields keep
    // their numbers.
    QStringList sortLines(SortKey key) const;
    // Whether a row has a date cell, as the sorts and reports take it; and its sort line.
    bool isDated(int row) const;
    QString sortLine(int row, SortKey key) const;
    // Orders the dated rows by their sort lines in the program's text order (letter case
    // folded); ties keep their order; rows without a date follow in their order.
    void sort(SortKey key);

    // ------------------------------------------------------------ find
    // fieldWord: "Description", "Reference" or "Memo/Job#".
    bool rowMatches(int row, const QString& text, const QString& fieldWord) const;
    // The first matching row from `start` on; -1 for none.
    int find(int start, const QString& text, const QString& fieldWord) const;

    // ------------------------------------------------------------ names index
    // The distinct names of the journal with the account of the last row carrying each,
    // ascending: every description in Cash and General; descriptions on accounts of
    // classes 1-3 (or none) in Sales, Purchases and Folios; the item part of
    // descriptions on accounts of classes 4-9 in Retail (the item description read from
    // the right, so an item's own hyphens stay in its name).
    QList<NameEntry> names() const;

    // ------------------------------------------------------------ rows
    int rowCount(const QModelIndex& parent = {}) const override;
    QVector<ListRow> rows() const override;
    ListRow row(int r) const override;
    QString cell(int r, int c) const override;
    bool sameCell(int r, int other, int c) const override;
    bool checked(int r) const override { return m_typed.at(std::size_t(r)).checked; }
    void setChecked(int r, bool on) override;
    void appendRow(ListRow row) override;
    void appendRows(QVector<ListRow> rows) override;
    void insertRowAt(int r, ListRow row) override;
    void removeRowAt(int r) override;
    void removeRowsFrom(int first) override;
    void replaceAll(QVector<ListRow> rows) override;
    void rewriteRows(QVector<ListRow> rows) override;

    // The typed rows: what the company file reads into and writes from, and what the
    // statements sum.
    const TypedRows& typedRows() const { return m_typed; }
    const TypedRow& typedRow(int r) const { return m_typed.at(std::size_t(r)); }
    void replaceAllTyped(TypedRows rows);
    // The typed rows as the save that holds the journal began with (see holdForSave).
    const TypedRows& heldTypedRows() const { return m_heldTyped ? *m_heldTyped : m_typed; }
    // Gives up the rows to the caller, leaving the journal empty.
    TypedRows takeTypedRows();

    // Sort lines (see sortLines) of only the dated rows a report selects: those whose day
    // lies in [firstDay, lastDay], or those `selects` accepts.
    QStringList sortLines(SortKey key, qint64 firstDay, qint64 lastDay) const;
    QStringList sortLines(SortKey key, const std::function<bool(const TypedRow&)>& selects) const;
    // The references of the rows whose journal code is `code` (letter case aside), in row
    // order: the numbers a kind of document has taken.
    QStringList references(QStringView code) const;

  protected:
    void writeCell(int r, int c, const QString& text) override;
    void keepHeldRows() override;
    void dropHeldRows() override;

  private:
    // Room for `more` rows past the end.
    void reserveFor(qsizetype more);
    QString m_name;
    bool m_sales;
    TypedRows m_typed;
    std::optional<TypedRows> m_heldTyped;
};

// The Julian day of `row` as eachDatedRow visits it; NoDay for a row it passes over.
inline qint64 visitedDay(const TypedRow& row) {
    const qint64 day = row.readDay();
    return day == TypedRow::NoDay || row.keepsOnlyAPercent() ? TypedRow::NoDay : day;
}

// Runs `visit(row, day)` for every row of the journals whose date reads (`day` its
// Julian day) and that moves more than a kept percent, journal after journal in row order, telling `progress`
// the row index every few thousand rows and the count at the end. A visit that takes the journal first,
// `visit(journal, row, day)`, is told which journal the row is of.
template <class Visit>
void eachDatedRow(const QList<const Journal*>& journals, const std::function<void(qsizetype)>& progress,
                  Visit visit) {
    qsizetype i = 0;
    for (const Journal* journal : journals) {
        if (!journal) continue;
        for (const TypedRow& row : journal->typedRows()) {
            if (progress && (i & 4095) == 0) progress(i);
            ++i;
            const qint64 day = visitedDay(row);
            if (day == TypedRow::NoDay) continue;
            if constexpr (std::is_invocable_v<Visit&, const Journal&, const TypedRow&, qint64>)
                visit(*journal, row, day);
            else
                visit(row, day);
        }
    }
    if (progress) progress(i);
}

// Headings of a journal's cells.
QStringList journalHeadings(const QString& journalName);

// The payroll journal in order of pay date, then its cells in order; rows whose date
// does not read keep their order after the dated ones.
void sortPayroll(ListModel& payroll);

// Whether the account sort line of `a` comes before that of `b`, two rows of one
// account: on the seconds key, then the other cells in the line's order, then the
// cleared flag and the city of a "Sales" row. Texts compare as the sort lines do, code
// unit by code unit. The reports title an account from its first row in this order.
bool accountLineBefore(const TypedRow& a, const TypedRow& b);
