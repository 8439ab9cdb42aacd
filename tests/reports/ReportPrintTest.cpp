#include "PageRecorder.h"
#include "ReportFixture.h"

#include "book/AccountLedgers.h"
#include "book/PrintedPage.h"
#include "reports/ReportWindow.h"
#include "ui/PointPainter.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
// The page of the worked examples: the paper's edges 18 points outside the printable
// area, which is 756 points high and wide enough for every column.
const PageFrame kFrame{-18, -18, 576, 756};

Report reportOf(ReportKind kind, const QList<QStringList>& rows) {
    Report r = Report::ofKind(kind);
    r.company = QStringLiteral("Corner Shop");
    r.definition = kind == ReportKind::Receivables || kind == ReportKind::Payables
                       ? QStringLiteral("Acme")
                       : QStringLiteral("Query:  rent");
    r.balance = QStringLiteral("$ (25.00)");
    for (const QStringList& cells : rows)
        r.rows.append(ReportRow{cells, false, std::nullopt});
    return r;
}

// Draws one printout on a recorder; returns the line height of its font.
struct Recorded {
    PageRecorder device;
    double h = 0;
    double width(const QString& text) {
        QPainter p(&device);
        PointPainter pp(device, p);
        pp.setFont(m_times ? PrintFace::Serif : PrintFace::Sans, 10);
        return pp.width(text);
    }
    bool m_times = false;
};

template <class Draw> void record(Recorded& rec, Draw draw) {
    QPainter p(&rec.device);
    PointPainter pp(rec.device, p);
    draw(pp);
    rec.h = pp.lineHeight();
}

bool near(double a, double b) {
    return std::abs(a - b) < 0.01;
}

// Where a text was drawn, or why it was not there.
QString placement(const PageRecorder& d, const QString& text, double x, double y) {
    const PageRecorder::Text* t = d.find(text);
    if (!t) return text + QStringLiteral(" was not drawn");
    if (near(t->at.x(), x) && near(t->at.y(), y)) return {};
    return QStringLiteral("%1 at %2,%3, not %4,%5").arg(text).arg(t->at.x()).arg(t->at.y()).arg(x).arg(y);
}
#define AT(rec, text, x, y)                                                                                  \
    do {                                                                                                     \
        const QString wrong = placement((rec).device, QStringLiteral(text), (x), (y));                       \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));                                                        \
    } while (false)

bool hasLineAt(const PageRecorder& d, double y, int page = 1) {
    for (const PageRecorder::Line& l : d.lines)
        if (l.page == page && near(l.line.y1(), y)) return true;
    return false;
}

int linesOn(const PageRecorder& d, int page) {
    int n = 0;
    for (const PageRecorder::Line& l : d.lines)
        n += l.page == page;
    return n;
}
} // namespace

class ReportPrintTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        clearModalActions();
        if (ReportWindow* w = ReportWindow::existing()) w->close();
        spin(0);
    }

    // The listing: heading block, bands by row, Debit and Credit on their right edges,
    // the Title where the journal code is empty, group rules, the balance block.
    void listingPositions() {
        const Report r =
            reportOf(ReportKind::Search, {{"3/1/2026", "Rent", "9", "601", "50.00", "", "Bank", "Rent"},
                                          {"", "Totals for 601", "", "", "", "", "", "$ 5.00"},
                                          {"3/2/2026", "Refund", "8", "601", "", "80.00", "Bank", "Rent"},
                                          {"3/2/2026", "Fee", "7", "601", "2.00", "", "General", "Rent"}});
        Recorded rec;
        record(rec, [&](PointPainter& pp) { drawListing(pp, kFrame, r, [&] { rec.device.newPage(); }); });
        const double h = rec.h;
        const double left = 36;
        const double company = std::trunc(18 + h);
        const double definition = std::trunc(company + h);
        const double headings = std::trunc(definition + h);
        const double rule = headings + 3;
        AT(rec, "Corner Shop", left, company);
        AT(rec, "Query:  rent", left, definition);
        AT(rec, "Date", left, headings);
        AT(rec, "Description", left + 50, headings);
        AT(rec, "Ref", left + 230, headings);
        AT(rec, "Acct", left + 290, headings);
        // Debit and Credit end where their figures end; the journal codes and the totals'
        // balances close up to stand in columns of their own, each under its heading.
        AT(rec, "Debit", 414 - rec.width(QStringLiteral("Debit")), headings);
        AT(rec, "Credit", 486 - rec.width(QStringLiteral("Credit")), headings);
        // Two blanks between columns that close up.
        const double gap = rec.width(QStringLiteral("  "));
        AT(rec, "Jnl", 486 + gap, headings);
        const double balanceRight =
            486 + gap + rec.width(QStringLiteral("General")) + gap + rec.width(QStringLiteral("Balance"));
        AT(rec, "Balance", balanceRight - rec.width(QStringLiteral("Balance")), headings);
        QVERIFY(hasLineAt(rec.device, rule));
        // Row 0 on the even band, with its figures on their edges.
        const double first = std::trunc(rule + h);
        AT(rec, "3/1/2026", left, first);
        AT(rec, "50.00", 414 - rec.width(QStringLiteral("50.00")), first);
        QCOMPARE(rec.device.fills.at(0).colour, QColor(242, 234, 211));
        QVERIFY(near(rec.device.fills.at(0).rect.y(), first - h + 2));
        QVERIFY(near(rec.device.fills.at(0).rect.width(), balanceRight - left));
        // Row 1: no date, a totals row on the green band, its Title at the right edge.
        const double second = std::trunc(first + h);
        QCOMPARE(rec.device.fills.at(1).colour, QColor(205, 245, 205));
        AT(rec, "$ 5.00", balanceRight - rec.width(QStringLiteral("$ 5.00")), second);
        // Row 2 follows an undated row: underlined, and its date opens a group.
        const double third = std::trunc(second + h);
        AT(rec, "Refund", left + 50, third);
        AT(rec, "80.00", 486 - rec.width(QStringLiteral("80.00")), third);
        QCOMPARE(rec.device.fills.at(2).colour, QColor(242, 234, 211));
        QCOMPARE(rec.device.fills.at(3).colour, QColor(255, 255, 255));
        QVERIFY(hasLineAt(rec.device, third + 3));
        // Row 3 has that date: ruled above and below.
        const double fourth = std::trunc(third + 3 + 3 + h);
        AT(rec, "Fee", left + 50, fourth);
        QVERIFY(hasLineAt(rec.device, third + 6));
        QVERIFY(hasLineAt(rec.device, fourth + 3));
        // "Rent"'s Title is not printed beside its journal code.
        QCOMPARE(rec.device.findAll(QStringLiteral("Rent")).size(), 1);
        // The balance block: a rule, the green band, "Balance:", and a double rule.
        const double balance = std::trunc(fourth + 3 + 3 + h + 3);
        AT(rec, "Balance:", left + 60, balance);
        AT(rec, "$ (25.00)", balanceRight - rec.width(QStringLiteral("$ (25.00)")), balance);
        QCOMPARE(rec.device.fills.last().colour, QColor(205, 245, 205));
        QVERIFY(hasLineAt(rec.device, balance + 3) && hasLineAt(rec.device, balance + 6));
        QCOMPARE(rec.device.pages, 1);
    }

    // A row whose baseline reaches the page limit goes to the next page under the
    // heading again; the balance block never runs off the page; every page carries its
    // number under the rows' limit, ending at the listing's right edge.
    void listingPageBreaks() {
        QList<QStringList> rows;
        for (int i = 0; i < 200; ++i)
            rows.append({"3/1/2026", QStringLiteral("Row %1").arg(i), "1", "601", "1.00", "", "Bank"});
        const Report r = reportOf(ReportKind::Query, rows);
        Recorded rec;
        record(rec, [&](PointPainter& pp) { drawListing(pp, kFrame, r, [&] { rec.device.newPage(); }); });
        const double h = rec.h;
        const double limit = std::trunc(756 - h);
        QVERIFY(rec.device.pages >= 3);
        for (int page = 1; page <= rec.device.pages; ++page) {
            int headings = 0;
            QStringList numbers;
            for (const PageRecorder::Text& t : rec.device.texts) {
                if (t.page != page) continue;
                headings += t.text == u"Description";
                if (t.text.startsWith(u"Page:")) {
                    numbers.append(t.text);
                    QVERIFY(near(t.at.y(), 756 + PageNumberRoom - PageNumberRise));
                    continue;
                }
                if (t.text.startsWith(u"Row ")) QVERIFY2(t.at.y() < limit, qPrintable(t.text));
                QVERIFY(t.at.y() <= 756);
            }
            QCOMPARE(headings, 1);
            QCOMPARE(numbers, QStringList{QStringLiteral("Page:  %1").arg(page)});
        }
        // The first row of page 2 stands one line below its heading's rule.
        for (const PageRecorder::Text& t : rec.device.texts)
            if (t.page == 2 && t.text.startsWith(u"Row ")) {
                const double rule = std::trunc(std::trunc(std::trunc(18 + h) + h) + h) + 3;
                QVERIFY(near(t.at.y(), std::trunc(rule + h)));
                break;
            }
    }

    // A description too long for its column is shortened before the Ref column; the
    // figures keep clear of each other and of the page's edge, a job's wide totals on
    // narrow paper too.
    void longTextsDoNotOverlap_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<double>("width");
        QTest::newRow("long description")
            << QList<QStringList>{{"12/28/2026", QString(80, u'W'), "1045120", "60100", "206310.45",
                                   "99999.99", "Purchases", "Office"}}
            << kFrame.width;
        QTest::newRow("a job's wide totals on narrow paper")
            << QList<QStringList>{{"12/28/2026", "Consolidated Freight Lines and Warehousing of the Midwest",
                                   "P148", "2100", "1250000.00", "1250000.00", "Purchases", ""},
                                  {"2100", "Totals for Title of 2100", "", "", "$ 5,174,836.24",
                                   "$ 6,426,696.21", "", "$ (1,251,859.97)"}}
            << 540.0;
        QTest::newRow("a credit beside its journal code on narrow paper")
            << QList<QStringList>{{"3/5/2024", "Payroll", "7", "2100", "", "25000.00", "General", "Wages"},
                                  {"2100", "Totals for Wages", "", "", "$ 0.00", "$ 25,000.00", "",
                                   "$ (25,000.00)"}}
            << 520.0;
    }
    void longTextsDoNotOverlap() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(double, width);
        Report r = reportOf(ReportKind::JobDetail, rows);
        r.balance = QStringLiteral("$ (1,251,859.97)");
        PageFrame frame = kFrame;
        frame.width = width;
        Recorded rec;
        record(rec, [&](PointPainter& pp) { drawListing(pp, frame, r, [&] { rec.device.newPage(); }); });
        for (const QStringList& row : rows) {
            const double y = rec.device.find(row.at(0))->at.y();
            QList<QRectF> boxes;
            for (const PageRecorder::Text& t : rec.device.texts)
                if (near(t.at.y(), y)) boxes.append(QRectF(t.at.x(), 0, rec.width(t.text), 1));
            QVERIFY(boxes.size() >= 4);
            // Any two texts of a line stand at least two blanks apart.
            std::sort(boxes.begin(), boxes.end(),
                      [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
            const double gap = rec.width(QStringLiteral("  "));
            for (int i = 1; i < boxes.size(); ++i)
                QVERIFY2(boxes.at(i).left() - boxes.at(i - 1).right() >= gap - 0.01,
                         qPrintable(QStringLiteral("%1: %2 after %3")
                                        .arg(row.at(0))
                                        .arg(boxes.at(i).left() - boxes.at(i - 1).right())
                                        .arg(i)));
            for (const QRectF& b : boxes)
                QVERIFY2(b.right() <= width, qPrintable(QString::number(b.right())));
        }
    }

    // An account detail's totals of many millions close the columns up rather than run
    // off the page; every text still stands clear of the next.
    void totalsOfMillionsStayOnThePage() {
        const Report r = reportOf(
            ReportKind::AccountDetail,
            {{"3/31/2024", "Total Checks", "SUM", "101", "", "$ 9,906,914.24", "Bank", "Cash Account"},
             {"1010", "Totals for Petty Cash Drawer at Front Counter", "", "", "$ 83,371,310.19",
              "$ 92,487,754.40", "", "$ (9,116,444.21)"},
             {"3/5/2024", "Northwestern Office Supply Company of America", "10032", "1010", "1757999.15", "",
              "General", "Petty Cash"}});
        Recorded rec;
        record(rec, [&](PointPainter& pp) { drawListing(pp, kFrame, r, [&] { rec.device.newPage(); }); });
        for (const PageRecorder::Text& t : rec.device.texts)
            if (!t.text.startsWith(u"Page:"))
                QVERIFY2(t.at.x() + rec.width(t.text) <= kFrame.width, qPrintable(t.text));
        const PageRecorder::Text* balance = rec.device.find(QStringLiteral("$ (9,116,444.21)"));
        const PageRecorder::Text* credit = rec.device.find(QStringLiteral("$ 92,487,754.40"));
        QVERIFY(balance && credit);
        QVERIFY(credit->at.x() + rec.width(credit->text) < balance->at.x());
    }

    // The customer statement: logo, letterhead, date, title, the customer's address,
    // headings, the rule above the totals line and the double rule below it.
    void statementPositions() {
        Report r =
            reportOf(ReportKind::Receivables, {{"3/1/2026", "Balance Forward:", "", "", "", "", "40.00"},
                                               {"3/5/2026", "Invoice", "5001", "", "60.00", "", "100.00"},
                                               {"", "Totals:", "", "", "$ 60.00", "$ 0.00", ""}});
        r.mailAsStatement = true;
        StatementLetterhead head;
        head.street = QStringLiteral("1 Main St");
        head.city = QStringLiteral("Springfield");
        head.phone = QStringLiteral("555-0100");
        head.logo = QImage(300, 150, QImage::Format_RGB32);
        head.today = QStringLiteral("Sunday, March 1, 2026");
        head.customer = {QStringLiteral("9 Ninth Ave"), QStringLiteral("Shelbyville")};
        Recorded rec;
        rec.m_times = true;
        record(rec, [&](PointPainter& pp) {
            drawReceivables(pp, kFrame, r, head, [&] { rec.device.newPage(); });
        });
        const double h = rec.h;
        auto adv = [h](double y, int n = 1) {
            for (int i = 0; i < n; ++i)
                y = std::trunc(y + h);
            return y;
        };
        const double left = 54;
        QCOMPARE(rec.device.pictures.size(), 1);
        QVERIFY(near(rec.device.pictures.at(0).rect.x(), 412) &&
                near(rec.device.pictures.at(0).rect.y(), 18));
        QVERIFY(rec.device.pictures.at(0).rect.width() <= 128 + 0.01);
        double y = adv(18);
        AT(rec, "Corner Shop", left, y);
        AT(rec, "1 Main St", left, y = adv(y));
        AT(rec, "Springfield", left, y = adv(y));
        AT(rec, "Phone: 555-0100", left, y = adv(y));
        AT(rec, "Sunday, March 1, 2026", left, y = adv(y, 2));
        AT(rec, "Statement of Account", left, y = adv(y, 3));
        AT(rec, "Acme", left, y = adv(y, 3));
        AT(rec, "9 Ninth Ave", left, y = adv(y));
        AT(rec, "Shelbyville", left, y = adv(y));
        const double headings = adv(y, 4);
        AT(rec, "Date", left, headings);
        AT(rec, "Journal", left + 60, headings);
        AT(rec, "Ref", left + 180, headings);
        AT(rec, "Invoices", 375 - rec.width(QStringLiteral("Invoices")), headings);
        AT(rec, "Payments", 455 - rec.width(QStringLiteral("Payments")), headings);
        AT(rec, "Balance", 535 - rec.width(QStringLiteral("Balance")), headings);
        QVERIFY(hasLineAt(rec.device, headings + 3));
        const double first = adv(headings + 3);
        AT(rec, "Balance Forward:", left + 60, first);
        AT(rec, "40.00", std::trunc(540 - rec.width(QStringLiteral("40.00"))), first);
        const double second = adv(first);
        AT(rec, "60.00", std::trunc(380 - rec.width(QStringLiteral("60.00"))), second);
        // The totals line, ruled above, then the double rule.
        QVERIFY(hasLineAt(rec.device, second + 3));
        const double totals = adv(second + 3);
        AT(rec, "Totals:", left + 60, totals);
        QVERIFY(hasLineAt(rec.device, totals + 3) && hasLineAt(rec.device, totals + 6));
        QCOMPARE(linesOn(rec.device, 1), 4);
    }

    // The customer's account as a listing: the date and the name on top, no letterhead.
    void receivablesListingPositions() {
        const Report r =
            reportOf(ReportKind::Receivables, {{"3/5/2026", "Sales", "5001", "", "60.00", "", "60.00"}});
        StatementLetterhead head;
        head.today = QStringLiteral("Sunday, March 1, 2026");
        head.logo = QImage(10, 10, QImage::Format_RGB32);
        Recorded rec;
        rec.m_times = true;
        record(rec, [&](PointPainter& pp) {
            drawReceivables(pp, kFrame, r, head, [&] { rec.device.newPage(); });
        });
        const double h = rec.h;
        // Half an inch below the paper's top, as the statement starts.
        const double date = std::trunc(18 + h);
        AT(rec, "Sunday, March 1, 2026", 54, date);
        AT(rec, "Acme", 54, std::trunc(date + h));
        QVERIFY(rec.device.pictures.isEmpty());
        QVERIFY(!rec.device.find(QStringLiteral("Statement of Account")));
    }

    // The payables account: "Account Detail", date and vendor, each heading over its own
    // column (Date, Journal, Ref and the figures), the purchases and payments in the
    // balance's mask; a later page repeats the company and the vendor under a rule.
    void payablesPositions() {
        QList<QStringList> rows;
        rows.append({"3/4/2026", "Purchases", "P", "", "13332.31", "", "13,332.31"});
        for (int i = 0; i < 80; ++i)
            rows.append({"3/5/2026", "Purchases", QStringLiteral("P%1").arg(i), "", "10.00", "", "10.00"});
        rows.append({"", "Totals:", "", "", "$ 800.00", "$ 0.00", "$ 800.00"});
        const Report r = reportOf(ReportKind::Payables, rows);
        Recorded rec;
        rec.m_times = true;
        record(rec, [&](PointPainter& pp) {
            drawPayables(pp, kFrame, r, QStringLiteral("Sunday, March 1, 2026"),
                         [&] { rec.device.newPage(); });
        });
        const double h = rec.h;
        auto adv = [h](double y, int n = 1) {
            for (int i = 0; i < n; ++i)
                y = std::trunc(y + h);
            return y;
        };
        double y = adv(18);
        AT(rec, "Account Detail", 54, y);
        AT(rec, "Sunday, March 1, 2026", 54, y = adv(y));
        AT(rec, "Acme", 54, y = adv(y));
        const double headings = adv(y, 2);
        AT(rec, "Date", 54, headings);
        AT(rec, "Journal", 54 + 60, headings);
        AT(rec, "Ref", 54 + 180, headings);
        AT(rec, "Purchases", 375 - rec.width(QStringLiteral("Purchases")), headings);
        QVERIFY(!rec.device.find(QStringLiteral("Vendor")));
        QCOMPARE(rec.device.findAll(QStringLiteral("13,332.31")).size(), 2);
        QVERIFY(!rec.device.find(QStringLiteral("13332.31")));
        QVERIFY(rec.device.pages >= 2);
        // The continuation heading of page 2.
        QList<const PageRecorder::Text*> onTwo;
        for (const PageRecorder::Text& t : rec.device.texts)
            if (t.page == 2 && !t.text.startsWith(u"Page:")) onTwo.append(&t);
        QCOMPARE(onTwo.at(0)->text, QStringLiteral("Corner Shop"));
        QVERIFY(near(onTwo.at(0)->at.y(), adv(18)));
        QCOMPARE(onTwo.at(1)->text, QStringLiteral("Acme"));
        QVERIFY(hasLineAt(rec.device, adv(adv(18)) + 3, 2));
        QVERIFY(near(onTwo.at(2)->at.y(), std::trunc(adv(adv(18)) + 3 + 2 * h)));
        // The totals line is ruled above; nothing passes the page limit.
        const PageRecorder::Text* last = rec.device.find(QStringLiteral("P79"));
        const PageRecorder::Text* totals = rec.device.find(QStringLiteral("Totals:"));
        QVERIFY(last && totals && last->page == totals->page);
        QVERIFY(hasLineAt(rec.device, last->at.y() + 3, last->page));
        QVERIFY(near(totals->at.y(), adv(last->at.y() + 3)));
        QVERIFY(hasLineAt(rec.device, totals->at.y() + 3, totals->page));
        QVERIFY(hasLineAt(rec.device, totals->at.y() + 6, totals->page));
        for (const PageRecorder::Text& t : rec.device.texts)
            QVERIFY(t.at.y() < 756 || t.text.startsWith(u"Page:"));
    }

    // The inventory volume: its seven columns at their places, bands, no rules between
    // rows and nothing after the last row.
    void inventoryPositions() {
        const Report r = inventoryVolumeReport({{"Acme", "Widget", "4010", "2.0", "0.0", "20.00", "0.00"},
                                                {"", "Totals for Acme", "", "2.0", "0.0", "20.00", "0.00"},
                                                {"", "", "", "", "", "", ""}},
                                               QStringLiteral("Corner Shop"));
        Recorded rec;
        record(rec, [&](PointPainter& pp) { drawInventory(pp, kFrame, r, [&] { rec.device.newPage(); }); });
        const double h = rec.h;
        const double headings = std::trunc(std::trunc(std::trunc(18 + h) + h) + h);
        AT(rec, "Inventory Volume by Customer/Vendor", 36, std::trunc(std::trunc(18 + h) + h));
        AT(rec, "Source", 36, headings);
        AT(rec, "Description", 136, headings);
        AT(rec, "Acct", 280, headings);
        AT(rec, "Qty Sold", 361 - rec.width(QStringLiteral("Qty Sold")), headings);
        AT(rec, "Cost", 553 - rec.width(QStringLiteral("Cost")), headings);
        const double first = std::trunc(headings + 3 + h);
        AT(rec, "Widget", 136, first);
        AT(rec, "20.00", 486 - rec.width(QStringLiteral("20.00")), first);
        QCOMPARE(rec.device.lines.size(), 1);
        QCOMPARE(rec.device.fills.size(), 3);
        QCOMPARE(rec.device.fills.at(1).colour, QColor(205, 245, 205));
        QCOMPARE(rec.device.fills.at(2).colour, QColor(242, 234, 211));
    }

    // ------------------------------------------------------------ on paper

    // Each printout of the window on Letter paper, over two pages: every word keeps half
    // an inch inside the paper's edges, none prints over another, and every page carries
    // its number.
    void printedPagesKeepTheirMargins_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QStringList>>("rows");
        const QString vendor = QStringLiteral("Consolidated Freight Lines and Warehousing of the Midwest");
        QList<QStringList> job, account, payables, receivables, inventory;
        for (int i = 0; i < 70; ++i) {
            const QString date = QStringLiteral("12/%1/2026").arg(1 + i % 28);
            job.append({date, vendor, QStringLiteral("P%1").arg(1000 + i), "2100", "1250000.00", "",
                        "Purchases", "Accrued Payroll Liabilities"});
            account.append({date, QStringLiteral("Accrued interest on equipment loan, first quarter 2026"),
                            QString::number(10000 + i), "1010", "", "1757999.15", "General", "Petty Cash"});
            payables.append(
                {date, "Purchases", QStringLiteral("P%1").arg(i), "", "1333213.31", "", "(99,999,999.99)"});
            receivables.append(
                {date, "Sales", QString::number(5000 + i), "", "1250000.00", "", "(99,999,999.99)"});
            inventory.append({vendor,
                              QStringLiteral("Stainless steel fasteners, assorted lengths and gauges"),
                              "4010", "2.0", "0.0", "1,250,000.00", "0.00"});
        }
        job.append({"2100", "Totals for Accrued Payroll Liabilities and Withholding", "", "",
                    "$ 5,174,836.24", "$ 6,426,696.21", "", "$ (1,251,859.97)"});
        account.append({"1010", "Totals for Petty Cash Drawer at Front Counter", "", "", "$ 83,371,310.19",
                        "$ 92,487,754.40", "", "$ (9,116,444.21)"});
        payables.append({"", "Totals:", "", "", "$ 93,324,931.70", "$ 0.00", "$ (99,999,999.99)"});
        receivables.append({"", "Totals:", "", "", "$ 87,500,000.00", "$ 0.00", ""});
        QTest::newRow("job detail") << int(ReportKind::JobDetail) << job;
        QTest::newRow("account detail") << int(ReportKind::AccountDetail) << account;
        QTest::newRow("payables") << int(ReportKind::Payables) << payables;
        QTest::newRow("receivables") << int(ReportKind::Receivables) << receivables;
        QTest::newRow("inventory volume") << int(ReportKind::InventoryVolume) << inventory;
    }
    void printedPagesKeepTheirMargins() {
        QFETCH(int, kind);
        QFETCH(QList<QStringList>, rows);
        Report r = reportOf(ReportKind(kind), rows);
        r.company = QStringLiteral("Northwestern Office Supply Company of America, Incorporated");
        r.balance = QStringLiteral("$ (1,251,859.97)");
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("report.pdf")));
        ReportWindow* w = ReportWindow::instance();
        w->showReport(r);
        QVERIFY(w->PrintButton_Pressed());
        QVERIFY(pdf.pageCount() >= 2);
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
        // Figures printed too close run together into one word: each stands alone.
        QStringList words;
        for (const PdfTarget::Word& word : pdf.words())
            words.append(word.text);
        static const QRegularExpression figure(QStringLiteral("^[$() 0-9,.-]*[0-9][$() 0-9,.-]*$"));
        for (const QStringList& row : rows)
            for (qsizetype c = 0; c < row.size(); ++c) {
                // The payables account prints its purchases and payments in its balance's mask.
                const QString cell = ReportKind(kind) == ReportKind::Payables && (c == 4 || c == 5)
                                         ? ledgerAmountText(row.at(c))
                                         : row.at(c);
                if (figure.match(cell).hasMatch())
                    for (const QString& part : cell.split(u' ', Qt::SkipEmptyParts))
                        QVERIFY2(words.contains(part), qPrintable(part));
            }
    }

    // ------------------------------------------------------------ batch

    // Three statements under one printer dialog; cancelling it ends the batch; a later
    // single print shows the dialog again.
    void statementsBatch() {
        auto statement = [](const QString& customer) {
            Report r =
                reportOf(ReportKind::Receivables, {{"3/1/2026", "Balance Forward:", "", "", "", "", "40.00"},
                                                   {"", "Totals:", "", "", "$ 0.00", "$ 0.00", ""}});
            r.definition = customer;
            r.mailAsStatement = true;
            return r;
        };
        const QVector<Report> batch{statement(QStringLiteral("Acme")), statement(QStringLiteral("Baker")),
                                    statement(QStringLiteral("Carter"))};
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("statements.pdf")));
        PrintDialogStub dialog;
        ReportWindow* w = ReportWindow::instance();
        w->showReport(reportOf(ReportKind::Query, {}));

        ReportWindow::StatementBatch printed = w->printStatements(batch);
        QCOMPARE(dialog.shown, 1);
        QCOMPARE(printed.printed, 3);
        QVERIFY(!printed.cancelled && printed.left.isEmpty());
        QVERIFY(!w->isVisible());
        QCOMPARE(w->QueryDef->text(), QStringLiteral("Carter"));
        QVERIFY(!w->batchprint && !w->firstone);
        QCOMPARE(pdf.pageCount(), 3);
        const QString text = pdf.text();

        // Cancelled: nothing printed, no further dialog.
        dialog.queue(false);
        printed = w->printStatements(batch);
        QCOMPARE(dialog.shown, 2);
        QCOMPARE(printed.printed, 0);
        QVERIFY(printed.cancelled);
        QCOMPARE(printed.left, (QStringList{"Acme", "Baker", "Carter"}));
        QVERIFY(!w->batchprint && !w->firstone);

        // A single print afterwards asks again, every time.
        QVERIFY(w->printReceivables());
        QVERIFY(w->printReceivables());
        QCOMPARE(dialog.shown, 4);
        dialog.queue(false);
        QVERIFY(!w->printReceivables());
        QCOMPARE(dialog.shown, 5);
        // The batch's printout last, so one that cannot be read leaves the prints judged.
        for (const char* name : {"Acme", "Baker", "Carter"})
            QCOMPARE(text.count(QString::fromLatin1(name)), 1);
    }
};

KESTOL_TEST(ReportPrintTest)
#include "ReportPrintTest.moc"
