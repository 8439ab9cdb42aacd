#include "SettingsFixture.h"

#include "app/App.h"
#include "app/TextFile.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "settings/AboutWindow.h"
#include "settings/Colorz.h"
#include "settings/Defaults.h"
#include "support/BookBuilder.h"
#include "support/BookRows.h"
#include "support/Harness.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace settingstest;

namespace {
// Entry 0 is the on/off word and entry n is the colour of class n, so a test can use the class
// number as the index. Classes 1 and 9 are deliberately irregular: "10,20" has no blue part and
// "012,5,7" has a leading zero. They show whether a path rewrites the colours (as 10,20,0 and
// 12,5,7) or keeps the stored text untouched. The other classes repeat their own number, which
// makes a mix-up between classes visible.
const QStringList kStoredOn{"colorsOn", "10,20", "2,2,2", "3,3,3", "4,4,4",
                            "5,5,5",    "6,6,6", "7,7,7", "8,8,8", "012,5,7"};

// Help > Settings..., as the menu runs it.
Defaults* openPreferences() {
    // The window is fetched with existing() rather than instance(), so the result shows whether
    // the menu command itself opened it.
    App::instance()->HelpSettings();
    return Defaults::existing();
}

// Colors, then `inside` acts on the colour window from inside its modal loop.
void visitColours(Defaults* prefs, std::function<void(Colorz*)> inside) {
    // Queued first because PushButton1_Pressed does not return until the colour window has gone.
    // `inside` therefore has to end by closing that window, or arrange for something that does, or
    // the test never gets past the next line.
    whenModal([inside](QWidget* w) { inside(qobject_cast<Colorz*>(w)); });
    prefs->PushButton1_Pressed();
}

// Lines are counted from 1, as the tests speak of them. A missing line, or a file with fewer
// lines, gives an empty string rather than a failure here.
QString prefsLine(int n) {
    return readTextLines(App::prefsFile()).lines.value(n - 1);
}

// The colour the swatch of class n paints inside its frame.
QColor swatchColour(Colorz* c, int n) {
    // The middle pixel is read so that the frame around the swatch cannot be taken for its colour.
    // The size comes from the image and not from the widget, so the middle is right on a scaled
    // screen too.
    const QImage shot = c->aColor(n)->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}
} // namespace

// Qt Test runs init() and cleanup() around each test function, and around every row of those that
// have a matching _data() function.
class PreferencesWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A single empty entry in `transactionColors` stands for colours never chosen: neither
    // colorsOn nor colorsOff. Saving from this state writes colorsOff, which
    // chosenBookStoredOnSave relies on.
    void init() {
        freshMainWindow(true);
        App* app = App::instance();
        app->transactionColors = QStringList{QString()};
        app->defaultData.clear();
        app->progressFlag = false;
        app->rememberView = true;
    }
    void cleanup() {
        // Actions left over from a test that stopped early go first, so that none of them acts on
        // a window during the clean-up or in the next test. The colour window is closed before the
        // preferences window that opens it.
        clearModalActions();
        // By their Cancel, which drops what a test chose without asking.
        if (Colorz* c = Colorz::existing()) click(c, QStringLiteral("CancelBtn"));
        if (Defaults* d = Defaults::existing()) click(d, QStringLiteral("CancelButton"));
        spin();
    }

    void opensFromTheStoredPreferences() {
        App* app = App::instance();
        // The path names no real file on purpose: the window has to show the stored path as it is,
        // whether or not the book can be found.
        app->defaultData = QStringLiteral("/no/such/folder/Books.ldg");
        app->progressFlag = true;
        Defaults* d = openPreferences();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Kestol Preferences"));
        QCOMPARE(d->startupPath(), app->defaultData);
        // The progress box follows `progressFlag` although it is hidden, so its state is checked
        // apart from its visibility.
        QVERIFY(d->SetProgress->isChecked() && !d->SetProgress->isVisible());
        QVERIFY(d->rememberWindow->isChecked());
        QVERIFY(!d->PushButton3->isVisible());
    }

    void chooseClearAndCancel() {
        App* app = App::instance();
        app->defaultData = QStringLiteral("/books/Old.ldg");
        Defaults* d = openPreferences();
        {
            FileChooserStub chooser;
            // An empty path is the stub's form of a cancelled chooser. It must change neither the
            // shown path nor `Changed`, in contrast to the clear button below, which empties the
            // path and does set `Changed`.
            chooser.queue(QString()); // cancelled
            d->Transactions->click();
            QCOMPARE(chooser.filtersSeen, QStringList{QStringLiteral("kestolDoc;TEXT")});
        }
        QCOMPARE(d->startupPath(), QStringLiteral("/books/Old.ldg"));
        QVERIFY(!d->Changed);
        d->PushButton2->click();
        QCOMPARE(d->startupPath(), QString());
        QVERIFY(d->Changed);
        // The window's own Cancel asks nothing even though there is a change, so no answer is
        // queued here. Escape does ask, as returnSavesAndEscapeCancels shows.
        d->CancelButton->click();
        QVERIFY(!Defaults::isOpen());
        QCOMPARE(app->defaultData, QStringLiteral("/books/Old.ldg"));
        QCOMPARE(openPreferences()->startupPath(), QStringLiteral("/books/Old.ldg"));
    }

    void chosenBookStoredOnSave() {
        App* app = App::instance();
        Defaults* d = openPreferences();
        {
            FileChooserStub chooser;
            chooser.queue(QStringLiteral("/books/Notes.txt"));
            d->Transactions->click();
        }
        QCOMPARE(d->startupPath(), QStringLiteral("/books/Notes.txt"));
        d->Save->click();
        QVERIFY(!Defaults::isOpen());
        QCOMPARE(app->defaultData, QStringLiteral("/books/Notes.txt"));
        QCOMPARE(prefsLine(3), QStringLiteral("/books/Notes.txt"));
        QCOMPARE(prefsLine(2), QStringLiteral("barsOff\tfalse\tcolorsOff"));
    }

    // A preferences file that cannot be written is reported and the window stays open
    // with the choices, so nothing is lost without a word.
    void aFailedSaveKeepsTheWindow() {
        // Any file has to go before the folder is made, since mkpath cannot create a folder where
        // a file of that name stands. The result of remove() is not checked because there may be
        // no file yet.
        QFile::remove(App::prefsFile());
        QVERIFY(QDir().mkpath(App::prefsFile())); // a folder where the file should be
        Defaults* d = openPreferences();
        {
            FileChooserStub chooser;
            chooser.queue(QStringLiteral("/books/Notes.txt"));
            d->Transactions->click();
        }
        QStringList said;
        // The notice is closed inside the action, because Save's click returns only once the
        // notice has gone. Its non-empty labels are gathered in order, and the first is expected
        // to be the message.
        whenModal([&said](QWidget* notice) {
            for (QLabel* l : notice->findChildren<QLabel*>())
                if (!l->text().isEmpty()) said.append(l->text());
            notice->close();
        });
        d->Save->click();
        spin();
        QVERIFY(!said.isEmpty());
        QCOMPARE(said.first(), QStringLiteral("The preferences could not be saved."));
        QVERIFY(Defaults::isOpen() && d->isVisible());
        QCOMPARE(d->startupPath(), QStringLiteral("/books/Notes.txt"));
        // The folder has to be removed again, or the tests that follow could not write their
        // preferences file at this path.
        QVERIFY(QDir(App::prefsFile()).removeRecursively());
    }

    void saveWithColoursOnWritesLineTwo() {
        LedgerWindow* main = LedgerWindow::instance();
        // The row is posted to account 4100 and is expected to be painted in the colour of class
        // 4, the class whose swatch is clicked below. The changed mark is cleared afterwards, so
        // that the last check can tell whether repainting the journals sets it.
        putCells(main->book(), "Cash", "3/5/2026|Rent|1001|4100|125.50||Bank|Rent");
        main->setChanged(false);
        App::instance()->transactionColors = QStringList{"colorsOff"};
        Defaults* d = openPreferences();
        ColorPickerStub picker;
        picker.queue(QColor(1, 2, 3));
        visitColours(d, [](Colorz* c) {
            QVERIFY(c->RadioOff->isChecked());
            c->RadioOn->click();
            QTest::mouseClick(c->aColor(4), Qt::LeftButton);
            c->OKbtn->click();
        });
        QCOMPARE(picker.prompts, QStringList{QStringLiteral("Select a Color")});
        // The picker opens on the colour the class has at that moment, here the default of class
        // 4, since no colours are stored.
        QCOMPARE(picker.starts, QList<QColor>{QColor(153, 255, 153)});
        QVERIFY(d->Changed);
        d->Save->click();
        // After the word come the nine classes in order, so the picked 1,2,3 stands fourth and the
        // other eight are the defaults. The line ends in a tab, which gives one more, empty entry
        // when it is split: the word, nine colours and the empty one make the 11 entries checked
        // next.
        QCOMPARE(prefsLine(2),
                 QStringLiteral("barsOff\tfalse\tcolorsOn\t204,204,153\t204,204,255\t255,255,204\t"
                                "1,2,3\t255,204,153\t153,255,255\t255,204,204\t204,204,204\t"
                                "225,225,225\t"));
        QCOMPARE(App::instance()->transactionColors.size(), 11);
        QVERIFY(!Colorz::isOpen() && !Defaults::isOpen());
        // The journals paint in the new colours; the book is not changed by it.
        QCOMPARE(main->Cash->rowBackground(0), QColor(1, 2, 3));
        QVERIFY(!main->Changed);
    }

    void linesReadBack_data() {
        QTest::addColumn<QString>("line2");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QColor>("class1");
        // This line has no third field at all. Such a line must read as colours off, and barsOn in
        // the first field must not be taken for the colour word.
        QTest::newRow("barsOn, false: off") << "barsOn\tfalse" << false << QColor(204, 204, 153);
        QTest::newRow("COLORSON reads as on")
            << "barsOff\tfalse\tCOLORSON\t10,20\t2,2,2\t3,3,3\t4,4,4\t5,5,5\t6,6,6\t7,7,7\t8,8,8\t9,9,9"
            << true << QColor(10, 20, 0);
        // The colours in the line are well formed but must not be used while the word is
        // colorsOff: class 1 shows its default 204,204,153 and not 10,20,0.
        QTest::newRow("colorsOff keeps the defaults")
            << "barsOff\tfalse\tcolorsOff\t10,20\t2,2,2\t3,3,3\t4,4,4\t5,5,5\t6,6,6\t7,7,7\t8,8,8\t9,9,9"
            << false << QColor(204, 204, 153);
    }
    void linesReadBack() {
        QFETCH(QString, line2);
        QFETCH(bool, on);
        QFETCH(QColor, class1);
        App* app = App::instance();
        // The folder may not exist yet in a fresh test environment, and the file is written
        // directly here rather than by the window's Save.
        QDir().mkpath(App::prefsFolder());
        QVERIFY(writeTextLines(App::prefsFile(), {"", line2, "", "Deprecated", ""}).isEmpty());
        app->getPrefs();
        // The timer is stopped before the window is closed, so that it cannot fire in the middle
        // of the checks below.
        AboutWindow::instance()->Timer1->stop();
        AboutWindow::instance()->close();
        if (line2 == u"barsOn\tfalse") QCOMPARE(app->transactionColors, QStringList{"colorsOff"});
        // The colour window is made directly and shown without its modal loop, so no action has to
        // be queued and the test can look at it from outside.
        Colorz* c = Colorz::instance();
        QCOMPARE(c->RadioOn->isChecked(), on);
        QCOMPARE(c->colorFor1, class1);
        QCOMPARE(c->colorFor9, on ? QColor(9, 9, 9) : QColor(225, 225, 225));
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        // The painted swatch is compared as well as the field, since `colorFor1` could be right
        // while the swatch still shows another colour.
        QCOMPARE(swatchColour(c, 1), class1);
        c->close();
    }

    void saveWithoutAVisitStoresTheColoursPlain() {
        App::instance()->transactionColors = kStoredOn;
        // Save with colours on rewrites every entry as three plain numbers even when the colour
        // window was never opened: "10,20" becomes 10,20,0 and "012,5,7" becomes 12,5,7.
        openPreferences()->Save->click();
        QCOMPARE(prefsLine(2),
                 QStringLiteral("barsOff\tfalse\tcolorsOn\t10,20,0\t2,2,2\t3,3,3\t4,4,4\t5,5,5\t"
                                "6,6,6\t7,7,7\t8,8,8\t12,5,7\t"));
        QVERIFY(!Colorz::isOpen());
    }

    void offChangesOnlyTheWord() {
        App* app = App::instance();
        app->transactionColors = kStoredOn;
        Defaults* d = openPreferences();
        ColorPickerStub picker;
        picker.queue(QColor(50, 60, 70));
        visitColours(d, [](Colorz* c) {
            // A colour is picked before the switch is turned off, to show that the pick is not
            // stored: class 2 keeps "2,2,2" and not 50,60,70.
            QTest::mouseClick(c->aColor(2), Qt::LeftButton);
            c->RadioOff->click();
            c->OKbtn->click();
        });
        d->Save->click();
        // With colours off the stored texts are kept letter for letter, so "10,20" and "012,5,7"
        // stay as they are, unlike a Save with colours on, which rewrites them. Only entry 0
        // differs.
        QStringList expected = kStoredOn;
        expected[0] = QStringLiteral("colorsOff");
        QCOMPARE(app->transactionColors, expected);
    }

    // A colour picked or the switch turned in the colour window is asked about before
    // Escape or the close box drops it: Escape at the question keeps the window and the
    // change, Return saves it as OK does (kept for the preferences' Save). A visit that
    // changed nothing closes without a word.
    void colourChangesAreAskedAbout_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<int>("answer");
        for (const char* change : {"a colour picked", "colours switched off", "nothing"})
            for (bool closeBox : {false, true})
                for (Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
                    // A visit without changes raises no question, so a second answer to it would
                    // only repeat the same test. Three changes, two ways to close and two answers
                    // make 12 rows, less these 2, which leaves 10.
                    if (QByteArray(change) == "nothing" && answer == Qt::Key_Escape) continue;
                    QTest::addRow("%s, %s, %s at the question", change, closeBox ? "close box" : "Escape",
                                  answer == Qt::Key_Return ? "Return" : "Escape")
                        << QString::fromLatin1(change) << closeBox << int(answer);
                }
    }
    void colourChangesAreAskedAbout() {
        QFETCH(QString, change);
        QFETCH(bool, closeBox);
        QFETCH(int, answer);
        App* app = App::instance();
        app->transactionColors = kStoredOn;
        Defaults* d = openPreferences();
        ColorPickerStub picker;
        picker.queue(QColor(50, 60, 70));
        QStringList asked;
        bool keptOpen = false;
        QColor kept;
        bool keptOff = false;
        // Run from the colour window's own loop, not from the answering of it, so the
        // question it asks in turn is answered too.
        const std::function<void(Colorz*)> use = [&](Colorz* c) {
            if (change == u"a colour picked")
                QTest::mouseClick(c->aColor(2), Qt::LeftButton);
            else if (change == u"colours switched off")
                c->RadioOff->click();
            // Only the question is answered: the preferences window in front again once the
            // colour window has gone is not one.
            whenModal([&asked, answer](QWidget* q) {
                // Returning without a key press uses up the queued action but leaves the window
                // alone. In that case nothing is added to `asked`, so the check on the question
                // still tells what happened.
                if (q->objectName() != u"SaveChanges") return;
                asked.append(labelText(q, QStringLiteral("StaticText1")));
                QTest::keyClick(q, Qt::Key(answer));
            });
            if (closeBox)
                pressCloseBox(c);
            else
                QTest::keyClick(c, Qt::Key_Escape);
            spin();
            // The answer left for a question not asked goes.
            clearModalActions();
            // The state is read before Cancel is clicked, because Cancel drops the visit and with
            // it the picked colour or the turned switch.
            keptOpen = c->isVisible();
            kept = c->colorFor2;
            keptOff = c->RadioOff->isChecked();
            // Done with the window: its Cancel lets the visit go without asking.
            if (keptOpen) c->CancelBtn->click();
        };
        // The zero timer makes `use` run in a later turn of the colour window's event loop, after
        // the queued action has returned. Naming `c` as the timer's context drops the call if the
        // window is destroyed first. The references captured by `use` stay valid because they are
        // locals of this test function.
        visitColours(d, [&use](Colorz* c) { QTimer::singleShot(0, c, [&use, c] { use(c); }); });
        if (change == u"nothing") {
            QCOMPARE(asked, QStringList());
            QVERIFY(!keptOpen && !Colorz::isOpen());
            // The preferences window must not count a visit without changes as a change of its
            // own, or it would ask about it when closed.
            QVERIFY(!d->Changed);
            return;
        }
        QCOMPARE(asked, QStringList{"Save changes to \"Color Preferences\" before closing?"});
        // These hold for both answers. Only the thing that was changed may differ: a picked colour
        // leaves the switch on, and turning the switch off leaves class 2 at 2,2,2.
        QCOMPARE(kept, change == u"a colour picked" ? QColor(50, 60, 70) : QColor(2, 2, 2));
        QCOMPARE(keptOff, change == u"colours switched off");
        if (answer == Qt::Key_Escape) {
            QVERIFY(keptOpen);
            return;
        }
        // Saved as OK saves: the preferences' Save stores the visit.
        QVERIFY(!keptOpen);
        // Return at the question passes the visit on to the preferences window as a change, but
        // nothing is stored until the Save below.
        QVERIFY(d->Changed);
        d->Save->click();
        if (change == u"a colour picked")
            QCOMPARE(app->transactionColors.value(2), QStringLiteral("50,60,70"));
        else
            QCOMPARE(app->transactionColors.value(0), QStringLiteral("colorsOff"));
    }

    // Colours confirmed in the colour window wait for the preferences' Save; cancelling
    // the preferences drops them with the rest of the visit, so no later Save stores them.
    void pickConfirmedPreferencesCancelledIsDropped() {
        App* app = App::instance();
        app->transactionColors = kStoredOn;
        ColorPickerStub picker;
        picker.queue(QColor(40, 50, 60));
        // The chain is OK in the colour window, then Cancel in the preferences window. The stored
        // list must come through identical, irregular entries included.
        visitColours(openPreferences(), [](Colorz* c) {
            QTest::mouseClick(c->aColor(7), Qt::LeftButton);
            c->OKbtn->click();
        });
        Defaults::existing()->CancelButton->click();
        QCOMPARE(app->transactionColors, kStoredOn);
        QVERIFY(!Colorz::isOpen());
        // Colors again shows the stored colour, and a Save stores it unchanged.
        QColor shown;
        // No swatch is clicked in this visit, so the picker needs no queued colour. The visit is
        // confirmed with OK although nothing was picked, to show that the dropped colour does not
        // come back by that way either.
        visitColours(openPreferences(), [&shown](Colorz* c) {
            shown = c->colorFor7;
            c->OKbtn->click();
        });
        QCOMPARE(shown, QColor(7, 7, 7));
        Defaults::existing()->CancelButton->click();
        openPreferences()->Save->click();
        QCOMPARE(app->transactionColors.value(7), QStringLiteral("7,7,7"));
        // Confirmed and saved in one visit, the colour is stored.
        picker.queue(QColor(40, 50, 60));
        Defaults* d = openPreferences();
        visitColours(d, [](Colorz* c) {
            QTest::mouseClick(c->aColor(7), Qt::LeftButton);
            c->OKbtn->click();
        });
        d->Save->click();
        QCOMPARE(app->transactionColors.value(7), QStringLiteral("40,50,60"));
    }

    // "remember main window view" is stored by Save, shown as stored, and decides whether
    // a book opens with the window laid out as the book kept it.
    void rememberWindowViewIsStoredAndObeyed() {
        App* app = App::instance();
        TempAppData data;
        const QString path = data.path(QStringLiteral("view.ldg"));
        LedgerWindow* w = LedgerWindow::instance();
        // The width of 1000 is saved with the book and is the mark looked for later: a window
        // opened at that width was laid out from the book, any other width means the book's view
        // was ignored.
        w->resize(1000, 520);
        spin();
        saveBookAs(w, path);

        Defaults* d = openPreferences();
        QVERIFY(d->rememberWindow->isChecked());
        d->rememberWindow->setChecked(false);
        d->Save->click();
        QVERIFY(!app->rememberView);
        // Field 1 counts from zero, so it is the second field of the line, after the bars word.
        QCOMPARE(prefsLine(2).split(u'\t').value(1), QStringLiteral("viewOff"));
        d = openPreferences();
        QVERIFY(!d->rememberWindow->isChecked());
        // Ticked and cancelled: nothing stored.
        d->rememberWindow->setChecked(true);
        d->CancelButton->click();
        QVERIFY(!app->rememberView);
        // The window is opened anew to show that the tick dropped by Cancel is not kept in the
        // window either, and is then closed before the book is opened.
        QVERIFY(!openPreferences()->rememberWindow->isChecked());
        Defaults::existing()->CancelButton->click();

        LedgerWindow* opened = openBookFile(path);
        spin();
        QVERIFY2(opened->width() != 1000, qPrintable(QString::number(opened->width())));
        // The book keeps its view for when it is remembered again.
        d = openPreferences();
        d->rememberWindow->setChecked(true);
        d->Save->click();
        QVERIFY(app->rememberView);
        // Remembering is written as "false", the same word that files without the viewOff mark
        // carry, so there is no word of its own for it.
        QCOMPARE(prefsLine(2).split(u'\t').value(1), QStringLiteral("false"));
        opened = openBookFile(path);
        spin();
        QCOMPARE(opened->width(), 1000);
    }

    void rememberWindowViewReadsBack_data() {
        QTest::addColumn<QString>("line2");
        QTest::addColumn<bool>("remember");
        QTest::newRow("every file before: remembered") << "barsOff\tfalse" << true;
        QTest::newRow("cleared") << "barsOn\tviewOff\tcolorsOff" << false;
    }
    void rememberWindowViewReadsBack() {
        QFETCH(QString, line2);
        QFETCH(bool, remember);
        App* app = App::instance();
        // The flag starts at the opposite of the expected value, so the test passes only if
        // getPrefs really sets it in both cases, including the row where the line carries no
        // viewOff.
        app->rememberView = !remember;
        QDir().mkpath(App::prefsFolder());
        QVERIFY(writeTextLines(App::prefsFile(), {"", line2, "", "Deprecated", ""}).isEmpty());
        app->getPrefs();
        AboutWindow::instance()->Timer1->stop();
        AboutWindow::instance()->close();
        QCOMPARE(app->rememberView, remember);
        QCOMPARE(openPreferences()->rememberWindow->isChecked(), remember);
    }

    void cancelledColoursAreDropped() {
        App* app = App::instance();
        app->transactionColors = kStoredOn;
        ColorPickerStub picker;
        picker.queue(QColor(40, 50, 60));
        // The stub hands out its answers in the order queued: the first swatch click gets the
        // colour, the second gets a cancelled picker.
        picker.queue(std::nullopt);
        Defaults* d = openPreferences();
        visitColours(d, [](Colorz* c) {
            QTest::mouseClick(c->aColor(3), Qt::LeftButton);
            c->CancelBtn->click();
        });
        QVERIFY(!Colorz::isOpen());
        QColor shown;
        visitColours(d, [&shown](Colorz* c) {
            // A cancelled picker keeps the colour.
            QTest::mouseClick(c->aColor(3), Qt::LeftButton);
            shown = c->colorFor3;
            c->OKbtn->click();
        });
        // The stored 3,3,3 settles two things at once: the 40,50,60 of the first visit went with
        // its Cancel, and the cancelled picker of the second did not replace the colour.
        QCOMPARE(shown, QColor(3, 3, 3));
    }

    void returnSavesAndEscapeCancels() {
        App* app = App::instance();
        app->defaultData = QStringLiteral("/books/Old.ldg");
        Defaults* d = openPreferences();
        // Clearing the startup path is the change that makes Escape ask; without one there would
        // be nothing to ask about.
        d->PushButton2->click();
        // Escape asks before the change goes: Escape at the question keeps the window and the
        // change, Don't Save lets it go.
        QStringList asked;
        whenModal([&asked](QWidget* q) {
            asked.append(labelText(q, QStringLiteral("StaticText1")));
            QTest::keyClick(q, Qt::Key_Escape);
        });
        QTest::keyClick(d, Qt::Key_Escape);
        QCOMPARE(asked, QStringList{"Save changes to \"Kestol Preferences\" before closing?"});
        QVERIFY(Defaults::isOpen() && d->isVisible());
        QCOMPARE(d->startupPath(), QString());
        answerNext(QStringLiteral("DontSave"));
        QTest::keyClick(d, Qt::Key_Escape);
        // No action left waiting means that the question really came up and took the DontSave
        // answer, rather than the window closing without asking.
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!Defaults::isOpen());
        QCOMPARE(app->defaultData, QStringLiteral("/books/Old.ldg"));
        d = openPreferences();
        d->PushButton2->click();
        // Return works as Save without a question, so the cleared path is stored as an empty one.
        QTest::keyClick(d, Qt::Key_Return);
        QVERIFY(!Defaults::isOpen());
        QCOMPARE(app->defaultData, QString());
    }

    void altClickResetsTheJournalWidths() {
        LedgerWindow* main = LedgerWindow::instance();
        main->show();
        Defaults* d = openPreferences();
        main->Cash->setColumnHidden(10, true);
        // A plain click must do nothing; only the Alt click resets. Column 10 is hidden beforehand
        // to tell the two apart.
        QTest::mouseClick(d->Canvas1, Qt::LeftButton);
        QVERIFY(main->Cash->isColumnHidden(10));
        QTest::mouseClick(d->Canvas1, Qt::LeftButton, Qt::AltModifier);
        // A reset also hides columns, not only shows them: in Cash column 10 comes back and 8 is
        // hidden, in Sales 12 is shown and 10 hidden.
        QVERIFY(!main->Cash->isColumnHidden(10) && main->Cash->isColumnHidden(8));
        QVERIFY(!main->Sales->isColumnHidden(12) && main->Sales->isColumnHidden(10));
        d->CancelButton->click();
        // The reset takes effect at once and is no part of what Save and Cancel decide, so Cancel
        // does not undo it. It does not mark the book as changed either.
        QVERIFY(!main->Cash->isColumnHidden(10));
        QVERIFY(!main->Changed);
    }

    void formsShowWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void formsShowWhole() {
        QFETCH(int, points);
        // The text size is set before either window is opened, and the object stays in scope to
        // the end of the test, so both forms are measured at that size.
        ScreenTextSize size(points);
        App::instance()->defaultData =
            QStringLiteral("/home/someone/Documents/Bookkeeping/Archived company files/Anderson-Whitfield "
                           "Landscaping and Garden Supplies 2026.ldg");
        Defaults* d = openPreferences();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        keepPicture(d, QStringLiteral("preferences-%1").arg(points));
        // The very long path above is there to strain the layout. The check expects an empty list
        // of cut texts, and comparing lists makes a failure name the texts that do not fit.
        QCOMPARE(cutTexts(d), QStringList());
        Colorz* c = Colorz::instance();
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        keepPicture(c, QStringLiteral("colours-%1").arg(points));
        QCOMPARE(cutTexts(c), QStringList());
    }
};

KESTOL_TEST(PreferencesWindowTest)
#include "PreferencesWindowTest.moc"
