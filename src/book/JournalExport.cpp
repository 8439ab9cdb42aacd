#include "book/JournalExport.h"

#include "book/Book.h"
#include "book/Csv.h"
#include "book/DateText.h"
#include "book/Text.h"

#include <QHash>
#include <QSet>
#include <algorithm>

QString exportExtension(ExportFormat format) {
    switch (format) {
    case ExportFormat::Text:
        return QStringLiteral(".txt");
    case ExportFormat::Csv:
        return QStringLiteral(".csv");
    case ExportFormat::Sql:
        return QStringLiteral(".sql");
    }
    return QString();
}

// ------------------------------------------------------------------ lines

namespace {
bool breaksTabLine(QChar c) {
    return c == u'\t' || c == u'\r' || c == u'\n';
}

// The text with every character `breaks` accepts written as a blank.
template <class Breaks> QString blanked(QStringView text, Breaks breaks) {
    QString out = text.toString();
    for (QChar& c : out)
        if (breaks(c)) c = u' ';
    return out;
}

bool isControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

// The text between `quote`s, each `quote` inside it doubled, control characters blank.
QString quotedSql(QStringView text, QChar quote) {
    QString out;
    out.reserve(text.size() + 2);
    out.append(quote);
    for (QChar c : text) {
        if (c == quote) out.append(quote);
        out.append(isControl(c) ? QChar(u' ') : c);
    }
    out.append(quote);
    return out;
}
} // namespace

QString tabLine(const QStringList& values) {
    QString line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) line.append(u'\t');
        const QString& v = values.at(i);
        if (std::any_of(v.begin(), v.end(), breaksTabLine))
            line.append(blanked(v, breaksTabLine));
        else
            line.append(v);
    }
    return line;
}

QString sqlIdentifier(QStringView name) {
    return quotedSql(name, u'"');
}

QString sqlLiteral(QStringView value) {
    return quotedSql(value, u'\'');
}

QString sqlInsert(const QString& table, const QStringList& values, bool spaceAfterComma) {
    const QStringView separator = spaceAfterComma ? QStringView(u", ") : QStringView(u",");
    QString line = QStringLiteral("INSERT INTO ") + sqlIdentifier(table) + QStringLiteral(" VALUES (0, ");
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) line.append(separator);
        line.append(sqlLiteral(values.at(i)));
    }
    line.append(QStringLiteral(");"));
    return line;
}

QString exportLine(const LineForm& form, const QStringList& values) {
    switch (form.format) {
    case ExportFormat::Text:
        return tabLine(values);
    case ExportFormat::Csv:
        return joinCsvLine(values);
    case ExportFormat::Sql:
        return sqlInsert(form.table, values, form.spaceAfterComma);
    }
    return QString();
}

// ------------------------------------------------------------------ the period

ExportPeriod::ExportPeriod(const QString& word, const QString& dateText) {
    if (textEq(word, u"All")) {
        m_kind = Kind::All;
        return;
    }
    if (textEq(word, u"On") || textEq(word, u"After")) {
        const QDate date = parseDate(dateText);
        if (!date.isValid()) {
            m_kind = Kind::Unreadable;
            return;
        }
        m_kind = textEq(word, u"On") ? Kind::On : Kind::After;
        m_day = date.toJulianDay();
        return;
    }
    const QStringList& months = monthWords();
    for (int m = 0; m < months.size(); ++m) {
        if (textEq(word, months.at(m))) {
            m_kind = Kind::Month;
            m_month = m + 1;
            return;
        }
    }
    m_kind = Kind::None;
}

bool ExportPeriod::selects(qint64 day) const {
    if (m_kind == Kind::All) return true;
    if (day == TypedRow::NoDay) return false;
    switch (m_kind) {
    case Kind::On:
        return day == m_day;
    case Kind::After:
        return day >= m_day;
    case Kind::Month:
        return QDate::fromJulianDay(day).month() == m_month;
    default:
        return false;
    }
}

bool ExportPeriod::selectsText(QStringView dateText) const {
    if (m_kind == Kind::All) return true;
    const QDate date = parseDate(dateText);
    return selects(date.isValid() ? date.toJulianDay() : TypedRow::NoDay);
}

bool ExportChoice::payrollOnly() const {
    return textEq(journal, u"Payroll");
}

// ------------------------------------------------------------------ the journal menu

QStringList exportJournalNames(const Journal& general) {
    QStringList names{QStringLiteral("Bank"), QStringLiteral("Invoices"), QStringLiteral("Purchases"),
                      QStringLiteral("Cash Receipts"), QStringLiteral("Folios")};
    // Codes repeat from row to row: a code seen before, spelled the same, is not compared
    // with the names again.
    QSet<QString> seen;
    for (const TypedRow& row : general.typedRows()) {
        if (row.jnl.isEmpty() || seen.contains(row.jnl)) continue;
        seen.insert(row.jnl);
        const bool named =
            std::any_of(names.cbegin(), names.cend(), [&](const QString& n) { return textEq(n, row.jnl); });
        if (!named) names.append(row.jnl);
    }
    return names;
}

QString exportJournalOf(const QString& listName) {
    static const QHash<QString, QString> names{{QStringLiteral("Cash"), QStringLiteral("Bank")},
                                               {QStringLiteral("Sales"), QStringLiteral("Invoices")},
                                               {QStringLiteral("Retail"), QStringLiteral("Cash Receipts")},
                                               {QStringLiteral("Purchases"), QStringLiteral("Purchases")},
                                               {QStringLiteral("Folios"), QStringLiteral("Folios")}};
    return names.value(listName);
}

// ------------------------------------------------------------------ records

const QString& ExportRecord::field(int n) const {
    static const QString none;
    return n >= 1 && n <= count ? fields[std::size_t(n - 1)] : none;
}

QString ExportRecord::text() const {
    QString out;
    for (int n = 1; n <= count; ++n) {
        if (n > 1) out.append(u'\t');
        out.append(fields[std::size_t(n - 1)]);
    }
    return out;
}

namespace {
enum class Field12 { None, Cleared, FolioDate };

ExportRecord recordOf(const TypedRow& row, Field12 last) {
    using C = JournalCells;
    ExportRecord r;
    static constexpr int cells[11] = {C::Jnl,   C::Seconds, C::Ref,   C::Date,    C::Description, C::Acct,
                                      C::Debit, C::Credit,  C::Title, C::Taxable, C::Memo};
    for (int i = 0; i < 11; ++i)
        r.fields[std::size_t(i)] = row.text(cells[i]);
    if (last == Field12::Cleared) {
        r.fields[11] = row.checked ? QStringLiteral("true") : QStringLiteral("false");
        r.count = 12;
    } else if (last == Field12::FolioDate) {
        r.fields[11] = row.text(11);
        r.count = 12;
    }
    return r;
}

// Orders records by journal code, seconds key and the further fields, letter case
// ignored, then exactly, so the order never depends on where a record was found.
void sortRecords(ExportRecords& records) {
    // The codes are few: each is ranked once and records compare their ranks.
    QHash<QString, int> rankOf;
    for (const ExportRecord& r : records)
        rankOf.insert(r.fields[0], 0);
    QStringList codes = rankOf.keys();
    std::sort(codes.begin(), codes.end(), textLess);
    // Codes that differ only in letter case share a rank.
    for (int i = 0, rank = 0; i < codes.size(); ++i) {
        if (i > 0 && !textEq(codes.at(i - 1), codes.at(i))) ++rank;
        rankOf[codes.at(i)] = rank;
    }

    struct Key {
        int rank;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        keys.push_back(Key{rankOf.value(records[i].fields[0]), i});
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        const ExportRecord& x = records[a.index];
        const ExportRecord& y = records[b.index];
        for (int n = 2; n <= 12; ++n)
            if (const int c = textCompare(x.field(n), y.field(n)); c != 0) return c < 0;
        for (int n = 1; n <= 12; ++n)
            if (const int c = x.field(n).compare(y.field(n)); c != 0) return c < 0;
        return a.index < b.index;
    });
    ExportRecords sorted;
    sorted.reserve(records.size());
    for (const Key& k : keys)
        sorted.push_back(std::move(records[k.index]));
    records = std::move(sorted);
}
} // namespace

ExportRecords exportRecords(const Book& book, const ExportChoice& choice) {
    const bool all = textEq(choice.journal, u"All");
    const ExportPeriod period = choice.exportPeriod();
    enum class Guard { Name, Code };
    struct Block {
        const Journal* journal;
        Guard guard;
        QString name; // the menu name that takes the whole journal
        Field12 last;
    };
    const Block blocks[] = {
        {book.Cash, Guard::Name, QStringLiteral("Bank"), Field12::Cleared},
        {book.Sales, Guard::Name, QStringLiteral("Invoices"), Field12::FolioDate},
        {book.Purchases, Guard::Code, QString(), Field12::None},
        {book.Retail, Guard::Name, QStringLiteral("Cash Receipts"), Field12::None},
        {book.Folios, Guard::Name, QStringLiteral("Folios"), Field12::None},
        {book.General, Guard::Code, QString(), Field12::None},
    };
    ExportRecords records;
    for (const Block& block : blocks) {
        if (block.guard == Guard::Name && !all && !textEq(choice.journal, block.name)) continue;
        const bool byCode = block.guard == Guard::Code && !all;
        for (const TypedRow& row : block.journal->typedRows()) {
            if (byCode && !textEq(row.jnl, choice.journal)) continue;
            if (!period.selects(row.readDay())) continue;
            records.push_back(recordOf(row, block.last));
        }
    }
    sortRecords(records);
    return records;
}

// ------------------------------------------------------------------ the file

QString exportFileName(const QString& journal, ExportFormat format) {
    QString base = journal;
    if (textEq(base, u"All"))
        base = QStringLiteral("Ledger");
    else if (textEq(base, u"Bank"))
        base = QStringLiteral("Check Register");
    return base + exportExtension(format);
}

QStringList exportValues(const ExportRecord& record, ExportFormat format) {
    QStringList values;
    values.reserve(12);
    for (int n : {4, 5, 3, 6, 7, 8, 12, 1, 9, 10, 11})
        values.append(record.field(n));
    if (format != ExportFormat::Sql && textEq(record.field(1), u"Sales")) values.append(record.field(12));
    return values;
}

QStringList exportLines(const ExportRecords& records, const LineForm& form) {
    QStringList lines;
    lines.reserve(qsizetype(records.size()));
    for (const ExportRecord& r : records)
        lines.append(exportLine(form, exportValues(r, form.format)));
    return lines;
}
