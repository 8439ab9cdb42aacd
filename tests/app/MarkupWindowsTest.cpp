// A book from outside whose every text holds markup, kept under a file name that holds
// markup too, shows each text as written in every window and dialog: no label, message or
// tooltip draws a heading, reads a picture from a local file or offers a link.

#include "accounts/Chart.h"
#include "accounts/NewFile.h"
#include "app/App.h"
#include "app/MenuBar.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "folios/Folio.h"
#include "folios/FolioList.h"
#include "folios/JobWindow.h"
#include "ledger/Commands.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalImport.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/PayAccts.h"
#include "payroll/PayCheck.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Tables.h"
#include "purchases/CheckTemplate.h"
#include "purchases/PurchAccts.h"
#include "purchases/Purchase.h"
#include "purchases/Unpaids.h"
#include "sales/InvAccts.h"
#include "sales/PaidOut.h"
#include "sales/PriceList.h"
#include "sales/PriceSummary.h"
#include "sales/Receipts.h"
#include "sales/SalesTaxes.h"
#include "sales/invoice/Invoice.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "support/HostileBook.h"
#include "support/ShownAsText.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/ProgressWindows.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

using Opener = std::function<void(LedgerWindow*, ModalLook&)>;

// Runs the item of the main window's menu bar as a click on it does.
void choose(LedgerWindow* main, const char* item) {
    MainMenuBar* bar = main->ownMenuBar();
    QVERIFY(bar);
    App::instance()->updateMenus(*bar);
    QAction* action = bar->item(QString::fromLatin1(item));
    QVERIFY2(action && action->isEnabled(), item);
    action->trigger();
}

// A menu item that opens a window or a dialog.
Opener menu(const char* item) {
    return [item](LedgerWindow* main, ModalLook&) { choose(main, item); };
}

// A dialog of the menu item answered with `button` after `fill` set its fields.
Opener menuThen(const char* item, const char* dialog, const char* button,
                std::function<void(QWidget*)> fill = {}) {
    return [=](LedgerWindow* main, ModalLook& look) {
        look.answer(QString::fromLatin1(dialog), [button, fill](QWidget* d) {
            if (fill) fill(d);
            click(d, QString::fromLatin1(button));
        });
        choose(main, item);
    };
}

void check(QWidget* d, const char* name) {
    if (auto* b = d->findChild<QAbstractButton*>(QString::fromLatin1(name))) b->setChecked(true);
}

// The last name of a names popup, the one of the book (the first is the popup's caption).
void lastName(QWidget* d) {
    if (auto* names = d->findChild<QComboBox*>(QStringLiteral("PopupMenu2")))
        names->setCurrentIndex(names->count() - 1);
}

void leaveField(QLineEdit* field, const QString& typed) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &in);
    field->setText(typed);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// The entry of the journal's first row re-opened in its window W, and its first item opened
// as a double click on it does; then `more`.
template <class W> Opener reopened(const char* journal, std::function<void(W*)> more = {}) {
    return [journal, more](LedgerWindow* main, ModalLook&) {
        main->editTransaction(main->journal(QString::fromLatin1(journal)), 0);
        W* w = W::existing();
        QVERIFY(w);
        w->Entry->selectRow(0);
        Q_EMIT w->Entry->doublePressed(0);
        if (more) more(w);
    };
}

void showJournal(LedgerWindow* main, int row) {
    selectSideBarRow(*main, row);
    spin();
}

QString fileName() {
    return QStringLiteral("<h1>BIG<font color=red>Pay here first.ldg");
}

// The windows a row opened go, without questions about their work.
void closeWindowsOf(LedgerWindow* main) {
    discardOpen<GenEntry>();
    discardOpen<Invoice>();
    discardOpen<Purchase>();
    discardOpen<Receipts>();
    discardOpen<Folio>();
    {
        // The bank and pay entry windows ask about what they hold: it goes.
        ModalLook closer;
        for (const char* question : {"InvMessage", "PayMessage"})
            closer.answer(QString::fromLatin1(question),
                          [](QWidget* d) { click(d, QStringLiteral("OKButton")); });
        closeAllButTheMainWindow();
        QVERIFY(waitFor([] { return !QApplication::activeModalWidget(); }));
    }
    main->book().setChanged(false);
    spin();
}

} // namespace

Q_DECLARE_METATYPE(Opener)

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

    void everyTextShowsAsWritten_data() {
        QTest::addColumn<Opener>("open");
        QTest::newRow("journals and side bar") << Opener([](LedgerWindow* main, ModalLook&) {
            for (int row = 1; row <= 7; ++row)
                showJournal(main, row);
            for (int i = 0; i < main->SideBar->topLevelItemCount(); ++i) {
                QTreeWidgetItem* folder = main->SideBar->topLevelItem(i);
                if (folder->text(0) == u"NAMES" || folder->text(0) == u"QUERIES") {
                    main->SideBar->setCurrentItem(folder);
                    folder->setExpanded(true);
                }
            }
            spin();
        });
        QTest::newRow("bank entry") << Opener(
            [](LedgerWindow* main, ModalLook&) { main->editTransaction(main->Cash, 0); });
        QTest::newRow("general entry and its item") << reopened<GenEntry>("General");
        QTest::newRow("invoice and its item") << reopened<Invoice>("Sales");
        QTest::newRow("purchase and its item") << reopened<Purchase>("Purchases");
        QTest::newRow("cash receipts, its item and a paid out")
            << reopened<Receipts>("Retail", [](Receipts* w) { w->BevelButton3_Pressed(); });
        QTest::newRow("folio and its item") << reopened<Folio>("Folios");
        QTest::newRow("paycheck and employee") << Opener([](LedgerWindow*, ModalLook&) {
            pendingWindows().reopenPaycheck(0);
            PayEntry* w = PayEntry::existing();
            QVERIFY(w);
            w->TabPanel1->setCurrentIndex(1);
            w->getEmployeeData(LedgerWindow::existing()->book().employees->row(0).cells.value(0));
        });
    }
};

// The reports and the queries that lead to them, every one on the book's names.
class MarkupReportWindowsTest : public MarkupWindowsFixture {
    Q_OBJECT
  private Q_SLOTS:

    void everyTextShowsAsWritten_data() {
        QTest::addColumn<Opener>("open");
        auto typed = [](const char* box) {
            return [box](QWidget* d) {
                if (auto* c = d->findChild<QComboBox*>(QString::fromLatin1(box)))
                    c->setEditText(hostileMarkup());
            };
        };
        QTest::newRow("query") << menuThen("LedgerQuery", "QueryDialog", "QueryButton", typed("ComboBox1"));
        QTest::newRow("find") << menuThen("EditFind", "FindDialog", "FindButton", typed("ComboBox1"));
        QTest::newRow("bank reconcilement") << menu("ReportBankReconcilement");
        QTest::newRow("receivables record")
            << menuThen("ReportAccountsReceivable", "AccrualQuery", "ReportBtn", [](QWidget* d) {
                   check(d, "AcctRecord");
                   lastName(d);
               });
        QTest::newRow("receivables balances")
            << menuThen("ReportAccountsReceivable", "AccrualQuery", "ReportBtn",
                        [](QWidget* d) { check(d, "Balances"); });
        QTest::newRow("sales tax") << menuThen("ReportSalesTax", "SalesTaxDialog", "ReportButton");
        QTest::newRow("payables summary")
            << menuThen("ReportAccountsPayable", "PayablesQuery", "ReportButton");
        QTest::newRow("payables detail")
            << menuThen("ReportAccountsPayable", "PayablesQuery", "ReportButton", [](QWidget* d) {
                   check(d, "RadioButton2");
                   lastName(d);
               });
        QTest::newRow("trial balance") << menuThen("ReportTrialBalance", "ReportDialog", "ReportButton");
        QTest::newRow("balance sheet") << menuThen("ReportBalanceSheet", "ReportDialog", "ReportButton");
        QTest::newRow("income statement")
            << menuThen("ReportIncomeStatement", "ReportDialog", "ReportButton");
        QTest::newRow("month's budget") << menuThen("ReportMonthsBudget", "BudgetDialog", "OKButton");
        QTest::newRow("dynamic budget") << menu("ReportDynamicBudget");
        QTest::newRow("month to month") << menu("MonthToMonthAll");
        QTest::newRow("job detail") << Opener([](LedgerWindow* main, ModalLook&) {
            choose(main, "LedgerJobList");
            main->jobDetail(hostileMarkup(), hostileMarkup());
        });
        // The payroll reports of the book's year, the one of its paychecks.
        auto payroll = [](const char* item, const char* dialog, std::function<void(QWidget*)> fill = {}) {
            return Opener([=](LedgerWindow* main, ModalLook& look) {
                showJournal(main, 6);
                if (dialog)
                    look.answer(QString::fromLatin1(dialog), [fill](QWidget* d) {
                        if (auto* year = d->findChild<QLabel*>(QStringLiteral("ReportYear")))
                            year->setText(QStringLiteral("2024"));
                        if (fill) fill(d);
                        click(d, QStringLiteral("QueryButton"));
                    });
                choose(main, item);
            });
        };
        QTest::newRow("employees") << payroll("PayrollEmployees", nullptr);
        QTest::newRow("payroll journal") << payroll("PayrollJournal", "PayQuery");
        QTest::newRow("payroll journal of an employee")
            << payroll("PayrollJournal", "PayQuery", [](QWidget* d) {
                   check(d, "Employee");
                   setFieldText(d, QStringLiteral("EditField1"), QStringLiteral("Ann ") + hostileMarkup());
               });
        QTest::newRow("payroll quarterly") << payroll("PayrollQuarterly", "QuarterlyDialog");
        QTest::newRow("post month") << payroll("PayrollPostMonth", nullptr);
    }
};

// The book's settings, the account settings with their question about a title the chart
// holds, the printing windows, the program's windows and the small dialogs every window
// shares.
class MarkupSettingsWindowsTest : public MarkupWindowsFixture {
    Q_OBJECT
  private Q_SLOTS:

    void everyTextShowsAsWritten_data() {
        QTest::addColumn<Opener>("open");
        QTest::newRow("company info") << menu("LedgerInfo");
        QTest::newRow("chart") << menu("LedgerChart");
        QTest::newRow("job list and a new job") << Opener([](LedgerWindow* main, ModalLook&) {
            choose(main, "LedgerJobList");
            QVERIFY(JobWindow::existing());
            JobWindow::existing()->AddButton_Pressed();
        });
        QTest::newRow("year end") << menu("LedgerYearEnd");
        QTest::newRow("security") << menu("LedgerSecurity");
        QTest::newRow("export") << menu("FileExport");
        QTest::newRow("help") << menu("HelpKestolHelp");
        QTest::newRow("chart builder") << Opener([](LedgerWindow* main, ModalLook& look) {
            look.answer(QStringLiteral("NewFile"), [](QWidget* d) {
                auto* builder = static_cast<NewFile*>(d);
                builder->PushButton5_Pressed();
                builder->PushButton3_Pressed();
                builder->PushButton2_Pressed();
                d->close();
            });
            choose(main, "HelpAccountChartBuilder");
        });
        QTest::newRow("about") << menu("HelpAboutKestol");
        QTest::newRow("preferences") << menuThen("HelpSettings", "Defaults", "PushButton1");
        // Each account field left with a number the chart holds under another title asks
        // whether to take that title.
        QTest::newRow("invoice accounts") << Opener([](LedgerWindow*, ModalLook& look) {
            look.answer(QStringLiteral("InvAccts"), [](QWidget* d) {
                auto* a = static_cast<InvAccts*>(d);
                leaveField(a->Receivables, QStringLiteral("401"));
                a->SalesTaxRatesBtn_Pressed();
                a->CancelButton_Pressed();
            });
            pendingWindows().salesAccountSettings();
        });
        QTest::newRow("purchase accounts") << Opener([](LedgerWindow*, ModalLook& look) {
            look.answer(QStringLiteral("PurchAccts"), [](QWidget* d) {
                auto* a = static_cast<PurchAccts*>(d);
                leaveField(a->PettyCash, QStringLiteral("401"));
                d->close();
            });
            pendingWindows().purchaseAccountSettings();
        });
        QTest::newRow("payroll accounts") << Opener([](LedgerWindow*, ModalLook& look) {
            look.answer(QStringLiteral("PayAccts"), [](QWidget* d) {
                auto* a = static_cast<PayAccts*>(d);
                leaveField(a->FederalAcct, QStringLiteral("401"));
                d->close();
            });
            PayAccts::instance()->ShowModal();
        });
        QTest::newRow("payroll preferences and tax tables") << Opener([](LedgerWindow*, ModalLook&) {
            showInFront(PayPrefsWindow::instance());
            showInFront(Tables::instance());
        });
        QTest::newRow("bills") << Opener([](LedgerWindow*, ModalLook&) { Unpaids::showBills(); });
        QTest::newRow("check and paycheck templates") << Opener([](LedgerWindow*, ModalLook&) {
            showInFront(CheckTemplate::instance());
            showInFront(PayCheck::instance());
        });
        QTest::newRow("prices") << Opener([](LedgerWindow* main, ModalLook&) {
            pendingWindows().loadPriceList(*main);
            showInFront(PriceList::instance());
            PriceSummary::instance()->volumeStats(QStringLiteral("All"), true, false);
            showInFront(PriceSummary::instance());
        });
        // The small dialogs show what their callers hand them, a name of the book among it.
        QTest::newRow("notice") << Opener(
            [](LedgerWindow*, ModalLook&) { showNotice(hostileMarkup(), hostileMarkup()); });
        QTest::newRow("question") << Opener(
            [](LedgerWindow*, ModalLook&) { InvMessage::instance()->ask(hostileMarkup(), hostileMarkup()); });
        QTest::newRow("deletion") << Opener(
            [](LedgerWindow*, ModalLook&) { DeleteRecord::confirm(hostileMarkup(), hostileMarkup()); });
        QTest::newRow("save question")
            << Opener([](LedgerWindow*, ModalLook&) { SaveChanges::ask(hostileMarkup()); });
        QTest::newRow("progress") << Opener([](LedgerWindow*, ModalLook&) {
            for (ProgressWindow* p :
                 std::initializer_list<ProgressWindow*>{Progress::instance(), OpenProgress::instance()}) {
                p->StaticText1->setText(hostileMarkup());
                p->StaticText2->setText(hostileMarkup());
                p->show();
            }
            spin();
        });
        QTest::newRow("finished") << Opener([](LedgerWindow*, ModalLook&) {
            FinishedMsg* m = FinishedMsg::instance();
            m->StaticText1->setText(hostileMarkup());
            m->StaticText2->setText(hostileMarkup());
            m->ShowModal();
        });
        QTest::newRow("calendar") << Opener(
            [](LedgerWindow*, ModalLook&) { App::instance()->showCalendar(QStringLiteral("3/1/2024")); });
        // A line the import refuses is named.
        QTest::newRow("import") << Opener([](LedgerWindow* main, ModalLook& look) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("Import.txt"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QString line = QStringList{hostileMarkup(), hostileMarkup(), "1", "401", "", "10", "",
                                             "Sales",         hostileMarkup(), "",  ""}
                                     .join(u'\t');
            f.write((line + u'\n').toUtf8());
            f.close();
            FileChooserStub chooser;
            chooser.queue(path);
            look.answer(QStringLiteral("ImportPrefs"),
                        [](QWidget* d) { click(d, QStringLiteral("ImportButton")); });
            fileImport(*main);
        });
    }
};

KESTOL_TEST(MarkupEntryWindowsTest)
KESTOL_TEST(MarkupReportWindowsTest)
KESTOL_TEST(MarkupSettingsWindowsTest)
#include "MarkupWindowsTest.moc"
