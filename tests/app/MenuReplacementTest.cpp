// File > Open..., File > New and File > Revert chosen with the mouse in the File menu of
// any window: the main window is replaced only once the menu's click has returned to the
// outermost event loop, and no window goes while its menu still handles the click, even
// when the opening shows its progress window and gives the event loop its turns.

#include "app/App.h"
#include "app/MenuBar.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayEntry.h"
#include "support/BookBuilder.h"
#include "support/BookRows.h"
#include "support/Harness.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// More bank rows than the opening reads without its progress window.
constexpr int LargeBook = 15001;

// The window of `kind`, opened from the main window as the user opens it.
QWidget* openWindowOf(LedgerWindow* main, const QString& kind) {
    if (kind == u"main") return main;
    if (kind == u"report") {
        main->extractSearch(QStringLiteral("Description"), QStringLiteral("Rent"));
    } else {
        if (!main->handleMenu(kind)) return nullptr;
    }
    spin();
    // The book has no payroll preferences: the pay entry opens them beside itself, and it
    // is the pay entry whose menus are tried.
    if (kind == u"EntryPayroll") return PayEntry::existing();
    for (QWidget* w : App::instance()->shownWindowList())
        if (w != main) return w;
    return nullptr;
}

} // namespace

class MenuReplacementTest : public QObject {
    Q_OBJECT
    TempAppData* m_data = nullptr;
    QString m_path;

  private Q_SLOTS:
    void init() {
        m_data = new TempAppData;
        LedgerWindow* main = freshMainWindow(true);
        Book& book = main->book();
        book.ensureAccount(QStringLiteral("101"), QStringLiteral("Bank Account"));
        book.ensureAccount(QStringLiteral("601"), QStringLiteral("Rent Expense"));
        book.ensureAccount(QStringLiteral("4010"), QStringLiteral("Product Sales"));
        for (int i = 0; i < LargeBook; ++i)
            putAmountRow(book, QStringLiteral("Cash"), QStringLiteral("3/1/2024"), QStringLiteral("601"),
                         QStringLiteral("1.25"), QString(),
                         QStringLiteral("Rent for a shop with a long name"), QString::number(1000 + i));
        putRows(book, {"Sales|3/2/2024|Rent|501|4010||12.00", "General|3/3/2024|Rent|G1|601|3.00|"});
        main->InvoiceAccts = QStringLiteral("101\t110\t402\t4010\t5010\t220\t\tVAToff\tnoFolioDates");
        main->PurchaseAccts = QStringLiteral("101\t201\t510\t609\t511\t220\t");
        m_path = m_data->path(QStringLiteral("Large Shop.ldg"));
        saveBookAs(main, m_path);
        QVERIFY(!main->Changed);
        main->show();
    }
    void cleanup() {
        clearModalActions();
        closeEveryWindow();
        delete m_data;
        m_data = nullptr;
    }

    void commandFromAWindowsFileMenu_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("item");
        const char* kinds[] = {"main",
                               "EntryCash",
                               "EntryInvoice",
                               "EntryReceipts",
                               "EntryGeneral",
                               "EntryPurchase",
                               "EntryPayroll",
                               "EntryFolio",
                               "LedgerChart",
                               "LedgerJobList",
                               "report",
                               "ReportDynamicBudget",
                               "MonthToMonthAll",
                               "ReportBankReconcilement"};
        for (const char* kind : kinds)
            for (const char* item : {"FileOpen", "FileNew", "FileRevert"})
                QTest::addRow("%s, %s", kind, item) << QString::fromLatin1(kind) << QString::fromLatin1(item);
    }
    void commandFromAWindowsFileMenu() {
        QFETCH(QString, kind);
        QFETCH(QString, item);
        App* app = App::instance();
        LedgerWindow* main = LedgerWindow::existing();
        QVERIFY(main);
        QPointer<QWidget> window = openWindowOf(main, kind);
        QVERIFY2(window, qPrintable(kind));
        auto* base = dynamic_cast<WindowBase*>(window.data());
        QVERIFY(base);
        MainMenuBar* bar = base->ownMenuBar();
        QVERIFY2(bar, "the window has a File menu of its own");
        window->show();
        window->raise();
        window->activateWindow();
        app->updateMenus(*bar);
        QAction* command = bar->item(item);
        QMenu* fileMenu = bar->menu(QStringLiteral("FileMenu"));
        QVERIFY(fileMenu && command);
        if (!command->isEnabled()) {
            // Only the main window reverts its book.
            QCOMPARE(item, QStringLiteral("FileRevert"));
            QVERIFY(kind != u"main");
            return;
        }
        FileChooserStub chooser;
        chooser.queue(m_path);
        if (item == u"FileRevert") answerNext(QStringLiteral("OKButton"));

        QPointer<LedgerWindow> oldMain(main);
        bool chosen = false;
        // Heard after the command's own handling, still inside the menu's mouse release:
        // the window and its menu are still there.
        bool keptThroughTheCommand = false;
        QObject::connect(command, &QAction::triggered, app,
                         [&] { keptThroughTheCommand = !window.isNull() && !oldMain.isNull(); });
        // From the event loop, through the menu's own window, as a click reaches the menu
        // in the running program.
        QTimer::singleShot(0, app, [&] {
            fileMenu->popup(window->mapToGlobal(QPoint(20, 20)));
            QTest::mouseClick(fileMenu->windowHandle(), Qt::LeftButton, {},
                              fileMenu->actionGeometry(command).center());
            chosen = true;
        });
        QVERIFY(waitFor([&] { return chosen; }));
        QVERIFY(keptThroughTheCommand);
        QVERIFY(waitFor([&] { return !oldMain && !window && LedgerWindow::existing(); }, 20000));
        QCOMPARE(pendingModalActions(), 0);
        LedgerWindow* w = LedgerWindow::existing();
        QCOMPARE(w->Cash->rowCount(), item == u"FileNew" ? 0 : LargeBook);
        QVERIFY(!w->Changed);
        QVERIFY(!app->openFlag && !app->newFlag && !app->quitRequested);
    }
};

KESTOL_TEST(MenuReplacementTest)
#include "MenuReplacementTest.moc"
