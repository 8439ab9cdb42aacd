// The invoice window's printing: the Print button and File > Print.
#include "app/App.h"
#include "app/Pictures.h"
#include "app/Platform.h"
#include "book/Invoice.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "sales/invoice/Invoice.h"
#include "sales/invoice/InvoicePrintout.h"
#include "ui/PrintStart.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>

namespace {
// A logo path kept in the book is opened only as a regular picture file.
QImage logoImage(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    return QImageReader(path).read();
}
} // namespace

bool Invoice::printInvoice() {
    // Fields being edited finish first (their focus-lost normalising runs).
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    const FormOrigin origin = formOrigin(printer);
    if (!Platform::printDialog(printer, this)) return false;

    LedgerWindow* main = LedgerWindow::instance();
    InvoicePrintout p;
    p.logo = logoImage(main->LogoFile);
    for (int i = 1; i <= 5; ++i)
        p.company.append(field(main->entityData, i));
    p.customer = Customer->text();
    p.date = DateField->text();
    p.address = AddressField->toPlainText();
    if (p.address.isEmpty() && !p.customer.isEmpty()) p.address = postedAddress(p.customer);
    p.reference = Reference->text();
    p.folioDates = InvoiceAccounts::fromSettings(main->InvoiceAccts).folioDates;
    for (int r = 0; r < Entry->rowCount(); ++r)
        p.rows.append({Entry->cell(r, InvoiceItemList::Qty), Entry->cell(r, InvoiceItemList::Description),
                       Entry->cell(r, InvoiceItemList::Price), Entry->cell(r, InvoiceItemList::Credit),
                       Entry->cell(r, InvoiceItemList::FolioDate)});
    p.totalSale = TotalSale->text();
    p.salesDiscount = SalesDiscount->text();
    p.discount = Discount->text();
    p.netSale = NetSale->text();
    p.taxableSale = TaxableSale->text();
    p.taxCaption = StaticText16->text();
    p.taxRate = Tax->text();
    p.salesTax = SalesTax->text();
    p.paid = Paid->text();
    p.balance = Balance->text();
    if (const QIcon* stamp = PAIDStamp(); stamp && !stamp->availableSizes().isEmpty())
        p.paidStamp = stamp->pixmap(stamp->availableSizes().first()).toImage();

    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("invoice"))) return false;
    printInvoicePages(printer, painter, p, origin.left, origin.top, origin.height);
    painter.end();
    return true;
}

void Invoice::PrintButton_Pressed(bool altDown) {
    if (altDown) QApplication::clipboard()->setText(invoiceReferenceLine());
    printInvoice();
}
