#pragma once

#include <QByteArray>
#include <QString>

// A finished new file put in the company file's place. Every step that writes a book whole
// (Save As, a save written whole, the password change, the year-end close) writes it
// beside the target first and then hands it here, so that the target is only ever the old
// file or the new one, and no journal of the old one is played into the new.
namespace bookfile {

// Puts `from` in the place of `to` in one step (the old `to`, if any, goes).
bool replaceFile(const QString& from, const QString& to, QString* error);
// Whether the company file `path` may be replaced: a rollback journal beside it would be
// played into whatever file takes its name at the next opening (pages of the old book
// in the new one, under a password pages of another key). A hot journal is rolled back
// first, through a connection keyed with `key`; one that no transaction holds is then
// removed. False with the reason when the journal stays (it cannot be rolled back, or
// another program is inside a transaction on the file).
bool journalSettled(const QString& path, const QByteArray& key, QString* error);

} // namespace bookfile
