/*
 * Checks the text that a number field shows for what was typed into it. The first table gives
 * shownFigure() a mask and settles the rules: how the typed text is read, when it is rounded, and
 * when the mask gives way. The second sends text through the four functions of the real fields,
 * which take no mask from the caller, so its results pin down the decimals each of them shows. The
 * comparisons are of exact text, so a lost or added zero counts as a difference.
 */
#include "book/ShownFigure.h"

#include "book/Folio.h"
#include "book/Paycheck.h"
#include "book/PayrollPrefs.h"
#include "support/TestRegistry.h"

#include <QTest>

// A figure's field once left: in its mask where the mask drops no decimal typed, else the
// number as typed, so leaving a field never changes the figure it holds.
class ShownFigureTest : public QObject {
    Q_OBJECT
  private slots:
    // In a mask a 0 is a place that is shown even when it holds nothing, a # one that is shown
    // only when needed: under "#0.0#", 7 gives 7.0 and 6.20 gives 6.2.
    void shownFigures_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the mask's decimals") << "6.20"
                                             << "#0.0#"
                                             << "6.2";
        QTest::newRow("a whole number") << "7"
                                        << "#0.0#"
                                        << "7.0";
        QTest::newRow("a leading point") << ".08"
                                         << "#0.0#"
                                         << "0.08";
        // The mask has two decimals and would show 3.82, dropping the last 2, so the number is
        // shown without it.
        QTest::newRow("decimals past the mask") << "3.822"
                                                << "#0.0#"
                                                << "3.822";
        // Four decimals are typed but the value needs only two. Trailing zeros do not count as
        // decimals dropped.
        QTest::newRow("trailing zeros past the mask") << "3.8200"
                                                      << "#0.0#"
                                                      << "3.82";
        // The book keeps four decimals: 3.82219 is kept as 3.8222 (half away from zero),
        // and that is what the field shows.
        QTest::newRow("more decimals than the book keeps") << "3.82219"
                                                           << "#0.0#"
                                                           << "3.8222";
        // Rounded to four decimals first, 37.4568, which is still more than the mask's two, so the
        // rounded number stands.
        QTest::newRow("hours past the book's decimals") << "37.45678"
                                                        << "#####0.0#"
                                                        << "37.4568";
        // Rounding comes before the mask is judged: 2.50004 is kept as 2.5000, which the mask can
        // show in full. Judged as typed, it would have five decimals and miss the mask.
        QTest::newRow("past the book's decimals, to the mask") << "2.50004"
                                                               << "#####0.0#"
                                                               << "2.5";
        // The dollar sign and the comma help in reading the number but are not shown again, in the
        // mask or past it.
        QTest::newRow("a dollar sign and grouping") << "$1,234.5678"
                                                    << "#####0.00#"
                                                    << "1234.5678";
        // This mask has two 0 places after the point, so 1234.5 gains a zero.
        QTest::newRow("a dollar sign, in the mask") << "$1,234.5"
                                                    << "#####0.00#"
                                                    << "1234.50";
        QTest::newRow("blanks around") << " 2.125 "
                                       << "#####0.0#"
                                       << "2.125";
        QTest::newRow("negative, past the mask") << "-1.2345"
                                                 << "#####0.0##"
                                                 << "-1.2345";
        // Parentheses are read as a minus, and the mask writes the minus sign.
        QTest::newRow("parentheses, in the mask") << "(5)"
                                                  << "#####0.0#"
                                                  << "-5.0";
        // A text that is not one number is kept as typed, for its window to refuse.
        QTest::newRow("text after the number") << "6.25 %"
                                               << "#0.0#"
                                               << "6.25 %";
        // One digit after the comma makes no group of thousands, so the text is no number and
        // stays as it is.
        QTest::newRow("a comma for a point") << "6,2"
                                             << "#0.0#"
                                             << "6,2";
        // Three digits after the comma do make a group: this is six thousand, not six and an
        // eighth.
        QTest::newRow("grouped thousands") << "6,125"
                                           << "#0.0#"
                                           << "6125.0";
        // A group of thousands cannot start from a lone zero, so this is not read as 125.
        QTest::newRow("a first group of zeros") << "0,125"
                                                << "#0.0#"
                                                << "0,125";
        QTest::newRow("no number") << "abc"
                                   << "#0.0#"
                                   << "abc";
    }
    void shownFigures() {
        QFETCH(QString, typed);
        QFETCH(QString, mask);
        QFETCH(QString, shown);
        QCOMPARE(shownFigure(typed, mask), shown);
    }

    // The fields that keep a figure's decimals: the payroll rates, the folio item's
    // quantity and price, the employee's pay rate. Each shows its mask where that drops
    // nothing, and keeps what was typed otherwise.
    void theFieldsKeepTheirFigures_data() {
        // The first column picks the function under test; its words must match those compared in
        // the test body.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("payroll rate, in the mask") << "pay rate"
                                                   << "2.70"
                                                   << "2.7";
        QTest::newRow("payroll rate, past the mask") << "pay rate"
                                                     << "3.822"
                                                     << "3.822";
        // An empty field stays empty and does not turn into "0.0", so nothing typed remains
        // distinct from a typed zero.
        QTest::newRow("payroll rate, empty") << "pay rate"
                                             << ""
                                             << "";
        QTest::newRow("folio quantity, in the mask") << "folio quantity"
                                                     << "3"
                                                     << "3.0";
        QTest::newRow("folio quantity, past the mask") << "folio quantity"
                                                       << "0.3333"
                                                       << "0.3333";
        // Prices show at least two decimals, where the quantity above is content with one: 3 gives
        // 3.0, 12.5 gives 12.50.
        QTest::newRow("folio price, in the mask") << "folio price"
                                                  << "12.5"
                                                  << "12.50";
        QTest::newRow("folio price, past the mask") << "folio price"
                                                    << "12.3456"
                                                    << "12.3456";
        QTest::newRow("hourly rate, in the mask") << "hourly rate"
                                                  << "15"
                                                  << "15.00";
        // Three decimals pass the mask, so the figure is shown in full, yet the dollar sign still
        // goes.
        QTest::newRow("hourly rate, past the mask") << "hourly rate"
                                                    << "$12.345"
                                                    << "12.345";
        QTest::newRow("hourly rate, empty") << "hourly rate"
                                            << ""
                                            << "";
    }
    void theFieldsKeepTheirFigures() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The last branch takes whatever name is left, at present "hourly rate". A new field needs
        // a branch of its own ahead of it, or its rows are run through rateFieldText().
        if (field == u"pay rate")
            QCOMPARE(payRateText(typed), shown);
        else if (field == u"folio quantity")
            QCOMPARE(folioQuantityText(typed), shown);
        else if (field == u"folio price")
            QCOMPARE(folioPriceText(typed), shown);
        else
            QCOMPARE(rateFieldText(typed), shown);
    }
};

KESTOL_TEST(ShownFigureTest)
#include "ShownFigureTest.moc"
