#pragma once

#include "app/Window.h"
#include "book/PurchaseOrder.h"
#include "documents/DocumentItemList.h"
#include "documents/TradeDocumentWindow.h"
#include "entry/DropEntryWindow.h"
#include "purchases/PurchaseOrderPrint.h"
#include "ui/ItemListBox.h"
#include "ui/LogoView.h"

#include <QColor>
#include <QDate>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// The purchase window's item list: Qty, Description, Price, Debit, Acct, Title, Tx (a
// check box) and the line's job reference, kept under the heading "FolioDate" and never
// shown. Rows are painted by the colour preferences, dragged out with the
// "fromPurchase" payload and reordered by dragging inside the list.
class PurchaseItemList : public DocumentItemList {
    Q_OBJECT
  public:
    enum Cell { Qty = 0, Description, Price, Debit, Acct, Title, Tx, Job };

    explicit PurchaseItemList(QWidget* parent = nullptr);
    // The widths of columns 0-6 as shares of the list's width.
    void applyColumnShares();
    void fitColumns() override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void scheduleColumnShares();
    bool m_sharesPending = false;
};

// "Purchase": one supplier bill or purchase order, composed line by line, then posted
// into the Purchases journal or printed as a purchase order. A posted purchase reopened
// here (replace mode) keeps its identity (postDate, PostRef and the journal code
// "Purchases"); Replace and Delete act on that identity whatever the fields say.
class Purchase : public TradeDocument<Purchase> {
    Q_OBJECT
  public:
    Purchase();
    // ------------------------------------------------------------ openings
    // Besides the blank one every trade document has (TradeDocument::blankOpening):
    // The posted purchase of `date` and `reference` in replace mode; null when the user
    // keeps unposted work or no row of the Purchases journal carries that identity.
    static Purchase* openForReplace(const QString& date, const QString& reference);

    // ------------------------------------------------------------ controls
    // Besides those every trade document form has (DocumentHeader, TradeDocumentControls):
    PurchaseItemList* Entry = nullptr;

    // ------------------------------------------------------------ properties
    QString lastJobRef;

    // ------------------------------------------------------------ methods
    // Ticks the Tx box of the last line when the chart marks its account taxable.
    void isTaxable();
    // The totals worked again from the lines and the totals fields.
    void totalPurchase();
    // Post and Print are enabled only for lines with a date, reference and supplier.
    void checkForBlanks() override;
    // Removes the rows of the kept identity from the Purchases journal; says so and
    // changes nothing when there are none. Returns whether rows were removed.
    bool deleteEntry() override;
    using DropEntryWindow::enterDropItem;
    void enterDropItem(const QString& payload) override;
    // Prints the purchase order; false when the user cancelled or nothing printed.
    bool printOrder();
    // What the printed purchase order shows: the window as it stands.
    OrderPrintout printout() const;
    // The purchase as composed, read from the fields and the lines.
    PurchaseOrder order() const;
    // The "fromPurchase" payload of a line.
    QString dragPayload(int row) const;

    // ------------------------------------------------------------ handlers
    void AcctsButton_Pressed() override;
    void BevelButton1_Pressed() override;
    void Entry_CellAction(int row, int column);
    bool Entry_DragRow(int row);
    void Entry_Opening();
    void PostButton_Pressed();
    void PrintButton_Pressed();
    void SalesTaxBtn_Opening();
    void SalesTaxBtn_Pressed(int choice);

  protected:
    void workTotals() override;
    void discountFromAmount(Money amount) override;
    void editItem(int row) override;
    void removeItem(int row) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildForm();
    void Event_Opening();
    void resetForm();
    void fill(const PurchaseOrder& order);
    bool datePostable();
    // The account the tax row posts to: the sales settings' tax account, else the one
    // the purchase settings keep.
    static QString taxAccount();
    QMenu* m_taxMenu = nullptr;
};

// The Purchases journal rows of one purchase's identity: the date (read as a date),
// the reference and the journal code "Purchases".
bool isPurchaseRow(const ListBox* journal, int row, const QDate& date, const QString& reference);

// Fills the main window's slots for the purchase windows: the settings, the blank
// purchase, the name dropped on the Purchases journal and the re-editing of a
// purchase.
void installPurchaseWindows();
