/*
 * Tests the ledger information window by opening it from the main window's menu, acting on it
 * inside its modal loop and then reading the record, logo path and changed flag held by the main
 * window. The record is one string of TAB-separated fields: typed text reaches it on OK and is
 * dropped on Cancel, while a dropped picture file takes effect at once. A new main window is made
 * before each test, because these tests alter that shared state.
 */
#include "SettingsFixture.h"

#include "book/CompanyRecord.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "settings/EntityWindow.h"
#include "support/BookBuilder.h"
#include "support/DragDrop.h"
#include "support/Harness.h"
#include "ui/LogoView.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace settingstest;

namespace {
// Ledger > Info..., with `inside` acting on the window from inside its modal loop.
void visitInfo(std::function<void(EntityWindow*)> inside) {
    whenModal([inside](QWidget* w) { inside(qobject_cast<EntityWindow*>(w)); });
    // The call returns after the window has closed, so the caller can check the main window as
    // soon as visitInfo is done.
    QVERIFY(LedgerWindow::instance()->handleMenu(QStringLiteral("LedgerInfo")));
    QCOMPARE(pendingModalActions(), 0);
}

// Carries the path as a URL with no image data, as a file manager would, which is what sets these
// drops apart from the raw image dropped in the logo test.
QMimeData* fileDrop(const QString& path) {
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}
} // namespace

class EntityWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs before each data row as well as each test, so a record or logo set by one cannot
    // satisfy the checks of the next.
    void init() { freshMainWindow(true); }
    void cleanup() {
        clearModalActions();
        if (EntityWindow* w = EntityWindow::existing()) w->close();
        spin();
    }

    // An OK that always wrote the record would leave five TABs here, the six empty fields joined,
    // and mark an untouched book as changed.
    void newBookOkWithoutAnEditWritesNothing() {
        LedgerWindow* main = LedgerWindow::instance();
        visitInfo([](EntityWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Ledger Info"));
            QCOMPARE(w->fields(), CompanyFields{});
            // Selecting text is no edit.
            w->NameField->setFocus();
            w->NameField->selectAll();
            w->OKButton->click();
        });
        QCOMPARE(main->entityData, QString());
        QVERIFY(!main->Changed);
    }

    // OK writes only if a field differs from what was stored, and then writes exactly six fields
    // joined by five TABs. Blanks around a typed name are kept, not trimmed. A stored "Acme Tools"
    // with no TABs stays as it is when unedited, but gains five TABs once the name becomes "Acme
    // Tool Co".
    void okWritesTheEditedRecord_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("changed");
        QTest::newRow("name typed into a new book") << ""
                                                    << "  Acme Tools  "
                                                    << "  Acme Tools  \t\t\t\t\t" << true;
        QTest::newRow("a record of one field, its name kept") << "Acme Tools"
                                                              << "Acme Tools"
                                                              << "Acme Tools" << false;
        QTest::newRow("a record of one field edited") << "Acme Tools"
                                                      << "Acme Tool Co"
                                                      << "Acme Tool Co\t\t\t\t\t" << true;
        // Changing "a" to "A" rewrites the record from the six fields on the form, so "g" and "h"
        // are lost; the next row shows they survive an OK without an edit.
        QTest::newRow("eight fields: six written on an edit") << "a\tb\tc\td\te\tf\tg\th"
                                                              << "A"
                                                              << "A\tb\tc\td\te\tf" << true;
        QTest::newRow("eight fields, no edit: kept whole") << "a\tb\tc\td\te\tf\tg\th"
                                                           << "a"
                                                           << "a\tb\tc\td\te\tf\tg\th" << false;
        // A TAB left in the name would split it in two and push each later field one place along.
        QTest::newRow("a pasted TAB becomes a blank") << ""
                                                      << "Acme\tTools"
                                                      << "Acme Tools\t\t\t\t\t" << true;
    }
    void okWritesTheEditedRecord() {
        QFETCH(QString, stored);
        QFETCH(QString, typedName);
        QFETCH(QString, record);
        QFETCH(bool, changed);
        LedgerWindow* main = LedgerWindow::instance();
        main->entityData = stored;
        // Clears the flag after the record is put in directly, so that its value at the end can be
        // put down to OK alone.
        main->setChanged(false);
        visitInfo([&](EntityWindow* w) {
            // Fields are counted from 1: for "a\tb\tc" field 1 is "a", and for an empty record it
            // is empty.
            QCOMPARE(w->NameField->text(), field(stored, 1));
            // setText emits no textEdited signal, so a window that relied on that signal would
            // miss these edits. In the unedited rows it puts back the same text, which must not
            // count as a change.
            w->NameField->setText(typedName);
            w->OKButton->click();
        });
        QCOMPARE(main->entityData, record);
        QCOMPARE(main->Changed, changed);
    }

    void cancelDropsTheEdits() {
        LedgerWindow* main = LedgerWindow::instance();
        main->entityData =
            QStringLiteral("Acme\t1 Main St\tSpringfield, IL\t555-0100\tinfo@acme.example\tacme.example");
        visitInfo([](EntityWindow* w) {
            // The six parts of the record appear in stored order: name, street, city, phone, mail
            // and web address. Phone is therefore field 4, the one checked after Cancel.
            QCOMPARE(w->fields(), (CompanyFields{"Acme", "1 Main St", "Springfield, IL", "555-0100",
                                                 "info@acme.example", "acme.example"}));
            w->PhoneField->setText(QStringLiteral("555-0199"));
            w->CancelButton->click();
        });
        QCOMPARE(field(main->entityData, 4), QStringLiteral("555-0100"));
        QVERIFY(!main->Changed);
    }

    // Four drops go from refused to accepted: a text file, a folder, a bare image and a real
    // picture file. Path and flag are checked after each of the first three, so a wrong acceptance
    // is caught at its own step and not hidden by the last drop.
    void onlyAPictureFileBecomesTheLogo() {
        TempAppData data;
        const QString picture = data.path(QStringLiteral("logo.png"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(picture));
        // The name ends in .png although the contents are plain text, so a test of the extension
        // alone would wrongly accept it.
        const QString notPicture = data.path(QStringLiteral("notes.png"));
        QFile f(notPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        // Flushes the text to disk before the window gets to read the file.
        f.close();
        LedgerWindow* main = LedgerWindow::instance();
        visitInfo([&](EntityWindow* w) {
            dropOn(w->ImageViewer1, fileDrop(notPicture));
            QVERIFY(main->LogoFile.isEmpty() && !main->Changed);
            dropOn(w->ImageViewer1, fileDrop(data.root()));
            QVERIFY(main->LogoFile.isEmpty() && !main->Changed);
            // An image without a file has no path to store: the viewer shows it, yet the logo path
            // stays empty and the book unchanged.
            auto* pictureData = new QMimeData;
            pictureData->setImageData(image);
            dropOn(w->ImageViewer1, pictureData);
            QVERIFY(main->LogoFile.isEmpty() && !main->Changed);
            QVERIFY(!w->ImageViewer1->pixmap().isNull());
            dropOn(w->ImageViewer1, fileDrop(picture));
            w->CancelButton->click();
        });
        // The dropped file stays the logo whichever way the window closed.
        QCOMPARE(main->LogoFile, picture);
        QVERIFY(main->Changed);
    }

    // Follows the record and logo through saving and reopening. The logo comes back as the path of
    // the dropped file, so that file has to stay in place until the second visit has shown it; the
    // temporary folder lives to the end of the test.
    void recordAndLogoSavedWithTheBook() {
        TempAppData data;
        const QString picture = data.path(QStringLiteral("logo.png"));
        QImage image(64, 32, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picture));
        visitInfo([&](EntityWindow* w) {
            w->NameField->setText(QStringLiteral("Anderson-Whitfield Landscaping"));
            w->CityField->setText(QStringLiteral("Springfield, IL 62701"));
            dropOn(w->ImageViewer1, fileDrop(picture));
            w->OKButton->click();
        });
        const QString book = data.path(QStringLiteral("Books.ldg"));
        saveBookAs(LedgerWindow::instance(), book);
        // The checks after this use the window returned by the reopening, so they read what came
        // from the file and not what was typed.
        LedgerWindow* reopened = openBookFile(book);
        // The two TABs after the name enclose the empty street, and the three at the end stand
        // before the empty phone, mail and web fields.
        QCOMPARE(reopened->entityData,
                 QStringLiteral("Anderson-Whitfield Landscaping\t\tSpringfield, IL 62701\t\t\t"));
        QCOMPARE(reopened->LogoFile, picture);
        visitInfo([](EntityWindow* w) {
            QVERIFY(!w->ImageViewer1->pixmap().isNull());
            w->CancelButton->click();
        });
    }

    void fileCloseClosesIt() {
        visitInfo([](EntityWindow* w) { QVERIFY(w->handleMenu(QStringLiteral("FileClose"))); });
        QVERIFY(!EntityWindow::isOpen());
    }

    void formShowsWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void formShowsWhole() {
        QFETCH(int, points);
        ScreenTextSize size(points);
        // Set before the window opens, since the form takes its fields from the record at that
        // point. The long values make the fields ask for more width than a short record would.
        LedgerWindow::instance()->entityData = QStringLiteral(
            "Anderson-Whitfield Landscaping & Garden Supplies\t4721 N. Lincoln Avenue, Suite 200\t"
            "Springfield, IL 62701\t(217) 555-0100\tbookkeeping@anderson-whitfield.example\t"
            "www.anderson-whitfield.example");
        QStringList cut;
        visitInfo([&](EntityWindow* w) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            keepPicture(w, QStringLiteral("info-%1").arg(points));
            // The entries are object names, which lets the loop below take out the line edits by
            // name; any other cut text, such as a label's, still fails the test.
            cut = cutTexts(w);
            // The fields grow with a long name as far as the screen allows; past that a
            // field scrolls its text.
            if (w->frameGeometry().width() >= w->screen()->availableGeometry().width())
                for (QLineEdit* f : w->findChildren<QLineEdit*>())
                    cut.removeAll(f->objectName());
            w->CancelButton->click();
        });
        QCOMPARE(cut, QStringList());
    }
};

KESTOL_TEST(EntityWindowTest)
#include "EntityWindowTest.moc"
