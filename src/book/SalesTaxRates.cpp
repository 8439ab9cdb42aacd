/*
 * Checks, reads and offers sales tax rates kept as "name-rate" texts. The dash is the only
 * divider, so taxRateProblem refuses it in either part, and the readers can then split an entry by
 * position.
 */
#include "book/SalesTaxRates.h"

#include "book/Money.h"
#include "book/Text.h"

namespace {
bool hasSeparator(const QString& text) {
    for (const QChar c : text)
        if (c == u'-' || c == u'\t' || c == u'\r' || c == u'\n') return true;
    return false;
}
} // namespace

TaxRateEntry TaxRateEntry::read(const QString& entry) {
    // A further dash would shift the parts: "A-B-5" reads as name "A" and rate "B".
    return TaxRateEntry{field(entry, 1, u"-"), field(entry, 2, u"-")};
}

TaxRateProblem taxRateProblem(const QString& name, const QString& rate) {
    // Tested first, so a rate typed as "-5" is reported as Separator, not Rate.
    if (hasSeparator(name) || hasSeparator(rate)) return TaxRateProblem::Separator;
    const std::optional<QString> plain = plainAmountText(rate);
    if (!plain || plain->trimmed().isEmpty() || readNumber(*plain) < 0) return TaxRateProblem::Rate;
    return TaxRateProblem::None;
}

TaxRateEntry startingTaxRate(const QString& defaultRate, const QStringList& rates) {
    if (!defaultRate.isEmpty()) {
        for (const QString& entry : rates) {
            const TaxRateEntry e = TaxRateEntry::read(entry);
            // Compared as amounts, so a different spelling of the same rate still finds its name;
            // the result keeps the default's own text.
            if (!e.rate.isEmpty() && readTypedAmount(e.rate, 4) == readTypedAmount(defaultRate, 4))
                return {e.name, defaultRate};
        }
        return {QString(), defaultRate};
    }
    for (const QString& entry : rates)
        if (!entry.isEmpty()) return TaxRateEntry::read(entry);
    return {};
}

QStringList taxRateChoices(const QString& defaultRate, const QStringList& rates) {
    QStringList choices;
    for (const QString& entry : rates)
        if (!entry.isEmpty()) choices.append(entry);
    // The default is offered only when no entry is filled in.
    if (choices.isEmpty() && !defaultRate.isEmpty())
        choices.append(QStringLiteral("Sales Tax-") + defaultRate);
    return choices;
}

QString taxNameOf(const QString& caption) {
    QString name = caption.trimmed();
    // Takes off one colon, then trims again: "State Tax :" becomes "State Tax".
    if (name.endsWith(u':')) name.chop(1);
    return name.trimmed();
}
