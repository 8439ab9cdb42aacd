/*
 * Drives the price list window, the price summary and the inventory volume report as a user would,
 * and checks what they show, paint, print and export. A case usually fills the sales journal
 * through the fixture, has LedgerWindow count the product statistics, opens the list and compares
 * its rows as bar-separated text; the painting cases load fixed records and measure a grabbed
 * image. The windows, the ledger and the app settings are shared single objects, so init, cleanup
 * and the last lines of some cases reset them. Answers to modal dialogs must be queued before the
 * call that opens the dialog.
 */
#include "sales/PriceList.h"
#include "SalesFixture.h"
#include "app/App.h"
#include "book/Products.h"
#include "ledger/LedgerWindow.h"
#include "reports/PeriodDialogs.h"
#include "reports/ReportWindow.h"
#include "sales/PriceSummary.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"
#include "support/ProductRecords.h"
#include "support/TestRegistry.h"
#include "ui/ListBox.h"
#include "ui/UpDownArrows.h"
#include "ui/dialogs/Notices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

using namespace salestest;

namespace {

// Reads the statistics held in memory, not the window, so a case can check the counting without
// opening the list. A record reads description, price, cost, sold, bought, income account,
// purchase account: "Half-inch bolt|1.25||2.0||4010|" has no cost, nothing bought and no purchase
// account.
QStringList records() {
    return productRecords(LedgerWindow::instance()->book().products);
}

// Takes the cell texts of the first columns whether or not a column is hidden; an empty cell
// leaves two bars side by side, so a value in the wrong column shows up in the comparison.
QStringList listRows(const ListBox* list, int columns) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << list->cell(r, c);
        out << cells.join(u'|');
    }
    return out;
}

// Two invoices and a folio-free book: Acme buys widgets and bolts, Baker widgets.
void sampleBook() {
    LedgerWindow* main = LedgerWindow::instance();
    // Each invoice balances: 30.00 receivable against 20.00 + 10.00, then 15.00 against 1.5 x
    // 10.00. Item rows carry name, quantity and price joined by hyphens, and "Half-inch bolt" has
    // a hyphen of its own, so only the last two may separate the parts.
    addSalesRow("3/2/2026", "Acme", "101", "110", "30.00", "");
    addSalesRow("3/2/2026", "Widget-2-10.00", "101", "4010", "", "20.00");
    addSalesRow("3/2/2026", "Half-inch bolt-4-2.50", "101", "4010", "", "10.00");
    addSalesRow("4/9/2026", "Baker", "102", "110", "15.00", "");
    addSalesRow("4/9/2026", "Widget-1.5-10.00", "102", "4010", "", "15.00");
    // Listing reads the counted statistics, so they are brought in line with the rows just added
    // first.
    main->updatePriceList();
    main->selectedYear = 2026;
}

// A price list showing the given records, sales and purchase side.
PriceList* listOf(const QVector<ProductRow>& rows) {
    // Bypasses the book, so the rows shown are just those given. The fixed size leaves empty space
    // below a few rows, which the colour checks need, and the events are run so that pending
    // layout is done before anything is measured.
    PriceList* p = PriceList::instance();
    p->resize(600, 400);
    p->load(rows);
    QCoreApplication::processEvents();
    return p;
}

// The colour painted in the middle of the left edge of a row of the list; rows past the
// last are measured at the default row height.
QColor paintedAt(PriceList* p, int row) {
    const QImage image = p->Prices->viewport()->grab().toImage();
    const int h = p->Prices->verticalHeader()->defaultSectionSize();
    // Rows past the end have no position of their own, so they are counted on from the last real
    // one: with 4 rows, row 5 lies (5 - 4 + 1) = 2 row heights below the top of row 3, plus half a
    // row to reach its middle.
    const int y = row < p->Prices->rowCount() ? p->Prices->rowViewportPosition(row) + h / 2
                                              : p->Prices->rowViewportPosition(p->Prices->rowCount() - 1) +
                                                    (row - p->Prices->rowCount() + 1) * h + h / 2;
    // The grabbed image is in device pixels while the view's positions are logical ones; at a
    // ratio of 2, y = 30 is read at pixel 60.
    const qreal dpr = image.devicePixelRatio();
    return image.pixelColor(int(1 * dpr), int(y * dpr));
}

// Where the text of a cell lies within it: the left and right ends of its dark pixels,
// as parts of the cell's width.
QPair<double, double> inkOf(PriceList* p, int row, int column) {
    const QImage image = p->Prices->viewport()->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const QRect cell = p->Prices->visualRect(p->Prices->model()->index(row, column));
    // Both stay at -1 until a dark pixel turns up.
    int first = -1, last = -1;
    // The outermost pixels are left out so that cell borders are not taken for text, and the
    // lightness limit of 100 out of 255 keeps the pale row colours from counting as ink.
    for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            if (image.pixelColor(int(x * dpr), int(y * dpr)).lightness() < 100) {
                // Columns are scanned from left to right, so the first hit is kept and the last
                // one is overwritten up to the right end of the text.
                if (first < 0) first = x;
                last = x;
            }
    // A cell that starts at 100, is 50 wide and has ink from 130 to 145 gives 0.6 and 0.9.
    return {double(first - cell.left()) / cell.width(), double(last - cell.left()) / cell.width()};
}

// One record for each way a row finds its colour: a purchase account, an income account, a product
// name starting with a digit, and none of these. The long figures of the last record widen the
// price and sold columns, so the short figures above them have room to show their alignment.
const QVector<ProductRow> kRecords{{"Bolt", "", "0.25", "", "10.0", "", "5010"},
                                   {"Bolt", "0.50", "", "4.0", "", "4010", ""},
                                   {"3-ply sheet", "12.00", "", "1.0", "", "", ""},
                                   {"Washer", "123456.00", "", "123456.0", "", "", ""}};

} // namespace

// Qt Test runs each private slot as a case, calling init and cleanup around it and around every
// row of a _data slot.
class PriceListTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The fresh book comes first and the recount second; the other way round would count the
    // journals of the case before.
    void init() {
        freshBook();
        // The fixture empties the journals in place; the statistics follow them.
        LedgerWindow::instance()->updatePriceList();
    }
    void cleanup() {
        closeSalesWindows();
        // The casts give the three windows one pointer type for the loop. existing() yields null
        // for a window that was not opened, hence the check before closing.
        for (QWidget* w :
             {static_cast<QWidget*>(PriceList::existing()), static_cast<QWidget*>(PriceSummary::existing()),
              static_cast<QWidget*>(ReportWindow::existing())})
            if (w) w->close();
        // An answer still waiting here means that a dialog the case expected never came up.
        QCOMPARE(pendingModalActions(), 0);
    }

    void postingAndDeletingKeepTheStatisticsInMemory() {
        LedgerWindow* main = LedgerWindow::instance();
        // Counting works on the book in memory, whether or not a file is open.
        Invoice* w = newInvoice("3/14/2026", "8", "Ann");
        addItem(w, "2", "Half-inch bolt", "1.25", "4010");
        w->PostButton_Pressed();
        // Posting alone has entered the product with its 2 sold; no recount was asked for.
        QCOMPARE(records(), QStringList{"Half-inch bolt|1.25||2.0||4010|"});
        Invoice::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("8"));
        QVERIFY(Invoice::existing());
        QVERIFY(Invoice::existing()->deleteEntry());
        // Deleting the invoice takes the 2 off again but leaves the record in place at 0.0.
        QCOMPARE(records(), QStringList{"Half-inch bolt|1.25||0.0||4010|"});
        // A full recount builds the records from the journals, where the product no longer occurs,
        // so the empty record goes.
        main->updatePriceList();
        QCOMPARE(records(), QStringList{});
    }

    void listingAndSearch() {
        sampleBook();
        LedgerWindow::instance()->loadPriceList();
        PriceList* p = PriceList::existing();
        QVERIFY(p && p->isVisible());
        // The two widget sales share name, price and account and so make one record: 2 + 1.5 =
        // 3.5. The rows come sorted by name.
        QCOMPARE(listRows(p->Prices, 7),
                 (QStringList{"Half-inch bolt|2.50||4.0||4010|", "Widget|10.00||3.5||4010|"}));
        // The search ignores case and matches the beginning of a name: "wi" lands on Widget in row
        // 1.
        p->EditField1->setText(QStringLiteral("wi"));
        QCOMPARE(p->Prices->listIndex(), 1);
        // No product starts with "wix", so the selection stays where it was.
        p->EditField1->setText(QStringLiteral("wix"));
        QCOMPARE(p->Prices->listIndex(), 1);
        // An emptied search field goes back to the first row.
        p->EditField1->clear();
        QCOMPARE(p->Prices->listIndex(), 0);
        // Listing again shows each record once.
        LedgerWindow::instance()->loadPriceList();
        QCOMPARE(p->Prices->rowCount(), 2);
        QVERIFY(p->BevelButton1->isVisible() && p->BevelButton1->isEnabled());
        // A sales record hands over no cost and no purchase account.
        QCOMPARE(p->dragPayload(1), QStringLiteral("fromPriceList\tWidget\t10.00\t\t4010\t"));
    }

    void firstLetterScrolls() {
        // The number padded to two digits makes 60 different products, "Bolt 00" to "Bolt 59",
        // which sort into rows 0 to 59 and leave Widget in row 60, well below the visible part.
        for (int i = 0; i < 60; ++i)
            addSalesRow("3/2/2026", QStringLiteral("Bolt %1-1-2.00").arg(i, 2, 10, QChar(u'0')), "7", "4010",
                        "", "2.00");
        addSalesRow("3/2/2026", "Widget-1-3.00", "8", "4010", "", "3.00");
        LedgerWindow::instance()->updatePriceList();
        LedgerWindow::instance()->loadPriceList();
        PriceList* p = PriceList::existing();
        p->Prices->setListIndex(0);
        QTest::keyClick(p->Prices, Qt::Key_W);
        // The last product can come up only as far as the list's end allows.
        QVERIFY(p->Prices->rowAt(0) > 0);
        // Scrolling alone would not be enough: the row of the product itself has to be in view.
        QVERIFY(p->Prices->viewport()->rect().contains(
            p->Prices->visualRect(p->Prices->model()->index(60, 0)).topLeft()));
    }

    void rowColours_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QList<QColor>>("colours"); // rows 0 to 5, the last two past the end
        const QColor band(242, 234, 211), white(Qt::white), four(200, 220, 255), five(255, 210, 200),
            three(210, 255, 210);
        // Bands alternate by row number, whatever the accounts are, and go on below the last
        // record.
        QTest::newRow("bands") << "colorsOff" << QList<QColor>{band, white, band, white, band, white};
        // The purchase account, else the income account, else the product tells the class.
        QTest::newRow("by account class")
            << "colorsOn" << QList<QColor>{five, four, three, white, white, white};
        // The class colours are still filled in here, but without a mode no row takes one.
        QTest::newRow("no setting") << "" << QList<QColor>{white, white, white, white, white, white};
    }
    void rowColours() {
        QFETCH(QString, mode);
        QFETCH(QList<QColor>, colours);
        // The first entry is the mode and the entry at position n is the colour of account class
        // n, so 5010 takes "255,210,200" and "3-ply sheet" takes the colour at position 3.
        App::instance()->transactionColors = {mode, "", "", "210,255,210", "200,220,255", "255,210,200", "",
                                              "",   "", ""};
        PriceList* p = listOf(kRecords);
        p->show();
        QCoreApplication::processEvents();
        for (int r = 0; r < colours.size(); ++r)
            QCOMPARE(paintedAt(p, r), colours.at(r));
        // The selected row shows the highlight.
        p->Prices->setListIndex(0);
        QCoreApplication::processEvents();
        QVERIFY(paintedAt(p, 0) != colours.at(0));
        // The setting belongs to the App object, which outlives the case and would colour the
        // lists of later ones.
        App::instance()->transactionColors = {QString()};
    }

    void figuresRightAccountsCentred() {
        App::instance()->transactionColors = {QStringLiteral("colorsOff")};
        PriceList* p = listOf(kRecords);
        p->show();
        QCoreApplication::processEvents();
        // Names start at the left edge of their column.
        QVERIFY(inkOf(p, 2, 0).first < 0.2);
        // Short figures under the widest ones of their columns.
        for (int c : {1, 3}) {
            // "12.00" and "1.0" are much narrower than the 123456 figures that set the column
            // width. Ending past 80 percent and starting past 30 percent is possible only when
            // they stand at the right.
            const auto figure = inkOf(p, 2, c);
            QVERIFY2(figure.second > 0.8 && figure.first > 0.3, qPrintable(QString::number(c)));
        }
        // The middle of the ink has to be near the middle of the cell: ink from 0.3 to 0.7 gives
        // 0.5 and passes, while 0.6 to 0.95 gives 0.775 and fails.
        const auto account = inkOf(p, 0, 6);
        QVERIFY(std::abs((account.first + account.second) / 2 - 0.5) < 0.1);
        App::instance()->transactionColors = {QString()};
    }

    // Long names, large counts and negative counts show whole at the default and the
    // largest text size, in the price list and in the price summary.
    void columnsShowWhole_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("default") << 12;
        QTest::newRow("largest") << 18;
    }
    void columnsShowWhole() {
        QFETCH(int, size);
        LedgerWindow* main = LedgerWindow::instance();
        // The text size is the fourth tab-separated field; the third is left empty.
        main->windowSettings = QStringLiteral("800\t600\t\t%1").arg(size);
        main->selectedYear = 2026;
        // Quantities run from 1 to 9 by i % 9 + 1, so product 3 is sold 4 times. The price counted
        // is the one in the description, not the credit of the row.
        for (int i = 0; i < 200; ++i)
            addSalesRow(
                "3/2/2026",
                QStringLiteral("Galvanised carriage bolt with nut and washer, box of %1-%2-1234567.25")
                    .arg(i)
                    .arg(i % 9 + 1),
                QString::number(i), "4010", "", "12345.00");
        main->updatePriceList();
        // Takes 9999999 off the 4 sold of product 3, which leaves -9999995.0, a wide negative
        // count for the column to hold.
        main->deleteProduct(
            QStringLiteral("Galvanised carriage bolt with nut and washer, box of 3-9999999-1234567.25"),
            QString(), QStringLiteral("Sales"));
        main->loadPriceList();
        PriceList* p = PriceList::existing();
        // Compares the width of each visible text with its column, less 4 pixels kept free beside
        // it. Hidden columns have no width and would always fail, so they are skipped.
        auto wholeIn = [](ListBox* list) {
            const QFontMetrics fm(list->font());
            for (int c = 0; c < list->columnCount(); ++c) {
                if (list->isColumnHidden(c)) continue;
                for (int r = 0; r < list->rowCount(); ++r)
                    if (fm.horizontalAdvance(list->cell(r, c)) > list->columnWidth(c) - 4) return false;
            }
            return list->rowHeight(0) >= fm.height();
        };
        QVERIFY(
            listRows(p->Prices, 7)
                .contains(QStringLiteral(
                    "Galvanised carriage bolt with nut and washer, box of 3|1234567.25||-9999995.0||4010|")));
        QVERIFY(wholeIn(p->Prices));
        // At size 12 the text grows to 14 and the columns must be fitted again; at 18 it is
        // already the largest and must simply stay whole.
        p->UpDownArrows1->upButton()->click();
        QVERIFY(wholeIn(p->Prices));

        // The summary asks for its period in a modal dialog, so the answer has to be waiting
        // before the button is pressed.
        answerNext(QStringLiteral("ReportButton"));
        p->BevelButton1_Pressed();
        PriceSummary* s = PriceSummary::existing();
        QVERIFY(s && s->ListBox1->rowCount() == 200);
        QVERIFY(wholeIn(s->ListBox1));
        main->windowSettings.clear();
    }

    // The arrows change the list's text by two points, within the sizes the lists offer,
    // and the rows grow with it.
    void textSizeArrows_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QList<int>>("ups");   // sizes after each Up
        QTest::addColumn<QList<int>>("downs"); // then after each Down
        // Steps of two stop at the ends: a fourth Up stays at 18, and Down from 10 gives 9, not 8,
        // then stays there.
        QTest::newRow("saved size") << "800\t600\t\t12" << QList<int>{14, 16, 18, 18}
                                    << QList<int>{16, 14, 12, 10, 9, 9};
        QTest::newRow("largest") << "800\t600\t\t18" << QList<int>{18} << QList<int>{16};
        // The empty lists mean that only the size at opening is checked.
        QTest::newRow("not a number") << "800\t600\t\tbig" << QList<int>{} << QList<int>{};
    }
    void textSizeArrows() {
        QFETCH(QString, setting);
        QFETCH(QList<int>, ups);
        QFETCH(QList<int>, downs);
        // Set before the list is opened, since the size is checked before an arrow is pressed.
        LedgerWindow::instance()->windowSettings = setting;
        PriceList* p = listOf(kRecords);
        QVERIFY(p->UpDownArrows1->isVisible());
        // QFontInfo gives the size of the font really in use, not just the one asked for.
        auto size = [p] { return QFontInfo(p->Prices->font()).pointSize(); };
        // A setting that is no number keeps the system's size, never a size of nothing.
        QVERIFY(size() > 0);
        QCOMPARE(size(), setting.endsWith(u"big") ? QFontInfo(QApplication::font()).pointSize()
                                                  : setting.section(u'\t', 3).toInt());
        auto check = [p, &size](int expected) {
            QCOMPARE(size(), expected);
            QVERIFY(p->Prices->rowHeight(0) >= QFontMetrics(p->Prices->font()).height() + 4);
        };
        for (int expected : ups) {
            p->UpDownArrows1->upButton()->click();
            check(expected);
        }
        for (int expected : downs) {
            p->UpDownArrows1->downButton()->click();
            check(expected);
        }
        LedgerWindow::instance()->windowSettings.clear();
    }

    // The journals' income and cost rows are kept in the hidden second list once the
    // window is shown.
    void inventoryList() {
        sampleBook();
        // A purchase: account 5010 puts the 0.25 in the cost column, the 10 under bought and the
        // account in the last column, leaving the sales columns empty.
        addSalesRow("4/9/2026", "Bolt-10-0.25", "9", "5010", "2.50", "", "Sales");
        // Has a quantity but no price, so it is left out although its account is an income one.
        addSalesRow("4/9/2026", "Freight-1", "9", "4010", "", "1.00");
        // Written like an item, but 6100 is neither an income nor a cost account, so it stays out.
        addSalesRow("4/9/2026", "Paint-2-8.00", "9", "6100", "16.00", "");
        LedgerWindow::instance()->loadPriceList();
        PriceList* p = PriceList::existing();
        QVERIFY(!p->Inventory->isVisible() && !p->Inventory->isEnabled());
        // One row for each journal row, in journal order and with the quantity as written: the
        // widgets stay apart as 2 and 1.5 where the visible list adds them up to 3.5.
        QCOMPARE(listRows(p->Inventory, 7),
                 (QStringList{"Widget|10.00||2||4010|", "Half-inch bolt|2.50||4||4010|",
                              "Widget|10.00||1.5||4010|", "Bolt||0.25||10||5010"}));
        // Listing again does not add them twice.
        LedgerWindow::instance()->loadPriceList();
        QCOMPARE(p->Inventory->rowCount(), 4);
    }

    void summaryOfAnEmptyList() {
        LedgerWindow::instance()->loadPriceList();
        QString said;
        // The action runs while the notice is open, and the button call below returns only after
        // OK, so the text is filled in by the time it is compared.
        whenModal([&said](QWidget* d) {
            said = static_cast<FinishedMsg*>(d)->StaticText1->text();
            click(d, QStringLiteral("OKButton"));
        });
        PriceList::existing()->BevelButton1_Pressed();
        QCOMPARE(said, QStringLiteral("The price list is empty."));
        QVERIFY(!PriceSummary::existing());
    }

    void volumeByCustomer() {
        sampleBook();
        LedgerWindow::instance()->loadPriceList();
        PriceList* p = PriceList::existing();
        // This tick makes the same button open the volume report instead of the price summary.
        p->byCustomerVendor->setChecked(true);
        answerNext(QStringLiteral("ReportButton"));
        p->BevelButton1_Pressed();
        ReportWindow* r = ReportWindow::existing();
        QVERIFY(r && r->isVisible());
        QCOMPARE(r->windowTitle(), QStringLiteral("Inventory Volume Detail"));
        // Acme's totals are 4.0 + 2.0 = 6.0 sold and 10.00 + 20.00 = 30.00 income. A blank row
        // parts one customer from the next, and none follows the last.
        QCOMPARE(
            listRows(r->ReportList, 7),
            (QStringList{"Acme|Half-inch bolt|4010|4.0|0.0|10.00|0.00", "Acme|Widget|4010|2.0|0.0|20.00|0.00",
                         "|Totals for Acme||6.0|0.0|30.00|0.00", "||||||",
                         "Baker|Widget|4010|1.5|0.0|15.00|0.00", "|Totals for Baker||1.5|0.0|15.00|0.00"}));
        QVERIFY(!ReportDialog::existing());

        // The report prints with its own columns, the totals on their band.
        QVERIFY(r->PrintButton->isEnabled());
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("volume.pdf")));
        QVERIFY(r->PrintButton_Pressed());
        QCOMPARE(pdf.pageCount(), 1);
        QCOMPARE(pdf.fonts(), QStringList{QStringLiteral("LiberationSans")});
        const QString text = pdf.text();
        // The gaps between columns vary in text taken from a PDF, so any run of blanks is
        // accepted.
        QVERIFY(text.contains(QRegularExpression(
            QStringLiteral("Source\\s+Description\\s+Acct\\s+Qty Sold\\s+Qty Purch\\s+Income\\s+Cost"))));
        QVERIFY(text.contains(
            QRegularExpression(QStringLiteral("Totals for Acme\\s+6.0\\s+0.0\\s+30.00\\s+0.00"))));
        QVERIFY(text.contains(QStringLiteral("Inventory Volume by Customer/Vendor")));
    }

    // A long report breaks its pages and repeats the headings on each.
    void volumePrintoutPages() {
        ReportWindow* r = ReportWindow::instance();
        QVector<QStringList> rows;
        // The rows are handed to the report directly; 150 of them are enough for three pages or
        // more.
        for (int i = 0; i < 150; ++i)
            rows.append({QStringLiteral("Customer %1").arg(i), QStringLiteral("Widget"), "4010", "1.0", "0.0",
                         "10.00", "0.00"});
        r->setReport(inventoryVolumeReport(rows, QStringLiteral("Corner Shop")));
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("volume.pdf")));
        QVERIFY(r->PrintButton_Pressed());
        QVERIFY(pdf.pageCount() >= 3);
        const QString text = pdf.text();
        // One heading per page, no more and no less.
        QCOMPARE(text.count(QStringLiteral("Qty Purch")), pdf.pageCount());
        QVERIFY(text.contains(QStringLiteral("Customer 149")));
    }

    void priceSummaryForAMonthAndExport() {
        sampleBook();
        LedgerWindow::instance()->loadPriceList();
        PriceList* p = PriceList::existing();
        // The period dialog names the report and shows the year of the book's entries.
        LedgerWindow::instance()->selectedYear = 0;
        QString seen;
        whenModal([&seen](QWidget* d) {
            auto* dialog = static_cast<ReportDialog*>(d);
            seen =
                dialog->windowTitle() + u'|' + dialog->ReportName->text() + u'|' + dialog->ReportYear->text();
            dialog->setChoice(1);
            dialog->PopupMenu1->setCurrentText(QStringLiteral("Apr"));
            // Year to date brings the March sales in: 2 + 1.5 = 3.5 widgets and 4 bolts, where
            // April alone has just Baker's 1.5 widgets.
            dialog->YTDbox->setChecked(true);
            click(d, QStringLiteral("ReportButton"));
        });
        p->BevelButton1_Pressed();
        PriceSummary* s = PriceSummary::existing();
        QVERIFY(s && s->isVisible());
        QCOMPARE(seen, QStringLiteral("Price Summary|Price Summary Report|2026"));
        QCOMPARE(listRows(s->ListBox1, 4),
                 (QStringList{"Half-inch bolt|4.0|0.0|4010", "Widget|3.5|0.0|4010"}));
        // The account key of the fourth cell is no difference to show under "+/-": it goes
        // only into the export.
        QVERIFY(s->ListBox1->isColumnHidden(3));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("summary.txt"));
        FileChooserStub chooser;
        chooser.queue(path);
        s->PushButton2_Pressed();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Either kind of line end is accepted, and the empty piece after the last one is dropped.
        const QStringList lines = QString::fromUtf8(f.readAll())
                                      .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{"Half-inch bolt\t4.0\t0.0\t4010", "Widget\t3.5\t0.0\t4010"}));
        // An empty path stands for a cancelled file dialog.
        chooser.queue(QString());
        s->PushButton2_Pressed(); // cancelled: nothing said
        s->PushButton1->click();
        QVERIFY(!PriceSummary::existing());
    }
};

// The moc include after this line is needed because a Q_OBJECT class is declared in a .cpp file,
// and it must stay below that class.
KESTOL_TEST(PriceListTest)
#include "PriceListTest.moc"
