/*
 * Runs the about box through its real modal loop: each test queues a function, opens the box
 * through the application's help handler, and has the queued function check or act on the box and
 * get it closed so that the handler can return. Results that matter after closing are carried out
 * in captured variables or read from the application's open flag.
 */
#include "SettingsFixture.h"

#include "app/App.h"
#include "ledger/LedgerWindow.h"
#include "settings/AboutWindow.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace settingstest;

namespace {
// The about box of Help > About Kestol..., acted on from inside its modal loop.
void visitAbout(std::function<void(AboutWindow*)> inside) {
    whenModal([inside](QWidget* w) { inside(qobject_cast<AboutWindow*>(w)); });
    App::instance()->HelpAboutKestol();
    // An action still queued means no modal window came up to run it, and its checks would
    // otherwise be skipped without a failure.
    QCOMPARE(pendingModalActions(), 0);
}

QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}
} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        // The start-up book has been opened: the about box opens nothing.
        freshMainWindow(true)->show();
    }
    // Runs after every test and data row, even a failed one, so neither a queued action nor an
    // open box reaches the next.
    void cleanup() {
        clearModalActions();
        if (AboutWindow* w = AboutWindow::existing()) w->close();
        spin();
    }

    void theForm() {
        App* app = App::instance();
        visitAbout([app](AboutWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("About Kestol"));
            QVERIFY(w->windowModality() != Qt::NonModal);
            QVERIFY(!w->Timer1->isActive());
            QCOMPARE(w->StaticText1->text(), QStringLiteral("Kestol"));
            QCOMPARE(w->StaticText2->text(), QStringLiteral("Version 4.9 (US)\nLinux x86-64"));
            QCOMPARE(w->StaticText4->text(), app->rightsNotice);
            QCOMPARE(w->website->text(), QUrl(app->downloadSite).host());
            QCOMPARE(textColour(w->website), QColor(4, 51, 255));
            // The flag has to be set once the box is active; a box that has not been given
            // activation passes either way.
            QVERIFY(app->aboutWindowOpen || !w->isActiveWindow());
            QVERIFY(w->handleMenu(QStringLiteral("FileClose")));
        });
        QVERIFY(!AboutWindow::isOpen());
        QVERIFY(!app->aboutWindowOpen);
    }

    void theLabelsOpenTheProductPage() {
        UrlRecorder browser;
        visitAbout([](AboutWindow* w) {
            QTest::mouseClick(w->website, Qt::LeftButton);
            // Pressed on the notice, let go elsewhere: the page opens all the same.
            QTest::mousePress(w->StaticText4, Qt::LeftButton);
            // The point is in the label's own coordinates, so the release falls above and to the
            // left of it.
            QTest::mouseRelease(w->StaticText4, Qt::LeftButton, {}, QPoint(-40, -40));
            w->close();
        });
        const QUrl page(App::instance()->downloadSite);
        // One entry comes from the click on the address, the second from the press on the notice.
        QCOMPARE(browser.urls, (QList<QUrl>{page, page}));
    }

    void theWebAddressTurnsRedUnderThePointer() {
        QList<QColor> seen;
        visitAbout([&seen](AboutWindow* w) {
            // Events sent directly need no real pointer, and sendEvent returns after delivery, so
            // the colour can be read at once.
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QCoreApplication::sendEvent(w->website, &enter);
            seen.append(textColour(w->website));
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(w->website, &leave);
            seen.append(textColour(w->website));
            w->close();
        });
        // The blue after leaving is (0, 0, 255), not the (4, 51, 255) that theForm finds on
        // opening.
        QCOMPARE(seen, (QList<QColor>{QColor(255, 0, 0), QColor(0, 0, 255)}));
    }

    // The about box closes as soon as another window becomes the active one, as the
    // splash does.
    void switchingToAnotherWindowClosesIt() {
        bool closedBySwitch = false;
        visitAbout([&closedBySwitch](AboutWindow* w) {
            // Closing may delete the box, so the wait accepts either a null pointer or a hidden
            // window.
            QPointer<AboutWindow> about(w);
            QApplication::setActiveWindow(w);
            // The box must be active first, or showing another window would take no activation
            // away from it.
            QVERIFY(waitFor([w] { return w->isActiveWindow(); }));
            QWidget other;
            other.setObjectName(QStringLiteral("AnotherWindow"));
            other.show();
            QApplication::setActiveWindow(&other);
            closedBySwitch = waitFor([&about] { return !about || !about->isVisible(); });
            // Ends the modal loop if the switch did not, so the test fails below instead of
            // hanging.
            if (about && about->isVisible()) about->close();
        });
        QVERIFY(closedBySwitch);
        QVERIFY(!AboutWindow::isOpen());
        QVERIFY(!App::instance()->aboutWindowOpen);
    }

    void formShowsWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void formShowsWhole() {
        QFETCH(int, points);
        ScreenTextSize size(points);
        QStringList cut;
        visitAbout([&](AboutWindow* w) {
            // The texts are measured only once the window is on screen, and before it is closed.
            QVERIFY(QTest::qWaitForWindowExposed(w));
            keepPicture(w, QStringLiteral("about-%1").arg(points));
            cut = cutTexts(w);
            w->close();
        });
        QCOMPARE(cut, QStringList());
    }
};

KESTOL_TEST(AboutWindowTest)
#include "AboutWindowTest.moc"
