#include "book/LedgerQuery.h"

#include "book/AccountNames.h"
#include "book/BankSide.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Journal.h"
#include "book/KeyedSort.h"
#include "book/PackedKeys.h"
#include "book/Text.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

QStringView beforeFirstDash(const QString& text) {
    const qsizetype dash = text.indexOf(u'-');
    return dash < 0 ? QStringView(text) : QStringView(text).left(dash);
}

namespace {

constexpr int ReportCells = 9; // Date to Job Memo
constexpr int MemoCell = 8;

// Runs `visit(journal, row)` for every row of the journals in turn but a discount row
// that only keeps a percent, telling `progress` the rows passed every few thousand rows
// and the count at the end.
template <class Visit>
void eachRow(const QList<const Journal*>& journals, const RowProgress& progress, Visit visit) {
    qsizetype passed = 0;
    for (const Journal* journal : journals) {
        for (int r = 0; r < journal->rowCount(); ++r, ++passed) {
            if (progress && (passed & 4095) == 0) progress(passed);
            if (journal->typedRow(r).keepsOnlyAPercent()) continue;
            visit(*journal, r);
        }
    }
    if (progress) progress(passed);
}

bool inRange(const TypedRow& row, const std::optional<DateSpan>& range) {
    if (!range) return true;
    const qint64 day = row.readDay();
    return day != TypedRow::NoDay && range->contains(day);
}

// A listed journal row.
struct Listed {
    const Journal* journal;
    int row;
    const TypedRow& typed() const { return journal->typedRow(row); }
};

// Brings the rows listed a few places further on towards the cache before their cells
// are read: a listing visits its rows in its own order, far apart in the journals, and
// each row and the texts it shares with others would otherwise be waited for in turn.
// The whole row is asked for: it spans several cache lines, and its texts lie in them all.
void readAhead(const std::vector<Listed>& lines, std::size_t at) {
    if (at + 16 < lines.size()) rowmemory::prefetch(lines[at + 16].typed());
    if (at + 8 < lines.size()) {
        const TypedRow& t = lines[at + 8].typed();
        for (const QString* text : {&t.description, &t.ref, &t.account, &t.jnl, &t.title})
            __builtin_prefetch(text->constData());
    }
}

// A seconds key held as its number, which orders as its 13-digit text does.
bool plainSeconds(const TypedRow& r) {
    return !(r.kept & TypedRow::KeptSeconds) && r.seconds >= 0 && r.seconds < 10'000'000'000'000;
}

// Orders rows as their sort lines of `key` order as text, where the seconds key and the
// reference lead (a date line begins with them; an account line with them after the
// account, which is one within an account's rows). The two go into packed keys, made once
// per row and radix sorted; a line is built only for rows that agree on both, once for
// each of them.
void sortAsLines(std::vector<Listed>& listed, SortKey key) {
    if (listed.size() < 2) return;
    using Key = packedkeys::Packed<2 + packedkeys::TextWords>;
    std::vector<Key> keys(listed.size(), Key{});
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i].item = quint32(i);
    // Plain seconds keys order as numbers just as their texts do.
    const bool plain =
        std::all_of(listed.begin(), listed.end(), [](const Listed& l) { return plainSeconds(l.typed()); });
    qsizetype longest = 0;
    for (const Listed& l : listed)
        longest = std::max(longest, l.typed().ref.size());
    const int secondsWords = plain ? 1 : packedkeys::textWords(13);
    const int refWords = packedkeys::textWords(longest);
    std::vector<packedkeys::Level> levels{{0, std::size_t(secondsWords)}, {2, std::size_t(refWords)}};
    auto pack = [&](std::size_t from, std::size_t to, std::size_t level, qsizetype offset) {
        const std::span<Key> some = std::span<Key>(keys).subspan(from, to - from);
        if (level == 0)
            return packedkeys::packTexts(some, 0, secondsWords, 0, false, offset,
                                         [&](quint32 i) { return listed[i].typed().text(Journal::Seconds); });
        // Compared where the row keeps it, without a copy.
        return packedkeys::packTexts(some, 2, refWords, 1, false, offset,
                                     [&](quint32 i) -> const QString& { return listed[i].typed().ref; });
    };
    if (plain)
        for (Key& k : keys)
            k.words[0] = quint64(listed[k.item].typed().seconds);
    else
        levels[0].units = pack(0, keys.size(), 0, 0);
    levels[1].units = pack(0, keys.size(), 1, 0);
    packedkeys::radixSort(std::span<Key>(keys));
    auto exact = [](QStringView a, QStringView b) { return a.compare(b); };
    packedkeys::orderTies(
        keys, levels, pack,
        [&](std::vector<quint32>& items) {
            keyedsort::sortRun(items, {0, items.size()}, exact,
                               [&](quint32 i) { return listed[i].journal->sortLine(listed[i].row, key); });
        },
        [&](quint32 i) { rowmemory::prefetch(listed[i].typed()); });
    std::vector<Listed> sorted;
    sorted.reserve(listed.size());
    for (const Key& k : keys)
        sorted.push_back(listed[k.item]);
    listed = std::move(sorted);
}

ReportRow cellsRow(QStringList cells) {
    while (cells.size() < ReportCells)
        cells.append(QString());
    return ReportRow{std::move(cells), false, std::nullopt};
}

} // namespace

FolioRule::FolioRule(const QString& invoiceAccounts) {
    for (const QString& account : invoiceAccounts.split(u'\t'))
        if (!account.isEmpty()) m_accounts.insert(account.toCaseFolded());
}

bool FolioRule::keeps(const TypedRow& row) const {
    if (!textEq(row.jnl, u"Folios") || !row.amountEmpty(Journal::Debit) || row.checked) return true;
    return m_accounts.contains(row.account.toCaseFolded());
}

QList<const Journal*> fieldQueryJournals(const Book& book, const QString& field) {
    // The folios' lines are documents of their own; the account query leaves them out.
    if (textEq(field, u"Account")) return {book.Cash, book.Sales, book.General, book.Purchases, book.Retail};
    return {book.Cash, book.Sales, book.General, book.Purchases, book.Retail, book.Folios};
}

bool FieldQueryRows::lists(const Journal& journal, int row) const {
    if (!journal.isDated(row)) return false;
    return m_account || m_folios.keeps(journal.typedRow(row));
}

// ------------------------------------------------------------------ field queries

Report fieldQuery(const Book& book, const LedgerQuery& query, const RowProgress& progress) {
    Report report = Report::ofKind(ReportKind::Query);
    report.name = query.value;
    report.company = query.company;
    report.definition = query.field + QStringLiteral(":  ") + query.value;

    const QString& value = query.value;
    std::function<bool(const TypedRow&)> matches;
    const QList<const Journal*> journals = fieldQueryJournals(book, query.field);
    if (textEq(query.field, u"Description")) {
        matches = [&value](const TypedRow& r) { return textEq(beforeFirstDash(r.description), value); };
    } else if (textEq(query.field, u"Account")) {
        matches = [&value](const TypedRow& r) { return textEq(r.account, value); };
    } else if (textEq(query.field, u"Journal")) {
        matches = [&value](const TypedRow& r) { return textEq(r.jnl, value); };
    } else if (textEq(query.field, u"Memo/Job#")) {
        matches = [&value](const TypedRow& r) {
            return textEq(beforeFirstDash(r.text(Journal::Memo)), value);
        };
    }

    Money debits;
    Money credits;
    if (matches) {
        const FieldQueryRows rule(book, query.field);
        std::vector<Listed> listed;
        eachRow(journals, progress, [&](const Journal& journal, int r) {
            const TypedRow& row = journal.typedRow(r);
            if (!matches(row) || !inRange(row, query.range) || !rule.lists(journal, r)) return;
            listed.push_back({&journal, r});
            debits += row.amount(Journal::Debit);
            credits += row.amount(Journal::Credit);
        });
        // Only the rows listed are sorted: as their date sort lines, the seconds key first.
        sortAsLines(listed, SortKey::Date);
        report.rows.reserve(qsizetype(listed.size()));
        JournalRowLister lister;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            readAhead(listed, i);
            report.rows.append(lister.row(*listed[i].journal, listed[i].row));
        }
    }
    report.balance = totalText(debits - credits, query.currency);
    return report;
}

// ------------------------------------------------------------------ account detail period

AccountDetailPeriod accountDetailPeriod(const Book& book, const LedgerQuery& query) {
    AccountDetailPeriod p;
    if (!query.range) {
        for (int m = 0; m < 12 && p.month == 0; ++m)
            if (textEq(monthWords().at(m), query.value)) p.month = m + 1;
        if (textEq(query.value, u"All")) p.month = 13;
    }

    // The day that stands for today in the period year.
    QDate reference;
    if (query.range) {
        p.year = query.range->to.year();
    } else if (query.selectedYear != 0) {
        p.year = query.selectedYear;
        // February 29 of a year without one stands for the month's last day, so the year
        // to date stays within its year.
        const QDate first(p.year, query.today.month(), 1);
        reference = first.isValid()
                        ? QDate(p.year, query.today.month(), std::min(query.today.day(), first.daysInMonth()))
                        : query.today;
    } else {
        const int last = book.Cash->rowCount() - 1;
        reference = last >= 0 ? parseDate(book.Cash->typedRow(last).text(Journal::Date)) : QDate();
        if (!reference.isValid()) reference = query.today;
        p.year = reference.year();
    }
    if (p.year <= 0) return p;
    // A year gone by is over: its year to date is the whole year.
    if (reference.isValid() && query.today.isValid() && p.year < query.today.year())
        reference = QDate(p.year, 12, 31);

    if (query.range) {
        p.days = *query.range;
        p.end = query.range->to;
        p.label = QStringLiteral("From ") + shortDate(query.range->from) + QStringLiteral(" to ") +
                  shortDate(query.range->to);
    } else if (p.month == 13) {
        p.days = {QDate(p.year, 1, 1), reference};
        p.end = reference;
        p.label = QStringLiteral("Year to Date:  ") + QString::number(p.year);
    } else if (p.month >= 1) {
        const QDate first(p.year, p.month, 1);
        p.end = first.addDays(first.daysInMonth() - 1);
        p.days = {first, p.end};
        p.label = QStringLiteral("Month:  ") + monthNames().at(p.month - 1) + u' ' + QString::number(p.year);
    } else {
        // A value that names no month lists nothing; its end is the day before the year.
        p.end = QDate(p.year, 1, 1).addDays(-1);
        p.days = {QDate(p.year, 1, 1), p.end};
        p.label = QStringLiteral("Month:   ") + QString::number(p.year);
    }
    return p;
}

// ------------------------------------------------------------------ account detail

Report accountDetail(const Book& book, const LedgerQuery& query, const AccountDetailPeriod& period,
                     const RowProgress& progress) {
    Report report = Report::ofKind(ReportKind::AccountDetail);
    report.name = query.value;
    // A range names the report by its days (the export proposes the name as a file name,
    // so without slashes); the month the dialog showed beside it means nothing.
    if (query.range) report.name = QString(period.label).replace(u'/', u'-');
    report.company = query.company;
    report.definition = period.label;

    // The period's lines, grouped by account (letter case ignored) as they are met; only
    // the accounts are sorted, and the lines within each.
    struct Group {
        QString key;
        std::vector<Listed> lines;
    };
    std::vector<Group> groups;
    QHash<QString, int> groupOfText; // the account as written
    QHash<QString, int> groupOfKey;  // the account folded
    qsizetype listedCount = 0;
    std::vector<Listed> bankRows; // posted to the bank account itself
    Money deposits;
    Money checks;
    // The postings only: folio lines are documents waiting to be billed, and their
    // billed work is in the invoice's rows already.
    eachRow(postingJournals(book), progress, [&](const Journal& journal, int r) {
        const TypedRow& row = journal.typedRow(r);
        const qint64 day = row.readDay();
        if (day == TypedRow::NoDay || !period.days.contains(day)) return;
        const bool bankJournal = &journal == book.Cash;
        // The cash account's figures follow the bank rule of the statements. A
        // bank row counts as its check when it has one, else as its deposit.
        if (bankJournal) {
            if (row.amountEmpty(Journal::Debit))
                deposits += row.amount(Journal::Credit);
            else
                checks += row.amount(Journal::Debit);
        }
        // A row on the bank account is the cash account's own: it is listed in
        // that block, not in a group of its own, so it counts once.
        if (isBankAccount(row.account)) {
            const BankMove own = bankMove(row, false);
            deposits += own.in;
            checks += own.out;
            bankRows.push_back({&journal, r});
            ++listedCount;
            return;
        }
        auto at = groupOfText.constFind(row.account);
        if (at == groupOfText.constEnd()) {
            const QString key = row.account.toCaseFolded();
            auto known = groupOfKey.constFind(key);
            if (known == groupOfKey.constEnd()) {
                known = groupOfKey.insert(key, int(groups.size()));
                groups.push_back({key, {}});
            }
            at = groupOfText.insert(row.account, *known);
        }
        groups[std::size_t(*at)].lines.push_back({&journal, r});
        ++listedCount;
    });
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.key < b.key; });

    auto shown = [&query](Money m) { return totalText(m, query.currency); };
    auto totalsRow = [&shown](const QString& account, const QString& title, Money debit, Money credit) {
        return cellsRow({account, QStringLiteral("Totals for ") + title, QString(), QString(), shown(debit),
                         shown(credit), QString(), shown(debit - credit)});
    };
    JournalRowLister lister;
    auto detailRow = [&lister](const Listed& l) {
        ReportRow detail = lister.row(*l.journal, l.row);
        detail.cells[MemoCell] = QString(); // the job or memo is not shown
        detail.checked = false;
        return detail;
    };
    const QString cashAccount = QStringLiteral("101");
    const QString cashTitle = QStringLiteral("Cash Account");
    const QString endText = shortDate(period.end);
    QVector<ReportRow>& rows = report.rows;
    rows.reserve(listedCount + 4 * qsizetype(groups.size()) + 8);
    rows.append(cellsRow({}));
    rows.append(cellsRow({cashAccount, cashTitle}));
    sortAsLines(bankRows, SortKey::Account);
    for (std::size_t i = 0; i < bankRows.size(); ++i) {
        readAhead(bankRows, i);
        rows.append(detailRow(bankRows[i]));
    }
    // Each block's list of lines goes once its rows are made: the report's rows are what
    // a long report is held as.
    std::vector<Listed>().swap(bankRows);
    rows.append(cellsRow({endText, QStringLiteral("Total Deposits"), QStringLiteral("SUM"), cashAccount,
                          shown(deposits), QString(), QStringLiteral("Bank"), cashTitle}));
    rows.append(cellsRow({endText, QStringLiteral("Total Checks"), QStringLiteral("SUM"), cashAccount,
                          QString(), shown(checks), QStringLiteral("Bank"), cashTitle}));
    rows.append(totalsRow(cashAccount, cashTitle, deposits, checks));

    Money grandDebits = deposits;
    Money grandCredits = checks;
    const ChartTitles titles(book);
    for (Group& group : groups) {
        sortAsLines(group.lines, SortKey::Account);
        const TypedRow& first = group.lines.front().typed();
        // An account without a number is a group of its own like any other, so its lines
        // never count in the next account.
        rows.append(cellsRow({}));
        const QString title = titles.named(first.account, first.title);
        rows.append(cellsRow({first.account, title}));
        Money debits;
        Money credits;
        for (std::size_t i = 0; i < group.lines.size(); ++i) {
            readAhead(group.lines, i);
            const Listed& l = group.lines[i];
            rows.append(detailRow(l));
            const TypedRow& row = l.typed();
            debits += row.amount(Journal::Debit);
            credits += row.amount(Journal::Credit);
        }
        rows.append(totalsRow(first.account, title, debits, credits));
        std::vector<Listed>().swap(group.lines);
        grandDebits += debits;
        grandCredits += credits;
    }
    if (groups.empty()) rows.append(totalsRow(QString(), QString(), Money(), Money()));
    rows.append(cellsRow({}));
    rows.append(
        cellsRow({QString(), QStringLiteral("Total Debits & Credits:"), QString(), QString(),
                  shown(grandDebits), shown(grandCredits), QString(), shown(grandDebits - grandCredits)}));
    report.balance = shown(grandDebits - grandCredits);
    return report;
}

// ------------------------------------------------------------------ one query

std::optional<Report> runLedgerQuery(const Book& book, const LedgerQuery& query,
                                     const RowProgress& progress) {
    if (textEq(query.field, u"Date")) {
        const AccountDetailPeriod period = accountDetailPeriod(book, query);
        if (period.year <= 0) return std::nullopt;
        return accountDetail(book, query, period, progress);
    }
    Report report = fieldQuery(book, query, progress);
    if (report.rows.isEmpty()) return std::nullopt;
    return report;
}

// ------------------------------------------------------------------ remembered queries

namespace {
bool isAccountQuery(const QString& element) {
    return textEq(field(element, 2), u"Account");
}

// The range as a remembered query keeps it, "from<TAB>to" in short dates.
QString rangeFields(const std::optional<DateSpan>& range) {
    return range ? shortDate(range->from) + u'\t' + shortDate(range->to) : QString();
}
} // namespace

std::optional<DateSpan> rememberedQueryRange(const QString& element) {
    const QDate from = parseDate(field(element, 3));
    const QDate to = parseDate(field(element, 4));
    if (!from.isValid() || !to.isValid()) return std::nullopt;
    return DateSpan{from, to};
}

QString rememberedQueryCaption(const Book& book, const QString& element) {
    QString caption = field(element, 1);
    if (isAccountQuery(element)) {
        const int r = book.findAccount(caption);
        const QString title = r >= 0 ? book.chart->cell(r, 1) : QString();
        if (!title.isEmpty()) caption = title;
    }
    const std::optional<DateSpan> range = rememberedQueryRange(element);
    if (!range) return caption;
    const QString days = shortDate(range->from) + QStringLiteral(" to ") + shortDate(range->to);
    // The account detail of a range is its range: the month it kept means nothing.
    if (textEq(field(element, 2), u"Date")) return QStringLiteral("From ") + days;
    return caption + QStringLiteral(", ") + days;
}

QString rememberedQueryValue(const Book& book, const QString& element) {
    const QString value = field(element, 1);
    if (!isAccountQuery(element) || book.findAccount(value) >= 0) return value;
    for (int r = 0; r < book.chart->rowCount(); ++r)
        if (textEq(book.chart->cell(r, 1), value)) return book.chart->cell(r, 0);
    return value;
}

bool rememberQuery(Book& book, const QString& fieldName, const QString& value,
                   const std::optional<DateSpan>& range) {
    // A record of tab-separated fields: no separator may come in with the value.
    QString kept = value;
    for (QChar& c : kept)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    const bool account = textEq(fieldName, u"Account");
    for (qsizetype k = 1; k < book.queryArray.size(); ++k) {
        const QString& element = book.queryArray.at(k);
        if (!textEq(field(element, 2), fieldName) || rememberedQueryRange(element) != range) continue;
        const QString known = account ? rememberedQueryValue(book, element) : field(element, 1);
        if (textEq(known, kept)) return false;
    }
    QString element = kept + u'\t' + fieldName;
    if (range) element += u'\t' + rangeFields(range);
    book.queryArray.append(element);
    book.setChanged(true);
    return true;
}
