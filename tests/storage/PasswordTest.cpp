#include "StorageSupport.h"

#include "app/App.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Journal.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "storage/BookWriter.h"
#include "storage/Database.h"
#include "storage/FileCheck.h"
#include "storage/Security.h"
#include "ui/dialogs/ProgressWindows.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <argon2.h>
#include <openssl/evp.h>

using namespace storagetest;

namespace {
void answerPassword(const QString& text, QString* prompt = nullptr) {
    whenModal([text, prompt](QWidget* d) {
        if (prompt) *prompt = labelText(d, QStringLiteral("StaticText1"));
        setFieldText(d, QStringLiteral("TextField1"), text);
        click(d, QStringLiteral("PushButton1"));
    });
}

QString storedValue(const QString& path, const QByteArray& key) {
    return tableRows(path, QStringLiteral("Security"), key).value(0);
}

// The file begins with a head of the program's present parameters, and opens with the
// Argon2id key of `passphrase` that head names, not with SQLCipher's own derivation of it.
void keyedThePresentWay(const QString& path, const QByteArray& passphrase) {
    const QByteArray head = headOf(path);
    QVERIFY2(security::isBookHead(head), head.toHex().constData());
    QCOMPARE(head.left(6),
             headWith(security::KeyPasses, security::KeyMemoryPower, security::KeyLanes).left(6));
    QVERIFY(readableWith(path, argon2Key(passphrase, head)));
    QVERIFY(!readableWith(path, security::derivedKey(passphrase, head, 64000)));
    QCOMPARE(pageBytes(path, argon2Key(passphrase, head)), security::BookPageBytes);
}
} // namespace

class PasswordTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }

    void verifierReadsBackAndIgnoresCase() {
        const QString v = security::makeVerifier(QStringLiteral("Open Sesame"));
        QVERIFY(security::isVerifier(v));
        QVERIFY(v.startsWith(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(!v.contains(QStringLiteral("Sesame"), Qt::CaseInsensitive));
        QVERIFY(security::passwordMatches(QStringLiteral("open sesame"), v));
        QVERIFY(security::passwordMatches(QStringLiteral("OPEN SESAME"), v));
        QVERIFY(!security::passwordMatches(QStringLiteral("Open Sesame "), v));
        QVERIFY(!security::passwordMatches(QString(), v));
        QVERIFY(security::makeVerifier(QStringLiteral("Open Sesame")) != v); // a new salt each time
        // A plain password of an older book.
        QVERIFY(!security::isVerifier(QStringLiteral("secret")));
        QVERIFY(security::passwordMatches(QStringLiteral("SECRET"), QStringLiteral("secret")));
        QVERIFY(!security::passwordMatches(QStringLiteral("secret "), QStringLiteral("secret")));
    }

    // A stored value no password check of this program's could be is refused as damaged
    // before anything is hashed (two billion rounds would take minutes), and matches no
    // password; the rounds a check may name run from 1,000 to ten times the program's own.
    void verifierOutsideItsRangeIsDamaged_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("problem");
        const QString salt = QStringLiteral("00112233445566778899aabbccddeeff");
        const QString hash = salt + salt;
        auto verifier = [&](const QString& rounds) {
            return QStringLiteral("pbkdf2-sha256$") + rounds + u'$' + salt + u'$' + hash;
        };
        const QString names = QStringLiteral("its password check names %1 rounds of hashing, where one this "
                                             "program makes takes from 1000 to 3100000");
        QTest::newRow("two billion rounds") << verifier("2000000000") << names.arg("2000000000");
        QTest::newRow("one round above the most") << verifier("3100001") << names.arg("3100001");
        QTest::newRow("one round below the least") << verifier("999") << names.arg("999");
        QTest::newRow("no rounds") << verifier("0") << names.arg("0");
        QTest::newRow("rounds below zero") << verifier("-310000") << names.arg("-310000");
        const QString form = QStringLiteral("its password check is not in the form this program writes");
        QTest::newRow("rounds beyond any number") << verifier("99999999999999999999") << form;
        QTest::newRow("rounds that are no number") << verifier("many") << form;
        QTest::newRow("a part missing") << QStringLiteral("pbkdf2-sha256$310000$") + salt << form;
        QTest::newRow("a salt that is no hex") << QStringLiteral("pbkdf2-sha256$310000$salt$") + hash << form;
        QTest::newRow("a value longer than any password")
            << QString(32768, u'x') << QStringLiteral("its password check is longer than any password");
        QTest::newRow("the most rounds") << verifier("3100000") << QString();
        QTest::newRow("an older book's plain password") << QStringLiteral("pbkdf2") << QString();
        QTest::newRow("the longest plain password") << QString(32767, u'x') << QString();
    }
    void verifierOutsideItsRangeIsDamaged() {
        QFETCH(QString, stored);
        QFETCH(QString, problem);
        QCOMPARE(security::verifierProblem(stored), problem);
        if (!problem.isEmpty()) {
            QVERIFY(!security::isVerifier(stored));
            QVERIFY(!security::passwordMatches(stored, stored));
            QVERIFY(!security::passwordMatches(QStringLiteral("secret"), stored));
        }
    }

    // A check of the fewest rounds allowed is taken, the hash worked here by the
    // standard's own function.
    void verifierOfTheLeastRoundsMatches() {
        const QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
        QByteArray hash(32, '\0');
        const QByteArray folded("open sesame");
        QCOMPARE(PKCS5_PBKDF2_HMAC(folded.constData(), int(folded.size()),
                                   reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                   1000, EVP_sha256(), int(hash.size()),
                                   reinterpret_cast<unsigned char*>(hash.data())),
                 1);
        const QString stored = QStringLiteral("pbkdf2-sha256$1000$") + QString::fromLatin1(salt.toHex()) +
                               u'$' + QString::fromLatin1(hash.toHex());
        QCOMPARE(security::verifierProblem(stored), QString());
        QVERIFY(security::isVerifier(stored));
        QVERIFY(security::passwordMatches(QStringLiteral("Open Sesame"), stored));
        QVERIFY(!security::passwordMatches(QStringLiteral("Open Sesam"), stored));
    }

    // The key a book protected by an earlier version opens with is the library's
    // PBKDF2-HMAC-SHA1 of its passphrase, whatever the passphrase, salt and number of
    // rounds: a key made any other way would leave every such book unreadable.
    void derivedKeyIsTheStandardOne_data() {
        QTest::addColumn<QByteArray>("passphrase");
        QTest::addColumn<int>("rounds");
        QTest::newRow("one round") << QByteArray("lynx") << 1;
        QTest::newRow("two rounds") << QByteArray("lynx") << 2;
        QTest::newRow("as a book is keyed")
            << security::passwordKey(QStringLiteral("Bench Password")).bytes() << 64000;
        QTest::newRow("letters beyond ASCII")
            << security::passwordKey(QStringLiteral("Søren Æblegård")).bytes() << 7;
        QTest::newRow("longer than a hash block") << QByteArray(200, 'q') << 3;
    }
    void derivedKeyIsTheStandardOne() {
        QFETCH(QByteArray, passphrase);
        QFETCH(int, rounds);
        QByteArray salt(16, '\0');
        for (int i = 0; i < salt.size(); ++i)
            salt[i] = char(0x9d * (i + 1));
        QByteArray expected(32, '\0');
        QCOMPARE(PKCS5_PBKDF2_HMAC(passphrase.constData(), int(passphrase.size()),
                                   reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                   rounds, EVP_sha1(), int(expected.size()),
                                   reinterpret_cast<unsigned char*>(expected.data())),
                 1);
        const QByteArray key = security::derivedKey(passphrase, salt, rounds);
        QCOMPARE(key, "x'" + expected.toHex() + salt.toHex() + '\'');
        QVERIFY(security::isDerivedKey(key));
        QVERIFY(security::derivedKey(passphrase, salt.left(15), rounds).isEmpty());
    }

    // A book protected now is keyed with Argon2id of its passphrase, salted with the
    // file's first 16 bytes, which name the derivation and its parameters: any passphrase,
    // and any parameters in the range a file may name.
    void bookKeyIsArgon2idOfItsHead_data() {
        QTest::addColumn<QByteArray>("passphrase");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("current");
        QTest::addColumn<int>("pages");
        const QByteArray present =
            headWith(security::KeyPasses, security::KeyMemoryPower, security::KeyLanes);
        const int presentPages = security::BookPageBytes;
        QTest::newRow("as a book is keyed") << security::passwordKey(QStringLiteral("Bench Password")).bytes()
                                            << present << true << presentPages;
        QTest::newRow("letters beyond ASCII")
            << security::passwordKey(QStringLiteral("Søren Æblegård")).bytes() << present << true
            << presentPages;
        QTest::newRow("longer than a hash block") << QByteArray(200, 'q') << present << true << presentPages;
        QTest::newRow("one pass, least memory, one lane")
            << QByteArray("lynx") << headWith(1, 3, 1) << true << presentPages;
        QTest::newRow("more passes, two lanes")
            << QByteArray("lynx") << headWith(7, 10, 2) << true << presentPages;
        QTest::newRow("the second scheme, its pages of 4,096 bytes")
            << QByteArray("lynx") << headWith(3, 16, 4, 2) << false << 4096;
        QTest::newRow("the first scheme, its pages the library's own")
            << QByteArray("lynx") << headWith(3, 16, 4, 1) << false << 0;
    }
    void bookKeyIsArgon2idOfItsHead() {
        QFETCH(QByteArray, passphrase);
        QFETCH(QByteArray, head);
        QFETCH(bool, current);
        QFETCH(int, pages);
        const QByteArray key = security::bookKey(passphrase, head);
        QVERIFY(!key.isEmpty());
        QCOMPARE(key, argon2Key(passphrase, head));
        QVERIFY(security::isDerivedKey(key));
        QVERIFY(security::isBookKey(key));
        QCOMPARE(security::isCurrentKey(key), current);
        QCOMPARE(security::pageBytesOf(key), pages);
        QVERIFY(
            !security::isCurrentKey(security::derivedKey(passphrase, head.left(2) + QByteArray(14, 'a'), 2)));
        QCOMPARE(security::fileKey(passphrase, head, 64000), key);
    }

    // The hashing of a key or a verifier runs aside from the window's thread: the event
    // loop turns meanwhile (a timer of this thread fires), and the result is the hash's.
    void hashingLeavesTheEventLoopTurning_data() {
        QTest::addColumn<QString>("hash");
        QTest::newRow("a book's key") << "key";
        QTest::newRow("a key of the earlier derivation") << "former";
        QTest::newRow("a verifier") << "verifier";
        QTest::newRow("a password checked against its verifier") << "check";
    }
    void hashingLeavesTheEventLoopTurning() {
        QFETCH(QString, hash);
        const QByteArray head = headWith(security::KeyPasses, security::KeyMemoryPower, security::KeyLanes);
        const QString verifier =
            hash == u"check" ? security::makeVerifier(QStringLiteral("Heron")) : QString();
        int turns = 0;
        QTimer timer;
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, &timer, [&turns] { ++turns; });
        timer.start();
        if (hash == u"key") {
            QCOMPARE(security::bookKey("heron", head).bytes(), argon2Key("heron", head));
        } else if (hash == u"former") {
            QVERIFY(security::isDerivedKey(security::derivedKey("heron", head, 64000)));
        } else if (hash == u"verifier") {
            QVERIFY(security::passwordMatches(QStringLiteral("HERON"),
                                              security::makeVerifier(QStringLiteral("Heron"))));
        } else {
            QVERIFY(security::passwordMatches(QStringLiteral("heron"), verifier));
        }
        QVERIFY2(turns > 0, "the event loop did not turn while the hash was made");
    }

    // A new head names the present parameters, with a salt new each time.
    void newHeadNamesThePresentParameters() {
        const QByteArray one = security::newBookHead();
        const QByteArray two = security::newBookHead();
        QCOMPARE(one.size(), 16);
        QCOMPARE(one.left(6), headWith(3, 16, 4, 3).left(6));
        QCOMPARE(two.left(6), one.left(6));
        QVERIFY(one.mid(6) != two.mid(6));
        QVERIFY(security::isBookHead(one));
    }

    // A head a file may name: parameters beyond the range (the memory four times the
    // program's own, the work ten times) or of another kind are no head of this program's,
    // and nothing is hashed for them.
    void headsOutsideTheRangeAreNoBookHeads_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the present parameters") << headWith(3, 16, 4) << true;
        QTest::newRow("the first scheme") << headWith(3, 16, 4, 1) << true;
        QTest::newRow("the second scheme") << headWith(3, 16, 4, 2) << true;
        QTest::newRow("four times the memory") << headWith(3, 18, 4) << true;
        QTest::newRow("ten times the work") << headWith(30, 16, 4) << true;
        QTest::newRow("more than ten times the work") << headWith(31, 16, 4) << false;
        QTest::newRow("eight times the memory") << headWith(1, 19, 4) << false;
        QTest::newRow("no pass") << headWith(0, 16, 4) << false;
        QTest::newRow("no lane") << headWith(3, 16, 0) << false;
        QTest::newRow("seventeen lanes") << headWith(3, 16, 17) << false;
        QTest::newRow("less than 8 KiB a lane") << headWith(3, 4, 4) << false;
        QByteArray otherMark = headWith(3, 16, 4);
        otherMark[1] = 'e';
        QTest::newRow("another mark") << otherMark << false;
        QTest::newRow("another scheme") << headWith(3, 16, 4, 4) << false;
        QTest::newRow("no scheme") << headWith(3, 16, 4, 0) << false;
        QTest::newRow("too short") << headWith(3, 16, 4).left(15) << false;
    }
    void headsOutsideTheRangeAreNoBookHeads() {
        QFETCH(QByteArray, head);
        QFETCH(bool, taken);
        QCOMPARE(security::isBookHead(head), taken);
        const int before = security::keysDerived();
        QCOMPARE(security::bookKey("lynx", head).isEmpty(), !taken);
        QCOMPARE(security::keysDerived(), before + (taken ? 1 : 0));
    }

    // Every way a book comes to be encrypted gives it the present derivation: Save As with
    // a password, a password set or changed on a saved book, and the next save of a book
    // under a key of an earlier version.
    void everyProtectedFileIsKeyedThePresentWay_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("saved as a new file") << "saveas";
        QTest::newRow("a password set on a saved book") << "set";
        QTest::newRow("the password changed") << "changed";
        QTest::newRow("a book of the earlier derivation, saved") << "earlier";
        QTest::newRow("a book under the former built-in key, saved") << "former";
        QTest::newRow("a book of the first Argon2id head, saved") << "first head";
        QTest::newRow("a book of the second Argon2id head, saved") << "second head";
    }
    void everyProtectedFileIsKeyedThePresentWay() {
        QFETCH(QString, how);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Keyed.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        QByteArray passphrase = "otter";
        if (how == u"saveas") {
            w->password = QStringLiteral("Otter");
            saveAs(w, path);
        } else if (how == u"set" || how == u"changed") {
            saveAs(w, path);
            setPassword(QStringLiteral("Otter"), QStringLiteral("OTTER"));
            if (how == u"changed") {
                const QByteArray before = headOf(path);
                setPassword(QStringLiteral("Stoat"), QStringLiteral("stoat"));
                passphrase = "stoat";
                QVERIFY(headOf(path).mid(6) != before.mid(6));
            }
        } else {
            saveAs(w, path);
            protectAsEarlierVersions(path, how, QStringLiteral("Otter"));
            const QByteArray before = fileBytes(path);
            QCOMPARE(security::isBookHead(before.left(16)), how.endsWith(u" head"));
            answerPassword(QStringLiteral("OTTER"));
            w = openBookFile(path);
            QCOMPARE(w->Cash->rowCount(), 3);
            // Opening writes nothing; the save writes the book under the present key.
            QCOMPARE(fileBytes(path), before);
            w->setChanged(true);
            w->SaveFile(w->windowTitle(), false);
            QVERIFY(!w->Changed);
        }
        keyedThePresentWay(path, passphrase);
        // The book goes on being saved in place under the same head, and opens with its password.
        const QByteArray head = headOf(path);
        w->setChanged(true);
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(headOf(path), head);
        answerPassword(QString::fromLatin1(passphrase).toUpper());
        QCOMPARE(openBookFile(path)->Cash->rowCount(), 3);
    }

    // A file whose head names a derivation beyond any the program makes (made so, or
    // damaged there) is told as such once the password it asks for does not open it: no
    // password could. A password that is wrong for a sound head is told as ever.
    void aHeadOutOfRangeIsToldAsNoBook_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("message");
        const QString noBook = QStringLiteral("This file is damaged or is not a book: ");
        QTest::newRow("more than ten times the work") << headWith(31, 16, 4) << noBook;
        QTest::newRow("eight times the memory") << headWith(1, 19, 4) << noBook;
        QTest::newRow("another scheme") << headWith(3, 16, 4, 4) << noBook;
        QTest::newRow("a sound head") << QByteArray() << QStringLiteral("Please enter the correct password.");
    }
    void aHeadOutOfRangeIsToldAsNoBook() {
        QFETCH(QByteArray, head);
        QFETCH(QString, message);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Head.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        w->password = QStringLiteral("Marten");
        saveAs(w, path);
        if (!head.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(head), head.size());
        }
        const QByteArray before = fileBytes(path);
        // The book's own password for a head out of range; a wrong one for the sound head.
        answerPassword(head.isEmpty() ? QStringLiteral("sable") : QStringLiteral("Marten"));
        QString told;
        answerMessageBox(&told);
        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY2(told.startsWith(message), qPrintable(told));
        QVERIFY(opened->Document.isEmpty());
        QCOMPARE(fileBytes(path), before);
    }

    // A wrong password for a book of the present derivation costs one derivation: the
    // built-in key of earlier versions is not tried on it.
    void wrongPasswordDerivesOnce() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Once.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        w->password = QStringLiteral("Marten");
        saveAs(w, path);
        const int before = security::keysDerived();
        answerPassword(QStringLiteral("sable"));
        QString message;
        answerMessageBox(&message);
        openBookFile(path);
        QCOMPARE(message, QStringLiteral("Please enter the correct password."));
        QCOMPARE(security::keysDerived(), before + 1);
    }

    void databaseKeyIsASetting() {
        QCOMPARE(security::databaseKey().size(), 6);
        QVERIFY(!security::setDatabaseKey("Short"));
        QVERIFY(!security::setDatabaseKey("ABCDEF"));
        const QByteArray old = security::databaseKey();
        QVERIFY(security::setDatabaseKey("zyxwvu"));
        QCOMPARE(security::databaseKey(), QByteArray("zyxwvu"));
        QVERIFY(security::setDatabaseKey(old));
    }

    // A protected book's key is held by its own connection and by nothing else: no table
    // of keys known by their passphrase outlives the book, and a closed connection keeps
    // neither the passphrase nor the key made from it. Once the book has closed, another
    // has opened, or its password has changed or gone, a connection to a copy of the file
    // as it was derives the key again, once.
    void keyLivesNoLongerThanItsBook_data() {
        QTest::addColumn<QString>("after");
        QTest::newRow("the book still open") << "open";
        QTest::newRow("the book closed") << "closed";
        QTest::newRow("another book opened") << "other";
        QTest::newRow("the password changed") << "changed";
        QTest::newRow("the password removed") << "removed";
    }
    void keyLivesNoLongerThanItsBook() {
        QFETCH(QString, after);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Kept.ldg"));
        const QString copy = data.path(QStringLiteral("Kept as it was.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        setPassword(QStringLiteral("Badger"), QStringLiteral("Badger"));
        answerPassword(QStringLiteral("BADGER"));
        const int beforeOpening = security::keysDerived();
        w = openBookFile(path);
        QCOMPARE(w->Cash->rowCount(), 3);
        // The opening derives the key once, for all of its connections.
        QCOMPARE(security::keysDerived(), beforeOpening + 1);
        QVERIFY(QFile::copy(path, copy));

        if (after == u"closed") {
            w = freshMainWindow();
        } else if (after == u"other") {
            const QString other = data.path(QStringLiteral("Other.ldg"));
            saveAs(freshMainWindow(), other);
            w = openBookFile(other);
            QCOMPARE(w->windowTitle(), QStringLiteral("Other"));
        } else if (after == u"changed") {
            setPassword(QStringLiteral("Marten"), QStringLiteral("Marten"));
            QCOMPARE(w->password, QStringLiteral("Marten"));
        } else if (after == u"removed") {
            setPassword(QString(), QString());
            QVERIFY(w->password.isEmpty());
        }

        const int before = security::keysDerived();
        Database db;
        QVERIFY(db.open(copy, false, security::passwordKey(QStringLiteral("badger"))));
        QVERIFY(db.readable());
        QCOMPARE(security::keysDerived(), before + 1);
        QVERIFY(security::isDerivedKey(db.keySpec()));
        db.close();
        QVERIFY(db.key().isEmpty());
        QVERIFY(db.keySpec().isEmpty());
    }

    void protectedBookOpensOnlyWithItsPassword() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Safe.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        const QStringList book = snapshot(w);

        // The message says the file changed already, since closing without saving
        // does not undo it.
        QCOMPARE(setPassword(QStringLiteral("Tiger"), QStringLiteral("tiger")),
                 QStringLiteral("\"Safe.ldg\" was encrypted at once with the new password."));
        QCOMPARE(w->password, QStringLiteral("tiger"));
        // Nothing is left to save: the file holds the change.
        QVERIFY(!w->Changed);
        // Encrypted at once, with the key of the new password and its verifier, without a
        // save. The built-in key of earlier versions does not open it.
        QVERIFY(!readableWith(path, {}));
        QVERIFY(!readableWith(path, security::databaseKey()));
        QVERIFY(!readableWith(path, "Tiger"));
        QVERIFY(readableWith(path, "tiger"));
        QCOMPARE(security::passwordKey(QStringLiteral("TIGER")).bytes(), QByteArray("tiger"));
        QVERIFY(security::passwordMatches(QStringLiteral("TIGER"), storedValue(path, "tiger")));
        QVERIFY(!fileBytes(path).contains("Landlord"));
        // The book goes on being saved through the re-keyed connection.
        w->setChanged(true);
        w->SaveFile(w->windowTitle(), false);
        QVERIFY(!w->Changed);
        QVERIFY(!readableWith(path, {}));
        QVERIFY(!readableWith(path, security::databaseKey()));
        QVERIFY(readableWith(path, "tiger"));

        QString prompt;
        answerPassword(QStringLiteral("TIGER"), &prompt);
        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(prompt, QStringLiteral("Please enter the password to access Safe.ldg:"));
        QCOMPARE(opened->password, QStringLiteral("TIGER"));
        QStringList expected = book;
        expected.replaceInStrings(QRegularExpression(QStringLiteral("^password:.*")),
                                  QStringLiteral("password:TIGER"));
        QCOMPARE(snapshot(opened), expected);

        // A wrong password: one message, then a new empty book, and the request is over.
        answerPassword(QStringLiteral("tiger "));
        QString message;
        answerMessageBox(&message);
        opened = openBookFile(path);
        QCOMPARE(message, QStringLiteral("Please enter the correct password."));
        QCOMPARE(opened->windowTitle(), QStringLiteral("New Bookkeeping File"));
        QCOMPARE(opened->Cash->rowCount(), 0);
        QCOMPARE(opened->CashBalance->text(), QStringLiteral("Cash Balance:  $ 0.00"));
        QVERIFY(opened->password.isEmpty());
        QVERIFY(!App::instance()->openFlag);

        // Cancel, and the close box, leave a new empty book too.
        whenModal([](QWidget* d) { click(d, QStringLiteral("PushButton2")); });
        opened = openBookFile(path);
        QCOMPARE(opened->windowTitle(), QStringLiteral("New Bookkeeping File"));
        QVERIFY(!App::instance()->openFlag);
        closeNextByCloseBox();
        opened = openBookFile(path);
        QCOMPARE(opened->Cash->rowCount(), 0);
        QVERIFY(!App::instance()->openFlag);
    }

    // Setting a password writes the book's file at once, so it leaves the book's changed
    // mark as it was: the next File > New asks to save only a book with changes of its
    // own. A book without a file yet takes the password at its first save.
    void settingAPasswordLeavesTheChangedMark_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<bool>("changedAfter");
        QTest::newRow("saved") << "saved" << false;
        QTest::newRow("saved, then changed") << "changed" << true;
        QTest::newRow("never saved") << "untitled" << true;
    }
    void settingAPasswordLeavesTheChangedMark() {
        QFETCH(QString, book);
        QFETCH(bool, changedAfter);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Marked.ldg"));
        QPointer<LedgerWindow> w = freshMainWindow();
        fillBook(w);
        if (book != u"untitled") saveAs(w, path);
        if (book == u"changed") {
            w->Cash->addRow({"1/3/2024", "Unsaved row", "2", "101", "4.00", "", "Bank"});
            w->setChanged(true);
        }
        setPassword(QStringLiteral("Otter"), QStringLiteral("otter"));
        QCOMPARE(w->password, QStringLiteral("otter"));
        QCOMPARE(w->Changed, changedAfter);
        QCOMPARE(w->Canvas6->isVisibleTo(w), changedAfter);
        if (book != u"untitled") {
            QVERIFY(!readableWith(path, {}));
            QVERIFY(readableWith(path, "otter"));
            QVERIFY(!fileBytes(path).contains("Unsaved row"));
        }
        if (changedAfter) answerNext(QStringLiteral("DontSave"));
        QVERIFY(App::instance()->dispatchMenu(QStringLiteral("FileNew")));
        spin();
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!w);
        QCOMPARE(LedgerWindow::existing()->windowTitle(), QStringLiteral("New Bookkeeping File"));
    }

    void setPasswordDialogNamesTheBookAndShowsItsTexts() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Named Book.ldg"));
        LedgerWindow* w = freshMainWindow();
        saveAs(w, path);
        QString title, line1, line2;
        int boxes = -1;
        bool whole = false;
        whenModal([&](QWidget* d) {
            title = d->windowTitle();
            line1 = labelText(d, QStringLiteral("StaticText1"));
            line2 = labelText(d, QStringLiteral("StaticText2"));
            boxes = int(d->findChildren<QCheckBox*>().size());
            whole = true;
            for (auto* label : d->findChildren<QLabel*>()) {
                if (!label->wordWrap() || label->text().isEmpty()) continue;
                whole = whole && label->heightForWidth(label->width()) <= label->height() &&
                        d->rect().contains(label->geometry());
                for (auto* button : d->findChildren<QPushButton*>())
                    whole = whole && !button->geometry().intersects(label->geometry());
            }
            click(d, QStringLiteral("PushButton2"));
        });
        PassWSet::instance()->ShowModal();
        QCOMPARE(title, QStringLiteral("Set Password"));
        QCOMPARE(line1, QStringLiteral("Enter a new password to secure \"Named Book.ldg\"."));
        QVERIFY(line2.contains(QStringLiteral("you will not be able")));
        QVERIFY(line2.endsWith(QStringLiteral("Forgotten passwords cannot be retrieved.")));
        // A user who typed it with Caps Lock on knows it will open the book all the same.
        QVERIFY(line2.startsWith(QStringLiteral("A password matches in any letter case.")));
        QCOMPARE(boxes, 0);
        QVERIFY(whole);
    }

    void removingThePasswordDecrypts() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Open.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        setPassword(QStringLiteral("lion"), QStringLiteral("lion"));
        QCOMPARE(setPassword(QString(), QString()),
                 QStringLiteral("\"Open.ldg\" was decrypted at once and no longer asks for a password."));
        QVERIFY(w->password.isEmpty());
        QVERIFY(readableWith(path, {}));
        QCOMPARE(storedValue(path, {}), QString());
        // Not saved since: the file opens without a prompt all the same.
        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(opened->Cash->rowCount(), 3);
    }

    void passwordSetWithoutSavingStillGuardsTheFile() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Unsaved.ldg"));
        LedgerWindow* w = freshMainWindow();
        saveAs(w, path);
        setPassword(QStringLiteral("cat"), QStringLiteral("cat"));
        // Closed without saving: the file asks for the password that encrypted it.
        answerPassword(QStringLiteral("dog"));
        QString message;
        answerMessageBox(&message);
        openBookFile(path);
        QCOMPARE(message, QStringLiteral("Please enter the correct password."));
        answerPassword(QStringLiteral("CAT"));
        QCOMPARE(openBookFile(path)->Document, path);
    }

    void differentEntriesAreRefused() {
        LedgerWindow* w = freshMainWindow();
        QString message;
        QString verifyAfter;
        whenModal([&](QWidget* d) {
            setFieldText(d, QStringLiteral("NewPass"), QStringLiteral("one"));
            setFieldText(d, QStringLiteral("VerifyPass"), QStringLiteral("two"));
            QTimer::singleShot(0, d, [d] { click(d, QStringLiteral("PushButton1")); });
        });
        answerMessageBox(&message);
        whenModal([&](QWidget* d) {
            verifyAfter = childAs<QLineEdit>(d, QStringLiteral("VerifyPass"))->text();
            click(d, QStringLiteral("PushButton2"));
        });
        PassWSet::instance()->ShowModal();
        QCOMPARE(message, QStringLiteral("Passwords did not match."));
        QVERIFY(verifyAfter.isEmpty());
        QVERIFY(w->password.isEmpty());
        // An untitled book keeps the password in memory; no file is touched.
        setPassword(QStringLiteral("Owl"), QStringLiteral("owl"));
        QCOMPARE(w->password, QStringLiteral("owl"));
        QVERIFY(w->Changed);
        // Every showing starts empty.
        QString entry = QStringLiteral("x");
        whenModal([&](QWidget* d) {
            entry = childAs<QLineEdit>(d, QStringLiteral("NewPass"))->text();
            click(d, QStringLiteral("PushButton2"));
        });
        PassWSet::instance()->ShowModal();
        QVERIFY(entry.isEmpty());
    }

    void untitledProtectedBookIsSavedEncrypted() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("New.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        w->password = QStringLiteral("Bear");
        saveAs(w, path);
        QVERIFY(!readableWith(path, {}));
        QVERIFY(!readableWith(path, security::databaseKey()));
        QVERIFY(security::passwordMatches(QStringLiteral("bear"), storedValue(path, "bear")));
    }

    void plainStoredPasswordBecomesAVerifier() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Older.ldg"));
        filledBookSavedAs(path);
        execOn(path, {QStringLiteral("delete from Security"),
                      QStringLiteral("insert into Security values ('Secret')")});
        answerPassword(QStringLiteral("secret"));
        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(opened->password, QStringLiteral("secret"));
        opened->SaveFile(opened->windowTitle(), false);
        // Saved under its password's key, with a verifier in place of the clear text.
        QVERIFY(!readableWith(path, {}));
        const QString stored = storedValue(path, "secret");
        QVERIFY(security::isVerifier(stored));
        QVERIFY(security::passwordMatches(QStringLiteral("SECRET"), stored));
    }

    void wrongPasswordForAnEncryptedBookChangesNothing() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Shut.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        w->password = QStringLiteral("Wolf");
        saveAs(w, path);
        const QByteArray before = fileBytes(path);
        answerPassword(QStringLiteral("fox"));
        QString message;
        answerMessageBox(&message);
        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(message, QStringLiteral("Please enter the correct password."));
        QCOMPARE(opened->Cash->rowCount(), 0);
        QCOMPARE(fileBytes(path), before);
    }
};

// The largest key a book's head may ask for: four times the program's own memory, passed
// over seven times (near ten times its work). Seconds on a slow machine, more on one
// lane: the opening shows its progress window meanwhile and stops at the user's stop.
class KeyBoundTest : public QObject {
    Q_OBJECT
    TempAppData* m_data = nullptr;
    QString m_bound;
    const QByteArray m_head = headWith(7, 18, 4);

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(security::isBookHead(m_head));
        QVERIFY(!security::isBookHead(headWith(8, 18, 4)));
        QVERIFY(!security::isBookHead(headWith(1, 19, 4)));
        m_data = new TempAppData;
        // A sound book under that head, as another copy of the program could have been
        // given it.
        m_bound = m_data->path(QStringLiteral("Bound.ldg"));
        LedgerWindow* w = freshMainWindow(true);
        fillBook(w);
        const QByteArray key = argon2Key(security::passwordKey(QStringLiteral("Marten")).bytes(), m_head);
        QVERIFY(!key.isEmpty());
        QString error;
        QVERIFY2(storage::writeBookFile(w->book(), m_bound, QString(), QStringLiteral("Marten"), &error, nullptr,
                                        nullptr, key),
                 qPrintable(error));
        QCOMPARE(headOf(m_bound), m_head);
    }
    void cleanupTestCase() {
        closeEveryWindow();
        delete m_data;
    }
    void init() { clearModalActions(); }
    void cleanup() {
        clearModalActions();
        security::holdKeysMade(false);
        App::instance()->quitRequested = false;
    }

    // Stopped while the key is made, the opening ends at once: the book is not opened and
    // nothing is said. The derivation given up runs on to its end aside and wipes what it
    // made; the program and the file go on as before. Left to run, the book opens.
    void aDerivationAtTheBoundShowsProgressAndStops_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape in the progress window") << "escape";
        QTest::newRow("the progress window's Cancel") << "cancel";
        QTest::newRow("Ctrl+Q") << "quit";
        QTest::newRow("left to run") << "";
    }
    void aDerivationAtTheBoundShowsProgressAndStops() {
        QFETCH(QString, how);
        QVERIFY(waitFor([] { return security::keysUnderWay() == 0; }));
        const QByteArray before = fileBytes(m_bound);
        // The key, once made, waits to be handed over until the test lets it: the progress
        // window and the stop are seen to come first however fast or slow the machine.
        security::holdKeysMade(true);
        // An opening that did not stop would wait for it for ever: let go in the end, it
        // fails the checks below instead.
        QTimer letGo;
        letGo.setSingleShot(true);
        connect(&letGo, &QTimer::timeout, this, [] { security::holdKeysMade(false); });
        letGo.start(60000);
        answerPassword(QStringLiteral("Marten"));
        QString told;
        answerMessageBox(&told);
        bool progressShown = false;
        bool stopped = false;
        QTimer look;
        look.setInterval(10);
        connect(&look, &QTimer::timeout, this, [&] {
            OpenProgress* progress = OpenProgress::existing();
            if (stopped || !progress || !progress->isVisible() || security::keysUnderWay() == 0) return;
            progressShown = true;
            if (how.isEmpty()) {
                security::holdKeysMade(false);
                return;
            }
            stopped = true;
            if (how == u"escape")
                QTest::keyClick(progress, Qt::Key_Escape);
            else if (how == u"cancel")
                QTest::mouseClick(progress->CancelButton, Qt::LeftButton);
            else
                QTest::keyClick(progress, Qt::Key_Q, Qt::ControlModifier);
        });
        look.start();
        LedgerWindow* opened = openBookFile(m_bound);
        look.stop();
        QVERIFY(progressShown);
        QVERIFY(!OpenProgress::existing() || !OpenProgress::existing()->isVisible());
        QCOMPARE(App::instance()->quitRequested, how == u"quit");
        if (how.isEmpty()) {
            QCOMPARE(pendingModalActions(), 1);
            QCOMPARE(opened->Document, m_bound);
            QCOMPARE(opened->Cash->rowCount(), 3);
            QCOMPARE(security::keysUnderWay(), 0);
            QCOMPARE(fileBytes(m_bound), before);
            return;
        }
        QVERIFY(stopped);
        // The opening did not wait for the key: it is still held.
        QCOMPARE(security::keysUnderWay(), 1);
        QCOMPARE(pendingModalActions(), 1);
        QVERIFY2(told.isEmpty(), qPrintable(told));
        QVERIFY(opened->Document.isEmpty());
        QCOMPARE(opened->Cash->rowCount(), 0);
        security::holdKeysMade(false);
        QVERIFY(waitFor([] { return security::keysUnderWay() == 0; }));
        spin();
        QCOMPARE(fileBytes(m_bound), before);
    }
};

// Books that an earlier version protected under its built-in key: a class of its own, for
// the watchdog.
class FormerKeyTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }

    void bookUnderTheFormerKeyOpensAndIsReKeyedAtItsSave() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Former.ldg"));
        filledBookSavedAs(path);
        // A book as earlier versions protected it: the built-in key and the verifier.
        protectAsEarlierVersions(path, QStringLiteral("former"), QStringLiteral("Lynx"));
        const QByteArray before = fileBytes(path);

        answerPassword(QStringLiteral("lynx "));
        QString message;
        answerMessageBox(&message);
        openBookFile(path);
        QCOMPARE(message, QStringLiteral("Please enter the correct password."));

        answerPassword(QStringLiteral("LYNX"));
        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(opened->Cash->rowCount(), 3);
        QCOMPARE(fileBytes(path), before);
        opened->SaveFile(opened->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!readableWith(path, security::databaseKey()));
        QVERIFY(readableWith(path, "lynx"));
        answerPassword(QStringLiteral("Lynx"));
        QCOMPARE(openBookFile(path)->Cash->rowCount(), 3);
    }

    // Nothing of such a book is taken for its verifier: none at all, a view that would run
    // for ever in the table's place, or a check naming rounds beyond the program's.
    void formerKeyBookWithoutItsVerifierIsRefused_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("message");
        const QString remedy = QStringLiteral(" If it is a book of your own, open a backup copy of it; if "
                                              "someone sent it to you, ask them to send it again.");
        const QString none =
            QStringLiteral("This book is encrypted but holds no password to check: it cannot be opened.") +
            remedy;
        QTest::newRow("an empty Security table") << QStringList() << none;
        QTest::newRow("no Security table") << QStringList{"drop table Security"} << none;
        QTest::newRow("an endless view in the table's place")
            << QStringList{"drop table Security",
                           "create view Security as with recursive n(x) as (select 1 union all select x + 1 "
                           "from n) select x as SecurityKey from n"}
            << QStringLiteral(
                   "This file cannot be opened: it holds a view named \"Security\", a name the book "
                   "keeps for one of its own tables. This program does not make a book that way.") +
                   remedy;
        QTest::newRow("a check of two billion rounds")
            << QStringList{"update Security set SecurityKey = 'pbkdf2-sha256$2000000000$"
                           "00112233445566778899aabbccddeeff$"
                           "00112233445566778899aabbccddeeff00112233445566778899"
                           "aabbccddeeff'"}
            << QStringLiteral(
                   "This file is damaged and cannot be opened: its password check names 2000000000 "
                   "rounds of hashing, where one this program makes takes from 1000 to 3100000.") +
                   remedy;
    }
    void formerKeyBookWithoutItsVerifierIsRefused() {
        QFETCH(QStringList, statements);
        QFETCH(QString, message);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Emptied.ldg"));
        filledBookSavedAs(path);
        if (!statements.isEmpty()) execOn(path, statements);
        encryptWithFormerKey(path);
        const QByteArray before = fileBytes(path);
        // Every encrypted file is asked for its password before any key is tried.
        answerPassword(QStringLiteral("Lynx"));
        QString told;
        answerMessageBox(&told);
        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(told, message);
        QCOMPARE(opened->Cash->rowCount(), 0);
        QCOMPARE(fileBytes(path), before);
    }
};

namespace {
// How many times each statement that writes the bank journal ran, while it is kept.
class BankWrites {
  public:
    BankWrites() {
        Database::setStatementFault([this](const QString& sql) {
            if (sql.startsWith(QStringLiteral("insert into Cash"))) ++inserted;
            if (sql.startsWith(QStringLiteral("update Cash"))) ++updated;
            return QString();
        });
    }
    ~BankWrites() { Database::setStatementFault({}); }
    int inserted = 0, updated = 0;
};

// A row changed and a row added: in place, a save of only what changed updates one bank
// row and inserts one.
void changeTheBank(LedgerWindow* w, const QString& description) {
    w->book().Cash->setCell(0, Journal::Description, description);
    QStringList added{"1/9/2024", description + QStringLiteral(" added"), "77", "101", "2.50", "", "Bank"};
    // The hidden sort key a row read from the file has.
    added.resize(Journal::Seconds + 1);
    added[Journal::Seconds] = secondsKey(QDate(2024, 1, 9));
    w->Cash->addRow(added);
    w->setChanged(true);
}
} // namespace

// A book whose file takes another key (a password set, changed or removed, or a book
// under a key of an earlier version) is written whole under the new key at the save that
// follows, never only in part; once the key stays, a save writes what changed.
class KeyChangeSaveTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }
    void cleanup() { Database::setStatementFault({}); }

    // What the change notes of its new file, read from the old one beside the export, is
    // what the new file holds, read afresh: the check after a later failed save holds the
    // file against it. The journals' rows, saved with room between their rowids, take new
    // ones in the export.
    void aKeyChangeNotesWhatTheNewFileHolds_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("a password set on a saved book") << "set";
        QTest::newRow("the password changed") << "changed";
        QTest::newRow("the password removed") << "removed";
    }
    void aKeyChangeNotesWhatTheNewFileHolds() {
        QFETCH(QString, how);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Noted.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        if (how != u"set") {
            setPassword(QStringLiteral("Otter"), QStringLiteral("otter"));
            changeTheBank(w, QStringLiteral("Under the first key"));
            w->SaveFile(w->windowTitle(), false);
            QVERIFY(!w->Changed);
        }
        const QString typed = how == u"removed" ? QString() : QStringLiteral("stoat");
        setPassword(typed, typed);
        QCOMPARE(w->password, typed);
        QVERIFY(w->ledger && w->ledger->isOpen());
        const Database::Contents noted = w->ledger->contents();
        QVERIFY(noted.known());
        Database::Contents now;
        QVERIFY(storage::contentsOf(*w->ledger, {}, &now));
        QVERIFY(now == noted);
        QCOMPARE(now.rows.value(QStringLiteral("Security")), 1);
    }

    void saveAfterAKeyChangeWritesTheWholeBook_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("a password set on a saved book") << "set";
        QTest::newRow("the password changed") << "changed";
        QTest::newRow("the password removed") << "removed";
        QTest::newRow("a book of the earlier derivation") << "earlier";
        QTest::newRow("a book under the former built-in key") << "former";
    }
    void saveAfterAKeyChangeWritesTheWholeBook() {
        QFETCH(QString, how);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Rekeyed.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        // The password the book opens with afterwards, as the user types it.
        QString typed = QStringLiteral("otter");
        if (how == u"set") {
            setPassword(QStringLiteral("Otter"), QStringLiteral("otter"));
        } else if (how == u"changed" || how == u"removed") {
            setPassword(QStringLiteral("Otter"), QStringLiteral("otter"));
            // Saved in place under the first password, so the file holds the book as it is.
            changeTheBank(w, QStringLiteral("Under the first key"));
            w->SaveFile(w->windowTitle(), false);
            QVERIFY(!w->Changed);
            typed = how == u"changed" ? QStringLiteral("stoat") : QString();
            setPassword(typed, typed);
        } else {
            protectAsEarlierVersions(path, how, QStringLiteral("Otter"));
            typed = QStringLiteral("OTTER");
            answerPassword(typed);
            w = openBookFile(path);
            QCOMPARE(w->Cash->rowCount(), 3);
        }
        QCOMPARE(w->password, typed);
        const int rowsBefore = w->Cash->rowCount();

        changeTheBank(w, QStringLiteral("Under the new key"));
        {
            const BankWrites writes;
            w->SaveFile(w->windowTitle(), false);
            QVERIFY(!w->Changed);
            // Every bank row, none of them in place.
            QCOMPARE(writes.inserted, rowsBefore + 1);
            QCOMPARE(writes.updated, 0);
        }
        if (!typed.isEmpty()) keyedThePresentWay(path, typed.toLower().toLatin1());
        QVERIFY(readableWith(path, security::passwordKey(typed).bytes()));

        // The key stays: the next save writes only what changed.
        changeTheBank(w, QStringLiteral("Kept key"));
        {
            const BankWrites writes;
            w->SaveFile(w->windowTitle(), false);
            QVERIFY(!w->Changed);
            QCOMPARE(writes.inserted, 1);
            QCOMPARE(writes.updated, 1);
        }
        const QStringList book = snapshot(w);
        if (!typed.isEmpty()) answerPassword(typed);
        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(opened->Cash->rowCount(), rowsBefore + 2);
        QCOMPARE(snapshot(opened), book);
    }
};

KESTOL_TEST(PasswordTest)
KESTOL_TEST(FormerKeyTest)
KESTOL_TEST(KeyChangeSaveTest)
KESTOL_TEST(KeyBoundTest)
#include "PasswordTest.moc"
