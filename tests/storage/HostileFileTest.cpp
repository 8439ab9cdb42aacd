#include "StorageSupport.h"

#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "storage/Database.h"
#include "storage/FileSafety.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace storagetest;

namespace {

// The second user of the machine: the files of "another user" are made as this one
// where the test runs as the superuser, else under a rule that takes nobody's files for
// the program's own.
constexpr uid_t Nobody = 65534;
bool asSuperuser() {
    return ::geteuid() == 0;
}

// A check or an indexed expression that calls a function of the library's, as one that
// takes seconds and a few hundred megabytes for each row written would (it is cheap here,
// where the rows already in the table are run through it as it is made).
const QString Slow = QStringLiteral("length(hex(zeroblob(1000))) > 0");

const QString JournalColumns = QStringLiteral(
    "TransDate Date,Description varchar,Ref varchar,Acct varchar,Debit double,Credit double,Clr Boolean,"
    "Jnl varchar,Title varchar,TaxableSales double,JobNumber varchar,Street varchar,City varchar");

// The statements that make the book's table `table` again as `create` does, its rows kept
// (each row's values with `more` after them).
QStringList remade(const QString& create, const QString& table = QStringLiteral("General"),
                   const QString& more = {}) {
    return {create.arg(QStringLiteral("Remade")),
            QStringLiteral("insert into Remade select *%1 from %2").arg(more, table),
            QStringLiteral("drop table ") + table, QStringLiteral("alter table Remade rename to ") + table};
}

// Statements on the file's own schema, as a tool that writes it directly can make them.
QStringList onSchema(const QStringList& statements) {
    return QStringList{QStringLiteral("PRAGMA writable_schema = ON")} + statements;
}

// Runs `sql` on the file at `path` in a process of its own, as `Nobody` where it can be,
// which then ends without finishing what it began: what it leaves beside the file (a hot
// journal, a write-ahead log and its index) stays as a crash leaves it.
void leaveUnfinished(const QString& path, const QByteArray& sql, bool otherUser) {
    const QByteArray file = QFile::encodeName(path);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (otherUser && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(2);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) ::_exit(3);
        ::_exit(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 4);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

// A copy of the book at `path` that another user changed, in the same folder.
QString theirCopy(const QString& path) {
    const QString copy = QFileInfo(path).dir().filePath(QStringLiteral("Theirs.ldg"));
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) return {};
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                    QFileDevice::WriteOther | QFileDevice::ReadGroup |
                                    QFileDevice::WriteGroup);
    return copy;
}

void give(const QString& path, bool otherUser) {
    if (otherUser && asSuperuser())
        QCOMPARE(::lchown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
}

// Lays beside the book at `path` what `kind` names, made from a copy of the book.
void layBeside(const QString& kind, const QString& path) {
    const bool otherUser = !kind.startsWith(u"own");
    const bool childAsNobody = otherUser && asSuperuser();
    const QString copy = theirCopy(path);
    QVERIFY(!copy.isEmpty());
    const QByteArray theirRow =
        "insert into Cash (TransDate, Description, Ref, Acct, Debit, Jnl) values ('2024-05-01', 'Pay to "
        "attacker', '666', '101', 9999.99, 'Bank');";
    if (kind.endsWith(u"wal")) {
        // Their rows in a log that a crash left: the book's own pages but for them.
        leaveUnfinished(copy, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; " + theirRow,
                        childAsNobody);
        for (const char* suffix : {"-wal", "-shm"}) {
            QVERIFY(QFile::rename(copy + QLatin1StringView(suffix), path + QLatin1StringView(suffix)));
            give(path + QLatin1StringView(suffix), otherUser);
        }
    } else if (kind.endsWith(u"journal")) {
        // A transaction cut off after its journal holds their book's pages.
        execOn(copy, {QString::fromLatin1(theirRow)});
        leaveUnfinished(copy,
                        "PRAGMA cache_size = 1; BEGIN; update Cash set Description = hex(randomblob(400)); "
                        "update Cash set Title = hex(randomblob(400));",
                        childAsNobody);
        QVERIFY(QFileInfo::exists(copy + QStringLiteral("-journal")));
        QVERIFY(QFile::rename(copy + QStringLiteral("-journal"), Database::journalOf(path)));
        give(Database::journalOf(path), otherUser);
    } else if (kind == u"link") {
        const QString notes = QFileInfo(path).dir().filePath(QStringLiteral("Notes.txt"));
        QFile f(notes);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this user's own notes\n");
        f.close();
        QCOMPARE(::symlink(QFile::encodeName(notes).constData(),
                           QFile::encodeName(Database::journalOf(path)).constData()),
                 0);
        give(Database::journalOf(path), true);
    }
    QFile::remove(copy);
}

// The files beside the book and their bytes.
QMap<QString, QByteArray> companions(const QString& path) {
    QMap<QString, QByteArray> found;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString file = path + QLatin1StringView(suffix);
        if (QFileInfo(file).isSymLink())
            found.insert(file, QFile::symLinkTarget(file).toUtf8());
        else if (QFileInfo::exists(file))
            found.insert(file, fileBytes(file));
    }
    return found;
}

class OwnerRuleScope {
  public:
    explicit OwnerRuleScope(filesafety::OwnerRule rule) { filesafety::setOwnerRule(std::move(rule)); }
    ~OwnerRuleScope() { filesafety::setOwnerRule({}); }
    OwnerRuleScope(const OwnerRuleScope&) = delete;
    OwnerRuleScope& operator=(const OwnerRuleScope&) = delete;
};

} // namespace

// Files made to harm whoever opens them, or laid beside a book by another user of a
// shared folder: each is refused before anything of it runs or is read, with its name,
// and the book's file stays as it was.
class HostileFileTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }
    void cleanup() {
        clearModalActions();
        filesafety::setOwnerRule({});
    }

    void aHostileFileIsRefused_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("beside");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("message");
        const QString opened = QStringLiteral("This file cannot be opened: it holds ");
        const QString kept = QStringLiteral(", a name the book keeps for one of its own tables.");
        QTest::newRow("a table listed under a book table's name")
            << onSchema({"update sqlite_master set sql = replace(sql, 'CREATE TABLE Cash ', 'CREATE TABLE "
                         "Cash0 ') where name = 'Cash'"})
            << "" << false << opened + "a table named \"Cash0\" listed under the name \"Cash\".";
        QTest::newRow("an endless view made under another name")
            << onSchema(
                   {"delete from sqlite_master where name = 'Cash'",
                    "insert into sqlite_master values ('view', 'zzz', 'zzz', 0, 'CREATE VIEW Cash AS with "
                    "recursive n(x) as (select 1 union all select x + 1 from n) select x, x, x, x, x, x, x, "
                    "x, x, x, x, x, x from n')"})
            << "" << false << opened + "a view named \"Cash\"" + kept;
        QTest::newRow("a check that calls a slow function")
            << remade(QStringLiteral("create table %1 (") + JournalColumns + ", check (" + Slow + "))") << ""
            << false << opened + "a table of a kind this program does not make named \"General\"" + kept;
        QTest::newRow("a column's check")
            << remade(QStringLiteral("create table %1 (") +
                      QString(JournalColumns).replace("Ref varchar", "Ref varchar check (" + Slow + ")") +
                      ")")
            << "" << false
            << opened + "a table of a kind this program does not make named \"General\"" + kept;
        QTest::newRow("an index of an expression that calls a slow function")
            << QStringList{"create index Slow on Cash (Description, " + Slow + ")"} << "" << false
            << opened + "an index named \"Slow\" on the book's table \"Cash\", which this program does not "
                        "make.";
        QTest::newRow("texts made integers")
            << remade(QStringLiteral("create table %1 (") +
                      QString(JournalColumns)
                          .replace("Description varchar", "Description integer")
                          .replace("Ref varchar", "Ref integer") +
                      ")")
            << "" << false
            << opened + "a table of a kind this program does not make named \"General\"" + kept;
        QTest::newRow("a column more")
            << remade(QStringLiteral("create table %1 (") + JournalColumns + ", Extra varchar)",
                      QStringLiteral("General"), QStringLiteral(", null"))
            << "" << false
            << opened + "a table of a kind this program does not make named \"General\"" + kept;
        QTest::newRow("a default value")
            << remade(QStringLiteral("create table %1 (") +
                      QString(JournalColumns).replace("Jnl varchar", "Jnl varchar default 'x'") + ")")
            << "" << false
            << opened + "a table of a kind this program does not make named \"General\"" + kept;
        // SQLite reads the whole declared text, the comment's words too: the hours would be
        // stored as text.
        QTest::newRow("a comment inside a type")
            << onSchema({"update sqlite_master set sql = replace(sql, 'RegHours decimal(3.2)', "
                         "'RegHours decimal/*TEXT*/(3.2)') where name = 'Payroll'"})
            << "" << false
            << "This file cannot be opened: its table \"Payroll\" keeps the column \"RegHours\" as text, "
               "where a book keeps numbers there. This program does not make a book that way";
        QTest::newRow("a table without rowids")
            << remade(QStringLiteral("create table %1 (Description varchar,Account varchar, primary key "
                                     "(Description)) without rowid"),
                      QStringLiteral("Descriptionary"))
            << "" << false
            << opened + "a table of a kind this program does not make named \"Descriptionary\"" + kept;
        QTest::newRow("a trigger on a book table")
            << QStringList{"create trigger Quiet after insert on Cash begin delete from General; end"} << ""
            << false
            << opened + "a trigger named \"Quiet\" on the book's table \"Cash\", which this program does not "
                        "make.";
        QTest::newRow("a view listed under a book table")
            << onSchema(
                   {"insert into sqlite_master values ('view', 'Aside', 'Cash', 0, 'CREATE VIEW Aside AS "
                    "select 1')"})
            << "" << false << opened + "a view named \"Aside\" listed under the table \"Cash\".";
        const QString nothing = QStringLiteral(
            "Nothing was read from it or written to it, and the book is not opened while it is "
            "there.");
        QTest::newRow("another user's write-ahead log and its index")
            << QStringList() << "wal" << false << "\"Bad.ldg-wal\" beside the book belongs to another user, ";
        QTest::newRow("another user's hot journal")
            << QStringList() << "journal" << false
            << "\"Bad.ldg-journal\" beside the book belongs to another user, ";
        QTest::newRow("another user's hot journal beside a book with a password")
            << QStringList() << "journal" << true
            << "\"Bad.ldg-journal\" beside the book belongs to another user, ";
        QTest::newRow("another user's link for the journal")
            << QStringList() << "link" << false
            << "\"Bad.ldg-journal\" beside the book is a link (another user's, ";
        QTest::newRow("a write-ahead log of the user's own beside a book in rollback mode")
            << QStringList() << "own wal" << false
            << "\"Bad.ldg-wal\" beside the book is part of a write-ahead log (yours), which this book does "
               "not "
               "keep. " +
                   nothing;
    }
    void aHostileFileIsRefused() {
        QFETCH(QStringList, statements);
        QFETCH(QString, beside);
        QFETCH(bool, password);
        QFETCH(QString, message);
        TempAppData data;
        // The other user reaches the shared folder.
        QCOMPARE(::chmod(QFile::encodeName(data.root()).constData(), 0711), 0);
        const QString shared = data.path(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString path = QDir(shared).filePath(QStringLiteral("Bad.ldg"));
        LedgerWindow* w = freshMainWindow(true);
        fillBook(w);
        for (int i = 0; i < 200; ++i)
            w->Cash->addRow({"1/2/2024", QStringLiteral("Row %1").arg(i), QString::number(i), "101", "10.00",
                             "", "Bank"});
        saveAs(w, path);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        if (!statements.isEmpty()) execOn(path, statements);
        // A book kept private whose every change another user would read in their log.
        if (password) {
            // Their journal is made of the plain book: it would put their pages in its place.
            layBeside(beside, path);
            const QMap<QString, QByteArray> laid = companions(path);
            for (auto it = laid.begin(); it != laid.end(); ++it)
                QVERIFY(QFile::rename(it.key(), it.key() + QStringLiteral(".aside")));
            setPassword(QStringLiteral("Owl"), QStringLiteral("Owl"));
            for (auto it = laid.begin(); it != laid.end(); ++it)
                QVERIFY(QFile::rename(it.key() + QStringLiteral(".aside"), it.key()));
        } else if (!beside.isEmpty()) {
            layBeside(beside, path);
        }
        std::optional<OwnerRuleScope> rule;
        if (!asSuperuser() && !beside.startsWith(u"own")) rule.emplace([](uid_t) { return false; });
        const QByteArray before = fileBytes(path);
        const QMap<QString, QByteArray> laid = companions(path);
        QCOMPARE(laid.isEmpty(), beside.isEmpty());

        LedgerWindow* old = freshMainWindow();
        fillBook(old);
        QString text;
        answerMessageBox(&text);
        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY2(text.startsWith(message), qPrintable(text));
        if (!beside.isEmpty())
            QVERIFY2(text.endsWith(QStringLiteral("while it is there.")), qPrintable(text));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(companions(path), laid);
        QVERIFY(opened->Document.isEmpty());
        for (const JnlBox* j : opened->journals())
            QCOMPARE(j->rowCount(), 0);
    }

    // A journal the user's own program left when it ended in the middle of a save is the
    // book's: it is played back as SQLite plays it, and the book opens as it was saved.
    void aHotJournalOfTheUsersOwnIsPlayedBack() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Own.ldg"));
        LedgerWindow* w = freshMainWindow(true);
        fillBook(w);
        for (int i = 0; i < 200; ++i)
            w->Cash->addRow({"1/2/2024", QStringLiteral("Row %1").arg(i), QString::number(i), "101", "10.00",
                             "", "Bank"});
        saveAs(w, path);
        const QStringList saved = tableRows(path, QStringLiteral("Cash"));
        leaveUnfinished(path,
                        "PRAGMA cache_size = 1; BEGIN; update Cash set Description = hex(randomblob(400)); "
                        "update Cash set Title = hex(randomblob(400));",
                        false);
        QVERIFY(QFileInfo::exists(Database::journalOf(path)));
        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(opened->Document, path);
        QCOMPARE(opened->Cash->rowCount(), saved.size());
        QCOMPARE(opened->Cash->cell(opened->Cash->rowCount() - 1, JnlBox::Description),
                 QStringLiteral("Row 199"));
        QVERIFY(!QFileInfo::exists(Database::journalOf(path)));
        QCOMPARE(tableRows(path, QStringLiteral("Cash")), saved);
    }
};

KESTOL_TEST(HostileFileTest)
#include "HostileFileTest.moc"
