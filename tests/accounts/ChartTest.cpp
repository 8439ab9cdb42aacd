/*
 * Drives the chart of accounts window through its own widgets and handlers, then compares the
 * list, the entry fields, the journals and the book's Changed flag with what each action should
 * leave. Every test starts from a fresh ledger window holding four known accounts, and much of the
 * code relies on their row order. The list is read back as plain texts by accounts(), and idle()
 * tells whether the entry area has returned to rest. Notices and questions are modal, so a test
 * queues its answer before the action that raises the dialog, and cleanup drops answers that were
 * not used.
 */
#include "ledger/CommandsFixture.h"

#include "accounts/Chart.h"
#include "app/MenuBar.h"
#include "book/Text.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QHeaderView>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

// The answer of isChartOpen() is ignored here. Tests call this again after closing the window
// instead of keeping the old pointer, since a close may end the life of the window it pointed to.
Chart* chart() {
    App::instance()->isChartOpen();
    return Chart::instance();
}

// The chart as "number title [Tx]" texts, in list order.
QStringList accounts() {
    Chart* c = chart();
    QStringList out;
    // A row {"400", "Sales", "Tx"} comes out as "400 Sales Tx" and {"601", "Rent"} as "601 Rent".
    // The mark is taken from the check state and not from a cell's text, so comparing one string
    // covers number, title and tax mark together.
    for (int r = 0; r < c->rowCount(); ++r)
        out.append(c->cell(r, 0) + QLatin1Char(' ') + c->cell(r, 1) +
                   (c->AccountChart->cellCheck(r) ? QStringLiteral(" Tx") : QString()));
    return out;
}

// The entry area is idle: fields empty and editable, Add disabled, the rest off.
bool idle(Chart* c) {
    // Read-only is tested on the number field because a double-click in the list locks it. The
    // caption is part of the test too, since "Replace" would mean an existing account is still
    // loaded.
    return c->AcctNumber->text().isEmpty() && !c->AcctNumber->isReadOnly() &&
           c->AcctTitle->text().isEmpty() && !c->AddButton->isEnabled() && c->AddButton->text() == u"Add" &&
           !c->DeleteButton->isEnabled() && !c->CancelButton->isEnabled() && !c->Taxable->isChecked() &&
           !c->Taxable->isEnabled();
}

// Answers the next notice, keeping its two lines.
void readNotice(QStringList* lines) {
    // Must be called before the action that opens the notice. The lambda keeps the bare pointer,
    // so the caller's list has to live until the notice has been answered. If no notice comes, the
    // list stays as it was, and callers read it with value(), which gives an empty string for a
    // missing line.
    whenModal([lines](QWidget* d) {
        *lines = {labelText(d, QStringLiteral("StaticText1")), labelText(d, QStringLiteral("StaticText2"))};
        d->close();
    });
}

// Works out the row's middle by arithmetic instead of asking the model, so it also serves rows
// below the last account. With a section size of 20, row 2 is sampled at y = 50. This holds while
// the list is scrolled to its top and the rows share one height.
QColor pixelOfRow(Chart* c, int row) {
    const QImage img = c->AccountChart->viewport()->grab().toImage();
    const int height = c->AccountChart->verticalHeader()->defaultSectionSize();
    // Right of the short texts, so only the background is sampled.
    return img.pixelColor(img.width() - 30, row * height + height / 2);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once for each row. Q_OBJECT in a .cpp is why the moc output is
// included at the end.
class ChartTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs before each test and each data row. The window is renewed first so that the rows land
    // in the new book. Row 1 is account 400, the only taxable one, and row 2 is 500; tests that
    // select by index depend on this order.
    void init() {
        freshCommandsWindow();
        setChartRows(
            {{"101", "Cash Account"}, {"400", "Sales", "Tx"}, {"500", "Purchases"}, {"601", "Rent"}});
    }
    // Runs after a failed check as well, when a test has returned early and may have left an
    // answer queued or a notice open. The queue is emptied first so that a leftover answer can't
    // act on a dialog of the next test. Either window may be missing, hence the null tests on
    // existing().
    void cleanup() {
        clearModalActions();
        if (FindMessage* m = FindMessage::existing()) m->close();
        if (Chart* c = Chart::existing()) c->hide();
        spin();
    }

    // ------------------------------------------------------------ window and list

    void formAndIdleEntryArea() {
        Chart* c = chart();
        QCOMPARE(c->windowTitle(), QStringLiteral("Chart of Accounts"));
        QCOMPARE(c->width(), 340);
        QCOMPARE(c->AccountChart->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Acct"));
        // Hidden columns still carry data: column 2 holds the tax check state, and column 3 a
        // further text that has to survive the window's closing.
        QVERIFY(c->AccountChart->isColumnHidden(2) && c->AccountChart->isColumnHidden(3));
        QCOMPARE(c->StaticText1->text(), QStringLiteral("Account:"));
        // Every caption shows whole, the colon of "Account:" too.
        QCOMPARE(cutTexts(c), QStringList());
        QCOMPARE(c->CancelButton->text(), QStringLiteral("Clear"));
        QCOMPARE(c->Taxable->text(), QStringLiteral("Tax"));
        QVERIFY(idle(c));
        // The disabled box's caption stands out from the band behind it.
        auto luminance = [](QColor col) {
            // Undoes the gamma curve of one colour channel, given as 0 to 1, so that the weighted
            // sum below measures light and not the stored value.
            auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(col.redF()) + 0.7152 * channel(col.greenF()) +
                   0.0722 * channel(col.blueF());
        };
        // The colours below come from the palette's Disabled group, which applies only while the
        // box is disabled.
        QVERIFY(!c->Taxable->isEnabled());
        const double text = luminance(c->Taxable->palette().color(QPalette::Disabled, QPalette::WindowText));
        const double band = luminance(QColor(178, 196, 194));
        // Contrast is the lighter luminance over the darker, each raised by 0.05; max and min make
        // it work whichever is lighter. The band's luminance is about 0.528, so even white text
        // reaches only 1.05 / 0.578, about 1.8. Passing 4.5 takes a dark text, of luminance about
        // 0.078 or less.
        QVERIFY2((std::max(text, band) + 0.05) / (std::min(text, band) + 0.05) >= 4.5,
                 qPrintable(c->Taxable->palette().color(QPalette::Disabled, QPalette::WindowText).name()));
    }

    void rowsAreStripedAndTaxableRowsMarked() {
        setChartRows({{"101", "Cash Account"}, {"102", "Petty Cash"}, {"401", "Sales", "Tx"}});
        Chart* c = chart();
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        // A selected or current row could be painted in a highlight colour, which would then be
        // sampled instead of the stripe.
        c->AccountChart->setCurrentIndex(QModelIndex());
        c->AccountChart->clearSelection();
        // Even rows have one green and odd rows the other. Row 2 would be even, but its tax mark
        // gives it a colour of its own without shifting the count, so row 3 is odd and row 4 even
        // again.
        QCOMPARE(pixelOfRow(c, 0), QColor(184, 208, 158));
        QCOMPARE(pixelOfRow(c, 1), QColor(205, 222, 192));
        QCOMPARE(pixelOfRow(c, 2), QColor(238, 187, 31));
        // The stripes go on below the last account.
        QCOMPARE(pixelOfRow(c, 3), QColor(205, 222, 192));
        QCOMPARE(pixelOfRow(c, 4), QColor(184, 208, 158));
    }

    void windowMenu() {
        LedgerWindow* w = LedgerWindow::instance();
        Chart* c = chart();
        MainMenuBar& bar = *c->ownMenuBar();
        // The enabled states are set when menuBarSelected() runs, so it is called again after each
        // change of the flag. Save follows the flag, while the other three commands stay available
        // in both rounds.
        for (bool changed : {false, true}) {
            w->setChanged(changed);
            c->menuBarSelected(bar);
            QCOMPARE(bar.item(QStringLiteral("FileSave"))->isEnabled(), changed);
            for (const char* name : {"FileClose", "FileSaveAs", "LedgerInfo"})
                QVERIFY(bar.item(QString::fromLatin1(name))->isEnabled());
        }
        int info = 0;
        // The hook stands in for opening the entity window and counts the calls. It refers to the
        // local counter, so the hooks are put back to their defaults before the test goes on.
        pendingWindows().entityWindow = [&info] { ++info; };
        QVERIFY(c->handleMenu(QStringLiteral("LedgerInfo")));
        QCOMPARE(info, 1);
        pendingWindows() = PendingWindows{};
        QVERIFY(c->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(!Chart::isOpen());
    }

    void listTextSizeOfTheLayoutRecord_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("rowHeight");
        // The fourth tab-separated field of the record, 14, is the text size expected in the list,
        // and the rows grow from 20 to 22 with it. A size of 0 in the table means the font is not
        // compared.
        QTest::newRow("14 points") << "800\t600\t1,2\t14\t600\t180\t600\t0\t0" << 14 << 22;
        QTest::newRow("no record: design size") << "" << 0 << 20;
    }
    void listTextSizeOfTheLayoutRecord() {
        QFETCH(QString, record);
        QFETCH(int, size);
        QFETCH(int, rowHeight);
        LedgerWindow* w = LedgerWindow::instance();
        // The window from before has to be gone and the record in place before Chart::instance()
        // is called, because the record takes effect when a window is built, not on one already
        // open.
        chart()->close();
        spin();
        w->windowSettings = record;
        Chart* c = Chart::instance();
        if (size > 0) QCOMPARE(c->AccountChart->font().pointSize(), size);
        QCOMPARE(c->AccountChart->verticalHeader()->defaultSectionSize(), rowHeight);
        // The restore ran all the same.
        QCOMPARE(c->rowCount(), 4);
    }

    // ------------------------------------------------------------ the book's chart

    void closingTheWindowKeepsTheBooksChart() {
        // Account 401 stands before 101 on purpose: the order given must come back unchanged, so
        // reopening the window neither sorts nor reloads the rows. The fourth cell shows that
        // hidden data is kept too.
        setChartRows({{"401", "Sales", "Tx", "12000"}, {"101", "Cash", "", ""}});
        LedgerWindow* w = LedgerWindow::instance();
        chart()->close();
        spin();
        QCOMPARE(w->book().chart->rowCount(), 2);
        QCOMPARE(accounts(), (QStringList{"401 Sales Tx", "101 Cash"}));
        QCOMPARE(chart()->cell(0, 3), QStringLiteral("12000"));
        // Compares pointers: the list shows the book's own chart object, not a copy, which is why
        // the rows outlast the window.
        QVERIFY(chart()->AccountChart->model() == w->book().chart);
    }

    void chartSurvivesASaveAndItsWindowsClosing() {
        TempAppData data;
        LedgerWindow* w = LedgerWindow::instance();
        FileChooserStub chooser;
        chooser.queue(data.path(QStringLiteral("Chart.ldg")));
        // The queued path answers the file chooser, so the save runs without a user. It closes the
        // chart window, and the next check must come before the title lookup, which opens the
        // chart again.
        w->SaveFile(w->windowTitle(), true);
        QVERIFY(!Chart::isOpen());
        // Looking up a title brings the chart back without showing it. The list must then be
        // complete, with the tax mark, although the user never opened the window.
        QCOMPARE(w->getAccountTitle(QStringLiteral("601"), QString()), QStringLiteral("Rent"));
        QVERIFY(Chart::isOpen() && !Chart::instance()->isVisible());
        QCOMPARE(accounts(), (QStringList{"101 Cash Account", "400 Sales Tx", "500 Purchases", "601 Rent"}));
    }

    // ------------------------------------------------------------ adding

    void addingAnAccount_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("tax");
        QTest::addColumn<QStringList>("chart");
        // Numbers sort as text, character by character. "1000" precedes "101" because its third
        // character, 0, is below 1; "1010.1" follows "101" because it is longer with the same
        // beginning; "6100A" follows "601" because 1 is above 0 in the second place.
        QTest::newRow("income, taxable, sorted in")
            << "410"
            << "Service Income" << true
            << QStringList{"101 Cash Account", "400 Sales Tx", "410 Service Income Tx", "500 Purchases",
                           "601 Rent"};
        QTest::newRow("1000 sorts before 101")
            << "1000"
            << "Savings" << false
            << QStringList{"1000 Savings", "101 Cash Account", "400 Sales Tx", "500 Purchases", "601 Rent"};
        // A class digit, then any text a journal row keeps, is an account number.
        QTest::newRow("a letter after")
            << "6100A"
            << "Repairs" << false
            << QStringList{"101 Cash Account", "400 Sales Tx", "500 Purchases", "601 Rent", "6100A Repairs"};
        QTest::newRow("a decimal point") << "1010.1"
                                         << "Petty Cash" << false
                                         << QStringList{"101 Cash Account", "1010.1 Petty Cash",
                                                        "400 Sales Tx", "500 Purchases", "601 Rent"};
        QTest::newRow("a hyphen, taxable")
            << "4000-01"
            << "Shop Sales" << true
            << QStringList{"101 Cash Account", "400 Sales Tx", "4000-01 Shop Sales Tx", "500 Purchases",
                           "601 Rent"};
    }
    // Fills the entry area as a user would and presses the button, then checks the whole list, so
    // a row put in the wrong place fails as surely as a missing one.
    void addingAnAccount() {
        QFETCH(QString, number);
        QFETCH(QString, title);
        QFETCH(bool, tax);
        QFETCH(QStringList, chart);
        LedgerWindow* w = LedgerWindow::instance();
        // The fetched column named chart hides the helper function in this scope, hence the
        // leading colons.
        Chart* c = ::chart();
        c->AcctNumber->setText(number);
        c->AcctTitle->setText(title);
        QVERIFY(c->AddButton->isEnabled());
        QCOMPARE(c->AddButton->text(), QStringLiteral("Add"));
        // Class 4 is the only taxable class among these rows. Class 5 may take the mark as well
        // and has its own test, so a row added here with a 5 would need this condition widened.
        QCOMPARE(c->Taxable->isEnabled(), number.startsWith(u'4'));
        c->Taxable->setChecked(tax);
        c->AddButton->click();
        QCOMPARE(accounts(), chart);
        QCOMPARE(c->cell(c->findRow(number), 3), QString());
        QVERIFY(idle(c));
        // isVisibleTo() asks whether the canvas would show if the window did, so the check holds
        // even while the ledger window itself is hidden.
        QVERIFY(w->Changed && w->Canvas6->isVisibleTo(w));
    }

    // Return in the number or the title field adds the account typed, as the button does;
    // with the title still empty it adds nothing.
    void returnAdds_data() {
        QTest::addColumn<bool>("inTitle");
        QTest::newRow("in the number") << false;
        QTest::newRow("in the title") << true;
    }
    void returnAdds() {
        QFETCH(bool, inTitle);
        Chart* c = ::chart();
        c->show();
        // Focus and key presses reach a field dependably only in the active window, so the test
        // waits for activation before it sets the focus.
        c->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(c));
        c->AcctNumber->setText(QStringLiteral("602"));
        QLineEdit* field = inTitle ? c->AcctTitle : c->AcctNumber;
        field->setFocus();
        // The first Return meets an empty title. The list must stay at four accounts and the
        // number must stay in its field, because the second Return adds 602 without its being
        // typed again.
        pressKey(field, Qt::Key_Return);
        QCOMPARE(accounts().size(), 4);
        c->AcctTitle->setText(QStringLiteral("Utilities"));
        pressKey(field, Qt::Key_Return);
        QCOMPARE(accounts(), (QStringList{"101 Cash Account", "400 Sales Tx", "500 Purchases", "601 Rent",
                                          "602 Utilities"}));
        QVERIFY(idle(c));
        QVERIFY(LedgerWindow::instance()->Changed);
    }

    void addRefusals_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("number exists") << "500"
                                       << "Other"
                                       << "This account number already exists.";
        QTest::newRow("title exists, other capitals") << "602"
                                                      << "RENT"
                                                      << "This account title already exists.";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "Enter a Number for this Account";
        QTest::newRow("title empty") << "602"
                                     << ""
                                     << "Enter a Title for this Entry";
    }
    // Each refusal must leave the list and the Changed flag alone and empty the entry area.
    void addRefusals() {
        QFETCH(QString, number);
        QFETCH(QString, title);
        QFETCH(QString, message);
        LedgerWindow* w = LedgerWindow::instance();
        Chart* c = chart();
        // Set the mode directly: the button stays "Add" as typed text would leave it.
        c->AcctNumber->setText(number);
        c->AcctTitle->setText(title);
        // Typing 500 finds that account and turns the caption to "Replace". Putting "Add" back
        // sends the press down the adding path, where a duplicate number is refused.
        c->AddButton->setText(QStringLiteral("Add"));
        const QStringList before = accounts();
        QStringList lines;
        readNotice(&lines);
        c->AddButton_Pressed();
        QCOMPARE(lines, (QStringList{message, QString()}));
        QCOMPARE(accounts(), before);
        // The fields are cleared after these refusals, unlike after a number that no entry could
        // post to, where the typed text is kept for correction.
        QVERIFY(idle(c));
        QVERIFY(!w->Changed);
    }

    // A number no entry could post to is refused with the entry windows' notice naming
    // it: the chart stays as it was and the fields keep what was typed.
    void numbersNoEntryCouldPostToAreRefused_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("headline");
        const QString noClass = QStringLiteral("Enter an account number of class 1 to 9.");
        const QString control = QStringLiteral("Enter the account number without tabs or line breaks.");
        // The first character must be a digit from 1 to 9, and a leading blank is not trimmed
        // away. The later rows begin with a valid 6, so it is the control character inside that
        // refuses them, with the other headline.
        QTest::newRow("leading zero") << "0500" << noClass;
        QTest::newRow("a letter first") << "A100" << noClass;
        QTest::newRow("a blank first") << " 610" << noClass;
        QTest::newRow("a tab") << "61\t0" << control;
        QTest::newRow("a line break") << "610\n" << control;
        // The escape stands at the end of the string because a hex escape in C++ takes in all hex
        // digits that follow it.
        QTest::newRow("another control character") << "61\x1b" << control;
    }
    void numbersNoEntryCouldPostToAreRefused() {
        QFETCH(QString, number);
        QFETCH(QString, headline);
        LedgerWindow* w = LedgerWindow::instance();
        Chart* c = chart();
        c->AcctNumber->setText(number);
        c->AcctTitle->setText(QStringLiteral("Odd"));
        c->AddButton->setText(QStringLiteral("Add"));
        const QStringList before = accounts();
        QStringList lines;
        readNotice(&lines);
        c->AddButton_Pressed();
        QCOMPARE(lines.value(0), headline);
        // The second line quotes the number exactly as typed, control characters included, with
        // the closing quote straight after it.
        QVERIFY2(lines.value(1).startsWith(QStringLiteral("The account \"") + number + u'"'),
                 qPrintable(lines.value(1)));
        QCOMPARE(accounts(), before);
        // Both fields keep their text so that the user can correct the number without typing the
        // title again.
        QCOMPARE(c->AcctNumber->text(), number);
        QCOMPARE(c->AcctTitle->text(), QStringLiteral("Odd"));
        QVERIFY(!w->Changed);
    }

    // The refusal's notice shows its whole text, at the default and the largest text.
    void theRefusalShowsWhole_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("number");
        // Two sizes with two numbers give four rows, one for each headline at each size. The long
        // numbers stretch the line that quotes them.
        for (const int points : {0, 16}) {
            QTest::addRow("no class, %d points", points) << points << "0500-0000-0000-0000";
            QTest::addRow("a control character, %d points", points) << points << "6100-0000\t0000-0000";
        }
    }
    void theRefusalShowsWhole() {
        QFETCH(int, points);
        QFETCH(QString, number);
        // Made before the notice opens and held to the end of the test, so that the notice is laid
        // out at this text size.
        const ScreenTextSize size(points);
        Chart* c = chart();
        c->AcctNumber->setText(number);
        c->AcctTitle->setText(QStringLiteral("Odd"));
        c->AddButton->setText(QStringLiteral("Add"));
        // Starts with an entry that can't match the empty list expected at the end, so the test
        // fails if the notice never opens and the lambda never runs.
        QStringList cut{QStringLiteral("not shown")};
        whenModal([&](QWidget* d) {
            // The number's kind goes into the picture name as 1 with a tab and 0 without, as in
            // "account-refusal-16-1", so the four rows don't overwrite one another's pictures.
            keepPicture(d, QStringLiteral("account-refusal-%1-%2").arg(points).arg(number.contains(u'\t')));
            cut = cutTexts(d);
            d->close();
        });
        c->AddButton_Pressed();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(cut, QStringList());
    }

    void taxMarkOnlyForIncomeAndCostOfGoods() {
        Chart* c = chart();
        // Showing taxable account 400 leaves the box checked while another number is typed.
        c->AcctNumber->setText(QStringLiteral("400"));
        QVERIFY(c->Taxable->isChecked());
        c->AcctNumber->setText(QStringLiteral("150"));
        QVERIFY(c->Taxable->isChecked());
        c->AcctTitle->setText(QStringLiteral("Prepaid"));
        // The box is now disabled but still checked. The class of the number has to decide, not
        // the box.
        QVERIFY(!c->Taxable->isEnabled());
        c->AddButton->click();
        // contains() compares whole entries, so "150 Prepaid Tx" would not pass.
        QVERIFY(accounts().contains(QStringLiteral("150 Prepaid")));
        // A cost-of-goods account takes the mark.
        c->AcctNumber->setText(QStringLiteral("510"));
        c->AcctTitle->setText(QStringLiteral("Freight"));
        QVERIFY(c->Taxable->isEnabled());
        c->Taxable->setChecked(true);
        c->AddButton->click();
        QVERIFY(accounts().contains(QStringLiteral("510 Freight Tx")));
    }

    void typingFindsAnAccountByItsWholeNumber() {
        setChartRows({{"40", "Other Sales"}, {"401", "Sales", "Tx"}});
        Chart* c = chart();
        // "4" begins both numbers and "40x" runs past one of them. Neither equals an account
        // number, so the entry area stays in adding mode.
        for (const char* typed : {"4", "40x"}) {
            c->AcctNumber->setText(QString::fromLatin1(typed));
            QVERIFY(c->AcctTitle->text().isEmpty());
            QCOMPARE(c->AddButton->text(), QStringLiteral("Add"));
            QVERIFY(!c->DeleteButton->isEnabled());
        }
        // An exact match wins over a longer number that begins with the text.
        c->AcctNumber->setText(QStringLiteral("40"));
        QCOMPARE(c->AcctTitle->text(), QStringLiteral("Other Sales"));
        // Index holds the row of the account last found by typing.
        QCOMPARE(c->Index, 0);
        c->AcctNumber->setText(QStringLiteral("401"));
        QCOMPARE(c->AcctTitle->text(), QStringLiteral("Sales"));
        QVERIFY(c->Taxable->isChecked() && c->Taxable->isEnabled());
        QCOMPARE(c->AddButton->text(), QStringLiteral("Replace"));
        QVERIFY(c->DeleteButton->isEnabled() && c->CancelButton->isEnabled());
        QCOMPARE(c->Index, 1);
        // Emptied again: title gone, back to Add; the row it showed is still remembered.
        c->AcctNumber->clear();
        QVERIFY(c->AcctTitle->text().isEmpty());
        QCOMPARE(c->AddButton->text(), QStringLiteral("Add"));
        QVERIFY(!c->DeleteButton->isEnabled() && !c->Taxable->isEnabled());
        QCOMPARE(c->Index, 1);
    }

    void doubleClickLocksTheNumberAndClearUnlocks() {
        Chart* c = chart();
        // A press on no row comes with index -1 and must load nothing.
        c->AccountChart->doublePressed(-1);
        QVERIFY(idle(c));
        // The handler takes its row from the list's current index, so the row is selected first
        // and the handler called directly.
        c->AccountChart->setListIndex(1);
        c->AccountChart_DoublePressed();
        QCOMPARE(c->AcctNumber->text(), QStringLiteral("400"));
        QCOMPARE(c->AcctTitle->text(), QStringLiteral("Sales"));
        QVERIFY(c->AcctNumber->isReadOnly());
        QVERIFY(c->Taxable->isChecked() && c->Taxable->isEnabled());
        QCOMPARE(c->AddButton->text(), QStringLiteral("Replace"));
        QVERIFY(c->DeleteButton->isEnabled() && c->CancelButton->isEnabled());
        // Clear has to undo the lock on the number as well as the texts and drop the selection. It
        // touches only the entry area; the four accounts remain.
        c->CancelButton->click();
        QVERIFY(idle(c));
        QCOMPARE(c->AccountChart->listIndex(), -1);
        QCOMPARE(accounts().size(), 4);
    }

    void altPressIsIgnored() {
        Chart* c = chart();
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        c->AcctNumber->setText(QStringLiteral("700"));
        c->AcctTitle->setText(QStringLiteral("Wages"));
        // AddButton_Pressed() gets no event that could carry a modifier, so Alt is held down at
        // the window itself during the call. Without the release below, the second call would meet
        // the same state.
        QTest::keyPress(c->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        c->AddButton_Pressed();
        QTest::keyRelease(c->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
        QCOMPARE(c->AcctNumber->text(), QStringLiteral("700"));
        QCOMPARE(accounts().size(), 4);
        // The same call without Alt adds the account, which shows that it was the key that stopped
        // the first one and that the typed entry was kept.
        c->AddButton_Pressed();
        QVERIFY(accounts().contains(QStringLiteral("700 Wages")));
    }

    // ------------------------------------------------------------ retitling

    void retitlingReachesTheJournals_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("new title") << "Retail Sales";
        // The account's own title, compared without regard to capitals, must not count as a
        // duplicate of the new one.
        QTest::newRow("only the capitals differ") << "SALES";
    }
    void retitlingReachesTheJournals() {
        QFETCH(QString, title);
        LedgerWindow* w = LedgerWindow::instance();
        // The last cell of each row is the account title that retitling rewrites; the one before
        // it also reads "Sales" but is not checked. The extra Cash row belongs to account 101 and
        // shows that rows are picked by account number.
        for (JnlBox* j : w->journals())
            addJournalRow(j, {"3/1/2024", "Row", "1", "400", "", "1.00", "Sales", "Sales"});
        addJournalRow(w->Cash, {"3/1/2024", "Other", "2", "101", "", "1.00", "Bank", "Cash Account"});
        Chart* c = chart();
        // Opening the account from the list makes the new title a deliberate edit, so no question
        // comes up before the replacement.
        c->AccountChart->setListIndex(1);
        c->AccountChart_DoublePressed();
        c->AcctTitle->setText(title);
        c->AddButton->click();
        QCOMPARE(c->cell(c->findRow(QStringLiteral("400")), 1), title);
        for (JnlBox* j : {w->Cash, w->Sales, w->General, w->Purchases, w->Retail})
            QCOMPARE(j->cell(0, JnlBox::Title), title);
        // The folios journal keeps its titles; other accounts keep theirs.
        QCOMPARE(w->Folios->cell(0, JnlBox::Title), QStringLiteral("Sales"));
        QCOMPARE(w->Cash->cell(1, JnlBox::Title), QStringLiteral("Cash Account"));
        QVERIFY(w->Changed);
        QVERIFY(idle(c));
    }

    void replacingOnlyTheTaxMark() {
        LedgerWindow* w = LedgerWindow::instance();
        Chart* c = chart();
        c->AcctNumber->setText(QStringLiteral("500"));
        QCOMPARE(c->AddButton->text(), QStringLiteral("Replace"));
        // The title found by typing 500 is left as it is, so replacing only the mark goes through
        // without a question.
        c->Taxable->setChecked(true);
        c->AddButton->click();
        QVERIFY(accounts().contains(QStringLiteral("500 Purchases Tx")));
        QVERIFY(w->Changed);
        // An account of another class never takes it, whatever the box says.
        c->AcctNumber->setText(QStringLiteral("601"));
        QVERIFY(!c->Taxable->isEnabled());
        // setChecked() works on a disabled box too, which is how the test gets a tick that a user
        // could not set here.
        c->Taxable->setChecked(true);
        c->AddButton->click();
        QVERIFY(accounts().contains(QStringLiteral("601 Rent")));
    }

    // A number typed for a new account that is already in the chart brings up that
    // account's title; a title typed over it replaces it only once the user agrees, by
    // Return in a field or a click on Replace. Return in the question keeps the account.
    void aTitleTypedOverIsAskedAbout_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        // Three ways to submit times three answers make nine rows. An empty answer stands for
        // Return in the question; the others name the button to press.
        for (const char* how : {"Return in the title", "Return in the number", "click"}) {
            QTest::addRow("%s, Return in the question", how) << how << "";
            QTest::addRow("%s, Cancel", how) << how << "CancelButton";
            QTest::addRow("%s, Replace", how) << how << "OKButton";
        }
    }
    void aTitleTypedOverIsAskedAbout() {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        LedgerWindow* w = LedgerWindow::instance();
        addJournalRow(w->General, {"3/1/2024", "Row", "1", "601", "1.00", "", "General", "Rent"});
        // Cleared after the journal row is in, so that the flag checked later can come only from
        // the answer to the question.
        w->setChanged(false);
        Chart* c = chart();
        showInFront(c);
        QVERIFY(QTest::qWaitForWindowActive(c));
        c->AcctNumber->setFocus();
        // Typed key by key, so the lookup runs at "6", "60" and "601", and only the last brings up
        // "Rent".
        QTest::keyClicks(c->AcctNumber, QStringLiteral("601"));
        QCOMPARE(c->AcctTitle->text(), QStringLiteral("Rent"));
        // Moving in by Tab selects the field's whole text, so the typing that follows replaces
        // "Rent" instead of adding to it.
        QTest::keyClick(c->AcctNumber, Qt::Key_Tab);
        QVERIFY(c->AcctTitle->hasFocus());
        QTest::keyClicks(c->AcctTitle, QStringLiteral("Repair & Maintenance"));
        QCOMPARE(c->AcctTitle->text(), QStringLiteral("Repair & Maintenance"));
        const auto asked = answerNewAccount(answer);
        if (how == u"Return in the title") {
            QTest::keyClick(c->AcctTitle, Qt::Key_Return);
        } else if (how == u"Return in the number") {
            c->AcctNumber->setFocus();
            QTest::keyClick(c->AcctNumber, Qt::Key_Return);
        } else {
            QTest::mouseClick(c->AddButton, Qt::LeftButton);
        }
        // The question may open after the key or click has returned, so the test waits until the
        // queued answer has been used before it reads the text.
        QVERIFY(waitFor([] { return pendingModalActions() == 0; }));
        QCOMPARE(*asked, QStringLiteral("Account 601 is already titled \"Rent\". Replace its title with "
                                        "\"Repair & Maintenance\"?|Cancel"));
        if (answer == u"OKButton") {
            QVERIFY(accounts().contains(QStringLiteral("601 Repair & Maintenance")));
            QCOMPARE(w->General->cell(0, JnlBox::Title), QStringLiteral("Repair & Maintenance"));
            QVERIFY(w->Changed);
            QVERIFY(idle(c));
        } else {
            // The account, its journal rows and the book are as they were; what was typed
            // stays, the number ready to be typed again.
            QVERIFY(accounts().contains(QStringLiteral("601 Rent")));
            QCOMPARE(w->General->cell(0, JnlBox::Title), QStringLiteral("Rent"));
            QVERIFY(!w->Changed);
            QCOMPARE(c->AcctTitle->text(), QStringLiteral("Repair & Maintenance"));
            // focusWidget() names the window's focus field even when the window is not active,
            // which may be so just after a dialog has closed.
            QCOMPARE(c->focusWidget(), c->AcctNumber);
            QCOMPARE(c->AcctNumber->selectedText(), QStringLiteral("601"));
        }
        // The same title again, or an account opened by a double-click, is not asked about.
        c->CancelButton->click();
        c->AcctNumber->setText(QStringLiteral("500"));
        c->AddButton->click();
        // The row is looked up by number because a fixed index would tie this step to the order of
        // the list.
        c->AccountChart->setListIndex(c->findRow(QStringLiteral("500")));
        c->AccountChart_DoublePressed();
        c->AcctTitle->setText(QStringLiteral("Materials"));
        c->AddButton->click();
        QVERIFY(accounts().contains(QStringLiteral("500 Materials")));
        QCOMPARE(pendingModalActions(), 0);
    }

    // ------------------------------------------------------------ deleting

    void deleteRefusedWhileTheBookUsesTheAccount_data() {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("first");
        const QString posted = QStringLiteral("There are already transactions posted to this account.");
        const QString settings = QStringLiteral("This account is used in the account settings.");
        for (const char* journal : {"Cash", "Sales", "General", "Purchases", "Retail", "Folios"})
            QTest::newRow(journal) << QString::fromLatin1(journal) << posted;
        QTest::newRow("payroll journal") << "PayJnl" << posted;
        QTest::newRow("sales settings") << "InvoiceAccts" << settings;
        QTest::newRow("purchase settings") << "PurchaseAccts" << settings;
        QTest::newRow("payroll expense") << "PayExpAccts" << settings;
        QTest::newRow("payroll accruals") << "PayAccruals" << settings;
        QTest::newRow("unpaid bill") << "unpaidbills"
                                     << "There are unpaid bills charged to this account.";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void deleteRefusedWhileTheBookUsesTheAccount() {
        QFETCH(QString, use);
        QFETCH(QString, first);
        LedgerWindow* w = LedgerWindow::instance();
        const QString n = QStringLiteral("601");
        // Each branch plants 601 in one place only. journal() gives null for a name that is no
        // journal, and the chain goes on to the settings. There the number is one field among
        // several, so the search has to compare whole fields and know which hold accounts: in the
        // last case 601 is in the rate's place and must not block the deletion.
        if (use == u"PayJnl")
            addPayRow(w, "3/1/2024", "Smith", "1", n);
        else if (JnlBox* j = w->journal(use))
            addJournalRow(j, {"3/1/2024", "Row", "1", n, "1.00", "", "Bank", "Rent"});
        else if (use == u"InvoiceAccts")
            w->InvoiceAccts = QStringLiteral("102\t110\t410\t601\t411\t220\t6.5\tVAToff\tnoFolioDates");
        else if (use == u"PurchaseAccts")
            w->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t601\t6.5");
        else if (use == u"PayExpAccts")
            w->PayExpAccts = n;
        else if (use == u"PayAccruals")
            w->PayAccruals = QStringLiteral("220\t221\t601\t223");
        else if (use == u"unpaidbills")
            w->unpaidbills = QStringList{QString(), "3/1/2024\tLandlord\t500.00\t601\tRent\t\t"};
        // A rate that happens to read like the number is no account.
        if (use.isEmpty())
            w->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t601\tVAToff\tnoFolioDates");
        Chart* c = chart();
        c->AcctNumber->setText(n);
        QVERIFY(c->DeleteButton->isEnabled());
        QStringList lines;
        // Queued only when a refusal is expected. In the free case no notice opens, so lines stays
        // empty and its value(0) equals the empty first line.
        if (!use.isEmpty()) readNotice(&lines);
        c->DeleteButton->click();
        QCOMPARE(accounts().contains(QStringLiteral("601 Rent")), !use.isEmpty());
        QCOMPARE(lines.value(0), first);
        if (first.startsWith(u"There are already"))
            QCOMPARE(lines.value(1), QStringLiteral("Reallocate them before deleting the account."));
        // Only the deletion marks the book as changed. The entry area, however, returns to rest
        // after a refusal as well.
        QCOMPARE(w->Changed, use.isEmpty());
        QVERIFY(idle(c));
    }

    void deleteActsOnTheAccountShownFoundByNumber() {
        LedgerWindow* w = LedgerWindow::instance();
        Chart* c = chart();
        c->AcctNumber->setText(QStringLiteral("500"));
        // Typing found 500 at row 2, and the selection is now put on another account. After the
        // insertion below, row 2 holds 400 and 500 has moved to row 3. Deleting by the remembered
        // row would remove Sales, and deleting by the selection would take one of the cash
        // accounts; only a new search by number removes 500.
        c->AccountChart->setListIndex(0);
        // The rows move after the number was typed.
        c->AccountChart->insertRow(0, {"100", "Petty Cash", "", ""});
        c->DeleteButton->click();
        QCOMPARE(accounts(), (QStringList{"100 Petty Cash", "101 Cash Account", "400 Sales Tx", "601 Rent"}));
        QVERIFY(w->Changed);
    }

    void taxBoxOfTheList_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("kept");
        QTest::newRow("income") << "401" << true;
        QTest::newRow("cost of goods") << "510" << true;
        QTest::newRow("asset") << "101" << false;
        QTest::newRow("expense") << "610" << false;
    }
    void taxBoxOfTheList() {
        QFETCH(QString, account);
        QFETCH(bool, kept);
        LedgerWindow* w = LedgerWindow::instance();
        setChartRows({{account, "An account"}});
        Chart* c = chart();
        // Sets the check state through the model, as ticking the box in the list does, so the rule
        // on classes is tested apart from the entry area's own tax box.
        c->AccountChart->model()->setData(c->AccountChart->model()->index(0, 2), Qt::Checked,
                                          Qt::CheckStateRole);
        QCOMPARE(c->AccountChart->cellCheck(0), kept);
        // A refused tick must leave the book unchanged, not just the box.
        QCOMPARE(w->Changed, kept);
        if (kept) {
            // Cleared so that the next check sees the effect of unticking alone, which has to mark
            // the book as changed too.
            w->setChanged(false);
            c->AccountChart->model()->setData(c->AccountChart->model()->index(0, 2), Qt::Unchecked,
                                              Qt::CheckStateRole);
            QVERIFY(!c->AccountChart->cellCheck(0));
            QVERIFY(w->Changed);
        }
    }

    void dragCarriesNumberAndTitle() {
        Chart* c = chart();
        // The dragged text is a fixed source name, the number and the title, parted by tabs. Row 1
        // is account 400.
        QCOMPARE(c->AccountChart_DragRow(1), QStringLiteral("fromAccountChart\t400\tSales"));
    }
};

KESTOL_TEST(ChartTest)
#include "ChartTest.moc"
