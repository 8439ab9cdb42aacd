/*
 * Puts one caller-given string into the text cells of a whole book, while the numbers, dates and
 * account numbers around it stay well formed. Chart rows and journal lines are added first, then
 * payroll data through the Personnel instance, and last the window's own lists and settings. The
 * parts refer to each other by value, so account numbers, check numbers and the employee's name
 * must agree across them.
 */
#include "support/HostileBook.h"

#include "accounts/Chart.h"
#include "ledger/LedgerWindow.h"
#include "payroll/Personnel.h"
#include "support/BookRows.h"
#include "support/PayrollRows.h"
#include "support/WithholdingTables.h"
#include "ui/ListBox.h"

// Chart::instance() and Personnel::instance() are used without a null check, so both must exist
// before the call. The markup must hold no '|', tab or ';', because those separate the cells of
// the texts built here and one more would shift every later cell.
void fillWithMarkup(LedgerWindow* main, const QString& markup) {
    Book& book = main->book();
    const QString m = markup;
    ListBox* chart = Chart::instance()->AccountChart;
    // The number stays plain in the first cell so that journal rows can name the account; only the
    // title carries the markup. 401 alone is marked taxable.
    for (const auto& [number, taxable] : {std::pair{"101", false},
                                          {"110", false},
                                          {"201", false},
                                          {"210", false},
                                          {"211", false},
                                          {"220", false},
                                          {"401", true},
                                          {"501", false},
                                          {"601", false},
                                          {"602", false},
                                          {"701", false}})
        chart->addRow({QString::fromLatin1(number), QString::fromLatin1(number) + u' ' + m, QString(),
                       QStringLiteral("100")},
                      taxable);
    // date|description|ref|acct|debit|credit|jnl|title|taxable|memo|cell 11
    const QString t = u'|' + m + u'|';
    // The variable t closes the title with its own '|', so the '|' after it leaves the taxable
    // cell empty and the next text lands in the memo.
    putCells(book, QStringLiteral("Cash"),
             "3/1/2024|" + m + "|1001|601||1250.00|Bank" + t + '|' + m + '|' + m);
    putCells(book, QStringLiteral("Cash"), "3/2/2024|" + m + "|D1|401|900.00||Bank" + t + '|' + m + '|' + m);
    putCells(book, QStringLiteral("Sales"),
             "3/3/2024|Widget " + m + "-2-15.00|501|110|30.00||Sales" + t + "|" + m);
    // Here 30.00 follows t directly and so fills the taxable cell. The description ends in
    // quantity and price, 2 at 15.00, which gives the 30.00 credited here and debited in the row
    // before.
    putCells(book, QStringLiteral("Sales"),
             "3/3/2024|Widget " + m + "-2-15.00|501|401||30.00|Sales" + t + "30.00|" + m);
    putCells(book, QStringLiteral("General"), "3/4/2024|" + m + "|G1|602|12.00||General" + t + '|' + m);
    putCells(book, QStringLiteral("General"), "3/4/2024|" + m + "|G1|201||12.00|General" + t + '|' + m);
    putCells(book, QStringLiteral("Purchases"),
             "3/5/2024|Part " + m + "-10-7.50|P1|501|75.00||Purchases" + t + '|' + m);
    putCells(book, QStringLiteral("Purchases"),
             "3/5/2024|Part " + m + "-10-7.50|P1|201||75.00|Purchases" + t + '|' + m);
    putCells(book, QStringLiteral("Retail"),
             "3/6/2024|Gadget " + m + "-1-9.99|R1|401||9.99|Cash" + t + '|' + m);
    putCells(book, QStringLiteral("Folios"),
             "3/7/2024|Consulting " + m + "-3-80.00|F1|401||240.00|Folios" + t + '|' + m);

    // One string serves the payroll journal, the employee list and the paycheck list, so the name
    // matches in all three.
    const QString employee = QStringLiteral("Ann ") + m;
    book.PayJnl->appendRow(ListRow{payRow(QStringLiteral("3/15/2024"), employee, QStringLiteral("2001"),
                                          {{PayCell::Acct, QStringLiteral("101")},
                                           {PayCell::Gross, QStringLiteral("1250.00")},
                                           {PayCell::Net, QStringLiteral("1250.00")},
                                           {PayCell::PayEnd, QStringLiteral("3/14/2024")},
                                           {PayCell::Other1, m},
                                           {PayCell::Other2, m}}),
                                   false});
    Personnel* store = Personnel::instance();
    store->PayPrefs = withholdingtest::payPrefs();
    QStringList taxes = withholdingtest::tableT();
    taxes[0].replace(QStringLiteral("Table T"), m);
    // Slots 1 and 11 are replaced whole, so tableT() must give at least twelve entries; slot 0
    // keeps the text around its name.
    taxes[1] = taxes[11] = m;
    for (int i = 0; i < taxes.size() && i < store->Taxes.size(); ++i)
        store->Taxes[i] = taxes[i];
    store->Data->addRow({employee, m, m, "555-0100", "123-45-6789", "2", "S", "1/5/2020", "25.00", m,
                         "555-0199", "18", "10.00", "NO", "0.00", "0.00", "0.00"});

    main->PayExpAccts = QStringLiteral("701");
    main->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t216\t702\t213\t214\t217");
    // The two tabs together hold an empty seventh field, which keeps VAToff in the eighth.
    main->InvoiceAccts = QStringLiteral("101\t110\t402\t401\t501\t220\t\tVAToff\tnoFolioDates");
    main->PurchaseAccts = QStringLiteral("101\t201\t510\t601\t511\t220\t");
    main->entityData = QStringList{m, m, m, "555-0100", "info@acme.example", "acme.example"}.join(u'\t');
    main->SalesTaxRates = {m + QStringLiteral("-6.25")};
    // The first element stays empty because entries count from 1, as in the lists tablesOf() reads
    // with mid(1).
    main->JobList = {QString(), QStringLiteral("J1\t") + m};
    main->queryArray = {QString(), m + QStringLiteral("\tDescription")};
    main->unpaidbills = {QString(),
                         QStringList{"3/1/2024", m, "88.10", "601", m, "B-1", "3/31/2024"}.join(u'\t')};
    // Date and number repeat the first Cash row, 3/1/2024 and 1001; the paycheck below does the
    // same with the payroll row's 2001.
    main->checkList = {QString(), QStringLiteral("3/1/2024;1001;") + m};
    main->paycheckList = {QString(), QStringLiteral("3/15/2024;2001;") + employee};
    main->selectedYear = 2024;
}
