#include "ReportFixture.h"

#include "book/LedgerQuery.h"
#include "reports/QueryDialog.h"
#include "reports/ReportWindow.h"
#include "support/BookBuilder.h"
#include "ui/EventHook.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

// A journal row: date, description, ref, account, debit, credit, cleared, code, title,
// job or memo.
void post(JnlBox* list, const QStringList& cells) {
    QStringList line = cells;
    while (line.size() < 10)
        line.append(QString());
    line.insert(9, QString()); // taxable
    list->addEntry(line.join(u'\t'));
}

// A bank account with rent and a deposit, an invoice with a job, and general entries
// under several journal names, one of them beginning as "Bank" does.
LedgerWindow* queryBook() {
    LedgerWindow* main = freshBook();
    main->entityData = QStringLiteral("Corner Shop\tMain St");
    main->selectedYear = 2024;
    post(main->Cash, {"3/1/2024", "Office rent", "1001", "6100", "1250.00", "", "true", "Bank", "Rent"});
    post(main->Cash, {"3/15/2024", "Deposit", "1002", "4000", "", "900.00", "false", "Bank", "Sales"});
    post(main->Cash, {"4/2/2024", "Office rent", "1003", "6100", "1250.00", "", "false", "Bank", "Rent"});
    post(main->Sales, {"3/20/2024", "Widget-4-25.00", "S1", "4010", "", "100.00", "false", "Sales",
                       "Sales Widgets", "J-7"});
    post(main->General,
         {"3/31/2024", "Accrual", "G1", "2100", "", "50.00", "false", "Adjusting", "Accrued Wages"});
    post(main->General,
         {"2/10/2024", "Bank fee", "G2", "6200", "15.00", "", "false", "Bank Charges", "Bank Charges"});
    post(main->General, {"2/11/2024", "Fee", "G3", "6200", "5.00", "", "false", "bank", "Bank Charges"});
    post(main->General, {"2/12/2024", "Opening", "G4", "3000", "", "20.00", "false", "General", "Capital"});
    main->setChanged(false);
    return main;
}

QStringList offered(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

ReportWindow* shownReport() {
    ReportWindow* w = ReportWindow::existing();
    return w && w->isVisible() ? w : nullptr;
}

QStringList column(const ReportWindow* w, int c) {
    QStringList cells;
    for (int r = 0; r < w->ReportList->rowCount(); ++r)
        cells.append(w->ReportList->cell(r, c));
    return cells;
}

QTreeWidgetItem* queriesFolder(LedgerWindow* main) {
    return main->SideBar->topLevelItem(9);
}

QStringList queryCaptions(LedgerWindow* main) {
    QStringList captions;
    for (int i = 0; i < queriesFolder(main)->childCount(); ++i)
        captions.append(queriesFolder(main)->child(i)->text(0));
    return captions;
}

// Runs the query dialog with `compose` acting on it, then presses Query.
void runDialog(const std::function<void(QueryDialog*)>& compose) {
    whenModal([compose](QWidget* w) {
        auto* d = static_cast<QueryDialog*>(w);
        compose(d);
        QVERIFY(d->QueryButton->isEnabled());
        click(d, QStringLiteral("QueryButton"));
    });
    QueryDialog::instance()->ShowModal();
}

// The first lines the progress window shows while it is up.
struct ProgressWatch {
    QStringList shown;
    EventHook hook{qApp, [this](QObject* watched, QEvent* event) {
                       if (event->type() == QEvent::Show && watched->objectName() == u"Progress") {
                           auto* p = static_cast<Progress*>(watched);
                           shown.append(p->StaticText1->text() + u'|' + p->StaticText2->text());
                       }
                       return false;
                   }};
};

bool progressUp() {
    return Progress::existing() && Progress::existing()->isVisible();
}

} // namespace

class QueryReportTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() {
        clearModalActions();
        if (QueryDialog* d = QueryDialog::existing()) d->close();
        for (QWidget* w : std::initializer_list<QWidget*>{ReportWindow::existing(), ReportError::existing(),
                                                          FindMessage::existing(), Progress::existing()})
            if (w) w->close();
        App::instance()->progressFlag = false;
        spin(0);
    }

    // ------------------------------------------------------------ the dialog

    // Journal puts "Bank" in the box and lists the journal codes: the general journal's
    // names only when they begin as "Bank" does, each once.
    void journalOffersTheCodes() {
        queryBook();
        QueryDialog* d = QueryDialog::instance();
        d->setChoice(2);
        QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("Bank"));
        QCOMPARE(d->QueryField, QStringLiteral("Journal"));
        QCOMPARE(d->QueryText, QStringLiteral("Bank"));
        QVERIFY(d->QueryButton->isEnabled());
        QVERIFY(!d->PopupMenu1->isEnabled());
        QCOMPARE(offered(d->ComboBox1),
                 (QStringList{"Bank", "Sales", "Bank Charges", "Purchases", "Cash", "Folios"}));
        // Another field empties the box and forgets the value; Query waits for a new one.
        d->setChoice(0);
        QVERIFY(d->ComboBox1->currentText().isEmpty());
        QVERIFY(d->QueryText.isEmpty());
        QVERIFY(!d->QueryButton->isEnabled());
    }

    // Account Detail queries by the month, or by the range once both of its dates read.
    void accountDetailMonthAndRange() {
        queryBook();
        QueryDialog* d = QueryDialog::instance();
        d->setChoice(4);
        QCOMPARE(d->QueryField, QStringLiteral("Date"));
        QCOMPARE(d->QueryText, QStringLiteral("Jan"));
        QVERIFY(d->QueryButton->isEnabled());
        QVERIFY(d->PopupMenu1->isEnabled());
        QVERIFY(!d->ComboBox1->isEnabled());
        d->PopupMenu1->setCurrentIndex(12);
        QCOMPARE(d->QueryText, QStringLiteral("All"));

        d->RangeButton->setChecked(true);
        QVERIFY(!d->PopupMenu1->isEnabled());
        for (QWidget* w :
             std::initializer_list<QWidget*>{d->FromDate, d->ToDate, d->StaticText4, d->StaticText5})
            QVERIFY(w->isEnabled());
        QVERIFY(!d->QueryButton->isEnabled());
        // Text that is no date keeps Query off; so does a date that goes again.
        d->FromDate->setText(QStringLiteral("x"));
        d->ToDate->setText(QStringLiteral("y"));
        QVERIFY(!d->QueryButton->isEnabled());
        d->FromDate->setText(QStringLiteral("2/1/2024"));
        QVERIFY(!d->QueryButton->isEnabled());
        d->ToDate->setText(QStringLiteral("3/15/24"));
        QVERIFY(d->QueryButton->isEnabled());
        QCOMPARE(d->QueryField, QStringLiteral("Date"));
        d->ToDate->clear();
        QVERIFY(!d->QueryButton->isEnabled());
        // Cleared, the account detail goes back to its month.
        d->RangeButton->setChecked(false);
        QVERIFY(d->PopupMenu1->isEnabled());
        QVERIFY(!d->FromDate->isEnabled() && !d->ToDate->isEnabled());
        QCOMPARE(d->QueryText, QStringLiteral("All"));
        QVERIFY(d->QueryButton->isEnabled());
        // Choosing Account Detail with the range ticked waits for the dates.
        d->RangeButton->setChecked(true);
        d->setChoice(0);
        d->setChoice(4);
        QCOMPARE(d->QueryField, QStringLiteral("Date"));
        QVERIFY(!d->PopupMenu1->isEnabled());
        QVERIFY(!d->QueryButton->isEnabled());
        d->ToDate->setText(QStringLiteral("3/15/2024"));
        QVERIFY(d->QueryButton->isEnabled());
    }

    // A value with a range still has to match; the range alone does not enable Query.
    void rangeWaitsForAValue() {
        queryBook();
        QueryDialog* d = QueryDialog::instance();
        d->RangeButton->setChecked(true);
        d->FromDate->setText(QStringLiteral("1/1/2024"));
        d->ToDate->setText(QStringLiteral("12/31/2024"));
        QVERIFY(!d->QueryButton->isEnabled());
        d->ComboBox1->setEditText(QStringLiteral("office rent"));
        QVERIFY(d->QueryButton->isEnabled());
        d->ComboBox1->setEditText(QStringLiteral("office"));
        QVERIFY(!d->QueryButton->isEnabled());
    }

    // A click in the value box offers the values of the journal on show, cut at the
    // first "-", while the type-ahead offers those of every journal.
    void clickOffersTheJournalOnShow() {
        LedgerWindow* main = queryBook();
        QueryDialog* d = QueryDialog::instance();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->ComboBox1->setEditText(QStringLiteral("W"));
        QCOMPARE(offered(d->ComboBox1), QStringList{"Widget"});
        main->currentJournal = QStringLiteral("Cash");
        QTest::mouseClick(d->ComboBox1->lineEdit(), Qt::LeftButton);
        QCOMPARE(offered(d->ComboBox1), QStringList{});
        main->currentJournal = QStringLiteral("Sales");
        d->ComboBox1->setEditText(QStringLiteral("Widget-4"));
        QTest::mouseClick(d->ComboBox1->lineEdit(), Qt::LeftButton);
        QCOMPARE(offered(d->ComboBox1), QStringList{"Widget"});
        QCOMPARE(d->QueryText, QStringLiteral("Widget-4"));
        QVERIFY(!d->QueryButton->isEnabled());
        d->ComboBox1->setEditText(QStringLiteral("Widget"));
        QTest::mouseClick(d->ComboBox1->lineEdit(), Qt::LeftButton);
        QVERIFY(d->QueryButton->isEnabled());
        // Jobs and memos likewise: the item's job, without its suffix.
        d->setChoice(3);
        d->ComboBox1->setEditText(QStringLiteral("j"));
        QTest::mouseClick(d->ComboBox1->lineEdit(), Qt::LeftButton);
        QCOMPARE(offered(d->ComboBox1), QStringList{"J"});
        main->currentJournal = QStringLiteral("PayJnl");
        QTest::mouseClick(d->ComboBox1->lineEdit(), Qt::LeftButton);
        QCOMPARE(offered(d->ComboBox1), QStringList{});
    }

    // ------------------------------------------------------------ the reports

    // Each field query fills the report window: its rows, the balance of debits minus
    // credits, the company and the definition line; the dialog is gone afterwards.
    void fieldQueriesFillTheWindow_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("refs");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("balance");
        QTest::newRow("description") << 0 << "office rent" << QStringList{"1001", "1003"}
                                     << "Description:  office rent"
                                     << "$ 2,500.00";
        QTest::newRow("account by its title")
            << 1 << "Rent" << QStringList{"1001", "1003"} << "Account:  6100"
            << "$ 2,500.00";
        // The code in any letter case: the general entry named "bank" too.
        QTest::newRow("journal") << 2 << "bank" << QStringList{"G3", "1001", "1002", "1003"}
                                 << "Journal:  bank"
                                 << "$ 1,605.00";
        QTest::newRow("memo") << 3 << "j" << QStringList{"S1"} << "Memo/Job#:  j"
                              << "$ (100.00)";
    }
    void fieldQueriesFillTheWindow() {
        QFETCH(int, choice);
        QFETCH(QString, typed);
        QFETCH(QStringList, refs);
        QFETCH(QString, definition);
        QFETCH(QString, balance);
        LedgerWindow* main = queryBook();
        runDialog([&](QueryDialog* d) {
            d->setChoice(choice);
            d->ComboBox1->setEditText(typed);
        });
        QVERIFY(!QueryDialog::isOpen());
        ReportWindow* w = shownReport();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Query"));
        QCOMPARE(column(w, 2), refs);
        QCOMPARE(w->QueryDef->text(), definition);
        QCOMPARE(w->CashBalance->text(), balance);
        QCOMPARE(w->StaticText2->text(), QStringLiteral("Corner Shop"));
        QCOMPARE(w->report().kind, ReportKind::Query);
        QVERIFY(main->Changed);
        QVERIFY(main->Canvas6->isVisibleTo(main));
    }

    // The account detail of a month, of the year to date and of a range.
    void accountDetailRuns() {
        LedgerWindow* main = queryBook();
        runDialog([](QueryDialog* d) {
            d->setChoice(4);
            d->PopupMenu1->setCurrentIndex(2);
        });
        ReportWindow* w = shownReport();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Account Detail"));
        QCOMPARE(w->QueryDef->text(), QStringLiteral("Month:  March 2024"));
        QCOMPARE(column(w, 3), (QStringList{"", "", "101", "101",  "", "", "", "2100", "", "", "", "4000",
                                            "", "", "",    "4010", "", "", "", "6100", "", "", ""}));
        QCOMPARE(w->ReportList->cell(2, 4), QStringLiteral("$ 900.00"));
        QCOMPARE(w->ReportList->cell(3, 5), QStringLiteral("$ 1,250.00"));
        QCOMPARE(w->ReportList->cell(22, 1), QStringLiteral("Total Debits & Credits:"));
        QCOMPARE(w->ReportList->cell(22, 4), QStringLiteral("$ 2,150.00"));
        QCOMPARE(w->ReportList->cell(22, 5), QStringLiteral("$ 2,300.00"));
        QCOMPARE(w->CashBalance->text(), QStringLiteral("$ (150.00)"));
        QCOMPARE(w->TheReport, QStringLiteral("Mar"));
        QCOMPARE(main->queryArray.last(), QStringLiteral("Mar\tDate"));

        // The working year is gone by, so its year to date is the whole year.
        runDialog([](QueryDialog* d) {
            d->setChoice(4);
            d->PopupMenu1->setCurrentIndex(12);
        });
        QCOMPARE(w->QueryDef->text(), QStringLiteral("Year to Date:  2024"));
        const QDate end = parseDate(w->ReportList->cell(2, 0));
        QCOMPARE(end, QDate(2024, 12, 31));
        for (const QString& date : column(w, 0))
            if (const QDate d = parseDate(date); d.isValid()) QVERIFY(d >= QDate(2024, 1, 1) && d <= end);

        runDialog([](QueryDialog* d) {
            d->setChoice(4);
            d->RangeButton->setChecked(true);
            d->FromDate->setText(QStringLiteral("2/1/2024"));
            d->ToDate->setText(QStringLiteral("3/15/24"));
        });
        QCOMPARE(w->QueryDef->text(), QStringLiteral("From 2/1/2024 to 3/15/2024"));
        QStringList refs;
        for (const QString& ref : column(w, 2))
            if (!ref.isEmpty() && ref != u"SUM") refs.append(ref);
        QCOMPARE(refs, (QStringList{"G4", "1002", "1001", "G2", "G3"}));
        QCOMPARE(w->ReportList->cell(2, 0), QStringLiteral("3/15/2024"));
    }

    // Nothing found: the notice, the progress window closed, nothing remembered, the
    // book unchanged and the report window left as it was.
    void nothingToReport_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("range");
        QTest::newRow("description") << "Description"
                                     << "zebra" << false;
        QTest::newRow("rows outside the range") << "Account"
                                                << "6100" << true;
        QTest::newRow("no such field") << "Account Detail"
                                       << "Jan" << false;
    }
    void nothingToReport() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, range);
        LedgerWindow* main = queryBook();
        App::instance()->progressFlag = true;
        main->extractReport(QStringLiteral("Journal"), QStringLiteral("Cash"));
        QVERIFY(ReportError::existing() && ReportError::existing()->isVisible());
        ReportError::existing()->close();
        main->queryArray = QStringList{QString(), QStringLiteral("Rent\tDescription")};
        main->setChanged(false);
        main->extractReport(QStringLiteral("Journal"), QStringLiteral("Adjusting"));
        ReportWindow* w = shownReport();
        QVERIFY(w);
        main->queryArray = QStringList{QString(), QStringLiteral("Rent\tDescription")};
        main->setChanged(false);

        if (range)
            main->extractReport(field, value, DateSpan{QDate(2024, 5, 1), QDate(2024, 5, 31)});
        else
            main->extractReport(field, value);
        QVERIFY(ReportError::existing() && ReportError::existing()->isVisible());
        QVERIFY(!progressUp());
        QCOMPARE(main->queryArray, (QStringList{QString(), "Rent\tDescription"}));
        QVERIFY(!main->Changed);
        QCOMPARE(w->QueryDef->text(), QStringLiteral("Journal:  Adjusting"));
        QCOMPARE(main->reportArray, QStringList{QString()});
    }

    // The progress window shows for the description query and the account detail only,
    // and is closed when each has done.
    void progressClosesAtTheEnd() {
        LedgerWindow* main = queryBook();
        App::instance()->progressFlag = true;
        ProgressWatch watch;
        main->extractReport(QStringLiteral("Description"), QStringLiteral("Office rent"));
        QVERIFY(!progressUp());
        main->extractReport(QStringLiteral("Account"), QStringLiteral("6100"));
        main->extractReport(QStringLiteral("Date"), QStringLiteral("Mar"));
        QVERIFY(!progressUp());
        QCOMPARE(
            watch.shown,
            (QStringList{"Sorting transactions for the query report...|Processing a total of 8 items.",
                         "Selecting transactions for the account detail report...|Processing a total of 8 "
                         "items."}));
        App::instance()->progressFlag = false;
        main->extractReport(QStringLiteral("Description"), QStringLiteral("Office rent"));
        QCOMPARE(watch.shown.size(), 2);
    }

    // An account detail takes the place of the report shown, whose rows are let go of
    // before the new ones are made (while its progress shows, the list is empty); a
    // query that may find nothing keeps the rows shown until it has found some.
    void aReportRunAgainIsHeldOnce() {
        LedgerWindow* main = queryBook();
        App::instance()->progressFlag = true;
        main->extractReport(QStringLiteral("Account"), QStringLiteral("6100"));
        ReportWindow* w = shownReport();
        QVERIFY(w);
        const int listed = w->ReportList->rowCount();
        QCOMPARE(listed, 2);
        QList<int> rowsWhileMade;
        EventHook hook{qApp, [&](QObject* watched, QEvent* event) {
                           if (event->type() == QEvent::Show && watched->objectName() == u"Progress")
                               rowsWhileMade.append(w->ReportList->rowCount() + int(w->report().rows.size()));
                           return false;
                       }};
        main->extractReport(QStringLiteral("Description"), QStringLiteral("Office rent"));
        QCOMPARE(rowsWhileMade, QList<int>{2 * listed});
        main->extractReport(QStringLiteral("Date"), QStringLiteral("Mar"));
        QCOMPARE(rowsWhileMade, (QList<int>{2 * listed, 0}));
        QCOMPARE(w->QueryDef->text(), QStringLiteral("Month:  March 2024"));
        QCOMPARE(w->ReportList->rowCount(), 23);
        QCOMPARE(w->ReportList->cell(22, 1), QStringLiteral("Total Debits & Credits:"));
        QCOMPARE(w->ReportList->rowCount(), int(w->report().rows.size()));
    }

    // The account detail's window reads its journal rows where the report keeps them:
    // it shows, copies and measures them as it does the same rows made whole, at the
    // default and the largest text size, on a year of a few hundred rows with large
    // amounts and amounts kept as they were typed.
    void theAccountDetailShowsAsItsRowsMade_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 18;
    }
    void theAccountDetailShowsAsItsRowsMade() {
        QFETCH(int, points);
        LedgerWindow* main = queryBook();
        if (points > 0) main->windowSettings = QStringLiteral("720\t480\t\t%1").arg(points);
        const QStringList accounts{"6100", "4000", "2100", "101", "1200", "abc", "ABC"};
        for (int i = 0; i < 300; ++i) {
            const QString day = QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("M/d/yyyy"));
            const QString amount =
                i % 7 == 0
                    ? QStringLiteral("(%1.25)").arg(i)
                    : QStringLiteral("%1.%2").arg(i * 104729 % 9999999).arg(i % 100, 2, 10, QLatin1Char('0'));
            post(main->General,
                 {day, QStringLiteral("Northern Mountain Supply Company %1").arg(i),
                  QStringLiteral("INV-2024-%1-N").arg(5000 + i), accounts.at(i % accounts.size()),
                  i % 2 ? amount : QString(), i % 2 ? QString() : amount, "false", "General",
                  QStringLiteral("Equipment Expense")});
        }
        main->extractReport(QStringLiteral("Date"), QStringLiteral("All"),
                            DateSpan{QDate(2024, 1, 1), QDate(2024, 12, 31)});
        ReportWindow* w = shownReport();
        QVERIFY(w);
        QVERIFY(w->ReportList->rowCount() > 300);
        struct Shown {
            QVector<int> widths;
            QStringList rows;
            QString copied;
            bool operator==(const Shown&) const = default;
        };
        auto shown = [w] {
            w->resize(1000, 600);
            spin(0);
            Shown s;
            for (int c = 0; c < w->ReportList->columnCount(); ++c)
                s.widths.append(w->ReportList->isColumnHidden(c) ? -1 : w->ReportList->columnWidth(c));
            for (int r = 0; r < w->ReportList->rowCount(); ++r)
                s.rows.append(w->ReportList->model()->row(r).cells.join(u'|') +
                              (w->ReportList->model()->checked(r) ? u'*' : u' '));
            s.copied = w->clipboardText();
            return s;
        };
        const Shown kept = shown();
        Report made = w->report();
        made.rows = made.rows.toVector();
        w->showReport(made);
        QCOMPARE(shown(), kept);
    }

    // A new report is read from its top, wherever the last one was scrolled to.
    void aNewReportStartsAtTheTop() {
        LedgerWindow* main = queryBook();
        for (int i = 0; i < 200; ++i)
            post(main->General, {"3/5/2024", "Rent share", QString::number(i), "6100", "1.00", "", "false",
                                 "General", "Rent"});
        main->extractReport(QStringLiteral("Account"), QStringLiteral("6100"));
        ReportWindow* w = shownReport();
        QVERIFY(w);
        w->ReportList->scrollToBottom();
        QVERIFY(w->ReportList->verticalScrollBar()->value() > 0);
        main->extractReport(QStringLiteral("Date"), QStringLiteral("Mar"));
        QCOMPARE(w->ReportList->verticalScrollBar()->value(), 0);
    }

    // A book without journal rows says so and runs nothing.
    void emptyBookSaysSo() {
        LedgerWindow* main = freshBook();
        main->PayJnl->addRow({"1/5/2026", "Jane"});
        main->extractReport(QStringLiteral("Description"), QStringLiteral("Rent"));
        QVERIFY(FindMessage::existing() && FindMessage::existing()->isVisible());
        QCOMPARE(FindMessage::existing()->StaticText1->text(),
                 QStringLiteral("This file is new and no transactions have been added to it."));
        QVERIFY(!ReportWindow::existing());
        QCOMPARE(main->queryArray, QStringList{QString()});
    }

    // The export proposes the queried value as a name a file can take.
    void exportNameOfAValue() {
        LedgerWindow* main = queryBook();
        post(main->General,
             {"3/5/2024", "Parts/Tools: misc", "G9", "6200", "1.00", "", "false", "General", "X"});
        main->extractReport(QStringLiteral("Description"), QStringLiteral("Parts/Tools: misc"));
        ReportWindow* w = shownReport();
        QVERIFY(w);
        FileChooserStub chooser;
        chooser.queue(QString());
        w->ExportButton->click();
        QCOMPARE(chooser.suggestedSeen, QStringList{"Parts-Tools- misc.txt"});
    }

    // ------------------------------------------------------------ remembered queries

    // An account query is remembered by its number and shown by its title; each field
    // and value once; the open QUERIES folder lists a new one last; deleting takes the
    // entry of the row chosen; all of it survives a save and a reopening.
    void rememberedAcrossSaveAndReopen() {
        LedgerWindow* main = queryBook();
        main->book().chart->setCell(main->book().findAccount(QStringLiteral("6200")), 1,
                                    QStringLiteral("Rent"));
        queriesFolder(main)->setExpanded(true);
        main->extractReport(QStringLiteral("Account"), QStringLiteral("6100"));
        QCOMPARE(main->queryArray, (QStringList{QString(), "6100\tAccount"}));
        QVERIFY(main->Changed);
        QCOMPARE(queryCaptions(main), QStringList{"Rent"});
        main->extractReport(QStringLiteral("Description"), QStringLiteral("Office rent"));
        main->extractReport(QStringLiteral("Description"), QStringLiteral("OFFICE RENT"));
        main->extractReport(QStringLiteral("Memo/Job#"), QStringLiteral("Office rent"));
        main->extractReport(QStringLiteral("Account"), QStringLiteral("6200"));
        main->extractReport(QStringLiteral("Journal"), QStringLiteral("Adjusting"));
        QCOMPARE(main->queryArray, (QStringList{QString(), "6100\tAccount", "Office rent\tDescription",
                                                "6200\tAccount", "Adjusting\tJournal"}));
        QCOMPARE(queryCaptions(main), (QStringList{"Rent", "Office rent", "Rent", "Adjusting"}));

        // The second "Rent" goes, not the first.
        main->SideBar->setCurrentItem(queriesFolder(main)->child(2));
        main->BevelButton3_Pressed();
        QCOMPARE(main->queryArray,
                 (QStringList{QString(), "6100\tAccount", "Office rent\tDescription", "Adjusting\tJournal"}));

        // A collapsed folder is left alone.
        queriesFolder(main)->setExpanded(false);
        main->extractReport(QStringLiteral("Journal"), QStringLiteral("Bank"));
        QCOMPARE(queriesFolder(main)->childCount(), 0);

        TempAppData data;
        const QString path = data.path(QStringLiteral("Queries.ldg"));
        {
            FileChooserStub chooser;
            chooser.queue(path);
            main->SaveFile(main->windowTitle(), true);
        }
        LedgerWindow* again = openBookFile(path);
        QCOMPARE(again->queryArray, (QStringList{QString(), "6100\tAccount", "Office rent\tDescription",
                                                 "Adjusting\tJournal", "Bank\tJournal"}));
        QVERIFY(!again->Changed);
        queriesFolder(again)->setExpanded(true);
        QCOMPARE(queryCaptions(again), (QStringList{"Rent", "Office rent", "Adjusting", "Bank"}));
        QCOMPARE(queriesFolder(again)->child(0)->toolTip(0), QStringLiteral("Account:  Rent"));
        again->SideBar->setCurrentItem(queriesFolder(again)->child(0));
        again->SideBar_DoublePressed();
        ReportWindow* w = shownReport();
        QVERIFY(w);
        QCOMPARE(w->QueryDef->text(), QStringLiteral("Account:  6100"));
        QCOMPARE(column(w, 2), (QStringList{"1001", "1003"}));
        QVERIFY(!again->Changed);
    }
};

KESTOL_TEST(QueryReportTest)
#include "QueryReportTest.moc"
