/*
 * Keeps one tab-separated line per book in a text file in the preferences folder, saying how far a
 * year-end close got, and turns such a line back into a notice for the user. Keeping and
 * forgetting a note both rewrite the file from the lines of the other books; looking one up takes
 * the first line whose key matches. All three build the key with keyOf, so notes match only while
 * its result for a book stays the same.
 */
#include "ledger/UnfinishedClose.h"

#include "app/App.h"
#include "app/TextFile.h"
#include "storage/FileFacts.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString notesFile() {
    return App::prefsFolder() + QStringLiteral("/Unfinished Closes.txt");
}

// A book's path as the notes keep it, the same for every spelling of it.
QString keyOf(const QString& book) {
    // canonicalFilePath resolves links and dot segments but is empty for a file that does not
    // exist; the absolute path stands in then.
    const QFileInfo info(book);
    const QString canonical = info.canonicalFilePath();
    return QDir::toNativeSeparators(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

QString stepWord(UnfinishedClose::Step step) {
    switch (step) {
    case UnfinishedClose::Step::None:
        return QString();
    case UnfinishedClose::Step::Begun:
        return QStringLiteral("begun");
    case UnfinishedClose::Step::Written:
        return QStringLiteral("written");
    }
    return QString();
}

// The empty word that stepWord gives for None, a missing field and an unknown word all read back
// as None.
UnfinishedClose::Step stepOf(const QString& word) {
    if (word == u"written") return UnfinishedClose::Step::Written;
    if (word == u"begun") return UnfinishedClose::Step::Begun;
    return UnfinishedClose::Step::None;
}

// Every note but that of `book`.
QStringList othersThan(const QString& key) {
    QStringList kept;
    if (!QFileInfo::exists(notesFile())) return kept;
    const TextFileRead read = readTextLines(notesFile());
    for (const QString& line : read.lines)
        if (!line.isEmpty() && line.section(u'\t', 0, 0) != key) kept.append(line);
    return kept;
}

QString writeNotes(const QStringList& lines) {
    // When the last note goes, the file goes too; an already absent file counts as success, which
    // is the empty string.
    if (lines.isEmpty()) {
        if (QFileInfo::exists(notesFile()) && !QFile::remove(notesFile()))
            return QStringLiteral("the file \"%1\" could not be removed")
                .arg(QDir::toNativeSeparators(notesFile()));
        return QString();
    }
    QDir().mkpath(App::prefsFolder());
    return writeTextLines(notesFile(), lines);
}

QString shown(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

} // namespace

QString UnfinishedClose::keep() const {
    const QString key = keyOf(book);
    QStringList lines = othersThan(key);
    // The order is fixed, since of() reads by position: 0 key, 1 new-year path, 2 its step, 3
    // prior-year path, 4 its step.
    lines.append(QStringList{key, QDir::toNativeSeparators(newYear), stepWord(newYearStep),
                             QDir::toNativeSeparators(priorYear), stepWord(priorYearStep)}
                     .join(u'\t'));
    return writeNotes(lines);
}

std::optional<UnfinishedClose> UnfinishedClose::of(const QString& book) {
    if (book.isEmpty() || !QFileInfo::exists(notesFile())) return std::nullopt;
    const QString key = keyOf(book);
    for (const QString& line : readTextLines(notesFile()).lines) {
        if (line.section(u'\t', 0, 0) != key) continue;
        UnfinishedClose note;
        // The caller's own spelling is kept here, not the key, so the headline names the book as
        // it was opened.
        note.book = book;
        note.newYear = QDir::fromNativeSeparators(line.section(u'\t', 1, 1));
        note.newYearStep = stepOf(line.section(u'\t', 2, 2));
        note.priorYear = QDir::fromNativeSeparators(line.section(u'\t', 3, 3));
        note.priorYearStep = stepOf(line.section(u'\t', 4, 4));
        return note;
    }
    return std::nullopt;
}

void UnfinishedClose::forget(const QString& book) {
    if (!QFileInfo::exists(notesFile())) return;
    writeNotes(othersThan(keyOf(book)));
}

QString UnfinishedClose::headline() const {
    return QStringLiteral("The year-end close of \"%1\" was not finished.").arg(bookfile::displayName(book));
}

QString UnfinishedClose::account() const {
    // What each year's file holds, as far as the note and the folder tell.
    auto said = [](const QString& which, const QString& path, Step step) {
        if (step == Step::Written)
            return QStringLiteral("The %1 book was saved as %2.").arg(which, shown(path));
        // Begun with no file at the path falls through to "was not saved".
        if (step == Step::Begun && QFileInfo::exists(path))
            return QStringLiteral(
                       "The %1 book was being saved as %2 when the program stopped; open that file "
                       "to see whether it holds the %1 book.")
                .arg(which, shown(path));
        return QStringLiteral("The %1 book was not saved.").arg(which);
    };
    QString text = said(QStringLiteral("new-year"), newYear, newYearStep);
    // The prior-year book is mentioned only after a written new-year book: Begun and None give one
    // sentence, Written gives two.
    if (newYearStep == Step::Written)
        text += u' ' + said(QStringLiteral("prior-year"), priorYear, priorYearStep);
    text += QStringLiteral(" This book is as it was before the close. To finish, close the year again with "
                           "Ledger > Year End... and save both books");
    // A file at the new-year path is named for overwriting only if this close had at least begun
    // it; with None it goes unmentioned.
    if (newYearStep != Step::None && QFileInfo::exists(newYear))
        text += QStringLiteral(", the new-year book over %1").arg(shown(newYear));
    return text + u'.';
}
