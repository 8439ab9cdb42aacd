#pragma once

#include "app/Window.h"

class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Sales Tax Rates": the modal window that keeps the book's list of named sales-tax rates
// (LedgerWindow::SalesTaxRates). The list is edited as a working copy; Close writes it
// back (marking the book changed when it differs), the close box drops the edits.
class SalesTaxes : public KDialog, public SingleInstance<SalesTaxes> {
    Q_OBJECT
  public:
    SalesTaxes();
    using SingleInstance<SalesTaxes>::instance;

    QPushButton* AddBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* NameRate = nullptr;
    QPushButton* PushButton1 = nullptr;
    ListBox* RatesList = nullptr;
    QLineEdit* TaxRate = nullptr;

    void AddBtn_Pressed();
    void ClearBtn_Pressed();
    void DeleteBtn_Pressed();
    // Serves the text changes of both NameRate and TaxRate.
    void NameRate_TextChanged();
    void NameRate_Opening();
    void PushButton1_Pressed();
    void RatesList_Opening();
    void RatesList_SelectionChanged();

  protected:
    // Escape does not close the window: only Close and the close box do.
    void reject() override {}
    // A name or rate typed and not yet added (or a selected row's texts changed and not yet
    // replaced) is asked about before Close or the close box drops it; agreed, the fields
    // are emptied. True keeps the window open.
    bool keepsTypedWork() override;

  private:
    // The columns share the list's width 60 to 40, each at least as wide as its widest
    // text; longer names widen the list and the window (up to a limit, past which the
    // list scrolls sideways). Runs whenever the rows change.
    void fitList();
    // Back to adding: no row selected, both fields empty, the three buttons off.
    void resetEntry();
    // The fields hold what Add (or Replace) has not put into the list yet.
    bool entryPending() const;
    // How much the form grew for the screen's text size to show whole.
    double m_scale = 1;
};
