// The invoice window's printing: the Print button and File > Print.
#include "app/Pictures.h"
#include "book/Invoice.h"
#include "ledger/LedgerWindow.h"
#include "sales/invoice/Invoice.h"
#include "sales/invoice/InvoicePrintout.h"
#include "ui/FigureField.h"
#include "ui/Letterhead.h"
#include "ui/PrintStart.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>

// Figures that are not accepted end it before printDocument is reached. Editing is finished first
// because the pages are drawn from the controls' texts.
bool Invoice::printInvoice() {
    // What Post would refuse is not printed either.
    if (!totalsFiguresAccepted()) return false;
    finishEditing();
    return printDocument(this, QStringLiteral("invoice"),
                         [this](QPrinter& printer, QPainter& painter, const FormOrigin& origin) {
                             // The window is read here, when drawing starts, and the returned page
                             // count is not used.
                             printInvoicePages(printer, painter, printout(), origin.left, origin.top,
                                               origin.height);
                         });
}

InvoicePrintout Invoice::printout() const {
    LedgerWindow* main = LedgerWindow::instance();
    InvoicePrintout p;
    p.logo = letterhead::logoImage(main->LogoFile);
    p.company = letterhead::companyLines(main->entityData);
    p.customer = Customer->text();
    p.date = DateField->text();
    p.address = AddressField->toPlainText();
    // The posted address goes to the paper only; the window's address field stays empty.
    if (p.address.isEmpty() && !p.customer.isEmpty()) p.address = postedAddress(p.customer);
    p.reference = Reference->text();
    p.folioDates = InvoiceAccounts::fromSettings(main->InvoiceAccts).folioDates;
    // FolioDate is copied whatever the setting; folioDates decides whether it is drawn.
    for (int r = 0; r < Entry->rowCount(); ++r)
        p.rows.append({Entry->cell(r, InvoiceItemList::Qty), Entry->cell(r, InvoiceItemList::Description),
                       Entry->cell(r, InvoiceItemList::Price), Entry->cell(r, InvoiceItemList::Credit),
                       Entry->cell(r, InvoiceItemList::FolioDate)});
    p.totalSale = TotalSale->text();
    p.salesDiscount = SalesDiscount->text();
    p.discount = percentKept();
    // Net sale and sales tax are turned back into numbers for the amount due: "100.00" and "8.00"
    // print as 108.00.
    p.netSale = NetSale->text();
    p.taxableSale = TaxableSale->text();
    p.taxCaption = StaticText16->text();
    p.taxRate = Tax->text();
    p.salesTax = SalesTax->text();
    p.paid = totalsFields()->shown(Paid);
    p.balance = Balance->text();
    // first() needs a non-empty list. Without a picture the stamp stays null and none is drawn,
    // even at a balance of "0.00".
    if (const QIcon* stamp = PAIDStamp(); stamp && !stamp->availableSizes().isEmpty())
        p.paidStamp = stamp->pixmap(stamp->availableSizes().first()).toImage();
    return p;
}

void Invoice::PrintButton_Pressed(bool altDown) {
    // Copied before printing, so the line is on the clipboard even when the user cancels.
    if (altDown) QApplication::clipboard()->setText(invoiceReferenceLine());
    printInvoice();
}
