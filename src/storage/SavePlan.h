#pragma once

#include "storage/FileCheck.h"

#include <QString>
#include <optional>

// What a save will do and why, worked out in one place from what is known of the book and
// of its file. Before a save the program checks, in this order: a row the file cannot
// hold; whether another copy of the program is the book's writer (then the save goes to
// another file, with a word why); a file an earlier failure left in doubt, read through
// against the book (Replace, Save As or Cancel); a file another program changed since the
// book last saw it (Save As or Cancel, or nothing at all while that program holds it
// locked); the file to save into, chosen for Save As and for a book without one; that
// file being read-only or another copy's; and, once more, a change by another program
// where the chosen file is the one the book was read from. Each answer leads to one next
// step; the window learns the facts the plan asks for, asks the questions it names and
// writes as it says.
namespace storage {

// The user's answer about a file left in doubt.
enum class DoubtAnswer { Replace, SaveAs, Cancel };

// What stands in the way of writing the file a save goes into.
struct SaveTarget {
    QString path;
    // It is the file the book was read from.
    bool booksFile = false;
    bool readOnly = false;
    // Why it may not be written (another copy of the program has it); empty if it may.
    QString refusal;
};

// What is known when a save is asked for. The facts that cost a read of the file, or a
// question to the user, stay unset until the plan asks for them.
struct SaveFacts {
    // A row the file cannot hold, in the user's words; empty when there is none.
    QString unsavableRow;
    // The user asked for another file (Save As).
    bool saveAs = false;
    // Another copy of the program holds the book: this one only reads it.
    bool readOnlyCopy = false;
    // The user's answer to the word why such a copy's Save goes to another file: choose
    // that file (true) or Cancel (false). Asked once a save, however often a file is
    // chosen.
    std::optional<bool> goElsewhere;
    // The book has a file and it is there.
    bool hasFile = false;
    // What an earlier failure left the book's file in ("is damaged (...)"); empty when
    // nothing.
    QString doubt;
    // That file read through against the book, once asked for.
    std::optional<FileCheck> doubtCheck;
    std::optional<DoubtAnswer> doubtAnswer;
    // Whether the file the book was read from changed since the book last saw it, and
    // whether another program holds it locked so that nothing of it can be read.
    std::optional<bool> changedElsewhere;
    bool changeUnread = false;
    // Why nothing of that file (or of the chosen one below) could be read where a file
    // beside it was refused as the library went to open it (Database::refusedBeside);
    // empty where another program holds it locked.
    QString unreadWhy;
    // The user's answer about such a file: Save As (true) or Cancel (false).
    std::optional<bool> saveAsForChange;
    // The file chosen to save into (empty: the choice was cancelled), once asked for.
    std::optional<QString> chosen;
    // What was found of the file the save goes into, once looked at.
    std::optional<SaveTarget> target;
    // Whether the chosen file changed since the book last saw it (asked only where it is
    // the book's own file), and the user's answer: choose again (the window then forgets
    // the choice) or Cancel (false).
    std::optional<bool> chosenChanged;
    bool chosenUnread = false;
    std::optional<bool> saveAsForChosen;
    // The book's file is under another key than its password's made the present way.
    bool keyStale = false;
};

struct SavePlan {
    enum class Step {
        Refuse,               // not saved, for `why`; nothing was written
        Stop,                 // the user cancelled: nothing to say
        TellGoesElsewhere,    // say why Save goes to another file (SaveFacts::goElsewhere)
        CheckDoubtedFile,     // read the doubted file through (SaveFacts::doubtCheck)
        AskReplaceDoubted,    // ask about it (SaveFacts::doubtAnswer)
        CheckChanged,         // has another program changed the book's file?
        AskSaveAsForChanged,  // it has: Save As or Cancel (SaveFacts::saveAsForChange)
        ChooseFile,           // the file to save into (SaveFacts::chosen)
        LookAtTarget,         // what stands in the way of writing `target` (SaveFacts::target)
        CheckChosen,          // the chosen file is the book's own: has it changed?
        AskSaveAsForChosen,   // it has: choose again, or Cancel (SaveFacts::saveAsForChosen)
        Write,                // write `target`, as `whole` says
    };
    Step step = Step::Refuse;
    QString why;
    QString target;
    // The whole book into a new file that takes the target's place (a new file, a file
    // written under its password's present key, or a doubted file replaced); otherwise a
    // save into the file, which may still find it better to write the whole anew.
    bool whole = false;
    // The save goes into the book's own file, where what a save ended half way left
    // beside it is cleared first.
    bool intoBooksFile = false;
};

// The next step of the save, from what is known so far. `bookFile` is the file the book's
// window keeps (empty for a book without one).
SavePlan planSave(const SaveFacts& facts, const QString& bookFile);

} // namespace storage
