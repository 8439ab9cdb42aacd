#include "PayrollFixture.h"

#include "book/PayJournalReport.h"
#include "book/PayrollPrintouts.h"
#include "payroll/PayReport.h"
#include "payroll/PayReportPrint.h"
#include "support/Harness.h"
#include "support/RecordingPage.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace payrolltest;

namespace {
// Positions by hand: every character 6 points wide, lines 12 points apart, the text 18
// points from the printable area's corner.
constexpr double H = 12;
constexpr PageFrame Letter{-18, -18, 576, 756};
// The frame's lines: company 30, title 42, rule 45, headings 69, rule 72; rows from 84.
constexpr double FirstRow = 84;

QStringList paycheck(int i, const QString& fica = QStringLiteral("45.00"),
                     const QString& medicare = QStringLiteral("10.50"),
                     const QString& eic = QStringLiteral("12.50")) {
    return {QStringLiteral("1/5/2024"),
            QStringLiteral("Ann Lee"),
            QString::number(100 + i),
            QStringLiteral("600.00"),
            QStringLiteral("60.00"),
            fica,
            medicare,
            QStringLiteral("12.00"),
            QStringLiteral("8.00"),
            QStringLiteral("5.00"),
            eic,
            QStringLiteral("459.50"),
            QStringLiteral("25.00")};
}

QStringList totals() {
    return {QString(), QString(), QString(), "1200.00", "120.00", "90.00", "21.00",
            "24.00",   "16.00",   "10.00",   "0.00",    "919.00", "50.00"};
}

PayReportPrintout printout(int paychecks, bool summary = false) {
    PayReportPrintout p{
        QStringLiteral("Kestol Trading"), QStringLiteral("Payroll Journal Report - Ann Lee"), {}, summary};
    for (int i = 0; i < paychecks; ++i)
        p.rows.append(paycheck(i));
    p.rows.append(totals());
    return p;
}

// The x where a text ending at `right` starts on the recording page.
double endingAt(double right, const QString& text) {
    return right - RecordingPage::CharWidth * text.size();
}
} // namespace

class PayReportPrintTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        if (PayReport* w = PayReport::existing()) w->close();
        closePayrollWindows();
    }

    void paycheckLineAddsFicaAndMedicare() {
        RecordingPage page;
        PayReportPrintout p = printout(0);
        p.rows.insert(0, paycheck(0));
        p.rows.insert(1, paycheck(1, QString(), QString(), QString()));
        QCOMPARE(drawPayReport(page, H, Letter, p), 1);
        QCOMPARE(page.textsAt(1, 30), QStringList{QStringLiteral("Kestol Trading")});
        QCOMPARE(page.textsAt(1, 42), QStringList{QStringLiteral("Payroll Journal Report - Ann Lee")});
        QCOMPARE(page.textsAt(1, 69), (QStringList{"Date", "Employee", "Ref", "Gross", "Federal", "FICA",
                                                   "State", "Benefits", "Advances", "EIC", "Net"}));
        const QStringList first = page.textsAt(1, FirstRow);
        QCOMPARE(first, (QStringList{"1/5/2024", "Ann Lee", "100", "600.00", "60.00", "55.50", "12.00",
                                     "8.00", "5.00", "(12.50)", "459.50"}));
        // FICA ends at 328, the credit's closing parenthesis at 508, Benefits 10 points left
        // of its heading, Net 10 points right of its heading.
        for (const RecordingPage::Item& i : page.items) {
            if (i.y == FirstRow && i.text == u"55.50") QCOMPARE(i.x, endingAt(328, "55.50"));
            if (i.y == FirstRow && i.text == u"(12.50)") QCOMPARE(i.x, endingAt(508, "(12.50)"));
            if (i.y == FirstRow && i.text == u"8.00") QCOMPARE(i.x, endingAt(418, "8.00"));
            if (i.y == FirstRow && i.text == u"459.50") QCOMPARE(i.x, endingAt(558, "459.50"));
            if (i.y == 69 && i.text == u"Benefits") QCOMPARE(i.x, endingAt(428, "Benefits"));
            if (i.y == 69 && i.text == u"Net") QCOMPARE(i.x, endingAt(548, "Net"));
            if (i.y == FirstRow && i.text == u"Ann Lee") QCOMPARE(i.x, 58.0);
            if (i.y == FirstRow && i.text == u"100") QCOMPARE(i.x, 148.0);
        }
        // Empty FICA and Medicare print 0.00; an empty credit prints nothing; the exempt
        // pay never prints.
        QCOMPARE(page.textsAt(1, FirstRow + H), (QStringList{"1/5/2024", "Ann Lee", "101", "600.00", "60.00",
                                                             "0.00", "12.00", "8.00", "5.00", "459.50"}));
        QVERIFY(!page.find(QStringLiteral("25.00")));
        // A rule, then the totals with the credit in parentheses.
        QVERIFY(page.drawn().contains(QStringLiteral("1:18,%1-558,%1 rule").arg(FirstRow + H + 3)));
        QCOMPARE(page.textsAt(1, FirstRow + 2 * H + 3),
                 (QStringList{"1200.00", "120.00", "111.00", "24.00", "16.00", "10.00", "(0.00)", "919.00"}));
    }

    // A reversed paycheck takes its credit back: the credit shows without parentheses,
    // never as "(-12.50)".
    void aReversedCreditPrintsAsItsAmount() {
        RecordingPage page;
        PayReportPrintout p = printout(0);
        p.rows.insert(
            0, paycheck(0, QStringLiteral("-45.00"), QStringLiteral("-10.50"), QStringLiteral("-12.50")));
        p.rows.last()[10] = QStringLiteral("-12.50");
        drawPayReport(page, H, Letter, p);
        QVERIFY(!page.find(QStringLiteral("(-12.50)")));
        QCOMPARE(page.textsAt(1, FirstRow).value(9), QStringLiteral("12.50"));
        QCOMPARE(page.textsAt(1, FirstRow + H + 3).value(6), QStringLiteral("12.50"));
    }

    void summaryPrintsFicaAndMedicareApart() {
        RecordingPage page;
        PayReportPrintout p = printout(1, true);
        p.rows[0][0].clear();
        p.rows[0][2].clear();
        drawPayReport(page, H, Letter, p);
        QCOMPARE(page.textsAt(1, 69), (QStringList{"Employee", "Gross", "Federal", "FICA", "Medicare",
                                                   "State", "Benefits", "Advances", "EIC", "Net"}));
        QCOMPARE(page.textsAt(1, FirstRow), (QStringList{"Ann Lee", "600.00", "60.00", "45.00", "10.50",
                                                         "12.00", "8.00", "5.00", "(12.50)", "459.50"}));
        for (const RecordingPage::Item& i : page.items) {
            if (i.y == FirstRow && i.text == u"Ann Lee") QCOMPARE(i.x, 18.0);
            if (i.y == FirstRow && i.text == u"600.00") QCOMPARE(i.x, endingAt(193, "600.00"));
            if (i.y == FirstRow && i.text == u"45.00") QCOMPARE(i.x, endingAt(283, "45.00"));
            if (i.y == FirstRow && i.text == u"10.50") QCOMPARE(i.x, endingAt(328, "10.50"));
        }
    }

    // The bottom limit is the printable height less a line: 744 here, the baseline of
    // row 55. That row starts a new page under the same frame; at a limit one point lower
    // it stays, and the totals, which would pass the limit, go to a page of their own.
    void rowsReachingTheLimitTurnThePage() {
        RecordingPage page;
        QCOMPARE(drawPayReport(page, H, Letter, printout(56)), 2);
        QCOMPARE(page.textsAt(2, 30), QStringList{QStringLiteral("Kestol Trading")});
        QCOMPARE(page.textsAt(2, 69).size(), 11);
        QVERIFY(page.drawn().contains(QStringLiteral("2:18,45-558,45 rule")));
        QCOMPARE(page.textsAt(2, FirstRow).value(2), QStringLiteral("155"));
        QCOMPARE(page.textsAt(1, 732).value(2), QStringLiteral("154"));
        QCOMPARE(page.textsAt(2, FirstRow + H + 3).value(0), QStringLiteral("1200.00"));

        RecordingPage lower;
        const PageFrame taller{-18, -18, 576, 757};
        QCOMPARE(drawPayReport(lower, H, taller, printout(56)), 2);
        QCOMPARE(lower.textsAt(1, 744).value(2), QStringLiteral("155"));
        QCOMPARE(lower.textsAt(2, 69).size(), 11);
        QVERIFY(lower.drawn().contains(QStringLiteral("2:18,75-558,75 rule")));
        QCOMPARE(lower.textsAt(2, 87).value(0), QStringLiteral("1200.00"));
        for (const RecordingPage::Item& i : lower.items)
            QVERIFY2(i.y <= 745, qPrintable(i.text));
    }

    void aTotalsRowAlonePrintsUnderTheFrame() {
        RecordingPage page;
        QCOMPARE(drawPayReport(page, H, Letter, printout(0)), 1);
        QVERIFY(page.drawn().contains(QStringLiteral("1:18,75-558,75 rule")));
        QCOMPARE(page.textsAt(1, 87).value(0), QStringLiteral("1200.00"));
        RecordingPage empty;
        PayReportPrintout none = printout(0);
        none.rows.clear();
        QCOMPARE(drawPayReport(empty, H, Letter, none), 1);
    }

    // Long names and dates keep to their columns.
    void longTextsKeepToTheirColumns() {
        RecordingPage page;
        PayReportPrintout p = printout(1);
        p.rows[0][0] = QStringLiteral("12/31/2024");
        p.rows[0][1] = QStringLiteral("Maximiliana Wolfeschlegelstein");
        drawPayReport(page, H, Letter, p);
        for (const RecordingPage::Item& i : page.items) {
            if (i.y != FirstRow || i.isLine) continue;
            const double end = i.x + page.width(i.text) * i.stretch;
            if (i.x == 18) QVERIFY(end <= 58);
            if (i.x == 58) QVERIFY(end <= 148);
        }
    }

    // Both layouts on paper: several pages, the frame on each.
    void printsToPdf_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("per paycheck") << "Ann Lee";
        QTest::newRow("summary") << "Summary";
    }
    void printsToPdf() {
        QFETCH(QString, name);
        TempAppData data;
        freshBook();
        PdfTarget pdf(data.path(QStringLiteral("journal.pdf")));
        PayJournalReport r;
        r.title = QStringLiteral("Payroll Journal Report - ") + name;
        r.name = name;
        r.byEmployee = true;
        const PayReportPrintout rows = printout(200);
        r.rows = rows.rows;
        PayReport* w = PayReport::instance();
        w->showReport(r, QStringLiteral("Kestol Trading"));
        w->PrintButton->click();
        QVERIFY(QFile::exists(pdf.path()));
        QVERIFY(pdf.pageCount() >= 3);
        const QString text = pdf.text();
        if (!text.isEmpty()) {
            QCOMPARE(text.count(QStringLiteral("Kestol Trading")), pdf.pageCount());
            QCOMPARE(text.count(QStringLiteral("Medicare")), name == u"Summary" ? pdf.pageCount() : 0);
        }
    }

    void cancelledPrinterDialogPrintsNothing() {
        TempAppData data;
        freshBook();
        PdfTarget pdf(data.path(QStringLiteral("journal.pdf")));
        PrintDialogStub dialog;
        dialog.queue(false);
        PayJournalReport r;
        r.rows = printout(2).rows;
        PayReport* w = PayReport::instance();
        w->showReport(r, QString());
        QVERIFY(!w->printReport());
        QCOMPARE(dialog.shown, 1);
        QVERIFY(!QFile::exists(pdf.path()));
    }
};

KESTOL_TEST(PayReportPrintTest)
#include "PayReportPrintTest.moc"
