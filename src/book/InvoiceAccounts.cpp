/*
 * Converts the sales account settings between one tab-separated record and a struct.
 * fromSettings() reads the fields by position, record() writes them in the same order, and read()
 * lays the stored accounts over those of starting(). The loops reach the six accounts through
 * account(i), so its index order fixes the record's layout. chartAccountForRole() stands apart and
 * searches the chart by title.
 */
#include "book/InvoiceAccounts.h"

#include "book/Journal.h"
#include "book/Text.h"

namespace {
QString oneField(QString text) {
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return text;
}
} // namespace

InvoiceAccounts InvoiceAccounts::fromSettings(const QString& record) {
    InvoiceAccounts a;
    if (record.isEmpty()) return a;
    // field() counts from 1 and account() from 0, so account(5) comes from field 6 and the tax
    // rate follows at 7.
    for (int i = 0; i < AccountCount; ++i)
        a.account(i) = field(record, i + 1);
    a.taxRate = field(record, 7);
    a.vat = textEq(field(record, 8), u"VATon");
    a.folioDates = textEq(field(record, 9), u"useFolioDates");
    a.invoicesBefore = field(record, 10);
    a.receiptsBefore = field(record, 11);
    return a;
}

InvoiceAccounts InvoiceAccounts::starting() {
    InvoiceAccounts a;
    a.cash = QStringLiteral("102");
    a.receivables = QStringLiteral("110");
    a.discounts = QStringLiteral("410");
    a.shortOver = QStringLiteral("609");
    a.refunds = QStringLiteral("411");
    a.taxPayable = QStringLiteral("220");
    return a;
}

InvoiceAccounts InvoiceAccounts::read(const QString& record) {
    const InvoiceAccounts stored = fromSettings(record);
    InvoiceAccounts a = starting();
    // Only a filled field replaces its starting number: a record with a blank third field still
    // yields "410" for discounts.
    for (int i = 0; i < AccountCount; ++i)
        if (!stored.account(i).isEmpty()) a.account(i) = stored.account(i);
    a.taxRate = stored.taxRate;
    a.vat = stored.vat;
    a.folioDates = stored.folioDates;
    a.invoicesBefore = stored.invoicesBefore;
    a.receiptsBefore = stored.receiptsBefore;
    return a;
}

QString InvoiceAccounts::record() const {
    QStringList fields;
    for (int i = 0; i < AccountCount; ++i)
        fields.append(oneField(account(i)));
    fields.append(oneField(taxRate));
    fields.append(vat ? QStringLiteral("VATon") : QStringLiteral("VAToff"));
    fields.append(folioDates ? QStringLiteral("useFolioDates") : QStringLiteral("noFolioDates"));
    // A book never closed keeps the nine fields it always had.
    if (!invoicesBefore.isEmpty() || !receiptsBefore.isEmpty())
        fields << oneField(invoicesBefore) << oneField(receiptsBefore);
    return fields.join(u'\t');
}

QString& InvoiceAccounts::account(int i) {
    // as_const picks the const overload; without it this method would call itself without end. The
    // cast only takes back the const added here.
    return const_cast<QString&>(std::as_const(*this).account(i));
}

const QString& InvoiceAccounts::account(int i) const {
    switch (i) {
    case 0:
        return cash;
    case 1:
        return receivables;
    case 2:
        return discounts;
    case 3:
        return shortOver;
    case 4:
        return refunds;
    default:
        return taxPayable;
    }
}

QStringList InvoiceAccounts::roleTitles() {
    return {"Cash on Hand", "Accounts Receivable", "Sales Discounts",
            "Short (Over)", "Sales Refunds",       "Sales Tax Payable"};
}

QString chartAccountForRole(const ListModel& chart, const QString& roleTitle) {
    for (int r = 0; r < chart.rowCount(); ++r) {
        const QString title = chart.cell(r, 1);
        const QString number = chart.cell(r, 0);
        // A matching title without a number is passed over and the search goes on; the title
        // returned keeps the chart's own spelling.
        if (!number.isEmpty() && textEq(title, roleTitle)) return number + u'\t' + title;
    }
    return {};
}
