#pragma once

#include "app/Window.h"
#include "book/Book.h"

#include <QStringList>

class ListBox;

// The hidden employee store of the open book: the employee records, the payroll
// preferences and the federal tax tables. It is never shown. It belongs to the main
// window that holds the book and goes with it, so a closing pass over the other windows
// (before the save question, say) cannot take the employees away from the book.
class Personnel : public KWindow, public SingleInstance<Personnel> {
    Q_OBJECT
  public:
    Personnel();
    // The store of the book in the present main window; a store left by a main window
    // that has closed is never handed to the next book.
    static Personnel* instance();

    static constexpr int TaxSlots = Book::TaxSlots;
    static constexpr int EmployeeCells = Book::EmployeeCells;

  private:
    // The book whose employees the store shows (one of its own outside a main window).
    Book* m_book;

  public:
    // One row per employee, 17 cells in the order of the Employees table: a view over
    // the book's employees.
    ListBox* Data = nullptr;
    // The book's payroll preferences and federal tax tables (Book::PayPrefs, Taxes).
    QString& PayPrefs;
    QStringList& Taxes;

    // Empties the store for another book: every employee, the preferences and all 22
    // tax slots.
    void clearBook();

    bool cancelClosing(bool appQuitting) override;
};
