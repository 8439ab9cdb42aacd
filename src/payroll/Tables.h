#pragma once

#include "app/Window.h"
#include "ui/dialogs/Confirmations.h"

class ListBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct TaxTables;

// "Tax Tables": the book's federal withholding tables (Book::Taxes, see
// book/TaxTables.h). It opens on what the book keeps, takes a tax-table text file with
// Import..., and writes the form back into the book with OK; Cancel and the close box
// write nothing.
class Tables : public KDialog, public SingleInstance<Tables> {
    Q_OBJECT
  public:
    Tables();
    using SingleInstance<Tables>::instance;

    QLineEdit* StdDeduction = nullptr;
    QLineEdit* Allowance = nullptr;
    QComboBox* PopupMenu1 = nullptr;
    QPushButton* PushButton1 = nullptr; // "Import..."
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* Canvas1 = nullptr;
    ListBox* FedTables = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText31 = nullptr;
    QLabel* StaticText32 = nullptr;
    QLabel* StaticText33 = nullptr;
    QLabel* TaxYear = nullptr;

    // The form filled from tables, and the form as tables.
    void fill(const TaxTables& t);
    TaxTables tables() const;

    // Fills the form from the book's tables.
    void Event_Opening();
    // Reads a tax-table file chosen by the user into the form and six fields of the
    // payroll preferences window; a file that fails its check changes nothing.
    void PushButton1_Pressed();
    void CancelButton_Pressed();
    void OKButton_Pressed();

  private:
    void buildForm();
    void fitColumns();
    void showEvent(QShowEvent* event) override;
    // Widens the dialog by up to `wanted` pixels for the list; returns how many it took.
    int widenBy(int wanted);
    // How much the form grew for the screen's text size: 1 at the size it was laid out
    // for; the standard deduction field's right edge, its own width and its caption's
    // place as the form was laid out, which a longer text widens to the left.
    double m_scale = 1;
    int m_deductionRight = 0;
    int m_deductionWidth = 0;
    int m_deductionCaptionX = 0;

  protected:
    // Escape and the close box ask before the changes typed into the dialog go.
    bool keepsTypedWork() override;

  private:
    TypedChanges m_changes;
};
