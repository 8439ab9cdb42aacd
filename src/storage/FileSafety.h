#pragma once

#include <QString>
#include <functional>
#include <sys/types.h>

// What every file the program writes for the user goes through, a book or any other:
// who may read the new file, and which names are not written through.
//
// A file is replaced by writing a new file beside it and renaming that over it. The new
// file is made readable by its owner only before anything is written into it, and takes
// the mode of the file it replaces only as it takes its name, so a book made private
// stays private through every save, Save As, password change, close and export. A new
// name takes the mode a new document takes on this desktop: read and write for everyone,
// less the user's umask.
//
// In a folder that other users may write (a shared folder, /tmp), another user can put a
// symbolic link where the program is about to write (an export's "Ledger.csv" leading to
// one of this user's files): such names are refused. The files SQLite keeps beside a
// book are judged apart (storage/CompanionFiles.h).
namespace filesafety {

// Makes `path` a new, empty file that only its owner may read or write. Fails when the
// name is taken already, by a file or by a link (which is never followed).
bool createPrivate(const QString& path, QString* error);

// Gives the new file (open as `fd`, or at `path`, which must be a file of this user's
// and no link) the mode of the file at `target` that it is about to replace, and its
// group where this user may give it; a group it cannot have takes no group permission,
// so nobody reads it who could not read the old file. For a `target` that does not
// exist, the mode a new document takes (0666 less the umask).
bool giveModeOf(int fd, const QString& target, QString* error);
bool giveModeOf(const QString& path, const QString& target, QString* error);

// Why nothing may be written through the name `path`: some part of it (the name itself
// or a folder on the way, each link of a chain) is a symbolic link owned by another user
// in a folder that users other than its owner may write. Empty when the name may be
// written.
QString linkRefusal(const QString& path);

// Which owners are this program's own: its user and the superuser, unless a test puts
// another rule in place; an empty rule restores that one.
using OwnerRule = std::function<bool(uid_t owner)>;
void setOwnerRule(OwnerRule rule);
// Whether a file of `owner` counts as this program's own under that rule.
bool ownedByProgramsUser(uid_t owner);
// Whether a file of `owner` is the process's effective user's own (the superuser's only
// for the superuser), and counts as the program's own under the rule above.
bool ownedByEffectiveUser(uid_t owner);

} // namespace filesafety
