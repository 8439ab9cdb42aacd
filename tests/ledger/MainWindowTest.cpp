/*
 * Checks what the main window shows for a new book: the places, texts and pictures of its
 * controls, the tab order, the columns of the journals, the way the layout follows a resize, and
 * the balance label. Each test starts from the window that init has reset and reaches it through
 * LedgerWindow::instance(). Places are compared through placeOf, in the coordinates of the
 * window's content. The side bar's width depends on its text, so expected places beside it are
 * worked out from the width it really has. Tests that show the window hide it again at their end.
 */
#include "MainWindowFixture.h"

#include "app/Pictures.h"
#include "ledger/PayJournal.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "ui/Canvas.h"
#include "ui/ColumnFit.h"
#include "ui/UpDownArrows.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace mainwindowtest;

namespace {
// A control's place in the form's coordinates, also for a control inside another.
QRect placeOf(LedgerWindow* w, const QString& name) {
    auto* c = w->findChild<QWidget*>(name);
    // A missing control gives an empty rectangle, so the comparison fails with a message instead
    // of the test crashing on a null pointer.
    if (!c) return {};
    return QRect(c->mapTo(w->content(), QPoint(0, 0)), c->size());
}
} // namespace

// Qt Test runs the private slots one after another. A slot ending in _data fills a table for the
// slot of the same name, which then runs once for each row. The values of a row must follow the
// order and the types of its addColumn calls.
class MainWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs before each test and each data row, so rows added or sizes changed by one do not reach
    // the next.
    void init() { freshWindow(); }

    // The places are those of a content area of 780 x 480 with a side bar 184 wide;
    // controlsAsCreated shifts them when the side bar is wider.
    void controlsAsCreated_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("tooltip");
        // Shown: after the opening, which shows the bank journal alone.
        QTest::newRow("Canvas1") << "Canvas1" << QRect(724, 6, 36, 36) << true << "Checks To Print";
        QTest::newRow("Canvas5") << "Canvas5" << QRect(60, 6, 36, 36) << true << "Bills";
        // PayDot and BillsToPay share one place, the lower right quarter of Canvas5: both end at x
        // 96 and y 42. TheDot and ChecksToPrint lie on Canvas1 in the same way. All four start
        // hidden.
        QTest::newRow("PayDot") << "PayDot" << QRect(76, 22, 20, 20) << false << "";
        QTest::newRow("BillsToPay") << "BillsToPay" << QRect(76, 22, 20, 20) << false << "";
        QTest::newRow("TheDot") << "TheDot" << QRect(740, 22, 20, 20) << false << "";
        // The seven journal lists share this rectangle, which reaches the right edge of the
        // content (184 + 596 = 780). Changing the journal is therefore a matter of showing one
        // list and hiding the others.
        QTest::newRow("Cash") << "Cash" << QRect(184, 50, 596, 405) << true << "";
        QTest::newRow("General") << "General" << QRect(184, 50, 596, 405) << false << "";
        QTest::newRow("BankButton") << "BankButton" << QRect(730, 457, 25, 20) << true << "";
        QTest::newRow("SideBar") << "SideBar" << QRect(0, 50, 184, 405) << true << "";
        QTest::newRow("Folios") << "Folios" << QRect(184, 50, 596, 405) << false << "";
        QTest::newRow("Sales") << "Sales" << QRect(184, 50, 596, 405) << false << "";
        QTest::newRow("Retail") << "Retail" << QRect(184, 50, 596, 405) << false << "";
        QTest::newRow("Purchases") << "Purchases" << QRect(184, 50, 596, 405) << false << "";
        QTest::newRow("PayJnl") << "PayJnl" << QRect(184, 50, 596, 405) << false << "";
        QTest::newRow("BevelButton1") << "BevelButton1" << QRect(12, 458, 20, 18) << false << "Add Query";
        QTest::newRow("BevelButton2")
            << "BevelButton2" << QRect(188, 458, 20, 18) << true << "Add new transaction";
        QTest::newRow("BevelButton3") << "BevelButton3" << QRect(38, 458, 20, 18) << false << "Remove Query";
        // Canvas6 and Canvas9 stand in the same place, so just one of them may be visible; for a
        // new book it is the one that opens a file.
        QTest::newRow("Canvas6") << "Canvas6" << QRect(12, 6, 36, 36) << false << "Save";
        QTest::newRow("Canvas9") << "Canvas9" << QRect(12, 6, 36, 36) << true << "Open...";
        QTest::newRow("ChartBtn") << "ChartBtn" << QRect(64, 458, 65, 18) << true << "Chart of Accounts";
        QTest::newRow("EditBtn") << "EditBtn" << QRect(214, 458, 36, 18) << true
                                 << "Edit selected transaction";
        QTest::newRow("JournalText") << "JournalText" << QRect(184, 6, 260, 36) << true << "";
        QTest::newRow("UpDownArrows1") << "UpDownArrows1" << QRect(700, 13, 13, 23) << true << "";
        QTest::newRow("CashBalance") << "CashBalance" << QRect(501, 457, 221, 20) << true << "";
        QTest::newRow("SearchText") << "SearchText" << QRect(507, 9, 180, 25) << true << "Search";
        QTest::newRow("UpdateWheel") << "UpdateWheel" << QRect(154, 459, 16, 16) << false << "";
        QTest::newRow("ChecksToPrint") << "ChecksToPrint" << QRect(740, 22, 20, 20) << false << "";
    }
    void controlsAsCreated() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(bool, shown);
        QFETCH(QString, tooltip);
        LedgerWindow* w = LedgerWindow::instance();
        QWidget* c = w->findChild<QWidget*>(name);
        QVERIFY2(c, qPrintable(name));
        // The side bar is wider than the form's when its journal names need it; what
        // stands at its right edge moves with it.
        const int wider = w->SideBar->width() - 184;
        QVERIFY(wider >= 0);
        // With a side bar 10 pixels wider, SideBar is expected at 194 wide, EditBtn moves from 214
        // to 224, and a journal list starts at 194 and shrinks to 586, since setLeft keeps the
        // right edge. JournalText also starts at 184 but moves without shrinking, so its name has
        // to be tested before the x of 184 is.
        if (name == u"SideBar")
            place.setWidth(place.width() + wider);
        else if (name == u"BevelButton2" || name == u"EditBtn" || name == u"JournalText")
            place.translate(wider, 0);
        else if (place.x() == 184)
            place.setLeft(place.left() + wider);
        QCOMPARE(placeOf(w, name), place);
        // isVisibleTo tells whether the control would show along with the window, so the check
        // does not depend on the window being on the screen.
        QCOMPARE(c->isVisibleTo(w), shown);
        QCOMPARE(c->toolTip(), tooltip);
    }

    void aNewWindow() {
        LedgerWindow* w = LedgerWindow::instance();
        QCOMPARE(w->windowTitle(), QStringLiteral("Untitled"));
        QVERIFY(!w->EditBtn->isEnabled());
        QCOMPARE(w->ChecksToPrint->text(), QStringLiteral("0"));
        QCOMPARE(w->BillsToPay->text(), QStringLiteral("0"));
        QCOMPARE(w->currentJournal, QStringLiteral("Cash"));
        QCOMPARE(w->JournalText->text(), QStringLiteral("Bank Account"));
        QCOMPARE(w->SearchText->placeholderText(), QStringLiteral("Search for..."));
        QCOMPARE(w->ChartBtn->text(), QStringLiteral("Accounts"));
        QCOMPARE(w->EditBtn->text(), QStringLiteral("Edit"));
        // Compared by address: the canvas must hold the very picture object that the function
        // returns, not an equal copy.
        QCOMPARE(pictureOf(w->Canvas1), static_cast<const void*>(LaserCheck()));
        QCOMPARE(pictureOf(w->Canvas5), static_cast<const void*>(unpaid()));
        // The canvases, the chart button and the arrows never take the keyboard focus.
        for (QWidget* c : std::initializer_list<QWidget*>{w->Canvas1, w->Canvas5, w->Canvas6, w->Canvas9,
                                                          w->ChartBtn, w->UpDownArrows1})
            QCOMPARE(c->focusPolicy(), Qt::NoFocus);
        // Every journal list is the window's own control: hiding one hides no other.
        for (ListBox* list : std::initializer_list<ListBox*>{w->Cash, w->General, w->Sales, w->Retail,
                                                             w->Purchases, w->Folios, w->PayJnl})
            QCOMPARE(list->parentWidget(), w->content());
        w->General->show();
        w->Cash->hide();
        QVERIFY(w->General->isVisibleTo(w));
    }

    void keyboardOrder() {
        LedgerWindow* w = LedgerWindow::instance();
        // The order expected from the Tab key. The side bar comes between the folios and the
        // payroll journal, although the payroll list lies in the same place as the other lists.
        const QList<QWidget*> order{w->Cash,         w->General,      w->Sales,        w->Retail,
                                    w->Purchases,    w->Folios,       w->SideBar,      w->PayJnl,
                                    w->BevelButton1, w->BevelButton2, w->BevelButton3, w->BankButton,
                                    w->EditBtn,      w->SearchText};
        // The focus chain, with the controls' own parts (viewports, scroll bars) left out.
        QList<QWidget*> chain;
        QWidget* next = w->Cash;
        // The chain is a ring, so the walk stops when it is back at Cash or has met all fourteen
        // controls. A control missing from the ring leaves the list short, and one out of turn
        // changes its order; both fail the comparison.
        do {
            if (order.contains(next)) chain.append(next);
            next = next->nextInFocusChain();
        } while (next && next != w->Cash && chain.size() < order.size());
        QCOMPARE(chain, order);
    }

    void edgesFollowedOnResize() {
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->content()->size(), QSize(780, 480));
        // What the window is taller than its content. It is added to the new height so that the
        // content itself comes to 600: with 24 extra pixels the window is made 624 high.
        const int frameHeight = w->height() - 480;
        w->resize(1000, 600 + frameHeight);
        // The new size may reach the content only after events have been handled, so the check is
        // repeated until it holds or times out.
        QTRY_COMPARE(w->content()->size(), QSize(1000, 600));
        // Lists stretch both ways, the side bar in height only.
        const int edge = w->SideBar->width();
        // The content has grown by 220 in width and 120 in height. The list's height goes from 405
        // to 525, and its right edge stays on the content's right edge, now 1000.
        QCOMPARE(placeOf(w, "Cash"), QRect(edge, 50, 1000 - edge, 525));
        QCOMPARE(placeOf(w, "PayJnl"), QRect(edge, 50, 1000 - edge, 525));
        QCOMPARE(placeOf(w, "SideBar"), QRect(0, 50, edge, 525));
        // The top-right group keeps its distance to the right edge.
        QCOMPARE(placeOf(w, "Canvas1"), QRect(944, 6, 36, 36));
        // The form's x plus 220, with y unchanged: 740 becomes 960 here, 700 becomes 920 for the
        // arrows and 507 becomes 727 for the search field.
        QCOMPARE(placeOf(w, "TheDot"), QRect(960, 22, 20, 20));
        QCOMPARE(placeOf(w, "ChecksToPrint"), QRect(960, 22, 20, 20));
        QCOMPARE(placeOf(w, "UpDownArrows1"), QRect(920, 13, 13, 23));
        QCOMPARE(placeOf(w, "SearchText"), QRect(727, 9, 180, 25));
        // The balance keeps to the bottom right, the bottom buttons to the bottom left.
        QCOMPARE(placeOf(w, "CashBalance"), QRect(721, 577, 221, 20));
        QCOMPARE(placeOf(w, "BankButton"), QRect(950, 577, 25, 20));
        // These two keep their distance to the side bar, not to the window's left edge: 188 - 184
        // = 4 here and 214 - 184 = 30 for EditBtn. ChartBtn and UpdateWheel lie below the side bar
        // and keep their x.
        QCOMPARE(placeOf(w, "BevelButton2"), QRect(edge + 4, 578, 20, 18));
        QCOMPARE(placeOf(w, "EditBtn"), QRect(edge + 30, 578, 36, 18));
        QCOMPARE(placeOf(w, "ChartBtn"), QRect(64, 578, 65, 18));
        QCOMPARE(placeOf(w, "UpdateWheel"), QRect(154, 579, 16, 16));
        // The top-left group stays; the journal's name holds the widest name whole.
        int widestName = 0;
        for (const char* name :
             {"Bank Account", "General Journal", "Invoices / Credit Sales", "Cash Sales / Received",
              "Purchases Journal", "Payroll Journal", "Folios / Quotations"})
            widestName =
                std::max(widestName,
                         QFontMetrics(w->JournalText->font()).horizontalAdvance(QString::fromLatin1(name)));
        QCOMPARE(placeOf(w, "Canvas5"), QRect(60, 6, 36, 36));
        // The label keeps the form's 260 pixels until the widest name needs more than 256 in the
        // font in use; from there it is 4 pixels wider than the name.
        QCOMPARE(placeOf(w, "JournalText"), QRect(edge, 6, std::max(260, widestName + 4), 36));

        // The smallest window: 720 x 360. The search field keeps its right edge; it starts
        // where it did unless that would cover the widest journal name.
        w->resize(100, 100);
        // The request for 100 x 100 is far below the minimum, so the size reached is the minimum
        // itself.
        QTRY_COMPARE(w->content()->size(), QSize(720, 360));
        // In the form the field ends at 507 + 180 = 687; a content 60 narrower brings that to 627.
        // Left edge and width are added because QRect::right() gives one less than this sum.
        QCOMPARE(placeOf(w, "SearchText").x() + placeOf(w, "SearchText").width(), 627);
        // The usual start is 507 - 60 = 447. With the side bar at 184 and a widest name of 260
        // pixels, the name's limit is 184 + 260 + 12 = 456, so the field starts there and is 171
        // wide.
        QCOMPARE(placeOf(w, "SearchText").x(), std::max(447, edge + widestName + 12));
        // The content is 120 lower than the form's 480, and the list gives up all of it: 405 - 120
        // = 285.
        QCOMPARE(placeOf(w, "Cash").height(), 285);
        QCOMPARE(placeOf(w, "Cash").width(), 720 - edge);
        w->hide();
    }

    void journalHeadings_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("headings");
        const QStringList general{"Date",  "Description", "Ref",     "Acct", "Debit",  "Credit", "Jnl",
                                  "Title", "Seconds",     "Taxable", "Memo", "Street", "City"};
        // The bank journal differs from the general one in two headings, at index 4 and 5; the
        // rest is shared through the copy.
        QStringList cash = general;
        cash[4] = QStringLiteral("Checks");
        cash[5] = QStringLiteral("Deposits");
        QTest::newRow("Cash") << "Cash" << cash;
        QTest::newRow("General") << "General" << general;
        QTest::newRow("Folios") << "Folios" << general;
        QTest::newRow("Retail") << "Retail" << general;
        QTest::newRow("Purchases") << "Purchases" << general;
        // Sales has 14 columns where the general list has 13: other names at index 9 and 10, and
        // FolioDate put in before Street.
        QTest::newRow("Sales") << "Sales"
                               << QStringList{"Date",   "Description", "Ref",    "Acct",    "Debit",
                                              "Credit", "Jnl",         "Title",  "Seconds", "TaxableSales",
                                              "Jobref", "FolioDate",   "Street", "City"};
        QTest::newRow("PayJnl") << "PayJnl"
                                << QStringList{"Date",    "Name",      "Ref",    "Acct",       "Gross",
                                               "Federal", "FICA",      "State",  "Benefits",   "Advances",
                                               "EIC",     "Net",       "PayEnd", "RegHours",   "Regular",
                                               "OTHours", "Overtime",  "Sales",  "Commission", "Bonus",
                                               "Other1",  "OtherPay1", "Other2", "OtherPay2",  "ExemptPay",
                                               "FamX"};
    }
    void journalHeadings() {
        QFETCH(QString, list);
        QFETCH(QStringList, headings);
        auto* l = LedgerWindow::instance()->findChild<ListBox*>(list);
        // Read from the model, so the headings of hidden columns are compared too.
        QStringList shown;
        for (int c = 0; c < l->model()->columnCount(); ++c)
            shown.append(l->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        QCOMPARE(shown, headings);
        QCOMPARE(l->rowCount(), 0);
        QVERIFY(l->showGrid());
        QVERIFY(!l->horizontalHeader()->isHidden());
        QCOMPARE(l->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(l->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(l->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(l->dragEnabled());
        // The payroll journal has columns of its own, so the rule about Seconds below does not
        // apply to it.
        if (list == u"PayJnl") return;
        // Seconds and the cells after it are hidden, Title is the last one shown.
        for (int c = 0; c < l->model()->columnCount(); ++c)
            QCOMPARE(l->isColumnHidden(c), c >= JnlBox::Seconds);
    }

    // The form's widths are what the columns want; none is narrower than its heading
    // needs, nor wider than the form makes it.
    void payrollWidths() {
        // The cast is not checked at run time; it relies on the window having made PayJnl as a
        // PayJournalList.
        auto* pay = static_cast<PayJournalList*>(LedgerWindow::instance()->PayJnl);
        // One width for each of the 26 payroll columns, in the order of the headings above. The
        // wide ones of 175 are Name, Other1 and Other2.
        const QList<int> widths{70, 175, 45, 40, 70, 60, 60, 60,  60, 60,  60, 70, 70,
                                60, 60,  60, 60, 60, 60, 60, 175, 60, 175, 60, 60, 20};
        QCOMPARE(PayJournalList::columnWidths(), widths);
        const QVector<int> needs = columnfit::cellNeeds(pay);
        for (int c = 0; c < pay->model()->columnCount(); ++c) {
            // Together the two checks hold a width between the column's need and the larger of
            // need and wish. The last column wishes for 20: if its heading needs 34, it must be
            // exactly 34; if it needs 15, anything from 15 to 20 passes.
            QVERIFY(pay->columnWidth(c) >= needs.at(c));
            QVERIFY(pay->columnWidth(c) <= std::max(widths.at(c), needs.at(c)));
        }
    }

    // The balance's caption and figure show whole, a balance in the hundreds of millions in
    // parentheses too, the cash and the bank balance alike, at the default and the largest
    // text size, in the window as it opens and at its smallest; the label stays beside the
    // bank box and clear of the buttons at its left.
    void aLargeBalanceShowsWhole_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("smallest");
        // A size of 0 points stands for the default text size.
        QTest::newRow("default") << 0 << false;
        QTest::newRow("default, smallest window") << 0 << true;
        QTest::newRow("18 pt") << 18 << false;
        QTest::newRow("18 pt, smallest window") << 18 << true;
    }
    void aLargeBalanceShowsWhole() {
        QFETCH(int, points);
        QFETCH(bool, smallest);
        // Made before the rows and the window's showing, and kept until the test ends, so that all
        // the measuring below happens at this row's text size.
        ScreenTextSize size(points);
        LedgerWindow* w = LedgerWindow::instance();
        // 300 checks of 626368.49 come to 187,910,547.00, and the deposit of 0.60 below leaves a
        // balance of -187,910,546.40, shown in parentheses. The days run from 1 to 28, so each
        // date exists.
        for (int r = 0; r < 300; ++r)
            addBankRow(QStringLiteral("3/%1/2024").arg(r % 28 + 1),
                       QStringLiteral("Northwind Heating Supply"), QString::number(1000 + r),
                       QStringLiteral("601"), QStringLiteral("626368.49"), {}, QStringLiteral("Supplies"),
                       true);
        addBankRow(QStringLiteral("3/29/2024"), QStringLiteral("Refund"), QStringLiteral("9"),
                   QStringLiteral("601"), {}, QStringLiteral("0.60"), QStringLiteral("Supplies"), true);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (smallest) {
            w->resize(100, 100);
            QTRY_COMPARE(w->content()->width(), 720);
        }
        // All rows are ticked as cleared, so both balances come to the same figure and only the
        // caption differs.
        for (const bool bank : {false, true}) {
            w->BankButton->setChecked(bank);
            w->refreshBalance();
            spin();
            QCOMPARE(w->CashBalance->text(), (bank ? QStringLiteral("Bank Balance:  $ (187,910,546.40)")
                                                   : QStringLiteral("Cash Balance:  $ (187,910,546.40)")));
            // The name keeps the pictures of the rows apart: 18 points, smallest window and cash
            // balance give main-balance-18-1-0.
            keepPicture(w, QStringLiteral("main-balance-%1-%2-%3").arg(points).arg(smallest).arg(bank));
            QVERIFY2(!cutTexts(w).contains(QStringLiteral("CashBalance")),
                     qPrintable(w->CashBalance->text()));
            const QRect balance = placeOf(w, QStringLiteral("CashBalance"));
            // Strict comparisons, so the label may not share even one pixel column with the button
            // on its left or the box on its right.
            QVERIFY(balance.left() > placeOf(w, QStringLiteral("EditBtn")).right());
            QVERIFY(balance.right() < placeOf(w, QStringLiteral("BankButton")).left());
        }
        // A small balance again: the label as the form has it.
        w->Cash->deleteAllRows();
        w->BankButton->setChecked(false);
        w->refreshBalance();
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Cash Balance:  $ 0.00"));
        // Room taken for the long figure must be given back once the text is short.
        QCOMPARE(w->CashBalance->width(), 221);
        w->hide();
    }

    void emptyBankJournalBalance() {
        LedgerWindow* w = LedgerWindow::instance();
        // Shown without a book, the window gives the empty bank journal's balance.
        w->show();
        // Read before the test calls cashTotal itself, so the text has to be there from showing
        // the window. The call further down must then give the same text for no rows.
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Cash Balance:  $ 0.00"));
        w->hide();
        w->cashTotal();
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Cash Balance:  $ 0.00"));
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included below
// it.
KESTOL_TEST(MainWindowTest)
#include "MainWindowTest.moc"
