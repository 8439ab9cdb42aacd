#pragma once

// Whether an opening, a save or an encryption of a book is under way: the windows hold it
// around each of them and ask it before they start another. It stands apart from the steps
// on the file, for the windows that ask it need nothing else of them.
namespace bookfile {

// Held while a book is opened, saved or encrypted. The long loops yield to the event
// loop with user input held back; this also keeps a second opening or save from
// starting inside one that is running.
class BusyScope {
  public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    static bool active();
};

} // namespace bookfile
