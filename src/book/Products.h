#pragma once

#include <QHash>
#include <QString>
#include <QVector>

class Book;

// The product statistics of the price list: derived from the item rows of the Sales,
// Retail ("Cash") and Purchases journals, and saved with the book (the PriceList table).
struct ProductRow {
    QString description, price, cost, sold, pchs, incAcct, purchAcct;
};

// An item description "name-quantity-price" split from the right, so that hyphens in
// the name stay in the name. False when it is no item (no price above zero).
bool productOf(const QString& description, QString* name, double* quantity, QString* price);

// The products of the journal rows, as registering each row one by one gives them.
class ProductTally {
  public:
    void add(const QString& description, const QString& account, const QString& journal);
    // An item already split from its description.
    void addItem(const QString& name, double quantity, const QString& price, const QString& account,
                 const QString& journal);
    // The rows with their quantities formatted.
    QVector<ProductRow> rows() const;

  private:
    QVector<ProductRow> m_rows;
    QVector<double> m_sold, m_pchs;
    QVector<bool> m_soldSeen, m_pchsSeen;
    QHash<QString, int> m_index;
};

ProductTally tallyProducts(const Book& book);
