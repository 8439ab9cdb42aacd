/*
 * Checks the printed payroll pages: the employee roster, the pay advice with its year-to-date
 * figures, and the sheet of one employee. Each page is drawn on a RecordingPage, which keeps the
 * text, place, page number and stretch of what is drawn, and the tests read these items back by
 * page and height. For the advice, earlierPay first sums the year's earlier rows, payAdviceFigures
 * adds the form's own amounts, and drawPayAdvice prints both columns. Characters have a fixed
 * width of 6 points, so the expected places can be worked out by hand.
 */
#include "book/PayrollPrintouts.h"
#include "book/Employee.h"
#include "support/PayrollRows.h"
#include "support/RecordingPage.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// The last two numbers are the right edge, 576, where the roster's rule ends, and the bottom, 756,
// from which one line height is taken to get the last usable height.
const PageFrame Letter{-18, -18, 576, 756};

// Numbers start at 1, so the name tells the row's place in the roster. The first employee has no
// exemptions, which shows that an empty cell keeps its column.
QVector<QStringList> employees(int count) {
    QVector<QStringList> rows;
    for (int i = 1; i <= count; ++i) {
        EmployeeEntry e;
        e.name = QStringLiteral("Employee %1").arg(i);
        // Padded to four digits, 1 gives 555-0001, so each phone number is 8 characters or 48
        // points wide.
        e.phone = QStringLiteral("555-%1").arg(i, 4, 10, QChar(u'0'));
        e.hire = QStringLiteral("3/1/2024");
        e.ssn = QStringLiteral("123-45-6789");
        e.status = QStringLiteral("M");
        e.exemptions = i == 1 ? QString() : QStringLiteral("2");
        e.rate = QStringLiteral("15.50");
        rows.append(e.cells());
    }
    return rows;
}

// Each row stands for one rule of earlierPay, asked for Ann Lee, 1/12/2024 and number 111. Names
// match whatever their case ("ann lee" counts), and numbers match by value (0111 is 111). Cells
// that a row doesn't give count as nothing. What remains is 101 and 110.
const QVector<QStringList> Payroll{
    payRow("12/28/2023", "Ann Lee", "90", {{PayCell::Regular, "500.00"}, {PayCell::Gross, "500.00"}}),
    payRow("1/5/2024", "Ann Lee", "101",
           {{PayCell::Regular, "500.00"},
            {PayCell::ExemptPay, "20.00"},
            {PayCell::Gross, "480.00"},
            {PayCell::Federal, "50.00"},
            {PayCell::FICA, "38.25"},
            {PayCell::Net, "391.75"}}),
    payRow("1/5/2024", "Bo Chan", "102", {{PayCell::Regular, "700.00"}, {PayCell::Gross, "700.00"}}),
    // The same day as the printed paycheck, another check: it counts.
    payRow("1/12/2024", "ann lee", "110",
           {{PayCell::Regular, "100.00"},
            {PayCell::Gross, "100.00"},
            {PayCell::Federal, "10.00"},
            {PayCell::Net, "90.00"}}),
    // The printed paycheck itself, already posted: its figures come from the window.
    payRow("1/12/2024", "Ann Lee", "0111", {{PayCell::Regular, "600.00"}, {PayCell::Gross, "665.00"}}),
    payRow("1/19/2024", "Ann Lee", "120", {{PayCell::Regular, "500.00"}, {PayCell::Gross, "500.00"}}),
    payRow("not a date", "Ann Lee", "130", {{PayCell::Regular, "500.00"}, {PayCell::Gross, "500.00"}}),
};

// The pay entry window of Ann Lee's paycheck 111 of 1/12/2024, with the form's captions.
PayAdviceForm annPaycheck() {
    // The amounts agree with each other, so a changed one needs the others changed too: 600.00 +
    // 45.00 + 25.00 + 10.00 + 5.00 = 685.00 of total pay, less 20.00 is 665.00, less 122.87 of
    // deductions is 542.13.
    PayAdviceForm f;
    f.company = QStringLiteral("Kestol Trading");
    f.employerId = QStringLiteral("12-3456789");
    f.CalBtn = QStringLiteral("Date");
    f.PayDate = QStringLiteral("1/12/2024");
    f.StaticText4 = QStringLiteral("Ref:");
    f.Ref = QStringLiteral("111");
    f.BevelButton1 = QStringLiteral("For the pay period ended:");
    f.PayEnd = QStringLiteral("1/10/2024");
    f.Employee = QStringLiteral("Ann Lee");
    f.StaticText27 = QStringLiteral("SSN:");
    f.SSN = QStringLiteral("123-45-6789");
    f.StaticText7 = QStringLiteral("Regular:");
    // In the form Regular holds hours and hrEarnings the money, whereas PayCell::Regular in a
    // payroll row is already an amount.
    f.Regular = QStringLiteral("40");
    f.StaticText10 = QStringLiteral("Rate:");
    f.hrRate = QStringLiteral("15");
    f.StaticText12 = QStringLiteral("Regular Earnings:");
    f.hrEarnings = QStringLiteral("600.00");
    f.StaticText8 = QStringLiteral("Overtime:");
    f.Overtime = QStringLiteral("2");
    f.StaticText11 = QStringLiteral("Rate:");
    f.otRate = QStringLiteral("22.5");
    f.StaticText13 = QStringLiteral("Overtime Earnings:");
    f.otEarnings = QStringLiteral("45.00");
    f.StaticText9 = QStringLiteral("Total Hrs:");
    f.hrTotal = totalHoursText(f.Regular, f.Overtime);
    f.StaticText14 = QStringLiteral("Total Earnings:");
    f.StaticText15 = QStringLiteral("Sales:");
    f.Sales = QStringLiteral("500.00");
    f.StaticText16 = QStringLiteral("Rate:");
    f.cmRate = QStringLiteral("5.0");
    f.StaticText17 = QStringLiteral("Commission Earned:");
    f.Commission = QStringLiteral("25.00");
    f.StaticText18 = QStringLiteral("Bonus:");
    f.Bonus = QStringLiteral("10.00");
    f.StaticText110 = QStringLiteral("Other Pay:");
    f.OtherPay1 = QStringLiteral("5.00"); // an amount without a description
    f.StaticText19 = QStringLiteral("Total Pay:");
    f.TotalPay = QStringLiteral("685.00");
    f.ExemptPayLbl = QStringLiteral("Employee Elected Pre-Tax Deductions:");
    f.ExemptPay = QStringLiteral("20.00");
    f.StaticText20 = QStringLiteral("Taxable Pay:");
    f.GrossPay = QStringLiteral("665.00");
    f.FedLbl = QStringLiteral("Federal Withholding");
    f.Federal = QStringLiteral("60.00");
    f.FICALbl = QStringLiteral("FICA and Medicare Taxes");
    f.FICA = QStringLiteral("50.87");
    f.StateLbl = QStringLiteral("State Withholding");
    // Typed without decimals on purpose: the current column prints the text as it stands, 12, and
    // the year's column the amount, 12.00.
    f.State = QStringLiteral("12");
    f.BenefitsLbl = QStringLiteral("Benefits");
    // Benefits, Advances and the earned income credit have a caption and no amount, so their lines
    // print an empty current figure.
    f.AdvLbl = QStringLiteral("Advances");
    f.DeductsLbl = QStringLiteral("Total Deductions:");
    f.Deductions = QStringLiteral("122.87");
    f.EICLbl = QStringLiteral("Advanced Earned Income Credit");
    f.NetPay = QStringLiteral("542.13");
    return f;
}

// Whole cents keep the expected sums exact: 48175 stands for 481.75.
Money cents(qint64 c) {
    return Money::fromCents(c);
}
} // namespace

class PayrollPrintoutsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void rosterWorkedExample() {
        RecordingPage page;
        // 95 employees fill two pages to the last line, 47 + 48; one more would need a third.
        const int pages = drawRoster(page, 14, Letter, QStringLiteral("Kestol Trading"), employees(95));
        QCOMPARE(pages, 2);
        // L = T = 18, B = 742.
        for (int p : {1, 2}) {
            // The heading is repeated on each page, one line height apart from the top at 18: 18 +
            // 14 = 32, then 46 and 60. The rule lies 3 points below the last of them.
            QCOMPARE(page.textsAt(p, 32), QStringList{"Kestol Trading"});
            QCOMPARE(page.textsAt(p, 46), QStringList{"Employees Report"});
            QCOMPARE(page.textsAt(p, 60),
                     (QStringList{"Name", "Phone", "Hire Date", "SSN", "Status", "Exempts", "Rate"}));
        }
        QVERIFY(page.drawn().contains("1:18,63-576,63 rule"));
        QVERIFY(page.drawn().contains("2:18,63-576,63 rule"));
        // Page 1: 47 lines at 91, 105, ..., 735; one empty line under the rule.
        QCOMPARE(page.textsAt(1, 77), QStringList());
        // The missing exemptions are drawn as an empty text, so the line still has seven items.
        QCOMPARE(page.textsAt(1, 91),
                 (QStringList{"Employee 1", "555-0001", "3/1/2024", "123-45-6789", "M", "", "15.50"}));
        QCOMPARE(page.textsAt(1, 735).value(0), QStringLiteral("Employee 47"));
        QCOMPARE(page.textsAt(1, 749), QStringList());
        // Page 2: 48 lines at 77, 91, ..., 735.
        QCOMPARE(page.textsAt(2, 77).value(0), QStringLiteral("Employee 48"));
        QCOMPARE(page.textsAt(2, 735).value(0), QStringLiteral("Employee 95"));
        const RecordingPage::Item* first = page.find(QStringLiteral("Employee 1"));
        QCOMPARE(first->x, 18.0);
        // The SSN and Status stand two blanks (12) after the "Hire Date" heading (54) and the
        // SSN (66), past their places at 288 and 368.
        const QList<double> columns{18, 138, 228, 228 + 54 + 12, 294 + 66 + 12, 428, 488};
        // The cells of a line are recorded in column order, so a running index pairs each with its
        // place.
        int k = 0;
        for (const RecordingPage::Item& i : page.items)
            if (i.page == 1 && i.y == 91) QCOMPARE(i.x, columns.at(k++));
    }

    void rosterWithAFractionalLineHeight() {
        RecordingPage page;
        // A fractional height is cut to whole points for the step but not for the bottom limit. 60
        // employees are enough to pass the 51 that fit on the first page.
        drawRoster(page, 13.8, Letter, QStringLiteral("Kestol Trading"), employees(60));
        // Every step is 13; B = int(756 - 13.8) = 742.
        QCOMPARE(page.textsAt(1, 31), QStringList{"Kestol Trading"});
        QCOMPARE(page.textsAt(1, 44), QStringList{"Employees Report"});
        QCOMPARE(page.textsAt(1, 57).value(0), QStringLiteral("Name"));
        QVERIFY(page.drawn().contains("1:18,60-576,60 rule"));
        // Rows are counted from the rule, not from the headings: 60 + 13 = 73, and on the first
        // page one empty line more, 86.
        QCOMPARE(page.textsAt(1, 86).value(0), QStringLiteral("Employee 1"));
        // 86 + 50 x 13 = 736 is the last line before 742; 749 turns the page.
        QCOMPARE(page.textsAt(1, 736).value(0), QStringLiteral("Employee 51"));
        QCOMPARE(page.textsAt(2, 73).value(0), QStringLiteral("Employee 52"));
    }

    void rosterOfNoEmployeesIsItsHeading() {
        RecordingPage page;
        // With no rows there is still one page, so the caller gets a heading and not an empty
        // printout.
        QCOMPARE(drawRoster(page, 14, Letter, QString(), {}), 1);
        // The page's number, the company, the title, the headings and the rule.
        QCOMPARE(page.items.size(), 1 + 1 + 1 + 7 + 1);
        // An empty company name is drawn too and keeps its line, so the title stays at 46.
        QCOMPARE(page.textsAt(1, 32), QStringList{""});
        QCOMPARE(page.textsAt(1, 46), QStringList{"Employees Report"});
    }

    // A long name takes the room the page has: the columns after it move right, each
    // as far as the texts before it need, and nothing runs into the next column.
    void rosterGivesLongTextsTheRoomThePageHas() {
        QVector<QStringList> rows = employees(2);
        rows[0][EmpCell::Employee] = QStringLiteral("Alexandra Montgomery-Fitzgerald"); // 186 points
        RecordingPage page;
        drawRoster(page, 14, Letter, QString(), rows);
        const RecordingPage::Item* name = page.find(QStringLiteral("Alexandra Montgomery-Fitzgerald"));
        QVERIFY(name);
        QCOMPARE(name->stretch, 1.0);
        // The phone one gap (two blanks) after the name; the SSN and the later columns at
        // their places or after what their neighbours need.
        const double gap = 2 * RecordingPage::CharWidth;
        // Each column is as wide as the wider of its heading and its texts: 48 for the phone
        // number, 54 for "Hire Date", 66 for the SSN. That puts the phone at 216, the hire date at
        // 276, the SSN at 342 and the status at 420.
        const double phone = 18 + 186 + gap, hire = phone + 48 + gap, ssn = hire + 54 + gap,
                     status = ssn + 66 + gap;
        // "Status" takes 36 and "Exempts" 42, so the rate starts at 522 and its 30 points end at
        // 552. That is inside 576, and therefore nothing has to be narrowed.
        const double exempts = status + 36 + gap, rate = exempts + 42 + gap;
        const QList<double> columns{18, phone, hire, ssn, status, exempts, rate};
        int k = 0;
        for (const RecordingPage::Item& i : page.items)
            if (i.page == 1 && i.y == 91) QCOMPARE(i.x, columns.at(k++));
        for (const RecordingPage::Item& i : page.items)
            QCOMPARE(i.stretch, 1.0);

        // A name longer than the page can take: the other columns close up to their
        // texts and the name is fitted to what they leave.
        rows[0][EmpCell::Employee] = QString(60, u'W'); // 360 points
        // At full width this line would end at 726: 18 + 360 for the name, 276 for the other
        // columns and 72 for six gaps. The page ends at 576.
        RecordingPage narrow;
        drawRoster(narrow, 14, Letter, QString(), rows);
        // Starting one gap to the left of zero lets the first cell pass the same test as the rest.
        double end = -gap;
        for (const RecordingPage::Item& i : narrow.items) {
            if (i.page != 1 || i.y != 91 || i.isLine) continue;
            QVERIFY2(i.x >= end + gap, qPrintable(i.text));
            // The room a text takes is its natural width times its stretch, so a narrowed text
            // counts with what it really covers.
            end = i.x + narrow.width(i.text) * i.stretch;
        }
        QVERIFY(end <= 576);
        // The name isn't found in full, so fitting it shortens the text and doesn't rely on the
        // stretch alone.
        QVERIFY(!narrow.find(QString(60, u'W')));
    }

    void adviceYearToDate() {
        const PayAdviceForm f = annPaycheck();
        // The date sets both the year and the last day that counts, and the number keeps the
        // printed paycheck from being added twice once it is posted.
        const YearToDate earlier = earlierPay(Payroll, f.Employee, QDate(2024, 1, 12), f.Ref);
        // 1/5 (101) and the other check of 1/12 (110): not last year's, Bo Chan's, the
        // printed one (0111 is 111), the later one or the undated one.
        QCOMPARE(earlier.regular, cents(60000));
        QCOMPARE(earlier.gross, cents(58000));
        QCOMPARE(earlier.federal, cents(6000));
        QCOMPARE(earlier.exemptPay, cents(2000));
        // 391.75 + 90.00.
        QCOMPARE(earlier.net, cents(48175));

        const PayAdviceFigures p = payAdviceFigures(f, earlier);
        // The 600 is the form's hrEarnings; its Regular is 40 hours and must not be added here.
        QCOMPARE(p.ytd.regular, cents(120000)); // 500 + 100 + 600
        QCOMPARE(p.ytd.overtime, cents(4500));
        QCOMPARE(p.ytd.commission, cents(2500));
        QCOMPARE(p.ytd.bonus, cents(1000));
        QCOMPARE(p.ytd.otherPay1, cents(500));  // counted without a description
        QCOMPARE(p.ytd.exemptPay, cents(4000)); // 20 + 20
        QCOMPARE(p.ytd.gross, cents(124500));   // 480 + 100 + 665
        QCOMPARE(p.ytd.federal, cents(12000));  // 50 + 10 + 60
        QCOMPARE(p.ytd.fica, cents(8912));      // 38.25 + 50.87
        QCOMPARE(p.ytd.state, cents(1200));
        QCOMPARE(p.ytd.net, cents(102388)); // 391.75 + 90 + 542.13
        // Wages are regular and overtime earnings together, 600.00 + 45.00, without commission,
        // bonus or other pay.
        QCOMPARE(p.currentWages, cents(64500));
        QCOMPARE(p.ytdWages, cents(124500));
        // A payroll row's total pay is its gross with the pre-tax deduction added back: 480.00 +
        // 20.00 = 500.00 for number 101.
        QCOMPARE(p.ytdEarnings, cents(128500)); // 500 + 100 + 685: the total pays
        // 120.00 + 89.12 + 12.00, with no benefits or advances in the year.
        QCOMPARE(p.ytdDeductions, cents(22112));
        // The form has no credit, so the net pay before it equals the net pay.
        QCOMPARE(p.currentNetBeforeEIC, cents(54213));
        QCOMPARE(p.ytdNetBeforeEIC, cents(102388));
        // The amount alone brings the first row of other pay; the second has neither amount nor
        // description.
        QVERIFY(p.otherRow1);
        QVERIFY(!p.otherRow2);
    }

    void adviceWithoutEarlierPaychecksIsTheWindow() {
        const PayAdviceForm f = annPaycheck();
        const YearToDate none = earlierPay(QVector<QStringList>(), f.Employee, QDate(2024, 1, 12), f.Ref);
        const PayAdviceFigures p = payAdviceFigures(f, none);
        QCOMPARE(p.ytd.gross, cents(66500));
        QCOMPARE(p.ytdEarnings, cents(68500));
        // The advice prints hours with two decimals, unlike addEarnings, which shows 77.5 for 40 +
        // 37.5. Empty hours count as zero.
        QCOMPARE(totalHoursText(QStringLiteral("40"), QStringLiteral("2.5")), QStringLiteral("42.50"));
        QCOMPARE(totalHoursText(QString(), QString()), QStringLiteral("0.00"));
    }

    void advicePage() {
        const PayAdviceForm f = annPaycheck();
        const PayAdviceFigures p =
            payAdviceFigures(f, earlierPay(Payroll, f.Employee, QDate(2024, 1, 12), f.Ref));
        RecordingPage page;
        drawPayAdvice(page, 14, Letter, f, p);
        // Left margin 54, top 18; the current column ends at 434, the year to date at 526.
        QCOMPARE(page.textsAt(1, 32), QStringList{"Kestol Trading"});
        QCOMPARE(page.textsAt(1, 46), QStringList{"Employer ID:  12-3456789"});
        QCOMPARE(page.textsAt(1, 60), QStringList{"Employee's Payroll Advice"});
        QVERIFY(page.drawn().contains("1:54,63-536,63 rule"));
        // The date line at the window's places: labels end at 54 + 47, 165 and 401.
        QCOMPARE(page.textsAt(1, 91),
                 (QStringList{"Date", "1/12/2024", "Ref:", "111", "For the pay period ended:", "1/10/2024"}));
        // Labels end at a fixed point and start 6 points further left for each character: "Date"
        // ends at 101 and starts at 77. The value follows 3 points after the label's end, at 104.
        QCOMPARE(page.find("Date")->x, 101.0 - 24);
        QCOMPARE(page.find("1/12/2024")->x, 104.0);
        QCOMPARE(page.find("Ref:")->x, 219.0 - 24);
        QCOMPARE(page.find("111")->x, 222.0);
        QCOMPARE(page.find("For the pay period ended:")->x, 455.0 - 150);
        QCOMPARE(page.find("1/10/2024")->x, 458.0);
        // The advice shows just the last four digits of the SSN.
        QCOMPARE(page.textsAt(1, 119), (QStringList{"Employee:  ", "Ann Lee", "SSN:", "XXX-XX-6789"}));
        QCOMPARE(page.find("Employee:  ")->x, 149.0 - 66);
        QCOMPARE(page.find("XXX-XX-6789")->x, 389.0);

        QCOMPARE(page.textsAt(1, 147),
                 (QStringList{"Hours Worked and Wages Earned", "Current", "Year to Date"}));
        QCOMPARE(page.textsAt(1, 161),
                 (QStringList{"Regular:", "40", "Rate:", "15", "Regular Earnings:", "600.00", "1200.00"}));
        QCOMPARE(page.textsAt(1, 175),
                 (QStringList{"Overtime:", "2", "Rate:", "22.5", "Overtime Earnings:", "45.00", "45.00"}));
        QCOMPARE(page.textsAt(1, 189),
                 (QStringList{"Total Hrs:", "42.00", "Total Earnings:", "645.00", "1245.00"}));
        // Amounts line up on the right: seven characters are 42 points, so the text starts at 484
        // to end at 526.
        QCOMPARE(page.find("1200.00")->x, 526.0 - 42);
        // A rate whose caption needs the room ends further right: "Rate:" whole, "22.5"
        // one gap after it.
        const qsizetype rate = page.find("22.5") - page.items.constData();
        QCOMPARE(page.items.at(rate - 1).text, QStringLiteral("Rate:"));
        QCOMPARE(page.items.at(rate - 1).stretch, 1.0);
        QCOMPARE(page.items.at(rate - 1).x, 54.0 + 125);
        // The caption starts at 179 and is 30 wide; with a gap of 4 the rate stands at 213.
        QCOMPARE(page.items.at(rate).x, 54.0 + 125 + 30 + 4);
        QCOMPARE(page.find("600.00")->x, 434.0 - 36);

        QCOMPARE(page.textsAt(1, 217), QStringList{"Sales Commissions, Bonuses and Other Earnings"});
        QCOMPARE(page.textsAt(1, 231),
                 (QStringList{"Sales:", "500.00", "Rate:", "5.0", "Commission Earned:", "25.00", "25.00"}));
        QCOMPARE(page.textsAt(1, 245), (QStringList{"Bonus:", "10.00", "10.00"}));
        // Without a description the row takes the form's general caption.
        QCOMPARE(page.textsAt(1, 259), (QStringList{"Other Pay:", "5.00", "5.00"}));
        QVERIFY(page.drawn().contains("1:54,262-536,262 rule"));
        // After a rule the next line is counted from the rule: 262 + 14 = 276, not 273.
        QCOMPARE(page.textsAt(1, 276), (QStringList{"Total Pay:", "685.00", "1285.00"}));
        QCOMPARE(page.textsAt(1, 290),
                 (QStringList{"Employee Elected Pre-Tax Deductions:", "20.00", "40.00"}));
        QVERIFY(page.drawn().contains("1:54,293-536,293 rule"));
        // Both columns must add up on paper: 685.00 - 20.00 = 665.00, and 1285.00 - 40.00 =
        // 1245.00.
        QCOMPARE(page.textsAt(1, 307), (QStringList{"Taxable Pay:", "665.00", "1245.00"}));

        // The section heading shares its line with the first deduction, so the captions below it
        // begin further right, at 214.
        QCOMPARE(page.textsAt(1, 335), (QStringList{"Deductions", "Federal Withholding", "60.00", "120.00"}));
        QCOMPARE(page.find("Federal Withholding")->x, 214.0);
        QCOMPARE(page.textsAt(1, 349), (QStringList{"FICA and Medicare Taxes", "50.87", "89.12"}));
        QCOMPARE(page.textsAt(1, 363), (QStringList{"State Withholding", "12", "12.00"}));
        // An empty amount is still drawn, as an empty text, while the year's column prints 0.00.
        QCOMPARE(page.textsAt(1, 377), (QStringList{"Benefits", "", "0.00"}));
        QCOMPARE(page.textsAt(1, 391), (QStringList{"Advances", "", "0.00"}));
        QVERIFY(page.drawn().contains("1:54,394-536,394 rule"));
        QCOMPARE(page.textsAt(1, 408), (QStringList{"Total Deductions:", "122.87", "221.12"}));
        QCOMPARE(page.textsAt(1, 436), (QStringList{"Net Pay before EIC", "542.13", "1023.88"}));
        QCOMPARE(page.textsAt(1, 450), (QStringList{"Advanced Earned Income Credit", "", "0.00"}));
        QVERIFY(page.drawn().contains("1:54,453-536,453 rule"));
        QCOMPARE(page.textsAt(1, 467), (QStringList{"Net Pay:", "542.13", "1023.88"}));
        QCOMPARE(page.find("Net Pay:")->x, 54.0);
        // The year's net pay is the last thing drawn; a footer added later would change this.
        QCOMPARE(page.items.last().text, QStringLiteral("1023.88"));
        QCOMPARE(page.page, 1);
    }

    // Rates of a thousand and more: "Rate:" prints whole, clear of its rate, the hours
    // before it and the earnings caption after it.
    void adviceShowsTheRateCaptionWhole_data() {
        QTest::addColumn<QString>("rate");
        QTest::newRow("15") << "15";
        QTest::newRow("1,000") << "1000.00";
        QTest::newRow("12,500") << "12500.00";
        QTest::newRow("125,000") << "125000.00";
    }
    void adviceShowsTheRateCaptionWhole() {
        QFETCH(QString, rate);
        PayAdviceForm f = annPaycheck();
        // The same rate goes into the three lines that have a rate. The earnings stay as they
        // were, since this test is about room and not about sums.
        f.hrRate = rate;
        f.otRate = rate;
        f.cmRate = rate;
        RecordingPage page;
        // The empty braces stand for a year without earlier pay.
        drawPayAdvice(page, 14, Letter, f, payAdviceFigures(f, {}));
        for (double y : {161.0, 175.0, 231.0}) {
            QList<const RecordingPage::Item*> line;
            for (const RecordingPage::Item& i : page.items)
                if (i.y == y && !i.isLine) line.append(&i);
            // The order on the line is caption, hours or sales, "Rate:", rate, earnings caption.
            // The size is checked first because at() with a missing index would stop the program.
            QVERIFY(line.size() >= 5);
            QCOMPARE(line.at(2)->text, QStringLiteral("Rate:"));
            QCOMPARE(line.at(2)->stretch, 1.0);
            QCOMPARE(line.at(3)->text, rate);
            // Left to right, none running into the next.
            QList<const RecordingPage::Item*> sorted = line;
            // Items are kept in the order drawn, which need not run from left to right, so they
            // are sorted by place before neighbours are compared.
            std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->x < b->x; });
            // Texts may touch but not overlap.
            for (qsizetype k = 1; k < sorted.size(); ++k)
                QVERIFY2(sorted.at(k - 1)->x +
                                 page.width(sorted.at(k - 1)->text) * sorted.at(k - 1)->stretch <=
                             sorted.at(k)->x,
                         qPrintable(sorted.at(k)->text));
        }
    }

    void adviceWithoutOtherPayOrPreTaxDeductions() {
        PayAdviceForm f = annPaycheck();
        // The first row had its amount and no description, so clearing the amount removes it. The
        // described second row then moves up into its place at 259.
        f.OtherPay1.clear();
        f.ExemptPay.clear();
        f.Other2 = QStringLiteral("Mileage");
        RecordingPage page;
        drawPayAdvice(page, 14, Letter, f, payAdviceFigures(f, {}));
        // The described other pay prints although it has no amount; one rule only.
        QCOMPARE(page.textsAt(1, 259), (QStringList{"Mileage", "", "0.00"}));
        QVERIFY(page.drawn().contains("1:54,262-536,262 rule"));
        // Without pre-tax deductions total pay and taxable pay are the same, so the total line and
        // its rule are left out and the later lines move up.
        QCOMPARE(page.textsAt(1, 276), (QStringList{"Taxable Pay:", "665.00", "665.00"}));
        QCOMPARE(page.textsAt(1, 304).value(0), QStringLiteral("Deductions"));
    }

    // The year's earlier other pay has its row, so the earnings add up to the taxable pay:
    // 8,000.00 of wages and 169,000.00 of other pay, 177,000.00.
    void adviceListsEveryPayOfTheYear() {
        PayAdviceForm f = annPaycheck();
        f.hrEarnings = QStringLiteral("8000.00");
        // Clears the form's other sources of pay, so the 169000.00 in the year's column can come
        // from the earlier paycheck alone.
        f.otEarnings = f.Overtime = f.Commission = f.Sales = f.Bonus = f.OtherPay1 = f.ExemptPay = QString();
        f.hrTotal = totalHoursText(f.Regular, f.Overtime);
        f.TotalPay = f.GrossPay = QStringLiteral("8000.00");
        const QVector<QStringList> payroll{payRow("1/5/2024", "Ann Lee", "101",
                                                  {{PayCell::Other1, "Signing award"},
                                                   {PayCell::OtherPay1, "169000.00"},
                                                   {PayCell::Gross, "169000.00"}})};
        const PayAdviceFigures p =
            payAdviceFigures(f, earlierPay(payroll, f.Employee, QDate(2024, 1, 12), f.Ref));
        // The form has no other pay of its own; the earlier amount is enough to bring the row.
        QVERIFY(p.otherRow1);
        QVERIFY(!p.otherRow2);
        QVERIFY(!p.preTaxRows);
        RecordingPage page;
        drawPayAdvice(page, 14, Letter, f, p);
        QCOMPARE(page.textsAt(1, 189),
                 (QStringList{"Total Hrs:", "40.00", "Total Earnings:", "8000.00", "8000.00"}));
        QCOMPARE(page.textsAt(1, 231),
                 (QStringList{"Sales:", "", "Rate:", "5.0", "Commission Earned:", "", "0.00"}));
        QCOMPARE(page.textsAt(1, 245), (QStringList{"Bonus:", "", "0.00"}));
        // The description "Signing award" belongs to the earlier paycheck and isn't printed; the
        // row takes the form's caption.
        QCOMPARE(page.textsAt(1, 259), (QStringList{"Other Pay:", "", "169000.00"}));
        QCOMPARE(page.textsAt(1, 276), (QStringList{"Taxable Pay:", "8000.00", "177000.00"}));

        // Pre-tax deductions of an earlier paycheck bring their rows too: 500.00 + 100.00
        // of total pay, less 20.00, is the year's 580.00 of taxable pay.
        PayAdviceForm plain = annPaycheck();
        plain.hrEarnings = plain.TotalPay = plain.GrossPay = QStringLiteral("100.00");
        plain.otEarnings = plain.Commission = plain.Bonus = plain.OtherPay1 = plain.ExemptPay = QString();
        const QVector<QStringList> withDeduction{payRow(
            "1/5/2024", "Ann Lee", "101",
            {{PayCell::Regular, "500.00"}, {PayCell::ExemptPay, "20.00"}, {PayCell::Gross, "480.00"}})};
        const PayAdviceFigures q =
            payAdviceFigures(plain, earlierPay(withDeduction, plain.Employee, QDate(2024, 1, 12), plain.Ref));
        // The form's own deduction is empty, so the flag comes from the 20.00 of the earlier
        // paycheck.
        QVERIFY(q.preTaxRows);
        RecordingPage second;
        drawPayAdvice(second, 14, Letter, plain, q);
        // The year's total is 100.00 + 480.00 + 20.00. With no row for other pay the rule follows
        // the bonus line at 248, which puts this line at 262.
        QCOMPARE(second.textsAt(1, 262), (QStringList{"Total Pay:", "100.00", "600.00"}));
        QCOMPARE(second.textsAt(1, 276), (QStringList{"Employee Elected Pre-Tax Deductions:", "", "20.00"}));
        QCOMPARE(second.textsAt(1, 293), (QStringList{"Taxable Pay:", "100.00", "580.00"}));
    }

    void employeeSheet() {
        // Members not set here stay empty and print as empty texts beside their captions.
        EmployeeSheet s;
        s.company = QStringLiteral("Kestol Trading");
        s.nameCaption = QStringLiteral("Name:");
        s.name = QStringLiteral("Ann Lee");
        s.addressCaption = QStringLiteral("Address:");
        s.cityCaption = QStringLiteral("City:");
        s.phoneCaption = QStringLiteral("Phone:");
        s.hireCaption = QStringLiteral("Date of Hire:");
        s.hire = QStringLiteral("3/1/2024");
        s.rateCaption = QStringLiteral("Rate of Pay:");
        s.otCaption = QStringLiteral("Overtime Rate:");
        s.emergencyCaption = QStringLiteral("Emergency:");
        s.hotlineCaption = QStringLiteral("Phone:");
        s.ssnCaption = QStringLiteral("SSN:");
        s.ssn = QStringLiteral("123-45-6789");
        s.exemptionsCaption = QStringLiteral("No. of Exemptions:");
        s.status = QStringLiteral("M");
        RecordingPage page;
        drawEmployeeSheet(page, 14, Letter, s);
        // L = T = 18: lines at 32, 46, the rule at 49, then 77, 91, 105, 119, 147, 161, 175.
        QCOMPARE(page.textsAt(1, 32), QStringList{"Kestol Trading"});
        QCOMPARE(page.textsAt(1, 46), QStringList{"Employee Information Page"});
        // This rule ends at 500, short of the roster's 576.
        QVERIFY(page.drawn().contains("1:18,49-500,49 rule"));
        // textsAt gives the order of drawing: the right-hand pair, starting at 342, comes before
        // the name at 48.
        QCOMPARE(page.textsAt(1, 77), (QStringList{"Date of Hire:", "3/1/2024", "Name:", "Ann Lee"}));
        QCOMPARE(page.find("Name:")->x, 78.0 - 30);
        QCOMPARE(page.find("Ann Lee")->x, 81.0);
        QCOMPARE(page.find("Date of Hire:")->x, 420.0 - 78);
        QCOMPARE(page.find("3/1/2024")->x, 423.0);
        QCOMPARE(page.textsAt(1, 105).value(0), QStringLiteral("Overtime Rate:"));
        QCOMPARE(page.textsAt(1, 119), (QStringList{"Phone:", ""}));
        // Unlike the advice, this sheet prints the whole SSN.
        QCOMPARE(page.textsAt(1, 147), (QStringList{"SSN:", "123-45-6789", "Emergency:", ""}));
        QCOMPARE(page.find("Emergency:")->x, 93.0 - 60);
        QCOMPARE(page.textsAt(1, 161).value(0), QStringLiteral("No. of Exemptions:"));
        // The "Status:" caption comes from drawEmployeeSheet itself; the test sets a caption for
        // the other lines but none for this one.
        QCOMPARE(page.textsAt(1, 175), (QStringList{"Status:", "M"}));
        QCOMPARE(page.find("M")->x, 423.0);
    }
};

KESTOL_TEST(PayrollPrintoutsTest)
#include "PayrollPrintoutsTest.moc"
