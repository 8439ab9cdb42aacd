#pragma once

#include <array>
#include <span>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

#include "book/RowMemory.h"

class Book;

// The product statistics of the price list: derived from the item rows of the Sales,
// Retail ("Cash") and Purchases journals, held with the book and written by the save
// (the PriceList table). A sales record is one product at one price, a purchase record
// one product at one cost; one record is never both.
struct ProductRow {
    QString description, price, cost, sold, pchs, incAcct, purchAcct;
    bool operator==(const ProductRow&) const = default;
};

// The product statistics, counted and uncounted one journal row at a time.
class ProductTally {
  public:
    // Counts one row: "Sales" and "Cash" add to the quantity sold at its price,
    // "Purchases" to the quantity bought at its cost; other journals and rows without
    // an item are passed over. A new product, price or cost gets a record with the
    // row's account. True when the row was counted.
    bool add(const QString& description, const QString& account, const QString& journal);
    // Counts the rows as add counts each, in their order, handing the event loop a turn
    // as often as one per row would.
    void addRows(std::span<const TypedRow> rows);
    // Takes one removed row off again. A record that is not there is not made; a count
    // may go below zero and the record stays. True when a record was changed.
    bool remove(const QString& description, const QString& journal);
    void clear();
    bool isEmpty() const { return m_records.empty(); }
    // The records ordered by product, price and cost (plain text order, an absent price
    // or cost first), quantities in the count form.
    QVector<ProductRow> rows() const;

  private:
    // A record keeps its look-up key ("S" or "P", the product, a tab, the price or cost)
    // as its only text of its own: a rebuild makes tens of thousands of them.
    struct Record {
        QString key;
        qsizetype nameSize = 0;
        QString account;
        double count = 0;
        bool sale() const { return key.front() == u'S'; }
        QStringView name() const { return QStringView(key).sliced(1, nameSize); }
        QStringView price() const { return QStringView(key).sliced(nameSize + 2); }
    };
    // The key's hash, from its parts as they lie in the description: a rebuild looks up
    // every item row of the book, and only a new record's key is made.
    static std::size_t keyHash(bool sale, QStringView name, QStringView price);
    // The record of the key with that hash, or -1 (m_probe then holds where it goes).
    int find(bool sale, QStringView name, QStringView price, std::size_t hash) const;
    // Asks memory for the slot a look-up of that hash begins at, and for the record and
    // key text of the first slot on from it that holds that hash: what a look-up reads.
    void askSlot(std::size_t hash) const;
    void askRecord(std::size_t hash) const;
    std::vector<Record> m_records;
    // The records by key: open addressing on the key's hash, which is compared before
    // any text (a rebuild looks up every item row of the book, and most keys of a book
    // share their first letters). A slot keeps the low half of the hash, and where the
    // record's key text lies, only to ask memory for it with the record (the records'
    // keys share their text with any copy of the tally, and are never changed).
    struct Slot {
        quint32 hash = 0;
        int record = -1;
        const QChar* key = nullptr;
    };
    std::vector<Slot> m_slots;
    // The hash of the last look-up's key and the empty slot it ended at, where a new
    // record for that key goes.
    mutable size_t m_hash = 0;
    mutable std::size_t m_probe = 0;
    void index(int record);
    // The record of the key with that hash, made with `account` when there is none.
    int recordFor(bool sale, QStringView name, QStringView price, std::size_t hash, const QString& account);
};

// A stored count: hundredths, at least one decimal ("3.0", "2.25", "-1.5").
QString countText(double count);

// Counts every row of the Sales, Purchases and Retail journals afresh.
ProductTally tallyProducts(const Book& book);
// Counts the rows given for those three journals, in that order (the rows a save holds).
using ItemRows = std::array<std::span<const TypedRow>, 3>;
ProductTally tallyProducts(const ItemRows& rows);

// The price list's record of income and cost rows: for every row of every journal, in
// journal order, whose description carries a price and whose account is an income
// ("4...") or a cost ("5...") account, one row of the price list's seven cells: product,
// price, -, sold, -, income account, - for income; product, -, cost, -, bought, -, cost
// account for cost. The quantity and price stay as written.
QVector<QStringList> inventoryRows(const Book& book);
