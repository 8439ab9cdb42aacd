#pragma once

#include <QString>
#include <optional>

// The year-end close of a book, noted in the preferences folder while it writes its two
// files, so that a close ended half way (the program stopped between its steps) is told
// at the next opening of the book: which file was written, which was not, and how to
// finish. Each close that ends as it should, or that told the user why it stopped,
// forgets its note.
struct UnfinishedClose {
    // How far the writing of one year's book went.
    enum class Step { None, Begun, Written };
    QString book;
    QString newYear;
    Step newYearStep = Step::None;
    QString priorYear;
    Step priorYearStep = Step::None;

    // The note of the close of `book` as it stands now, replacing any earlier one;
    // empty when it was kept, else why not (the close goes on without it).
    QString keep() const;
    // The note of a close of `book` that did not end, if there is one.
    static std::optional<UnfinishedClose> of(const QString& book);
    static void forget(const QString& book);
    // The notice's two lines: what did not end, and what was written, what not and how
    // to finish.
    QString headline() const;
    QString account() const;
};
