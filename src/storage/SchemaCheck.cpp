#include "storage/SchemaCheck.h"

#include "storage/Database.h"
#include "storage/FailureTexts.h"
#include "storage/Schema.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace bookfile {

namespace {

// SQLite compares names with ASCII letters folded, nothing else.
bool sameName(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char x = a.at(i), y = b.at(i);
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The book's table of that name, or null.
const schema::Table* bookTable(QByteArrayView name) {
    for (const schema::Table& t : schema::tables())
        if (sameName(name, QByteArrayView(t.name))) return &t;
    return nullptr;
}

// A name as the user is told it: the file may hold one of any length.
QString shown(QByteArrayView name) {
    const QString text = QString::fromUtf8(name);
    return text.size() > 80 ? text.left(80) + QChar(0x2026) : text;
}

// A statement's words as SQLite's tokenizer finds them, closely enough to tell which
// object a statement makes and whether it is one of the program's own. A name may be
// quoted in any of SQLite's ways; a quoted word is never a keyword.
struct Token {
    enum Kind { Word, Quoted, Punct, End } kind = End;
    QByteArray text; // a quoted word without its quotes
    bool is(const char* keyword) const { return kind == Word && sameName(text, QByteArrayView(keyword)); }
    bool isPunct(char c) const { return kind == Punct && text.size() == 1 && text.at(0) == c; }
    bool isName() const { return kind == Word || kind == Quoted; }
};

class Tokens {
  public:
    Tokens(const char* bytes, qsizetype size) : m_bytes(bytes), m_size(size) {}

    Token next() {
        skipBlanks();
        Token t;
        if (m_at >= m_size) return t;
        const char c = m_bytes[m_at];
        if (wordByte(c)) {
            const qsizetype from = m_at;
            while (m_at < m_size && wordByte(m_bytes[m_at]))
                ++m_at;
            t.kind = Token::Word;
            t.text = QByteArray(m_bytes + from, m_at - from);
            return t;
        }
        const char close = c == '"' ? '"' : c == '`' ? '`' : c == '\'' ? '\'' : c == '[' ? ']' : 0;
        if (close) {
            ++m_at;
            t.kind = Token::Quoted;
            while (m_at < m_size) {
                const char d = m_bytes[m_at++];
                if (d != close) {
                    t.text += d;
                    continue;
                }
                // A doubled quote stands for one; brackets have no escape.
                if (close != ']' && m_at < m_size && m_bytes[m_at] == close) {
                    t.text += d;
                    ++m_at;
                    continue;
                }
                return t;
            }
            // Unclosed: nothing SQLite would have built.
            t.kind = Token::Punct;
            t.text = QByteArray(1, c);
            return t;
        }
        ++m_at;
        t.kind = Token::Punct;
        t.text = QByteArray(1, c);
        return t;
    }

  private:
    static bool wordByte(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '$' || (static_cast<unsigned char>(c) & 0x80);
    }
    void skipBlanks() {
        while (m_at < m_size) {
            const char c = m_bytes[m_at];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++m_at;
            } else if (c == '-' && m_at + 1 < m_size && m_bytes[m_at + 1] == '-') {
                while (m_at < m_size && m_bytes[m_at] != '\n')
                    ++m_at;
            } else if (c == '/' && m_at + 1 < m_size && m_bytes[m_at + 1] == '*') {
                m_at += 2;
                while (m_at < m_size &&
                       !(m_bytes[m_at] == '*' && m_at + 1 < m_size && m_bytes[m_at + 1] == '/'))
                    ++m_at;
                m_at = std::min(m_size, m_at + 2);
            } else {
                return;
            }
        }
    }

    const char* m_bytes;
    qsizetype m_size;
    qsizetype m_at = 0;
};

// What a stored statement makes: its kind, its name and, for an index or a trigger, the
// table it is made on.
struct Made {
    enum Kind { Table, VirtualTable, View, Index, Trigger } kind = Table;
    QByteArray name;
    QByteArray on;
    const char* words() const {
        switch (kind) {
        case Table:
            return "a table";
        case VirtualTable:
            return "a virtual table";
        case View:
            return "a view";
        case Index:
            return "an index";
        case Trigger:
            return "a trigger";
        }
        return "";
    }
};

// "name" or "schema.name": the name.
std::optional<QByteArray> qualifiedName(Tokens& tokens, Token* after) {
    Token t = tokens.next();
    if (!t.isName()) return std::nullopt;
    QByteArray name = t.text;
    Token n = tokens.next();
    if (n.isPunct('.')) {
        t = tokens.next();
        if (!t.isName()) return std::nullopt;
        name = t.text;
        n = tokens.next();
    }
    *after = n;
    return name;
}

std::optional<Made> madeBy(const char* sql, qsizetype size) {
    Tokens tokens(sql, size);
    Made made;
    if (!tokens.next().is("create")) return std::nullopt;
    Token t = tokens.next();
    if (t.is("temp") || t.is("temporary")) t = tokens.next();
    if (t.is("unique")) t = tokens.next();
    if (t.is("virtual")) {
        made.kind = Made::VirtualTable;
        t = tokens.next();
        if (!t.is("table")) return std::nullopt;
    } else if (t.is("table")) {
        made.kind = Made::Table;
    } else if (t.is("view")) {
        made.kind = Made::View;
    } else if (t.is("index")) {
        made.kind = Made::Index;
    } else if (t.is("trigger")) {
        made.kind = Made::Trigger;
    } else {
        return std::nullopt;
    }
    Tokens rest = tokens;
    if (Token a = rest.next(); a.is("if")) {
        if (!rest.next().is("not") || !rest.next().is("exists")) return std::nullopt;
        tokens = rest;
    }
    Token after;
    const std::optional<QByteArray> name = qualifiedName(tokens, &after);
    if (!name) return std::nullopt;
    made.name = *name;
    if (made.kind == Made::Index || made.kind == Made::Trigger) {
        // The table comes after the first ON: an index's at once, a trigger's after the
        // moment and event it runs at (no column of UPDATE OF can be a bare ON).
        while (after.kind != Token::End && !after.is("on"))
            after = tokens.next();
        if (after.kind == Token::End) return std::nullopt;
        Token end;
        const std::optional<QByteArray> on = qualifiedName(tokens, &end);
        if (!on) return std::nullopt;
        made.on = *on;
    }
    return made;
}

// A declared type as one text: its words lower case, blanks only between two words.
QByteArray typeText(const QList<Token>& tokens) {
    QByteArray text;
    bool lastWord = false;
    for (const Token& t : tokens) {
        if (t.kind == Token::Word && lastWord) text += ' ';
        text += t.kind == Token::Word ? t.text.toLower() : t.text;
        lastWord = t.kind == Token::Word;
    }
    return text;
}

QByteArray typeText(const char* declared) {
    Tokens tokens(declared, qsizetype(qstrlen(declared)));
    QList<Token> list;
    for (Token t = tokens.next(); t.kind != Token::End; t = tokens.next())
        list.append(t);
    return typeText(list);
}

struct Column {
    QByteArray name;
    QByteArray type;
    bool typeQuoted = false;
};

// The columns of a CREATE TABLE statement and its clause after them (the tokens of a
// table constraint, empty for none); false for a statement of another shape.
bool tableColumns(const char* sql, qsizetype size, QList<Column>* columns, QList<Token>* clause) {
    Tokens tokens(sql, size);
    for (int i = 0; i < 2; ++i)
        tokens.next(); // CREATE TABLE, as madeBy found it
    Tokens rest = tokens;
    if (rest.next().is("if")) {
        rest.next();
        rest.next();
        tokens = rest;
    }
    Token t;
    if (!qualifiedName(tokens, &t) || !t.isPunct('(')) return false;
    for (;;) {
        t = tokens.next();
        if (t.is("primary") || t.is("constraint") || t.is("unique") || t.is("check") || t.is("foreign")) {
            // A table constraint: the rest up to the closing bracket.
            int depth = 0;
            while (t.kind != Token::End && !(depth == 0 && t.isPunct(')'))) {
                if (t.isPunct('(')) ++depth;
                if (t.isPunct(')')) --depth;
                clause->append(t);
                t = tokens.next();
            }
            break;
        }
        if (!t.isName()) return false;
        Column c;
        c.name = t.text;
        QList<Token> type;
        int depth = 0;
        for (t = tokens.next(); t.kind != Token::End; t = tokens.next()) {
            if (depth == 0 && (t.isPunct(',') || t.isPunct(')'))) break;
            if (t.isPunct('(')) ++depth;
            if (t.isPunct(')')) --depth;
            if (t.kind == Token::Quoted) c.typeQuoted = true;
            type.append(t);
        }
        c.type = typeText(type);
        columns->append(c);
        if (t.isPunct(')')) break;
        if (!t.isPunct(',')) return false;
    }
    if (!t.isPunct(')')) return false;
    // Nothing after the column list: no WITHOUT ROWID, no other table option.
    return tokens.next().kind == Token::End;
}

// A layout the program or an earlier version made a table with: its columns, and the
// clauses after them it was made with at its full width.
struct Layout {
    QList<schema::Column> columns;
    QList<const char*> clauses;
};

// The column layouts the program and its earlier versions made a table with: the
// program's own, and for the sales journal the bank journal's too (a Sales table of an
// earlier version has no FolioDate). Each version added columns at the end, so a table
// of an earlier version has the first columns of one of them. The price list was keyed
// on its description alone before a product kept one record for each price and cost, and
// a new file made by the chart's builder has no key at all: the opening counts the list
// afresh from the journals and a save makes the table anew, so its key only has to be one
// the program knows.
QList<Layout> layoutsOf(const schema::Table& t) {
    QList<Layout> layouts{{t.columns, {}}};
    if (t.tail) layouts.first().clauses.append(t.tail);
    if (sameName(QByteArrayView(t.name), "PriceList"))
        layouts.first().clauses.append(" primary key (Description)");
    if (sameName(QByteArrayView(t.name), "Sales")) layouts.append({schema::table(u"Cash").columns, {}});
    return layouts;
}

// Whether the statement makes the table `t` as this program or an earlier version wrote
// it: the first columns of one of its layouts, each with its declared type, and one of
// the clauses that layout was made with after them (at its full width) or none.
bool ownTableStatement(const schema::Table& t, const char* sql, qsizetype size) {
    QList<Column> columns;
    QList<Token> clause;
    if (!tableColumns(sql, size, &columns, &clause) || columns.isEmpty()) return false;
    for (const Layout& layout : layoutsOf(t)) {
        if (columns.size() > layout.columns.size()) continue;
        bool same = true;
        for (qsizetype i = 0; same && i < columns.size(); ++i) {
            const Column& c = columns.at(i);
            same = !c.typeQuoted && sameName(c.name, QByteArrayView(layout.columns.at(i).name)) &&
                   c.type == typeText(layout.columns.at(i).type);
        }
        if (!same) continue;
        if (clause.isEmpty()) return true;
        if (columns.size() != layout.columns.size()) continue;
        for (const char* known : layout.clauses)
            if (typeText(clause) == typeText(known)) return true;
    }
    return false;
}

// How SQLite stores the values of a column declared with `type`, by its own rule: the
// first of these the declared text holds anywhere, letter case ignored, in any of its
// words, comments and brackets alike (SQLite looks at the whole text between the
// column's name and what follows its type, whatever lies inside).
enum class Affinity { Integer, Text, Blob, Real, Numeric };
Affinity affinityOf(QByteArrayView type) {
    const QByteArray folded = type.toByteArray().toLower();
    if (folded.contains("int")) return Affinity::Integer;
    if (folded.contains("char") || folded.contains("clob") || folded.contains("text")) return Affinity::Text;
    if (folded.contains("blob") || folded.trimmed().isEmpty()) return Affinity::Blob;
    if (folded.contains("real") || folded.contains("floa") || folded.contains("doub")) return Affinity::Real;
    return Affinity::Numeric;
}

const char* affinityWords(Affinity a) {
    switch (a) {
    case Affinity::Integer:
        return "whole numbers";
    case Affinity::Text:
        return "text";
    case Affinity::Blob:
        return "values as they come";
    case Affinity::Real:
        return "numbers with decimals";
    case Affinity::Numeric:
        return "numbers";
    }
    return "";
}

// A file whose tables this program would not have made is someone else's making, or a
// book harmed since: the user can ask for it again or go back to a copy.
QString refusedLayout(const QString& what) {
    return bookfile::withRemedy(what + QStringLiteral(" This program does not make a book that way."));
}

QString refusal(const QString& what) {
    return refusedLayout(QStringLiteral("This file cannot be opened: it holds ") + what + u'.');
}

QString keptName(const char* kind, QByteArrayView name) {
    return refusal(QStringLiteral("%1 named \"%2\", a name the book keeps for one of its own tables")
                       .arg(QLatin1StringView(kind), shown(name)));
}

QByteArray bytesAt(const Statement& s, int column) {
    int size = 0;
    const char* bytes = s.utf8(column, &size);
    return bytes ? QByteArray(bytes, size) : QByteArray();
}

// Whether a row of sqlite_master without a statement is the index SQLite makes for a
// table's key, which keeps only its place there: of a table not the book's, or the price
// list's, the program's one.
bool keyIndex(QByteArrayView type, const QByteArray& name, const QByteArray& listedTable) {
    const QByteArray autoIndex = "sqlite_autoindex_" + listedTable + '_';
    return sameName(type, "index") && sameName(name.left(autoIndex.size()), autoIndex) &&
           (!bookTable(listedTable) || sameName(listedTable, "PriceList"));
}

// One object as sqlite_master lists it. Its statement's bytes are the listing's, good
// while its row is the current one.
struct Listed {
    QByteArray type, name, listedTable;
    qint64 rootpage = 0;
    const char* sql = nullptr;
    int size = 0;
};

// Hands each object the file lists to `each` until it answers false; false then, or when
// the list cannot be read.
template <class Each> bool eachListed(Database& db, const Each& each) {
    Statement s = db.prepare(QStringLiteral("select type, name, tbl_name, rootpage, sql from sqlite_master"));
    if (!s.isValid()) return false;
    while (s.next()) {
        Listed o{bytesAt(s, 0), bytesAt(s, 1), bytesAt(s, 2), s.integer(3)};
        o.sql = s.utf8(4, &o.size);
        if (!each(o)) return false;
    }
    return !s.failed();
}

// Whether each column of the book's tables the file holds keeps its values as the
// program's declared type does, asked of SQLite itself: it is SQLite's reading of the
// declared text that decides how a value is stored, comments inside it included.
bool columnsStoredAsDeclared(Database& db, const QList<const schema::Table*>& tables, QString* problem) {
    for (const schema::Table* t : tables) {
        // pragma table_info takes no bound parameter: the name is the program's own.
        Statement s = db.prepare(QStringLiteral("pragma table_info(\"%1\")").arg(t->nameText()));
        if (!s.isValid()) return false;
        for (int i = 0; s.next(); ++i) {
            if (i >= t->columnCount()) return false;
            const QByteArray declared = bytesAt(s, 2);
            const Affinity kept = affinityOf(declared);
            const Affinity own = affinityOf(t->columns.at(i).type);
            if (kept == own) continue;
            *problem = refusedLayout(
                QStringLiteral("This file cannot be opened: its table \"%1\" keeps the column \"%2\" as %3, "
                               "where a book keeps %4 there.")
                    .arg(t->nameText(), QString::fromLatin1(t->columns.at(i).name),
                         QLatin1StringView(affinityWords(kept)), QLatin1StringView(affinityWords(own))));
            return false;
        }
        if (s.failed()) return false;
    }
    return true;
}

} // namespace

bool schemaSound(Database& db, QString* problem) {
    problem->clear();
    QList<const schema::Table*> ownTables;
    return eachListed(
               db,
               [&](const Listed& o) {
                   const QByteArray& name = o.name;
                   const QByteArray& listedTable = o.listedTable;
                   const char* sql = o.sql;
                   const int size = o.size;
                   if (!sql || size == 0) {
                       if (keyIndex(o.type, name, listedTable)) return true;
                       *problem = bookTable(name)
                                      ? keptName("an index", name)
                                      : refusal(QStringLiteral("an index named \"%1\" on the book's table "
                                                               "\"%2\", which this program does not make")
                                                    .arg(shown(name), shown(listedTable)));
                       return false;
                   }
                   const std::optional<Made> made = madeBy(sql, size);
                   if (!made) {
                       *problem =
                           refusal(QStringLiteral("an object listed as \"%1\" whose statement this program "
                                                  "cannot read")
                                       .arg(shown(name)));
                       return false;
                   }
                   if (const schema::Table* own = bookTable(made->name)) {
                       if (made->kind != Made::Table) {
                           *problem = keptName(made->words(), made->name);
                           return false;
                       }
                       if (o.rootpage <= 0 || !ownTableStatement(*own, sql, size)) {
                           *problem = keptName("a table of a kind this program does not make", made->name);
                           return false;
                       }
                       ownTables.append(own);
                   }
                   if (!sameName(name, made->name)) {
                       *problem = refusal(
                           QStringLiteral("%1 named \"%2\" listed under the name \"%3\"")
                               .arg(QLatin1StringView(made->words()), shown(made->name), shown(name)));
                       return false;
                   }
                   const QByteArray on = made->on.isEmpty() ? made->name : made->on;
                   if (!made->on.isEmpty() && bookTable(on)) {
                       *problem = refusal(
                           QStringLiteral("%1 named \"%2\" on the book's table \"%3\", which this program "
                                          "does not make")
                               .arg(QLatin1StringView(made->words()), shown(made->name), shown(on)));
                       return false;
                   }
                   if (!sameName(listedTable, on)) {
                       *problem = refusal(
                           QStringLiteral("%1 named \"%2\" listed under the table \"%3\"")
                               .arg(QLatin1StringView(made->words()), shown(made->name), shown(listedTable)));
                       return false;
                   }
                   return true;
               }) &&
           columnsStoredAsDeclared(db, ownTables, problem);
}

bool onlyBookTables(Database& db) {
    return eachListed(db, [](const Listed& o) {
        if (!o.sql || o.size == 0) return keyIndex(o.type, o.name, o.listedTable) && bookTable(o.listedTable);
        const std::optional<Made> made = madeBy(o.sql, o.size);
        if (!made) return false;
        // Every save drops them.
        if (made->kind == Made::View || made->kind == Made::Trigger) return true;
        const schema::Table* own = bookTable(made->name);
        return made->kind == Made::Table && own && ownTableStatement(*own, o.sql, o.size) &&
               sameName(o.name, made->name);
    });
}

bool madeAsNow(Database& db, const schema::Table& t) {
    bool found = false;
    eachListed(db, [&](const Listed& o) {
        if (!o.sql || !sameName(o.type, "table") || !sameName(o.name, QByteArrayView(t.name))) return true;
        QList<Column> columns;
        QList<Token> clause;
        if (!tableColumns(o.sql, o.size, &columns, &clause) || columns.size() != t.columns.size())
            return false;
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (!sameName(columns.at(i).name, QByteArrayView(t.columns.at(i).name)) ||
                columns.at(i).type != typeText(t.columns.at(i).type))
                return false;
        found = typeText(clause) == (t.tail ? typeText(t.tail) : QByteArray());
        return false;
    });
    return found;
}

} // namespace bookfile
