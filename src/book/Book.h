#pragma once

#include "book/Journal.h"
#include "book/Money.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The open book: its journals, the payroll journal, the chart, the employees and every
// book property, with the operations every window shares. Windows are views over it;
// storage reads a file into it and writes it to a file.
class Book : public QObject {
    Q_OBJECT
  public:
    explicit Book(QObject* parent = nullptr);
    ~Book() override;

    // ------------------------------------------------------------ journals
    Journal* const Cash;
    Journal* const General;
    Journal* const Sales;
    Journal* const Retail;
    Journal* const Purchases;
    Journal* const Folios;
    // The payroll journal: one row of 26 cells per paycheck.
    ListModel* const PayJnl;
    // The six journals in the order Cash, General, Sales, Retail, Purchases, Folios.
    QList<Journal*> journals() const;
    // The journal of that name ("Cash", "Sales", ...); null for none.
    Journal* journal(const QString& name) const;

    // ------------------------------------------------------------ chart and employees
    // The chart of accounts: cells 0 account number, 1 title, 2 the taxable box (its
    // check state), 3 the budget.
    ListModel* const chart;
    // One row per employee, 17 cells in the order of the Employees table.
    ListModel* const employees;
    static constexpr int TaxSlots = 22;
    static constexpr int EmployeeCells = 17;
    static constexpr int PayrollCells = 26;
    // The payroll preferences, eleven tab-separated fields; empty until payroll is set up.
    QString PayPrefs;
    // Slot 0 the table header, slots 1 to 20 the bracket rows; slot 21 is not used.
    QStringList Taxes;

    // ------------------------------------------------------------ properties
    bool Changed = false;
    QString entityData;
    QString LogoFile;
    // The names the bank journal remembers: "name<TAB>account".
    QStringList descriptionArray;
    QString windowSettings;
    QString PayExpAccts;
    QString PayAccruals;
    QString InvoiceAccts;
    QString PurchaseAccts;
    QStringList SalesTaxRates;
    // The lists below keep a placeholder in element 0.
    QStringList JobList{QString()};
    QStringList unpaidbills{QString()};
    QStringList checkList{QString()};
    QStringList paycheckList{QString()};
    QStringList queryArray{QString()};
    QString checkLayout;
    QString paycheckLayout;

    // Empties the book for another one: every row, list and property; not changed.
    void clear();

    // ------------------------------------------------------------ changed flag
    // Marks the book changed (or saved) and says so once.
    void setChanged(bool changed = true);

  Q_SIGNALS:
    void changedFlag(bool changed);

  private:
    void clearProperties();
};

// Headings of the payroll journal's 26 cells.
QStringList payrollHeadings();
