#include "ledger/JnlBox.h"

#include "storage/BookFile.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/DateText.h"
#include "app/DragPayload.h"
#include "app/ItemDescription.h"
#include "app/Pictures.h"
#include "app/Text.h"
#include "app/Yield.h"
#include "ledger/Conversions.h"
#include "ledger/EntryOpeners.h"
#include "ledger/LedgerWindow.h"
#include "ledger/Lookups.h"
#include "purchases/Bills.h"
#include "storage/Database.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTreeWidgetItem>
#include <algorithm>
#include <array>
#include <numeric>
#include <sqlcipher/sqlite3.h>

QStringList journalHeadings(const QString& listName) {
    if (listName == u"Sales")
        return {"Date",  "Description", "Ref",          "Acct",   "Debit",     "Credit", "Jnl",
                "Title", "Seconds",     "TaxableSales", "Jobref", "FolioDate", "Street", "City"};
    QStringList h{"Date",  "Description", "Ref",     "Acct", "Debit",  "Credit", "Jnl",
                  "Title", "Seconds",     "Taxable", "Memo", "Street", "City"};
    if (listName == u"Cash") {
        h[4] = QStringLiteral("Checks");
        h[5] = QStringLiteral("Deposits");
    }
    return h;
}

void journalAmounts(Money debit, Money credit, QString& debitCell, QString& creditCell) {
    if (debit.isNegative() || credit.isNegative()) {
        const Money net = debit - credit;
        debit = net.isNegative() ? Money() : net;
        credit = net.isNegative() ? -net : Money();
    }
    debitCell = journalAmount(debit);
    creditCell = journalAmount(credit);
}

namespace {
// Paints each cell on its row's background; text black, white on a selected row. The
// selection highlight stays the style's own.
class JournalRowDelegate : public QStyledItemDelegate {
  public:
    explicit JournalRowDelegate(JnlBox* list) : QStyledItemDelegate(list), m_list(list) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = m_list->rowBackground(index.row());
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            option->palette.setColor(group, QPalette::Text, Qt::black);
            option->palette.setColor(group, QPalette::HighlightedText, Qt::white);
        }
    }

  private:
    JnlBox* m_list;
};

const QStringList& noColors() {
    static const QStringList none;
    return none;
}

const QStringList& transactionColors() {
    App* app = App::instance();
    return app ? app->transactionColors : noColors();
}

// The cells of each sort, in the order of the sort line's first 13 fields.
using CellOrder = std::array<int, 13>;
const CellOrder& cellOrder(SortKey key) {
    static const CellOrder account{3, 8, 2, 0, 1, 4, 5, 6, 7, 9, 10, 11, 12};
    static const CellOrder date{8, 2, 0, 1, 3, 4, 5, 6, 7, 9, 10, 11, 12};
    static const CellOrder description{1, 8, 0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
    static const CellOrder journal{6, 8, 2, 0, 1, 3, 4, 5, 7, 9, 10, 11, 12};
    switch (key) {
    case SortKey::Account:
        return account;
    case SortKey::Date:
        return date;
    case SortKey::Description:
        return description;
    case SortKey::Journal:
        break;
    }
    return journal;
}

const QString& cellOf(const ListRow& row, int c) {
    static const QString empty;
    return c < row.cells.size() ? row.cells.at(c) : empty;
}

// Cell 13 travels in a sort line only for rows of journal code "Sales".
const QString& salesCity(const ListRow& row) {
    static const QString empty;
    return textEq(cellOf(row, JnlBox::Jnl), u"Sales") ? cellOf(row, 13) : empty;
}

// The sort line of a row: its 13 cells in the sort's order, the cleared flag, and cell
// 13 of a "Sales" row, tab-joined; a tab inside a cell becomes a blank.
QString sortLine(const ListRow& row, const CellOrder& order) {
    const QString& city = salesCity(row);
    qsizetype size = 15 + city.size();
    for (int c : order)
        size += cellOf(row, c).size();
    QString line;
    line.reserve(size);
    for (int c : order)
        line.append(cellOf(row, c)).append(u'\t');
    line.append(row.checked ? u"true\t" : u"false\t").append(city);
    if (line.count(u'\t') != 14) {
        // Cells are kept free of tabs, but a line must never shift its fields.
        line.clear();
        for (int c : order)
            line.append(QString(cellOf(row, c)).replace(u'\t', u' ')).append(u'\t');
        line.append(row.checked ? u"true\t" : u"false\t").append(QString(city).replace(u'\t', u' '));
    }
    return line;
}

void cutBack(QStringList& list) {
    const QString first = list.value(0);
    list = QStringList{first};
}

} // namespace

JnlBox::JnlBox(const QString& name, QWidget* parent)
    : ListBox(name, journalHeadings(name), (name == u"Cash" || name == u"Folios") ? 6 : -1, parent),
      m_sales(name == u"Sales") {
    Event_Opening();
}

void JnlBox::Event_Opening() {
    // Amounts right, everything else left; only Cash and Folios show the check box of
    // cell 6 (every row holds its state). Cells from Seconds on are hidden.
    model()->setRightAligned({Debit, Credit});
    setItemDelegate(new JournalRowDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(true);
    for (int c = Seconds; c < columnCount(); ++c)
        setColumnHidden(c, true);
    horizontalHeader()->setStretchLastSection(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Event_SelectionChanged(); });
}

LedgerWindow* JnlBox::ledgerWindow() const {
    if (auto* w = qobject_cast<LedgerWindow*>(window())) return w;
    return LedgerWindow::existing();
}

// ------------------------------------------------------------------ loading

QVector<ListRow> JnlBox::readRows(Statement& rows, bool sales, const std::function<void()>& eachRow) {
    const int cellCount = sales ? 14 : 13;
    const int columns = rows.columnCount();
    // Where each cell comes from: cells 0-7 by the fixed layout (position 6 is the
    // check state, 7 the journal code, 8 the title), cells 9-13 by the same position.
    std::array<int, 14> source{};
    source.fill(-1);
    for (int n = 9; n < cellCount; ++n)
        if (n < columns) source[n] = n;
    if (sales) {
        QStringList names;
        for (int c = 0; c < columns; ++c)
            names.append(rows.columnName(c));
        auto find = [&](const char* name) {
            for (int c = 0; c < columns; ++c)
                if (textEq(names.at(c), QString::fromLatin1(name))) return c;
            return -1;
        };
        if (find("FolioDate") < 0) {
            // An older Sales layout without FolioDate: by position its Street would land
            // in the folio-date cell, so its columns are taken by name.
            source[9] = find("TaxableSales");
            source[10] = find("JobNumber");
            source[11] = -1;
            source[12] = find("Street");
            source[13] = find("City");
        }
    }
    auto text = [&](int column) { return column >= 0 && column < columns ? rows.text(column) : QString(); };

    QVector<ListRow> loaded;
    while (rows.next()) {
        ListRow row;
        row.cells = QStringList(cellCount);
        QStringList& cells = row.cells;
        const QString stored = text(0);
        const QDate date = parseDate(stored);
        // A date that does not read stays as stored, so the row is seen and can be mended.
        cells[Date] = date.isValid() ? shortDate(date) : stored;
        cells[Description] = text(1);
        cells[Ref] = text(2);
        cells[Acct] = text(3);
        journalAmounts(bookfile::amountAt(rows, 4), bookfile::amountAt(rows, 5), cells[Debit], cells[Credit]);
        row.checked = bookfile::boolAt(rows, 6);
        cells[Jnl] = text(7);
        cells[Title] = text(8);
        cells[Seconds] = secondsKey(date);
        // Zero, however the column spells it, leaves the cell empty.
        const int taxColumn = source[9];
        const int taxType = taxColumn >= 0 && taxColumn < columns ? rows.type(taxColumn) : SQLITE_NULL;
        if (taxType != SQLITE_NULL &&
            !((taxType == SQLITE_INTEGER || taxType == SQLITE_FLOAT) && rows.real(taxColumn) == 0)) {
            const QString taxable = bookfile::numberTextAt(rows, taxColumn);
            if (!(taxable.trimmed().isEmpty() || (isNumberText(taxable) && readAmount(taxable).isZero())))
                cells[Taxable] = taxable;
        }
        for (int n = 10; n < cellCount; ++n)
            cells[n] = text(source[n]);
        loaded.append(std::move(row));
        if (eachRow) eachRow();
    }
    return loaded;
}

void JnlBox::populateJnl(Statement& rows) {
    model()->appendRows(readRows(rows, m_sales, [] { yieldToEvents(); }));
}

void JnlBox::grabThePrices(Statement& rows) {
    Q_UNUSED(rows);
}

void JnlBox::addEntry(const QString& line) {
    const QStringList f = line.split(u'\t');
    auto at = [&](int n) { return n - 1 < f.size() ? f.at(n - 1) : QString(); };
    QStringList cells(cellCount());
    cells[Date] = at(1);
    cells[Description] = at(2);
    cells[Ref] = at(3);
    cells[Acct] = at(4);
    journalAmounts(readAmount(at(5)), readAmount(at(6)), cells[Debit], cells[Credit]);
    cells[Jnl] = at(8);
    cells[Title] = at(9);
    cells[Seconds] = secondsKey(parseDate(at(1)));
    cells[Taxable] = at(10);
    cells[Memo] = at(11);
    if (m_sales) cells[11] = at(12);
    addRow(cells, textEq(at(7), u"true"));

    // An account the chart lacks joins it at the end, with the line's title.
    Chart* chart = Chart::instance();
    bool known = false;
    for (int r = 0; r < chart->rowCount() && !known; ++r)
        known = textEq(chart->cell(r, 0), cells[Acct]);
    if (!known) chart->AccountChart->addRow({cells[Acct], cells[Title]});

    if (objectName() != u"Cash") return;
    LedgerWindow* main = ledgerWindow();
    if (!main) return;
    const QString entry = aDescription(at(2), at(4));
    const QString name = field(entry, 1);
    QStringList& names = main->descriptionArray;
    for (QString& remembered : names) {
        if (textEq(field(remembered, 1), name)) {
            remembered = entry;
            return;
        }
    }
    names.append(entry);
}

// ------------------------------------------------------------------ painting

QColor JnlBox::rowBackground(int row) const {
    const int rows = rowCount();
    return journalRowColor(row, rows, row < rows ? cell(row, Acct) : QString(), transactionColors());
}

QColor JnlBox::getColor(const QString& text) {
    return ::getColor(text);
}

const QIcon* JnlBox::getPicture(const QString& text) {
    return personPicture(text);
}

void JnlBox::paintEvent(QPaintEvent* event) {
    // The positions below the last row carry on the rows' colouring (bands or white).
    {
        QPainter p(viewport());
        const int rows = rowCount();
        const int height = std::max(1, verticalHeader()->defaultSectionSize());
        int y = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
        const QStringList& colors = transactionColors();
        for (int r = rows; y < viewport()->height(); ++r, y += height)
            p.fillRect(0, y, viewport()->width(), height, journalRowColor(r, rows, QString(), colors));
    }
    ListBox::paintEvent(event);
}

void JnlBox::setColumnShares(const QList<int>& shares) {
    m_shares = shares;
    applyColumnShares();
}

void JnlBox::applyColumnShares() {
    const int total = std::accumulate(m_shares.begin(), m_shares.end(), 0);
    if (total <= 0) return;
    const int width = viewport()->width();
    for (int c = 0; c < m_shares.size() && c < Seconds; ++c)
        horizontalHeader()->resizeSection(c, width * m_shares.at(c) / total);
}

void JnlBox::resizeEvent(QResizeEvent* event) {
    ListBox::resizeEvent(event);
    applyColumnShares();
}

// ------------------------------------------------------------------ selection and find

void JnlBox::Event_SelectionChanged() {
    LedgerWindow* main = ledgerWindow();
    if (!main) return;
    const int row = listIndex();
    if (row >= 0) {
        // A date that does not read leaves the working year as it was.
        const QDate date = parseDate(cell(row, Date));
        if (date.isValid()) main->selectedYear = date.year();
    }
    if (main->EditBtn) main->EditBtn->setEnabled(row >= 0);
}

bool JnlBox::rowMatches(int row, const QString& text, const QString& fieldWord) const {
    if (textEq(fieldWord, u"Description")) {
        const QString name = objectName();
        if (name == u"Cash" || name == u"General") return textEq(cell(row, Description), text);
        // The other journals hold item descriptions: the item is matched.
        return textEq(splitItemDescription(cell(row, Description)).description, text);
    }
    if (textEq(fieldWord, u"Reference")) return textEq(cell(row, Ref), text);
    if (textEq(fieldWord, u"Memo/Job#")) return textEq(cell(row, Memo), text);
    return false;
}

int JnlBox::findFrom(int start, const QString& text, const QString& fieldWord) const {
    for (int r = std::max(0, start); r < rowCount(); ++r) {
        if (rowMatches(r, text, fieldWord)) return r;
        yieldToEvents();
    }
    return -1;
}

void JnlBox::showFound(int row) {
    setListIndex(row);
    scrollTo(model()->index(std::max(0, row - 1), 0), QAbstractItemView::PositionAtTop);
}

void JnlBox::findEntry(const QString& text, const QString& fieldWord) {
    setListIndex(-1);
    const int row = findFrom(0, text, fieldWord);
    if (row >= 0) {
        showFound(row);
        return;
    }
    FindMessage* notice = FindMessage::instance();
    notice->StaticText1->setText(text + QStringLiteral(" was not found."));
    notice->StaticText2->clear();
    notice->ShowModal();
}

void JnlBox::findEntryAgain(const QString& text, const QString& fieldWord) {
    const int row = findFrom(listIndex() + 1, text, fieldWord);
    if (row >= 0) {
        showFound(row);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), text + QStringLiteral(" was not found"), QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.exec();
}

// ------------------------------------------------------------------ names index

QList<NameEntry> JnlBox::getDescriptions() const {
    enum class Rule { Every, BalanceSheet, Items, None };
    const QString name = objectName();
    const Rule rule = (name == u"Cash" || name == u"General")                           ? Rule::Every
                      : (name == u"Sales" || name == u"Purchases" || name == u"Folios") ? Rule::BalanceSheet
                      : name == u"Retail"                                               ? Rule::Items
                                                                                        : Rule::None;
    if (rule == Rule::None) return {};

    // The empty name stands first, so rows without a name never make an entry.
    QList<NameEntry> names{NameEntry{}};
    QHash<QString, qsizetype> where{{QString(), 0}};
    const QVector<ListRow>& rows = model()->rows();
    for (const ListRow& row : rows) {
        const QString& account = cellOf(row, Acct);
        const int cls = accountClass(account);
        QString n;
        if (rule == Rule::Every)
            n = cellOf(row, Description);
        else if (rule == Rule::BalanceSheet && cls < 4)
            n = cellOf(row, Description);
        else if (rule == Rule::Items && cls >= 4)
            n = splitItemDescription(cellOf(row, Description)).description;
        else
            continue;
        // The later row's spelling and account win.
        const QString key = n.toCaseFolded();
        if (auto it = where.constFind(key); it != where.constEnd()) {
            names[*it] = NameEntry{n, account};
        } else {
            where.insert(key, names.size());
            names.append(NameEntry{n, account});
        }
    }
    std::sort(names.begin(), names.end(), [](const NameEntry& a, const NameEntry& b) {
        const int byName = textCompare(a.name, b.name);
        return byName != 0 ? byName < 0 : textLess(a.account, b.account);
    });
    names.removeFirst();
    return names;
}

void JnlBox::getDescriptions(QTreeWidgetItem* namesRow) const {
    if (!namesRow) return;
    for (const NameEntry& entry : getDescriptions()) {
        auto* item = new QTreeWidgetItem(namesRow, QStringList{entry.name, entry.account});
        if (const QIcon* picture = getPicture(entry.account)) item->setIcon(0, *picture);
    }
}

// ------------------------------------------------------------------ sorts

QStringList JnlBox::sortLines(SortKey key) const {
    const CellOrder& order = cellOrder(key);
    const QVector<ListRow>& rows = model()->rows();
    QStringList lines;
    lines.reserve(rows.size());
    for (const ListRow& row : rows)
        if (!cellOf(row, Date).isEmpty()) lines.append(sortLine(row, order));
    return lines;
}

void JnlBox::sortBy(SortKey key, SortMode mode) {
    LedgerWindow* main = ledgerWindow();
    const bool reportLines = key == SortKey::Account || key == SortKey::Date;
    if (reportLines && mode == SortMode::Menu && main) cutBack(main->reportArray);

    if (reportLines && mode != SortMode::Menu) {
        // A report reads the lines; the list stays as it is.
        if (!main) return;
        const QStringList lines = sortLines(key);
        main->reportArray.append(lines);
        if (key == SortKey::Account && mode == SortMode::YearEnd) main->finalArray.append(lines);
        return;
    }

    // Order the dated rows by their whole sort line in the program's text order (letter
    // case folded); ties keep their row order. Rows without a date follow in their order.
    // The first three fields, folded, make a key that settles most comparisons; rows
    // whose keys are equal compare on the rest of their lines.
    const CellOrder& order = cellOrder(key);
    const QVector<ListRow>& rows = model()->rows();
    constexpr int KeyFields = 3;
    struct Keyed {
        QString key;
        int row;
    };
    std::vector<Keyed> dated;
    QVector<int> undated;
    dated.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const ListRow& row = rows[r];
        if (cellOf(row, Date).isEmpty()) {
            undated.append(r);
            continue;
        }
        QString k;
        k.reserve(cellOf(row, order[0]).size() + cellOf(row, order[1]).size() + cellOf(row, order[2]).size() +
                  3);
        for (int f = 0; f < KeyFields; ++f)
            k.append(cellOf(row, order[f])).append(u'\t');
        dated.push_back(Keyed{std::move(k).toCaseFolded(), r});
    }
    auto restLess = [&](const ListRow& a, const ListRow& b) {
        for (int f = KeyFields; f < int(order.size()); ++f)
            if (const int cmp = textCompare(cellOf(a, order[f]), cellOf(b, order[f])); cmp != 0)
                return cmp < 0;
        if (a.checked != b.checked) return !a.checked; // "false" before "true"
        return textLess(salesCity(a), salesCity(b));
    };
    std::stable_sort(dated.begin(), dated.end(), [&](const Keyed& a, const Keyed& b) {
        if (const int cmp = QStringView(a.key).compare(QStringView(b.key)); cmp != 0) return cmp < 0;
        return restLess(rows[a.row], rows[b.row]);
    });
    QVector<ListRow> sorted;
    sorted.reserve(rows.size());
    for (const Keyed& k : dated)
        sorted.append(rows[k.row]);
    for (int r : std::as_const(undated))
        sorted.append(rows[r]);
    model()->rewriteRows(std::move(sorted));

    if (mode != SortMode::Menu) return;
    if (App* app = App::instance(); app && app->progressFlag) Progress::closeIfOpen();
    if (!main) return;
    if (reportLines) cutBack(main->reportArray);
    main->setChanged(true);
}

void JnlBox::sortByAccount(SortMode mode) {
    sortBy(SortKey::Account, mode);
}

void JnlBox::sortByDate(SortMode mode) {
    sortBy(SortKey::Date, mode);
}

void JnlBox::sortByDescription(SortMode mode) {
    sortBy(SortKey::Description, mode);
}

void JnlBox::sortByJournal(SortMode mode) {
    sortBy(SortKey::Journal, mode);
}

// ------------------------------------------------------------------ drag and drop

void JnlBox::Event_DropObject(const QMimeData* item) {
    const std::optional<QString> payload = takeDropPayload(item);
    if (payload) dropPayload(*payload);
}

void JnlBox::dropPayload(const QString& payload) {
    const QString list = objectName();
    const bool isName = textEq(field(payload, 1), u"fromDescriptions");
    const QString name = isName ? field(payload, 2) : QString();
    const QString account = field(payload, 3);
    EntryOpeners& open = entryOpeners();
    auto showMain = [this] {
        if (LedgerWindow* main = ledgerWindow()) main->show();
    };

    if (list == u"Cash") {
        if (textEq(field(payload, 8), u"from unpaids")) payBill(payload);
        if (isName && open.bankEntry) open.bankEntry(name, account);
    } else if (list == u"Sales") {
        showMain();
        if (open.invoice) open.invoice(name);
    } else if (list == u"General") {
        if (isName && open.generalItem) open.generalItem(name, account);
    } else if (list == u"Purchases") {
        showMain();
        if (open.purchase) open.purchase(name);
    } else if (list == u"Retail") {
        if (isName && open.receiptsItem) open.receiptsItem(name, account);
    } else if (list == u"Folios") {
        showMain();
        if (open.folio) open.folio(name);
    }
}

void JnlBox::payBill(const QString& payload) {
    if (LedgerWindow* main = ledgerWindow()) payDroppedBill(*main, payload, BillPaidBy::BankJournal);
}
