#include "book/Report.h"

#include "book/Book.h"
#include "book/Journal.h"
#include "book/Text.h"

#include <algorithm>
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

ReportRow listedRow(const Journal& journal, int row, const QString& date) {
    const TypedRow& r = journal.typedRow(row);
    const QString debit = r.text(Journal::Debit);
    const QString credit = r.text(Journal::Credit);
    ReportRow listed;
    listed.cells = QStringList{date,    r.description,        r.ref, r.account, debit, credit, r.jnl,
                               r.title, r.text(Journal::Memo)};
    // Only the bank journal keeps a cleared mark worth showing.
    listed.checked = journal.name() == u"Cash" && r.checked;
    listed.entry = JournalRowRef{journal.name(), r.description, identityOf(r, date, debit, credit), row};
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

Money listedTotal(const QVector<ReportRow>& rows, TotalSense sense) {
    return listedTotal(
        int(rows.size()), [&rows](int r, int c) { return rows.at(r).cells.value(c); }, sense);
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
