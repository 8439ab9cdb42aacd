// A book from outside whose every text holds markup, kept under a file name that holds
// markup too, shows each text as written in every window and dialog: no label, message or
// tooltip draws a heading, reads a picture from a local file or offers a link.

#include "EveryWindow.h"

#include "app/App.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "support/HostileBook.h"
#include "support/ShownAsText.h"

#include <QApplication>
#include <QTest>

namespace {

QString fileName() {
    return QStringLiteral("<h1>BIG<font color=red>Pay here first.ldg");
}

// The rows of a class's table, one for each opening.
void addRows(const QList<WindowOpening>& openings) {
    QTest::addColumn<Opener>("open");
    for (const WindowOpening& o : openings)
        QTest::newRow(qPrintable(o.name)) << o.open;
}

} // namespace

// What every class of this file shares: the hostile book opened from its file once, each row
// of the class's table (everyTextShowsAsWritten_data) opening its windows and dialogs and
// leaving only the main window.
class MarkupWindowsFixture : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { openTheBook(); }
    void cleanupTestCase() { closeTheBook(); }
    void cleanup() { clearModalActions(); }
    void everyTextShowsAsWritten() {
        QFETCH(Opener, open);
        lookAtWhatOpens(open, QString::fromLatin1(QTest::currentDataTag()));
    }

  protected:
    TempAppData* m_data = nullptr;

    void openTheBook() {
        m_data = new TempAppData;
        LedgerWindow* w = freshMainWindow(true);
        fillWithMarkup(w, hostileMarkup());
        const QString path = m_data->path(fileName());
        saveBookAs(w, path);
        w = openBookFile(path);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->Cash->rowCount(), 2);
    }
    void closeTheBook() {
        closeEveryWindow();
        delete m_data;
        m_data = nullptr;
    }

    // Opens what the row opens, every dialog on the way looked at and answered, then looks
    // at every window left open.
    void lookAtWhatOpens(const Opener& open, const QString& picture = {}) {
        LedgerWindow* main = LedgerWindow::existing();
        QVERIFY(main);
        QStringList found;
        {
            ModalLook look;
            open(main, look);
            QVERIFY(waitFor([] { return !QApplication::activeModalWidget(); }));
            spin(20);
            found = look.found;
        }
        if (!picture.isEmpty())
            for (QWidget* w : App::instance()->shownWindowList())
                if (w != main) keepPicture(w, picture + u'-' + w->objectName());
        found += markupShownAnywhere();
        found.removeDuplicates();
        closeWindowsOf(main);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

// The main window's journals and side bar, and the entry windows with their item dialogs,
// each re-opening a posted entry of the book.
class MarkupEntryWindowsTest : public MarkupWindowsFixture {
    Q_OBJECT
  private Q_SLOTS:

    void everyTextShowsAsWritten_data() { addRows(entryWindowOpenings()); }
};

// The reports and the queries that lead to them, every one on the book's names.
class MarkupReportWindowsTest : public MarkupWindowsFixture {
    Q_OBJECT
  private Q_SLOTS:

    void everyTextShowsAsWritten_data() { addRows(reportWindowOpenings(hostileMarkup())); }
};

// The book's settings, the account settings with their question about a title the chart
// holds, the printing windows, the program's windows and the small dialogs every window
// shares.
class MarkupSettingsWindowsTest : public MarkupWindowsFixture {
    Q_OBJECT
  private Q_SLOTS:

    void everyTextShowsAsWritten_data() { addRows(settingsWindowOpenings(hostileMarkup())); }
};

KESTOL_TEST(MarkupEntryWindowsTest)
KESTOL_TEST(MarkupReportWindowsTest)
KESTOL_TEST(MarkupSettingsWindowsTest)
#include "MarkupWindowsTest.moc"
