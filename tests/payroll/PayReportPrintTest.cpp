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
#include <cmath>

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

// Every line under the headings: its texts in the headings' columns, the first
// `leftColumns` starting where their headings start, the figures ending where theirs end,
// and no text running into the next one.
void checkColumns(const RecordingPage& page, const QStringList& headings, int leftColumns) {
    QList<const RecordingPage::Item*> heads;
    for (const RecordingPage::Item& i : page.items)
        if (i.page == 1 && i.y == 69 && !i.isLine) heads.append(&i);
    QCOMPARE(heads.size(), headings.size());
    QList<double> ys;
    for (const RecordingPage::Item& i : page.items)
        if (i.page == 1 && i.y > 69 && !i.isLine && !i.text.startsWith(u"Page:") && !ys.contains(i.y))
            ys.append(i.y);
    QVERIFY(!ys.isEmpty());
    for (double y : ys) {
        QList<const RecordingPage::Item*> line;
        for (const RecordingPage::Item& i : page.items)
            if (i.page == 1 && i.y == y && !i.isLine) line.append(&i);
        double end = -1;
        for (const RecordingPage::Item* i : line) {
            QVERIFY2(i->x >= end, qPrintable(i->text));
            end = i->x + page.width(i->text) * i->stretch;
            // The column whose heading spans the text.
            bool placed = false;
            for (int c = 0; c < heads.size() && !placed; ++c) {
                const double headRight = heads.at(c)->x + page.width(heads.at(c)->text);
                placed = c < leftColumns ? i->x == heads.at(c)->x : std::abs(end - headRight) < 0.001;
            }
            QVERIFY2(placed, qPrintable(i->text));
        }
    }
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

    // The per-paycheck layout: FICA and Medicare apart as in the window, every figure
    // ending where its heading ends, the credit in parentheses, no credit as 0.00.
    void paycheckLinePrintsFicaAndMedicareApart() {
        RecordingPage page;
        PayReportPrintout p = printout(0);
        p.rows.insert(0, paycheck(0));
        p.rows.insert(1, paycheck(1, QString(), QString(), QString()));
        QCOMPARE(drawPayReport(page, H, Letter, p), 1);
        QCOMPARE(page.zoomFactor, 1.0);
        QCOMPARE(page.textsAt(1, 30), QStringList{QStringLiteral("Kestol Trading")});
        QCOMPARE(page.textsAt(1, 42), QStringList{QStringLiteral("Payroll Journal Report - Ann Lee")});
        const QStringList headings{"Date",     "Employee", "Ref",      "Gross",    "Federal", "FICA",
                                   "Medicare", "State",    "Benefits", "Advances", "EIC",     "Net"};
        QCOMPARE(page.textsAt(1, 69), headings);
        QCOMPARE(page.textsAt(1, FirstRow),
                 (QStringList{"1/5/2024", "Ann Lee", "100", "600.00", "60.00", "45.00", "10.50", "12.00",
                              "8.00", "5.00", "(12.50)", "459.50"}));
        // Empty FICA and Medicare print 0.00; an empty credit prints nothing; the exempt
        // pay never prints.
        QCOMPARE(page.textsAt(1, FirstRow + H),
                 (QStringList{"1/5/2024", "Ann Lee", "101", "600.00", "60.00", "0.00", "0.00", "12.00",
                              "8.00", "5.00", "459.50"}));
        QVERIFY(!page.find(QStringLiteral("25.00")));
        // A rule, then the totals, a credit of none as 0.00.
        QVERIFY(page.drawn().contains(QStringLiteral("1:18,%1-558,%1 rule").arg(FirstRow + H + 3)));
        QCOMPARE(page.textsAt(1, FirstRow + 2 * H + 3),
                 (QStringList{"1200.00", "120.00", "90.00", "21.00", "24.00", "16.00", "10.00", "0.00",
                              "919.00"}));
        QVERIFY(!page.find(QStringLiteral("(0.00)")));
        checkColumns(page, headings, 3);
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
        QCOMPARE(page.textsAt(1, FirstRow).value(10), QStringLiteral("12.50"));
        QCOMPARE(page.textsAt(1, FirstRow + H + 3).value(7), QStringLiteral("12.50"));
    }

    void summaryPrintsFicaAndMedicareApart() {
        RecordingPage page;
        PayReportPrintout p = printout(1, true);
        p.rows[0][0].clear();
        p.rows[0][2].clear();
        drawPayReport(page, H, Letter, p);
        const QStringList headings{"Employee", "Gross",    "Federal",  "FICA", "Medicare",
                                   "State",    "Benefits", "Advances", "EIC",  "Net"};
        QCOMPARE(page.textsAt(1, 69), headings);
        QCOMPARE(page.textsAt(1, FirstRow), (QStringList{"Ann Lee", "600.00", "60.00", "45.00", "10.50",
                                                         "12.00", "8.00", "5.00", "(12.50)", "459.50"}));
        QCOMPARE(page.find(QStringLiteral("Ann Lee"))->x, 18.0);
        checkColumns(page, headings, 1);
    }

    // Long names and dates print whole: the columns take the width their texts need,
    // and a page too narrow for them is drawn smaller rather than a name cut.
    void longNamesAndDatesPrintWhole_data() {
        QTest::addColumn<bool>("summary");
        QTest::newRow("per paycheck") << false;
        QTest::newRow("summary") << true;
    }
    void longNamesAndDatesPrintWhole() {
        QFETCH(bool, summary);
        RecordingPage page;
        PayReportPrintout p = printout(1, summary);
        p.rows[0][0] = summary ? QString() : QStringLiteral("12/31/2024");
        p.rows[0][1] = QStringLiteral("Alexandra Montgomery-Fitzgerald");
        p.rows[0][3] = QStringLiteral("1250000.00");
        drawPayReport(page, H, Letter, p);
        QVERIFY(page.zoomFactor < 1);
        QVERIFY(page.zoomFactor >= 0.7);
        for (const char* whole : {"Alexandra Montgomery-Fitzgerald", "1250000.00"})
            QVERIFY2(page.find(QString::fromLatin1(whole)), whole);
        if (!summary) QVERIFY(page.find(QStringLiteral("12/31/2024")));
        for (const RecordingPage::Item& i : page.items)
            QCOMPARE(i.stretch, 1.0);
        checkColumns(page,
                     summary ? QStringList{"Employee", "Gross", "Federal", "FICA", "Medicare", "State",
                                           "Benefits", "Advances", "EIC", "Net"}
                             : QStringList{"Date", "Employee", "Ref", "Gross", "Federal", "FICA", "Medicare",
                                           "State", "Benefits", "Advances", "EIC", "Net"},
                     summary ? 1 : 3);
    }

    // The bottom limit is the printable height less a line: 744 here, the baseline of
    // row 55. That row starts a new page under the same frame; at a limit one point lower
    // it stays, and the totals, which would pass the limit, go to a page of their own.
    void rowsReachingTheLimitTurnThePage() {
        RecordingPage page;
        QCOMPARE(drawPayReport(page, H, Letter, printout(56)), 2);
        QCOMPARE(page.textsAt(2, 30), QStringList{QStringLiteral("Kestol Trading")});
        QCOMPARE(page.textsAt(2, 69).size(), 12);
        QVERIFY(page.drawn().contains(QStringLiteral("2:18,45-558,45 rule")));
        QCOMPARE(page.textsAt(2, FirstRow).value(2), QStringLiteral("155"));
        QCOMPARE(page.textsAt(1, 732).value(2), QStringLiteral("154"));
        QCOMPARE(page.textsAt(2, FirstRow + H + 3).value(0), QStringLiteral("1200.00"));

        RecordingPage lower;
        const PageFrame taller{-18, -18, 576, 757};
        QCOMPARE(drawPayReport(lower, H, taller, printout(56)), 2);
        QCOMPARE(lower.textsAt(1, 744).value(2), QStringLiteral("155"));
        QCOMPARE(lower.textsAt(2, 69).size(), 12);
        QVERIFY(lower.drawn().contains(QStringLiteral("2:18,75-558,75 rule")));
        QCOMPARE(lower.textsAt(2, 87).value(0), QStringLiteral("1200.00"));
        // Every page carries its number under the rows' limit.
        for (const RecordingPage::Item& i : lower.items)
            QVERIFY2(i.y <= 745 || i.text == QStringLiteral("Page:  %1").arg(i.page), qPrintable(i.text));
        QCOMPARE(lower.textsAt(1, 757 + PageNumberRoom - PageNumberRise),
                 QStringList{QStringLiteral("Page:  1")});
        QCOMPARE(lower.textsAt(2, 757 + PageNumberRoom - PageNumberRise),
                 QStringList{QStringLiteral("Page:  2")});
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
        PayReportPrintout rows = printout(200);
        // A long name and a wide date print whole.
        for (int i = 0; i < 200; i += 2) {
            rows.rows[i][0] = QStringLiteral("12/31/2024");
            rows.rows[i][1] = QStringLiteral("Alexandra Montgomery-Fitzgerald");
        }
        r.rows = rows.rows;
        PayReport* w = PayReport::instance();
        w->showReport(r, QStringLiteral("Kestol Trading"));
        w->PrintButton->click();
        QVERIFY(QFile::exists(pdf.path()));
        QVERIFY(pdf.pageCount() >= 3);
        const QString text = pdf.text();
        QCOMPARE(text.count(QStringLiteral("Kestol Trading")), pdf.pageCount());
        QCOMPARE(text.count(QStringLiteral("Alexandra Montgomery-Fitzgerald")), 100);
        if (name != u"Summary") QCOMPARE(text.count(QStringLiteral("12/31/2024")), 100);
        QVERIFY(!text.contains(QStringLiteral("(0.00)")));
        // Both layouts show FICA and Medicare apart, as the window does.
        QCOMPARE(text.count(QStringLiteral("Medicare")), pdf.pageCount());
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
    }

    // A long company name, title and employee name print whole in both layouts, going on
    // over further lines, on the page and clear of the figures.
    void longTextsPrintWhole_data() {
        QTest::addColumn<bool>("summary");
        QTest::newRow("per paycheck") << false;
        QTest::newRow("summary") << true;
    }
    void longTextsPrintWhole() {
        QFETCH(bool, summary);
        TempAppData data;
        freshBook();
        PdfTarget pdf(data.path(QStringLiteral("journal.pdf")));
        const QString& company = LongCompanyName;
        const QString& name = LongEmployeeName;
        PayJournalReport r;
        r.title = QStringLiteral("Payroll Journal Report - ") + (summary ? QStringLiteral("Summary") : name);
        r.name = summary ? QStringLiteral("Summary") : name;
        r.byEmployee = true;
        PayReportPrintout rows = printout(200);
        for (int i = 0; i < 200; i += 3)
            rows.rows[i][1] = name;
        r.rows = rows.rows;
        PayReport* w = PayReport::instance();
        w->showReport(r, company);
        w->PrintButton->click();
        QVERIFY(pdf.pageCount() >= 2);
        const QStringList faults = pdf.notPrintedWhole({company, r.title, name});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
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
