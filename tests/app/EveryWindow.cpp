/*
 * Builds three lists of named openings, each pairing a label with a function that drives the
 * ledger's main window until some window, dialog or report comes up, and supplies the cleanup that
 * closes windows again. Building a list opens nothing: the work happens when a caller invokes an
 * entry with the main window and a ModalLook. An opener goes through the menu bar, through a
 * journal's first row, or straight to a window class. Where a dialog needs input, its answer is
 * registered on the ModalLook before the action that raises the dialog. The report and settings
 * lists also carry a caller's text into fields and messages. Checks use QVERIFY, which returns
 * from the enclosing function or lambda alone, so callers further up carry on after a failure.
 */
#include "EveryWindow.h"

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

// Runs the item of the main window's menu bar as a click on it does.
void choose(LedgerWindow* main, const char* item) {
    // QVERIFY expands to a bare return on failure, so this function has to stay void, and an
    // opener that calls it continues with its next statement even when the item was not run.
    MainMenuBar* bar = main->ownMenuBar();
    QVERIFY(bar);
    // The enabled state is brought up to date before it is tested below; a stale state could fail
    // the check or let the wrong items through.
    App::instance()->updateMenus(*bar);
    QAction* action = bar->item(QString::fromLatin1(item));
    // Triggering a disabled QAction does nothing, so without this check the opening would pass
    // silently with no window. The item's name is the failure message, which tells which menu
    // entry was missing or disabled.
    QVERIFY2(action && action->isEnabled(), item);
    action->trigger();
}

// A menu item that opens a window or a dialog.
Opener menu(const char* item) {
    // The lambda keeps the pointer and not the characters, so item must outlive the opener. String
    // literals, as passed in the lists below, do.
    return [item](LedgerWindow* main, ModalLook&) { choose(main, item); };
}

// A dialog of the menu item answered with `button` after `fill` set its fields.
Opener menuThen(const char* item, const char* dialog, const char* button,
                std::function<void(QWidget*)> fill = {}) {
    // Captures by value because the opener runs after menuThen has returned; the references to its
    // own parameters would be gone by then.
    return [=](LedgerWindow* main, ModalLook& look) {
        // Registered before the menu item runs: a modal dialog can hold up choose() until it is
        // answered, so an answer added afterwards would come too late. Inside, the fields are
        // filled before the button is clicked, as the click may act on them at once.
        look.answer(QString::fromLatin1(dialog), [button, fill](QWidget* d) {
            if (fill) fill(d);
            click(d, QString::fromLatin1(button));
        });
        choose(main, item);
    };
}

// Finds the button by object name among all descendants. A name that isn't there is passed over
// without a failure, so a misspelt one leaves the dialog at its default choice.
void check(QWidget* d, const char* name) {
    if (auto* b = d->findChild<QAbstractButton*>(QString::fromLatin1(name))) b->setChecked(true);
}

// The last name of a names popup, the one of the book (the first is the popup's caption).
void lastName(QWidget* d) {
    // With three entries, count() - 1 selects index 2. An empty list gives -1, which Qt takes as
    // no selection.
    if (auto* names = d->findChild<QComboBox*>(QStringLiteral("PopupMenu2")))
        names->setCurrentIndex(names->count() - 1);
}

// Plays a whole visit to a field: focus in, new text, focus out. The text is set between the two
// events so that a handler comparing the value on entry with the one on leaving sees a change.
// setText() alone would send neither focus event.
void leaveField(QLineEdit* field, const QString& typed) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // sendEvent() delivers synchronously and doesn't take ownership, which is why the event can
    // live on the stack; postEvent() would need one on the heap.
    QApplication::sendEvent(field, &in);
    field->setText(typed);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// The entry of the journal's first row re-opened in its window W, and its first item opened
// as a double click on it does; then `more`.
template <class W> Opener reopened(const char* journal, std::function<void(W*)> more = {}) {
    return [journal, more](LedgerWindow* main, ModalLook&) {
        // Row 0 has to exist, so the book needs at least one entry in the named journal.
        main->editTransaction(main->journal(QString::fromLatin1(journal)), 0);
        W* w = W::existing();
        // Stops here if no window of type W came up, before the pointer is used.
        QVERIFY(w);
        // The row is selected before the double press is emitted, the order a real double click
        // produces.
        w->Entry->selectRow(0);
        Q_EMIT w->Entry->doublePressed(0);
        // An empty std::function tests false, so openings that pass no extra step end with the
        // item open.
        if (more) more(w);
    };
}

// The row is a position in the side bar, not a journal's name, so the numbers used by callers
// depend on the order of the side bar.
void showJournal(LedgerWindow* main, int row) {
    selectSideBarRow(*main, row);
    spin();
}

} // namespace

QList<WindowOpening> entryWindowOpenings() {
    QList<WindowOpening> rows;
    // Holds rows by reference and is used only until the list is returned; the openers themselves
    // must not capture rows.
    auto add = [&rows](const char* name, Opener open) {
        rows.append({QString::fromLatin1(name), std::move(open)});
    };
    add("journals and side bar", Opener([](LedgerWindow* main, ModalLook&) {
            // Goes through side bar rows 1 to 7, both included, with a spin() after each so that
            // one journal is handled before the next replaces it.
            for (int row = 1; row <= 7; ++row)
                showJournal(main, row);
            for (int i = 0; i < main->SideBar->topLevelItemCount(); ++i) {
                QTreeWidgetItem* folder = main->SideBar->topLevelItem(i);
                // Folders are found by their caption, so a renamed one is skipped without a
                // failure.
                if (folder->text(0) == u"NAMES" || folder->text(0) == u"QUERIES") {
                    main->SideBar->setCurrentItem(folder);
                    folder->setExpanded(true);
                }
            }
            spin();
        }));
    add("bank entry", Opener([](LedgerWindow* main, ModalLook&) { main->editTransaction(main->Cash, 0); }));
    add("general entry and its item", reopened<GenEntry>("General"));
    add("invoice and its item", reopened<Invoice>("Sales"));
    add("purchase and its item", reopened<Purchase>("Purchases"));
    // The extra step runs last, once the receipts window and its first item are open.
    add("cash receipts, its item and a paid out",
        reopened<Receipts>("Retail", [](Receipts* w) { w->BevelButton3_Pressed(); }));
    add("folio and its item", reopened<Folio>("Folios"));
    add("paycheck and employee", Opener([](LedgerWindow*, ModalLook&) {
            pendingWindows().reopenPaycheck(0);
            PayEntry* w = PayEntry::existing();
            QVERIFY(w);
            // Moves to the second tab, index 1, before loading the first employee of the book by
            // the value in cell 0 of that row. The book therefore needs at least one employee as
            // well as a paycheck.
            w->TabPanel1->setCurrentIndex(1);
            w->getEmployeeData(LedgerWindow::existing()->book().employees->row(0).cells.value(0));
        }));
    return rows;
}

QList<WindowOpening> reportWindowOpenings(const QString& text) {
    QList<WindowOpening> rows;
    auto add = [&rows](const char* name, Opener open) {
        rows.append({QString::fromLatin1(name), std::move(open)});
    };
    // Makes a fill step that types the caller's text into the named combo box. setEditText() has
    // an effect only on an editable combo box.
    auto typed = [text](const char* box) {
        return [box, text](QWidget* d) {
            if (auto* c = d->findChild<QComboBox*>(QString::fromLatin1(box))) c->setEditText(text);
        };
    };
    add("query", menuThen("LedgerQuery", "QueryDialog", "QueryButton", typed("ComboBox1")));
    add("find", menuThen("EditFind", "FindDialog", "FindButton", typed("ComboBox1")));
    add("bank reconcilement", menu("ReportBankReconcilement"));
    // This entry and the next use the same menu item and dialog; the button checked in the fill
    // step decides which report is asked for.
    add("receivables record",
        menuThen("ReportAccountsReceivable", "AccrualQuery", "ReportBtn", [](QWidget* d) {
            check(d, "AcctRecord");
            lastName(d);
        }));
    add("receivables balances", menuThen("ReportAccountsReceivable", "AccrualQuery", "ReportBtn",
                                         [](QWidget* d) { check(d, "Balances"); }));
    add("sales tax", menuThen("ReportSalesTax", "SalesTaxDialog", "ReportButton"));
    add("payables summary", menuThen("ReportAccountsPayable", "PayablesQuery", "ReportButton"));
    // Differs from the summary above by the checked RadioButton2 and the chosen name; the summary
    // leaves the dialog as it opens.
    add("payables detail", menuThen("ReportAccountsPayable", "PayablesQuery", "ReportButton", [](QWidget* d) {
            check(d, "RadioButton2");
            lastName(d);
        }));
    add("trial balance", menuThen("ReportTrialBalance", "ReportDialog", "ReportButton"));
    add("balance sheet", menuThen("ReportBalanceSheet", "ReportDialog", "ReportButton"));
    add("income statement", menuThen("ReportIncomeStatement", "ReportDialog", "ReportButton"));
    add("month's budget", menuThen("ReportMonthsBudget", "BudgetDialog", "OKButton"));
    add("dynamic budget", menu("ReportDynamicBudget"));
    add("month to month", menu("MonthToMonthAll"));
    // The job list is opened from the menu first, then the detail is requested directly with the
    // text as both arguments.
    add("job detail", Opener([text](LedgerWindow* main, ModalLook&) {
            choose(main, "LedgerJobList");
            main->jobDetail(text, text);
        }));
    // The payroll reports of the book's year, the one of its paychecks.
    auto payroll = [](const char* item, const char* dialog, std::function<void(QWidget*)> fill = {}) {
        // Selects side bar row 6 before the menu item is chosen, as choose() refreshes the menus
        // and fails on a disabled item. A null dialog means the item is run with no answer
        // registered.
        return Opener([=](LedgerWindow* main, ModalLook& look) {
            showJournal(main, 6);
            if (dialog)
                look.answer(QString::fromLatin1(dialog), [fill](QWidget* d) {
                    // The year is written into the label before QueryButton is clicked, so the
                    // query can read it. It must match the year of the book's paychecks, or the
                    // report has nothing to list.
                    if (auto* year = d->findChild<QLabel*>(QStringLiteral("ReportYear")))
                        year->setText(QStringLiteral("2024"));
                    if (fill) fill(d);
                    click(d, QStringLiteral("QueryButton"));
                });
            choose(main, item);
        });
    };
    add("employees", payroll("PayrollEmployees", nullptr));
    add("payroll journal", payroll("PayrollJournal", "PayQuery"));
    // The employee is given as "Ann " followed by the text: for the text "Lee" the field holds
    // "Ann Lee". The book must have an employee of that name for the report to find one.
    add("payroll journal of an employee", payroll("PayrollJournal", "PayQuery", [text](QWidget* d) {
            check(d, "Employee");
            setFieldText(d, QStringLiteral("EditField1"), QStringLiteral("Ann ") + text);
        }));
    add("payroll quarterly", payroll("PayrollQuarterly", "QuarterlyDialog"));
    add("post month", payroll("PayrollPostMonth", nullptr));
    return rows;
}

QList<WindowOpening> settingsWindowOpenings(const QString& text) {
    QList<WindowOpening> rows;
    auto add = [&rows](const char* name, Opener open) {
        rows.append({QString::fromLatin1(name), std::move(open)});
    };
    add("company info", menu("LedgerInfo"));
    add("chart", menu("LedgerChart"));
    add("job list and a new job", Opener([](LedgerWindow* main, ModalLook&) {
            choose(main, "LedgerJobList");
            // Confirms that the menu item brought up the job window before its pointer is followed
            // on the next line.
            QVERIFY(JobWindow::existing());
            JobWindow::existing()->AddButton_Pressed();
        }));
    add("year end", menu("LedgerYearEnd"));
    add("security", menu("LedgerSecurity"));
    add("export", menu("FileExport"));
    add("help", menu("HelpKestolHelp"));
    add("chart builder", Opener([](LedgerWindow* main, ModalLook& look) {
            look.answer(QStringLiteral("NewFile"), [](QWidget* d) {
                // The cast is unchecked: it relies on the dialog answered under this name really
                // being a NewFile. The account dialogs below depend on the same match of name and
                // class.
                auto* builder = static_cast<NewFile*>(d);
                builder->PushButton5_Pressed();
                builder->PushButton3_Pressed();
                builder->PushButton2_Pressed();
                // Closes the dialog at the end of the answer, so that the menu call that raised it
                // can return.
                d->close();
            });
            choose(main, "HelpAccountChartBuilder");
        }));
    add("about", menu("HelpAboutKestol"));
    add("preferences", menuThen("HelpSettings", "Defaults", "PushButton1"));
    // Each account field left with a number the chart holds under another title asks
    // whether to take that title.
    add("invoice accounts", Opener([](LedgerWindow*, ModalLook& look) {
            // The answer has to be in place before salesAccountSettings() brings up the dialog. It
            // leaves the account field first, then opens the tax rates, and cancels last.
            look.answer(QStringLiteral("InvAccts"), [](QWidget* d) {
                auto* a = static_cast<InvAccts*>(d);
                leaveField(a->Receivables, QStringLiteral("401"));
                a->SalesTaxRatesBtn_Pressed();
                a->CancelButton_Pressed();
            });
            pendingWindows().salesAccountSettings();
        }));
    add("purchase accounts", Opener([](LedgerWindow*, ModalLook& look) {
            look.answer(QStringLiteral("PurchAccts"), [](QWidget* d) {
                auto* a = static_cast<PurchAccts*>(d);
                leaveField(a->PettyCash, QStringLiteral("401"));
                d->close();
            });
            pendingWindows().purchaseAccountSettings();
        }));
    add("payroll accounts", Opener([](LedgerWindow*, ModalLook& look) {
            look.answer(QStringLiteral("PayAccts"), [](QWidget* d) {
                auto* a = static_cast<PayAccts*>(d);
                leaveField(a->FederalAcct, QStringLiteral("401"));
                d->close();
            });
            PayAccts::instance()->ShowModal();
        }));
    add("payroll preferences and tax tables", Opener([](LedgerWindow*, ModalLook&) {
            showInFront(PayPrefsWindow::instance());
            showInFront(Tables::instance());
        }));
    add("bills", Opener([](LedgerWindow*, ModalLook&) { Unpaids::showBills(); }));
    add("check and paycheck templates", Opener([](LedgerWindow*, ModalLook&) {
            showInFront(CheckTemplate::instance());
            showInFront(PayCheck::instance());
        }));
    add("prices", Opener([](LedgerWindow* main, ModalLook&) {
            // The list is loaded from the main window's book before it is shown, and the summary's
            // figures are worked out before its window comes to the front.
            pendingWindows().loadPriceList(*main);
            showInFront(PriceList::instance());
            PriceSummary::instance()->volumeStats(QStringLiteral("All"), true, false);
            showInFront(PriceSummary::instance());
        }));
    // The small dialogs show what their callers hand them, a name of the book among it.
    add("notice", Opener([text](LedgerWindow*, ModalLook&) { showNotice(text, text); }));
    add("question", Opener([text](LedgerWindow*, ModalLook&) { InvMessage::instance()->ask(text, text); }));
    add("deletion", Opener([text](LedgerWindow*, ModalLook&) { DeleteRecord::confirm(text, text); }));
    add("save question", Opener([text](LedgerWindow*, ModalLook&) { SaveChanges::ask(text); }));
    add("progress", Opener([text](LedgerWindow*, ModalLook&) {
            for (ProgressWindow* p :
                 std::initializer_list<ProgressWindow*>{Progress::instance(), OpenProgress::instance()}) {
                p->StaticText1->setText(text);
                p->StaticText2->setText(text);
                p->show();
            }
            spin();
        }));
    add("finished", Opener([text](LedgerWindow*, ModalLook&) {
            FinishedMsg* m = FinishedMsg::instance();
            // Both texts are set before ShowModal(), since a modal call may not return until the
            // window is closed.
            m->StaticText1->setText(text);
            m->StaticText2->setText(text);
            m->ShowModal();
        }));
    add("calendar",
        Opener([](LedgerWindow*, ModalLook&) { App::instance()->showCalendar(QStringLiteral("3/1/2024")); }));
    // A line the import refuses is named.
    add("import", Opener([text](LedgerWindow* main, ModalLook& look) {
            // The folder and its file are deleted when this lambda ends, so the import has to be
            // finished with them by then.
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("Import.txt"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QString line =
                QStringList{text, text, "1", "401", "", "10", "", "Sales", text, "", ""}.join(u'\t');
            f.write((line + u'\n').toUtf8());
            // Closing flushes the buffered line to disk; otherwise the import could read an empty
            // file.
            f.close();
            FileChooserStub chooser;
            // The path is queued and the preferences answer registered before fileImport() starts,
            // as it can ask for both while running.
            chooser.queue(path);
            look.answer(QStringLiteral("ImportPrefs"),
                        [](QWidget* d) { click(d, QStringLiteral("ImportButton")); });
            fileImport(*main);
        }));
    return rows;
}

void closeWindowsOf(LedgerWindow* main) {
    discardOpen<GenEntry>();
    discardOpen<Invoice>();
    discardOpen<Purchase>();
    discardOpen<Receipts>();
    discardOpen<Folio>();
    {
        // The bank and pay entry windows ask about what they hold: it goes.
        ModalLook closer;
        // Both questions are answered with OKButton. The closer must outlive the closing and the
        // wait below, hence the block around them.
        for (const char* question : {"InvMessage", "PayMessage"})
            closer.answer(QString::fromLatin1(question),
                          [](QWidget* d) { click(d, QStringLiteral("OKButton")); });
        closeAllButTheMainWindow();
        // Waits until no modal window is active, so the closer isn't destroyed while a question is
        // still up. If the wait fails, the function returns here and the book keeps its changed
        // mark.
        QVERIFY(waitFor([] { return !QApplication::activeModalWidget(); }));
    }
    // Comes after the closings, so a changed mark left by them is cleared as well and doesn't
    // carry over to the next opening.
    main->book().setChanged(false);
    spin();
}
