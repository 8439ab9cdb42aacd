#include "purchases/CheckTemplate.h"
#include "CheckFixture.h"
#include "app/MenuBar.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"
#include "ui/Canvas.h"

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

using L = CheckLayout::Label;

namespace {
const QString FormLayout = QStringLiteral(
    ";100,70;100,113;480,113;100,158;100,362;166,362;480,362;100,416;100,620;207,620;100,196;166,384");

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses a label at `grab`, drags it by `by` in two steps and lets go.
void drag(QWidget* label, QPoint by, QPoint grab = QPoint(5, 5)) {
    mouse(label, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    mouse(label, QEvent::MouseMove, grab + by / 2, Qt::LeftButton);
    // The label has moved under the pointer: the rest of the way counts from its new corner.
    mouse(label, QEvent::MouseMove, grab + by - by / 2, Qt::LeftButton);
    mouse(label, QEvent::MouseButtonRelease, grab, Qt::NoButton);
}

// Drops the data as the window system would; takes it.
void dropOn(QWidget* target, QMimeData* data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (enter.isAccepted()) {
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    delete data;
}

QString writePicture(const TempAppData& dir, const QString& name) {
    QImage image(612, 300, QImage::Format_RGB32);
    image.fill(QColor(220, 235, 220));
    const QString path = dir.path(name);
    image.save(path, "PNG");
    return path;
}
} // namespace

class CheckTemplateTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { checktest::freshBook(); }
    void cleanupTestCase() { checktest::closeAll(); }

    void opensOnAnEmptyLayoutAndStoresNothingUnchanged() {
        LedgerWindow* main = LedgerWindow::instance();
        CheckTemplate* t = CheckTemplate::instance();
        QCOMPARE(t->windowTitle(), QStringLiteral("Check Template"));
        QCOMPARE(t->content()->size(), QSize(612, 792));
        QCOMPARE(t->labelPosition(L::Advice), QPoint(207, 620));
        QCOMPARE(t->loc(L::Memo2), QStringLiteral("166,384"));
        QCOMPARE(t->layoutRecord(), FormLayout);
        QVERIFY(t->Canvas1->pixmap().isNull());
        // Asking again while it is open gives the same window.
        QCOMPARE(CheckTemplate::instance(), t);
        t->close();
        QVERIFY(main->checkLayout.isEmpty());
        QVERIFY(!main->Changed);
    }

    // Escape lets go of the template as File > Close does; nothing of the book changes.
    void escapeClosesTheTemplate() {
        CheckTemplate* t = CheckTemplate::instance();
        showInFront(t);
        QVERIFY(QTest::qWaitForWindowExposed(t));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : t, Qt::Key_Escape);
        spin();
        QVERIFY(!CheckTemplate::isOpen());
        QVERIFY(LedgerWindow::instance()->checkLayout.isEmpty());
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    // The sample dates where a check's date and its advice's date print are of the
    // book's working year, written as a check's date prints: as wide as the dates to come.
    void sampleDatesAreOfTheBooksYear() {
        LedgerWindow* main = LedgerWindow::instance();
        main->selectedYear = 2024;
        CheckTemplate* t = CheckTemplate::instance();
        QCOMPARE(t->theDate->text(), QStringLiteral("12/30/2024"));
        QCOMPARE(t->Advice->text().split(u'\n').value(0), QStringLiteral("11/25/2024"));
        QCOMPARE(t->Advice->text().split(u'\n').value(1), QStringLiteral("First & Last Name"));
        t->close();
        main->selectedYear = 0;
        QVERIFY(!main->Changed);
    }

    void movesLabelsAloneAndInGroups() {
        LedgerWindow* main = LedgerWindow::instance();
        CheckTemplate* t = CheckTemplate::instance();
        t->show();
        drag(t->memo, QPoint(20, -6));
        QCOMPARE(t->labelPosition(L::Memo), QPoint(120, 190));
        QCOMPARE(t->loc(L::Memo), QStringLiteral("120,190"));
        QCOMPARE(t->loc(L::Payee), QStringLiteral("100,113"));

        // The account line: the title keeps 60 points right of the number, the amount
        // follows up and down only.
        drag(t->Acct, QPoint(10, 20));
        QCOMPARE(t->labelPosition(L::Acct), QPoint(110, 382));
        QCOMPARE(t->labelPosition(L::AcctTitle), QPoint(170, 382));
        QCOMPARE(t->labelPosition(L::CheckAmt), QPoint(480, 382));
        QCOMPARE(t->loc(L::CheckAmt), QStringLiteral("480,382"));
        drag(t->CheckAmt, QPoint(-30, -2));
        QCOMPARE(t->labelPosition(L::CheckAmt), QPoint(450, 380));
        QCOMPARE(t->labelPosition(L::Acct), QPoint(110, 380));
        QCOMPARE(t->loc(L::AcctTitle), QStringLiteral("170,380"));

        // The advice block: 107 after a drag of the captions, 112 after one of the values.
        drag(t->Label1, QPoint(0, 10));
        QCOMPARE(t->labelPosition(L::Advice), QPoint(207, 630));
        drag(t->Advice, QPoint(4, 0));
        QCOMPARE(t->labelPosition(L::Label1), QPoint(99, 630));
        QCOMPARE(t->loc(L::Label1), QStringLiteral("99,630"));

        // Past the page's edge.
        drag(t->theDate, QPoint(-112, -30));
        QCOMPARE(t->loc(L::TheDate), QStringLiteral("-12,40"));

        t->close();
        QCOMPARE(main->checkLayout, QStringLiteral(";-12,40;100,113;480,113;100,158;110,380;170,380;450,380;"
                                                   "100,416;99,630;211,630;120,190;166,384"));
        QVERIFY(main->Changed);
        QVERIFY(MenuItems::FileSave()->isEnabled());

        // Opened again: every label where it was left; closing unchanged marks nothing.
        main->setChanged(false);
        CheckTemplate* again = CheckTemplate::instance();
        QVERIFY(again != t);
        QCOMPARE(again->labelPosition(L::AcctTitle), QPoint(170, 380));
        QCOMPARE(again->labelPosition(L::TheDate), QPoint(-12, 40));
        again->close();
        QVERIFY(!main->Changed);
    }

    void readsPartialLayouts() {
        LedgerWindow* main = LedgerWindow::instance();
        const TempAppData dir;
        // Eleven fields, an empty payee, a position with decimals, a picture gone missing.
        main->checkLayout =
            dir.path("gone.png") +
            QStringLiteral(";250.9,70;;480,113;100,158;100,362;;480,362;100,416;100,620;207,620");
        CheckTemplate* t = CheckTemplate::instance();
        QCOMPARE(t->labelPosition(L::TheDate), QPoint(250, 70));
        QCOMPARE(t->loc(L::TheDate), QStringLiteral("250.9,70"));
        QCOMPARE(t->labelPosition(L::Payee), QPoint(0, 0));
        QCOMPARE(t->labelPosition(L::AcctTitle), QPoint(166, 362));
        QCOMPARE(t->labelPosition(L::Memo), QPoint(100, 196));
        QCOMPARE(t->labelPosition(L::Memo2), QPoint(166, 384));
        QVERIFY(t->Canvas1->pixmap().isNull());
        QCOMPARE(t->graphicpath(), dir.path("gone.png"));
        // Nothing moved: the book keeps its record as it was.
        const QString before = main->checkLayout;
        t->close();
        QCOMPARE(main->checkLayout, before);
        QVERIFY(!main->Changed);

        // A move writes all thirteen fields, the missing picture's path kept.
        t = CheckTemplate::instance();
        t->show();
        drag(t->memo2, QPoint(0, 4));
        t->close();
        QCOMPARE(main->checkLayout,
                 dir.path("gone.png") + QStringLiteral(";250.9,70;;480,113;100,158;100,362;166,362;480,362;"
                                                       "100,416;100,620;207,620;100,196;166,388"));
        QVERIFY(main->Changed);
    }

    void takesOnlyPictureFilesThatLoad() {
        LedgerWindow* main = LedgerWindow::instance();
        const TempAppData dir;
        const QString picture = writePicture(dir, QStringLiteral("stock.png"));
        QFile notPicture(dir.path("notes.png"));
        QVERIFY(notPicture.open(QIODevice::WriteOnly));
        notPicture.write("not a picture");
        notPicture.close();
        QVERIFY(QDir(dir.root()).mkdir(QStringLiteral("folder.png")));
        const QString semicolon = writePicture(dir, QStringLiteral("a;b.png"));

        CheckTemplate* t = CheckTemplate::instance();
        QVERIFY(!t->takePicture(notPicture.fileName()));
        QVERIFY(!t->takePicture(dir.path("folder.png")));
        QVERIFY(!t->takePicture(semicolon));
        QVERIFY(t->graphicpath().isEmpty());

        // Dropped as a file on the canvas.
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(picture)});
        dropOn(t->Canvas1, data);
        QCOMPARE(t->graphicpath(), picture);
        QVERIFY(!t->Canvas1->pixmap().isNull());
        QVERIFY(!t->takePicture(notPicture.fileName()));
        QCOMPARE(t->graphicpath(), picture);
        t->close();
        QCOMPARE(main->checkLayout, picture + FormLayout);

        // Opened again from the book: the picture shows. A layout naming a file that is
        // no picture shows none.
        t = CheckTemplate::instance();
        QVERIFY(!t->Canvas1->pixmap().isNull());
        t->close();
        main->checkLayout = notPicture.fileName() + FormLayout;
        t = CheckTemplate::instance();
        QVERIFY(t->Canvas1->pixmap().isNull());
        t->close();
    }

    void writesADroppedAmountInWords() {
        CheckTemplate* t = CheckTemplate::instance();
        auto* data = new QMimeData;
        data->setText(QStringLiteral("1234.56"));
        dropOn(t->amount, data);
        // Text on the canvas, or a file on the amount, does nothing.
        auto* file = new QMimeData;
        file->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.png"))});
        dropOn(t->amount, file);
        auto* text = new QMimeData;
        text->setText(QStringLiteral("99"));
        dropOn(t->Canvas1, text);
        QCOMPARE(t->amount->text(), QStringLiteral("1234.56"));
        QCOMPARE(t->spelledout->text(), QStringLiteral("One thousand two hundred thirty four and 56/100"));
        t->close();
    }

    void printsTheLabelsAsTheyStand() {
        const TempAppData dir;
        const PdfTarget pdf(dir.path("template.pdf"));
        CheckTemplate* t = CheckTemplate::instance();
        QVERIFY(t->handleMenu(QStringLiteral("FilePrint")));
        QCOMPARE(pdf.pageCount(), 1);
        QCOMPARE(pdf.fonts(), QStringList{QStringLiteral("LiberationSans")});
        const QString text = pdf.text();
        for (const char* expected : {"Payee Description", "Amount Spelled Out", "Memo/Job Number",
                                     "Street Address", "Check Amount:", "First & Last Name"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        t->close();
    }
};
KESTOL_TEST(CheckTemplateTest)
#include "CheckTemplateTest.moc"
