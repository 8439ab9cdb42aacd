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
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/inotify.h>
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

// Lays beside the book at `path` what `kind` names, made from a copy of the book, under
// the names the book's own would have, or those of the file `at` (another user's files
// kept aside until they are renamed into place).
void layBeside(const QString& kind, const QString& path, QString at = {}) {
    if (at.isEmpty()) at = path;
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
            QVERIFY(QFile::rename(copy + QLatin1StringView(suffix), at + QLatin1StringView(suffix)));
            give(at + QLatin1StringView(suffix), otherUser);
        }
    } else if (kind.endsWith(u"journal")) {
        // A transaction cut off after its journal holds their book's pages.
        execOn(copy, {QString::fromLatin1(theirRow)});
        leaveUnfinished(copy,
                        "PRAGMA cache_size = 1; BEGIN; update Cash set Description = hex(randomblob(400)); "
                        "update Cash set Title = hex(randomblob(400));",
                        childAsNobody);
        QVERIFY(QFileInfo::exists(copy + QStringLiteral("-journal")));
        QVERIFY(QFile::rename(copy + QStringLiteral("-journal"), Database::journalOf(at)));
        give(Database::journalOf(at), otherUser);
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
    } else if (kind == u"own wal mode") {
        // The book itself set to keep a log, as another SQLite program leaves it, and its
        // log as that program's end left it.
        leaveUnfinished(path, "PRAGMA journal_mode = WAL; select count(*) from sqlite_master;", false);
    } else if (kind == u"own second name" || kind == u"own pipe") {
        // The user's own notes under the journal's name too, or a pipe that would hold
        // whoever opens it to read.
        const QString notes = QFileInfo(path).dir().filePath(QStringLiteral("Notes.txt"));
        QFile f(notes);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this user's own notes\n");
        f.close();
        const QByteArray journal = QFile::encodeName(Database::journalOf(path));
        if (kind == u"own pipe")
            QCOMPARE(::mkfifo(journal.constData(), 0600), 0);
        else
            QCOMPARE(::link(QFile::encodeName(notes).constData(), journal.constData()), 0);
    }
    QFile::remove(copy);
}

// The shared folder a test's book is kept in: anyone may make files there (mode 1777),
// and the second user reaches it.
QString sharedFolder(const TempAppData& data) {
    if (::chmod(QFile::encodeName(data.root()).constData(), 0711) != 0) return {};
    const QString shared = data.path(QStringLiteral("shared"));
    if (!QDir().mkpath(shared) || ::chmod(QFile::encodeName(shared).constData(), 01777) != 0) return {};
    return shared;
}

// The book "Bad.ldg" of 200 rows more than fillBook's in the shared folder, private,
// saved from a fresh main window.
QString privateBook(const QString& shared) {
    const QString path = QDir(shared).filePath(QStringLiteral("Bad.ldg"));
    LedgerWindow* w = freshMainWindow(true);
    fillBook(w);
    for (int i = 0; i < 200; ++i)
        w->Cash->addRow({"1/2/2024", QStringLiteral("Row %1").arg(i), QString::number(i), "101", "10.00", "",
                         "Bank"});
    saveAs(w, path);
    return ::chmod(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

// The second user, watching the shared folder as inotify lets anyone watch a folder it
// may read: at the `at`-th open of the book the system reports (never for 0), it renames
// each of its files kept aside (`moves`, from and to) into place. It runs as `Nobody`
// where the test runs as the superuser.
class Watcher {
  public:
    Watcher(const QString& folder, const QString& book, const QList<QPair<QString, QString>>& moves, int at) {
        int ready[2], control[2], result[2];
        if (::pipe(ready) != 0 || ::pipe(control) != 0 || ::pipe(result) != 0) return;
        const QByteArray dir = QFile::encodeName(folder);
        const QByteArray name = QFile::encodeName(book);
        std::vector<std::pair<QByteArray, QByteArray>> renames;
        for (const auto& [from, to] : moves)
            renames.emplace_back(QFile::encodeName(from), QFile::encodeName(to));
        m_child = ::fork();
        if (m_child == 0) {
            // None of the test's files stays open here: the book's lock, taken on an open
            // file, would be held by this process too.
            for (int fd = STDERR_FILENO + 1; fd < 4096; ++fd)
                if (fd != ready[1] && fd != control[0] && fd != result[1]) ::close(fd);
            if (asSuperuser() && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(2);
            const int watch = ::inotify_init1(IN_CLOEXEC);
            if (watch < 0 || ::inotify_add_watch(watch, dir.constData(), IN_OPEN) < 0) ::_exit(3);
            if (::write(ready[1], "r", 1) != 1) ::_exit(4);
            int opens = 0;
            alignas(inotify_event) char events[4096];
            for (;;) {
                pollfd fds[2] = {{watch, POLLIN, 0}, {control[0], POLLIN, 0}};
                if (::poll(fds, 2, -1) < 0) continue;
                if (fds[1].revents) break;
                const ssize_t n = ::read(watch, events, sizeof events);
                for (ssize_t at_ = 0; at_ < n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(events + at_);
                    if (e->len && std::strcmp(e->name, name.constData()) == 0 && ++opens == at)
                        for (const auto& [from, to] : renames)
                            ::rename(from.constData(), to.constData());
                    at_ += ssize_t(sizeof(inotify_event) + e->len);
                }
            }
            if (::write(result[1], &opens, sizeof opens) != sizeof opens) ::_exit(5);
            ::_exit(0);
        }
        m_control = control[1];
        m_result = result[0];
        char byte = 0;
        if (m_child > 0 && ::read(ready[0], &byte, 1) != 1) m_child = -1;
        for (const int fd : {ready[0], ready[1], control[0], result[1]})
            ::close(fd);
    }
    ~Watcher() { stop(); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    bool started() const { return m_child > 0; }
    // Ends the watch: how many opens of the book it saw; -1 when it failed.
    int stop() {
        if (m_child <= 0) return m_opens;
        int opens = -1;
        if (::write(m_control, "s", 1) != 1 || ::read(m_result, &opens, sizeof opens) != sizeof opens)
            opens = -1;
        int status = 0;
        ::waitpid(m_child, &status, 0);
        ::close(m_control);
        ::close(m_result);
        m_child = -1;
        m_opens = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? opens : -1;
        return m_opens;
    }

  private:
    pid_t m_child = -1;
    int m_control = -1, m_result = -1;
    int m_opens = -1;
};

// Answers each message box with OK, keeping the text of the last, and each password
// prompt with `password`, for as many as `count`.
void answerAny(int count, const QString& password, QString* text) {
    for (int i = 0; i < count; ++i)
        whenModal([password, text](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                *text = box->text();
                box->button(QMessageBox::Ok)->click();
                return;
            }
            setFieldText(w, QStringLiteral("TextField1"), password);
            click(w, QStringLiteral("PushButton1"));
        });
}

// The files beside the book and their bytes.
QMap<QString, QByteArray> companions(const QString& path) {
    QMap<QString, QByteArray> found;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString file = path + QLatin1StringView(suffix);
        if (QFileInfo(file).isSymLink())
            found.insert(file, QFile::symLinkTarget(file).toUtf8());
        else if (QFileInfo(file).exists() && !QFileInfo(file).isFile())
            found.insert(file, QByteArrayLiteral("<no plain file>"));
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

// A private book in a shared folder with another user's files of `kind` ("journal", or
// "wal" for a log and its index) made ready beside it under another name, to be renamed
// into place; those files count as another user's for as long as this lives.
struct TheirFilesAside {
    QString path;  // the book
    QString aside; // the stem of their files
    QStringList suffixes;
    std::optional<OwnerRuleScope> rule;
};

// The files another user lays beside a book, a column of each kind and of whether the
// book is protected: a hot journal, and a log with its index (protected too only where
// `protectedLog`).
void theirFilesRows(bool protectedLog) {
    QTest::addColumn<QString>("beside");
    QTest::addColumn<bool>("password");
    QTest::newRow("a hot journal, plain") << "journal" << false;
    QTest::newRow("a hot journal, protected") << "journal" << true;
    QTest::newRow("a write-ahead log and its index, plain") << "wal" << false;
    if (protectedLog) QTest::newRow("a write-ahead log and its index, protected") << "wal" << true;
}

bool layAside(const QString& shared, const QString& kind, bool password, TheirFilesAside* out) {
    if (shared.isEmpty()) return false;
    out->path = privateBook(shared);
    if (out->path.isEmpty()) return false;
    out->aside = QDir(shared).filePath(QStringLiteral(".theirs"));
    layBeside(kind, out->path, out->aside);
    if (password) setPassword(QStringLiteral("Owl"), QStringLiteral("Owl"));
    if (!asSuperuser()) out->rule.emplace([](uid_t) { return false; });
    out->suffixes = kind == u"wal" ? QStringList{"-wal", "-shm"} : QStringList{"-journal"};
    return true;
}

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
        QTest::newRow("the user's own file under a second name for the journal")
            << QStringList() << "own second name" << false
            << "\"Bad.ldg-journal\" beside the book is a second name of another file (yours). " + nothing;
        QTest::newRow("a book in write-ahead log mode")
            << QStringList() << "own wal mode" << false
            << "\"Bad.ldg\" is kept in write-ahead log mode, as another SQLite program can leave a book";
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
        if (!beside.isEmpty() && !beside.endsWith(u"mode"))
            QVERIFY2(text.endsWith(QStringLiteral("while it is there.")), qPrintable(text));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(companions(path), laid);
        QVERIFY(opened->Document.isEmpty());
        for (const JnlBox* j : opened->journals())
            QCOMPARE(j->rowCount(), 0);
    }

    // What SQLite opens beside a book is judged on the descriptor it then reads, not by a
    // look at the name before: a connection of the program's own, with no look at the
    // names first, takes nothing of another user's, nothing through a link, no second
    // name of another file and no pipe; it reads no log, and refuses a book whose header
    // asks for one. The superuser takes no other user's journal either, and leaves it as
    // it was.
    void aFileBesideIsJudgedOnItsDescriptor_data() {
        QTest::addColumn<QString>("beside");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        QTest::newRow("another user's hot journal")
            << "journal" << false << "\"Bad.ldg-journal\" beside the book belongs to another user, ";
        QTest::newRow("another user's link for the journal")
            << "link" << false << "\"Bad.ldg-journal\" beside the book is a link (another user's, ";
        QTest::newRow("the user's own file under a second name")
            << "own second name" << false
            << "\"Bad.ldg-journal\" beside the book is a second name of another file";
        // Empty, it is no journal to play; the write that would make one is refused.
        QTest::newRow("a pipe for the journal")
            << "own pipe" << true << "\"Bad.ldg-journal\" beside the book is no plain file (yours)";
        QTest::newRow("another user's write-ahead log and its index") << "wal" << true << "";
        QTest::newRow("a book in write-ahead log mode, its log gone")
            << "own wal mode" << false << "\"Bad.ldg\" is kept in write-ahead log mode";
    }
    void aFileBesideIsJudgedOnItsDescriptor() {
        QFETCH(QString, beside);
        QFETCH(bool, read);
        QFETCH(QString, message);
        TempAppData data;
        const QString shared = sharedFolder(data);
        QVERIFY(!shared.isEmpty());
        const QString path = privateBook(shared);
        QVERIFY(!path.isEmpty());
        const QStringList saved = tableRows(path, QStringLiteral("Cash"));
        layBeside(beside, path);
        if (beside == u"own wal mode")
            for (const char* suffix : {"-wal", "-shm"})
                QVERIFY(QFile::remove(path + QLatin1StringView(suffix)));
        std::optional<OwnerRuleScope> rule;
        if (!asSuperuser() && !beside.startsWith(u"own")) rule.emplace([](uid_t) { return false; });
        const QByteArray before = fileBytes(path);
        const QMap<QString, QByteArray> laid = companions(path);

        Database db;
        QCOMPARE(db.open(path) && db.readable(), read);
        if (read) {
            QStringList rows;
            Statement s = db.prepare(QStringLiteral("select Description from Cash"));
            while (s.next())
                rows.append(s.text(0));
            QCOMPARE(rows.size(), saved.size());
            QVERIFY(!rows.contains(QStringLiteral("Pay to attacker")));
            // A write makes the journal, or would.
            const bool wrote = db.exec(QStringLiteral("update Cash set Ref = Ref || 'x'"));
            QCOMPARE(wrote, message.isEmpty());
        }
        if (!message.isEmpty())
            QVERIFY2(db.lastError().startsWith(message), qPrintable(db.lastError()));
        db.close();
        if (message.isEmpty()) {
            QCOMPARE(tableRows(path, QStringLiteral("Cash")).size(), saved.size());
        } else {
            QCOMPARE(fileBytes(path), before);
        }
        QCOMPARE(companions(path), laid);
        if (asSuperuser() && beside == u"journal")
            QCOMPARE(QFileInfo(Database::journalOf(path)).ownerId(), Nobody);
    }

    // Another user's hot journal, or their write-ahead log and its index, laid beside a
    // book already open, before its save: the save's first look at the file refuses them,
    // naming one and its owner, and the book's file and theirs stay as they were.
    void aFileLaidBesideAnOpenBookIsRefusedAtTheSave_data() { theirFilesRows(true); }
    void aFileLaidBesideAnOpenBookIsRefusedAtTheSave() {
        QFETCH(QString, beside);
        QFETCH(bool, password);
        TempAppData data;
        const QString shared = sharedFolder(data);
        TheirFilesAside theirFiles;
        QVERIFY(layAside(shared, beside, password, &theirFiles));
        const QString& path = theirFiles.path;
        const QString& aside = theirFiles.aside;
        const QStringList& suffixes = theirFiles.suffixes;
        QString text;
        answerAny(1, QStringLiteral("Owl"), &text);
        LedgerWindow* w = openBookFile(path);
        clearModalActions();
        QCOMPARE(w->Document, path);
        const QByteArray before = fileBytes(path);
        QMap<QString, QByteArray> theirs;
        for (const QString& suffix : suffixes) {
            QVERIFY(QFile::rename(aside + suffix, path + suffix));
            theirs.insert(path + suffix, fileBytes(path + suffix));
        }

        w->Cash->addRow({"1/3/2024", "Row after", "900", "101", "5.00", "", "Bank"});
        answerAny(2, QString(), &text);
        w->SaveFile(w->windowTitle(), false);
        clearModalActions();
        const QRegularExpression refused(QStringLiteral("\"Bad\\.ldg-(journal|wal|shm)\" beside the book belongs "
                                                        "to another user, "));
        QVERIFY2(refused.match(text).hasMatch(), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("the book is not written while it is there")), qPrintable(text));
        QCOMPARE(fileBytes(path), before);
        for (auto it = theirs.cbegin(); it != theirs.cend(); ++it) {
            QCOMPARE(fileBytes(it.key()), it.value());
            if (asSuperuser()) QCOMPARE(QFileInfo(it.key()).ownerId(), Nobody);
        }
        // Once they take their files away, the book is saved into its own file.
        for (const QString& suffix : suffixes)
            QVERIFY(QFile::rename(path + suffix, aside + suffix));
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(fileBytes(path) != before);
        if (!password)
            QVERIFY(tableRows(path, QStringLiteral("Cash")).join(u'\n').contains(QStringLiteral("Row after")));
        for (const QString& suffix : suffixes)
            QCOMPARE(fileBytes(aside + suffix), theirs.value(path + suffix));
    }

    // Another user who watches the shared folder renames their files into place at an
    // open of the book the system tells them of, after any look by name: at each such
    // open in turn, the book opens as it was saved or is refused naming their file, and
    // neither the book's file nor theirs changes.
    void anotherUsersFileRenamedInAtAnOpenIsNotTaken_data() { theirFilesRows(false); }
    void anotherUsersFileRenamedInAtAnOpenIsNotTaken() {
        QFETCH(QString, beside);
        QFETCH(bool, password);
        TempAppData data;
        const QString shared = sharedFolder(data);
        TheirFilesAside theirFiles;
        QVERIFY(layAside(shared, beside, password, &theirFiles));
        const QString& path = theirFiles.path;
        const QString& aside = theirFiles.aside;
        const QStringList& suffixes = theirFiles.suffixes;
        QList<QPair<QString, QString>> moves;
        QMap<QString, QByteArray> theirs;
        for (const QString& suffix : suffixes) {
            moves.append({aside + suffix, path + suffix});
            theirs.insert(suffix, fileBytes(aside + suffix));
        }
        const QString name = QFileInfo(path).fileName();
        QString text;
        auto open = [&] {
            text.clear();
            answerAny(3, QStringLiteral("Owl"), &text);
            LedgerWindow* w = openBookFile(path);
            clearModalActions();
            return w;
        };

        // How often an opening opens the book, and the book it opens to.
        int opens = 0;
        QStringList book;
        {
            Watcher count(shared, name, {}, 0);
            QVERIFY(count.started());
            LedgerWindow* w = open();
            QCOMPARE(w->Document, path);
            book = snapshot(w);
            opens = count.stop();
        }
        QVERIFY(opens > 0);
        const QByteArray before = fileBytes(path);
        const QRegularExpression refused(QStringLiteral("^\"Bad\\.ldg-(journal|wal|shm)\" beside the book belongs "
                                                        "to another user, "));
        for (int at = 1; at <= opens; ++at) {
            Watcher watcher(shared, name, moves, at);
            QVERIFY(watcher.started());
            LedgerWindow* w = open();
            QVERIFY(watcher.stop() >= 0);
            if (w->Document == path)
                QCOMPARE(snapshot(w), book);
            else
                QVERIFY2(refused.match(text).hasMatch(), qPrintable(QStringLiteral("at open %1: %2").arg(at).arg(text)));
            freshMainWindow(true);
            QCOMPARE(fileBytes(path), before);
            // Their files, as they laid them, go back aside for the next open.
            for (const auto& [from, to] : moves) {
                if (!QFileInfo::exists(to)) continue;
                QCOMPARE(fileBytes(to), theirs.value(to.mid(path.size())));
                if (asSuperuser()) QCOMPARE(QFileInfo(to).ownerId(), Nobody);
                QVERIFY(QFile::rename(to, from));
            }
        }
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
