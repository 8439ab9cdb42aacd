/*
 * Fills a ledger book with known rows and settings, saves it through the program's own windows,
 * and looks at the resulting file through separate database connections. fillBook and snapshot are
 * the two ends of a round trip: one loads lists and properties, the other flattens them to text
 * that can be compared. Modal dialogs are answered by actions queued before the call that opens
 * them. The later functions make files by hand, such as damaged, UTF-16 or encrypted ones. A
 * failed QVERIFY or QCOMPARE there returns from that function alone, so its caller runs on.
 */
#include "StorageSupport.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "book/DateText.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "payroll/Personnel.h"
#include "storage/Database.h"
#include "storage/ScratchFiles.h"
#include "storage/Security.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <argon2.h>
#include <sqlcipher/sqlite3.h>

namespace storagetest {

void saveAs(LedgerWindow* w, const QString& path) {
    saveBookAs(w, path);
}

// Only queues the answer, so it has to be called before the step that brings up the box, and
// `text` has to live until then. A null `text` drops the message.
void answerMessageBox(QString* text) {
    whenModal([text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Another kind of modal is closed, not left waiting for a user, and its object name in the
        // text shows the test what came up instead.
        if (!box) {
            if (text) *text = QStringLiteral("<not a message box: %1>").arg(w->objectName());
            w->close();
            return;
        }
        // Read before the click, which ends the box.
        if (text) *text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

// Queues the answers in the order the modals appear: the dialog, the message box and, for a
// refused change, the dialog's second button. ShowModal comes last because it blocks until they
// have been played.
QString setPassword(const QString& entry, const QString& verify, bool refused) {
    QString said;
    whenModal([entry, verify](QWidget* d) {
        setFieldText(d, QStringLiteral("NewPass"), entry);
        setFieldText(d, QStringLiteral("VerifyPass"), verify);
        // Pressed from the event loop: the message that follows is a modal of its own.
        QTimer::singleShot(0, d, [d] { click(d, QStringLiteral("PushButton1")); });
    });
    answerMessageBox(&said);
    if (refused) answerNext(QStringLiteral("PushButton2"));
    PassWSet::instance()->ShowModal();
    // Drops answers that were not used: the one for the message box holds the address of `said`,
    // which dies with this call.
    clearModalActions();
    return said;
}

namespace {
// Builds the eleven leading cells, with the seconds key worked out from the date as the ninth, so
// a row cannot carry a key that disagrees with its date. The tail differs by list: three cells for
// Sales, two for the others, which makes rows of 14 and 13 cells.
QStringList journalRow(const QString& date, const QString& desc, const QString& ref, const QString& acct,
                       const QString& debit, const QString& credit, const QString& jnl, const QString& title,
                       const QString& taxable, const QString& memo, const QStringList& tail) {
    QStringList cells{date,    desc, ref, acct, debit, credit, jnl, title, secondsKey(parseDate(date)),
                      taxable, memo};
    cells += tail;
    return cells;
}
} // namespace

// The window comes back with the book still in it, so a test can take its snapshot and compare it
// with that of the reopened file.
LedgerWindow* filledBookSavedAs(const QString& path) {
    LedgerWindow* w = freshMainWindow();
    fillBook(w);
    saveAs(w, path);
    return w;
}

void fillBook(LedgerWindow* w) {
    w->Cash->addRow(journalRow("3/5/2024", "Rent", "1001", "6100", "1250.00", "", "Bank", "Rent Expense", "",
                               "March rent", {"12 Main St", "Springfield"}),
                    true);
    // Blank tail cells are written out, so this row is as long as the filled one above.
    w->Cash->addRow(
        journalRow("3/6/2024", "Deposit", "D-7", "101", "", "2500.00", "Cash", "Cash", "", "", {"", ""}),
        false);
    w->Cash->addRow(
        journalRow("12/31/2025", "Refund", "1002", "4100", "", "20.00", "Bank", "Sales", "", "", {"", ""}),
        false);
    w->General->addRow(journalRow("1/2/2024", "Opening", "G1", "3000", "", "5000.00", "Adjusting", "Capital",
                                  "", "", {"", ""}));
    w->Sales->addRow(journalRow("2/14/2024", "Widget-2-15.00", "INV-1", "4000", "", "30.00", "Sales", "Sales",
                                "30.00", "J1", {"2/1/2024", "5 Elm", "Shelbyville"}));
    // 8.25 percent of the 30.00 in the row above is 2.475, entered as 2.48. The shared reference
    // INV-1 ties the two rows together.
    w->Sales->addRow(journalRow("2/14/2024", "Sales Tax-8.25", "INV-1", "2300", "", "2.48", "Sales",
                                "Tax Payable", "8.25", "", {"", "", ""}));
    // Item descriptions end in quantity and price, and their product is the row's amount: 1 x 9.99
    // here, 10 x 7.50 = 75.00 and 3 x 80.00 = 240.00 below. The name "Gadget-blue" has a hyphen of
    // its own, so such a text splits correctly only from the right.
    w->Retail->addRow(journalRow("2/15/2024", "Gadget-blue-1-9.99", "R1", "4000", "", "9.99", "Cash", "Sales",
                                 "", "", {"", ""}));
    w->Purchases->addRow(journalRow("2/10/2024", "Widget-10-7.50", "P1", "5000", "75.00", "", "Purchases",
                                    "Cost", "", "", {"", ""}));
    w->Folios->addRow(journalRow("2/20/2024", "Consulting-3-80.00", "F1", "4200", "", "240.00", "Folios",
                                 "Fees", "", "J2", {"7 Oak", "Ogdenville"}),
                      true);
    // Hours as the pay entry writes them.
    w->PayJnl->addRow({"3/15/2024", "Ann Lee", "2001",   "6200",  "1250.00", "100.00",    "95.63",
                       "40.00",     "",        "",       "",      "1014.37", "3/15/2024", "40.0",
                       "1000.00",   "5.0",     "250.00", "",      "",        "",          "Tips",
                       "10.00",     "",        "",       "50.00", "18"});
    // Both pay rows have 26 cells and add up to their net pay: 1250.00 - 100.00 - 95.63 - 40.00 =
    // 1014.37 above, and 800.00 - 61.20 + 20.00 = 758.80 here, where the negative cell adds to the
    // pay.
    w->PayJnl->addRow({"3/29/2024", "Bo Park", "2002",   "6200", "800.00", "",       "61.20", "", "",
                       "-20.00",    "",        "758.80", "",     "40.0",   "800.00", "",      "", "",
                       "",          "",        "",       "",     "",       "",       "",      ""});

    Chart* chart = Chart::instance();
    // The last cell comes as a whole number, with one decimal and empty, so a save that reformats
    // the text shows up in a snapshot.
    chart->AccountChart->addRow({"101", "Cash", "", "12000"}, false);
    chart->AccountChart->addRow({"401", "Sales", "", "12000.5"}, true);
    chart->AccountChart->addRow({"501", "Cost of goods", "", ""}, false);

    Personnel* store = Personnel::instance();
    store->PayPrefs = QStringLiteral("1.5\t2\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t6.2");
    // Assigning by index does not lengthen a string list, so Taxes must already hold at least 21
    // entries.
    for (int i = 0; i < 21; ++i)
        store->Taxes[i] = QStringLiteral("row %1\ta\tb\tc\td\te\tf\tg").arg(i);
    store->Data->addRow({"Ann Lee", "1 Road", "Town, ST 11111", "555-0100", "123-45-6789", "2", "S",
                         "1/5/2020", "25.00", "Max", "555-0199", "18", "10.00", "NO", "0.00", "0.00",
                         "0.00"});

    w->entityData =
        QStringLiteral("Acme Co\t1 Road\tTown, ST 11111\t555-0100\tinfo@acme.example\tacme.example");
    w->LogoFile = QStringLiteral("/tmp/acme-logo.png");
    w->PayExpAccts = QStringLiteral("6200\t6210\t6220");
    w->PayAccruals = QStringLiteral("2100\t2110");
    w->InvoiceAccts = QStringLiteral("101\t4000\t1200\t4900\t2300\t2300\t8.25\tVAToff\t30");
    // The two closing tabs stand for two empty fields, seven in all; trimming the text would lose
    // them.
    w->PurchaseAccts = QStringLiteral("101\t5000\t2000\t5900\t1300\t\t");
    w->SalesTaxRates = {QStringLiteral("State Tax-6.25"), QStringLiteral("City Tax-1.5")};
    // This list and the four set after it keep an empty string at index 0, so their entries count
    // from 1. SalesTaxRates has no such entry.
    w->JobList = {QString(), QStringLiteral("J1\tKitchen"), QStringLiteral("J2\tGarage")};
    w->queryArray = {QString(), QStringLiteral("Rent\tDescription"), QStringLiteral("6100\tAcct"),
                     QStringLiteral("Jan\tDate\t3/1/2024\t3/15/2024")};
    w->unpaidbills = {QString(),
                      QStringLiteral("3/1/2024\tPower Co\t88.10\t6300\tUtilities\tB-1\t3/31/2024")};
    w->checkList = {QString(), QStringLiteral("3/5/2024;1001;Landlord")};
    w->paycheckList = {QString(), QStringLiteral("3/15/2024;2001;Ann Lee")};
    w->checkLayout = QStringLiteral("10;20;Date;300");
    w->paycheckLayout = QStringLiteral("15;25;Pay;200");
}

// Names and order are fixed, so two snapshots can be compared line by line. A ticked chart row
// with the cells 401, Sales, an empty one and 12000.5 becomes "Chart:401|Sales||12000.5|[x]".
QStringList snapshot(LedgerWindow* w) {
    QStringList lines;
    auto list = [&](const QString& name, const ListBox* box) {
        for (const ListRow& row : box->model()->rows())
            lines.append(name + u':' + row.cells.join(u'|') +
                         (row.checked ? QStringLiteral("|[x]") : QStringLiteral("|[ ]")));
    };
    for (const JnlBox* j : w->journals())
        list(j->objectName(), j);
    list(QStringLiteral("PayJnl"), w->PayJnl);
    // The answer is not used: the call is made for its effect, and has to stay ahead of the
    // reading of the chart.
    App::instance()->isChartOpen();
    list(QStringLiteral("Chart"), Chart::instance()->AccountChart);
    Personnel* store = Personnel::instance();
    list(QStringLiteral("Employees"), store->Data);
    lines.append(QStringLiteral("PayPrefs:") + store->PayPrefs);
    lines.append(QStringLiteral("Taxes:") + store->Taxes.join(u'|'));
    const QList<std::pair<const char*, QString>> props{
        {"entityData", w->entityData},     {"LogoFile", w->LogoFile},
        {"PayExpAccts", w->PayExpAccts},   {"PayAccruals", w->PayAccruals},
        {"InvoiceAccts", w->InvoiceAccts}, {"PurchaseAccts", w->PurchaseAccts},
        {"checkLayout", w->checkLayout},   {"paycheckLayout", w->paycheckLayout},
        {"password", w->password}};
    for (const auto& [name, value] : props)
        lines.append(QString::fromLatin1(name) + u':' + value);
    // The size goes into the line because joining alone cannot tell an empty list from a list of
    // one empty string: these give "[0]" and "[1]".
    const QList<std::pair<const char*, QStringList>> arrays{
        {"SalesTaxRates", w->SalesTaxRates}, {"JobList", w->JobList},     {"queryArray", w->queryArray},
        {"unpaidbills", w->unpaidbills},     {"checkList", w->checkList}, {"paycheckList", w->paycheckList}};
    for (const auto& [name, value] : arrays)
        lines.append(QString::fromLatin1(name) + QStringLiteral(":[%1]").arg(value.size()) +
                     value.join(u'|'));
    return lines;
}

// An unreadable file gives the same empty result as an empty one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Trouble comes back as a marker row in angle brackets instead of a failed check, so a comparison
// in the test shows what went wrong. The table name goes into the SQL as it stands, since a name
// cannot be bound as a parameter.
QStringList tableRows(const QString& path, const QString& table, const QByteArray& key) {
    QStringList rows;
    Database db;
    if (!db.open(path, false, key)) return {QStringLiteral("<cannot open>")};
    Statement s = db.prepare(QStringLiteral("select * from ") + table);
    if (!s.isValid()) return {QStringLiteral("<no table>")};
    while (s.next()) {
        QStringList values;
        // A null is spelled out to keep it apart from an empty text.
        for (int c = 0; c < s.columnCount(); ++c)
            values.append(s.isNull(c) ? QStringLiteral("NULL") : s.text(c));
        rows.append(values.join(u'|'));
    }
    // The loop ends alike after the last row and on an error. The marker tells them apart, behind
    // the rows read so far.
    if (s.failed()) rows.append(QStringLiteral("<failed>"));
    return rows;
}

// Tables come in the order of their schema rows. A file that does not open gives an empty list, as
// one without tables does.
QStringList tableNamesOf(const QString& path) {
    QStringList names;
    Database db;
    if (!db.open(path)) return names;
    Statement s =
        db.prepare(QStringLiteral("select name from sqlite_master where type = 'table' order by rowid"));
    while (s.isValid() && s.next())
        names.append(s.text(0));
    return names;
}

// -1 means that the file did not open, which no real count can be.
int columnCountOf(const QString& path, const QString& table) {
    Database db;
    if (!db.open(path)) return -1;
    return int(db.columns(table).size());
}

// Here the table's name is a value in the schema table, so it can be bound. The 0 for a missing
// table or an unopened file is a page that overwritePage refuses.
qint64 rootPageOf(const QString& path, const QString& table) {
    Database db;
    if (!db.open(path)) return 0;
    Statement s = db.prepare(QStringLiteral("select rootpage from sqlite_master where name = ?1"));
    s.bind(1, table);
    return s.isValid() && s.next() ? s.integer(0) : 0;
}

bool overwritePage(const QString& path, qint64 page, const QByteArray& bytes) {
    QFile file(path);
    // Pages count from 1 and are taken as 4,096 bytes: page 1 starts at 0, page 3 at 8,192.
    // ReadWrite keeps the rest of the file, where WriteOnly alone would empty it.
    return page > 0 && file.open(QIODevice::ReadWrite) && file.seek((page - 1) * 4096) &&
           file.write(bytes) == bytes.size();
}

void leaveScratch(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing flushes the bytes, so the database below opens the complete file.
    file.close();
    Database db;
    QVERIFY2(db.open(path) && bookfile::markScratch(db, path), qPrintable(db.lastError()));
}

void execOn(const QString& path, const QStringList& statements, bool create) {
    Database db;
    QVERIFY2(db.open(path, create), qPrintable(db.lastError()));
    for (const QString& sql : statements)
        QVERIFY2(db.exec(sql), qPrintable(sql + u' ' + db.lastError()));
}

QString utf16Copy(const QString& from, const QString& to) {
    // The checks return without a value, so they sit in a lambda of their own; `to` is returned
    // even when one of them fails.
    [&] {
        Database source;
        QVERIFY(source.open(from));
        Database db;
        QVERIFY(db.open(to, true));
        // Before anything is written: a file's encoding is set by its first table.
        QVERIFY(db.exec(QStringLiteral("PRAGMA encoding = 'UTF-16le'")));
        QVERIFY(db.begin());
        // Only tables are copied: indexes, views and triggers have other types in the schema.
        Statement tables =
            source.prepare(QStringLiteral("select name, sql from sqlite_master where type = 'table'"));
        while (tables.next()) {
            const QString name = tables.text(0);
            QVERIFY2(db.exec(tables.text(1)), qPrintable(db.lastError()));
            Statement rows = source.prepare(QStringLiteral("select * from \"%1\"").arg(name));
            const int columns = rows.columnCount();
            QStringList marks;
            // Three columns give "?1,?2,?3".
            for (int c = 1; c <= columns; ++c)
                marks << QStringLiteral("?%1").arg(c);
            Statement insert =
                db.prepare(QStringLiteral("insert into \"%1\" values (%2)").arg(name, marks.join(u',')));
            while (rows.next()) {
                for (int c = 0; c < columns; ++c) {
                    // SQLite keeps a type with each value, not only with the column, so it is
                    // asked for cell by cell and the value is bound as the same type. Columns
                    // count from 0 and parameters from 1.
                    switch (rows.type(c)) {
                    case SQLITE_INTEGER:
                        insert.bind(c + 1, rows.integer(c));
                        break;
                    case SQLITE_FLOAT:
                        insert.bind(c + 1, rows.real(c));
                        break;
                    case SQLITE_BLOB:
                        insert.bind(c + 1, rows.blob(c));
                        break;
                    case SQLITE_NULL:
                        // Bound explicitly, because the one statement serves every row and must
                        // not keep the value of the row before.
                        insert.bindNull(c + 1);
                        break;
                    default:
                        insert.bind(c + 1, rows.text(c));
                        break;
                    }
                }
                QVERIFY2(insert.run(), qPrintable(db.lastError()));
            }
        }
        QVERIFY(db.commit());
        // SQLite ignores a change of encoding that comes too late, without an error, so the result
        // is read back.
        Statement encoding = db.prepare(QStringLiteral("PRAGMA encoding"));
        QVERIFY(encoding.next());
        QCOMPARE(encoding.text(0), QStringLiteral("UTF-16le"));
    }();
    return to;
}

// SQLCipher accepts a key without testing it; a wrong one shows only when a page is read, hence
// the second condition.
bool readableWith(const QString& path, const QByteArray& key) {
    Database db;
    return db.open(path, false, key) && db.readable();
}

// A head as the program writes it, with the given parameters and a fixed salt; scheme 1
// is the first one, whose files have pages of 1,024 bytes.
QByteArray headWith(int passes, int memoryPower, int lanes, int scheme) {
    // Two fixed bytes and the four parameters, one byte each, make six; the loop fills the other
    // ten of the 16.
    QByteArray head("K\xE7", 2);
    head += char(scheme);
    head += char(passes);
    head += char(memoryPower);
    head += char(lanes);
    // The cast keeps the low byte: 0x5b * 3 = 0x111 gives 0x11, and 0x5b * 4 = 0x16c gives 0x6c.
    for (int i = 0; head.size() < 16; ++i)
        head += char(0x5b * (i + 3));
    return head;
}

// The raw key the head's Argon2id makes of `passphrase`, worked out here through the
// library itself.
QByteArray argon2Key(const QByteArray& passphrase, const QByteArray& head) {
    // Read as unsigned, since a plain char above 127 may come out negative.
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    QByteArray key(32, '\0');
    // The memory cost is a power of two in KiB: 16 would mean 65,536 KiB, or 64 MiB. The whole
    // head serves as the salt, so a change to any of its parameters changes the key too.
    if (argon2id_hash_raw(b[3], 1u << b[4], b[5], passphrase.constData(), std::size_t(passphrase.size()),
                          head.constData(), std::size_t(head.size()), key.data(),
                          std::size_t(key.size())) != ARGON2_OK)
        return {};
    // SQLCipher's raw form: 64 hex digits of key, then 32 of salt, used without a derivation of
    // its own. It stores that salt as the first 16 bytes of the file, which is where headOf finds
    // the head again.
    return "x'" + key.toHex() + head.toHex() + '\'';
}

QByteArray headOf(const QString& path) {
    return fileBytes(path).left(16);
}

// The size of the file's pages, as the library reads them with `key`; the file's size
// is a whole number of them.
int pageBytes(const QString& path, const QByteArray& key) {
    Database db;
    if (!db.open(path, false, key)) return 0;
    Statement s = db.prepare(QStringLiteral("PRAGMA page_size"));
    const int bytes = s.isValid() && s.next() ? int(s.integer(0)) : 0;
    // Zero is ruled out before the division. A file of 10,240 bytes fits pages of 1,024 but not of
    // 4,096, which would give -1; 0 is left for a file that does not open.
    return bytes > 0 && QFileInfo(path).size() % bytes == 0 ? bytes : -1;
}

// Encrypts a plain book as earlier versions did, with SQLCipher's own derivation of the
// passphrase `key` (the built-in key, or a password's folded text) and the salt SQLCipher
// chose, in pages of `pageBytes` (0 for the library's own).
void encryptAsEarlierVersions(const QString& path, const QByteArray& key, int pageBytes) {
    const QString scratch = path + QStringLiteral(".former");
    // Leaves an empty file, closed at once, for the attach to find: ATTACH follows the open flags
    // of the main connection, which may not allow creating one. SQLite takes an empty file as an
    // empty database.
    QFile(scratch).open(QIODevice::WriteOnly);
    // A raw key holds quotes of its own: it goes in double ones.
    const QString quoted = key.startsWith("x'") ? u'"' + QString::fromLatin1(key) + u'"'
                                                : u'\'' + QString::fromLatin1(key) + u'\'';
    QStringList statements{QStringLiteral("attach database '%1' as former key %2").arg(scratch, quoted)};
    // Has to come after the attach, which names the database, and before the export, which writes
    // its first pages.
    if (pageBytes > 0)
        statements.append(QStringLiteral("PRAGMA former.cipher_page_size = %1").arg(pageBytes));
    execOn(path, statements + QStringList{QStringLiteral("select sqlcipher_export('former')"),
                                          QStringLiteral("detach former")});
    // QFile::rename does not replace an existing file, so the plain book goes first.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(scratch, path));
    QVERIFY(readableWith(path, key));
}
void encryptWithFormerKey(const QString& path) {
    encryptAsEarlierVersions(path, security::databaseKey());
}
// Protects a plain book with `password` as earlier versions did: "earlier" with its
// folded text as SQLCipher's passphrase, "former" with the built-in key and the
// password's verifier, "first head" with the Argon2id key of a head of the first scheme,
// whose pages are SQLCipher's own, "second head" with that of the second scheme, whose
// pages are of 4,096 bytes.
void protectAsEarlierVersions(const QString& path, const QString& how, const QString& password) {
    if (how == u"earlier") {
        encryptAsEarlierVersions(path, security::passwordKey(password).bytes());
        return;
    }
    // Must run before the encryption, as execOn opens the file without a key.
    execOn(path,
           {QStringLiteral("update Security set SecurityKey = '%1'").arg(security::makeVerifier(password))});
    if (how.endsWith(u" head")) {
        const bool first = how == u"first head";
        // Both schemes use the program's own cost parameters; only the scheme byte and the page
        // size differ.
        const QByteArray head =
            headWith(security::KeyPasses, security::KeyMemoryPower, security::KeyLanes, first ? 1 : 2);
        const QByteArray key = argon2Key(security::passwordKey(password).bytes(), head);
        encryptAsEarlierVersions(path, key, first ? 0 : 4096);
        // Shows that SQLCipher took the head as its salt; the next check covers the page size,
        // which the first scheme leaves to the library.
        QCOMPARE(headOf(path), head);
        QCOMPARE(pageBytes(path, key), first ? 1024 : 4096);
        return;
    }
    encryptWithFormerKey(path);
}

} // namespace storagetest
