#pragma once

#include "app/Window.h"
#include "book/CashReceipts.h"
#include "book/Money.h"
#include "documents/DocumentWindow.h"
#include "sales/ItemForm.h"

#include <optional>

class FigureFields;
class ListBox;
class QPainter;
class QPrinter;
struct FormOrigin;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMimeData;
class QLineEdit;
class QPushButton;
class UpDownArrows;

// The paid-out list's unshown cell: the title typed for the item's account, which a
// chart that lacks the account cannot give until the day is posted.
inline constexpr int kPaidOutTitle = 3;

// "Cash Sales / Received On Account": one form of cash sales and collections received
// on account, the cash paid out of the till, the deposit and the cash counted at the
// end. Its items are entered through the item dialog InvEntry.
class Receipts : public DocumentWindow, public SingleInstance<Receipts>, public ItemForm {
    Q_OBJECT
  public:
    Receipts();
    using SingleInstance<Receipts>::instance;

    // A blank form dated `today`. Unposted work in an open window is asked about
    // first; null when the user keeps it.
    static Receipts* blankOpening(const QDate& today);

    // ------------------------------------------------------------ controls
    // Besides those every document form has (DocumentHeader):
    QLabel* Available = nullptr;
    QPushButton* BevelButton4 = nullptr;
    QPushButton* BevelButton5 = nullptr;
    QPushButton* BevelButton6 = nullptr;
    QLineEdit* Deposit = nullptr;
    QPushButton* DoneButton = nullptr;
    QLineEdit* EndCash = nullptr;
    ListBox* Entry = nullptr;
    ListBox* PettyCash = nullptr;
    QLabel* PrevCash = nullptr;
    QLabel* Purchases = nullptr;
    QLabel* ShortOver = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* TaxableSales = nullptr;
    QLabel* TaxableSales1 = nullptr;
    QLabel* TotalReceipts = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;

    // ------------------------------------------------------------ properties
    Money PrevDeposit;
    Money PrevReceipts;
    Money PrevPurchases;
    // The cash on hand on the form's date, the re-opened entry's own rows left out.
    Money pettyCashBalance;
    // The cash the user counted; none until one is typed. A count of 0.00 is a count.
    std::optional<Money> endCashCount;
    // The short (over) posted with the entry being re-edited.
    Money prevShort;
    // The re-edited entry's deposit has been cleared with the bank.
    bool depositCleared = false;

    // ------------------------------------------------------------ methods
    // Enables Post and Print when the form has items, a date and a reference
    // (disables them otherwise) and marks the window changed.
    void checkForBlanks() override;
    void totalForm();
    // The cash on hand on the form's date into pettyCashBalance and PrevCash.
    void pettyCashCalc();
    // Ticks the Tx box of row `row` when its account is taxable in the chart.
    void isTaxable(int row);
    // The form as a value.
    CashReceipts value() const;

    // The posted entry of that date and reference opened for replacement; null when the
    // user keeps unposted work in an open window.
    static Receipts* openForReplace(const QString& date, const QString& ref);

    // Posts the form into the Retail and bank journals; false when nothing was posted.
    bool postEntry();
    // Removes the re-edited entry kept at opening; false when it was refused or not found.
    bool deleteEntry() override;
    // Prints the "Cash Sales & Collections Report"; false when nothing was printed.
    bool printForm();

    // ItemForm
    ListBox* itemList() override { return Entry; }
    void totalItems() override { totalForm(); }

    // ------------------------------------------------------------ handlers
    void AcctsButton_Pressed();
    void BevelButton1_Pressed() override;
    // The selected item in the item dialog, to be changed.
    void BevelButton5_Pressed();
    void Entry_DoublePressed();
    void DateField_TextChanged();
    void Entry_Opening();
    void Entry_SelectionChanged(int row);
    void PettyCash_Opening();
    void PettyCash_SelectionChanged(int row);
    void BevelButton2_Pressed();
    void BevelButton3_Pressed();
    void BevelButton4_Pressed();
    void BevelButton6_Pressed();
    void Entry_CellAction(int row);
    void Deposit_TextChanged();
    void Deposit_FocusLost();
    void EndCash_FocusLost();
    void PostButton_Pressed();
    void PrintButton_Pressed();

    // A product dropped from the price list: "fromPriceList", product, price, cost,
    // income account, inventory account; the item dialog opens for its amount.
    using DropEntryWindow::enterDropItem;
    void enterDropItem(const QString& payload) override;
    // A drop's data; false when it carries no payload of this program.
    bool dropData(const QMimeData* data);

  protected:
    // The cash receipts ask their questions in a dialog of their own (PayMessage).
    QuestionDialog& questions() const override;
    // The entry is deleted whole, its deposit with it.
    bool agreesToDelete() override;
    bool offersJobList() const override { return false; }

  private:
    void buildForm();
    void Event_Opening();
    // The deposit and the ending cash take figures: the totals are worked at every change.
    void watchFigures();
    // The totals worked from the lists, the deposit and the cash counted; `changed` the
    // field typed in.
    void workTotals(QLineEdit* changed);
    // The "Cash Sales & Collections Report" on the printer's pages.
    void drawReport(QPrinter& printer, QPainter& painter, const FormOrigin& origin) const;
    FigureFields* m_figures = nullptr;
    // EndCash holds what the user typed, not the expected figure the form proposes.
    bool m_endCashTyped = false;
};
