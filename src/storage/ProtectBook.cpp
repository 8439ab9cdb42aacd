// The password gate of the opening and the encryption of a protected book.

#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "storage/BookFile.h"
#include "storage/Database.h"
#include "storage/PasswordDialogs.h"
#include "storage/Schema.h"
#include "storage/Security.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

// The stored value of the book's Security table: its first row, empty without one.
// False when the table cannot be read (an older file without it).
bool storedSecurityValue(Database& db, QString* value) {
    QSet<QString> names;
    const schema::Table& t = schema::table(u"Security");
    if (!bookfile::tableNames(db, &names) || !names.contains(t.nameText().toLower())) return false;
    Statement s = db.prepare(t.selectAllStatement());
    if (!s.isValid()) return false;
    *value = s.next() ? s.text(0) : QString();
    return !s.failed();
}

} // namespace

bool LedgerWindow::checkSecurity(const QString& f) {
    // A new connection object every time: a key used for an earlier book never carries
    // over.
    ledger = std::make_unique<Database>();
    const QFileInfo info(f);
    if (f.isEmpty() || !info.exists()) return false;
    // Neither connection giving a readable database leaves `ledger` unconnected; the
    // opening then refuses the file with its own message.
    if (!bookfile::connectBook(*ledger, f)) return true;

    QString stored;
    if (!storedSecurityValue(*ledger, &stored) || stored.isEmpty()) return true;
    if (!password.isEmpty() && security::passwordMatches(password, stored)) return true;

    PassWAsk* ask = PassWAsk::instance();
    ask->StaticText1->setText(QStringLiteral("Please enter the password to access ") + info.fileName() +
                              QStringLiteral(":"));
    ask->ShowModal();
    const QString word = ask->ButtonPressed;
    const QString entered = ask->TextField1->text();
    if (textEq(word, u"OK")) {
        if (security::passwordMatches(entered, stored)) {
            password = entered;
            ask->close();
            return true;
        }
        ask->TextField1->clear();
        bookfile::messageBox(QStringLiteral("Please enter the correct password."));
        ask->close();
        newFile();
        return false;
    }
    ask->close();
    newFile();
    return false;
}

bool LedgerWindow::setSecurity(const QString& f, QString* error) {
    if (f.isEmpty()) return true;
    bookfile::BusyScope busy;
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!ledger || !ledger->isOpen() || QFileInfo(ledger->path()) != QFileInfo(f)) {
        ledger = std::make_unique<Database>();
        if (!bookfile::connectBook(*ledger, f)) return fail(QStringLiteral("The file cannot be read."));
    }
    if (ledger->inTransaction()) return fail(QStringLiteral("The file is busy."));

    // The book is exported whole into a new file with the new key (none to decrypt), the
    // new password's verifier is written into that copy, and the copy then takes the
    // place of the file. The file never holds the new encryption with the old verifier.
    const QByteArray newKey = password.isEmpty() ? QByteArray() : security::databaseKey();
    const QString stored = password.isEmpty() ? QString() : security::makeVerifier(password);
    const QString scratch = bookfile::scratchPathBeside(f);
    const QString alias = QStringLiteral("newbook");
    const QString in = alias + u'.';
    const schema::Table& t = schema::table(u"Security");

    // The book's connection may not create files; the new one starts as an empty file.
    if (QFile empty(scratch); !empty.open(QIODevice::WriteOnly)) return fail(empty.errorString());
    Statement attach = ledger->prepare(QStringLiteral("attach database ?1 as newbook key ?2"));
    attach.bind(1, scratch);
    attach.bind(2, QString::fromLatin1(newKey));
    if (!attach.run()) {
        const QString why = ledger->lastError();
        bookfile::removeScratch(scratch);
        return fail(why);
    }
    auto detach = [this, alias] {
        Statement d = ledger->prepare(QStringLiteral("detach database ?1"));
        d.bind(1, alias);
        return d.run();
    };
    bool ok = false;
    QString why;
    {
        Statement exportBook = ledger->prepare(QStringLiteral("select sqlcipher_export(?1)"));
        exportBook.bind(1, alias);
        ok = exportBook.isValid() && exportBook.run();
        if (ok) {
            const QString create = t.createStatement(in).replace(
                QStringLiteral("create table "), QStringLiteral("create table if not exists "));
            ok = ledger->exec(create) && ledger->exec(t.deleteStatement(in));
        }
        if (ok) {
            Statement insert = ledger->prepare(t.insertStatement(in));
            insert.bind(1, stored);
            ok = insert.isValid() && insert.run();
        }
        if (!ok) why = ledger->lastError();
    }
    if (!detach() && ok) {
        ok = false;
        why = ledger->lastError();
    }
    if (!ok) {
        bookfile::removeScratch(scratch);
        return fail(why);
    }
    ledger->close();
    if (!bookfile::replaceFile(scratch, f, &why)) {
        bookfile::removeScratch(scratch);
        bookfile::connectBook(*ledger, f);
        return fail(why);
    }
    // Saving goes on through this connection, with the key the file now has.
    if (!ledger->open(f, false, newKey) || !ledger->readable())
        return fail(QStringLiteral("The file cannot be read after the change."));
    return true;
}
