/*
 * Asks for a quantity and writes it, with the price of one unit, into an item description.
 * askQuantityInto checks the amount, shows the dialog modally, takes the text from its field and
 * passes it to priceByQuantity, which validates and formats without any window. The caller's
 * description is replaced only when that succeeds.
 */
#include "ui/dialogs/QtyEntry.h"

#include "app/Pictures.h"
#include "book/ItemDescription.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"

QtyEntry::QtyEntry() {
    setObjectName(QStringLiteral("QtyEntry"));
    form::frame(this, 250, 116, QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 14, 46, 46), LedgerPad());
    EditField1 = form::field(this, "EditField1", QRect(190, 27, 40, 22));
    PushButton1 = form::button(this, "PushButton1", QRect(131, 72, 69, 20), QStringLiteral("OK"));
    PushButton1->setDefault(true);
    PushButton2 = form::button(this, "PushButton2", QRect(50, 72, 69, 20), QStringLiteral("Cancel"));
    StaticText1 =
        form::label(this, "StaticText1", QRect(78, 29, 100, 20), QStringLiteral("Enter Quantity:"), false);
    setTabOrder(EditField1, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    EditField1->setFocus();
    connect(PushButton1, &QPushButton::clicked, this, &QtyEntry::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &QtyEntry::PushButton2_Pressed);
    setCancelButton(PushButton2);
}

void QtyEntry::PushButton1_Pressed() {
    // OK hides the dialog instead of closing it, so that askQuantityInto can still read EditField1
    // after ShowModal returns.
    hide();
}

void QtyEntry::PushButton2_Pressed() {
    close();
}

QuantityPricing priceByQuantity(const QString& description, const QString& amountText,
                                const QString& quantityText) {
    QuantityPricing r;
    const QString q = quantityText.trimmed();
    // Checked before the value is read, so that text which is no number gets a different message
    // from a number that is too small.
    if (!readsAsTypedAmount(q)) {
        r.error = notAnAmountText(QStringLiteral("Quantity"), q);
        return r;
    }
    // Refuses 0 as well as negative quantities, so the unit price below is never worked out for a
    // quantity of zero.
    if (readTypedAmount(q, 4) <= Money()) {
        r.error = QStringLiteral("The quantity must be a number greater than zero.");
        return r;
    }
    // The price is worked out from this formatted text, not from what was typed, so the two
    // numbers in the description agree with each other.
    const QString qty = formatMask(readTypedAmount(q, 4), Mask::ItemQuantity);
    // The price that gives the amount back at the quantity as written: "Widget-3-3.333"
    // for 10.00, which reads back as 10.00 where "3.33" would read as 9.99.
    r.ok = true;
    r.description = joinItemDescription(description, qty, itemPriceText(readTypedAmount(amountText), qty));
    return r;
}

bool askQuantityInto(QString& description, const QString& amountText) {
    // Text that is no amount has nothing to divide; leaving its field refuses it.
    if (!typedAmount(amountText)) return false;
    QtyEntry* d = QtyEntry::instance();
    // Empties the field, so an earlier quantity is not taken for this answer.
    d->EditField1->clear();
    d->ShowModal();
    // Looked up again because the dialog may be gone after the modal show; d is not used past this
    // point. A missing dialog counts as an empty answer.
    QtyEntry* open = QtyEntry::existing();
    const QString text = open ? open->EditField1->text() : QString();
    if (text.isEmpty()) return false;
    open->close();
    const QuantityPricing r = priceByQuantity(description, amountText, text);
    if (!r.ok) {
        showNotice(r.error, QStringLiteral("The description was left as it was."));
        return false;
    }
    description = r.description;
    return true;
}
