/*
 * Holds two kinds of settings text to their written form: the tab-separated invoice record, and
 * the tax rate entry of a name, a dash and a rate. The tables pair a text with the value it must
 * read as and a value with the text it must write, so a change to the field order, a default or an
 * option word shows. The invoice record has two readers, one filling its gaps from the starting
 * numbers and one leaving them empty, and the tests keep the two apart.
 */
#include "book/Invoice.h"
#include "book/InvoiceAccounts.h"
#include "book/SalesTaxRates.h"
#include "support/TestRegistry.h"

#include <QTest>

// The data tables carry these types in QVariant cells, which takes a meta type for each; the
// declarations must stand outside any namespace.
Q_DECLARE_METATYPE(InvoiceAccounts)
Q_DECLARE_METATYPE(TaxRateEntry)
Q_DECLARE_METATYPE(TaxRateProblem)

namespace {
InvoiceAccounts accounts(std::array<QString, InvoiceAccounts::AccountCount> numbers, const QString& rate,
                         bool vat, bool folioDates) {
    InvoiceAccounts a;
    // Accounts go in by index, so the list given must follow the order of the record's first six
    // fields.
    for (int i = 0; i < InvoiceAccounts::AccountCount; ++i)
        a.account(i) = numbers.at(i);
    a.taxRate = rate;
    a.vat = vat;
    a.folioDates = folioDates;
    return a;
}
} // namespace

// Qt Test runs a slot once for each row that its _data slot adds, and a slot without one a single
// time.
class SettingsRecordsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void invoiceAccountsRead_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<InvoiceAccounts>("read");
        QTest::newRow("empty: the starting numbers") << "" << InvoiceAccounts::starting();
        QTest::newRow("all nine fields")
            << "1020\t1100\t4100\t6090\t4110\t2200\t6.5\tVATon\tuseFolioDates"
            << accounts({"1020", "1100", "4100", "6090", "4110", "2200"}, "6.5", true, true);
        QTest::newRow("seven fields: both options off")
            << "102\t110\t410\t609\t411\t220\t8.25"
            << accounts({"102", "110", "410", "609", "411", "220"}, "8.25", false, false);
        // Fields two to five are empty and fall back to 110, 410, 609 and 411, while 103 and 230
        // replace their starting numbers.
        QTest::newRow("empty account fields keep their numbers")
            << "103\t\t\t\t\t230\t\tVAToff\tnoFolioDates"
            << accounts({"103", "110", "410", "609", "411", "230"}, "", false, false);
        // The word is compared whole but for its case: "vaton" turns VAT on, "FolioDates" without
        // its "use" leaves folio dates off.
        QTest::newRow("options in any letter case; other words are off")
            << "102\t110\t410\t609\t411\t220\t\tvaton\tFolioDates"
            << accounts({"102", "110", "410", "609", "411", "220"}, "", true, false);
    }
    void invoiceAccountsRead() {
        QFETCH(QString, record);
        QFETCH(InvoiceAccounts, read);
        QCOMPARE(InvoiceAccounts::read(record), read);
    }

    void invoiceAccountsRecord_data() {
        QTest::addColumn<InvoiceAccounts>("settings");
        QTest::addColumn<QString>("record");
        // Both options are written out even when off, so a written record has nine fields where a
        // read one may have seven.
        QTest::newRow("the starting settings")
            << InvoiceAccounts::starting() << "102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates";
        QTest::newRow("VAT and folio dates") << accounts({"1", "2", "3", "4", "5", "6"}, "7.0", true, true)
                                             << "1\t2\t3\t4\t5\t6\t7.0\tVATon\tuseFolioDates";
        // The tab and the line end each become one blank. A tab left in the rate would push
        // "VAToff" one field along, out of the place it is read from.
        QTest::newRow("separators inside a field become blanks")
            << accounts({"102", "110", "410", "609", "411", "220"}, "6.5\t%\n", false, false)
            << "102\t110\t410\t609\t411\t220\t6.5 % \tVAToff\tnoFolioDates";
    }
    void invoiceAccountsRecord() {
        QFETCH(InvoiceAccounts, settings);
        QFETCH(QString, record);
        QCOMPARE(settings.record(), record);
        // The round trip is checked on the text, not on the settings: a rate that had a tab in it
        // comes back with a blank and would not equal the value it was written from.
        QCOMPARE(InvoiceAccounts::read(record).record(), record);
        // What the settings dialog stores is what posting reads: one type, one record.
        QCOMPARE(InvoiceAccounts::fromSettings(record), InvoiceAccounts::read(record));
    }

    // Posting takes the record as it stands: an empty record sets no account up, where
    // the settings dialog starts from the starting numbers.
    void invoiceAccountsForPosting() {
        QCOMPARE(InvoiceAccounts::fromSettings(QString()), InvoiceAccounts{});
        QVERIFY(InvoiceAccounts::fromSettings(QString()).reserved().join(QString()).isEmpty());
        const InvoiceAccounts partial = InvoiceAccounts::fromSettings(QStringLiteral("103\t\t\t\t\t230"));
        QCOMPARE(partial.reserved(), (QStringList{"103", "", "", "", "", "230"}));
        // The same short record as above, read the other way: the four gaps are filled here and
        // stay empty there.
        QCOMPARE(InvoiceAccounts::read(QStringLiteral("103\t\t\t\t\t230")).reserved(),
                 (QStringList{"103", "110", "410", "609", "411", "230"}));
    }

    void taxRateEntries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<TaxRateEntry>("read");
        QTest::addColumn<QString>("written");
        QTest::newRow("name and rate") << "State-6.25" << TaxRateEntry{"State", "6.25"} << "State-6.25";
        // Writing puts the dash in even without a rate, so the text grows from "Exempt" to
        // "Exempt-".
        QTest::newRow("no dash: a name without a rate")
            << "Exempt" << TaxRateEntry{"Exempt", ""} << "Exempt-";
        QTest::newRow("blanks are kept") << " City -1.5 " << TaxRateEntry{" City ", "1.5 "} << " City -1.5 ";
        // What follows a second dash is lost, which is why a dash in a name has to be refused
        // before an entry is made of it.
        QTest::newRow("a third piece is dropped") << "A-B-3" << TaxRateEntry{"A", "B"} << "A-B";
    }
    void taxRateEntries() {
        QFETCH(QString, entry);
        QFETCH(TaxRateEntry, read);
        QFETCH(QString, written);
        QCOMPARE(TaxRateEntry::read(entry), read);
        QCOMPARE(read.text(), written);
    }

    void taxRateProblems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<TaxRateProblem>("problem");
        QTest::newRow("a rate") << "State"
                                << "6.5" << TaxRateProblem::None;
        QTest::newRow("zero") << "Exempt"
                              << "0" << TaxRateProblem::None;
        QTest::newRow("blanks around the number") << "City"
                                                  << " 1.5 " << TaxRateProblem::None;
        QTest::newRow("dash in the name") << "Tri-County"
                                          << "1" << TaxRateProblem::Separator;
        // The dash is reported ahead of the sign: -2 is a number, but the dash is also what parts
        // the name from the rate.
        QTest::newRow("negative rate") << "Refund"
                                       << "-2" << TaxRateProblem::Separator;
        QTest::newRow("tab in the name") << "A\tB"
                                         << "1" << TaxRateProblem::Separator;
        QTest::newRow("line end in the rate") << "A"
                                              << "1\n"
                                              << TaxRateProblem::Separator;
        // Parentheses mean a negative number too, but hold no separator, so this one comes out as
        // a problem of the rate.
        QTest::newRow("rate in parentheses") << "A"
                                             << "(2)" << TaxRateProblem::Rate;
        QTest::newRow("words") << "A"
                               << "six" << TaxRateProblem::Rate;
        QTest::newRow("a percent sign after it") << "A"
                                                 << "6%" << TaxRateProblem::Rate;
        // An entry may be read without a rate, but the check wants one: a rate of nothing is typed
        // as 0.
        QTest::newRow("empty rate") << "A"
                                    << "" << TaxRateProblem::Rate;
        QTest::newRow("blank rate") << "A"
                                    << "  " << TaxRateProblem::Rate;
        // Read as every typed number is.
        QTest::newRow("a dollar sign") << "A"
                                       << "$6.5" << TaxRateProblem::None;
        QTest::newRow("a dollar sign alone") << "A"
                                             << "$" << TaxRateProblem::Rate;
    }
    void taxRateProblems() {
        QFETCH(QString, name);
        QFETCH(QString, rate);
        QFETCH(TaxRateProblem, problem);
        QCOMPARE(taxRateProblem(name, rate), problem);
    }
};

// The moc include that follows is needed because a Q_OBJECT class declared in a .cpp has its
// meta-object code compiled with it.
KESTOL_TEST(SettingsRecordsTest)
#include "SettingsRecordsTest.moc"
