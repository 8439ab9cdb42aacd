#pragma once

#include "book/Money.h"
#include "documents/DocumentWindow.h"

#include <QColor>
#include <QString>
#include <optional>

class JnlBox;
class LogoView;
class QLineEdit;
struct TaxRateEntry;

// The window of a trade document (the invoice, the purchase and the folio): made out to a
// customer or from a supplier, with its mailing address, its job and its totals of
// discount, tax and payment, besides what every document window has.
class TradeDocumentWindow : public DocumentWindow, public TradeDocumentControls {
    Q_OBJECT
  public:
    using DocumentWindow::DocumentWindow;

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
    void Entry_SelectionChanged(int row);

    // Whether the discount percent, the discount amount and the amount paid are each
    // blank or one number; the first that is not is refused where it was typed.
    bool totalsFiguresAccepted();

  protected:
    // Leaving the discount percent, the discount amount or the amount paid: its figure
    // as typedFigure reads it, none when it is no number (refused, the text kept).
    std::optional<Money> leftTotalsFigure(QLineEdit* field);
    // The picture file `path`, which the window shows, becomes the company's logo.
    static void takeLogo(const QString& path);
    void paintPanels();
    // The journal the document posts into.
    virtual const JnlBox* journal() const = 0;
    // What the document is called in the questions ("invoice").
    virtual QString documentWord() const = 0;

    QuestionDialog& questions() const override;
    bool agreesToDelete() override;
};
