#pragma once

#include "ui/ListBox.h"

using JournalRow = ListRow;

// A journal list: Cash (journal code "Bank"), General, Sales (14 cells), Retail
// (journal code "Cash"), Purchases and Folios. Its rows are the journal rows in memory.
class JnlBox : public ListBox {
    Q_OBJECT
  public:
    // Cell numbers of the journal row.
    enum Cell {
        Date = 0,
        Description,
        Ref,
        Acct,
        Debit,
        Credit,
        Jnl,
        Title,
        Seconds,
        Taxable,
        Memo,
    };

    explicit JnlBox(const QString& name, QWidget* parent = nullptr);

    bool isSales() const { return m_sales; }
    int cellCount() const { return m_sales ? 14 : 13; }
    // Street and City sit one cell later in Sales, after FolioDate.
    int streetCell() const { return m_sales ? 12 : 11; }
    int cityCell() const { return m_sales ? 13 : 12; }

    // Adds one row from a journal line (twelve tab-joined fields).
    void addEntry(const QString& line);

  private:
    bool m_sales;
};

// Headings of a journal list's cells.
QStringList journalHeadings(const QString& listName);
