#pragma once

#include "book/Money.h"

#include <QStringView>

// The discount and the tax of a sales invoice, a purchase and a folio: one rule for all
// three, so a document shows the same figures whichever window wrote it. The percent
// and the rate are read exactly as typed ("6.3" is 63/10 percent), each figure is worked
// exactly and rounded once, half away from zero, to the cent: 8.65 taxed at 6.3 % is
// 0.54495, which is 0.54.
//
// The percent lowers the taxable lines themselves, not by a share of the rounded
// discount: taxable lines of 25.36 at 5 % off are 24.092 taxable, which taxed at 5.5 % is
// 1.32506, so 1.33, where the rounded share (24.09) would give 1.32. So a discount of
// 0.00 on a total of 0.00 (a return beside a sale) still lowers a taxable return.
struct DocumentFigures {
    Money discount; // the percent of the total, rounded once
    Money taxable;  // the taxable lines less the percent, rounded once for the eye
    Money tax;      // the rate of the exact taxable figure, rounded once
};

// `percentText` and `rateText` are the texts of the percent and rate fields; an empty
// text is no discount or no tax.
DocumentFigures documentFigures(Money total, Money taxableLines, QStringView percentText,
                                QStringView rateText);

// Whether the document posts its discount row without an amount, to keep its percent:
// the percent is a number other than zero, and the discount comes to 0.00 (0.5 % of
// 0.61). Re-opened without it, the document would work its tax on lines the percent no
// longer lowers.
bool postsPercentOnly(QStringView percentText, Money discount);
