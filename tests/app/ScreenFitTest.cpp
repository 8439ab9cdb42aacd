#include "app/Window.h"
#include "book/Book.h"
#include "ledger/LedgerWindow.h"
#include "payroll/Tables.h"
#include "storage/BookWriter.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "support/TestRegistry.h"

#include <QScreen>
#include <QTest>

namespace {
QRect available(const QWidget* w) {
    return w->screen()->availableGeometry();
}

QString placeText(const QWidget* w) {
    const QRect f = w->frameGeometry();
    const QRect a = available(w);
    return QStringLiteral("%1 at (%2, %3) %4 x %5 on a screen area of (%6, %7) %8 x %9")
        .arg(w->objectName())
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .arg(a.x())
        .arg(a.y())
        .arg(a.width())
        .arg(a.height());
}

// A plain program dialog of the given size.
class SizedDialog : public KDialog {
  public:
    explicit SizedDialog(QSize size) {
        setObjectName(QStringLiteral("SizedDialog"));
        setFixedSize(size);
    }
};
} // namespace

// Without a window manager to keep them in view, windows are placed by the program alone:
// whatever place their opening works out, they show inside the screen's available area.
class ScreenFitTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() {
        if (Tables* t = Tables::existing()) t->close();
        spin();
    }

    void aDialogOpensInsideTheScreen_data() {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("size");
        QTest::newRow("above and left of the screen") << QPoint(-55, -27) << QSize(300, 200);
        QTest::newRow("past the right and bottom edges") << QPoint(5000, 4000) << QSize(300, 200);
        // Larger than the screen: its title and its top-left controls stay reachable.
        QTest::newRow("larger than the screen") << QPoint(-10, -10) << QSize(6000, 5000);
    }
    void aDialogOpensInsideTheScreen() {
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        auto* d = new SizedDialog(size);
        d->move(place);
        d->show();
        spin();
        const QRect area = available(d);
        const QRect frame = d->frameGeometry();
        if (size.width() <= area.width() && size.height() <= area.height())
            QVERIFY2(area.contains(frame), qPrintable(placeText(d)));
        else
            QCOMPARE(frame.topLeft(), area.topLeft());
        d->close();
    }

    // The Tax Tables dialog is centred over the front window; over a small main window in
    // the screen's corner it used to open above and left of the screen.
    void theTaxTablesOpenInsideTheScreen() {
        LedgerWindow* w = freshMainWindow(true);
        w->show();
        w->resize(w->minimumSize());
        w->move(available(w).topLeft());
        spin();
        Tables* t = Tables::instance();
        t->show();
        spin();
        QVERIFY2(available(t).contains(t->frameGeometry()), qPrintable(placeText(t)));
    }

    // A book keeps the main window's place and size of the screen it was saved on; on a
    // smaller screen the window is fitted to it.
    void aRememberedPlaceIsFittedToTheScreen() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Wide.ldg"));
        Book book;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Width, height, column widths, text size, ..., side bar, list edge, left, top.
        book.windowSettings = QStringLiteral("%1\t%2\t\t0\t400\t\t\t%3\t%4")
                                  .arg(area.width() + 256)
                                  .arg(area.height() + 100)
                                  .arg(area.x() + 256)
                                  .arg(area.y() + 40);
        QString error;
        QVERIFY2(storage::writeBookFile(book, path, QString(), QString(), &error), qPrintable(error));
        LedgerWindow* w = openBookFile(path);
        spin();
        QVERIFY(w->isVisible());
        QVERIFY2(available(w).contains(w->frameGeometry()), qPrintable(placeText(w)));
    }
};

KESTOL_TEST(ScreenFitTest)
#include "ScreenFitTest.moc"
