// The commands that only show something (the about box, the help, the manual, the web
// pages, the preferences and their colours, Find, the report and query dialogs left with
// Cancel) leave the open book as it was: its title, its changed mark and, saved again,
// every table of its company file.

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/MenuBar.h"
#include "ledger/Commands.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/Personnel.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/BookBuilder.h"
#include "support/BookRows.h"
#include "support/Harness.h"
#include "support/PayrollRows.h"
#include "support/WithholdingTables.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// Every table of the company file, each row's values joined, by table.
QStringList fileTables(const QString& path) {
    QStringList lines;
    Database db;
    if (!db.open(path, false)) return {QStringLiteral("<cannot open>")};
    for (const schema::Table& t : schema::tables()) {
        Statement s = db.prepare(QStringLiteral("select * from ") + t.nameText());
        if (!s.isValid()) {
            lines.append(t.nameText() + QStringLiteral(": <no table>"));
            continue;
        }
        int rows = 0;
        while (s.next()) {
            QStringList values;
            for (int c = 0; c < s.columnCount(); ++c)
                values.append(s.isNull(c) ? QStringLiteral("NULL") : s.text(c));
            lines.append(t.nameText() + QStringLiteral(": ") + values.join(u'|'));
            ++rows;
        }
        lines.append(t.nameText() + QStringLiteral(": %1 rows").arg(rows));
    }
    return lines;
}

// A book with something in every part the about box once emptied: the chart, the
// employees, the payroll settings and tax tables, and rows in every journal.
void fillBook(LedgerWindow* main) {
    Book& book = main->book();
    ListBox* chart = Chart::instance()->AccountChart;
    chart->addRow({"101", "Bank Account", "", "1000"}, false);
    chart->addRow({"110", "Accounts Receivable", "", ""}, false);
    chart->addRow({"201", "Accounts Payable", "", ""}, false);
    chart->addRow({"210", "Federal Income Tax Withheld", "", ""}, false);
    chart->addRow({"220", "Sales Tax Payable", "", ""}, false);
    chart->addRow({"4010", "Product Sales of a Rather Long Name for a Small Shop", "", "5000"}, true);
    chart->addRow({"5010", "Cost of Goods", "", ""}, false);
    for (int n = 0; n < 40; ++n)
        chart->addRow({QString::number(6000 + n), QStringLiteral("Expense %1").arg(n), "", ""}, false);
    chart->addRow({"701", "Salaries and Wages", "", ""}, false);
    putRows(book,
            {"Cash|3/1/2024|Rent for March|1001|6001||-1250.00", "Cash|3/2/2024|Deposit|D1|4010|900.00|",
             "Sales|3/3/2024|Widget-2-15.00|501|4010||30.00|30.00",
             "General|3/4/2024|Adjustment|G1|6002|12.00|", "General|3/4/2024|Adjustment|G1|201||12.00",
             "Purchases|3/5/2024|Widget-10-7.50|P1|5010|75.00|",
             "Retail|3/6/2024|Gadget-1-9.99|R1|4010||9.99",
             "Folios|3/7/2024|Consulting-3-80.00|F1|4010||240.00"});
    book.PayJnl->appendRow(
        ListRow{payRow(QStringLiteral("3/15/2024"), QStringLiteral("Ann Lee"), QStringLiteral("2001"),
                       {{PayCell::Gross, QStringLiteral("1250.00")}}),
                false});
    Personnel* store = Personnel::instance();
    store->PayPrefs = withholdingtest::payPrefs();
    const QStringList table = withholdingtest::tableT();
    for (int i = 0; i < table.size() && i < store->Taxes.size(); ++i)
        store->Taxes[i] = table[i];
    store->Data->addRow({"Ann Lee", "1 Road", "Town, ST 11111", "555-0100", "123-45-6789", "2", "S",
                         "1/5/2020", "25.00", "Max", "555-0199", "18", "10.00", "NO", "0.00", "0.00",
                         "0.00"});
    store->Data->addRow({"Bo Park", "2 Lane", "Town, ST 11111", "555-0101", "987-65-4321", "1", "M",
                         "2/5/2021", "19.50", "Sue", "555-0198", "18", "0.00", "NO", "0.00", "0.00", "0.00"});
    main->PayExpAccts = QStringLiteral("701");
    main->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t216\t702\t213\t214\t217");
    main->InvoiceAccts = QStringLiteral("101\t110\t402\t4010\t5010\t220\t\tVAToff\tnoFolioDates");
    main->PurchaseAccts = QStringLiteral("101\t201\t510\t609\t511\t220\t");
    main->JobList = {QString(), QStringLiteral("J1\tKitchen")};
    main->entityData =
        QStringLiteral("Acme Co\t1 Road\tTown, ST 11111\t555-0100\tinfo@acme.example\tacme.example");
}

// Runs the item of the main window's menu bar as a click on it does, with the menus'
// enabling step first.
bool chooseFromMenu(LedgerWindow* main, const QString& item) {
    MainMenuBar* bar = main->ownMenuBar();
    if (!bar) return false;
    App::instance()->updateMenus(*bar);
    QAction* action = bar->item(item);
    if (!action || !action->isEnabled()) return false;
    action->trigger();
    return true;
}

// A window by its name, or by its class where it has none.
QString nameOf(const QWidget* window) {
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// Closes, with its close box, every modal dialog that comes up while it lives, keeping
// their names; in the first one that has a button named `pressFirst`, that button is
// pressed first.
class ModalCloser {
  public:
    explicit ModalCloser(const QString& pressFirst) : m_pressFirst(pressFirst) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            if (!m_pressFirst.isEmpty() && modal->findChild<QWidget*>(m_pressFirst)) {
                // Pressed from the loop, not from this turn of the timer: the button may
                // run a dialog of its own.
                QTimer::singleShot(0, modal, [modal, button = m_pressFirst] { click(modal, button); });
                m_pressFirst.clear();
                return;
            }
            shown.append(nameOf(modal));
            pressCloseBox(modal);
        });
        m_timer.start();
    }
    QStringList shown;

  private:
    QTimer m_timer;
    QString m_pressFirst;
};

} // namespace

class ShowOnlyCommandsTest : public QObject {
    Q_OBJECT
    TempAppData* m_data = nullptr;
    QString m_path;

  private Q_SLOTS:
    void init() {
        m_data = new TempAppData;
        LedgerWindow* main = freshMainWindow(true);
        fillBook(main);
        m_path = m_data->path(QStringLiteral("Acme Books.ldg"));
        saveBookAs(main, m_path);
        // Opened as the user opens it, then shown as after the start-up splash.
        main = openBookFile(m_path);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
    }
    void cleanup() {
        clearModalActions();
        closeEveryWindow();
        delete m_data;
        m_data = nullptr;
    }

    // `item` of the main window's menu; `then` a button pressed in the window it opened
    // (the preferences' Colors); `shows` the windows and dialogs it brought up, each then
    // closed with its close box (a dialog's Cancel).
    void theBookStaysAsItWas_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("shows");
        auto row = [](const char* name, const char* item, const char* then, const QStringList& shows) {
            QTest::newRow(name) << QString::fromLatin1(item) << QString::fromLatin1(then) << shows;
        };
        row("About", "HelpAboutKestol", "", {"AboutWindow"});
        row("What's New", "HelpWhatsNewinthisVersion", "", {});
        row("Manual", "HelpKestolManual", "", {"HelpWindow"});
        row("Support Request", "HelpSupportRequest", "", {});
        row("Payroll Tax Tables", "SupportDownloadsPayrollTaxTables", "", {});
        row("Video Sample", "SupportDownloadsTarnVideoSample", "", {});
        row("Sample Check", "SupportDownloadsSampleVoucherChecl", "", {});
        row("Chart Builder", "HelpAccountChartBuilder", "", {"NewFile"});
        row("Help", "HelpKestolHelp", "", {"HelpWindow"});
        row("Settings", "HelpSettings", "", {"Defaults"});
        row("Colors", "HelpSettings", "PushButton1", {"Colorz", "Defaults"});
        row("Find", "EditFind", "", {"FindDialog"});
        row("Query", "LedgerQuery", "", {"QueryDialog"});
        row("Info", "LedgerInfo", "", {"EntityWindow"});
        row("Sales Tax", "ReportSalesTax", "", {"SalesTaxDialog"});
        row("Accounts Payable", "ReportAccountsPayable", "", {"PayablesQuery"});
        row("Trial Balance", "ReportTrialBalance", "", {"ReportDialog"});
        row("Balance Sheet", "ReportBalanceSheet", "", {"ReportDialog"});
        row("Income Statement", "ReportIncomeStatement", "", {"ReportDialog"});
        row("Payroll Journal", "PayrollJournal", "", {"PayQuery"});
        row("Quarterly", "PayrollQuarterly", "", {"QuarterlyDialog"});
        row("Post Month", "PayrollPostMonth", "", {"MonthQuery"});
        row("Account Chart", "LedgerChart", "", {"Chart"});
        row("Job List", "LedgerJobList", "", {"JobWindow"});
        row("Security", "LedgerSecurity", "", {"PassWSet"});
    }
    void theBookStaysAsItWas() {
        QFETCH(QString, item);
        QFETCH(QString, then);
        QFETCH(QStringList, shows);
        App* app = App::instance();
        UrlRecorder browser;
        FileChooserStub chooser;
        const QString first = m_data->path(QStringLiteral("Before.ldg"));
        const QString second = m_data->path(QStringLiteral("After.ldg"));
        chooser.queue(first);
        chooser.queue(second);
        LedgerWindow* main = LedgerWindow::existing();
        QVERIFY(main);
        // The payroll reports are offered while the payroll journal is shown.
        if (item.startsWith(u"Payroll")) {
            selectSideBarRow(*main, 6);
            QVERIFY(main->PayJnl->isVisibleTo(main));
        }
        // The book as this window saves it before the command (an unchanged book is saved
        // with Save As: Save waits for a change).
        QVERIFY(chooseFromMenu(main, QStringLiteral("FileSaveAs")));
        const QStringList before = fileTables(first);
        QVERIFY(before.contains(QStringLiteral("AccountChart: 48 rows")));
        QVERIFY(before.contains(QStringLiteral("Employees: 2 rows")));
        QVERIFY(before.contains(QStringLiteral("PayrollPrefs: 1 rows")));
        const QString title = main->windowTitle();
        const bool changed = main->Changed;
        const QList<QWidget*> windowsBefore = app->shownWindowList();

        QStringList seen;
        {
            ModalCloser closer(then);
            QVERIFY2(chooseFromMenu(main, item), qPrintable(item + QStringLiteral(" is not enabled")));
            QVERIFY(waitFor([] { return !QApplication::activeModalWidget(); }));
            spin(50);
            seen = closer.shown;
        }
        // The windows it left open close as their close box closes them.
        for (QWidget* w : app->shownWindowList()) {
            if (windowsBefore.contains(w)) continue;
            seen.append(nameOf(w));
            pressCloseBox(w);
        }
        spin();
        QCOMPARE(seen, shows);

        QVERIFY(LedgerWindow::existing() == main);
        QCOMPARE(main->windowTitle(), title);
        QCOMPARE(main->Changed, changed);
        QVERIFY(chooseFromMenu(main, QStringLiteral("FileSaveAs")));
        spin();
        QCOMPARE(fileTables(second), before);
    }
};

KESTOL_TEST(ShowOnlyCommandsTest)
#include "ShowOnlyCommandsTest.moc"
