#pragma once

#include "app/Window.h"
#include "book/Money.h"
#include "documents/DocumentWindow.h"
#include "documents/DocumentWindows.h"

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <optional>

class FigureFields;
class JnlBox;
class LedgerWindow;
class LogoView;
class QAbstractItemView;
struct TaxRateEntry;

// The window of a trade document (the invoice, the purchase and the folio): made out to a
// customer or from a supplier, with its mailing address, its job and its totals of
// discount, tax and payment, besides what every document window has.
class TradeDocumentWindow : public DocumentWindow, public TradeDocumentControls {
    Q_OBJECT
  public:
    // What the document is called in the questions ("invoice") and the main window's
    // journal it posts into.
    struct Kind {
        QString word;
        JnlBox* LedgerWindow::*journal = nullptr;
    };
    explicit TradeDocumentWindow(Kind kind);

    // The logo of the invoice and the purchase; the folio shows its own in a well
    // (ImageWell1) that also takes a bare picture.
    LogoView* ImageViewer1 = nullptr;
    // The re-opened entry has rows the window cannot show: replacing it would lose them.
    bool partialEntry = false;

    static QColor getColor(const QString& rgb);

    // The document charges `tax`: its caption names that tax ("Sales Tax:" for one without a
    // name), so the caption never names a rate other than the one charged.
    void showTax(const TaxRateEntry& tax);

    void Customer_TextChanged();
    // A picture file dropped on the logo becomes the company's logo; any other file
    // changes nothing.
    void ImageViewer1_DropObject(const QString& path);
    // The Mail box: checked, the address field opens on the address last posted for the
    // customer in the document's journal; unchecked, it empties and closes.
    virtual void CheckBox1_ValueChanged();
    virtual void JobBtn_Pressed();
    // Accts: the invoice accounts the invoice and the folio post to, in front; the
    // purchase shows its own.
    virtual void AcctsButton_Pressed();
    // Prices: the price list, as the main window's Ledger > Prices opens it.
    void Prices_Pressed();
    void Entry_SelectionChanged(int row);
    // Edit and a double click open the selected item in the item dialog, to be changed.
    void BevelButton3_Pressed();
    void Entry_DoublePressed();
    // Asks, then takes the selected item off the list; the totals and the blanks check
    // follow.
    void BevelButton2_Pressed();

    // Left, the discount percent, the discount amount and the amount paid show the number
    // each holds as it is kept.
    void Discount_FocusLost();
    void SalesDiscount_FocusLost();
    virtual void Paid_FocusLost();

    // Whether the discount percent, the discount amount and the amount paid are each
    // blank or one number; the first that is not is refused where it was typed.
    bool totalsFiguresAccepted();
    // The figure fields of the totals: the discount percent, the discount amount and the
    // amount paid.
    FigureFields* totalsFields() const { return m_totals; }

  protected:
    // The form's panels are painted under its controls, and the blanks are checked again
    // when the job reference is left.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The totals are worked again at every change of the discount percent, the discount
    // amount or the amount paid (when the form takes one); built once the form is.
    void watchTotals(bool takesPaid);
    // The totals worked from the items and the fields (totalInvoice, totalPurchase).
    virtual void workTotals() = 0;
    // The percent the discount amount typed gives, into Discount.
    virtual void discountFromAmount(Money amount) = 0;
    // The discount percent as the totals work it: the plain number typed, exactly; empty
    // when blank or no number (the totals it feeds are then shown empty).
    QString percentWorked() const;
    // The discount percent as the document keeps it: a plain number as written, so an
    // unchanged Replace writes what was posted; anything else the number its field shows
    // once left.
    QString percentKept() const;
    // The amount paid as kept; 0 while it is blank or no number.
    Money paidWorked() const;
    // The discount the totals worked, into SalesDiscount: not while that is being typed in,
    // nor over text there that is no number, unless the percent it follows has just
    // changed.
    void showDiscountAmount(const QString& amount);

    // The picture file `path`, which the window shows, becomes the company's logo.
    static void takeLogo(const QString& path);
    void paintPanels();
    // The row selected in the item list; -1 when none is.
    int selectedItem() const;
    // The item dialog takes list row `row`, to change it there.
    virtual void editItem(int row) = 0;
    // List row `row` leaves the item list.
    virtual void removeItem(int row) = 0;

    // The journal the document posts into.
    const JnlBox* journal() const;
    // What the document is called in the questions ("invoice").
    QString documentWord() const { return m_kind.word; }
    // The form's item list, whose selection Edit and Remove act on: set as the form is
    // built.
    QAbstractItemView* m_itemList = nullptr;

    QuestionDialog& questions() const override;
    bool agreesToDelete() override;

  private:
    Kind m_kind;
    FigureFields* m_totals = nullptr;
    // The field whose change the totals are being worked for.
    QLineEdit* m_changed = nullptr;
};

// The window of trade documents of class W: one open at a time (SingleInstance), opened
// blank as every trade document is.
template <class W> class TradeDocument : public TradeDocumentWindow, public SingleInstance<W> {
  public:
    using TradeDocumentWindow::TradeDocumentWindow;
    using SingleInstance<W>::instance;

    // A new document dated `today`, from an empty form, in front. Unposted work in an open
    // window is asked about first; null when the user keeps it.
    static W* blankOpening(const QDate& today) { return documents::openBlank<W>(today); }
};
