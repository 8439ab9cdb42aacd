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
#include <array>
#include <cstddef>
#include <vector>

QStringView beforeFirstDash(const QString& text) {
    const qsizetype dash = text.indexOf(u'-');
    return dash < 0 ? QStringView(text) : QStringView(text).left(dash);
}

namespace {

constexpr int ReportCells = 9; // Date to Job Memo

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

// The order of `count` rows, each `typedOf(i)` and with its sort line `lineOf(i)`, as
// their sort lines of `key` order as text, where the seconds key and the reference lead
// (a date line begins with them; an account line with them after the account, which is
// one within an account's rows). The two go into packed keys, made once per row and
// radix sorted; a line is built only for rows that agree on both, once for each of them.
template <class TypedOf, class LineOf>
std::vector<quint32> orderAsLines(std::size_t count, TypedOf typedOf, LineOf lineOf) {
    std::vector<quint32> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = quint32(i);
    if (count < 2) return order;
    // Plain seconds keys order as numbers just as their texts do.
    bool plain = true;
    qsizetype longest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const TypedRow& t = typedOf(quint32(i));
        plain = plain && plainSeconds(t);
        longest = std::max(longest, t.ref.size());
    }
    const int secondsWords = plain ? 1 : packedkeys::textWords(13);
    const int refWords = packedkeys::textWords(longest);
    // The keys as wide as the two levels need: every pass of the sort moves them whole.
    packedkeys::withWords(std::size_t(secondsWords + refWords), [&](auto words) {
        using Key = packedkeys::Packed<decltype(words)::value>;
        std::vector<Key> keys(count, Key{});
        for (std::size_t i = 0; i < keys.size(); ++i)
            keys[i].item = quint32(i);
        std::vector<packedkeys::Level> levels{{0, std::size_t(secondsWords)},
                                              {std::size_t(secondsWords), std::size_t(refWords)}};
        auto pack = [&](std::size_t from, std::size_t to, std::size_t level, qsizetype offset) {
            const std::span<Key> some = std::span<Key>(keys).subspan(from, to - from);
            if (level == 0)
                return packedkeys::packTexts(some, 0, secondsWords, 0, false, offset,
                                             [&](quint32 i) { return typedOf(i).text(Journal::Seconds); });
            // Compared where the row keeps it, without a copy.
            return packedkeys::packTexts(some, std::size_t(secondsWords), refWords, 1, false, offset,
                                         [&](quint32 i) -> const QString& { return typedOf(i).ref; });
        };
        if (plain)
            for (Key& k : keys)
                k.words[0] = quint64(typedOf(k.item).seconds);
        else
            levels[0].units = pack(0, keys.size(), 0, 0);
        levels[1].units = pack(0, keys.size(), 1, 0);
        packedkeys::radixSort(std::span<Key>(keys));
        auto exact = [](QStringView a, QStringView b) { return a.compare(b); };
        packedkeys::orderTies(
            keys, levels, pack,
            [&](std::vector<quint32>& items) {
                keyedsort::sortRun(items, {0, items.size()}, exact, lineOf);
            },
            [&](quint32 i) { rowmemory::prefetch(typedOf(i)); });
        for (std::size_t i = 0; i < count; ++i)
            order[i] = keys[i].item;
    });
    return order;
}

// Orders listed rows as their sort lines of `key` order as text (orderAsLines).
void sortAsLines(std::vector<Listed>& listed, SortKey key) {
    if (listed.size() < 2) return;
    const std::vector<quint32> order = orderAsLines(
        listed.size(), [&](quint32 i) -> const TypedRow& { return listed[i].typed(); },
        [&](quint32 i) { return listed[i].journal->sortLine(listed[i].row, key); });
    std::vector<Listed> sorted;
    sorted.reserve(listed.size());
    for (quint32 i : order)
        sorted.push_back(listed[i]);
    listed = std::move(sorted);
}

// The order of kept rows as their account sort lines order as text (orderAsLines).
std::vector<quint32> accountOrder(const ReportRows::Kept& kept) {
    return orderAsLines(
        std::size_t(kept.size()), [&](quint32 i) -> const TypedRow& { return kept.typed(i); },
        [&](quint32 i) { return kept.journal(i).sortLine(kept.row(i), SortKey::Account); });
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
        ReportRows::Kept lines;
        qsizetype count = 0;
    };
    std::vector<Group> groups;
    QHash<QString, int> groupOfText; // the account as written
    QHash<QString, int> groupOfKey;  // the account folded
    ReportRows::Kept bankRows;       // posted to the bank account itself
    constexpr int BankGroup = -1;
    qsizetype bankCount = 0;
    // Each listed row's group, in the journals' order; the rows are kept once the groups
    // know their sizes, each group's rows together.
    struct Met {
        const Journal* journal;
        int row;
        int group;
    };
    std::vector<Met> met;
    // The group of an account as written: most rows share their account's text with
    // many others, so a text met before is known by where it lies, without a look-up.
    struct Seen {
        const QChar* text = nullptr;
        qsizetype size = -1;
        int group = 0;
    };
    std::array<Seen, 64> seen{};
    auto groupOf = [&](const QString& account) {
        Seen& s = seen[(quintptr(account.constData()) / alignof(std::max_align_t)) % seen.size()];
        if (s.text == account.constData() && s.size == account.size()) return s.group;
        int group = BankGroup;
        if (!isBankAccount(account)) {
            auto at = groupOfText.constFind(account);
            if (at == groupOfText.constEnd()) {
                const QString key = account.toCaseFolded();
                auto known = groupOfKey.constFind(key);
                if (known == groupOfKey.constEnd()) {
                    known = groupOfKey.insert(key, int(groups.size()));
                    groups.push_back({key, {}, 0});
                }
                at = groupOfText.insert(account, *known);
            }
            group = *at;
        }
        s = {account.constData(), account.size(), group};
        return group;
    };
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
        const int group = groupOf(row.account);
        // A row on the bank account is the cash account's own: it is listed in
        // that block, not in a group of its own, so it counts once.
        if (group == BankGroup) {
            const BankMove own = bankMove(row, false);
            deposits += own.in;
            checks += own.out;
            ++bankCount;
        } else {
            ++groups[std::size_t(group)].count;
        }
        met.push_back({&journal, r, group});
    });
    bankRows.reserve(bankCount);
    for (Group& group : groups)
        group.lines.reserve(group.count);
    for (const Met& m : met)
        (m.group == BankGroup ? bankRows : groups[std::size_t(m.group)].lines).keep(*m.journal, m.row);
    std::vector<Met>().swap(met);
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.key < b.key; });

    auto shown = [&query](Money m) { return totalText(m, query.currency); };
    auto totalsRow = [&shown](const QString& account, const QString& title, Money debit, Money credit) {
        return cellsRow({account, QStringLiteral("Totals for ") + title, QString(), QString(), shown(debit),
                         shown(credit), QString(), shown(debit - credit)});
    };
    const QString cashAccount = QStringLiteral("101");
    const QString cashTitle = QStringLiteral("Cash Account");
    const QString endText = shortDate(period.end);
    ReportRows& rows = report.rows;
    rows.append(cellsRow({}));
    rows.append(cellsRow({cashAccount, cashTitle}));
    // Each block's rows go into the report as they are ordered.
    const std::vector<quint32> bankOrder = accountOrder(bankRows);
    rows.appendDetailRows(std::move(bankRows), bankOrder);
    rows.append(cellsRow({endText, QStringLiteral("Total Deposits"), QStringLiteral("SUM"), cashAccount,
                          shown(deposits), QString(), QStringLiteral("Bank"), cashTitle}));
    rows.append(cellsRow({endText, QStringLiteral("Total Checks"), QStringLiteral("SUM"), cashAccount,
                          QString(), shown(checks), QStringLiteral("Bank"), cashTitle}));
    rows.append(totalsRow(cashAccount, cashTitle, deposits, checks));

    Money grandDebits = deposits;
    Money grandCredits = checks;
    const ChartTitles titles(book);
    for (Group& group : groups) {
        const std::vector<quint32> order = accountOrder(group.lines);
        const TypedRow& first = group.lines.typed(order.front());
        // An account without a number is a group of its own like any other, so its lines
        // never count in the next account.
        rows.append(cellsRow({}));
        const QString title = titles.named(first.account, first.title);
        const QString account = first.account;
        rows.append(cellsRow({account, title}));
        Money debits;
        Money credits;
        for (qsizetype i = 0; i < group.lines.size(); ++i) {
            const TypedRow& row = group.lines.typed(i);
            debits += row.amount(Journal::Debit);
            credits += row.amount(Journal::Credit);
        }
        rows.appendDetailRows(std::move(group.lines), order);
        rows.append(totalsRow(account, title, debits, credits));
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
