#include "support/SaveCheck.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Products.h"
#include "book/Text.h"
#include "storage/BookRead.h"
#include "storage/Database.h"
#include "storage/FileCheck.h"
#include "storage/SaveWatch.h"
#include "storage/Schema.h"
#include "storage/Security.h"

#include <QCryptographicHash>
#include <QHash>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace savecheck {

void report(const QString& finding);
void counted();

namespace {

Findings*& findings() {
    static Findings* f = nullptr;
    return f;
}

// Each of the file's tables, in the order the save writes them, as one line per row of the
// values it binds: the same rules as the writing and the reading (a date as its day, an
// amount as its count of ten-thousandths, a check mark only where the file keeps one), so
// that a value that reads back as another text of the same value (12.5 as 12.50) is the
// same. The tables the reading of a book leaves out (the window layout, the password's
// verifier, the price list and Descriptionary) are read from the file as it holds them.
struct Tables {
    QStringList names;
    QList<QStringList> rows;
    void add(const QString& name, QStringList lines) {
        names.append(name);
        rows.append(std::move(lines));
    }
};

QString amountOf(const QString& text) {
    const Money m = readAmount(text);
    return m.isValid() ? QString::number(m.units()) : QStringLiteral("<beyond>") + text;
}

QStringList journalRows(const Journal& journal) {
    QStringList lines;
    const int last = journal.isSales() ? 13 : 12;
    for (const TypedRow& row : journal.typedRows()) {
        QStringList v;
        v << QString::number(row.readDay()) << row.description << row.ref << row.account;
        // As the reading keeps them: to the cent, each above zero (a negative one netted
        // to the other side).
        Money debit = row.amount(Journal::Debit), credit = row.amount(Journal::Credit);
        if (debit.isNegative() || credit.isNegative()) {
            const Money net = debit - credit;
            debit = net.isNegative() ? Money() : net;
            credit = net.isNegative() ? -net : Money();
        }
        for (const Money m : {debit, credit})
            v << (m.isValid() ? QString::number(m.rounded(2).units()) : QStringLiteral("<beyond>"));
        v << QString::number(journal.keepsChecks() && row.checked) << row.jnl << row.title;
        auto more = [&](int k) { return row.more().value(k - Journal::Taxable); };
        const QString taxable = more(Journal::Taxable);
        v << (textEq(taxable, u"Tx") ? taxable : amountOf(taxable.isEmpty() ? QStringLiteral("0") : taxable));
        for (int k = Journal::Memo; k <= last; ++k)
            v << more(k);
        lines.append(v.join(u'|'));
    }
    return lines;
}

QStringList payrollRows(const ListModel& payroll) {
    static const QList<int> texts{1, 2, 3, 20, 22, 25};
    QStringList lines;
    for (const ListRow& row : payroll.rows()) {
        QStringList v;
        for (int k = 0; k < 26; ++k) {
            const QString c = row.cells.value(k);
            if (k == 0 || k == 12)
                v << isoDate(parseDate(c));
            else if (texts.contains(k))
                v << c;
            else
                v << amountOf(c);
        }
        lines.append(v.join(u'|'));
    }
    return lines;
}

QStringList cellRows(const ListModel& list, int columns) {
    QStringList lines;
    for (const ListRow& row : list.rows()) {
        QStringList v;
        for (int c = 0; c < columns; ++c)
            v << row.cells.value(c);
        lines.append(v.join(u'|'));
    }
    return lines;
}

QStringList chartRows(const ListModel& chart) {
    QStringList lines;
    for (const ListRow& row : chart.rows()) {
        const QString budget = row.cells.value(3);
        lines.append(QStringList{row.cells.value(0), row.cells.value(1), QString::number(row.checked),
                                 budget.isEmpty() ? QString() : QString::number(readNumber(budget), 'g', 17)}
                         .join(u'|'));
    }
    return lines;
}

QStringList values(const QStringList& v) {
    return v;
}
QStringList single(const QString& v) {
    return v.isEmpty() ? QStringList() : QStringList{v};
}

// A row of the price list as the file keeps it.
QString priceListRow(const ProductRow& r) {
    return QStringList{r.description, r.price, r.cost, r.sold, r.pchs, r.incAcct, r.purchAcct}.join(u'|');
}

// The price list the book's item rows give, counted here row by row (the program counts
// them a block at a time, or keeps them in step as rows change): the file's key orders
// the table, so its rows are compared in one order.
QStringList priceListOf(const Book& b) {
    ProductTally tally;
    for (const Journal* j : {b.Sales, b.Purchases, b.Retail})
        for (const TypedRow& row : j->typedRows())
            tally.add(row.description, row.account, row.jnl);
    QStringList lines;
    for (const ProductRow& r : tally.rows())
        lines.append(priceListRow(r));
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A verifier is salted anew whenever it is made, so its text cannot be held against one
// the test knows: the Security table is compared as what it opens, the password set (the
// one row empty without one), and the file's row stands as itself when it opens no other.
const QString VerifierOfThePassword = QStringLiteral("<the verifier of the password set>");

// A digest of the password's text, so that what the check keeps between saves holds no
// copy of a password (the tests of what a closed book leaves in memory look for one).
QByteArray passwordDigest(const QString& password) {
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(password.constData()),
                                                   password.size() * qsizetype(sizeof(QChar))),
                                    QCryptographicHash::Sha256);
}

QString securityLine(const QString& stored, const QString& password) {
    if (password.isEmpty()) return stored;
    // The hashing takes a few tenths of a second; a verifier a later save kept is known.
    static QHash<QString, QByteArray> opened;
    const QByteArray digest = passwordDigest(password);
    const auto known = opened.constFind(stored);
    if (known != opened.constEnd() && known.value() == digest) return VerifierOfThePassword;
    if (!security::isVerifier(stored) || !security::passwordMatches(password, stored)) return stored;
    opened.insert(stored, digest);
    return VerifierOfThePassword;
}

// A table's rows as the file holds them, each its values joined; a table the file lacks
// reads as a row saying so.
QStringList storedRows(Database& db, const schema::Table& table) {
    QStringList lines;
    if (db.columns(table.nameText()).isEmpty()) return {QStringLiteral("<no such table in the file>")};
    Statement s = db.prepare(table.selectAllStatement());
    while (s.next()) {
        QStringList v;
        for (int c = 0; c < s.columnCount(); ++c)
            v << s.text(c);
        lines.append(v.join(u'|'));
    }
    if (!s.isValid() || s.failed()) lines.append(QStringLiteral("<not read: %1>").arg(db.lastError()));
    return lines;
}

Tables tablesOf(const Book& b) {
    Tables t;
    t.add(QStringLiteral("Cash"), journalRows(*b.Cash));
    t.add(QStringLiteral("ChecksToPrint"), QStringList{b.checkLayout} + b.checkList.mid(1));
    t.add(QStringLiteral("PayrollToPrint"), QStringList{b.paycheckLayout} + b.paycheckList.mid(1));
    for (const Journal* j : {b.Folios, b.General, b.Purchases, b.Retail, b.Sales})
        t.add(j->name(), journalRows(*j));
    t.add(QStringLiteral("Entity"), values({b.entityData}));
    t.add(QStringLiteral("EntityLogo"), single(b.LogoFile));
    t.add(QStringLiteral("AccountChart"), chartRows(*b.chart));
    t.add(QStringLiteral("PayrollPrefs"), single(b.PayPrefs));
    QStringList taxes = b.Taxes;
    taxes.resize(Book::TaxSlots - 1);
    t.add(QStringLiteral("PayrollTaxes"), taxes);
    t.add(QStringLiteral("Employees"), cellRows(*b.employees, schema::table(u"Employees").columnCount()));
    t.add(QStringLiteral("Payroll"), payrollRows(*b.PayJnl));
    t.add(QStringLiteral("PayrollAccounts"), values({b.PayExpAccts, b.PayAccruals}));
    t.add(QStringLiteral("InvoiceAccounts"), single(b.InvoiceAccts));
    t.add(QStringLiteral("PurchaseAccounts"), single(b.PurchaseAccts));
    t.add(QStringLiteral("SalesTaxes"), b.SalesTaxRates);
    t.add(QStringLiteral("JobList"), b.JobList.mid(1));
    QStringList queries;
    for (const QString& q : b.queryArray)
        queries.append(field(q, 1) + u'\t' + q.section(u'\t', 1));
    t.add(QStringLiteral("Queries"), queries);
    t.add(QStringLiteral("Unpaids"), b.unpaidbills.mid(1));
    return t;
}

// The tables the save writes that the book does not read back, as the save began: the
// window layout and the password it was given, Descriptionary as the file held it (the
// program writes none of its rows, and makes the table empty where the file lacks it), the
// price list the book's item rows give.
void addUnread(Tables& t, const Book& b, Database& db, const QString& windowSettings,
               const QString& password) {
    t.add(QStringLiteral("WindowSettings"), {windowSettings});
    t.add(QStringLiteral("Security"), {password.isEmpty() ? QString() : VerifierOfThePassword});
    const schema::Table& descriptionary = schema::table(u"Descriptionary");
    t.add(descriptionary.nameText(), db.isOpen() && !db.columns(descriptionary.nameText()).isEmpty()
                                         ? storedRows(db, descriptionary)
                                         : QStringList());
    t.add(QStringLiteral("PriceList"), priceListOf(b));
}

// Those tables as the file holds them.
void addUnread(Tables& t, Database& db, const QString& password) {
    for (const char* name : {"WindowSettings", "Security", "Descriptionary", "PriceList"}) {
        const schema::Table& table = schema::table(QString::fromLatin1(name));
        QStringList lines = storedRows(db, table);
        if (table.nameText() == u"Security")
            for (QString& line : lines)
                line = securityLine(line, password);
        if (table.nameText() == u"PriceList") std::sort(lines.begin(), lines.end());
        t.add(table.nameText(), std::move(lines));
    }
}

// What differs between the book as saved and as read back, table by table: the first row
// of each table that differs, or its count of rows.
QStringList differences(const Tables& saved, const Tables& read) {
    QStringList found;
    for (qsizetype t = 0; t < saved.names.size(); ++t) {
        const QStringList& want = saved.rows.at(t);
        const QStringList& got = read.rows.at(t);
        const QString& name = saved.names.at(t);
        for (qsizetype r = 0; r < qMax(want.size(), got.size()); ++r) {
            if (r < want.size() && r < got.size() && want.at(r) == got.at(r)) continue;
            if (r >= got.size())
                found.append(QStringLiteral("the %1 table: row %2 of the book (\"%3\") is not in the file, "
                                            "which holds %4 rows where the book has %5")
                                 .arg(name)
                                 .arg(r + 1)
                                 .arg(want.at(r))
                                 .arg(got.size())
                                 .arg(want.size()));
            else if (r >= want.size())
                found.append(QStringLiteral("the %1 table: row %2 of the file (\"%3\") is not in the book, "
                                            "which has %4 rows where the file holds %5")
                                 .arg(name)
                                 .arg(r + 1)
                                 .arg(got.at(r))
                                 .arg(want.size())
                                 .arg(got.size()));
            else
                found.append(
                    QStringLiteral("the %1 table: row %2 reads back as \"%3\" where the book has \"%4\"")
                        .arg(name)
                        .arg(r + 1)
                        .arg(got.at(r), want.at(r)));
            break;
        }
    }
    return found;
}

// The first table whose rows the save noted otherwise than the file holds them.
QString notedDifference(const Database::Contents& noted, const Database::Contents& held) {
    for (const schema::Table& t : schema::tables()) {
        const QString name = t.nameText();
        if (noted.rows.value(name, -1) != held.rows.value(name, -1))
            return QStringLiteral("the %1 table noted with %2 rows, holding %3")
                .arg(name)
                .arg(noted.rows.value(name, -1))
                .arg(held.rows.value(name, -1));
        if (noted.sums.value(name) != held.sums.value(name))
            return QStringLiteral("the %1 table noted with other rows than it holds").arg(name);
    }
    return QStringLiteral("the file's layout");
}

class Watch : public storage::SaveWatch {
  public:
    void saving(Database& db, const Book& book, const QString& windowSettings,
                const QString& password) override {
        Tables tables = tablesOf(book);
        addUnread(tables, book, db, windowSettings, password);
        m_saving.push_back(Saving{std::move(tables), password});
    }

    void saved(Database* db) override {
        const Tables saved = std::move(m_saving.back().tables);
        // Shared with the caller's text, which the program wipes as it is done with it; a
        // copy left the only one is wiped here.
        QString password = std::move(m_saving.back().password);
        m_saving.pop_back();
        const auto wipe = qScopeGuard([&password] {
            if (password.isDetached()) password.fill(QChar(0));
        });
        if (!db) return;
        counted();
        // Read through the save's own connection, which goes on serving the book as it was:
        // what the reading notes of the file is put back.
        const Database::Contents contents = db->contents();
        // What the save noted of the file is what the file holds: the check after a failed
        // save holds the file against it.
        if (contents.known()) {
            Database::Contents now;
            if (!storage::contentsOf(*db, {}, &now))
                report(QStringLiteral("The file saved into %1 cannot be counted: %2")
                           .arg(db->path(), db->lastError()));
            else if (!(now == contents))
                report(QStringLiteral("The save into %1 noted other rows than the file holds: %2")
                           .arg(db->path(), notedDifference(contents, now)));
        }
        Book read;
        storage::ReadOptions options;
        options.threads = 1;
        storage::ReadOutcome outcome;
        const bool ok = storage::readBook(*db, read, options, &outcome);
        db->setContents(contents);
        if (!ok) {
            report(QStringLiteral("The book saved into %1 cannot be read back: %2")
                       .arg(db->path(), outcome.error));
            return;
        }
        Tables held = tablesOf(read);
        addUnread(held, *db, password);
        const QStringList found = differences(saved, held);
        if (!found.isEmpty())
            report(QStringLiteral("The book saved into %1 reads back other than it was saved: %2")
                       .arg(db->path(), found.join(QStringLiteral("; "))));
    }

  private:
    struct Saving {
        Tables tables;
        QString password;
    };
    std::vector<Saving> m_saving;
};

} // namespace

void counted() {
    if (Findings* f = findings()) ++f->m_checked;
}

void report(const QString& finding) {
    if (Findings* f = findings()) {
        f->m_found.append(finding);
        return;
    }
    // A failure of the running test, as its own check would give one; outside any test
    // there is no test to fail, and the run ends here rather than pass over it.
    if (QTest::currentTestFunction()) {
        QTest::qFail(qPrintable(finding), __FILE__, __LINE__);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(finding));
    std::abort();
}

Findings::Findings() : m_outer(findings()) {
    findings() = this;
}

Findings::~Findings() {
    findings() = m_outer;
}

void install() {
    static Watch watch;
    storage::setSaveWatch(&watch);
}

} // namespace savecheck
