#pragma once

#include <QString>
#include <QStringList>

class Database;
class LedgerWindow;

// Shared steps of the company-file tests.
namespace storagetest {

// File > Save As into `path`.
void saveAs(LedgerWindow* w, const QString& path);

// Answers the next message box with OK and keeps its text.
void answerMessageBox(QString* text);

// Sets the password through the set-password dialog, as Ledger > Security... does.
// Returns the message that follows OK. A change `refused` leaves the dialog up, which is
// then cancelled.
QString setPassword(const QString& entry, const QString& verify, bool refused = false);

// Fills every list and property that the company file holds.
void fillBook(LedgerWindow* w);

// A main window made afresh with every list and property filled, saved as `path`.
LedgerWindow* filledBookSavedAs(const QString& path);

// Every list and property that the company file holds, as lines of text.
QStringList snapshot(LedgerWindow* w);

QByteArray fileBytes(const QString& path);

// The rows of one table of a company file, each row's values joined by "|".
QStringList tableRows(const QString& path, const QString& table, const QByteArray& key = {});
QStringList tableNamesOf(const QString& path);
int columnCountOf(const QString& path, const QString& table);

// The first page (from 1) of a table's tree in a plain company file; 0 without the table.
qint64 rootPageOf(const QString& path, const QString& table);
// Writes `bytes` over the start of page `page` (from 1) of the file, as a disk that loses
// a page does; false when it could not.
bool overwritePage(const QString& path, qint64 page, const QByteArray& bytes);

// A scratch file at `path` as a writing of the program killed half way leaves it: the
// file `bytes` (a book), with the program's mark for its name.
void leaveScratch(const QString& path, const QByteArray& bytes);

// Runs statements on a company file through a connection of the test's own.
void execOn(const QString& path, const QStringList& statements, bool create = false);
// A copy of the book at `from` made at `to` in a file whose texts are stored as UTF-16,
// as another program may make one; `to`.
QString utf16Copy(const QString& from, const QString& to);

// Whether the file opens with `key` (none for a plain file) and its schema reads.
bool readableWith(const QString& path, const QByteArray& key);
// A head as the program writes it, with the given parameters and a fixed salt; scheme 1
// is the first one, whose files have pages of 1,024 bytes.
QByteArray headWith(int passes, int memoryPower, int lanes, int scheme = 3);
// The raw key the head's Argon2id makes of `passphrase`, worked out through the library
// itself.
QByteArray argon2Key(const QByteArray& passphrase, const QByteArray& head);
QByteArray headOf(const QString& path);
// The size of the file's pages, as the library reads them with `key`; the file's size
// is a whole number of them.
int pageBytes(const QString& path, const QByteArray& key);
// Encrypts a plain book as earlier versions did, with SQLCipher's own derivation of the
// passphrase `key` (the built-in key, or a password's folded text) and the salt SQLCipher
// chose, in pages of `pageBytes` (0 for the library's own).
void encryptAsEarlierVersions(const QString& path, const QByteArray& key, int pageBytes = 0);
void encryptWithFormerKey(const QString& path);
// Protects a plain book with `password` as earlier versions did: "earlier" with its
// folded text as SQLCipher's passphrase, "former" with the built-in key and the
// password's verifier, "first head" with the Argon2id key of a head of the first scheme,
// whose pages are SQLCipher's own, "second head" with that of the second scheme, whose
// pages are of 4,096 bytes.
void protectAsEarlierVersions(const QString& path, const QString& how, const QString& password);

} // namespace storagetest
