#include "book/JournalExport.h"

#include "book/Book.h"
#include "book/Csv.h"
#include "book/DateText.h"
#include "book/JournalCellView.h"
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
// Lambdas rather than functions, so the character loops below inline them.
constexpr auto breaksTabLine = [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; };

// The control characters (Unicode's Cc: C0, DEL and C1).
constexpr auto isControl = [](QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
};

// Appends the text with each character `breaks` accepts written as a blank; most texts
// have none and go in whole.
template <class Breaks> void appendBlanked(QString& line, QStringView text, Breaks breaks) {
    if (std::none_of(text.begin(), text.end(), breaks)) {
        line.append(text);
        return;
    }
    for (QChar c : text)
        line.append(breaks(c) ? QChar(u' ') : c);
}

// The text between `quote`s, each `quote` inside it doubled, control characters blank.
void appendQuotedSql(QString& line, QStringView text, QChar quote) {
    line.append(quote);
    // Most values hold neither and go in whole, after one look.
    if (std::none_of(text.begin(), text.end(), [quote](QChar c) { return c == quote || isControl(c); })) {
        line.append(text).append(quote);
        return;
    }
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(quote); at >= 0; at = text.indexOf(quote, from)) {
        appendBlanked(line, text.mid(from, at + 1 - from), isControl);
        line.append(quote);
        from = at + 1;
    }
    appendBlanked(line, text.mid(from), isControl);
    line.append(quote);
}

// Builds one line of a form's format a value at a time.
class LineWriter {
  public:
    LineWriter(const LineForm& form, QString& line) : m_form(form), m_line(line) {
        if (m_form.format != ExportFormat::Sql) return;
        m_line.append(QStringLiteral("INSERT INTO "));
        appendQuotedSql(m_line, m_form.table, u'"');
        m_line.append(m_form.blankAfterRowNumber ? QStringView(u" VALUES (0, ")
                                                 : QStringView(u" VALUES (0,"));
    }
    void add(QStringView value) {
        const bool first = m_count++ == 0;
        switch (m_form.format) {
        case ExportFormat::Text:
            if (!first) m_line.append(u'\t');
            appendBlanked(m_line, value, breaksTabLine);
            break;
        case ExportFormat::Csv:
            if (!first) m_line.append(u',');
            appendCsvField(m_line, value);
            break;
        case ExportFormat::Sql:
            if (!first) m_line.append(m_form.spaceAfterComma ? QStringView(u", ") : QStringView(u","));
            appendQuotedSql(m_line, value, u'\'');
            break;
        }
    }
    void end() {
        if (m_form.format == ExportFormat::Sql) m_line.append(QStringLiteral(");"));
    }

  private:
    const LineForm& m_form;
    QString& m_line;
    int m_count = 0;
};
} // namespace

QString tabLine(const QStringList& values) {
    return exportLine(LineForm{ExportFormat::Text, {}, false}, values);
}

QString sqlIdentifier(QStringView name) {
    QString out;
    appendQuotedSql(out, name, u'"');
    return out;
}

QString sqlLiteral(QStringView value) {
    QString out;
    appendQuotedSql(out, value, u'\'');
    return out;
}

QString sqlInsert(const QString& table, const QStringList& values, bool spaceAfterComma) {
    return exportLine(LineForm{ExportFormat::Sql, table, spaceAfterComma}, values);
}

QString exportLine(const LineForm& form, const QStringList& values) {
    QString line;
    // Room for the values, their quotes and separators, and the statement around them,
    // so the line is not grown value by value.
    qsizetype size = 32 + form.table.size();
    for (const QString& v : values)
        size += v.size() + 4;
    line.reserve(size);
    LineWriter writer(form, line);
    for (const QString& v : values)
        writer.add(v);
    writer.end();
    return line;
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

namespace {
// The cells of fields 1 to 11.
constexpr int fieldCells[11] = {JournalCells::Jnl,     JournalCells::Seconds,     JournalCells::Ref,
                                JournalCells::Date,    JournalCells::Description, JournalCells::Acct,
                                JournalCells::Debit,   JournalCells::Credit,      JournalCells::Title,
                                JournalCells::Taxable, JournalCells::Memo};

// The text of field n of a record: a view of the row's own text where it keeps one,
// else of `scratch`, which it fills.
QStringView fieldText(const ExportRecord& r, int n, QString& scratch) {
    const TypedRow& row = *r.row;
    if (n == 12) {
        if (r.last == ExportRecord::Last::Cleared)
            return row.checked ? QStringView(u"true") : QStringView(u"false");
        if (r.last == ExportRecord::Last::Completed)
            return row.checked ? QStringView(u"true") : QStringView();
        return r.last == ExportRecord::Last::FolioDate
                   ? journalCellView(row, JournalCells::Memo + 1, scratch)
                   : QStringView();
    }
    return n >= 1 && n <= 11 ? journalCellView(row, fieldCells[n - 1], scratch) : QStringView();
}

// The values of a record in the order of a line (see exportValues), each handed to
// `visit` before the next is made.
template <class Visit> void eachValue(const ExportRecord& r, ExportFormat format, Visit visit) {
    QString scratch;
    for (int n : {4, 5, 3, 6, 7, 8, 12, 1, 9, 10, 11})
        visit(fieldText(r, n, scratch));
    if (format != ExportFormat::Sql && textEq(r.row->jnl, u"Sales")) visit(fieldText(r, 12, scratch));
}
} // namespace

QString ExportRecord::field(int n) const {
    if (!row) return QString();
    QString scratch;
    return fieldText(*this, n, scratch).toString();
}

QString ExportRecord::text() const {
    QString out;
    for (int n = 1; n <= count(); ++n) {
        if (n > 1) out.append(u'\t');
        out.append(field(n));
    }
    return out;
}

namespace {
// The seconds key as a number where it is one of the program's fixed-width keys (text
// order is then number order); -1 where its text must be compared.
qint64 secondsNumber(const TypedRow& row) {
    constexpr qint64 Width = 10'000'000'000'000; // thirteen digits
    if (!(row.kept & TypedRow::KeptSeconds))
        return row.seconds >= 0 && row.seconds < Width ? row.seconds : -1;
    const QString text = row.text(JournalCells::Seconds);
    const bool digits = text.size() == 13 &&
                        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits ? text.toLongLong() : -1;
}

// Orders records by journal code, seconds key and the further fields, letter case
// ignored, then exactly, so the order never depends on where a record was found. Only
// records that tie on the code and the seconds key read their further fields.
void sortRecords(ExportRecords& records) {
    // The codes are few: each is ranked once and records compare their ranks.
    QHash<QString, int> rankOf;
    for (const ExportRecord& r : records)
        rankOf.insert(r.row->jnl, 0);
    QStringList codes = rankOf.keys();
    std::sort(codes.begin(), codes.end(), textLess);
    // Codes that differ only in letter case share a rank.
    for (int i = 0, rank = 0; i < codes.size(); ++i) {
        if (i > 0 && !textEq(codes.at(i - 1), codes.at(i))) ++rank;
        rankOf[codes.at(i)] = rank;
    }
    // A key holds what decides most comparisons, so few of them reach the rows: the
    // rank, the seconds key as a number, and the first characters of Ref folded as the
    // comparison folds them (0 when they cannot stand for it: Ref's order is then read
    // from the rows).
    struct Key {
        int rank;
        qint64 seconds;
        quint64 ref;
        std::size_t index;
    };
    auto refPrefix = [](QStringView ref) -> quint64 {
        quint64 packed = 0;
        for (qsizetype i = 0; i < 4; ++i) {
            const QChar c = i < ref.size() ? ref[i] : QChar(u'\0');
            if (c.isSurrogate() || (i < ref.size() && c.isNull())) return 0;
            packed = packed << 16 | c.toCaseFolded().unicode();
        }
        return packed | 1; // never 0
    };
    std::vector<Key> keys;
    keys.reserve(records.size());
    const QString* lastCode = nullptr;
    int lastRank = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TypedRow& row = *records[i].row;
        // The same characters in memory are the same code: the rows of a journal share
        // theirs. Not the same storage, which texts read from a file share with others.
        if (!lastCode || lastCode->constData() != row.jnl.constData() || lastCode->size() != row.jnl.size()) {
            lastCode = &row.jnl;
            lastRank = rankOf.value(row.jnl);
        }
        keys.push_back(Key{lastRank, secondsNumber(row), refPrefix(row.ref), i});
    }
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        const bool numbers = a.seconds >= 0 && b.seconds >= 0;
        if (numbers && a.seconds != b.seconds) return a.seconds < b.seconds;
        if (numbers && a.ref && b.ref && a.ref != b.ref) return a.ref < b.ref;
        const ExportRecord& x = records[a.index];
        const ExportRecord& y = records[b.index];
        QString sx, sy;
        for (int n = numbers ? 3 : 2; n <= 12; ++n)
            if (const int c = textCompare(fieldText(x, n, sx), fieldText(y, n, sy)); c != 0) return c < 0;
        for (int n = 1; n <= 12; ++n)
            if (const int c = fieldText(x, n, sx).compare(fieldText(y, n, sy)); c != 0) return c < 0;
        return a.index < b.index;
    });
    ExportRecords sorted;
    sorted.reserve(records.size());
    for (const Key& k : keys)
        sorted.push_back(records[k.index]);
    records = std::move(sorted);
}
} // namespace

ExportRecords exportRecords(const Book& book, const ExportChoice& choice) {
    const bool all = textEq(choice.journal, u"All");
    const ExportPeriod period = choice.exportPeriod();
    using Last = ExportRecord::Last;
    enum class Guard { Name, Code };
    struct Block {
        const Journal* journal;
        Guard guard;
        QString name; // the menu name that takes the whole journal
        Last last;
    };
    const Block blocks[] = {
        {book.Cash, Guard::Name, QStringLiteral("Bank"), Last::Cleared},
        {book.Sales, Guard::Name, QStringLiteral("Invoices"), Last::FolioDate},
        {book.Purchases, Guard::Code, QString(), Last::None},
        {book.Retail, Guard::Name, QStringLiteral("Cash Receipts"), Last::None},
        {book.Folios, Guard::Name, QStringLiteral("Folios"), Last::Completed},
        {book.General, Guard::Code, QString(), Last::None},
    };
    ExportRecords records;
    std::size_t rowCount = 0;
    for (const Block& block : blocks)
        rowCount += block.journal->typedRows().size();
    records.reserve(rowCount);
    for (const Block& block : blocks) {
        if (block.guard == Guard::Name && !all && !textEq(choice.journal, block.name)) continue;
        const bool byCode = block.guard == Guard::Code && !all;
        for (const TypedRow& row : block.journal->typedRows()) {
            if (byCode && !textEq(row.jnl, choice.journal)) continue;
            if (!period.selects(row.readDay())) continue;
            records.push_back(ExportRecord{&row, block.last});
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
    eachValue(record, format, [&values](QStringView v) { values.append(v.toString()); });
    return values;
}

QStringList exportLines(const ExportRecords& records, const LineForm& form) {
    QStringList lines;
    lines.reserve(qsizetype(records.size()));
    for (const ExportRecord& r : records) {
        QString line;
        line.reserve(160);
        LineWriter writer(form, line);
        eachValue(r, form.format, [&writer](QStringView v) { writer.add(v); });
        writer.end();
        lines.append(std::move(line));
    }
    return lines;
}
