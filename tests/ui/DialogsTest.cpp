/*
 * Opens the program's questions, confirmations, notices and progress windows for real and checks
 * the word, texts and layout each one gives. A modal call returns only once its dialog is closed,
 * so a test first queues an action with whenModal, answerNext or a helper built on them, and then
 * makes the call. The action runs inside that call, reads what is on screen into the test's local
 * variables and closes the dialog. The checks on those variables follow after the call. Several
 * dialogs are reached through a shared instance(), so many tests open one twice to show that
 * nothing of the first use stays.
 */
#include "app/App.h"
#include "app/PlainText.h"
#include "app/Window.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/ProgressWindows.h"
#include "ui/dialogs/Questions.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {
// Presses a key in the next modal dialog.
void keyNext(Qt::Key key) {
    // The key goes to the dialog itself, not to the widget with the focus, so Return and Enter
    // reach the default button whichever button has the focus.
    whenModal([key](QWidget* w) { QTest::keyClick(w, key); });
}

// Asks through the dialog (0 InvMessage, 1 PayMessage) as a plain question or as one whose OK
// loses work.
QString askBy(int dialog, bool losing, const std::function<void()>& answer) {
    // The answer has to be queued before the question is put, because ask and askBeforeLosing do
    // not return until the dialog is answered.
    answer();
    // The two classes are cast to their common base because both arms of the conditional must have
    // one type.
    QuestionDialog* d = dialog == 0 ? static_cast<QuestionDialog*>(InvMessage::instance())
                                    : static_cast<QuestionDialog*>(PayMessage::instance());
    // Both forms take the same two lines, so a different word for the same key can only come from
    // the way of asking.
    const QString line1 = QStringLiteral("Delete this entry?");
    return losing ? d->askBeforeLosing(line1, QStringLiteral("Gone."))
                  : d->ask(line1, QStringLiteral("Gone."));
}

// Asks the question of the dialog kind `dialog` names, with its two lines of text.
void askNamed(const QString& dialog, const QString& line1, const QString& line2) {
    // Answers are dropped here: the callers judge the dialog from their queued action while it is
    // open. SaveChanges and the plain message box use line1 alone. A name that matches no branch
    // ends in the message box, which is how the row "message box" gets there.
    if (dialog == u"DeleteRecord")
        DeleteRecord::confirm(line1, line2);
    else if (dialog == u"SaveChanges")
        SaveChanges::ask(line1);
    else if (dialog == u"InvMessage")
        InvMessage::instance()->ask(line1, line2);
    else if (dialog == u"PayMessage")
        PayMessage::instance()->ask(line1, line2);
    else if (dialog == u"notice")
        showNotice(line1, line2);
    else
        PlainMessageBox(QMessageBox::NoIcon, QString(), line1, QMessageBox::Ok).exec();
}
} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot named before that ending, which then runs once for each row and reads it with QFETCH.
class DialogsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs after each row, also after one that failed. A failed check leaves its test at once, and
    // an action still queued then would answer a dialog of the next test.
    void cleanup() {
        clearModalActions();
        spin();
    }

    // A question whose OK loses work takes Return for Cancel: only a press of OK loses it.
    void questionWords_data() {
        // Two dialogs asked in two ways: six answers for a plain question and seven, with Space,
        // for one that loses work, which makes 26 rows.
        QTest::addColumn<int>("dialog"); // 0 InvMessage, 1 PayMessage
        QTest::addColumn<bool>("losing");
        // Either a key, "close" for the close box, or the object name of the button to press.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("word");
        for (int d : {0, 1})
            for (bool losing : {false, true}) {
                // Dialog and kind are part of the row's name, so that the rows of all four
                // combinations stay apart in the test's report.
                const char* name = d == 0 ? "InvMessage" : "PayMessage";
                const char* kind = losing ? "losing work" : "plain";
                QTest::addRow("%s, %s, OK button", name, kind) << d << losing << "OKButton"
                                                               << "OK";
                QTest::addRow("%s, %s, Cancel button", name, kind) << d << losing << "CancelButton"
                                                                   << "Cancel";
                // The expected word turns with the kind: "InvMessage, plain, Return" wants OK,
                // "InvMessage, losing work, Return" wants Cancel.
                QTest::addRow("%s, %s, Return", name, kind)
                    << d << losing << "Return" << (losing ? "Cancel" : "OK");
                QTest::addRow("%s, %s, Enter", name, kind)
                    << d << losing << "Enter" << (losing ? "Cancel" : "OK");
                // Space presses the button with the focus, Cancel's in a question that loses work.
                if (losing)
                    QTest::addRow("%s, %s, Space", name, kind) << d << losing << "Space"
                                                               << "Cancel";
                // Escape and the close box mean Cancel in both kinds, so leaving the question
                // without choosing never counts as agreeing.
                QTest::addRow("%s, %s, Escape", name, kind) << d << losing << "Escape"
                                                            << "Cancel";
                QTest::addRow("%s, %s, close box", name, kind) << d << losing << "close"
                                                               << "Cancel";
            }
    }
    void questionWords() {
        QFETCH(int, dialog);
        QFETCH(bool, losing);
        QFETCH(QString, how);
        QFETCH(QString, word);
        // The lambda only queues the answer; askBy calls it just before it opens the dialog.
        auto answer = [how] {
            if (how == u"Return")
                keyNext(Qt::Key_Return);
            else if (how == u"Enter")
                keyNext(Qt::Key_Enter);
            else if (how == u"Space")
                // Space presses the button that holds the focus.
                whenModal([](QWidget* w) {
                    // Unlike Return, Space acts on the widget that receives it, so it is sent to
                    // the one with the focus. The dialog itself stands in when no child has the
                    // focus.
                    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Space);
                });
            else if (how == u"Escape")
                keyNext(Qt::Key_Escape);
            else if (how == u"close")
                closeNextByCloseBox();
            else
                answerNext(how);
        };
        QCOMPARE(askBy(dialog, losing, answer), word);
        // An action still waiting here would mean that the question returned without having taken
        // its answer.
        QCOMPARE(pendingModalActions(), 0);
    }

    // The word returned tells which button was pressed, not what is written on it: OK captioned
    // "Discard" still answers "OK". Callers can therefore change a caption and go on comparing
    // with the same word.
    void wordDoesNotDependOnCaption() {
        PayMessage* m = PayMessage::instance();
        m->OKButton->setText(QStringLiteral("Discard"));
        answerNext(QStringLiteral("OKButton"));
        QCOMPARE(
            m->ask(QStringLiteral("Discard this entry?"), QStringLiteral("This information will be lost.")),
            QStringLiteral("OK"));
        // The next use starts again from the form.
        QCOMPARE(PayMessage::instance()->OKButton->text(), QStringLiteral("OK"));
        // The dialog is not on screen at this point, so isVisible() would be false for any child.
        // isVisibleTo asks whether the button would show along with its dialog.
        QVERIFY(PayMessage::instance()->CancelButton->isVisibleTo(PayMessage::instance()));
        // The OK of the question before must not be left as the answer of the next one.
        QCOMPARE(PayMessage::instance()->ButtonPressed, QString());
        // This instance was fetched only to be looked at and never asked, so no answer closes it.
        PayMessage::instance()->close();
    }

    // The size is read from the form without showing it.
    void invMessageSecondLineIsTenPoints() {
        QCOMPARE(InvMessage::instance()->StaticText2->font().pointSize(), 10);
        InvMessage::instance()->close();
    }

    // As in questionWords, the buttons go by object name. The word for Don't Save is "DontSave",
    // not its caption. Return saves here, while Escape and the close box cancel, so no key loses
    // changes.
    void saveChangesWords_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("word");
        QTest::newRow("Save") << "Save"
                              << "Save";
        QTest::newRow("Don't Save") << "DontSave"
                                    << "DontSave";
        QTest::newRow("Cancel") << "Cancel"
                                << "Cancel";
        QTest::newRow("Return") << "Return"
                                << "Save";
        QTest::newRow("Escape") << "Escape"
                                << "Cancel";
        QTest::newRow("close box") << "close"
                                   << "Cancel";
    }
    void saveChangesWords() {
        QFETCH(QString, how);
        QFETCH(QString, word);
        QString question;
        // Capturing question by reference is sound because the action runs inside
        // SaveChanges::ask, while this function's variables still exist.
        whenModal([how, &question](QWidget* w) {
            question = labelText(w, QStringLiteral("StaticText1"));
            if (how == u"Return")
                QTest::keyClick(w, Qt::Key_Return);
            else if (how == u"Escape")
                QTest::keyClick(w, Qt::Key_Escape);
            else if (how == u"close")
                pressCloseBox(w);
            else
                click(w, how);
        });
        QCOMPARE(SaveChanges::ask(QStringLiteral("My \"Shop\" Books")), word);
        // The name goes between the quotes as it is: quotes of its own are neither escaped nor
        // removed.
        QCOMPARE(question, QStringLiteral("Save changes to \"My \"Shop\" Books\" before closing?"));
    }

    // The last argument of ask takes the Don't Save button away. The flag starts as true, so the
    // check fails if the action never ran.
    void saveChangesWithoutDontSave() {
        bool dontSaveShown = true;
        whenModal([&](QWidget* w) {
            dontSaveShown = child(w, QStringLiteral("DontSave"))->isVisible();
            click(w, QStringLiteral("Save"));
        });
        QCOMPARE(SaveChanges::ask(QStringLiteral("Books"), QStringLiteral(" before continuing?"), false),
                 QStringLiteral("Save"));
        QVERIFY(!dontSaveShown);
        // The next use offers all three buttons again.
        whenModal([&](QWidget* w) {
            // The flag is still false from the first question, so only a button really shown now
            // can make it true.
            dontSaveShown = child(w, QStringLiteral("DontSave"))->isVisible();
            click(w, QStringLiteral("Cancel"));
        });
        SaveChanges::ask(QStringLiteral("Books"));
        QVERIFY(dontSaveShown);
    }

    // Only a press of Delete itself deletes. Return and Space both give false, so neither the
    // default button nor the one with the focus may be Delete.
    void deleteRecordWords_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Delete") << "Delete" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
        QTest::newRow("Return") << "Return" << false;
        QTest::newRow("Space") << "Space" << false;
        QTest::newRow("Escape") << "Escape" << false;
        QTest::newRow("close box") << "close" << false;
    }
    void deleteRecordWords() {
        QFETCH(QString, how);
        QFETCH(bool, deleted);
        whenModal([how](QWidget* w) {
            if (how == u"Return")
                QTest::keyClick(w, Qt::Key_Return);
            else if (how == u"Space")
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Space);
            else if (how == u"Escape")
                QTest::keyClick(w, Qt::Key_Escape);
            else if (how == u"close")
                pressCloseBox(w);
            else
                click(w, how);
        });
        QCOMPARE(DeleteRecord::confirm(QStringLiteral("Delete the selected item?"),
                                       QStringLiteral("Deleting this item will remove it from this entry.")),
                 deleted);
    }

    // The first use brings its own words and the second none, so the second must show the form's
    // words and not "Delete this query?".
    void deleteRecordKeepsFormTextsForEachUse() {
        answerNext(QStringLiteral("Cancel"));
        DeleteRecord::confirm(QStringLiteral("Delete this query?"), QStringLiteral("Other words"));
        QString first, second;
        whenModal([&](QWidget* w) {
            first = labelText(w, QStringLiteral("StaticText1"));
            second = labelText(w, QStringLiteral("StaticText2"));
            click(w, QStringLiteral("Delete"));
        });
        QVERIFY(DeleteRecord::confirm());
        QCOMPARE(first, QStringLiteral("Delete this record?"));
        QCOMPARE(second, QStringLiteral("If you delete this record, it will be permanently lost."));
    }

    // The first notice fills both lines and the second gives only one, whose other line must then
    // be empty. "unset" tells a line read as empty from one never read.
    void noticesStartFromTheirForm() {
        whenModal([](QWidget* w) { click(w, QStringLiteral("OKButton")); });
        showNotice(QStringLiteral("First"), QStringLiteral("Second"));
        QString line2 = QStringLiteral("unset");
        whenModal([&](QWidget* w) {
            line2 = labelText(w, QStringLiteral("StaticText2"));
            pressCloseBox(w); // the close box does what OK does
        });
        showNotice(QStringLiteral("Only one line"));
        QCOMPARE(line2, QString());
        QVERIFY(!FindMessage::isOpen());
    }

    // One row fits the form as it is, one needs a tall second line, and one has a first line of
    // 114 characters that begins with 30 letters without a space.
    void noticesShowLongMessagesWhole_data() {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("short") << "Nothing was imported."
                               << "Line 1: it has 1 fields, not 8 to 12.";
        QTest::newRow("long second line")
            << "Nothing was imported from \"journal.txt\"."
            << QString("Line 1: the amount \"999999999999999\" is more than the book can hold "
                       "(999,999,999,999.99); line 2: its debit less its credit is more than the book can "
                       "hold (999,999,999,999.99); line 4: the bank balance it makes is more than the book "
                       "can hold (999,999,999,999.99) (and 1 more).");
        QTest::newRow("long first line") << QString(30, u'w') + QStringLiteral(" words ").repeated(12) << "x";
    }
    void noticesShowLongMessagesWhole() {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        // Each time from the form's own layout: a short notice after a long one is small again.
        for (const QString& first : {QStringLiteral("Long ").repeated(60), line1}) {
            // The first round shows 300 characters only to stretch the notice; the layout is
            // measured in the second round, with the row's own text.
            whenModal([&](QWidget* w) {
                auto* text1 = childAs<QLabel>(w, QStringLiteral("StaticText1"));
                auto* text2 = childAs<QLabel>(w, QStringLiteral("StaticText2"));
                auto* ok = childAs<QPushButton>(w, QStringLiteral("OKButton"));
                if (first == line1) {
                    // heightForWidth gives the height the wrapped text needs at the label's
                    // present width; a lower label would cut off its last lines.
                    QVERIFY(text1->height() >= text1->heightForWidth(text1->width()));
                    QVERIFY(text2->height() >= text2->heightForWidth(text2->width()));
                    // QRect::bottom() is the last row inside the rectangle: a label at 10 with a
                    // height of 20 ends at 29. The order down the window must be first line,
                    // second line, button, window edge.
                    QVERIFY(text2->geometry().top() >= text1->geometry().bottom());
                    QVERIFY(ok->geometry().top() > text2->geometry().bottom());
                    QVERIFY(ok->geometry().bottom() < w->height());
                    // Only the short text is held to an exact height, which fails if the long
                    // notice before it left the window taller.
                    if (QTest::currentDataTag() == QLatin1String("short")) QCOMPARE(w->height(), 133);
                }
                click(w, QStringLiteral("OKButton"));
            });
            showNotice(first, line2);
        }
    }

    // Every wrapping label is tall enough for its text, inside the dialog, and clear of
    // the buttons.
    static bool textsShowWhole(QWidget* d) {
        // A label's geometry is in its parent's coordinates, so comparing it with the dialog's
        // rectangle and the buttons suits labels placed directly in the dialog. Empty labels are
        // passed over, since an unused line has nothing to cut.
        for (auto* label : d->findChildren<QLabel*>()) {
            if (!label->wordWrap() || label->text().isEmpty()) continue;
            if (label->heightForWidth(label->width()) > label->height()) return false;
            if (!d->rect().contains(label->geometry())) return false;
            // A button that is hidden, as Don't Save can be, covers nothing and may share its
            // place with a text.
            for (auto* button : d->findChildren<QPushButton*>())
                if (button->isVisibleTo(d) && button->geometry().intersects(label->geometry())) return false;
        }
        return true;
    }

    // At the default and the largest text size: every caption and button shows whole.
    void questionsShowTheirWholeText_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<int>("points");
        const QString lost = QStringLiteral("If you delete this record, it will be permanently lost.");
        // Five questions at two sizes make ten rows, named as in "delete record, 16".
        for (const int points : {0, 16}) {
            auto row = [points](const char* name) {
                // A pointer is returned because a lambda with a deduced return type would try to
                // copy the row, and the values have to be streamed into the table's own row.
                return &QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name)).arg(points)));
            };
            *row("delete record") << "DeleteRecord"
                                  << "Delete this record?" << lost << points;
            *row("delete, long question")
                << "DeleteRecord"
                << QStringLiteral("Delete the entry of Northwestern Office Supply Company "
                                  "dated 11/28/2026, reference 10234?")
                << lost << points;
            *row("save changes") << "SaveChanges"
                                 << "Northwestern Office Supply Company Books.ldg"
                                 << "" << points;
            *row("invoice question")
                << "InvMessage"
                << "There are already transactions posted to this account."
                << "Reallocate them before deleting the account. Choose another account and post again."
                << points;
            *row("pay question")
                << "PayMessage"
                << "Enter a valid Date for this Entry."
                << "\"11/31/2026\" is not a date. Write it as month/day/year, for example 3/15/2026."
                << points;
        }
    }
    void questionsShowTheirWholeText() {
        QFETCH(QString, dialog);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(int, points);
        // Made before the dialog is asked for and kept until the test returns, so the dialog is
        // laid out and measured at this size.
        ScreenTextSize text(points);
        // Starts as false, so a dialog that never opened fails the check below.
        bool whole = false;
        QStringList cut;
        whenModal([&](QWidget* d) {
            whole = textsShowWhole(d);
            cut = cutTexts(d);
            keepPicture(d, QStringLiteral("question-%1-%2").arg(dialog).arg(points));
            // Escape ends each of the dialogs named in the rows, whatever its buttons are.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        askNamed(dialog, line1, line2);
        QVERIFY(whole);
        // Compared as one string, so that a failure prints the very texts that were cut.
        QCOMPARE(cut.join(u", "), QString());
    }

    // The question about an account the chart lacks, at the default and the largest text
    // size: its words and its Create button whole. Return and Escape keep the entry (Cancel
    // is the default); only Create agrees, and each account is asked about in turn.
    void newAccountQuestion_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("key"); // 0: the Create button clicked
        QTest::addColumn<bool>("agreed");
        for (const int points : {0, 16}) {
            QTest::addRow("Return, %d", points) << points << int(Qt::Key_Return) << false;
            QTest::addRow("Escape, %d", points) << points << int(Qt::Key_Escape) << false;
            QTest::addRow("Create, %d", points) << points << 0 << true;
        }
    }
    void newAccountQuestion() {
        QFETCH(int, points);
        QFETCH(int, key);
        QFETCH(bool, agreed);
        ScreenTextSize text(points);
        QStringList seen;
        bool whole = false;
        QStringList cut;
        // This action answers the question about the first account. The key goes to the widget
        // with the focus, as a key typed by the user would.
        whenModal([&](QWidget* d) {
            seen << labelText(d, QStringLiteral("StaticText1"))
                 << childAs<QPushButton>(d, "OKButton")->text();
            whole = textsShowWhole(d);
            cut = cutTexts(d);
            keepPicture(d, QStringLiteral("new-account-%1").arg(points));
            if (key)
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key(key));
            else
                click(d, QStringLiteral("OKButton"));
        });
        // A second action is queued only when the first question is agreed to. After a refusal the
        // second account is not asked about, and an action waiting for it would be left over.
        if (agreed)
            whenModal([&](QWidget* d) {
                seen << labelText(d, QStringLiteral("StaticText1"));
                click(d, QStringLiteral("OKButton"));
            });
        const bool answer = agreeToCreateAccounts(
            {{QStringLiteral("604604"), QStringLiteral("Northwestern Office Supply Company Utilities")},
             {QStringLiteral("6405"), QStringLiteral("Postage")}});
        // One answer stands for the whole list: true when both accounts are agreed to, false once
        // the first is refused.
        QCOMPARE(answer, agreed);
        QCOMPARE(seen.value(0), QStringLiteral("The account 604604 \"Northwestern Office Supply Company "
                                               "Utilities\" does not exist. Create it?"));
        QCOMPARE(seen.value(1), QStringLiteral("Create"));
        // seen holds the first question, its button's caption and then the second question. After
        // a refusal it has two entries, and value(2) gives an empty string instead of reading past
        // the end.
        QCOMPARE(seen.value(2),
                 agreed ? QStringLiteral("The account 6405 \"Postage\" does not exist. Create it?")
                        : QString());
        QVERIFY(whole);
        QCOMPARE(cut.join(u", "), QString());
        QCOMPARE(pendingModalActions(), 0);
    }

    // With the lists at 18 points the questions, confirmations, notices and message boxes
    // take their texts half as large again as their forms have them, whole; with the lists
    // back at 12 their forms' sizes again.
    void messagesFollowTheChosenTextSize_data() {
        // These names choose the branch in askNamed, so a change there has to be made here too.
        QTest::addColumn<QString>("dialog");
        for (const char* d : {"DeleteRecord", "SaveChanges", "InvMessage", "notice", "message box"})
            QTest::newRow(d) << QString::fromLatin1(d);
    }
    void messagesFollowTheChosenTextSize() {
        QFETCH(QString, dialog);
        // What one showing of the dialog looked like. The sizes start at 0, so a dialog that never
        // opened is caught by the check that they are above 0.
        struct Seen {
            double text = 0;
            double button = 0;
            QStringList cut;
            bool whole = false;
        };
        // The size is chosen before the dialog is asked for, and the measuring is done while it is
        // open.
        auto ask = [&](int chosen) {
            setChosenTextSize(chosen);
            Seen seen;
            whenModal([&](QWidget* d) {
                const QList<QLabel*> labels = d->findChildren<QLabel*>();
                // Lines of one dialog may differ in size, so the largest stands for the texts; it
                // grows by the same factor as the rest.
                for (const QLabel* l : labels)
                    if (!l->text().isEmpty()) seen.text = std::max(seen.text, l->font().pointSizeF());
                for (const QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->isVisibleTo(d) && !b->text().isEmpty()) seen.button = b->font().pointSizeF();
                seen.cut = cutTexts(d);
                seen.whole = textsShowWhole(d);
                keepPicture(d, QStringLiteral("chosen-%1-%2").arg(dialog).arg(chosen));
                QTest::keyClick(d, Qt::Key_Escape);
            });
            const QString line1 = QStringLiteral("Delete the entry of Northwestern Office Supply Company?");
            const QString line2 = QStringLiteral("If you delete this record, it will be permanently lost.");
            askNamed(dialog, line1, line2);
            return seen;
        };
        // The third showing proves that 18 points leave nothing behind. The checks wait until the
        // size is back at 12, because a failing one returns at once and would leave the large size
        // to later tests.
        const Seen standard = ask(12);
        const Seen large = ask(18);
        const Seen again = ask(12);
        setChosenTextSize(12);
        QVERIFY(standard.text > 0 && standard.button > 0);
        // 18 is one and a half times 12, so a text of 10 points in the standard dialog must have
        // 15 in the large one.
        QCOMPARE(large.text, standard.text * 1.5);
        QCOMPARE(large.button, standard.button * 1.5);
        QCOMPARE(again.text, standard.text);
        QCOMPARE(again.button, standard.button);
        for (const Seen& s : {standard, large}) {
            QCOMPARE(s.cut.join(u", "), QString());
            // The message box need not pass textsShowWhole, but it must still have no cut texts.
            QVERIFY(s.whole || dialog == u"message box");
        }
    }

    // Two rounds, so that the second use is seen to show the same lines as the first.
    void reportErrorShowsFixedLines() {
        for (int i = 0; i < 2; ++i) {
            QString l1, l2;
            whenModal([&](QWidget* w) {
                l1 = labelText(w, QStringLiteral("StaticText1"));
                l2 = labelText(w, QStringLiteral("StaticText2"));
                QTest::keyClick(w, Qt::Key_Return);
            });
            ReportError::instance()->ShowModal();
            QCOMPARE(l1, QStringLiteral("Nothing to report."));
            QCOMPARE(l2, QStringLiteral(
                             "There were no exact matches of the report criteria in the transactions."));
            spin();
        }
    }

    // showNoticeLater returns while the notice is still open, so no action is queued and the test
    // presses OK itself.
    void noticeShownWithoutWaitingStillBlocksOtherWindows() {
        showNoticeLater(QStringLiteral("Nothing was found."));
        FindMessage* m = FindMessage::existing();
        // m is tested first because existing() may have no window to give, and the lines below use
        // it.
        QVERIFY(m && m->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), m);
        m->OKButton->click();
        spin();
        QVERIFY(!FindMessage::isOpen());
    }

    // Follows one progress window from the form's range of 0 to 100, through a range and texts of
    // its own, to its closing. The events are let run before isOpen is asked.
    void progressWindowLifecycle() {
        Progress* p = Progress::instance();
        QCOMPARE(p->ProgressBar1->maximum(), 100);
        QCOMPARE(p->ProgressBar1->value(), 0);
        p->StaticText1->setText(QStringLiteral("Sorting transactions for the balance sheet report..."));
        p->StaticText2->setText(processingText(7));
        p->ProgressBar1->setMaximum(14);
        p->Show();
        p->ProgressBar1->setValue(6);
        p->refreshNow();
        // The text comes from processingText(7) and must still be there after the bar has moved
        // and the window has been redrawn.
        QCOMPARE(p->StaticText2->text(), QStringLiteral("Processing a total of 7 items."));
        Progress::closeIfOpen();
        spin();
        QVERIFY(!Progress::isOpen());
        // Closing again when none is open puts nothing on screen.
        Progress::closeIfOpen();
        QVERIFY(!Progress::isOpen());
        // A fresh window starts from the form.
        QCOMPARE(Progress::instance()->StaticText1->text(), QString());
        // Asking for instance() above made a window again, so it has to be closed before the test
        // ends.
        Progress::closeIfOpen();
        QCOMPARE(OpenProgress::instance()->StaticText3->text(), QStringLiteral("0"));
        OpenProgress::closeIfOpen();
        spin();
    }
};

// Enters the class with the test runner. The .moc file is included below the class because
// Q_OBJECT stands in a source file here, not in a header.
KESTOL_TEST(DialogsTest)
#include "DialogsTest.moc"
