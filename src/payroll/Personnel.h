#pragma once

#include "app/Window.h"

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

    static constexpr int TaxSlots = 22;
    static constexpr int EmployeeCells = 17;

    // One row per employee, 17 cells in the order of the Employees table.
    ListBox* Data = nullptr;
    // The payroll preferences, eleven tab-separated fields; empty until payroll is set up.
    QString PayPrefs;
    // Slot 0 the table header, slots 1 to 20 the bracket rows; slot 21 is not used.
    QStringList Taxes;

    // Empties the store for another book: every employee, the preferences and all 22
    // tax slots.
    void clearBook();

    bool cancelClosing(bool appQuitting) override;
};
