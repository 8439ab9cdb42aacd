#include "reports/ReportWindow.h"

#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>

class ReportWindowTest : public QObject {
    Q_OBJECT
  private:
    static ReportWindow* queryWindow() {
        ReportWindow* report = ReportWindow::instance();
        report->setHeadings(QStringLiteral("Date\tDescription\tRef\tAcct\tDebit\tCredit\tJnl\tTitle"));
        report->setColumnWidths(QStringLiteral("12%,25%,8%,8%,14%,14%,8%,11%"));
        report->ReportList->deleteAllRows();
        for (int i = 0; i < 300; ++i)
            report->ReportList->addRow(
                {QStringLiteral("11/28/2026"), QStringLiteral("Office supplies and printer paper"),
                 QStringLiteral("104512"), QStringLiteral("6010"), QStringLiteral("206310.45"), QString(),
                 QStringLiteral("Purchases"), QStringLiteral("Office Supplies Expense")});
        return report;
    }

  private Q_SLOTS:
    void listedCellsShowWhole_data() {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 18;
    }

    void listedCellsShowWhole() {
        QFETCH(int, pointSize);
        ReportWindow* report = queryWindow();
        if (pointSize > 0) {
            QFont f = report->ReportList->font();
            f.setPointSize(pointSize);
            report->ReportList->setFont(f);
        }
        report->resize(720, 480);
        report->show();
        QVERIFY(QTest::qWaitForWindowExposed(report));
        const QFontMetrics fm(report->ReportList->font());
        // Dates, references, accounts and amounts must never be cut.
        for (int column : {0, 2, 3, 4}) {
            const int needed = fm.horizontalAdvance(report->ReportList->cell(0, column));
            QVERIFY2(report->ReportList->columnWidth(column) > needed,
                     qPrintable(QStringLiteral("column %1: %2 <= %3")
                                    .arg(column)
                                    .arg(report->ReportList->columnWidth(column))
                                    .arg(needed)));
        }
        report->close();
    }

    void escapeAndCloseCommandCloseIt() {
        ReportWindow* report = queryWindow();
        report->show();
        QVERIFY(QTest::qWaitForWindowExposed(report));
        QTest::keyClick(report, Qt::Key_Escape);
        QVERIFY(!ReportWindow::isOpen());
        report = queryWindow();
        report->show();
        QVERIFY(report->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(!ReportWindow::isOpen());
    }
};

KESTOL_TEST(ReportWindowTest)
#include "ReportWindowTest.moc"
