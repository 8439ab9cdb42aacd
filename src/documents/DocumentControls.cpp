#include "documents/DocumentControls.h"

#include "ui/EdgeAnchors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace documents {

void anchorTotals(EdgeAnchors* anchors, const DocumentControls& f) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.ItemCount,     f.StaticText8,  f.TotalSale,    f.StaticText6,  f.Discount,     f.StaticText9,
             f.SalesDiscount, f.StaticText13, f.TaxableSale,  f.StaticText10, f.NetSale,      f.SalesTaxBtn,
             f.StaticText16,  f.Tax,          f.StaticText15, f.SalesTax,     f.StaticText11, f.Paid,
             f.StaticText12,  f.Balance,      f.DeleteButton, f.PrintButton,  f.PostButton})
        anchors->follow(w, Qt::RightEdge | Qt::BottomEdge);
}

} // namespace documents
