#pragma once

#include "book/Money.h"
#include "book/Text.h"
#include "ui/ListBox.h"

#include <functional>
#include <utility>

#include <QColor>
#include <QHash>
#include <QList>

class LedgerWindow;
class QIcon;
class QMimeData;
class QTreeWidgetItem;
class Statement;

using JournalRow = ListRow;

// What a journal sort is for. The caller says it with each call, so no setting outlives
// the command that asked for the sort.
enum class SortMode {
    // The Sort menu: the list is put in order in place and the book marked changed.
    Menu,
    // A report: sortByAccount and sortByDate append the list's sort lines to
    // LedgerWindow::reportArray and leave the list alone; sortByDescription and
    // sortByJournal order the list without marking the book.
    Report,
    // The year-end close: as Report, and sortByAccount appends the same lines to
    // LedgerWindow::finalArray as well.
    YearEnd,
};

// A journal list: a view over one of the book's journals (Cash, General, Sales, Retail,
// Purchases, Folios). It paints, takes drops and runs the find and sort commands; the
// rows themselves live in the Journal.
class JnlBox : public ListBox, public JournalCells {
    Q_OBJECT
  public:
    // A list over a journal of its own (a list outside any book).
    explicit JnlBox(const QString& name, QWidget* parent = nullptr);
    // A list over the book's journal.
    explicit JnlBox(Journal* journal, QWidget* parent = nullptr);

    Journal* journal() const { return m_journal; }
    bool isSales() const { return m_journal->isSales(); }
    int cellCount() const { return m_journal->cellCount(); }
    int streetCell() const { return m_journal->streetCell(); }
    int cityCell() const { return m_journal->cityCell(); }

    // ------------------------------------------------------------ loading and adding
    // Appends one row from a journal line (twelve tab-joined fields: date, description,
    // ref, account, debit, credit, cleared "true", journal code, title, taxable, job or
    // memo, folio date). Adds an account the chart lacks to the chart; on Cash it also
    // remembers the line's name in LedgerWindow::descriptionArray.
    void addEntry(const QString& line);
    // The same for many lines at once, appended to the list (and the chart) in one piece.
    void addEntries(const QStringList& lines);
    // The same for lines already split into their fields, which may then hold tabs.
    void addEntries(const QList<QStringList>& lines);
    // Makes room for about `lines` more in what the additions look names and accounts up
    // in (the chart's account numbers; on Cash the remembered names), so that a long
    // import, added in runs, does not build those afresh each time they fill.
    void expectEntries(qsizetype lines);

    // ------------------------------------------------------------ painting
    // The row's background by the colour preferences (rows past the last one included).
    QColor rowBackground(int row) const;
    static QColor getColor(const QString& text);
    // The person picture of an account's class; null for anything but 1-9.
    static const QIcon* getPicture(const QString& text);
    // Widths of the shown cells 0-7, as shares of the list's width. A column is never
    // narrower than its widest text needs, except the description and the title: where
    // the texts need more than the list has, those two take only their share of what the
    // other columns leave, cut short with their whole text as the cell's tooltip.
    void setColumnShares(const QList<int>& shares);
    // Fixed widths of cells 0-7 in pixels, as a saved layout gives them; each still at
    // least what its text needs. Shares given later take over again.
    void setColumnPixels(const QList<int>& widths);
    // The width column `c` needs to show its heading and every cell whole.
    int neededWidth(int c) const;
    // The widths of cells 0-7 in a list whose columns have `room` pixels (0 for a hidden
    // column).
    QVector<int> columnWidths(int room) const;
    // The description and the title: the columns cut short, rather than the amounts
    // pushed out of view, when names are long.
    static bool isNameColumn(int c);
    // The reference, the account and the journal: codes, whose columns a code longer than
    // any a user types widens no further than columnfit::codeCellCap().
    static bool isCodeColumn(int c);
    // The width the shown columns need to show their rows and a typical entry whole (a
    // date, names of a score of letters, amounts in the hundred thousands): the width a
    // window opens the list at where the screen allows.
    int typicalWidth() const;
    // The width the list needs to show its dates, references, amounts and journal whole
    // beside its names cut to their least, its frame and scroll bar included.
    int leastWidth() const;

    // ------------------------------------------------------------ find
    // fieldWord: "Description", "Reference" or "Memo/Job#".
    bool rowMatches(int row, const QString& text, const QString& fieldWord) const {
        return m_journal->rowMatches(row, text, fieldWord);
    }
    // Selects the first matching row from the top; otherwise the notice
    // "<text> was not found." and no row selected.
    void findEntry(const QString& text, const QString& fieldWord);
    // Selects the next matching row below the selected one (no wrap-around); otherwise
    // the message "<text> was not found" and the selection stays.
    void findEntryAgain(const QString& text, const QString& fieldWord);

    // ------------------------------------------------------------ names index
    // The distinct names of the journal with the account of the last row carrying each,
    // ascending: every description in Cash and General; descriptions on accounts of
    // classes 1-3 (or none) in Sales, Purchases and Folios; the item part of
    // descriptions on accounts of classes 4-9 in Retail (the item description read from
    // the right, so an item's own hyphens stay in its name).
    QList<NameEntry> getDescriptions() const { return m_journal->names(); }
    // Adds the names as children of the side bar's NAMES row: cell 0 the name, cell 1
    // the account, the class picture.
    void getDescriptions(QTreeWidgetItem* namesRow) const;

    // ------------------------------------------------------------ sorts
    // Rows without a date give no sort line; a menu sort keeps them, in their order,
    // after the sorted rows.
    void sortByAccount(SortMode mode);
    void sortByDate(SortMode mode);
    void sortByDescription(SortMode mode);
    void sortByJournal(SortMode mode);
    // The sort lines of the dated rows in row order: fifteen tab-joined fields, the 13
    // cells in the key's order, the cleared flag "true"/"false", and cell 13 of a
    // "Sales" row (else empty). A tab inside a cell becomes a blank so fields keep
    // their numbers.
    QStringList sortLines(SortKey key) const { return m_journal->sortLines(key); }

    // ------------------------------------------------------------ drops
    // A drop on the list: only payloads of this program's own drags are taken.
    void Event_DropObject(const QMimeData* item);
    // Acts on a payload taken from a drop: on Cash a bill pays it and a name opens a
    // bank entry; Sales, Purchases and Folios open a new invoice, purchase or folio (with
    // the name as customer); General and Retail open their item dialog for a name.
    void dropPayload(const QString& payload);

    // The columns laid out for the rows as they stand, where a change met the list
    // hidden (its widths are read for the window's settings).
    void settleColumns();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void payloadDropped(const QMimeData* item) override { Event_DropObject(item); }

  private:
    void Event_Opening();
    void Event_SelectionChanged();
    void sortBy(SortKey key, SortMode mode);
    void showFound(int row);
    void payBill(const QString& payload);
    // The columns laid out for the room the list has, or, while it is hidden, when it
    // shows.
    void applyColumnShares();
    void layOutColumns();
    // The narrowest a name column is cut to: its heading, or less when its texts need
    // less.
    int leastNameWidth(int c) const;
    // The widths the cells need are measured again, and the columns laid out, once the
    // events in hand are done (an import adds many rows in a row).
    void remeasureLater();
    // The first and the last rows whose texts the columns are always measured by.
    static constexpr int MeasuredEnds = 500;
    // Whether every row on screen is among those.
    bool shownRowsMeasured() const;
    // The first and the last row on screen; -1 for the first when none is.
    std::pair<int, int> rowsOnScreen() const;
    LedgerWindow* ledgerWindow() const;

    // Makes m_names afresh unless it was made from this list as it stands, with room
    // for `expected` more names.
    void indexNames(const QStringList& names, qsizetype expected);
    // Remembers a name entry ("name<TAB>account"): it replaces the entry of the same name,
    // or joins the list at its end.
    void remember(QStringList& names, const QString& entry);

    Journal* m_journal;
    QList<int> m_shares{12, 30, 9, 9, 15, 15, 10, 13};
    QList<int> m_pixels;         // fixed widths; empty while shares rule
    mutable QList<int> m_needed; // by column; empty when not measured
    mutable QList<int> m_grown;  // the widest measure met since the rows were last replaced
    bool m_remeasurePending = false;
    // The columns were to be laid out while the list was hidden: they are when it shows.
    bool m_columnsStale = false;
    // The remembered names by name (letter case ignored), for the list (and its storage and size) it
    // was made from.
    struct NamesIndex {
        const QStringList* list = nullptr;
        const QString* data = nullptr;
        qsizetype size = -1;
        QHash<FoldedKey, qsizetype> at;
    };
    NamesIndex m_names;
};
