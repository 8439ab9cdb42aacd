// What the book's connection notes of its file as it reads or writes the book, and the
// check of the file against it after a step that failed.

#include "StorageSupport.h"

#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "storage/Database.h"
#include "storage/FileCheck.h"
#include "storage/Security.h"
#include "support/BookBuilder.h"
#include "support/FileRows.h"
#include "support/Harness.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <optional>
#include <vector>

using namespace storagetest;

namespace {
// The rows of each table, for a report.
QString rowsText(const Database::Contents& contents) {
    QStringList parts;
    for (auto it = contents.rows.cbegin(); it != contents.rows.cend(); ++it)
        parts.append(it.key() + u'=' + QString::number(it.value()));
    parts.sort();
    return parts.join(u' ');
}

// What the connection noted against what its file holds now, counted afresh.
void notedAreTheFiles(Database& db) {
    QVERIFY(db.contents().known());
    Database::Contents now;
    QVERIFY(storage::contentsOf(db, {}, &now));
    QVERIFY2(db.contents() == now,
             qPrintable(rowsText(db.contents()) + QStringLiteral(" against ") + rowsText(now)));
}

} // namespace

class FileCheckTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }

    // The rows and the digest the connection keeps are those of the file, however the
    // connection came to it: every table's count the reading or the writing gave is the
    // table's own.
    void notedContentsAreTheFiles_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("password");
        for (const char* password : {"", "Tiger"}) {
            const QString under = *password ? QStringLiteral(", under a password") : QString();
            QTest::addRow("saved as a new file%s", qPrintable(under)) << "saveas" << password;
            QTest::addRow("saved in place%s", qPrintable(under)) << "save" << password;
            QTest::addRow("opened%s", qPrintable(under)) << "open" << password;
        }
        // Another program's rows, of every kind of stored value its tables' columns keep
        // (numbers, texts of numbers, blanks, empty texts, nulls, bytes, long and wide
        // texts), read by the opening; and a file that keeps its texts as UTF-16, which
        // the library hands over as UTF-8.
        QTest::newRow("opened, odd values in its tables") << "odd"
                                                          << "";
        QTest::newRow("opened, a file whose texts are UTF-16") << "utf16"
                                                               << "";
        QTest::newRow("protected by a password") << "protect"
                                                 << "Tiger";
        QTest::newRow("its password removed") << "unprotect"
                                              << "";
    }
    void notedContentsAreTheFiles() {
        QFETCH(QString, step);
        QFETCH(QString, password);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Noted.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        w->password = step == u"unprotect" ? QStringLiteral("Lion")
                      : step == u"protect" ? QString()
                                           : password;
        saveAs(w, path);
        if (step == u"save") {
            w->Cash->addRow({"4/1/2024", "Noted row", "1003", "6100", "5.00", "", "Bank"});
            w->setChanged();
            w->SaveFile(w->windowTitle(), false);
            QVERIFY(!w->Changed);
        } else if (step == u"open") {
            if (!password.isEmpty())
                whenModal([password](QWidget* d) {
                    setFieldText(d, QStringLiteral("TextField1"), password);
                    click(d, QStringLiteral("PushButton1"));
                });
            w = openBookFile(path);
            QCOMPARE(w->Document, path);
        } else if (step == u"odd" || step == u"utf16") {
            const QString longText = QString(3000, u'w');
            QStringList doing;
            if (step == u"odd")
                doing << QStringLiteral("insert into Cash values ('2024-04-01', 42, 1003, 6100, 12, 0.5, 1, "
                                        "'Bank', 7.0, null, x'00ff41', '', '%1')")
                             .arg(longText)
                      << QStringLiteral(
                             "insert into Cash values ('2024-04-02', null, '', '6100', '7.25', ' ', "
                             "0.0, null, 'Caf\u00e9', 'Tx', '', null, 12.5)")
                      << QStringLiteral(
                             "insert into Cash values ('', 'Undated', '1', '6100', null, '', 'true', "
                             "'Bank', '', 6.3, 'Job', 'Street', 'City')")
                      << QStringLiteral(
                             "insert into Cash values ('2024-04-03', 'Negative', '2', '6100', -0.0, "
                             "-3, 'false', 'Bank', '', '6.30', null, null, null)");
            execOn(path, doing);
            QString opened = path;
            if (step == u"utf16") opened = utf16Copy(path, data.path(QStringLiteral("Wide.ldg")));
            QString told;
            whenModal([&told](QWidget* d) {
                for (const QLabel* l : d->findChildren<QLabel*>())
                    told += l->text();
                d->close();
            });
            w = openBookFile(opened);
            clearModalActions();
            QVERIFY2(told.isEmpty(), qPrintable(told));
            QCOMPARE(w->Document, opened);
        } else if (step.endsWith(u"protect")) {
            w->password = password;
            QVERIFY(w->setSecurity(path));
        }
        QCOMPARE(pendingModalActions(), 0);
        notedAreTheFiles(*w->ledger);
    }

    // A table written whole is digested from the values bound into it: each value as the
    // library stores it in a column of that declared type, as a reading gives it back, or
    // not known, where the table is then read back. What is told as known is what the
    // library stores, to the bit.
    void boundValuesAreDigestedAsStored_data() {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("known");
        struct Case {
            const char* declared;
            const char* kind;
            const char* value;
            bool known;
        };
        const Case cases[] = {
            {"varchar", "text", "Rent", true},
            {"varchar", "text", "", true},
            {"varchar", "text", "12", true},
            {"varchar", "text", "Caf\u00e9", true},
            {"varchar", "integer", "5", false},
            {"varchar", "real", "1.5", false},
            {"varchar", "null", "", true},
            {"varchar", "blob", "ab", false},
            {"double", "real", "1.5", true},
            {"double", "real", "2", true},
            {"double", "real", "-0", true},
            {"double", "real", "-1250.75", true},
            {"double", "integer", "7", true},
            {"double", "text", "Tx", true},
            {"double", "text", "", true},
            {"double", "text", "2024-04-01", true},
            {"double", "text", "6.30", false},
            {"double", "text", " 12 ", false},
            {"double", "null", "", true},
            {"Date", "text", "2024-04-01", true},
            {"Date", "text", "", true},
            {"Date", "text", "-5", false},
            {"Date", "text", "1e5", false},
            {"Date", "integer", "20240401", true},
            {"Date", "real", "40", true},
            {"Date", "real", "-0", true},
            {"Date", "real", "40.5", true},
            {"Date", "real", "1e300", false},
            {"Boolean", "integer", "1", true},
            {"Boolean", "text", "true", true},
            {"decimal(3.2)", "real", "5", true},
            {"decmial(3.2)", "real", "40.25", true},
            {"integer", "real", "3", true},
            {"integer", "text", "abc", true},
            {"", "integer", "5", true},
            {"", "text", "12", true},
            {"", "real", "2", true},
            {"blob", "real", "-0", true},
        };
        for (const Case& c : cases)
            QTest::addRow("%s into \"%s\" (%s)", c.value, c.declared, c.kind)
                << QString::fromLatin1(c.declared) << QString::fromLatin1(c.kind)
                << QString::fromUtf8(c.value) << c.known;
    }
    void boundValuesAreDigestedAsStored() {
        QFETCH(QString, declared);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(bool, known);
        TempAppData data;
        Database db;
        QVERIFY(db.open(data.path(QStringLiteral("Stored.ldg")), true));
        QVERIFY(db.exec(QStringLiteral("create table T (v %1)").arg(declared)));
        Statement insert = db.prepare(QStringLiteral("insert into T (rowid, v) values (1, ?1)"));
        insert.keepBound(true);
        if (kind == u"text")
            insert.bind(1, value);
        else if (kind == u"integer")
            insert.bind(1, value.toLongLong());
        else if (kind == u"real")
            insert.bind(1, value.toDouble());
        else if (kind == u"blob")
            insert.bind(1, value.toUtf8());
        else
            insert.bindNull(1);
        QVERIFY(insert.run());
        StoredCell told;
        QCOMPARE(storage::storedForm(storage::affinityOf(declared), insert.boundCell(1), &told), known);
        if (!known) return;
        Statement read = db.prepare(QStringLiteral("select v from T"));
        QVERIFY(read.next());
        const StoredCell stored = read.storedCell(0);
        QCOMPARE(told.type, stored.type);
        QCOMPARE(told.integer, stored.integer);
        QCOMPARE(QByteArray::number(told.real, 'g', 17), QByteArray::number(stored.real, 'g', 17));
        QCOMPARE(std::signbit(told.real), std::signbit(stored.real));
        QCOMPARE(QByteArray(told.bytes, told.size), QByteArray(stored.bytes, stored.size));
        // The digests of the row agree, as the check compares them.
        storage::RowDigest byBinding(1), byReading(1);
        byBinding.add(told);
        byReading.add(stored);
        QCOMPARE(byBinding.value(), byReading.value());
    }

    // A statement binds a text it bound before as it made it then, with its digest: what
    // it writes, and the digest it tells of each row, are those of the text bound now,
    // whether the rows share one text, hold equal texts of their own, a text made where
    // one just freed lay, a text over characters that change in place, texts past ASCII,
    // texts a date column keeps as numbers, or more texts than it keeps; and so does one
    // that writes several rows at once, whose rows share the texts it keeps.
    void textsBoundAgainAreWrittenAsThemselves_data() {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("together");
        QTest::newRow("one text shared by the rows") << "varchar"
                                                     << "shared" << 50 << 1;
        QTest::newRow("equal texts, each of its own") << "varchar"
                                                      << "copies" << 50 << 1;
        QTest::newRow("each text made where the last one lay") << "varchar"
                                                               << "remade" << 200 << 1;
        QTest::newRow("characters changed in place") << "varchar"
                                                     << "raw" << 50 << 1;
        QTest::newRow("texts past ASCII") << "varchar"
                                          << "accented" << 60 << 1;
        QTest::newRow("empty texts first") << "varchar"
                                           << "empty" << 2000 << 1;
        QTest::newRow("texts a date column keeps as numbers") << "Date"
                                                              << "numbers" << 60 << 1;
        QTest::newRow("more texts than are kept, in turn") << "varchar"
                                                           << "many" << 12000 << 1;
        QTest::newRow("more texts than are kept, scattered") << "Date"
                                                             << "scattered" << 12000 << 1;
        QTest::newRow("more texts of their own than are kept") << "varchar"
                                                               << "remade" << 12000 << 1;
        QTest::newRow("several rows at once, sharing texts") << "varchar"
                                                             << "shared" << 200 << 4;
        QTest::newRow("several rows at once, texts of their own") << "varchar"
                                                                  << "remade" << 400 << 16;
        QTest::newRow("several rows at once, past ASCII") << "varchar"
                                                          << "accented" << 64 << 16;
        QTest::newRow("several rows at once, more texts than are kept") << "Date"
                                                                        << "scattered" << 12000 << 16;
        QTest::newRow("several rows at once, more of their own than are kept") << "varchar"
                                                                               << "remade" << 12000 << 16;
    }
    void textsBoundAgainAreWrittenAsThemselves() {
        QFETCH(QString, declared);
        QFETCH(QString, texts);
        QFETCH(int, rows);
        QFETCH(int, together);
        TempAppData data;
        Database db;
        QVERIFY(db.open(data.path(QStringLiteral("Bound.ldg")), true));
        QVERIFY(db.exec(QStringLiteral("create table T (v %1)").arg(declared)));
        QVERIFY(db.begin());
        QStringList values;
        for (int k = 0; k < together; ++k)
            values.append(QStringLiteral("(?%1, ?%2)").arg(2 * k + 1).arg(2 * k + 2));
        Statement insert = db.prepare(QStringLiteral("insert into T (v, rowid) values ") + values.join(u','));
        QVERIFY(insert.isValid());
        insert.digestBound({storage::affinityOf(declared)}, together > 1 ? 2 : 0);
        const QStringList shared{QStringLiteral("Rent"), QStringLiteral("Office supplies"),
                                 QStringLiteral("Rent "), QString()};
        const QStringList accented{QStringLiteral("Caf\u00e9"), QStringLiteral("M\u00fcller \u00bd"),
                                   QStringLiteral("\u65e5\u672c"), QStringLiteral("Cafe")};
        const QStringList numbers{QStringLiteral("20240401"), QStringLiteral("2024-04-01"),
                                  QStringLiteral("12"),       QString(),
                                  QStringLiteral("-5"),       QStringLiteral("2024-04-02")};
        QStringList many;
        for (int k = 0; k < 3000; ++k)
            many.append(QStringLiteral("Text %1").arg(k));
        char16_t raw[4] = {u'a', u'b', u'c', u'd'};
        QStringList bound;
        std::vector<std::optional<quint64>> told;
        for (int r = 0; r < rows; ++r) {
            QString text;
            if (texts == u"shared") {
                text = shared.at(r % shared.size());
            } else if (texts == u"copies") {
                text = QStringLiteral("Acct ") + QString::number(r % 3);
            } else if (texts == u"remade") {
                // The text goes once bound: the next, of the same length, is often made in
                // the room it left.
                text = QString::number(1000 + r);
            } else if (texts == u"raw") {
                raw[r % 4] = char16_t(u'a' + r % 26);
                text = QString::fromRawData(reinterpret_cast<const QChar*>(raw), 4);
            } else if (texts == u"accented") {
                const QString& one = accented.at(r % accented.size());
                text = r % 2 ? one : QString(one.constData(), one.size());
            } else if (texts == u"empty") {
                // Null, or empty with room of its own, among texts of their own that make
                // the room grow.
                if (r % 5 == 4)
                    text = QString::number(r);
                else if (r % 2)
                    text.reserve(4);
            } else if (texts == u"numbers") {
                text = numbers.at(r % numbers.size());
            } else if (texts == u"many") {
                text = many.at(r % many.size());
            } else {
                text = many.at(int((quint64(r) * 2654435761u) % quint64(many.size())));
            }
            bound.append(QString(text.constData(), text.size()));
            const int k = r % together;
            insert.bind(2 * k + 1, text);
            insert.bind(2 * k + 2, qint64(r + 1));
            if (k + 1 < together) continue;
            QVERIFY2(insert.run(), qPrintable(db.lastError()));
            for (int j = 0; j < together; ++j)
                told.push_back(insert.boundDigest(r + 1 - together + 1 + j, 2 * j + 1));
        }
        QVERIFY(db.commit());
        Statement read = db.prepare(QStringLiteral("select v, rowid from T order by rowid"));
        int r = 0;
        int known = 0;
        for (; read.next(); ++r) {
            QVERIFY(r < rows);
            const qint64 rowid = read.integer(1);
            const quint64 stored = storage::rowDigest(read, 1, rowid);
            QCOMPARE(read.text(0), bound.at(r));
            if (told[std::size_t(r)]) {
                QCOMPARE(*told[std::size_t(r)], stored);
                ++known;
            }
        }
        QCOMPARE(r, rows);
        // Only a text the column may keep as a number is not told.
        if (texts != u"numbers")
            QCOMPARE(known, rows);
        else
            QVERIFY(known >= rows / 2);
    }

    // After a step that failed, the file is held against what was noted: a file as it
    // was passes, a whole one that lost a row or holds another value was changed by
    // another program, one that lost a page is damaged, one that cannot be opened again
    // could not be checked.
    void checkTellsWhatTheFileHolds_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("why");
        const int asSaved = int(storage::FileCheck::State::AsLastSaved);
        const int damaged = int(storage::FileCheck::State::Damaged);
        const int unchecked = int(storage::FileCheck::State::Unchecked);
        const int changed = int(storage::FileCheck::State::ChangedElsewhere);
        QTest::newRow("as it was") << "none"
                                   << "" << asSaved << "";
        QTest::newRow("as it was, under a password") << "none"
                                                     << "Tiger" << asSaved << "";
        QTest::newRow("a row fewer") << "delete"
                                     << "" << changed
                                     << "its Cash table holds 2 rows, where it was last saved with 3";
        QTest::newRow("a row fewer, under a password")
            << "delete"
            << "Tiger" << changed << "its Cash table holds 2 rows, where it was last saved with 3";
        QTest::newRow("another value")
            << "update"
            << "" << changed << "its Cash table holds rows other than those it was last saved with";
        QTest::newRow("a page lost") << "zero"
                                     << "" << damaged << "SQLite's check found \"";
        QTest::newRow("the file gone") << "remove"
                                       << "" << unchecked << "it could not be opened again (";
    }
    void checkTellsWhatTheFileHolds() {
        QFETCH(QString, change);
        QFETCH(QString, password);
        QFETCH(int, state);
        QFETCH(QString, why);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Checked.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        w->password = password;
        saveAs(w, path);
        const QByteArray key = security::passwordKey(password);
        if (change == u"delete" || change == u"update") {
            Database other;
            QVERIFY(other.open(path, false, key));
            QVERIFY(other.exec(change == u"delete"
                                   ? QStringLiteral("delete from Cash where rowid = ") + rowidOf("Cash", 2)
                                   : QStringLiteral("update Cash set Description = 'Other' where rowid = ") +
                                         rowidOf("Cash", 2)));
        } else if (change == u"zero") {
            QVERIFY(overwritePage(path, rootPageOf(path, QStringLiteral("Cash")), QByteArray(4096, '\0')));
        } else if (change == u"remove") {
            QVERIFY(QFile::rename(path, path + QStringLiteral(".gone")));
        }
        const storage::FileCheck check = storage::checkFile(*w->ledger);
        QVERIFY2(why.isEmpty() || check.why.startsWith(why), qPrintable(check.why));
        QCOMPARE(int(check.state), state);
        QCOMPARE(check.why.isEmpty(), why.isEmpty());
    }

    // Every row of every table goes into the check: a change in any one row of a
    // hundred, its text or its amount, or two rows that changed places, is found, and the
    // file as it was passes again.
    void checkFindsAChangeInAnyRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("change");
        for (int row = 1; row <= 100; ++row)
            QTest::addRow("row %d, its text", row) << row << "text";
        for (const int row : {1, 2, 50, 99, 100})
            QTest::addRow("row %d, its amount", row) << row << "amount";
        for (const int row : {1, 49, 99})
            QTest::addRow("rows %d and %d exchanged", row, row + 1) << row << "exchange";
    }
    void checkFindsAChangeInAnyRow() {
        QFETCH(int, row);
        QFETCH(QString, change);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Hundred.ldg"));
        LedgerWindow* w = freshMainWindow();
        for (int r = 1; r <= 100; ++r)
            w->Cash->addRow({"4/1/2024", QStringLiteral("Row %1").arg(r), QString::number(1000 + r), "6100",
                             QStringLiteral("%1.00").arg(r), "", "Bank"});
        saveAs(w, path);
        QCOMPARE(tableRows(path, QStringLiteral("Cash")).size(), 100);
        QCOMPARE(storage::checkFile(*w->ledger).state, storage::FileCheck::State::AsLastSaved);

        const QString at = rowidOf("Cash", row);
        QStringList doing, undoing;
        if (change == u"text") {
            doing = {QStringLiteral("update Cash set Description = 'Row x' where rowid = ") + at};
            undoing = {QStringLiteral("update Cash set Description = 'Row %1' where rowid = ").arg(row) + at};
        } else if (change == u"amount") {
            doing = {QStringLiteral("update Cash set Debit = %1.01 where rowid = ").arg(row) + at};
            undoing = {QStringLiteral("update Cash set Debit = %1.0 where rowid = ").arg(row) + at};
        } else {
            // The rows' values exchanged, each keeping the other's rowid.
            const QString next = rowidOf("Cash", row + 1);
            const QString swap = QStringLiteral("update Cash set Description = case rowid when %1 then "
                                                "'Row %4' else 'Row %3' end, Ref = case rowid when %1 then "
                                                "'%6' else '%5' end, Debit = case rowid when %1 then %4.0 "
                                                "else %3.0 end where rowid in (%1, %2)");
            doing = {swap.arg(at, next).arg(row).arg(row + 1).arg(1000 + row).arg(1001 + row)};
            undoing = {swap.arg(at, next).arg(row + 1).arg(row).arg(1001 + row).arg(1000 + row)};
        }
        execOn(path, doing);
        storage::FileCheck check = storage::checkFile(*w->ledger);
        QCOMPARE(check.state, storage::FileCheck::State::ChangedElsewhere);
        QCOMPARE(check.why,
                 QStringLiteral("its Cash table holds rows other than those it was last saved with"));
        execOn(path, undoing);
        check = storage::checkFile(*w->ledger);
        QVERIFY2(check.state == storage::FileCheck::State::AsLastSaved, qPrintable(check.why));
    }
};

KESTOL_TEST(FileCheckTest)
#include "FileCheckTest.moc"
