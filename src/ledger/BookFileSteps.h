#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace booklock {
class BookLock;
}

// What the opening and the saving of a book share in the main window: the progress window
// a long step shows, the stop it heeds, and the questions both ask.
namespace filesteps {

// A book of more rows than this is read or checked under a progress window that counts them.
inline constexpr int ProgressThreshold = 15000;
// A save's statements each take a few dozen steps of the library's machine, one of which
// may call a function that takes seconds: they are looked at every few steps.
inline constexpr int SaveStepsBetweenLooks = 16;

// The book just opened or saved is the one the file dialogs start beside, also after a
// restart.
void keepLastBook(const QString& path);

// A warning with one answer that goes on (`go`, its button named `goName`) and Cancel,
// which is the default and which Escape and the close box give: what it asks about can
// lose work.
bool askGoOrCancel(const QString& objectName, const QString& text, const QString& informative,
                   const QString& go, const QString& goName);

// The window's title for the book at `path` held by `lock`: its name, marked read-only
// where this copy cannot save into its file (another copy writes it, or this user may
// only read it).
QString bookTitle(const QString& path, const std::shared_ptr<booklock::BookLock>& lock);
// The name a save's file chooser proposes for a book whose window is titled `title`.
QString suggestedName(const QString& title);

// Whether the user stopped the opening or save under way (ui/StopGate).
bool openingStopped();

// What every statement of the opening of `path` runs every few thousand of its steps:
// the event loop's turn, so that the stops of ui/StopGate are heard within a tenth of a
// second, and once the opening has run for a moment its progress window, so that a long
// step of any kind (the check of the file, a query of the reading) can be cancelled.
// A save's statements run the same, its progress window saying so (`doing`).
std::function<void()> openingTurn(const QString& path, const QString& doing = QStringLiteral("Opening"));

} // namespace filesteps
