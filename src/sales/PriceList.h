#pragma once

#include "app/Window.h"

#include <QColor>
#include <QVector>

class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDownArrows;
struct ProductRow;

// The price list: the book's product statistics, one row per product and price sold or
// product and cost bought. A product is found by its first letters and dragged into an
// entry window; the Summary button runs the volume reports.
class PriceList : public KWindow, public SingleInstance<PriceList> {
    Q_OBJECT
  public:
    PriceList();
    using SingleInstance<PriceList>::instance;

    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* EditField1 = nullptr;
    ListBox* Prices = nullptr;
    QPushButton* BevelButton1 = nullptr;
    QRadioButton* byProduct = nullptr;
    QRadioButton* byAccount = nullptr;
    QRadioButton* byCustomerVendor = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;
    // The income and cost rows of the journals as the book was opened, per row: product,
    // price or cost, quantity and account. Hidden and disabled; filled when the window is
    // first shown, so opening a book does not pay for it.
    ListBox* Inventory = nullptr;

    // Fills the list with the statistics and shows the window.
    void load(const QVector<ProductRow>& rows);
    // 0 "by product", 1 "by account", 2 "by customer/vendor".
    int choice() const;

    void EditField1_SelectionChanged();
    // The "fromPriceList" payload of a row: product, price, cost, income and purchase
    // accounts, tab-joined.
    QString dragPayload(int row) const;
    void Prices_DragRow(int row);
    // Scrolls the first product that begins with the key's text to the top; the
    // selection stays.
    void Prices_KeyDown(const QString& key);
    void BevelButton1_Pressed();
    // The list's text two points larger or smaller, within the sizes the lists offer.
    void UpDownArrows1_UpPressed();
    void UpDownArrows1_DownPressed();
    // A row's background by the colour preferences: bands, or the colour of the class of
    // its purchase account, else its income account, else its product.
    QColor rowColour(int row) const;
    static QColor getColor(const QString& rgb);
    // The inventory volume by customer or vendor into the report window.
    void useCustomersVendors(const QString& period, bool yearToDate);

    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void applyTextSize();
    void setTextSize(int points);
    void fitColumns();
    void fillInventory();
    bool m_inventoryFilled = false;
    QVector<int> m_needs;
};
