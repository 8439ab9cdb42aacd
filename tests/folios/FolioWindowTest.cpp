/*
 * Drives the folio window as a user would, from opening and editing lines through totals, drops
 * and the time clock to posting, reopening and deleting. Tests start from freshBook, usually build
 * a folio with folioWith, act on its widgets and then read the window, the Folios journal and the
 * ledger's change mark. Edits mark just the folio; the book is marked when the folio is posted or
 * deleted, or when an edit reaches the chart or the logo. Answers to dialogs are queued before the
 * action that opens the dialog, and cleanup fails on one left over.
 */
#include "FolioFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "book/DateText.h"
#include "book/Folio.h"
#include "folios/Folio.h"
#include "folios/FolioEntry.h"
#include "folios/FolioList.h"
#include "folios/FolioOpeners.h"
#include "folios/JobWindow.h"
#include "ledger/Commands.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <memory>

using namespace foliotest;

namespace {
// Gives 60.00 on the taxable account 401 and 40.00 on 410, which is not taxable. At the starting
// rate of 5 % the tax is 3.00 and the balance 103.00.
const QList<QStringList> kTwoLines{{"3/1/2026", "2.0", "Mowing", "30.00", "401"},
                                   {"3/2/2026", "1.0", "Hedges", "40.00", "410"}};

QStringList labels(Folio* f, const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        out.append(labelText(f, n));
    return out;
}

// Asks the model for the opposite of the state it shows, through the same setData role an item
// view uses for a check box. The model may decline, as it does for a line both completed and
// billed.
void clickCheck(Folio* f, int row, int column) {
    FolioLinesModel* m = f->Entry->lines();
    const QModelIndex i = m->index(row, column);
    const bool on = m->data(i, Qt::CheckStateRole).toInt() == Qt::Checked;
    m->setData(i, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// Answers the next question with a button (empty: its close box) and keeps its two lines.
std::shared_ptr<QString> answerQuestion(const QString& button) {
    // The caller gets this before the dialog has appeared, so the text stays empty until the
    // action has run.
    auto seen = std::make_shared<QString>();
    whenModal([seen, button](QWidget* w) {
        *seen =
            labelText(w, QStringLiteral("StaticText1")) + u'|' + labelText(w, QStringLiteral("StaticText2"));
        if (button.isEmpty())
            pressCloseBox(w);
        else
            click(w, button);
    });
    return seen;
}

// Drops a payload on the window as the window system would.
void dropOn(QWidget* w, const QString& payload) {
    // Owned here because the two events just point to the data; it has to live until both have
    // been sent.
    std::unique_ptr<QMimeData> data(makeDragData(payload));
    // The enter event comes before the drop, in the order of a real drag.
    QDragEnterEvent enter(QPoint(350, 150), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    QDropEvent drop(QPointF(350, 150), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &drop);
}

// Counts journal rows, not folio lines: a posted folio of two lines with tax has four. An empty
// reference counts the rows that carry no number.
int countRef(const QString& ref) {
    JnlBox* folios = LedgerWindow::instance()->Folios;
    int n = 0;
    for (int r = 0; r < folios->rowCount(); ++r)
        n += folios->cell(r, JnlBox::Ref) == ref;
    return n;
}
} // namespace

class FolioWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        // Comes first because closeFolioWindows throws away queued answers, and an unused one
        // means that an expected dialog did not open.
        QCOMPARE(pendingModalActions(), 0);
        closeFolioWindows();
    }

    // ------------------------------------------------------------ opening

    void newFolioOpensOnTheNextNumber() {
        // The larger number is put in first, so taking the last row's 12 would give 13 and not 41.
        addFolioRow("1/5/2026", "Ann Lee", "40", "110", "10.00", "");
        addFolioRow("1/6/2026", "Bob Roe", "12", "110", "10.00", "");
        Folio* f = Folio::newFolio(QDate::currentDate());
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Folio"));
        // The largest number in use, not the last row's.
        QCOMPARE(f->Reference->text(), QStringLiteral("41"));
        QCOMPARE(f->DateField->text(), shortDate(QDate::currentDate()));
        // The rate State-5 appears as two labels, its name and its percent.
        QCOMPARE(labels(f, {"StaticText8", "StaticText10", "StaticText12", "StaticText16", "Tax"}),
                 (QStringList{"Subtotal:", "Net:", "Total:", "State", "5"}));
        QCOMPARE(f->PrintButton->text(), QStringLiteral("Print"));
        QCOMPARE(f->PrintButton->toolTip(), QStringLiteral("Print entire folio"));
        QCOMPARE(f->printdocname, QStringLiteral("List of Folio Items"));
        // With no lines there is nothing to post yet. Delete belongs to a reopened folio, and the
        // wheel to a running clock.
        QVERIFY(!f->PostButton->isEnabled());
        QVERIFY(f->DeleteButton->isHidden() && f->Paid->isHidden() && f->ProgressWheel1->isHidden());
        QVERIFY(!f->Changed);
    }

    // A new folio starts taxed as a new invoice does: the invoice settings' rate, and the
    // same Sales Tax Rates menu; a taxable line typed with grouping commas is taxed.
    void newFolioStartsWithTheInvoiceTax() {
        LedgerWindow* main = LedgerWindow::instance();
        // The seventh field, empty in kInvoiceAccts, carries a tax rate of 5.5 here. It has to
        // reach the folio although the list of rates is emptied next.
        main->InvoiceAccts = QStringLiteral("101\t110\t402\t4010\t5010\t220\t5.5\t\tnoFolioDates");
        main->SalesTaxRates.clear();
        Folio* f = Folio::newFolio(QDate::currentDate());
        QVERIFY(f);
        QCOMPARE(f->Tax->text(), QStringLiteral("5.5"));
        QMenu* menu = f->SalesTaxBtn->menu();
        QVERIFY(menu && f->SalesTaxBtn->isEnabled());
        QStringList offered;
        for (const QAction* a : menu->actions())
            offered.append(a->text());
        // With no rates listed, the menu is made from the settings' rate under the name Sales Tax.
        QCOMPARE(offered, QStringList{"Sales Tax-5.5"});
        // Queued before the key press below, which opens the line dialog for it to fill.
        whenModal([](QWidget* d) {
            childAs<QComboBox>(d, QStringLiteral("Description"))->setEditText(QStringLiteral("Deck repair"));
            setFieldText(d, QStringLiteral("Qty"), QStringLiteral("1"));
            setFieldText(d, QStringLiteral("Amount"), QStringLiteral("2,603.00"));
            childAs<QComboBox>(d, QStringLiteral("Account"))->setEditText(QStringLiteral("401"));
            setFieldText(d, QStringLiteral("TitleField"), QStringLiteral("Sales"));
            click(d, QStringLiteral("AddButton"));
        });
        QTest::keyClick(f, Qt::Key_Return);
        spin();
        // The comma typed in 2,603.00 is gone; a price cut off at the comma would show here as
        // 2.00.
        QCOMPARE(f->TaxableSale->text(), QStringLiteral("2603.00"));
        // 5.5 % of 2,603.00 is 143.165, rounded once to the cent.
        QCOMPARE(f->SalesTax->text(), QStringLiteral("143.17"));
        // The subtotal 2603.00 plus the tax of 143.17.
        QCOMPARE(f->Balance->text(), QStringLiteral("2746.17"));
    }

    void newFolioWaitsForTheInvoiceAccounts() {
        // Replaces the book that init made by one without invoice accounts.
        freshBook(false);
        int asked = 0;
        const PendingWindows saved = pendingWindows();
        // The hook refers to a local counter, so the saved openers go back as soon as newFolio has
        // returned.
        pendingWindows().salesAccountSettings = [&] { ++asked; };
        QVERIFY(!Folio::newFolio(QDate::currentDate()));
        pendingWindows() = saved;
        QCOMPARE(asked, 1);
        // The refusal must not leave an empty folio window behind.
        QVERIFY(!Folio::existing());
    }

    void newFolioAsksAboutUnpostedWork_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("kept");
        // The close box of the question must count as Cancel, so the work is kept.
        QTest::newRow("cancel keeps it") << "CancelButton" << true;
        QTest::newRow("close box keeps it") << "" << true;
        QTest::newRow("OK starts afresh") << "OKButton" << false;
    }
    void newFolioAsksAboutUnpostedWork() {
        QFETCH(QString, button);
        QFETCH(bool, kept);
        Folio* f = folioWith("Ann Lee", kTwoLines);
        // The question depends on this mark; an unchanged folio would be replaced without one.
        QVERIFY(f->Changed);
        const auto q = answerQuestion(button);
        Folio* again = Folio::newFolio(QDate::currentDate());
        QCOMPARE(*q, QStringLiteral(
                         "Do you wish to discard this entry?|This information will be permanently lost."));
        // A null result means that the user kept the old folio, which is then still the existing
        // one.
        QCOMPARE(again == nullptr, kept);
        Folio* shown = Folio::existing();
        QVERIFY(shown);
        // After OK the window shown is an empty, unchanged folio without a customer.
        QCOMPARE(shown->Entry->rowCount(), kept ? 2 : 0);
        QCOMPARE(shown->Changed, kept);
        QCOMPARE(shown->Customer->text(), kept ? QStringLiteral("Ann Lee") : QString());
    }

    // ------------------------------------------------------------ lines

    void itemDialogWritesALine() {
        Folio* f = Folio::newFolio(QDate::currentDate());
        f->Customer->setText(QStringLiteral("Ann Lee"));
        whenModal([](QWidget* w) {
            auto* d = qobject_cast<FolioEntry*>(w);
            QCOMPARE(d->AddButton->text(), QStringLiteral("Add"));
            // An empty dialog cannot add a line.
            QVERIFY(!d->AddButton->isEnabled());
            d->Description->setEditText(QStringLiteral("Mowing"));
            d->Amount->setText(QStringLiteral("12.5"));
            d->Account->setEditText(QStringLiteral("401"));
            // The title was not typed: choosing account 401 filled it in from the chart.
            QCOMPARE(d->TitleField->text(), QStringLiteral("Sales"));
            // A price needs a quantity.
            QVERIFY(!d->AddButton->isEnabled());
            d->Qty->setText(QStringLiteral("2"));
            QVERIFY(d->AddButton->isEnabled());
            click(d, QStringLiteral("AddButton"));
        });
        f->BevelButton1->click();
        QCOMPARE(f->Entry->rowCount(), 1);
        const FolioItem line = f->Entry->lines()->item(0);
        // The typed 2 and 12.5 are stored as 2.0 and 12.50, and the credit is their product,
        // 25.00.
        QCOMPARE((QStringList{line.quantity, line.price, line.credit, line.title}),
                 (QStringList{"2.0", "12.50", "25.00", "Sales"}));
        // Account 401 is taxable in the chart.
        QVERIFY(line.taxable);
        QCOMPARE(f->TotalSale->text(), QStringLiteral("25.00"));
        // 5 % of 25.00 is 1.25, which makes the balance 26.25.
        QCOMPARE(f->SalesTax->text(), QStringLiteral("1.25"));
        QCOMPARE(f->Balance->text(), QStringLiteral("26.25"));
        QCOMPARE(f->ItemCount->text(), QStringLiteral("1 item(s)"));
        QVERIFY(f->Changed && f->PostButton->isEnabled());
        // A line in an open folio is not book data yet; posting is what changes the book.
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    // The completed box by a click, or by Space on the selected line: the same rules.
    void checkBoxRules_data() {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("invoiced");
        QTest::addColumn<bool>("after");
        QTest::addColumn<bool>("space");
        // The four rules run once by click and once by Space, eight rows in all, so the two routes
        // cannot drift apart.
        for (const bool space : {false, true}) {
            const char* how = space ? "Space" : "click";
            QTest::addRow("open becomes completed, %s", how) << false << "" << true << space;
            QTest::addRow("completed becomes open, %s", how) << true << "" << false << space;
            QTest::addRow("billed open becomes completed, %s", how) << false << "88" << true << space;
            // A line that is completed and billed can no longer be opened, whichever way the box
            // is pressed.
            QTest::addRow("billed completed stays completed, %s", how) << true << "88" << true << space;
        }
    }
    void checkBoxRules() {
        QFETCH(bool, completed);
        QFETCH(QString, invoiced);
        QFETCH(bool, after);
        QFETCH(bool, space);
        Folio* f = folioWith("Ann Lee", kTwoLines);
        FolioItem line = f->Entry->lines()->item(0);
        line.completed = completed;
        line.invoiced = invoiced;
        f->Entry->lines()->setItem(0, line);
        // folioWith leaves the folio changed, so the mark is cleared to see whether the press sets
        // it.
        f->Changed = false;
        if (space) {
            // Nothing selected: Space marks nothing.
            f->Entry->setListIndex(-1);
            QTest::keyClick(f->Entry, Qt::Key_Space);
            QCOMPARE(f->Entry->lines()->item(0).completed, completed);
            QVERIFY(!f->Changed);
            f->Entry->setListIndex(0);
            QTest::keyClick(f->Entry, Qt::Key_Space);
            // Space acts on the selected line alone.
            QCOMPARE(f->Entry->lines()->item(1).completed, false);
        } else {
            // The completed box sits in the account column.
            clickCheck(f, 0, FolioLinesModel::Acct);
        }
        QCOMPARE(f->Entry->lines()->item(0).completed, after);
        // Checked for the billed, completed line too: the press marks the folio even though its
        // box stays ticked.
        QVERIFY(f->Changed);
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    // The Tx box takes the first click right after a dialog closed, and Space on a line reached
    // in the Tx column; Space elsewhere on the line is the completed box's. Once per press.
    void taxBoxByTheMouseAndBySpace() {
        Folio* f = folioWith("Ann Lee", kTwoLines);
        f->activateWindow();
        // Clicks and keys depend on which window is active, so the test waits until the folio
        // really is.
        QVERIFY(QTest::qWaitForWindowActive(f));
        // Focus is put outside the list, so that the click below has to work without the list
        // having it beforehand.
        f->Customer->setFocus();
        answerNext(QStringLiteral("OKButton"));
        // Answered by the OK queued just above; the point is the state the folio is in right after
        // a dialog has closed.
        showNotice(QStringLiteral("A dialog in front of the folio."));
        FolioLinesModel* lines = f->Entry->lines();
        QVERIFY(!lines->item(1).taxable);
        clickBox(f->Entry, 1, FolioLinesModel::Tx);
        QVERIFY(lines->item(1).taxable);
        QVERIFY(!lines->item(1).completed);
        QCOMPARE(f->Entry->focusPolicy(), Qt::StrongFocus);
        f->Entry->setFocus();
        // Placing the current cell in the Tx column also selects the line, and directs Space to
        // the tax box.
        f->Entry->setCurrentIndex(lines->index(1, FolioLinesModel::Tx));
        QCOMPARE(f->Entry->listIndex(), 1);
        pressKey(f->Entry, Qt::Key_Space);
        QVERIFY(!lines->item(1).taxable);
        // Sent with true, the key must leave the box unticked, where another plain press would
        // tick it again.
        pressKey(f->Entry, Qt::Key_Space, true);
        QVERIFY(!lines->item(1).taxable);
        // From a column other than Tx the same key reaches the completed box and leaves the tax
        // box alone.
        f->Entry->setCurrentIndex(lines->index(1, FolioLinesModel::Description));
        pressKey(f->Entry, Qt::Key_Space);
        QVERIFY(lines->item(1).completed);
        QVERIFY(!lines->item(1).taxable);
    }

    void taxableBoxIsTheAccounts() {
        Folio* f = folioWith("Ann Lee", kTwoLines);
        ListBox* chart = Chart::instance()->AccountChart;
        // Position in the chart that freshBook fills: 101, 110, 220, 401, 402, 410, counted from
        // 0. The next line guards against a change in that order.
        const int row410 = 5;
        QCOMPARE(chart->cell(row410, 0), QStringLiteral("410"));
        QVERIFY(!chart->cellCheck(row410));
        // The box on a line shows a property of its account, so ticking it here has to tick
        // account 410 in the chart.
        clickCheck(f, 1, FolioLinesModel::Tx);
        QVERIFY(chart->cellCheck(row410));
        // The chart is book data: the book is changed too.
        QVERIFY(LedgerWindow::instance()->Changed);
        // Both lines are taxable now: 60.00 and 40.00.
        QCOMPARE(f->TaxableSale->text(), QStringLiteral("100.00"));
    }

    void changingALine() {
        Folio* f = folioWith("Ann Lee", kTwoLines);
        FolioItem done = f->Entry->lines()->item(0);
        done.completed = true;
        f->Entry->lines()->setItem(0, done);
        // A completed line is refused with a message, and no dialog opens.
        f->Entry->setListIndex(0);
        QString message;
        // Queued for the refusal alone. It reads the message while the notice is still open.
        whenModal([&](QWidget* w) {
            message = labelText(w, QStringLiteral("StaticText1"));
            click(w, QStringLiteral("OKButton"));
        });
        f->BevelButton3->click();
        QCOMPARE(message, QStringLiteral("This folio item has been completed."));
        QVERIFY(!FolioEntry::existing());
        // An open line opens the dialog filled, in change mode.
        f->Entry->setListIndex(1);
        // No answer is queued this time: the dialog stays open after the click and the test works
        // on it directly.
        f->BevelButton3->click();
        FolioEntry* d = FolioEntry::existing();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->AddButton->text(), QStringLiteral("Change"));
        QCOMPARE(d->itemline, 1);
        QCOMPARE(d->Description->currentText(), QStringLiteral("Hedges"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Sales"));
        // 3 at 40.00 makes the credit 120.00.
        d->Qty->setText(QStringLiteral("3"));
        d->AddButton->click();
        spin();
        QCOMPARE(f->Entry->rowCount(), 2);
        QCOMPARE(credits(f), (QStringList{"60.00", "120.00"}));
        // The chart's title for 410 replaces the typed one.
        QCOMPARE(f->Entry->lines()->item(1).title, QStringLiteral("Service"));
        QVERIFY(f->Entry->lines()->item(0).completed);
    }

    void removingALineMarksTheFolio() {
        Folio* f = folioWith("Ann Lee", kTwoLines);
        f->Changed = false;
        f->Entry->setListIndex(0);
        QVERIFY(f->BevelButton2->isEnabled());
        // The buttons of this dialog are named Cancel and Delete, without the Button ending used
        // in the other questions.
        answerNext(QStringLiteral("Cancel"));
        f->BevelButton2->click();
        QCOMPARE(f->Entry->rowCount(), 2);
        QVERIFY(!f->Changed);
        answerNext(QStringLiteral("Delete"));
        f->BevelButton2->click();
        // The 60.00 line is gone, and the total follows without a further call.
        QCOMPARE(credits(f), QStringList{"40.00"});
        QCOMPARE(f->TotalSale->text(), QStringLiteral("40.00"));
        QVERIFY(f->Changed);
    }

    void headerEditsMarkTheFolio() {
        Folio* f = folioWith("Ann Lee", kTwoLines);
        f->Changed = false;
        // A single typed character in the job field is enough to mark the folio.
        QTest::keyClicks(f->JobRef, QStringLiteral("7"));
        QVERIFY(f->Changed);
        f->Changed = false;
        // Picks the second rate of the menu, City-2.5.
        f->SalesTaxBtn->menu()->actions().at(1)->trigger();
        // The tax is 2.5 % of the taxable 60.00, so 1.50. A rate picked from the menu shows its
        // name with a colon, which a new folio's State lacks.
        QCOMPARE(labels(f, {"StaticText16", "Tax", "SalesTax"}), (QStringList{"City:", "2.5", "1.50"}));
        QVERIFY(f->Changed);
    }

    // ------------------------------------------------------------ totals and kinds

    void documentKinds_data() {
        // The folio has 60.00 completed and billed and 40.00 still open. Estimate and to do count
        // the open line, completed counts the other, and invoice counts neither because the
        // completed line is already billed.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("captions"); // button, subtotal, net, total
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("printable");
        QTest::newRow("estimate") << 3
                                  << QStringList{"Print",
                                                 "Subtotal Estimate:", "Net Estimate:", "Total Estimate:"}
                                  << "40.00" << true;
        QTest::newRow("to do") << 5 << QStringList{"Print", "Order Subtotal:", "Net Order", "Total Order:"}
                               << "40.00" << true;
        QTest::newRow("completed") << 8
                                   << QStringList{"Print", "Order Subtotal:", "Net Order", "Total Order:"}
                                   << "60.00" << true;
        QTest::newRow("invoice with nothing to bill")
            << 11 << QStringList{"Invoice", "Total Sale:", "Net Sale:", "Balance Due:"} << "0.00" << false;
    }
    void documentKinds() {
        QFETCH(int, kind);
        QFETCH(QStringList, captions);
        QFETCH(QString, total);
        QFETCH(bool, printable);
        Folio* f = folioWith("Ann Lee", kTwoLines);
        FolioItem done = f->Entry->lines()->item(0);
        done.completed = true;
        done.invoiced = QStringLiteral("88");
        f->Entry->lines()->setItem(0, done);
        f->Filter->setCurrentIndex(kind);
        // The first caption is the button's, so the three labels are compared with the rest.
        QCOMPARE(labels(f, {"StaticText8", "StaticText10", "StaticText12"}), captions.mid(1));
        QCOMPARE(f->PrintButton->text(), captions.first());
        QCOMPARE(f->TotalSale->text(), total);
        // Only the invoice kind with nothing to bill disables the button.
        QCOMPARE(f->PrintButton->isEnabled(), printable);
        // Any other kind afterwards prints again.
        f->Filter->setCurrentIndex(0);
        QVERIFY(f->PrintButton->isEnabled());
        QCOMPARE(f->PrintButton->text(), QStringLiteral("Print"));
    }

    void listPainting_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QList<QColor>>("rows"); // lines 0-2 (accounts 401, empty, A1), row 3 below
        const QColor band(242, 234, 211), white(Qt::white), four(1, 2, 3);
        // The first word of transactionColors picks the mode. Bands alternate by row and go on
        // below the last line. By class, account 401 takes the colour at index 4, while an empty
        // account and A1 stay white. Another word leaves the rows white.
        QTest::newRow("bands") << "colorsOff" << QList<QColor>{band, white, band, white};
        QTest::newRow("by class") << "colorsOn" << QList<QColor>{four, white, white, white};
        QTest::newRow("other word") << "plain" << QList<QColor>{white, white, white, white};
    }
    void listPainting() {
        QFETCH(QString, mode);
        QFETCH(QList<QColor>, rows);
        // Five entries, so that index 4 holds a colour; 1,2,3 is its red, green and blue.
        App::instance()->transactionColors = QStringList{mode, "", "", "", "1,2,3"};
        Folio* f = folioWith("Ann", {{"3/1/2026", "1.0", "A", "1.00", "401"},
                                     {"3/1/2026", "1.0", "B", "1.00", ""},
                                     {"3/1/2026", "1.0", "C", "1.00", "A1"}});
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(f->Entry->rowBackground(r), rows.at(r));
        FolioItem billed = f->Entry->lines()->item(0);
        billed.invoiced = QStringLiteral("88");
        f->Entry->lines()->setItem(0, billed);
        // A billed line is grey, selected or not; others black, white when selected.
        QCOMPARE(f->Entry->textColour(0, true), QColor(128, 128, 128));
        QCOMPARE(f->Entry->textColour(1, true), QColor(Qt::white));
        QCOMPARE(f->Entry->textColour(1, false), QColor(Qt::black));
    }

    void listTextSize() {
        // The text size is the fourth tab-separated field and must be set before the folio opens;
        // 12 gives rows 20 high.
        LedgerWindow::instance()->windowSettings = QStringLiteral("a\tb\tc\t12\te");
        Folio* f = Folio::newFolio(QDate::currentDate());
        QCOMPARE(f->Entry->textSize(), 12);
        QCOMPARE(f->Entry->verticalHeader()->defaultSectionSize(), 20);
        // A colour part that is not given counts as 0, so an empty text is black.
        QCOMPARE(colourFromText(QStringLiteral("12,34")), QColor(12, 34, 0));
        QCOMPARE(colourFromText(QString()), QColor(0, 0, 0));
    }

    void discountFields() {
        Folio* f = folioWith("Ann Lee", {{"3/1/2026", "1.0", "Job", "300.00", "410"}});
        // An amount is turned into a percent of two decimals and worked back: 10 of 300.00 is
        // 3.333, kept as 3.33, and 3.33 % of 300.00 is 9.99. The field therefore does not keep the
        // 10 typed.
        f->SalesDiscount->setText(QStringLiteral("10"));
        f->SalesDiscount_FocusLost();
        QCOMPARE(f->Discount->text(), QStringLiteral("3.33"));
        QCOMPARE(f->SalesDiscount->text(), QStringLiteral("9.99"));
        // Against a zero total no percent can be worked out; the percent stays.
        f->Changed = false;
        // The mark cleared just above lets this second folio open without the question about
        // unposted work.
        Folio* z = folioWith("Bob", {{"3/1/2026", "1.0", "Job", "0.00", "410"}});
        z->Discount->setText(QStringLiteral("5"));
        z->SalesDiscount->setText(QStringLiteral("10"));
        // A percent of 0.00 would mean a division by zero. The amount is emptied and the earlier 5
        // stays.
        z->SalesDiscount_FocusLost();
        QCOMPARE(z->Discount->text(), QStringLiteral("5"));
        QCOMPARE(z->SalesDiscount->text(), QString());
    }

    // ------------------------------------------------------------ drops, job, address, clock

    void drops_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("dialog"); // date, qty, description, price, account; empty: none
        QTest::addColumn<QString>("jobRef");
        const QString today = shortDate(QDate::currentDate());
        // The dialog gets the name, the price and account 401 together with today's date. The
        // quantity is left for the user, and 1.10 and 130 do not appear in these fields.
        QTest::newRow("price list") << "fromPriceList\tBolt\t2.50\t1.10\t401\t130"
                                    << QStringList{today, "", "Bolt", "2.50", "401"} << "";
        // A purchase brings its own date and quantity but no price or account.
        QTest::newRow("purchase") << "fromPurchase\t3/2/2024\t4.0\tPaint"
                                  << QStringList{"3/2/2024", "4.0", "Paint", "", ""} << "";
        // A job goes straight into the job field and opens no dialog.
        QTest::newRow("job") << "fromJobList\t17\tKitchen" << QStringList{} << "17";
        // A tag the folio does not take changes nothing in it.
        QTest::newRow("other tag") << "fromDescriptions\tAnn\t110" << QStringList{} << "";
    }
    void drops() {
        QFETCH(QString, payload);
        QFETCH(QStringList, dialog);
        QFETCH(QString, jobRef);
        Folio* f = Folio::newFolio(QDate::currentDate());
        dropOn(f, payload);
        QCOMPARE(f->JobRef->text(), jobRef);
        // A job set by a drop is an edit of the folio; a dialog opened is not yet.
        QCOMPARE(f->Changed, !jobRef.isEmpty());
        FolioEntry* d = FolioEntry::existing();
        // An empty expected list stands for no dialog at all.
        QCOMPARE(d != nullptr, !dialog.isEmpty());
        if (d)
            QCOMPARE((QStringList{d->DateField->text(), d->Qty->text(), d->Description->currentText(),
                                  d->Amount->text(), d->Account->currentText()}),
                     dialog);
        // The shared drag text must be used up whether or not the folio took the drop, so that it
        // cannot serve a later one.
        QVERIFY(App::instance()->aDropItem.isEmpty());
    }

    void dropsTakenOnceAccountsAreSet() {
        freshBook(false);
        // instance() opens a window without the account check in newFolio, so this folio has no
        // number yet.
        Folio* f = Folio::instance();
        QCOMPARE(f->Reference->text(), QString());
        // The accounts are set while the window is open, and the drop must see them without the
        // folio being reopened.
        LedgerWindow::instance()->InvoiceAccts = kInvoiceAccts;
        dropOn(f, QStringLiteral("fromJobList\t9\tShed"));
        QCOMPARE(f->JobRef->text(), QStringLiteral("9"));
    }

    void jobButtonListsTheJob() {
        // The empty entry at the head is not shown as a row, so the window starts with A-5 alone.
        LedgerWindow::instance()->JobList = QStringList{QString(), QStringLiteral("A-5\tBarn")};
        Folio* f = folioWith("Ann Lee", kTwoLines);
        f->Reference->setText(QStringLiteral("12"));
        // The job field is empty, so the folio's own number becomes the job reference, with the
        // customer as its name.
        f->JobBtn->click();
        JobWindow* jobs = JobWindow::existing();
        QVERIFY(jobs && jobs->isVisible());
        QCOMPARE(f->JobRef->text(), QStringLiteral("12"));
        QCOMPARE(jobs->JobList->rowCount(), 2);
        QCOMPARE((QStringList{jobs->JobList->cell(1, 0), jobs->JobList->cell(1, 1)}),
                 (QStringList{"12", "Ann Lee"}));
        // The window is marked as changed and the ledger's list already has the new entry, number
        // and customer joined by a tab.
        QVERIFY(jobs->joblistChanged);
        QCOMPARE(LedgerWindow::instance()->JobList, (QStringList{"", "A-5\tBarn", "12\tAnn Lee"}));
        // A job listed already (letter case aside) is not added again.
        f->JobRef->setText(QStringLiteral("a-5"));
        f->JobBtn->click();
        // a-5 matches the listed A-5, so the count stays at two.
        QCOMPARE(jobs->JobList->rowCount(), 2);
    }

    void mailingAddress() {
        // Three rows for one customer: the address comes from the latest row that has one. The
        // last row has none and is passed over, and letter case in the name does not matter.
        addFolioRow("1/5/2026", "Ann Lee", "3", "110", "10.00", "", "9 Old Rd", "Shelbyville");
        addFolioRow("1/6/2026", "Ann Lee", "4", "110", "10.00", "", "1 Main St", "Springfield");
        addFolioRow("1/7/2026", "ann lee", "5", "110", "10.00", "", "", "");
        Folio* f = Folio::newFolio(QDate::currentDate());
        f->Customer->setText(QStringLiteral("ANN LEE"));
        // Ticking looks up the address and opens the field for editing; unticking empties and
        // disables it.
        f->CheckBox1->setChecked(true);
        QCOMPARE(f->AddressField->toPlainText(), QStringLiteral("1 Main St\nSpringfield"));
        QVERIFY(f->AddressField->isEnabled());
        f->CheckBox1->setChecked(false);
        QCOMPARE(f->AddressField->toPlainText(), QString());
        QVERIFY(!f->AddressField->isEnabled());
        // A customer without rows gives an empty field that is still enabled, so an address can be
        // typed.
        f->Customer->setText(QStringLiteral("Nobody"));
        f->CheckBox1->setChecked(true);
        QCOMPARE(f->AddressField->toPlainText(), QString());
        QVERIFY(f->AddressField->isEnabled());
    }

    void timeClock() {
        Folio* f = Folio::newFolio(QDate::currentDate());
        // The first click starts the clock and the second stops it; the button's caption tells
        // which comes next.
        f->TimerButton->click();
        QCOMPARE(f->TimerButton->text(), QStringLiteral("Time Stop"));
        QVERIFY(f->TimeField->text().startsWith(QStringLiteral("Began: ")));
        QVERIFY(!f->ProgressWheel1->isHidden());
        // An hour and a half since the start.
        f->timerseconds -= 5400;
        // Stopping turns the elapsed seconds into hours with two decimals: 5400 / 3600 is 1.50.
        // They are offered as the quantity of a new line.
        f->TimerButton->click();
        QCOMPARE(f->TimerButton->text(), QStringLiteral("Time Start"));
        QCOMPARE(f->TimeField->text(), QString());
        QVERIFY(f->ProgressWheel1->isHidden());
        FolioEntry* d = FolioEntry::existing();
        QVERIFY(d);
        QCOMPARE(d->Qty->text(), QStringLiteral("1.50"));
        QCOMPARE(d->Description->currentText(), QStringLiteral("hrs:"));
        QCOMPARE(d->AddButton->text(), QStringLiteral("Add"));
        // The time is not a line until Add is pressed, so Cancel leaves the folio empty and
        // unchanged.
        d->CancelButton->click();
        spin();
        QCOMPARE(f->Entry->rowCount(), 0);
        QVERIFY(!f->Changed);
    }

    // ------------------------------------------------------------ closing, menus

    void closing_data() {
        QTest::addColumn<bool>("reopened");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closes");
        QTest::newRow("new, OK") << false << "OKButton" << true;
        QTest::newRow("new, cancel") << false << "CancelButton" << false;
        QTest::newRow("new, close box counts as cancel") << false << "" << false;
        QTest::newRow("reopened, OK") << true << "OKButton" << true;
    }
    void closing() {
        QFETCH(bool, reopened);
        QFETCH(QString, button);
        QFETCH(bool, closes);
        Folio* f = folioWith("Ann Lee", kTwoLines);
        // This flag alone selects the wording for a folio that is already in the journal.
        f->EditFlag = reopened;
        // Queued before the close box is pressed, because the question comes up while the window
        // is closing.
        const auto q = answerQuestion(button);
        pressCloseBox(f);
        spin();
        // For a reopened folio the journal still holds the posted entry, so just the changes are
        // lost; a new one would be lost whole.
        QCOMPARE(*q, reopened ? QStringLiteral("Discard the changes made to this entry?|The original entry "
                                               "in the journal will not be changed.")
                              : QStringLiteral("Do you wish to discard this entry?|This information will "
                                               "be permanently lost."));
        QCOMPARE(Folio::existing() == nullptr, closes);
        // Set when the user keeps the folio and clear when it closes, so a wider closing can tell
        // that it was refused.
        QCOMPARE(App::instance()->stopClosing, !closes);
    }

    void unchangedClosesWithoutAsking() {
        Folio* f = Folio::newFolio(QDate::currentDate());
        // No answer is queued: a folio without changes has to close with no question.
        pressCloseBox(f);
        spin();
        QVERIFY(!Folio::existing());
    }

    void menuEnabling() {
        Folio* f = folioWith("Ann Lee", kTwoLines);
        MainMenuBar* bar = f->ownMenuBar();
        QVERIFY(bar);
        // Switched off first, so an item found enabled afterwards was enabled by menuBarSelected
        // and not by an earlier state.
        for (QAction* a : bar->findChildren<QAction*>())
            a->setEnabled(false);
        f->menuBarSelected(*bar);
        auto on = [&](const char* name) { return bar->item(QString::fromLatin1(name))->isEnabled(); };
        QVERIFY(on("FileClose") && on("FileSaveAs") && on("FilePrint") && on("LedgerJobList"));
        // The folio is not the book: Save waits for a change to the book.
        QVERIFY(!on("FileSave"));
    }

    // ------------------------------------------------------------ posting, reopening, deleting

    void postReopenReplace() {
        // Another folio's row comes first, so the new folio gets number 6 and its rows start at
        // index 1.
        addFolioRow("1/1/2026", "Other", "5", "110", "1.00", "");
        Folio* f = folioWith("Ann Lee", kTwoLines);
        const QString ref = f->Reference->text();
        QCOMPARE(ref, QStringLiteral("6"));
        f->JobRef->setText(QStringLiteral("J7"));
        f->PostButton->click();
        spin();
        QVERIFY(!Folio::existing());
        QCOMPARE(countRef(ref), 4); // two lines, tax, balance
        QVERIFY(LedgerWindow::instance()->Changed);
        JnlBox* folios = LedgerWindow::instance()->Folios;
        // Row 4 is the balance: after the other folio's row 0 come two lines and the tax. It
        // carries customer and job, and its debit is 60.00 + 40.00 + 3.00.
        QCOMPARE(folios->cell(4, JnlBox::Description), QStringLiteral("Ann Lee"));
        QCOMPARE(folios->cell(4, JnlBox::Memo), QStringLiteral("J7"));
        QCOMPARE(folios->cell(4, JnlBox::Debit), QStringLiteral("103.00"));

        // Double-clicking a row of the folio reopens it for replacement.
        pendingWindows().reopenEntry(QStringLiteral("Folios"), 2, folios->cell(2, 0), ref);
        Folio* again = Folio::existing();
        QVERIFY(again);
        QCOMPARE(again->PostButton->text(), QStringLiteral("Replace"));
        // A reopened folio can be deleted, and loading its rows must not count as an edit.
        QVERIFY(again->EditFlag && !again->DeleteButton->isHidden() && !again->Changed);
        QCOMPARE(again->Customer->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(again->JobRef->text(), QStringLiteral("J7"));
        QCOMPARE(credits(again), (QStringList{"60.00", "40.00"}));
        QCOMPARE(again->Balance->text(), QStringLiteral("103.00"));
        // Ticks the first line as completed, a change that can be recognised in the journal after
        // the replacement.
        clickCheck(again, 0, FolioLinesModel::Acct);
        // A later folio is put below the first two. Rows appended by the replacement instead of
        // put back in place would end up after it.
        addFolioRow("1/9/2026", "Later", "7", "110", "1.00", "");
        again->PostButton->click();
        spin();
        // Replaced in place: the folio's rows still follow the first folio's.
        QCOMPARE(countRef(ref), 4);
        QCOMPARE(folios->cell(1, JnlBox::Ref), ref);
        // The completed mark of the line is kept as the check on its journal row.
        QVERIFY(folios->cellCheck(1));
        QCOMPARE(folios->cell(5, JnlBox::Ref), QStringLiteral("7"));
    }

    // A posted folio opened again from the saved book shows its lines whole, at the
    // default and at the largest text size: every column takes what its texts need.
    void linesShowWholeAfterSaveAndReopen_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("default text size") << 12;
        QTest::newRow("largest text size") << 18;
    }
    void linesShowWholeAfterSaveAndReopen() {
        QFETCH(int, size);
        TempAppData data;
        const QString path = data.path(QStringLiteral("folios.ldg"));
        // Long texts and amounts on purpose, so columns of a fixed width would cut them.
        Folio* f =
            folioWith(QStringLiteral("Evergreen Landscape Management Cooperative"),
                      {{"3/1/2026", "2.0", "Labor repairing the north boundary fence", "1234.50", "401"},
                       {"3/2/2026", "12.5", "Mulch and topsoil delivered to the east beds", "30.00", "410"}});
        const QString ref = f->Reference->text();
        f->PostButton->click();
        spin();
        LedgerWindow* main = LedgerWindow::instance();
        saveBookAs(main, path);
        // The pointer is taken again from the reopened book, and the rest of the test uses that.
        main = openBookFile(path);
        QStringList settings = main->windowSettings.split(u'\t');
        QVERIFY(settings.size() > 3);
        // The text size is the fourth field of the settings. It is changed before the folio opens,
        // since the list takes its size from there.
        settings[3] = QString::number(size);
        main->windowSettings = settings.join(u'\t');
        Folio* again = Folio::openPosted(ref);
        QVERIFY(again);
        showInFront(again);
        spin();
        QCOMPARE(again->Entry->rowCount(), 2);
        QCOMPARE(again->Entry->textSize(), size);
        // The heading has to grow with the text, or its captions would not match the columns
        // below.
        QCOMPARE(again->Entry->horizontalHeader()->font().pointSize(), size);
        // The description and the title give way where the window is as wide as the screen.
        const QString cut = cutCell(again->Entry, {FolioLinesModel::Description, FolioLinesModel::Title});
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        // The window is as wide as the lines need, or as the screen allows.
        const int columns = again->Entry->horizontalHeader()->length();
        QVERIFY(columns <= again->Entry->viewport()->width() ||
                again->frameGeometry().width() >= again->screen()->availableGeometry().width());
    }

    // The taxable boxes and the tax come back as posted, not as the chart says today, and
    // an untouched Replace leaves the journal as it was.
    void reopenKeepsThePostedTaxes_data() {
        QTest::addColumn<QString>("rate");
        // An empty rate must come back empty and not turn into the book's starting rate of 5.
        QTest::newRow("taxed") << "6.5";
        QTest::newRow("posted without tax") << "";
    }
    void reopenKeepsThePostedTaxes() {
        QFETCH(QString, rate);
        addFolioRow("1/1/2026", "Other", "5", "110", "1.00", "");
        Folio* f = folioWith("Ann Lee", kTwoLines);
        // Setting the text works nothing out by itself; totalInvoice below brings the tax in line
        // with this rate and the line marks.
        f->Tax->setText(rate);
        // One line done, the other already billed on invoice 88: both marks come back.
        FolioItem done = f->Entry->lines()->item(0);
        done.completed = true;
        f->Entry->lines()->setItem(0, done);
        FolioItem billed = f->Entry->lines()->item(1);
        billed.invoiced = QStringLiteral("88");
        f->Entry->lines()->setItem(1, billed);
        f->totalInvoice();
        const QString ref = f->Reference->text();
        f->PostButton->click();
        spin();
        JnlBox* folios = LedgerWindow::instance()->Folios;
        // Puts each row into one text with its cells and an x for a ticked check, so the
        // comparison notices a change in a cell, in a check or in the order of rows.
        auto journalRows = [folios] {
            QStringList rows;
            for (int r = 0; r < folios->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < folios->cellCount(); ++c)
                    cells.append(folios->cell(r, c));
                rows.append(cells.join(u'|') + (folios->cellCheck(r) ? QStringLiteral("|x") : QString()));
            }
            return rows;
        };
        const QStringList before = journalRows();
        ListBox* chart = Chart::instance()->AccountChart;
        const int row410 = 5;
        QCOMPARE(chart->cell(row410, 0), QStringLiteral("410"));
        // The chart now calls 410 taxable, which it was not at posting. A folio that asked the
        // chart again would tick its second line.
        chart->setCellCheck(row410, true);

        pendingWindows().reopenEntry(QStringLiteral("Folios"), 1, folios->cell(1, 0), ref);
        Folio* again = Folio::existing();
        QVERIFY(again);
        QVERIFY(again->Entry->lines()->item(0).taxable);
        // Must stay unticked although the chart says otherwise by now.
        QVERIFY(!again->Entry->lines()->item(1).taxable);
        QVERIFY(again->Entry->lines()->item(0).completed);
        QCOMPARE(again->Entry->lines()->item(1).invoiced, QStringLiteral("88"));
        QCOMPARE(again->Tax->text(), rate);
        QVERIFY(!again->Changed);
        // Replaces without an edit, so a difference in the rows can only come from loading and
        // writing them back.
        again->PostButton->click();
        spin();
        QCOMPARE(journalRows(), before);
    }

    // A percent whose discount comes to 0.00 still lowers the taxable lines: 0.61 x 0.5 %
    // is 0.00305, 0.00; the taxable 0.24 x 0.995 = 0.2388 taxed at 6.25 % is 0.014925,
    // 0.01 (0.02 without the percent). The discount row keeps the percent without an
    // amount: the folio re-opens with its tax, an unchanged Replace leaves every row as
    // it was, and copying the folio's lines takes its two items only.
    void aDiscountOfNothingKeepsItsPercent() {
        Folio* f = folioWith("Ann Lee", {{"3/1/2026", "1.0", "Mowing", "0.24", "401"},
                                         {"3/2/2026", "1.0", "Hedges", "0.37", "410"}});
        f->Discount->setText(QStringLiteral("0.5"));
        f->Tax->setText(QStringLiteral("6.25"));
        f->totalInvoice();
        QCOMPARE(f->SalesTax->text(), QStringLiteral("0.01"));
        const QString ref = f->Reference->text();
        f->PostButton->click();
        spin();
        JnlBox* folios = LedgerWindow::instance()->Folios;
        QStringList shape;
        // Joined with single spaces, so an empty cell shows as two spaces in a row or one at the
        // end. The discount row has neither debit nor credit.
        for (int r = 0; r < folios->rowCount(); ++r)
            shape.append(folios->cell(r, JnlBox::Description) + u' ' + folios->cell(r, JnlBox::Debit) + u' ' +
                         folios->cell(r, JnlBox::Credit));
        // The balance is 0.24 + 0.37, less a discount of 0.00, plus 0.01 tax: 0.62.
        QCOMPARE(shape, (QStringList{"Mowing-1.0-0.24  0.24", "Hedges-1.0-0.37  0.37", "Sales Discount-0.5  ",
                                     "State-6.25  0.01", "Ann Lee 0.62 "}));
        const QStringList before = rowTexts(folios);
        // Five rows were posted, but discount, tax and balance are not items.
        QCOMPARE(folioItemLines(*folios, ref).size(), 2);

        pendingWindows().reopenEntry(QStringLiteral("Folios"), 0, folios->cell(0, 0), ref);
        Folio* again = Folio::existing();
        QVERIFY(again);
        QCOMPARE(again->Discount->text(), QStringLiteral("0.5"));
        QCOMPARE(again->SalesTax->text(), QStringLiteral("0.01"));
        again->PostButton->click();
        spin();
        QCOMPARE(rowTexts(folios), before);
    }

    // A folio with two tax rows cannot be shown whole: it opens with a word, and Replace
    // is refused so no row is lost.
    void rowsTheWindowCannotShowRefuseReplace() {
        // The rows balance, 50.00 + 2.00 + 1.00 against 53.00, so the second tax row is the one
        // thing the window has no place for.
        addFolioRow("1/1/2026", "Mowing-1.0-50.00", "5", "401", "", "50.00");
        addFolioRow("1/1/2026", "State-4", "5", "220", "", "2.00");
        addFolioRow("1/1/2026", "County-2", "5", "220", "", "1.00");
        addFolioRow("1/1/2026", "Ann", "5", "110", "53.00", "");
        JnlBox* folios = LedgerWindow::instance()->Folios;
        const int rows = folios->rowCount();
        QStringList notices;
        // Queues the answer to one notice, so it is called again ahead of each notice expected.
        auto noteNotice = [&notices] {
            whenModal([&notices](QWidget* w) {
                notices.append(labelText(w, QStringLiteral("StaticText1")));
                click(w, QStringLiteral("OKButton"));
            });
        };
        noteNotice();
        LedgerWindow::instance()->editTransaction(folios, 0);
        Folio* f = Folio::existing();
        QVERIFY(f);
        QCOMPARE(notices, QStringList{"Some rows of this folio cannot be shown in the folio window."});
        noteNotice();
        // Refused with a second notice. The four rows must still be there, where writing back what
        // the window shows would lose a tax row.
        f->PostButton_Pressed();
        QCOMPARE(notices.size(), 2);
        QCOMPARE(folios->rowCount(), rows);
        QCOMPARE(countRef("5"), 4);
        // The refusal leaves the folio open.
        QVERIFY(Folio::existing());
    }

    void postingAnExistingNumberAsks() {
        addFolioRow("1/1/2026", "Other", "6", "110", "1.00", "");
        Folio* f = folioWith("Ann Lee", kTwoLines);
        // The folio had been offered 7; typing 6 makes it collide with the row above.
        f->Reference->setText(QStringLiteral("6"));
        // Queued answers are used in order: this one meets the question about the number, the next
        // one the closing question.
        const auto q = answerQuestion(QStringLiteral("CancelButton"));
        // Then the closing question, since nothing was posted.
        answerNext(QStringLiteral("CancelButton"));
        f->PostButton->click();
        spin();
        QCOMPARE(*q, QStringLiteral("This folio already exists.|Replace it with this one?"));
        // The other folio's row is untouched, and the new folio stays open with its work unposted.
        QCOMPARE(countRef("6"), 1);
        QVERIFY(Folio::existing() && Folio::existing()->Changed);
    }

    void deleteActsOnTheReopenedFolio() {
        addFolioRow("1/1/2026", "Ann", "5", "401", "", "5.00");
        addFolioRow("1/1/2026", "Ann", "5", "110", "5.00", "");
        // A row without a number. Deleting by the emptied number field would remove this one
        // instead of folio 5.
        addFolioRow("1/2/2026", "No ref", "", "110", "1.00", "");
        Folio* f = Folio::openPosted(QStringLiteral("5"));
        QVERIFY(f);
        // The number typed over does not change which folio goes.
        f->Reference->setText(QString());
        answerNext(QStringLiteral("OKButton"));
        f->DeleteButton->click();
        spin();
        QVERIFY(!Folio::existing());
        // Both rows of folio 5 are gone, and the row without a number remains.
        QCOMPARE(LedgerWindow::instance()->Folios->rowCount(), 1);
        QCOMPARE(countRef(""), 1);
        QVERIFY(LedgerWindow::instance()->Changed);
    }

    void deleteOfAFolioGoneSaysSo() {
        addFolioRow("1/1/2026", "Ann", "5", "110", "5.00", "");
        Folio* f = Folio::openPosted(QStringLiteral("5"));
        // The folio's rows disappear while its window is open, so the delete finds nothing under
        // number 5.
        LedgerWindow::instance()->Folios->deleteAllRows();
        addFolioRow("1/2/2026", "No ref", "", "110", "1.00", "");
        // Answers the question whether to delete; the action queued after it reads the notice that
        // follows.
        answerNext(QStringLiteral("OKButton"));
        QString notice;
        whenModal([&](QWidget* w) {
            notice = labelText(w, QStringLiteral("StaticText1"));
            click(w, QStringLiteral("OKButton"));
        });
        f->DeleteButton->click();
        QCOMPARE(notice, QStringLiteral("This folio was not found in the journal."));
        // The unrelated row must not be deleted in place of the one that was not found.
        QCOMPARE(LedgerWindow::instance()->Folios->rowCount(), 1);
        QVERIFY(Folio::existing());
    }

    void logoDrop() {
        TempAppData data;
        const QString png = data.path(QStringLiteral("logo.png"));
        // A real image file is written, because the window has to be able to load what is dropped.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(png));
        const QString text = data.path(QStringLiteral("notes.txt"));
        QFile notes(text);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
        notes.close();
        Folio* f = Folio::newFolio(QDate::currentDate());
        // The image's position is relative to the content widget, while the events go to the
        // window itself, so the point is converted.
        const QPoint well = f->content()->mapTo(f, f->ImageWell1->geometry().center());
        auto dropFile = [&](const QString& path) {
            // Lives on the stack until both events have been sent, which is as long as they point
            // to it.
            QMimeData files;
            files.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(well, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(f, &enter);
            QDropEvent drop(well, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(f, &drop);
        };
        // A file that is no picture comes first, while the logo is still empty, so that it can be
        // seen to set nothing.
        dropFile(text);
        QVERIFY(LedgerWindow::instance()->LogoFile.isEmpty());
        QVERIFY(!LedgerWindow::instance()->Changed);
        dropFile(png);
        // The book keeps the path of the dropped file, and that counts as a change to the book.
        QCOMPARE(LedgerWindow::instance()->LogoFile, png);
        QVERIFY(LedgerWindow::instance()->Changed);
        QVERIFY(!f->ImageWell1->pixmap().isNull());
    }

    void journalSeams() {
        // A name dropped on the Folios journal opens a new folio for that customer.
        pendingWindows().folio(QStringLiteral("Acme"));
        QVERIFY(Folio::existing());
        QCOMPARE(Folio::existing()->Customer->text(), QStringLiteral("Acme"));
        closeFolioWindows();
        // Reopening rows of other journals goes on to the opener that was there before.
        const PendingWindows saved = pendingWindows();
        QStringList reopened;
        // A recording opener is put in place before the folio's own is installed, so it becomes
        // the one that other journals are passed on to.
        pendingWindows().reopenEntry = [&](const QString& code, int, const QString&, const QString& ref) {
            reopened << code + u'|' + ref;
        };
        installFolioWindows();
        // Installing twice must not build a chain onto itself: a Sales row still has to reach the
        // earlier opener once.
        installFolioWindows();
        addFolioRow("1/1/2026", "Ann", "5", "110", "5.00", "");
        pendingWindows().reopenEntry(QStringLiteral("Sales"), 0, QStringLiteral("1/1/2026"),
                                     QStringLiteral("9"));
        pendingWindows().reopenEntry(QStringLiteral("Folios"), 0, QStringLiteral("1/1/2026"),
                                     QStringLiteral("5"));
        // The recorder refers to a local list, so the saved openers go back before the checks can
        // leave the test.
        pendingWindows() = saved;
        // The Folios row is not passed on; it opens the folio itself, in edit mode.
        QCOMPARE(reopened, QStringList{"Sales|9"});
        QVERIFY(Folio::existing() && Folio::existing()->EditFlag);
    }

    void copiedLinesAreNewWork() {
        Folio* f = Folio::newFolio(QDate::currentDate());
        // The cells are quantity, description, price, credit, account and title. The date comes
        // separately and applies to the copied line, which goes into the folio already open.
        pendingWindows().copyFolioLines({{"2", "Mowing", "30.00", "60.00", "401", "Sales"}},
                                        QDate(2026, 4, 1));
        QCOMPARE(f->Entry->rowCount(), 1);
        QCOMPARE(f->Entry->lines()->item(0).date, QStringLiteral("4/1/2026"));
        // The copied cells say nothing about tax; the box follows account 401 in the chart.
        QVERIFY(f->Entry->lines()->item(0).taxable);
        QCOMPARE(f->TotalSale->text(), QStringLiteral("60.00"));
        QVERIFY(f->Changed);
    }
};

KESTOL_TEST(FolioWindowTest)
#include "FolioWindowTest.moc"
