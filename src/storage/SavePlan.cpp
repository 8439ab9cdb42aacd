#include "storage/SavePlan.h"

#include "storage/BookWriter.h"

#include <QFileInfo>

namespace storage {

namespace {
SavePlan stepOf(SavePlan::Step step, const QString& target = {}) {
    SavePlan plan;
    plan.step = step;
    plan.target = target;
    return plan;
}
SavePlan refusal(const QString& why) {
    SavePlan plan;
    plan.why = why;
    return plan;
}
} // namespace

SavePlan planSave(const SaveFacts& f, const QString& bookFile) {
    if (!f.unsavableRow.isEmpty()) return refusal(f.unsavableRow);
    // Only the copy that holds the book writes it: this one keeps its work in another file,
    // once the user has read why.
    if (f.readOnlyCopy && !f.saveAs) {
        if (!f.goElsewhere) return stepOf(SavePlan::Step::TellGoesElsewhere, bookFile);
        if (!*f.goElsewhere) return stepOf(SavePlan::Step::Stop);
    }
    bool saveAs = f.saveAs || f.readOnlyCopy;
    // A file an earlier failure left in doubt is read through again; one that still cannot
    // be trusted is replaced by the whole book only once the user agrees, for whatever it
    // holds that the book does not goes with it.
    bool replaceDoubted = false;
    if (!saveAs && !f.doubt.isEmpty() && f.hasFile) {
        if (!f.doubtCheck) return stepOf(SavePlan::Step::CheckDoubtedFile, bookFile);
        if (f.doubtCheck->state != FileCheck::State::AsLastSaved) {
            if (!f.doubtAnswer) return stepOf(SavePlan::Step::AskReplaceDoubted, bookFile);
            switch (*f.doubtAnswer) {
            case DoubtAnswer::Cancel:
                return stepOf(SavePlan::Step::Stop);
            case DoubtAnswer::SaveAs:
                saveAs = true;
                break;
            case DoubtAnswer::Replace:
                replaceDoubted = true;
                break;
            }
        }
    }
    // Saving over what another program wrote since the book last saw the file would lose
    // it; nothing is known of a file another program holds locked.
    if (!saveAs && !replaceDoubted && f.hasFile) {
        if (!f.changedElsewhere) return stepOf(SavePlan::Step::CheckChanged, bookFile);
        if (*f.changedElsewhere) {
            if (f.changeUnread) return refusal(f.unreadWhy.isEmpty() ? FileInUseMessage : f.unreadWhy);
            if (!f.saveAsForChange) return stepOf(SavePlan::Step::AskSaveAsForChanged, bookFile);
            if (!*f.saveAsForChange) return stepOf(SavePlan::Step::Stop);
            saveAs = true;
        }
    }

    const bool choose = saveAs || bookFile.isEmpty();
    QString target = bookFile;
    if (choose) {
        if (!f.chosen) return stepOf(SavePlan::Step::ChooseFile);
        if (f.chosen->isEmpty()) return stepOf(SavePlan::Step::Stop);
        target = *f.chosen;
    }
    if (!f.target || f.target->path != target) return stepOf(SavePlan::Step::LookAtTarget, target);
    if (f.target->readOnly)
        return refusal(QStringLiteral("The file \"%1\" is read-only.").arg(QFileInfo(target).fileName()));
    if (!f.target->refusal.isEmpty()) return refusal(f.target->refusal);
    // Save As onto the file the book was read from replaces it as a save into it would:
    // what another program wrote there since is asked about first.
    if (choose && f.target->booksFile) {
        if (!f.chosenChanged) return stepOf(SavePlan::Step::CheckChosen, target);
        if (*f.chosenChanged) {
            if (f.chosenUnread) return refusal(f.unreadWhy.isEmpty() ? FileInUseMessage : f.unreadWhy);
            if (!f.saveAsForChosen || *f.saveAsForChosen)
                return stepOf(SavePlan::Step::AskSaveAsForChosen, target);
            return stepOf(SavePlan::Step::Stop);
        }
    }

    SavePlan plan = stepOf(SavePlan::Step::Write, target);
    plan.intoBooksFile = !choose && f.hasFile;
    // A new file, a book's file that has gone, a file under a key other than its
    // password's present one, and a doubted file replaced are written whole.
    plan.whole = choose || !f.hasFile || replaceDoubted || (f.keyStale && f.target->booksFile);
    return plan;
}

} // namespace storage
