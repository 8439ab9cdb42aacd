#pragma once

#include <QString>
#include <QStringList>

// One tax choice of the book's list of sales-tax rates (LedgerWindow::SalesTaxRates): a
// name or code and a rate in percent, stored as name + "-" + rate. The first entry is the
// default tax of a new document when the list holds two or more.
struct TaxRateEntry {
    QString name;
    QString rate; // "6.5" means 6.5 %; empty for no tax

    // The name is the text before the first "-", the rate the text up to the next one.
    static TaxRateEntry read(const QString& entry);
    QString text() const { return name + u'-' + rate; }

    bool operator==(const TaxRateEntry&) const = default;
};

// The tax's name as its posted row and its printout write it: the document's caption
// without the colon a choice from the tax menu gives it, so every rate is written in one
// form ("Maine Sales Tax-5.5", "Meals Tax @ 8%:").
QString taxNameOf(const QString& caption);

// Why a name and rate cannot be stored as an entry.
enum class TaxRateProblem {
    None,
    // "-" separates the name from the rate; a tab or line end would break the stored row.
    Separator,
    // The rate is not a number of at least 0.
    Rate,
};
// The rate is read as every typed number is ("$", grouping commas, "(1)"); the list
// keeps it as keptAmountText gives it, so the documents' tax reads what was typed.
TaxRateProblem taxRateProblem(const QString& name, const QString& rate);

// The tax a new sales document (an invoice, a folio) starts with: the default rate of
// the invoice settings (`defaultRate`), named after the entry of the list that has that
// rate ("Sales Tax" when none does); without a default rate, the first entry of the list;
// neither: no tax (an empty rate).
TaxRateEntry startingTaxRate(const QString& defaultRate, const QStringList& rates);

// The choices a sales document's Sales Tax Rates menu offers: the book's list, empty
// entries left out; without a list, the settings' default rate, so the menu is never
// empty while the settings name a rate.
QStringList taxRateChoices(const QString& defaultRate, const QStringList& rates);
