// The window half of saving and protecting a book: it follows the save's plan
// (storage/SavePlan), asks what the plan says to ask and shows what was done. The
// writing itself is storage's.

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/PlainText.h"
#include "app/Platform.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/BookFileSteps.h"
#include "ledger/BookOpening.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "ledger/PendingWindows.h"
#include "ledger/WindowSettings.h"
#include "storage/BookFile.h"
#include "storage/BookLock.h"
#include "storage/BookPassword.h"
#include "storage/BookWriter.h"
#include "storage/FileReplace.h"
#include "storage/BusyScope.h"
#include "storage/Database.h"
#include "storage/FailureTexts.h"
#include "storage/FileCheck.h"
#include "storage/FileFacts.h"
#include "storage/SavePlan.h"
#include "storage/ScratchFiles.h"
#include "storage/Security.h"
#include "ui/StopGate.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <climits>
#include <memory>

using namespace bookfile;
using namespace filesteps;

namespace {

// The file was changed by another program: Save As (true) or Cancel (false).
bool askSaveAsForChangedFile(const QString& name) {
    return askGoOrCancel(QStringLiteral("FileChanged"),
                         QStringLiteral("\"%1\" was changed by another program since it was opened or last "
                                        "saved here. Saving now would overwrite those changes.")
                             .arg(name),
                         QStringLiteral("Save this book under another name, or cancel the save."),
                         QStringLiteral("Save As..."), QStringLiteral("SaveAsButton"));
}

// The check of the book's file against the book, every row of it read: a long book's
// under the progress window, as the opening is.
storage::FileCheck checkBookFile(Database& db, const QString& path) {
    qint64 total = 0;
    for (const qint64 rows : db.contents().rows)
        total += rows;
    Progress* progress = nullptr;
    if (total > ProgressThreshold) {
        progress = Progress::instance();
        progress->StaticText1->setText(QStringLiteral("Checking ") + displayName(path) +
                                       QStringLiteral(" against this book."));
        progress->StaticText2->setText(processingText(qsizetype(total)));
        progress->ProgressBar1->setMaximum(int(std::min<qint64>(total, INT_MAX)));
        progress->ProgressBar1->setValue(0);
        // Shown as the opening's is: the check holds user input back itself.
        progress->show();
        progress->raise();
        progress->refreshNow();
    }
    qint64 read = 0;
    const storage::FileCheck check = storage::checkFile(db, [&](qint64 rows) {
        if (!progress) return;
        read += rows;
        progress->ProgressBar1->setValue(int(std::min<qint64>(read, progress->ProgressBar1->maximum())));
        if (turnDue()) yieldNow();
    });
    if (progress) Progress::closeIfOpen();
    return check;
}

// The book's file was left in doubt by a step that failed and is still not as it was last
// saved: replacing it with this book whole loses whatever it holds that the book does not.
using storage::DoubtAnswer;
DoubtAnswer askReplaceDoubted(const QString& name, const QString& doubt, const storage::FileCheck& check) {
    QString now;
    switch (check.state) {
    case storage::FileCheck::State::ChangedElsewhere:
        now = QStringLiteral("It holds rows that this book does not have (%1): another program may have "
                             "written them, and replacing the file loses them.")
                  .arg(check.why);
        break;
    case storage::FileCheck::State::Damaged:
        now = QStringLiteral("It is damaged (%1): replacing the file loses whatever it still holds that this "
                             "book does not.")
                  .arg(check.why);
        break;
    default:
        now = QStringLiteral("It could not be checked now (%1): replacing the file loses whatever it holds "
                             "that this book does not, such as rows another program wrote since.")
                  .arg(check.why);
        break;
    }
    PlainMessageBox box(
        QMessageBox::Warning, QString(),
        QStringLiteral("After a step on it failed, the file of \"%1\" %2. %3").arg(name, doubt, now),
        QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("ReplaceDoubted"));
    box.setInformativeText(QStringLiteral("Replace the file with this book, save this book under another "
                                          "name, or cancel the save."));
    QPushButton* replace = box.addButton(QStringLiteral("Replace"), QMessageBox::DestructiveRole);
    replace->setObjectName(QStringLiteral("ReplaceButton"));
    QPushButton* saveAs = box.addButton(QStringLiteral("Save As..."), QMessageBox::AcceptRole);
    saveAs->setObjectName(QStringLiteral("SaveAsButton"));
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == replace) return DoubtAnswer::Replace;
    if (box.clickedButton() == saveAs) return DoubtAnswer::SaveAs;
    return DoubtAnswer::Cancel;
}

} // namespace

void LedgerWindow::tellNotSaved(const QString& why, bool tried, bool fileRefuses) {
    // What the user most needs after a failed save: whether anything is lost. The file
    // (when the book has one) is checked after a write that failed (`tried`), and the work
    // is still here to be saved again.
    QString text = QStringLiteral("The book was not saved. ") + why;
    if (!text.endsWith(u'.')) text += u'.';
    QString after = fileAfterFailure(tried);
    // A rule the file itself holds (a constraint another program gave it) refuses the
    // rows: a save into it fails again however often it is tried, a new file does not.
    if (fileRefuses && fileDoubt.isEmpty())
        after = QStringLiteral("The file \"%1\" still holds the book as it was last saved, but a rule of "
                               "the file's own refuses these rows, so a save into it would fail again. Your "
                               "work is still in this window: keep it with Save As, in another file.")
                    .arg(QFileInfo(Document).fileName());
    messageBox(text + QStringLiteral("\n\n") + after);
}

storage::FileCheck LedgerWindow::checkDoubtedFile() {
    if (!ledger || !ledger->isOpen() || !sameFile(ledger->path(), Document)) {
        // The failure cost the connection: a new one is held against what the old one
        // noted of the file.
        auto fresh = std::make_unique<Database>();
        if (connectBook(*fresh, Document, password) == Access::Readable) {
            if (ledger && sameFile(ledger->path(), Document)) fresh->setContents(ledger->contents());
            ledger = std::move(fresh);
        }
    }
    storage::FileCheck check;
    if (ledger && ledger->isOpen() && sameFile(ledger->path(), Document))
        check = checkBookFile(*ledger, Document);
    else
        check.why = QStringLiteral("the program's connection to it was lost");
    if (check.state == storage::FileCheck::State::AsLastSaved) fileDoubt.clear();
    return check;
}

// Whether another program wrote the file `path` since this book was opened or last saved
// there, as far as the book's connection to it can tell; `unread` when another program
// holds it locked, so that nothing of it can be known.
bool LedgerWindow::changedElsewhere(const QString& path, bool* unread) {
    *unread = false;
    if (!ledger || !ledger->isOpen() || !sameFile(ledger->path(), path) || !ledger->fileChanged()) return false;
    *unread = ledger->fileUnread();
    return true;
}

storage::SaveTarget LedgerWindow::saveTarget(const QString& path) {
    storage::SaveTarget t;
    t.path = path;
    t.booksFile = ledger && ledger->isOpen() && sameFile(ledger->path(), path);
    // A file the user made read-only is not written into, as the opening would not open
    // it for writing: the permissions say so even where the system would let the
    // administrator write.
    const QFileInfo info(path);
    t.readOnly = info.exists() && (!(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable());
    // A file another copy of the program has open is that copy's to write.
    t.refusal = booklock::writeRefusal(path);
    return t;
}

void LedgerWindow::SaveFile(const QString& name, bool saveAs) {
    if (BusyScope::active()) return;
    BusyScope busy;
    const auto finish = qScopeGuard([this] {
        update();
        unsetCursor();
    });
    using Step = storage::SavePlan::Step;
    storage::SaveFacts facts;
    facts.unsavableRow = storage::undatedRow(book());
    facts.saveAs = saveAs;
    facts.readOnlyCopy = readOnlyBook();
    facts.hasFile = !Document.isEmpty() && QFileInfo::exists(Document);
    facts.doubt = fileDoubt;
    // A book still under another key (the former built-in one, a key of an earlier
    // version's derivation, or none for an older book that kept its password in clear) is
    // written whole under its password's key, made the present way.
    if (ledger && ledger->isOpen())
        facts.keyStale = ledger->key() != security::passwordKey(password).bytes() || !ledger->keyCurrent();
    for (;;) {
        const storage::SavePlan plan = storage::planSave(facts, Document);
        switch (plan.step) {
        case Step::Refuse:
            tellNotSaved(plan.why, false);
            return;
        case Step::Stop:
            return;
        case Step::CheckDoubtedFile:
            facts.doubtCheck = checkDoubtedFile();
            break;
        case Step::AskReplaceDoubted:
            facts.doubtAnswer = askReplaceDoubted(displayName(Document), fileDoubt, *facts.doubtCheck);
            break;
        case Step::CheckChanged:
            facts.changedElsewhere = changedElsewhere(plan.target, &facts.changeUnread);
            facts.unreadWhy = ledger ? ledger->refusedBeside() : QString();
            break;
        case Step::AskSaveAsForChanged:
            facts.saveAsForChange = askSaveAsForChangedFile(displayName(plan.target));
            break;
        case Step::TellGoesElsewhere:
            facts.goElsewhere = tellSaveGoesElsewhere(plan.target);
            break;
        case Step::ChooseFile:
            facts.chosen = Platform::chooseSaveFileWithSuffix(
                this, QStringLiteral("kestolDoc"), suggestedName(name), FileTypeGroup1::documentSuffix());
            break;
        case Step::LookAtTarget:
            facts.target = saveTarget(plan.target);
            break;
        case Step::CheckChosen:
            facts.chosenChanged = changedElsewhere(plan.target, &facts.chosenUnread);
            facts.unreadWhy = ledger ? ledger->refusedBeside() : QString();
            break;
        case Step::AskSaveAsForChosen:
            if (askSaveAsForChangedFile(displayName(plan.target))) {
                // Another file is chosen, and looked at afresh.
                facts.chosen.reset();
                facts.target.reset();
                facts.chosenChanged.reset();
            } else {
                facts.saveAsForChosen = false;
            }
            break;
        case Step::Write:
            // What a save, Save As or year-end close that was ended half way left beside
            // the file goes before this one writes.
            if (plan.intoBooksFile)
                removeLeftovers(plan.target, security::passwordKey(password),
                                ledger && ledger->isOpen() ? ledger->keySpec() : QByteArray());
            writeSave(plan);
            return;
        }
    }
}

// Another copy of the program (or another program) holds the book: Save keeps this copy's
// work in another file. The user is told who holds it and why, and goes on to choose that
// file (true) or cancels the save (false).
bool LedgerWindow::tellSaveGoesElsewhere(const QString& path) {
    booklock::Holder holder;
    const QString why =
        booklock::heldElsewhere(path, &holder)
            ? booklock::inUseText(path, holder) + QStringLiteral(" It is open read-only here, so this copy "
                                                                 "cannot save into it.")
            : QStringLiteral(
                  "\"%1\" is open read-only here: another copy of the program, or another program, "
                  "held it when it was opened here, so this copy cannot save into it.")
                  .arg(QFileInfo(path).fileName());
    return askGoOrCancel(
        QStringLiteral("ReadOnlySave"), why,
        QStringLiteral("Keep your changes in another file with Save As, or cancel the save."),
        QStringLiteral("Save As..."), QStringLiteral("SaveAsButton"));
}

void LedgerWindow::writeSave(const storage::SavePlan& plan) {
    const QString& target = plan.target;
    // Every statement of the save can be stopped, as those of an opening (ui/StopGate): a
    // check or an indexed expression of the file's that takes seconds a row shows the
    // progress window and its Cancel. A stopped save is undone, and the book stays to
    // be saved.
    StopGate gate;
    const std::function<void()> turn = openingTurn(target, QStringLiteral("Saving"));
    Database::watchNewConnections(&gate.stopRequest(), turn, SaveStepsBetweenLooks);
    if (ledger) ledger->watchStatements(&gate.stopRequest(), turn, SaveStepsBetweenLooks);
    // Before anything is said: the check of the file after a failure is not stopped.
    auto unwatch = [this] {
        Database::watchNewConnections(nullptr);
        if (ledger) ledger->watchStatements(nullptr);
        OpenProgress::closeIfOpen();
    };
    const auto unwatchAtEnd = qScopeGuard(unwatch);
    auto failed = [&](const QString& why, bool fileRefuses = false) {
        const bool stopped = gate.stopped();
        unwatch();
        tellNotSaved(stopped ? QStringLiteral("The save was stopped.") : why, true, !stopped && fileRefuses);
    };

    // A save that would write most of a large file anew (its journals sorted) writes the
    // whole book into a new file that takes the file's place: each page is written once,
    // not first copied into the file's journal as a save into it copies every page it
    // changes. The file is held against other writers meanwhile, and checked once held.
    bool anew = false;
    if (!plan.whole && ledger && sameFile(ledger->path(), target) && storage::betterWrittenAnew(*ledger, book()) &&
        ledger->begin()) {
        anew = !ledger->fileChanged();
        // Saved into the file instead, which tells of whatever changed it.
        if (!anew) ledger->rollback();
    }

    QString error;
    if (plan.whole || anew) {
        // A failed save of this book may have left its journal beside the file about to
        // be replaced: rolled back through the book's own connection, under its own key.
        if (!anew && ledger && ledger->isOpen() && sameFile(ledger->path(), target))
            ledger->settleAfterFailedWrite(false);
        security::SecretBytes fileKey;
        Database::Contents written;
        // The book's lock is taken on the new file before it takes its name: no other copy
        // of the program takes the book in between.
        std::shared_ptr<booklock::BookLock> lock;
        // The file written anew keeps the key of the one it replaces, derived once.
        // The journals the book's file holds as they are go from it into the new file.
        // Not from a file in doubt after a failed save, nor from one the book has none of.
        Database* const source =
            ledger && ledger->isOpen() && !Document.isEmpty() && fileDoubt.isEmpty() ? ledger.get() : nullptr;
        const bool saved =
            storage::writeBookFile(book(), target, changeWindowSettings(), password, &error, &fileKey,
                                   &written, anew ? ledger->keySpec() : QByteArray(), &lock, source);
        if (anew) ledger->rollback();
        if (!saved) {
            failed(error);
            return;
        }
        attachFile(target, fileKey);
        ledger->setContents(std::move(written));
    } else {
        // A connection SQLite could open only for reading (the file could not be opened
        // for writing when it connected) is made again.
        if (!ledger->isOpen() || QFileInfo(ledger->path()) != QFileInfo(target) || !ledger->writable()) {
            ledger = std::make_unique<Database>();
            connectBook(*ledger, target, password);
        }
        if (gate.stopped()) {
            failed(QString());
            return;
        }
        if (!ledger->isOpen() || !ledger->readable()) {
            tellNotSaved(ledger->lastError().isEmpty() ? QStringLiteral("Not connected.") : ledger->lastError(),
                         false);
            return;
        }
        if (!storage::writeBook(*ledger, book(), changeWindowSettings(), password, &error)) {
            failed(error, ledger->refusedByConstraint());
            return;
        }
    }

    setChanged(false);
    chartWindow().close();
    Progress::closeIfOpen();
}

QString LedgerWindow::fileAfterFailure(bool tried) {
    if (Document.isEmpty() || !QFileInfo::exists(Document))
        return QStringLiteral("Your work is still in this window: save it again once the problem is mended, "
                              "or save it somewhere else.");
    const QString name = QFileInfo(Document).fileName();
    if (tried) {
        storage::FileCheck check;
        if (ledger && ledger->isOpen() && sameFile(ledger->path(), Document))
            check = checkBookFile(*ledger, Document);
        else
            check.why = QStringLiteral("the program's connection to it was lost");
        switch (check.state) {
        case storage::FileCheck::State::AsLastSaved:
            fileDoubt.clear();
            break;
        case storage::FileCheck::State::Damaged:
            fileDoubt = QStringLiteral("is damaged (%1)").arg(check.why);
            break;
        case storage::FileCheck::State::ChangedElsewhere:
            fileDoubt = QStringLiteral("was changed by another program (%1)").arg(check.why);
            break;
        case storage::FileCheck::State::Unchecked:
            fileDoubt = QStringLiteral("could not be checked (%1)").arg(check.why);
            break;
        }
        if (!fileDoubt.isEmpty()) setChanged(true);
    }
    if (!fileDoubt.isEmpty())
        return QStringLiteral("The file \"%1\" %2, so it may no longer hold the book as it was last saved. "
                              "Your work is only in this window: keep it with Save As, in another file, "
                              "before you close the book.")
            .arg(name, fileDoubt);
    return QStringLiteral("The file \"%1\" still holds the book as it was last saved, and your work is still "
                          "in this window: save it again once the problem is mended, or save it somewhere "
                          "else with Save As.")
        .arg(name);
}

void LedgerWindow::attachFile(const QString& path, const QByteArray& fileKey) {
    fileDoubt.clear();
    // The file just written is new: this copy holds it from now on, by the lock the save
    // took on it before it took its name. Should another copy hold it all the same, that
    // copy read this book's save, and alone writes it from there.
    booklock::Holder holder;
    const std::shared_ptr<booklock::BookLock> before = std::move(bookLock);
    bookLock = booklock::take(path, &holder);
    // Told once for the disk it lies on, not at every save there.
    if (bookLock && !bookLock->notice().isEmpty() && (!before || before->hold() != bookLock->hold()))
        messageBox(bookLock->notice());
    if (!bookLock)
        showNotice(booklock::inUseText(path, holder),
                   QStringLiteral("This book is saved, and stays open here read-only."));
    ledger = std::make_unique<Database>();
    ledger->open(path, false, security::passwordKey(password), fileKey);
    Document = path;
    setWindowTitle(bookTitle(path, bookLock));
    keepLastBook(path);
}

bool LedgerWindow::setSecurity(const QString& f, QString* error) {
    if (f.isEmpty()) return true;
    bookfile::BusyScope busy;
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!ledger || !ledger->isOpen() || QFileInfo(ledger->path()) != QFileInfo(f)) {
        ledger = std::make_unique<Database>();
        if (bookfile::connectBook(*ledger, f, password) != bookfile::Access::Readable)
            return fail(ledger->lastError().isEmpty() ? QStringLiteral("The file cannot be read.")
                                                      : ledger->lastError());
    }
    if (ledger->inTransaction()) return fail(QStringLiteral("The file is busy."));
    if (readOnlyBook()) {
        const QString why = booklock::writeRefusal(f);
        return fail(why.isEmpty() ? QStringLiteral("This book is open read-only: another copy of the program "
                                                   "had it open when it was opened here.")
                                  : why);
    }
    // The change copies the file as it is now: what another program wrote since would
    // pass for this book's own, and the next save would overwrite it without a word.
    if (ledger->fileChanged())
        return fail(storage::changedFileMessage(*ledger));

    std::shared_ptr<booklock::BookLock> lock;
    if (!storage::protectBook(*ledger, f, password, error, &lock)) {
        // The change went wrong on the way: the file is checked before anything is said of it.
        const QString file = fileAfterFailure(true);
        if (error && !fileDoubt.isEmpty()) *error += QStringLiteral("\n\n") + file;
        return false;
    }
    // The lock taken on the new file holds the book from here; the old one holds a file
    // that has gone.
    if (lock) bookLock = std::move(lock);
    // The file is a new one under another key, its rows copied in the export's own way:
    // the next save writes the book whole, never only what changed since the old file.
    book().savedFile = SavedFile();
    return true;
}
