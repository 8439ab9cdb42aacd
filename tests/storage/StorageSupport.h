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

} // namespace storagetest
