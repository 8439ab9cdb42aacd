// A book into a company file: the save in place in one transaction, and the whole book
// into a new file that takes the file's place.

#include "storage/BookWriter.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "storage/BookLock.h"
#include "storage/CompanionFiles.h"
#include "storage/Database.h"
#include "storage/FailureTexts.h"
#include "storage/FileCheck.h"
#include "storage/FileFacts.h"
#include "storage/FileReplace.h"
#include "storage/FileRows.h"
#include "storage/FileSafety.h"
#include "storage/RowPlan.h"
#include "storage/SaveWatch.h"
#include "storage/Schema.h"
#include "storage/ScratchFiles.h"
#include "storage/Security.h"
#include "storage/TableWriter.h"
#include "storage/TablesAside.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace bookfile;

namespace storage {

bool createTables(Database& db, QString* error, const QString& scratch) {
    // One transaction for all of them: one write to the disk rather than one per table.
    // Without it (the disk refused its beginning) nothing is made: each table made on its
    // own would change the file behind the connection's back, and the write that follows
    // would take that for another program's.
    Transaction tx(db);
    if (!tx.active()) {
        if (error) *error = writeFailure(db, db.path());
        return false;
    }
    if (!scratch.isEmpty() && !markScratch(db, scratch)) {
        if (error) *error = writeFailure(db, db.path());
        return false;
    }
    for (const schema::Table& t : schema::tables()) {
        if (!db.exec(t.createStatement())) {
            if (error) *error = writeFailure(db, db.path());
            return false;
        }
    }
    if (!tx.commit()) {
        if (error) *error = writeFailure(db, db.path());
        return false;
    }
    return true;
}

namespace {
// The first row of the list that `undated` finds without a date. A row that stands in
// the file as it was read or last saved had its date then (one read without a date is
// marked changed), so only the rows changed or added since are looked at.
template <class Undated> QString firstUndated(const ListModel& list, const Undated& undated) {
    const RowMarks& marks = list.fileRows();
    const bool every = marks.whole() || marks.size() != std::size_t(list.rowCount());
    for (int r = 0; r < list.rowCount(); ++r) {
        const std::size_t at = std::size_t(r);
        if (!every && marks.rowid(at) != RowMarks::NotInFile && !marks.altered(at)) continue;
        if (undated(r)) return describeUndated(list, r);
    }
    return QString();
}
} // namespace

QString undatedRow(const Book& book) {
    for (const Journal* list : book.journals()) {
        const TypedRows& rows = list->typedRows();
        const QString found =
            firstUndated(*list, [&rows](int r) { return rows[std::size_t(r)].readDay() == TypedRow::NoDay; });
        if (!found.isEmpty()) return found;
    }
    const ListModel& payroll = *book.PayJnl;
    return firstUndated(payroll, [&payroll](int r) { return !parseDate(payroll.cell(r, 0)).isValid(); });
}

const QString FileChangedMessage =
    QStringLiteral("The file was changed by another program since this book was opened or last saved.");
const QString FileInUseMessage =
    QStringLiteral("The file is in use by another program right now. Try again in a moment.");

QString changedFileMessage(const Database& db) {
    if (!db.fileUnread()) return FileChangedMessage;
    return db.refusedBeside().isEmpty() ? FileInUseMessage : db.refusedBeside();
}

namespace {

// How much of the book a save writes.
enum class Extent {
    // Only what changed, when the file is in the state the book last left it in.
    Changes,
    // Everything, whatever the file holds: a new file, or one under a new key.
    Whole,
};

// The save's one transaction: the book into the file the connection holds, only what
// changed since the book last left the file in the state it is in now, else the whole
// book. What was written goes into `written` once it is committed.
bool writeHeld(Database& db, Book& book, const QString& windowSettings, const QString& password,
               Extent extent, Written* written, QString* error, TablesAside* aside, const TakenValues* taken) {
    if (const QString why = booklock::writeRefusal(db.path()); !why.isEmpty()) {
        *error = why;
        return false;
    }
    // Checked first outside the transaction, where a file that only its rows can tell
    // about can be read afresh (Database::fileChanged).
    if (db.fileChanged()) {
        *error = changedFileMessage(db);
        return false;
    }
    // With tables filled aside the transaction takes each of their databases only as it
    // moves it, after its filling: a new file, which no other program writes meanwhile.
    if (!db.begin(!aside)) {
        *error = writeFailure(db, db.path());
        db.settleAfterFailedWrite(false);
        return false;
    }
    // Checked again inside the transaction, which keeps every other writer out until
    // the book is written.
    if (db.fileChanged()) {
        *error = changedFileMessage(db);
        db.rollback();
        return false;
    }
    // What the file holds before the write, for the check after a failure (checkFile),
    // when no reading or writing through this connection noted it.
    if (!db.contents().known()) {
        Database::Contents before;
        if (contentsOf(db, {}, &before)) db.setContents(std::move(before));
    }
    // From here only this connection writes the file: whatever a failure leaves is
    // undone through it, and the file is then the one it checked, not another program's.
    // The connection is made anew (settleAfterFailedWrite): nothing of the failed write
    // stays in its memory. The contents noted before stay those of the file, and the
    // book keeps every change as not saved.
    auto failed = [&db, error](const QString& why) {
        *error = why;
        db.rollback();
        db.settleAfterFailedWrite(true);
        return false;
    };
    const SavedFile& saved = book.savedFile;
    const bool asLeft = extent == Extent::Changes && leftAsSaved(db, saved);
    Database::Contents contents;
    bool noted = false;
    try {
        QHash<QString, TableDigest> digests;
        writeTables(db, book, windowSettings, password, asLeft ? &saved : nullptr,
                    asLeft && db.contents().known() ? &db.contents() : nullptr, written, &digests, aside, taken);
        noted = contentsOf(db, digests, &contents);
    } catch (const WriteError& e) {
        return failed(e.message);
    } catch (const std::exception& e) {
        return failed(QString::fromLocal8Bit(e.what()));
    }
    if (!db.commit()) return failed(writeFailure(db, db.path()));
    db.setContents(noted ? std::move(contents) : Database::Contents());
    return true;
}

// The book written as it stands when the save begins, and the watch of saves told. The
// tables named in `aside` are filled aside (fillTablesAside), begun before the save's
// transaction: a database is attached only out of one.
// `source`: the book's connection to the file it came from, whose rows the tables filled
// aside may take as they are stored there (FileRows).
bool writeInto(Database& db, Book& book, const QString& windowSettings, const QString& password,
               Extent extent, Written* written, QString* error, const QStringList& aside = {},
               Database* source = nullptr) {
    const SaveHold hold(book);
    SaveWatch* const watch = saveWatch();
    if (watch) watch->saving(db, book, windowSettings, password);
    // Outlasts the fillings, which read the file through it.
    std::optional<FileRows> fromFile;
    std::optional<TablesAside> filled;
    std::optional<TakenValues> taken;
    if (!aside.isEmpty()) {
        taken = takeValues(book, windowSettings);
        filled.emplace(db, aside);
        if (source) fromFile.emplace(*source, book);
        fillTablesAside(*filled, book, db, fromFile && !fromFile->empty() ? &*fromFile : nullptr);
    }
    const bool ok = writeHeld(db, book, windowSettings, password, extent, written, error,
                              filled ? &*filled : nullptr, taken ? &*taken : nullptr);
    filled.reset();
    if (watch) watch->saved(ok ? &db : nullptr);
    return ok;
}

} // namespace

bool writeBook(Database& db, Book& book, const QString& windowSettings, const QString& password,
               QString* error) {
    Written written;
    if (!writeInto(db, book, windowSettings, password, Extent::Changes, &written, error)) return false;
    takeWritten(book, written, fileState(db));
    return true;
}

namespace {
// The scratch file is the program's own until it takes the target's name, and holds
// nothing anyone could lose: a failure or a stop leaves it to be removed, never to be
// read. Its writing keeps no journal (nothing is ever rolled back into it) and waits for
// no flush at each commit: what makes the new book durable is the one flush before its
// rename. Only the scratch file's connection is set so; a save into the book's own file
// keeps its journal and its flushes.
bool fillingAlone(Database& db) {
    db.setCache(Database::Cache::NewFile);
    db.watchAtUsualSpacing();
    return db.exec(QStringLiteral("PRAGMA journal_mode = OFF")) &&
           db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
}
} // namespace

bool writeBookFile(Book& book, const QString& target, const QString& windowSettings, const QString& password,
                   QString* error, security::SecretBytes* fileKey, Database::Contents* contents,
                   const QByteArray& derivedKey, std::shared_ptr<booklock::BookLock>* lock,
                   Database* source) {
    if (const QString why = companionfiles::writeRefusal(target); !why.isEmpty()) {
        if (error) *error = why;
        return false;
    }
    if (const QString why = booklock::writeRefusal(target); !why.isEmpty()) {
        if (error) *error = why;
        return false;
    }
    // The whole book goes into a new file beside the target through a connection of its
    // own; only a complete file takes the target's place. What an earlier write of the
    // target that was ended half way left beside it goes first.
    removeLeftovers(target, security::passwordKey(password), derivedKey);
    const QString scratch = scratchPathBeside(target);
    QString why;
    bool ok = false;
    Written written;
    // The file as written, which keeps its state as it takes the target's name.
    QByteArray state;
    // Kept from the scratch file's making to its taking the target's name: a writing of
    // another book in the folder does not take it for a leftover. It goes only once the
    // connection is closed, which holds no lock then that its going could undo.
    std::optional<ScratchClaim> claim;
    {
        // The new file is its owner's alone until it takes the target's name.
        Database db;
        ok = filesafety::createPrivate(scratch, &why);
        if (!ok) {
            why = writeFailure(0, errno, why, target);
        } else {
            claim.emplace(scratch);
            // A key made here is made for a head that carries the scratch file's mark.
            const security::SecretBytes fresh =
                derivedKey.isEmpty() && !password.isEmpty()
                    ? security::bookKey(security::passwordKey(password), scratchHead(scratch))
                    : security::SecretBytes();
            ok = db.open(scratch, true, security::passwordKey(password), derivedKey.isEmpty() ? fresh.bytes() : derivedKey);
            if (ok)
                ok = fillingAlone(db);
            if (!ok) why = writeFailure(db, target);
        }
        // Never only the changes, even should the new file pass for the one the book last
        // left (an inode used again): the book goes in whole under its new key, its large
        // journals filled side by side.
        if (ok)
            ok = createTables(db, &why, scratch) &&
                 writeInto(db, book, windowSettings, password, Extent::Whole, &written, &why,
                           tablesWorthFillingAside(book), source);
        if (ok) state = fileState(db);
        if (ok && fileKey) *fileKey = db.keySpec();
        if (ok && contents) *contents = db.contents();
    }
    // What the commit handed the system reaches the disk before the file takes the
    // target's name: the one flush the new file's writing needs.
    if (ok) ok = flushedToDisk(scratch, target, &why);
    // The scratch file never had a journal (its connection is closed, its transaction
    // committed); the target's must be gone before the new file takes its name.
    if (ok) ok = journalSettled(target, security::passwordKey(password), &why);
    if (ok && lock) *lock = booklock::take(scratch);
    if (ok) ok = replaceFile(scratch, target, &why);
    if (ok) {
        scratchTaken(scratch);
    } else {
        if (lock) lock->reset();
        removeScratch(scratch);
    }
    claim.reset();
    if (!ok) {
        if (error) *error = why;
        if (fileKey) fileKey->wipe();
        return false;
    }
    takeWritten(book, written, state);
    return true;
}

} // namespace storage
