#pragma once

#include "app/Window.h"
#include "book/Money.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a quantity; the caller reads EditField1 after the modal show.
class QtyEntry : public KDialog, public SingleInstance<QtyEntry> {
    Q_OBJECT
  public:
    QtyEntry();
    using SingleInstance<QtyEntry>::instance;

    QLabel* Canvas1 = nullptr;
    QLineEdit* EditField1 = nullptr;
    QPushButton* PushButton1 = nullptr; // OK
    QPushButton* PushButton2 = nullptr; // Cancel
    QLabel* StaticText1 = nullptr;

    void PushButton1_Pressed();
    void PushButton2_Pressed();
};

// What a quantity does to an item description: "Widget" with 25.00 for 4 becomes
// "Widget-4-6.25". A quantity that is not a number above zero is refused.
struct QuantityPricing {
    bool ok = false;
    QString description;
    QString error;
};
QuantityPricing priceByQuantity(const QString& description, const QString& amountText,
                                const QString& quantityText);

// Asks with QtyEntry and applies the quantity to `description`; an empty answer leaves it
// alone, a refused quantity says why. Returns whether the description changed.
bool askQuantityInto(QString& description, const QString& amountText);
