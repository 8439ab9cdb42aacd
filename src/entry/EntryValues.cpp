/*
 * Checks typed figures, proposes the next reference of a journal code and totals an entry's items.
 * The two checks return false to stop their caller, while the rest only read list cells.
 */
#include "entry/EntryValues.h"

#include "book/Text.h"
#include "ui/FigureField.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QLineEdit>
#include <cmath>

namespace entry {

bool amountFits(QLineEdit* field, const QString& fieldName) {
    const std::optional<Money> amount = typedFigure(field, fieldName);
    // No value means the text was not read as a figure; a value that is not valid was read but is
    // out of range.
    if (!amount) return false;
    if (amount->isValid()) return true;
    field->setFocus();
    showNotice(QStringLiteral("The %1 is more than the book can hold.").arg(fieldName),
               QStringLiteral("Enter an amount of at most %1.").arg(largestAmountText()));
    return false;
}

bool quantityAccepted(QLineEdit* field) {
    const std::optional<Money> quantity = typedFigure(field, QStringLiteral("Quantity"), 4);
    if (!quantity) return false;
    // The text is tested as well as the value, so a blank field passes while a typed 0 does not.
    if (field->text().trimmed().isEmpty() || *quantity > Money()) return true;
    // A return is one way in every item dialog: a quantity above zero at a negative price.
    showNotice(QStringLiteral("The quantity must be a number greater than zero."),
               QStringLiteral("Enter an item taken back or credited at a negative price."));
    return false;
}

QString nextReference(const ListBox* journal, const QString& code) {
    for (int r = journal->rowCount() - 1; r >= 0; --r) {
        // The lowest matching row decides, not the highest number: references 7 and then 3 give 4.
        if (!textEq(journal->cell(r, 6), code)) continue;
        const double next = std::trunc(readNumber(journal->cell(r, 2)) + 1);
        // The upper bound keeps the cast within qint64, which ends near 9.22e18.
        if (next >= 1 && next < 9.2e18) return QString::number(qint64(next));
        return QStringLiteral("1");
    }
    return QStringLiteral("1");
}

Money itemBalance(const ListBox* items) {
    Money sum;
    for (int r = 0; r < items->rowCount(); ++r)
        sum += readAmount(items->cell(r, 2)) - readAmount(items->cell(r, 3));
    return sum;
}

QString balanceText(Money balance) {
    return formatMask(balance, u"#####0.00;(#####0.00)");
}

} // namespace entry
