#include "ReportFixture.h"

#include "book/Report.h"
#include "reports/ReportWindow.h"
#include "reports/budget/MonthlyBudget.h"

#include "support/FormChecks.h"

#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>

namespace {
// An account title of 70 letters, as long as the chart takes.
const QString kLongTitle =
    QStringLiteral("Receivables from Customers of the Northern and Western Sales Regions 01");

// Every shown column but the names shows its widest text whole, and the columns fit the
// list without scrolling sideways unless even the names cut to their least do not; empty
// when so, else what is wrong.
QString figuresWhole(const QTableView* list, const QList<int>& names) {
    if (const QString scrolls = scrollsOnlyPastTheNames(list, names); !scrolls.isEmpty()) return scrolls;
    const QFontMetrics fm(list->font());
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        if (list->isColumnHidden(c) || names.contains(c)) continue;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QString text = list->model()->index(r, c).data().toString();
            if (fm.horizontalAdvance(text) >= list->columnWidth(c))
                return QStringLiteral("row %1, column %2: \"%3\" in %4")
                    .arg(r)
                    .arg(c)
                    .arg(text)
                    .arg(list->columnWidth(c));
        }
    }
    return {};
}

// The tooltip the list shows over the cell.
QString tipOver(QTableView* list, int row, int column) {
    QToolTip::hideText();
    const QRect cell = list->visualRect(list->model()->index(row, column));
    QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

// The report windows show their figures whole at every text size on a small screen: the
// names give way, whole in their tooltips, and the window opens as large as the screen
// allows for its columns and rows.
class ReportWindowFitTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        clearModalActions();
        closeAllButTheMainWindow();
        LedgerWindow::instance()->windowSettings.clear();
        spin();
    }

    void textSizes_data() {
        QTest::addColumn<int>("textSize");
        QTest::newRow("default text size") << 12;
        QTest::newRow("largest text size") << 18;
    }

    void theTrialBalanceShowsItsFigures_data() { textSizes_data(); }
    void theTrialBalanceShowsItsFigures() {
        QFETCH(int, textSize);
        LedgerWindow* main = LedgerWindow::instance();
        main->windowSettings = QStringLiteral("780\t480\t\t%1").arg(textSize);
        RowBook rows;
        QList<QByteArray> keep;
        for (int i = 0; i < 60; ++i) {
            keep.append(QString::number(6000 + i).toUtf8());
            keep.append((kLongTitle + QString::number(i)).toUtf8());
        }
        for (int i = 0; i < 60; ++i)
            rows.append({"General", "5/1/2024", "Move", keep.at(2 * i).constData(), i % 2 ? "9876543.21" : "",
                         i % 2 ? "" : "9876543.21", "General", keep.at(2 * i + 1).constData()});
        loadBook(main, rows);
        main->selectedYear = 2024;
        answerPeriod(QStringLiteral("May"));
        main->trialBalance();
        spin();
        Financials* f = Financials::instance();
        QVERIFY(f->isVisible());
        const QString cut = figuresWhole(f->Statement, {1});
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QVERIFY2(inScreen(f).isEmpty(), qPrintable(inScreen(f)));
        // Sixty rows: the window opens taller than its form, as the screen allows.
        QVERIFY(f->height() > 400);
        // A title cut to its column shows whole in its tooltip.
        const int row = 0;
        const QString title = f->Statement->cell(row, 1);
        if (QFontMetrics(f->Statement->font()).horizontalAdvance(title) > f->Statement->columnWidth(1))
            QCOMPARE(tipOver(f->Statement, row, 1), title);
        keepPicture(f, QStringLiteral("trial-balance-%1").arg(textSize));
    }

    void aListingShowsItsFigures_data() { textSizes_data(); }
    void aListingShowsItsFigures() {
        QFETCH(int, textSize);
        LedgerWindow::instance()->windowSettings = QStringLiteral("780\t480\t\t%1").arg(textSize);
        Report report = Report::ofKind(ReportKind::AccountDetail);
        report.company = QStringLiteral("Harbour Supply Company");
        for (int i = 0; i < 200; ++i) {
            ReportRow row;
            row.cells =
                QStringList{QStringLiteral("12/%1/2026").arg(i % 28 + 1),
                            QStringLiteral("Quarterly maintenance contract for the warehouse heating and "
                                           "ventilation, invoice %1")
                                .arg(i),
                            QString::number(10000 + i),
                            QStringLiteral("6010"),
                            i % 2 ? QStringLiteral("2,345,678.91") : QString(),
                            i % 2 ? QString() : QStringLiteral("-1,987,654.32"),
                            QStringLiteral("General"),
                            kLongTitle,
                            QStringLiteral("Job 1142")};
            report.rows.append(row);
        }
        ReportWindow* w = ReportWindow::instance();
        w->showReport(report);
        spin();
        const QString cut = figuresWhole(w->ReportList, {JournalCells::Description, JournalCells::Title, 8});
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QVERIFY2(inScreen(w).isEmpty(), qPrintable(inScreen(w)));
        QVERIFY(w->height() > 400);
        const QString description =
            w->ReportList->model()->index(0, JournalCells::Description).data().toString();
        if (QFontMetrics(w->ReportList->font()).horizontalAdvance(description) >
            w->ReportList->columnWidth(JournalCells::Description))
            QCOMPARE(tipOver(w->ReportList, 0, JournalCells::Description), description);
        keepPicture(w, QStringLiteral("account-detail-%1").arg(textSize));
    }
};

// The statements window's buttons show their captions whole at every screen text size.
class StatementButtonsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        closeAllButTheMainWindow();
        spin();
    }
    void buttonsShowWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void buttonsShowWhole() {
        QFETCH(int, points);
        const ScreenTextSize size(points);
        Financials* f = Financials::instance();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        for (QPushButton* b : {f->ExportButton, f->PrintButton}) {
            QVERIFY2(b->width() >= b->sizeHint().width() && b->height() >= b->sizeHint().height(),
                     qPrintable(b->objectName()));
            QVERIFY(f->content()->rect().contains(b->geometry()));
            QVERIFY(b->geometry().top() > f->Statement->geometry().bottom());
        }
    }
};

KESTOL_TEST(ReportWindowFitTest)
KESTOL_TEST(StatementButtonsTest)
#include "ReportWindowFitTest.moc"
