#pragma once

#include "app/Window.h"
#include "book/Invoice.h"
#include "documents/DocumentItemList.h"
#include "documents/TradeDocumentWindow.h"
#include "entry/DropEntryWindow.h"
#include "sales/ItemForm.h"
#include "sales/invoice/InvoicePrintout.h"
#include "ui/ItemListBox.h"
#include "ui/LogoView.h"

#include <QColor>
#include <QLabel>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QProgressBar;
class UpDownArrows;

// The item list of the invoice: Qty, Description, Price, Credit, Acct, Title, Tx and
// the hidden FolioDate. Rows may be dragged into another order.
class InvoiceItemList : public DocumentItemList {
    Q_OBJECT
  public:
    enum Column { Qty = 0, Description, Price, Credit, Acct, Title, Tx, FolioDate };
    explicit InvoiceItemList(QWidget* parent = nullptr);

    // Column widths: shares of the list's width, each at least what its heading and,
    // for the amounts, account and title, its widest cell need; the description gives
    // up what the others take.
    void fitColumns() override;
};

// "Invoice": composes one credit sale, totals it, prints it and posts it into the Sales
// journal; re-opened from the journal it replaces or deletes the posted invoice. A
// posted invoice is known by its date, reference and the journal code "Sales"; in
// replace mode the window keeps those of the invoice it was opened on (postDate,
// PostRef) and acts on them whatever the fields say.
class Invoice : public TradeDocument<Invoice>, public DocumentTimer, public ItemForm {
    Q_OBJECT
  public:
    Invoice();
    // ------------------------------------------------------------ openings
    // Besides the blank one every trade document has (TradeDocument::blankOpening):
    // The posted invoice of `date` and `reference` for replacement; null when the user
    // keeps unposted work.
    static Invoice* openForReplace(const QString& date, const QString& reference);

    // ------------------------------------------------------------ controls
    // Besides those every trade document form has (DocumentHeader, TradeDocumentControls):
    InvoiceItemList* Entry = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;
    QMenu* SalesTaxMenu = nullptr;

    // ------------------------------------------------------------ properties

    // ------------------------------------------------------------ methods
    // The totals worked again from the items and the totals fields.
    void totalInvoice();
    // Enables Post and Print when the invoice has items, a date, a reference and a
    // customer (disables them otherwise) and marks the window changed.
    void checkForBlanks() override;
    // Prints the invoice; false when the user cancelled or nothing was printed.
    bool printInvoice();
    // What the printed invoice shows: the window as it stands.
    InvoicePrintout printout() const;
    // Posts the invoice into the Sales journal; false when nothing was posted.
    bool postInvoice();
    void isTaxable();
    using DropEntryWindow::enterDropItem;
    void enterDropItem(const QString& payload) override;
    // Removes the rows of the kept invoice; says so and changes nothing when there are
    // none. Returns whether rows were removed.
    bool deleteEntry() override;

    // The invoice the window shows, and the window filled from one.
    SalesInvoice value() const;
    void fill(const SalesInvoice& invoice);
    // The items of the list.
    QVector<InvoiceItem> items() const;
    // The customer's last posted mailing address in the Sales journal; empty when the
    // customer has none.
    QString postedAddress(const QString& customer) const;

    // ItemForm
    ListBox* itemList() override { return Entry; }
    void totalItems() override { totalInvoice(); }

    // ------------------------------------------------------------ handlers
    void Event_Opening();
    void BevelButton1_Pressed() override;
    void Entry_CellAction(int row, int column);
    void Entry_Opening();
    void PostButton_Pressed();
    // `altDown`: the Alt (or Ctrl) key is held, which copies the reference line first.
    void PrintButton_Pressed(bool altDown = false);
    void SalesTaxBtn_Opening();
    void SalesTaxBtn_MenuSelected(const QString& entry);
    void TimerButton_Pressed();
    // The line the Print button with Alt puts on the clipboard.
    QString invoiceReferenceLine() const;

  protected:
    void workTotals() override;
    void discountFromAmount(Money amount) override;
    void editItem(int row) override;
    void removeItem(int row) override;

  private:
    // Declined: the user kept the journal's invoice; Refused: the invoice cannot be
    // posted as it stands (it was said why).
    enum class PostOutcome { Posted, Declined, Refused };
    PostOutcome post();
    void buildForm();
    // The rows of the Sales journal with this identity.
    bool hasEntry(const QString& date, const QString& ref) const;
    // Removes them; returns where the first one stood, -1 when there was none.
    int removeEntry(const QString& date, const QString& ref);
};
