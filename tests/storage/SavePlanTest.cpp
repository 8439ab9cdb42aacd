/*
 * Plays a save through storage::planSave without touching a disk. stepsOf turns words into a
 * SaveFacts, asks for a plan, notes its step as text, writes the made-up result of that step back
 * into the same facts and asks again, until the plan refuses, stops or writes. The facts are the
 * only memory between turns, so each step has to fill in what the next plan reads. The table in
 * SavePlanTest then compares the whole trail of steps, so a check that is added, dropped or moved
 * shows up.
 */
#include "storage/BookWriter.h"
#include "storage/SavePlan.h"
#include "support/Harness.h"

#include <QTest>

using storage::SavePlan;

namespace {

// The book's file in these cases.
const QString BookFile = QStringLiteral("/books/Shop.ldg");

// Drives the plan as the window does, from the facts in `given` (words, blank-separated)
// and the user's answers in `answers`, taken in order; gives the steps it went through,
// the last being what the save did ("write whole /x", "refuse <why>", "stop").
QStringList stepsOf(const QString& given, QStringList answers, bool bookHasFile = true) {
    const QStringList words = given.split(u' ', Qt::SkipEmptyParts);
    // Matches whole words, so "doubtGone" does not also count as "doubt". A word that nothing here
    // asks for is silently ignored: a new fact needs its own line that reads it.
    auto has = [&](const char* w) { return words.contains(QLatin1StringView(w)); };
    storage::SaveFacts f;
    f.unsavableRow = has("badRow") ? QStringLiteral("a row without a date") : QString();
    f.saveAs = has("saveAs");
    f.readOnlyCopy = has("readOnlyCopy");
    // With "fileGone" the book still has its path, which planSave goes on getting below; only the
    // file is missing. That differs from bookHasFile being false, where the path is empty too.
    f.hasFile = bookHasFile && !has("fileGone");
    f.doubt = has("doubt") ? QStringLiteral("is damaged (x)") : QString();
    f.keyStale = has("keyStale");
    // Once the answers run out this gives a null string, which reads as a cancel at each question
    // and as no file at the choice.
    auto next = [&answers] { return answers.isEmpty() ? QString() : answers.takeFirst(); };
    QStringList steps;
    // The limit turns a plan that keeps asking for the same step into a failed comparison ending
    // in "no end" instead of a hung test. The longest row here takes 8 turns.
    for (int turns = 0; turns < 20; ++turns) {
        const SavePlan plan = storage::planSave(f, bookHasFile ? BookFile : QString());
        switch (plan.step) {
        case SavePlan::Step::Refuse:
            steps << QStringLiteral("refuse ") + plan.why;
            return steps;
        case SavePlan::Step::Stop:
            steps << QStringLiteral("stop");
            return steps;
        case SavePlan::Step::CheckDoubtedFile:
            steps << QStringLiteral("check doubt");
            f.doubtCheck = storage::FileCheck{};
            // The check has to leave a result in the facts, whichever way it went. "doubtGone"
            // lets the save go on to the check for changes; otherwise the file counts as damaged
            // and the user is asked.
            f.doubtCheck->state = has("doubtGone") ? storage::FileCheck::State::AsLastSaved
                                                   : storage::FileCheck::State::Damaged;
            break;
        case SavePlan::Step::AskReplaceDoubted: {
            steps << QStringLiteral("ask doubt");
            const QString a = next();
            f.doubtAnswer = a == u"replace"  ? storage::DoubtAnswer::Replace
                            : a == u"saveAs" ? storage::DoubtAnswer::SaveAs
                                             : storage::DoubtAnswer::Cancel;
            break;
        }
        case SavePlan::Step::CheckChanged:
            steps << QStringLiteral("check changed");
            f.changedElsewhere = has("changed");
            // Both words mean the file could not be read, and unreadWhy tells them apart: left
            // empty, as for "locked", the refusal is FileInUseMessage; filled, it is the refusal's
            // own text.
            f.changeUnread = has("locked") || has("refusedBeside");
            f.unreadWhy = has("refusedBeside") ? QStringLiteral("a journal beside it refused") : QString();
            break;
        case SavePlan::Step::AskSaveAsForChanged:
            steps << QStringLiteral("ask changed");
            f.saveAsForChange = next() == u"saveAs";
            break;
        case SavePlan::Step::TellGoesElsewhere:
            steps << QStringLiteral("say why");
            f.goElsewhere = next() == u"saveAs";
            break;
        case SavePlan::Step::ChooseFile:
            steps << QStringLiteral("choose");
            // An empty answer is stored too, and so counts as a choice made: the plan then stops
            // instead of asking again.
            f.chosen = next();
            break;
        case SavePlan::Step::LookAtTarget:
            steps << QStringLiteral("look at ") + plan.target;
            // Being read-only or held by another copy applies only when the target is the book's
            // own file, so /books/Mine.ldg can be written even in a row with "otherCopysFile".
            f.target = storage::SaveTarget{plan.target, plan.target == BookFile,
                                           has("readOnlyFile") && plan.target == BookFile,
                                           has("otherCopysFile") && plan.target == BookFile
                                               ? QStringLiteral("another copy has it")
                                               : QString()};
            break;
        case SavePlan::Step::CheckChosen:
            steps << QStringLiteral("check chosen");
            f.chosenChanged = has("changed");
            f.chosenUnread = has("locked") || has("refusedBeside");
            f.unreadWhy = has("refusedBeside") ? QStringLiteral("a journal beside it refused") : QString();
            break;
        case SavePlan::Step::AskSaveAsForChosen:
            steps << QStringLiteral("ask chosen");
            if (next() == u"saveAs") {
                // Choosing again must forget the old choice and all that was learned of it. If the
                // target stayed, the plan would have facts about the book's file while the user
                // picks /books/Mine.ldg.
                f.chosen.reset();
                f.target.reset();
                f.chosenChanged.reset();
            } else {
                // Set to false, not left unset, so the plan can tell a cancel from a question not
                // yet asked.
                f.saveAsForChosen = false;
            }
            break;
        case SavePlan::Step::Write:
            // Gives, for example, "write whole /books/Shop.ldg, leftovers cleared"; both the
            // "whole" and the ending depend on the plan, so a row pins the way of writing as well
            // as the target.
            steps << QStringLiteral("write ") + (plan.whole ? QStringLiteral("whole ") : QString()) + plan.target +
                         (plan.intoBooksFile ? QStringLiteral(", leftovers cleared") : QString());
            return steps;
        }
    }
    steps << QStringLiteral("no end");
    return steps;
}

} // namespace

class SavePlanTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The checks before a save, in their order, and where each answer leads.
    void eachFactLeadsToItsStep_data() {
        // The names and types of these columns must agree with the QFETCH lines of the test below.
        QTest::addColumn<QString>("facts");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("steps");
        const QString look = QStringLiteral("look at ") + BookFile;
        const QString inPlace = QStringLiteral("write ") + BookFile + QStringLiteral(", leftovers cleared");
        QTest::newRow("a plain save") << "" << QStringList() << QStringList{"check changed", look, inPlace};
        QTest::newRow("a row the file cannot hold, before anything is read")
            << "badRow changed doubt" << QStringList() << QStringList{"refuse a row without a date"};
        QTest::newRow("under a stale key, written whole")
            << "keyStale" << QStringList()
            << QStringList{"check changed", look, "write whole " + BookFile + ", leftovers cleared"};
        // No check for changes, as there is no file to compare, and no leftovers cleared, though
        // the path is the book's.
        QTest::newRow("the book's file gone, written anew")
            << "fileGone" << QStringList() << QStringList{look, "write whole " + BookFile};
        QTest::newRow("changed elsewhere, cancelled")
            << "changed" << QStringList{"cancel"} << QStringList{"check changed", "ask changed", "stop"};
        QTest::newRow("changed elsewhere, saved in another file")
            << "changed" << QStringList{"saveAs", "/books/Mine.ldg"}
            << QStringList{"check changed", "ask changed", "choose", "look at /books/Mine.ldg",
                           "write whole /books/Mine.ldg"};
        QTest::newRow("held locked by another program")
            << "changed locked" << QStringList()
            << QStringList{"check changed", "refuse " + storage::FileInUseMessage};
        QTest::newRow("unread for a file beside it refused")
            << "changed refusedBeside" << QStringList()
            << QStringList{"check changed", "refuse a journal beside it refused"};
        QTest::newRow("a doubt the file no longer gives")
            << "doubt doubtGone" << QStringList() << QStringList{"check doubt", "check changed", look, inPlace};
        // "changed" is given but never asked about: agreeing to replace the doubted file goes
        // straight to the target, and the file is written whole.
        QTest::newRow("a doubt, the file replaced")
            << "doubt changed" << QStringList{"replace"}
            << QStringList{"check doubt", "ask doubt", look, "write whole " + BookFile + ", leftovers cleared"};
        QTest::newRow("a doubt, cancelled") << "doubt" << QStringList{"cancel"}
                                            << QStringList{"check doubt", "ask doubt", "stop"};
        QTest::newRow("a doubt, saved in another file")
            << "doubt" << QStringList{"saveAs", "/books/Mine.ldg"}
            << QStringList{"check doubt", "ask doubt", "choose", "look at /books/Mine.ldg",
                           "write whole /books/Mine.ldg"};
        QTest::newRow("Save As, the choice cancelled") << "saveAs" << QStringList{""}
                                                       << QStringList{"choose", "stop"};
        // Written whole and without clearing leftovers, unlike a plain Save to the same path.
        QTest::newRow("Save As onto the book's own file, unchanged")
            << "saveAs" << QStringList{BookFile}
            << QStringList{"choose", look, "check chosen", "write whole " + BookFile};
        QTest::newRow("Save As onto the book's own file, changed elsewhere, cancelled")
            << "saveAs changed" << QStringList{BookFile, "cancel"}
            << QStringList{"choose", look, "check chosen", "ask chosen", "stop"};
        QTest::newRow("Save As onto the book's own file, changed elsewhere, another chosen")
            << "saveAs changed" << QStringList{BookFile, "saveAs", "/books/Mine.ldg"}
            << QStringList{"choose",   look,     "check chosen", "ask chosen", "choose", "look at /books/Mine.ldg",
                           "write whole /books/Mine.ldg"};
        QTest::newRow("Save As onto the book's own file, held locked")
            << "saveAs changed locked" << QStringList{BookFile}
            << QStringList{"choose", look, "check chosen", "refuse " + storage::FileInUseMessage};
        QTest::newRow("Save As onto the book's own file, a file beside it refused")
            << "saveAs changed refusedBeside" << QStringList{BookFile}
            << QStringList{"choose", look, "check chosen", "refuse a journal beside it refused"};
        QTest::newRow("a read-only copy's Save, said why")
            << "readOnlyCopy" << QStringList{"saveAs", "/books/Mine.ldg"}
            << QStringList{"say why", "choose", "look at /books/Mine.ldg", "write whole /books/Mine.ldg"};
        // The doubt and the change are given to show that neither is looked into before the user
        // is told why.
        QTest::newRow("a read-only copy's Save, cancelled at the word why")
            << "readOnlyCopy changed doubt" << QStringList{"cancel"} << QStringList{"say why", "stop"};
        // The first "saveAs" answers the word why and stays in the facts, so the second, given
        // after the changed file, leads back to the choice alone.
        QTest::newRow("a read-only copy's Save, said why once however often a file is chosen")
            << "readOnlyCopy changed" << QStringList{"saveAs", BookFile, "saveAs", "/books/Mine.ldg"}
            << QStringList{"say why", "choose", look, "check chosen", "ask chosen", "choose",
                           "look at /books/Mine.ldg", "write whole /books/Mine.ldg"};
        // Save As goes straight to the choice without saying why, and the refusal comes before the
        // chosen file is checked for changes.
        QTest::newRow("a read-only copy's Save As onto the book's file, another copy's")
            << "readOnlyCopy saveAs otherCopysFile" << QStringList{BookFile}
            << QStringList{"choose", look, "refuse another copy has it"};
        // The refusal names the file without its folder.
        QTest::newRow("a read-only file") << "readOnlyFile" << QStringList()
                                          << QStringList{"check changed", look,
                                                         "refuse The file \"Shop.ldg\" is read-only."};
    }
    void eachFactLeadsToItsStep() {
        QFETCH(QString, facts);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, steps);
        QCOMPARE(stepsOf(facts, answers), steps);
    }

    void aBookWithoutAFileIsSavedWhereTheUserChooses() {
        // The expected list stands in its own parentheses because QCOMPARE is a macro and would
        // take the commas inside the braces as separating its arguments.
        QCOMPARE(stepsOf(QString(), {QStringLiteral("/books/New.ldg")}, false),
                 (QStringList{"choose", "look at /books/New.ldg", "write whole /books/New.ldg"}));
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so what moc generates for it is included here,
// after the class.
KESTOL_TEST(SavePlanTest)
#include "SavePlanTest.moc"
