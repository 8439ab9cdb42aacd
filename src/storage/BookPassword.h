#pragma once

#include <QString>
#include <memory>

class Database;
namespace booklock {
class BookLock;
}

// The book's password as the company file keeps it: the stored verifier read, and the
// change of the password, which encrypts, decrypts or keys the file anew. It stands apart
// from the writer: the change copies the file whole under the new key and never writes the
// book's rows.
namespace storage {

// The stored value of the book's Security table: its first row, empty without one.
// False when the table cannot be read (an older file without it).
bool storedSecurityValue(Database& db, QString* value);

// Encrypts the file `path` that `ledger` is connected to with the key of `password` (or
// decrypts it when `password` is empty), storing the verifier of `password` in the same
// step; `ledger` is connected to the changed file afterwards, or left closed when it
// cannot be connected now. False with the reason when the file could not be changed; it
// is then as it was. `lock`, when given, receives the book's lock (booklock::take), taken
// on the new file before it takes the book's name: the caller's lock holds the old file
// only.
bool protectBook(Database& ledger, const QString& path, const QString& password, QString* error,
                 std::shared_ptr<booklock::BookLock>* lock = nullptr);

} // namespace storage
