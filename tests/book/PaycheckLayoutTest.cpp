/*
 * Checks where the labels of a paycheck sheet stand and what is drawn from them. A record of
 * left,top fields is opened into a layout of 30 labels, 15 for the upper stub and then 15 for the
 * lower, which keeps a point to draw at and the record text side by side; the two can differ. The
 * moving tests set a stub to a new top and look at both. The drawing tests fill a sheet from the
 * layout, send it through drawPaycheck to a recording page and compare the recorded texts and
 * positions, which are the label places shifted by the page frame's offset.
 */
#include "book/PaycheckLayout.h"
#include "book/PaycheckAdvice.h"
#include "book/PaycheckPrint.h"
#include "book/PayrollPrintouts.h"
#include "support/PayrollRows.h"
#include "support/RecordingPage.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <cmath>

using S = PaycheckLayout;

namespace {
// Fields 1 to 15 are the upper stub and 16 to 30 the lower one in the same order, with equal lefts
// and tops 247 greater: 20,280 and 20,527.
const QString DesignRecord = QStringLiteral(
    "20,280;411,280;20,316;411,316;20,337;75,337;145,337;190,337;260,337;360,337;446,337;521,337;360,429;"
    "446,429;521,429;20,527;411,527;20,563;411,563;20,584;75,584;145,584;190,584;260,584;360,584;446,584;"
    "521,584;360,676;446,676;521,676");

// The first `count` fields of a record.
QString firstFields(const QString& record, int count) {
    // A record with fewer fields than `count` comes back whole, and no semicolon is left at the
    // end.
    return record.split(u';').mid(0, count).join(u';');
}

// The design record with field `field` (from 1) replaced.
QString withField(QString record, int field, const QString& text) {
    // Works on its own copy, so calls can be nested to replace several fields. `field` must exist
    // in the record, since the list is not extended: field 30 is the last one in the design
    // record.
    QStringList fields = record.split(u';');
    fields[field - 1] = text;
    return fields.join(u';');
}

// Gives the place of a label's lower twin in the arrays, which count from 0 while record fields
// count from 1: the lower Employer is at 15 and comes from field 16.
int lower(S::Label label) {
    return S::index(label, true);
}
} // namespace

class PaycheckLayoutTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensRecords_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("label");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("loc");
        QTest::addColumn<QString>("written");
        // An empty record opens as the form's own layout and is written back with all 30 fields.
        QTest::newRow("empty: the form")
            << QString() << int(S::Employer) << QPoint(20, 280) << "20,280" << DesignRecord;
        QTest::newRow("empty: lower net row")
            << QString() << lower(S::NetPay) << QPoint(360, 676) << "360,676" << DesignRecord;
        const QString raised = withField(withField(DesignRecord, 1, "20,250"), 16, "20,500");
        QTest::newRow("30 fields") << raised << lower(S::Employer) << QPoint(20, 500) << "20,500" << raised;
        // Extra fields are not carried along: they are missing from the written record too.
        QTest::newRow("past 30 fields dropped")
            << DesignRecord + QStringLiteral(";5,5;6,6") << lower(S::YTDNet) << QPoint(521, 676) << "521,676"
            << DesignRecord;
        const QString upperOnly = firstFields(withField(DesignRecord, 6, "80,300"), 15);
        // With the upper stub alone in the record, the lower label follows its moved twin and not
        // the form: 80,300 gives 80,547. Writing then stores both stubs.
        QTest::newRow("15 fields: lower twin 247 down")
            << upperOnly << lower(S::Hrs) << QPoint(80, 547) << "80,547"
            << withField(withField(DesignRecord, 6, "80,300"), 21, "80,547");
        // With fewer than 15 fields, the missing upper labels come from the form: YTDD would be
        // field 12 and lands at 521,337.
        QTest::newRow("7 fields: upper at the form")
            << firstFields(DesignRecord, 7) << int(S::YTDD) << QPoint(521, 337) << "521,337" << DesignRecord;
        // The point loses its decimals without rounding, 40.9 becoming 40, while the text keeps
        // them, so opening and writing a record does not wear its numbers down.
        QTest::newRow("decimals cut")
            << withField(DesignRecord, 1, "12.7,40.9") << int(S::Employer) << QPoint(12, 40) << "12.7,40.9"
            << withField(DesignRecord, 1, "12.7,40.9");
        QTest::newRow("negative left") << withField(DesignRecord, 1, "-5,30") << int(S::Employer)
                                       << QPoint(-5, 30) << "-5,30" << withField(DesignRecord, 1, "-5,30");
        // The lone number is taken as the left and the top becomes 0; the text stays without a
        // comma.
        QTest::newRow("field without comma") << withField(DesignRecord, 2, "411") << int(S::Dates)
                                             << QPoint(411, 0) << "411" << withField(DesignRecord, 2, "411");
    }
    void opensRecords() {
        QFETCH(QString, record);
        QFETCH(int, label);
        QFETCH(QPoint, place);
        QFETCH(QString, loc);
        QFETCH(QString, written);
        // The point, the field text and the written record are compared separately, because a
        // field can be read as one place and still be written back unchanged.
        const PaycheckLayout layout = PaycheckLayout::open(record);
        QCOMPARE(layout.places[size_t(label)], place);
        QCOMPARE(layout.locs[size_t(label)], loc);
        QCOMPARE(layout.record(), written);
    }

    void lowerStubLies247BelowItsTwin_data() {
        QTest::addColumn<QString>("record");
        QTest::newRow("the form") << QString();
        QTest::newRow("upper stub only, moved") << QStringLiteral(
            "20,200;411,200;20,236;411,236;20,257;75,257;145,257;190,257;260,257;360,257;446,257;521,257;"
            "360,349;446,349;521,349");
        // The net caption at left 300 is corrected on opening, as setsAnOldNetRowUnderItsColumn
        // shows. The lower stub must still lie 247 below the corrected places.
        QTest::newRow("upper stub only, old net row")
            << firstFields(withField(DesignRecord, 13, "300,440"), 15);
    }
    void lowerStubLies247BelowItsTwin() {
        QFETCH(QString, record);
        const PaycheckLayout layout = PaycheckLayout::open(record);
        for (int i = 0; i < S::StubLabelCount; ++i) {
            const QPoint upper = layout.places[size_t(i)];
            // Compares points and not texts, so the left must match exactly and the top differ by
            // the drop alone.
            QCOMPARE(layout.places[size_t(i + S::StubLabelCount)], upper + QPoint(0, S::LowerStubDrop));
            QVERIFY(upper.y() > 157);
        }
    }

    // A net caption left of the column at 360 marks its whole row as an old one. The three labels
    // then go to lefts 360, 446 and 521, and their tops rise by 9: 440 becomes 431.
    void setsAnOldNetRowUnderItsColumn() {
        QString record = withField(DesignRecord, 13, "300,440");
        record = withField(record, 14, "380,440");
        record = withField(record, 15, "450,440");
        record = withField(record, 28, "200,700");
        const PaycheckLayout layout = PaycheckLayout::open(record);
        QCOMPARE(layout.places[S::NetPay], QPoint(360, 431));
        QCOMPARE(layout.places[S::CurrentNet], QPoint(446, 431));
        QCOMPARE(layout.places[S::YTDNet], QPoint(521, 431));
        // The lower row: its own test, its own tops.
        QCOMPARE(layout.places[size_t(lower(S::NetPay))], QPoint(360, 691));
        // This field was at its form place, 521,676, but rises to 667 with its row, because the
        // caption in field 28 stands at 200.
        QCOMPARE(layout.places[size_t(lower(S::YTDNet))], QPoint(521, 667));
        // The record keeps what it holds.
        QCOMPARE(layout.locs[S::NetPay], QStringLiteral("300,440"));
        QCOMPARE(layout.record(), record);

        // At the column's left or right of it: no change.
        const PaycheckLayout atColumn = PaycheckLayout::open(withField(DesignRecord, 13, "360,440"));
        QCOMPARE(atColumn.places[S::NetPay], QPoint(360, 440));
        QCOMPARE(atColumn.places[S::CurrentNet], QPoint(446, 429));
    }

    // The offsets within a stub are fixed: Hrs lies 57 and the net row 149 below the header, so a
    // top of 100 gives 157 and 249.
    void movesAStubAsOne_data() {
        QTest::addColumn<bool>("lowerStub");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("hrs");
        QTest::addColumn<QString>("net");
        QTest::newRow("upper to 100") << false << 100 << "20,100"
                                      << "75,157"
                                      << "521,249";
        // A top above the page is accepted and not raised to 0.
        QTest::newRow("upper off the page") << false << -10 << "20,-10"
                                            << "75,47"
                                            << "521,139";
        QTest::newRow("upper where it stands") << false << 280 << "20,280"
                                               << "75,337"
                                               << "521,429";
        QTest::newRow("lower where it stands") << true << 527 << "20,527"
                                               << "75,584"
                                               << "521,676";
        QTest::newRow("lower to 600") << true << 600 << "20,600"
                                      << "75,657"
                                      << "521,749";
    }
    // `top` is the place where the stub's header goes and not a distance, which is why a second
    // move to the same top must leave the layout equal.
    void movesAStubAsOne() {
        QFETCH(bool, lowerStub);
        QFETCH(int, top);
        QFETCH(QString, header);
        QFETCH(QString, hrs);
        QFETCH(QString, net);
        // A stub label off its form left keeps that left.
        const QString record = withField(withField(DesignRecord, 2, "400,280"), 17, "400,527");
        PaycheckLayout layout = PaycheckLayout::open(record);
        // A copy taken before the move, against which the stub that must stay put is compared.
        const PaycheckLayout before = layout;
        if (lowerStub)
            layout.moveAdvice1(top);
        else
            layout.moveAdvice(top);
        QCOMPARE(layout.locs[size_t(S::index(S::Employer, lowerStub))], header);
        QCOMPARE(layout.locs[size_t(S::index(S::Hrs, lowerStub))], hrs);
        QCOMPARE(layout.locs[size_t(S::index(S::YTDNet, lowerStub))], net);
        // The left of 400 from the record survives the move, while the label below it keeps its
        // own 411: a move changes tops and leaves lefts alone.
        QCOMPARE(layout.places[size_t(S::index(S::Dates, lowerStub))], QPoint(400, top));
        QCOMPARE(layout.places[size_t(S::index(S::EmpSSN, lowerStub))], QPoint(411, top + 36));
        QCOMPARE(layout.places[size_t(S::index(S::NetPay, lowerStub))], QPoint(360, top + 149));
        // The other stub is left alone.
        for (int i = 0; i < S::StubLabelCount; ++i) {
            // Negating the flag picks the same label on the stub that was not moved.
            const size_t other = size_t(S::index(S::Label(i), !lowerStub));
            QCOMPARE(layout.locs[other], before.locs[other]);
            QCOMPARE(layout.places[other], before.places[other]);
        }
        // Moving there again changes nothing.
        const PaycheckLayout once = layout;
        if (lowerStub)
            layout.moveAdvice1(top);
        else
            layout.moveAdvice(top);
        QCOMPARE(layout, once);
    }

    // Opening shows this row at left 360 while its text still says 300. The move must write the
    // shown left, 360, and the top 100 + 149 = 249. If 300 were kept, the next opening would take
    // the row for an old one again and raise it by 9.
    void movingACorrectedNetRowKeepsWhereItShows() {
        PaycheckLayout layout = PaycheckLayout::open(withField(DesignRecord, 13, "300,440"));
        layout.moveAdvice(100);
        QCOMPARE(layout.locs[S::NetPay], QStringLiteral("360,249"));
    }

    // The check record has 13 fields: the picture, four places on the check face, and eight more
    // that are passed through. Saving replaces the first five and keeps or pads the rest.
    void writesTheCheckRecord_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("written");
        QTest::newRow("none stored") << QString() << QString() << ";100,70;100,113;480,113;100,157;;;;;;;;";
        // The fields 5,5 and 6,6 stay as the sixth and seventh, and six empty ones follow to make
        // 13.
        QTest::newRow("7 fields padded to 13")
            << "/pics/stock.png;1,1;2,2;3,3;4,4;5,5;6,6"
            << "/pics/stock.png"
            << "/pics/stock.png;100,70;100,113;480,113;100,157;5,5;6,6;;;;;;";
        // The last eight fields are copied as text and not read as numbers, so the space before
        // 166.5, the x and the empty field all remain. Reading and rewriting them would lose
        // these.
        QTest::newRow("13 fields kept byte for byte")
            << ";1,1;2,2;3,3;4,4;100,362; 166.5,362;x;;100,620;207,620;100,196;166,384"
            << "/a/b.png"
            << "/a/b.png;100,70;100,113;480,113;100,157;100,362; "
               "166.5,362;x;;100,620;207,620;100,196;166,384";
    }
    void writesTheCheckRecord() {
        QFETCH(QString, stored);
        QFETCH(QString, picture);
        QFETCH(QString, written);
        // The order matters: these go into fields 2 to 5 one after the other.
        const std::array<QString, 4> face{QStringLiteral("100,70"), QStringLiteral("100,113"),
                                          QStringLiteral("480,113"), QStringLiteral("100,157")};
        QCOMPARE(paycheckCheckRecord(stored, picture, face), written);
        QCOMPARE(written.count(u';'), 12);
    }

    // Each line gets a text of its own, label number and line number, so that a lookup on the page
    // finds exactly that line. The widths differ from label to label, which makes a mixed-up right
    // edge show.
    void everyColumnPrintsRightAlignedLineByLine() {
        PaycheckSheet sheet;
        const PaycheckLayout layout = PaycheckLayout::open(QString());
        for (int i = 0; i < S::LabelCount; ++i) {
            const auto label = S::Label(i % S::StubLabelCount);
            QStringList lines;
            for (int k = 0; k < paycheckColumnLines(label); ++k)
                lines.append(QStringLiteral("%1.%2").arg(i).arg(k));
            sheet.stubs[size_t(i)] = {lines.join(u'\n'), layout.places[size_t(i)].x(),
                                      layout.places[size_t(i)].y(), 50 + i};
        }
        RecordingPage page;
        drawPaycheck(page, PageFrame{-9, -9, 594, 774}, sheet, [](double) { return 13.4; });
        int columns = 0;
        for (int i = 0; i < S::LabelCount; ++i) {
            const int count = paycheckColumnLines(S::Label(i % S::StubLabelCount));
            // A label with no column lines is not drawn as a right-aligned column and is passed
            // over here.
            if (count == 0) continue;
            ++columns;
            const PaycheckPrintLabel& l = sheet.stubs[size_t(i)];
            double y = l.top - 9;
            for (int k = 0; k < count; ++k) {
                const RecordingPage::Item* item = page.find(QStringLiteral("%1.%2").arg(i).arg(k));
                QVERIFY(item);
                QCOMPARE(item->x + page.width(item->text), double(l.left + l.width - 9));
                QCOMPARE(item->y, y);
                // The fraction is dropped at each step and does not add up: from 271 the lines
                // fall at 284 and 297, where adding 13.4 twice would give 297.8.
                y = std::trunc(y + 13.4);
            }
        }
        // Nine columns on each of the two stubs. Without this count the test would pass with
        // nothing checked if paycheckColumnLines gave 0 throughout.
        QCOMPARE(columns, 18);
    }

    // A paycheck printed on the form's layout: no text runs into another, on either stub.
    // The benefits account's title, "Employee Benefits Expense" (150 points on the
    // recording page), would run from 351 into its 75.00, which starts at 446 + 65 - 9 -
    // 30 = 472: it is drawn narrower, ending 4 points before it, whatever the longer
    // amount on the line above (1234.00, from 460); its lines stand 12 or 13 points apart.
    void aStubsTextsNeverOverlap() {
        const QStringList cells = payRow("1/12/2024", "Rosalind Featherstonehaugh", "111",
                                         {{PayCell::Gross, "665.00"},
                                          {PayCell::Federal, "60.00"},
                                          {PayCell::FICA, "50.87"},
                                          {PayCell::State, "1234.00"},
                                          {PayCell::Benefits, "75.00"},
                                          {PayCell::Advances, "10.00"},
                                          {PayCell::Net, "457.13"},
                                          {PayCell::PayEnd, "1/10/2024"},
                                          {PayCell::RegHours, "40"},
                                          {PayCell::Regular, "600.00"},
                                          {PayCell::OTHours, "2"},
                                          {PayCell::Overtime, "45.00"},
                                          {PayCell::Other1, "Signing award"},
                                          {PayCell::OtherPay1, "20.00"},
                                          {PayCell::ExemptPay, "20.00"}});
        PaycheckSettings settings;
        settings.payPrefs = QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t7000\t12-3456789");
        settings.ssn = QStringLiteral("123-45-6789");
        settings.benefitsCaption = QStringLiteral("Employee Benefits Expense");
        settings.advancesCaption = QStringLiteral("Employee Advances Receivable");
        // These sums are set by hand and do not match the row; six-figure amounts give the
        // year-to-date columns long texts for the overlap check.
        YearToDate ytd;
        ytd.gross = Money::fromWhole(177000);
        ytd.otherPay1 = Money::fromWhole(169000);
        ytd.benefits = Money::fromWhole(1275);
        const PaycheckAdvice a = paycheckAdvice(cells, ytd, settings);
        // The order must be that of the labels, since the label number is the index. NetPay has no
        // text in the advice, so its entry is null and the captions below take its place. The
        // pointers lead into `a`, which must outlive them.
        const QString* texts[S::StubLabelCount] = {&a.employer, &a.dates,      &a.employee, &a.empSSN,
                                                   &a.earnings, &a.hrs,        &a.rates,    &a.currentE,
                                                   &a.ytdE,     &a.deductions, &a.currentD, &a.ytdD,
                                                   nullptr,     &a.currentNet, &a.ytdNet};
        // The form's label widths, in the order of the labels.
        const int widths[S::StubLabelCount] = {181, 181, 240, 180, 165, 65, 40, 65,
                                               70,  90,  65,  70,  100, 65, 70};
        // Five captions, one for each line of the net amounts beside them.
        const QString netCaptions =
            QStringLiteral("Taxable Pay:\nDeductions:\nPay Before EIC:\nAdvanced EIC:\nNet Pay:");
        PaycheckSheet sheet;
        const PaycheckLayout layout = PaycheckLayout::design();
        for (int i = 0; i < S::LabelCount; ++i) {
            // The lower stub repeats the texts and widths of the upper one, so the label number
            // wraps round after 15.
            const int label = i % S::StubLabelCount;
            sheet.stubs[size_t(i)] = {texts[label] ? *texts[label] : netCaptions,
                                      layout.places[size_t(i)].x(), layout.places[size_t(i)].y(),
                                      widths[label]};
        }
        RecordingPage page;
        drawPaycheck(page, PageFrame{-9, -9, 594, 774}, sheet, [](double) { return 12.6; });

        const RecordingPage::Item* caption = page.find(QStringLiteral("Employee Benefits Expense"));
        QVERIFY(caption);
        QCOMPARE(caption->x, 351.0);
        // From 351 to 468 there are 117 points for a text of 150, so the stretch must come out at
        // 0.78.
        QCOMPARE(caption->x + 150 * caption->stretch, 472.0 - 4);
        int items = 0;
        for (const RecordingPage::Item& i : page.items) {
            if (i.isLine || i.text.isEmpty()) continue;
            ++items;
            for (const RecordingPage::Item& o : page.items) {
                // Compares a text with those on exactly the same line that start at its left or
                // further right. Two texts starting at the same place are not passed over, so one
                // drawn on top of another is caught.
                if (&o == &i || o.isLine || o.text.isEmpty() || o.y != i.y || o.x < i.x) continue;
                const double end = i.x + page.width(i.text) * i.stretch;
                QVERIFY2(
                    end <= o.x,
                    qPrintable(QStringLiteral("\"%1\" runs into \"%2\" at %3").arg(i.text, o.text).arg(i.y)));
            }
        }
        // Guards against an empty or nearly empty page, on which the loop above would find no
        // overlap.
        QVERIFY(items > 100);
    }

    void printsEachLabelByItsRule() {
        PaycheckSheet sheet;
        const PaycheckLayout layout = PaycheckLayout::open(QString());
        // All labels start without text, so what is found on the page later comes from the few
        // filled in below.
        for (int i = 0; i < S::LabelCount; ++i)
            sheet.stubs[size_t(i)] = {QString(), layout.places[size_t(i)].x(), layout.places[size_t(i)].y(),
                                      65};
        sheet.checkFace[PaycheckSheet::TheDate] = {QStringLiteral("3/15/2026"), 100, 70, 100};
        sheet.checkFace[PaycheckSheet::Payee] = {QStringLiteral("Rosalind Featherstonehaugh"), 100, 113, 350};
        auto& currentNet = sheet.stubs[S::CurrentNet]; // 446,429, width 65
        // Mixes three kinds of line break: a return with a line feed, a line feed alone and a
        // return alone. Each ends one line, so there are six lines here, the third of them empty.
        currentNet.text = QStringLiteral("1250.00\r\n-312.40\r\n\n0.00\r937.60\nextra");
        auto& ssn = sheet.stubs[S::EmpSSN]; // 411,316
        ssn.width = 180;
        ssn.text = QStringLiteral("SSN#:  ###-##-4321");
        auto& earnings = sheet.stubs[S::Earnings]; // 20,337
        earnings.text = QStringLiteral("Earnings\r\nRegular\r\nOvertime");
        auto& currentE = sheet.stubs[S::CurrentE]; // 190,337
        currentE.text = QStringLiteral("Current\n1250.00\n0.00");
        sheet.stubs[size_t(lower(S::CurrentNet))] = {currentNet.text, 446, 676, 65};

        RecordingPage page;
        QList<double> sizes;
        const PageFrame frame{-12, -18, 588, 756};
        // Stands in for the font's line height and notes the point sizes it is asked for.
        drawPaycheck(page, frame, sheet, [&sizes](double points) {
            sizes.append(points);
            return 12.5;
        });
        // The line height is asked for once per size, 12 and then 11, and not anew for each label.
        QCOMPARE(sizes, (QList<double>{12, 11}));
        // No line break reaches the page.
        for (const RecordingPage::Item& i : page.items)
            QVERIFY2(!i.text.contains(u'\n') && !i.text.contains(u'\r'), qPrintable(i.text));
        // The frame's offset is added to the label's place: 100 - 12 is 88 and 70 - 18 is 52.
        QCOMPARE(page.find(QStringLiteral("3/15/2026"))->x, 88.0);
        QCOMPARE(page.find(QStringLiteral("3/15/2026"))->y, 52.0);

        // The net column: right-aligned at 446 + 65 - 12, lines 12 or 13 apart (the whole
        // part of each step), the empty third line keeping its place, the sixth not drawn.
        const double right = 499;
        const QStringList column{QStringLiteral("1250.00"), QStringLiteral("-312.40"), QStringLiteral("0.00"),
                                 QStringLiteral("937.60")};
        // The first line is at 429 - 18 = 411 and the step of 12.5 moves down by 12. The gap
        // between 423 and 447 is the empty line at 435.
        const QList<double> ys{411, 423, 447, 459};
        // Holds pointers into the page's items, which stay valid as long as nothing more is drawn
        // on it.
        QList<const RecordingPage::Item*> drawn;
        for (const RecordingPage::Item& i : page.items)
            if (i.y >= 400 && i.y < 500 && i.x > 400) drawn.append(&i);
        QCOMPARE(drawn.size(), column.size());
        for (int k = 0; k < column.size(); ++k) {
            QCOMPARE(drawn.at(k)->text, column.at(k));
            QCOMPARE(drawn.at(k)->x + page.width(column.at(k)), right);
            QCOMPARE(drawn.at(k)->y, ys.at(k));
        }
        QVERIFY(!page.find(QStringLiteral("extra")));
        // The lower stub's column the same, 247 points lower.
        QCOMPARE(page.textsAt(1, 658), QStringList{QStringLiteral("1250.00")});
        // The fifth line, four steps of 12 below 658.
        QCOMPARE(page.textsAt(1, 706), QStringList{QStringLiteral("937.60")});

        // The SSN: once, ending at the label's right edge.
        int ssnCount = 0;
        for (const RecordingPage::Item& i : page.items)
            if (i.text == ssn.text) {
                ++ssnCount;
                QCOMPARE(i.x + page.width(i.text), 411.0 + 180 - 12);
                QCOMPARE(i.y, 298.0);
            }
        QCOMPARE(ssnCount, 1);

        // Captions from the left edge face their amounts, line by line.
        QCOMPARE(page.textsAt(1, 319), (QStringList{QStringLiteral("Earnings"), QStringLiteral("Current")}));
        QCOMPARE(page.textsAt(1, 331), (QStringList{QStringLiteral("Regular"), QStringLiteral("1250.00")}));
        QCOMPARE(page.find(QStringLiteral("Overtime"))->x, 8.0);
        QCOMPARE(page.find(QStringLiteral("Overtime"))->y, 343.0);
    }
};
KESTOL_TEST(PaycheckLayoutTest)
#include "PaycheckLayoutTest.moc"
