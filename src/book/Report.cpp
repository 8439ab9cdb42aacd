#include "book/Report.h"

#include "book/Book.h"
#include "book/Journal.h"
#include "book/JournalCellView.h"
#include "book/Text.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {
const QStringList kJournalHeadings{"Date",   "Description", "Ref",   "Acct",     "Debit",
                                   "Credit", "Jnl",         "Title", "Job Memo", "Clr"};
const QList<int> kJournalWidths{11, 24, 7, 7, 13, 13, 7, 10, 8, 0};
const QList<int> kSearchWidths{12, 25, 8, 8, 14, 14, 8, 11};
const QList<int> kLedgerWidths{12, 20, 15, 2, 17, 17, 17};

QList<ColumnAlign> aligned(int columns, std::initializer_list<int> right,
                           std::initializer_list<int> centred = {}) {
    QList<ColumnAlign> align(columns, ColumnAlign::Left);
    for (int c : right)
        align[c] = ColumnAlign::Right;
    for (int c : centred)
        align[c] = ColumnAlign::Centre;
    return align;
}
} // namespace

// ------------------------------------------------------------------ journal rows

namespace {
// The digest of what identifies a journal row besides its description; equal texts give
// equal digests.
quint64 identityOf(const TypedRow& r, const QString& date, const QString& debit, const QString& credit) {
    return quint64(qHashMulti(0, date, r.ref, debit, credit, r.jnl));
}

// The journal cells of a listing's columns, from Date to Job Memo; the account detail
// leaves the job or memo out.
constexpr int ListedCells[] = {Journal::Date,  Journal::Description, Journal::Ref, Journal::Acct, Journal::Debit,
                               Journal::Credit, Journal::Jnl,        Journal::Title, Journal::Memo};
constexpr int DetailColumns = int(std::size(ListedCells)) - 1;
constexpr int DateColumn = 0;
constexpr int DebitColumn = 4;
constexpr int CreditColumn = 5;

// The cells of a listed row, the job or memo blank unless `memo`; the date as given
// (the listings keep one text a day).
QStringList listedCells(const TypedRow& r, const QString& date, bool memo) {
    QStringList cells;
    cells.reserve(DetailColumns + 1);
    cells.append(date);
    QString scratch;
    for (int column = DateColumn + 1; column < DetailColumns; ++column)
        cells.append(journalCellView(r, ListedCells[column], scratch).toString());
    cells.append(memo ? journalCellView(r, Journal::Memo, scratch).toString() : QString());
    return cells;
}

// A listed row of `journal`'s name, found again by its description and identity.
ReportRow listedRow(const QString& journal, const TypedRow& r, int row, const QString& date, bool memo) {
    ReportRow listed;
    listed.cells = listedCells(r, date, memo);
    listed.entry = JournalRowRef{journal, r.description,
                                 identityOf(r, date, listed.cells.at(DebitColumn), listed.cells.at(CreditColumn)),
                                 row};
    return listed;
}

ReportRow listedRow(const Journal& journal, int row, const QString& date) {
    const TypedRow& r = journal.typedRow(row);
    ReportRow listed = listedRow(journal.name(), r, row, date, true);
    // Only the bank journal keeps a cleared mark worth showing.
    listed.checked = journal.name() == u"Cash" && r.checked;
    return listed;
}
} // namespace

JournalRowRef JournalRowRef::of(const Journal& journal, int row) {
    const TypedRow& r = journal.typedRow(row);
    return {journal.name(), r.description,
            identityOf(r, r.text(Journal::Date), r.text(Journal::Debit), r.text(Journal::Credit)), row};
}

bool JournalRowRef::isRow(const Journal& j, int r) const {
    if (r < 0 || r >= j.rowCount()) return false;
    const TypedRow& t = j.typedRow(r);
    return t.description == description &&
           identityOf(t, t.text(Journal::Date), t.text(Journal::Debit), t.text(Journal::Credit)) == identity;
}

int JournalRowRef::locate(const Book& book) const {
    const Journal* j = book.journal(journal);
    if (!j) return -1;
    if (isRow(*j, row)) return row;
    for (int r = 0; r < j->rowCount(); ++r)
        if (isRow(*j, r)) return r;
    return -1;
}

ReportRow ReportRow::journalRow(const Journal& journal, int row) {
    return listedRow(journal, row, journal.typedRow(row).text(Journal::Date));
}

// ------------------------------------------------------------------ listed rows

// A kept journal row: the typed row as it was (its texts are the journal's own, shared),
// its place and its journal.
struct ReportRows::Listed {
    TypedRow typed;
    int row = -1;
    int journal = 0; // in its block's journals
};

// Kept rows and the names of their journals; once placed in a listing, never changed,
// so copies of the listing share them.
struct ReportRows::Kept::Block {
    std::vector<Listed> rows;
    std::vector<const Journal*> journals; // while the rows are kept
    QStringList names;
};

struct ReportRows::Place {
    qint32 block; // -1 for a made row
    qint32 at;
};

struct ReportRows::Data : QSharedData {
    QVector<ReportRow> made;
    std::vector<std::shared_ptr<const Kept::Block>> blocks;
    // One place a row once journal rows are placed; without them row r is made[r].
    std::vector<Place> places;
};

ReportRows::ReportRows() = default;
ReportRows::ReportRows(QVector<ReportRow> rows) {
    if (!rows.isEmpty()) toChange().made = std::move(rows);
}
ReportRows::ReportRows(std::initializer_list<ReportRow> rows) : ReportRows(QVector<ReportRow>(rows)) {}
ReportRows::ReportRows(const ReportRows& other) = default;
ReportRows::ReportRows(ReportRows&& other) noexcept = default;
ReportRows& ReportRows::operator=(const ReportRows& other) = default;
ReportRows& ReportRows::operator=(ReportRows&& other) noexcept = default;
ReportRows::~ReportRows() = default;

const ReportRows::Data& ReportRows::data() const {
    static const Data none;
    return d ? *d : none;
}

ReportRows::Data& ReportRows::toChange() {
    if (!d) d = new Data;
    return *d;
}

ReportRows::Place ReportRows::placeOf(qsizetype row) const {
    const Data& r = data();
    return r.places.empty() ? Place{-1, qint32(row)} : r.places.at(std::size_t(row));
}

qsizetype ReportRows::size() const {
    const Data& r = data();
    return r.places.empty() ? r.made.size() : qsizetype(r.places.size());
}

namespace {
// A kept row's cell in a column of the account detail.
QStringView detailCellView(const TypedRow& r, int column, QString& scratch) {
    return column >= 0 && column < DetailColumns ? journalCellView(r, ListedCells[column], scratch)
                                                 : QStringView();
}
QString detailCell(const TypedRow& r, int column) {
    QString scratch;
    return detailCellView(r, column, scratch).toString();
}
} // namespace

ReportRow ReportRows::at(qsizetype row) const {
    const Data& r = data();
    const Place p = placeOf(row);
    if (p.block < 0) return r.made.at(p.at);
    const Kept::Block& block = *r.blocks[std::size_t(p.block)];
    const Listed& l = block.rows[std::size_t(p.at)];
    const TypedRow& t = l.typed;
    return listedRow(block.names.at(l.journal), t, l.row, t.text(Journal::Date), false);
}

ReportRow ReportRows::value(qsizetype row) const {
    return row >= 0 && row < size() ? at(row) : ReportRow{};
}

QVector<ReportRow> ReportRows::mid(qsizetype from, qsizetype count) const {
    const qsizetype n = size();
    from = std::clamp<qsizetype>(from, 0, n);
    const qsizetype to = count < 0 ? n : std::min(n, from + count);
    if (data().places.empty()) return data().made.mid(from, to - from);
    QVector<ReportRow> rows;
    rows.reserve(to - from);
    for (qsizetype r = from; r < to; ++r)
        rows.append(at(r));
    return rows;
}

QString ReportRows::cell(qsizetype row, int column) const {
    if (row < 0 || row >= size()) return QString();
    const Data& r = data();
    const Place p = placeOf(row);
    if (p.block < 0) return r.made.at(p.at).cells.value(column);
    return detailCell(r.blocks[std::size_t(p.block)]->rows[std::size_t(p.at)].typed, column);
}

bool ReportRows::checked(qsizetype row) const {
    // The account detail shows no cleared mark.
    const Place p = placeOf(row);
    return p.block < 0 && data().made.at(p.at).checked;
}

QString ReportRows::journalOf(qsizetype row) const {
    const Data& r = data();
    const Place p = placeOf(row);
    if (p.block >= 0) {
        const Kept::Block& block = *r.blocks[std::size_t(p.block)];
        return block.names.at(block.rows[std::size_t(p.at)].journal);
    }
    const ReportRow& made = r.made.at(p.at);
    return made.entry ? made.entry->journal : QString();
}

namespace {
// A kept row's cell as a view (cellViews): the dates and amounts, which most rows keep as
// values, made once for each day and into the buffer's figures.
QStringView keptCellView(const TypedRow& t, int column, ReportRows::CellBuffer& buffer) {
    if (column == DateColumn && !(t.kept & TypedRow::KeptDate) && t.day != TypedRow::NoDay) {
        // The rows of a day mostly come together.
        if (buffer.lastDate.isNull() || buffer.lastDay != t.day) {
            auto at = buffer.dates.constFind(t.day);
            if (at == buffer.dates.constEnd()) at = buffer.dates.insert(t.day, t.text(Journal::Date));
            buffer.lastDay = t.day;
            buffer.lastDate = *at;
        }
        return buffer.lastDate;
    }
    if (column == DebitColumn || column == CreditColumn) {
        const bool debit = column == DebitColumn;
        if (!(t.kept & (debit ? TypedRow::KeptDebit : TypedRow::KeptCredit)))
            return journalAmountView(debit ? t.debit : t.credit, buffer.figures[debit ? 0 : 1]);
    }
    // A date or an amount kept as it was typed is the row's own text.
    if (column < 0 || column >= DetailColumns) return {};
    return detailCellView(t, column, buffer.made[column]);
}
} // namespace

void ReportRows::cellViews(qsizetype row, const QVector<int>& columns, QStringView* views,
                           CellBuffer& buffer) const {
    const Data& r = data();
    const Place p = placeOf(row);
    if (p.block < 0) {
        const QStringList& cells = r.made.at(p.at).cells;
        for (qsizetype k = 0; k < columns.size(); ++k) {
            const int c = columns.at(k);
            views[k] = c < cells.size() ? QStringView(cells.at(c)) : QStringView();
        }
        return;
    }
    const TypedRow& t = r.blocks[std::size_t(p.block)]->rows[std::size_t(p.at)].typed;
    for (qsizetype k = 0; k < columns.size(); ++k)
        views[k] = keptCellView(t, columns.at(k), buffer);
}

void ReportRows::readAhead(qsizetype row) const {
    if (row < 0 || row >= size()) return;
    const Data& r = data();
    const Place p = placeOf(row);
    if (p.block < 0) {
        __builtin_prefetch(r.made.at(p.at).cells.constData());
        return;
    }
    // The kept rows lie in the order they were met, their descriptions wherever the
    // journal's rows keep them: the row eight places on is asked for, and the
    // description of this one, whose row was asked for eight rows ago, so that neither
    // waits for the other.
    const Kept::Block& block = *r.blocks[std::size_t(p.block)];
    __builtin_prefetch(block.rows[std::size_t(p.at)].typed.description.constData());
    if (row + 8 < size())
        if (const Place ahead = placeOf(row + 8); ahead.block >= 0) {
            const char* at = reinterpret_cast<const char*>(&r.blocks[std::size_t(ahead.block)]->rows[std::size_t(ahead.at)]);
            for (std::size_t line = 0; line < sizeof(Listed); line += 64)
                __builtin_prefetch(at + line);
        }
}

void ReportRows::reserve(qsizetype rows) {
    Data& r = toChange();
    if (r.places.empty())
        r.made.reserve(rows);
    else
        r.places.reserve(std::size_t(rows));
}

void ReportRows::append(ReportRow row) {
    Data& r = toChange();
    if (!r.places.empty()) r.places.push_back({-1, qint32(r.made.size())});
    r.made.append(std::move(row));
}

void ReportRows::append(const QVector<ReportRow>& rows) {
    for (const ReportRow& row : rows)
        append(row);
}

ReportRows::Kept::Kept() : m_block(std::make_unique<Block>()) {}
ReportRows::Kept::Kept(Kept&& other) noexcept = default;
ReportRows::Kept& ReportRows::Kept::operator=(Kept&& other) noexcept = default;
ReportRows::Kept::~Kept() = default;

void ReportRows::Kept::reserve(qsizetype rows) {
    m_block->rows.reserve(std::size_t(rows));
}

void ReportRows::Kept::keep(const Journal& journal, int row) {
    std::vector<const Journal*>& journals = m_block->journals;
    auto at = std::find(journals.begin(), journals.end(), &journal);
    if (at == journals.end()) {
        journals.push_back(&journal);
        at = journals.end() - 1;
    }
    m_block->rows.emplace_back(journal.typedRow(row), row, int(at - journals.begin()));
}

qsizetype ReportRows::Kept::size() const {
    return m_block ? qsizetype(m_block->rows.size()) : 0;
}

const TypedRow& ReportRows::Kept::typed(qsizetype i) const {
    return m_block->rows[std::size_t(i)].typed;
}

const Journal& ReportRows::Kept::journal(qsizetype i) const {
    return *m_block->journals[std::size_t(m_block->rows[std::size_t(i)].journal)];
}

int ReportRows::Kept::row(qsizetype i) const {
    return m_block->rows[std::size_t(i)].row;
}

void ReportRows::appendDetailRows(Kept kept, const std::vector<quint32>& order) {
    if (!kept.m_block || order.empty()) return;
    Data& r = toChange();
    // The rows made so far take their places as the first kept rows come.
    if (r.places.empty()) {
        r.places.reserve(std::size_t(r.made.size()) + order.size());
        for (qsizetype i = 0; i < r.made.size(); ++i)
            r.places.push_back({-1, qint32(i)});
    }
    // The listing keeps the journals' names, never the journals, which may go before it.
    Kept::Block& block = *kept.m_block;
    for (const Journal* journal : block.journals)
        block.names.append(journal->name());
    block.journals.clear();
    // The rows stay where they were kept, in the order they were met, and the listing's
    // places name them in its order: moving a million copies into that order would take
    // longer than the passes over the listing gain by reading them one after another.
    const auto b = qint32(r.blocks.size());
    for (quint32 i : order)
        r.places.push_back({b, qint32(i)});
    r.blocks.push_back(std::shared_ptr<const Kept::Block>(std::move(kept.m_block)));
}

ReportRow JournalRowLister::row(const Journal& journal, int row) {
    const TypedRow& r = journal.typedRow(row);
    // A date kept as it was typed is the row's own text already.
    if ((r.kept & TypedRow::KeptDate) || r.day == TypedRow::NoDay)
        return listedRow(journal, row, r.text(Journal::Date));
    auto at = m_dates.constFind(r.day);
    if (at == m_dates.constEnd()) at = m_dates.insert(r.day, r.text(Journal::Date));
    return listedRow(journal, row, *at);
}

// ------------------------------------------------------------------ kinds

Report Report::ofKind(ReportKind kind) {
    Report report;
    report.kind = kind;
    switch (kind) {
    case ReportKind::Listing:
    case ReportKind::Query:
    case ReportKind::AccountDetail:
    case ReportKind::JobDetail:
        report.title = kind == ReportKind::AccountDetail ? QStringLiteral("Account Detail")
                       : kind == ReportKind::JobDetail   ? QStringLiteral("Job Detail")
                                                         : QStringLiteral("Query");
        if (kind == ReportKind::JobDetail) report.name = report.title;
        report.clearedMarks = kind == ReportKind::Query;
        report.headings = kJournalHeadings.mid(0, 9);
        report.widths = kJournalWidths;
        report.align = aligned(9, {4, 5});
        break;
    case ReportKind::Search:
        report.title = QStringLiteral("Query");
        report.headings = kJournalHeadings.mid(0, 8);
        report.widths = kSearchWidths;
        report.align = aligned(8, {4, 5});
        break;
    case ReportKind::Payables:
    case ReportKind::Receivables: {
        const bool payables = kind == ReportKind::Payables;
        report.title = payables ? QStringLiteral("Accounts Payable") : QStringLiteral("Accounts Receivable");
        report.name = payables ? QStringLiteral("Payables") : QStringLiteral("Receivables");
        report.headings = QStringList{"Date",
                                      "Journal",
                                      "Ref",
                                      " ",
                                      payables ? QStringLiteral("Orders") : QStringLiteral("Invoices"),
                                      "Payments",
                                      "Balance"};
        report.widths = kLedgerWidths;
        report.align = aligned(7, {4, 5, 6});
        break;
    }
    case ReportKind::InventoryVolume:
        report.title = QStringLiteral("Inventory Volume Detail");
        report.name = QStringLiteral("Inventory Volume by Customer/Vendor");
        report.definition = report.name;
        report.headings =
            QStringList{"Source", "Description", "Acct", "Qty Sold", "Qty Purch", "Income", "Cost"};
        report.widths = {20, 25, 7, 10, 10, 14, 14};
        report.align = aligned(7, {2}, {3, 4, 5, 6});
        break;
    }
    return report;
}

QString Report::exportName() const {
    return name.isEmpty() ? title : name;
}

// ------------------------------------------------------------------ totals

Money listedTotal(int rowCount, const std::function<QString(int, int)>& cell, TotalSense sense) {
    Money total;
    for (int r = 0; r < rowCount; ++r)
        total += readAmount(cell(r, 4)) - readAmount(cell(r, 5));
    return sense == TotalSense::DebitsMinusCredits ? total : -total;
}

Money listedTotal(const ReportRows& rows, TotalSense sense) {
    return listedTotal(
        int(rows.size()), [&rows](int r, int c) { return rows.cell(r, c); }, sense);
}

QString totalText(Money total, const QString& currency) {
    return currency + formatMask(total, u"##,###,##0.00;(##,###,##0.00)");
}

// ------------------------------------------------------------------ statements

PostalAddress customerAddress(const Journal& sales, const QString& customer) {
    for (int r = sales.rowCount() - 1; r >= 0; --r) {
        const TypedRow& row = sales.typedRow(r);
        if (!textEq(row.description, customer)) continue;
        const QString street = row.text(sales.streetCell());
        if (!street.isEmpty()) return {street, row.text(sales.cityCell())};
    }
    return {};
}

// ------------------------------------------------------------------ description search

Report descriptionSearch(const Book& book, const QString& text, const QString& company,
                         const QString& currency) {
    Report report = Report::ofKind(ReportKind::Search);
    report.name = text;
    report.company = company;
    report.definition = QStringLiteral("Description:  ") + text;
    // Date order is the order of the rows' date sort lines (the seconds key leads them,
    // the reference follows); only the rows listed are sorted.
    struct Found {
        QString line;
        const Journal* journal;
        int row;
    };
    std::vector<Found> found;
    for (const Journal* journal :
         {book.Cash, book.Sales, book.General, book.Purchases, book.Retail, book.Folios}) {
        for (int r = 0; r < journal->rowCount(); ++r) {
            if (!journal->isDated(r)) continue;
            // A tab in a description reads as a blank, as in its sort line.
            QString description = journal->typedRow(r).description;
            if (!description.replace(u'\t', u' ').contains(text, Qt::CaseInsensitive)) continue;
            found.push_back({journal->sortLine(r, SortKey::Date), journal, r});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.line < b.line; });
    report.rows.reserve(qsizetype(found.size()));
    JournalRowLister lister;
    for (const Found& f : found) {
        ReportRow row = lister.row(*f.journal, f.row);
        row.cells.removeLast(); // the search lists no job or memo
        report.rows.append(std::move(row));
    }
    report.balance = totalText(listedTotal(report.rows, TotalSense::DebitsMinusCredits), currency);
    return report;
}

// ------------------------------------------------------------------ inventory volume

Report inventoryVolumeReport(const QVector<QStringList>& rows, const QString& company) {
    Report report = Report::ofKind(ReportKind::InventoryVolume);
    report.company = company;
    report.rows.reserve(rows.size());
    for (const QStringList& cells : rows)
        report.rows.append(ReportRow{cells, false, std::nullopt});
    return report;
}
