#pragma once

#include "book/Money.h"

#include <QStringView>

// The discount and the tax of a sales invoice, a purchase and a folio: one rule for all
// three, so a document shows the same figures whichever window wrote it. The percent
// and the rate are read exactly as typed ("6.3" is 63/10 percent), each figure is worked
// exactly and rounded once, half away from zero, to the cent: 8.65 taxed at 6.3 % is
// 0.54495, which is 0.54.

// `percentText` percent of the total.
Money documentDiscount(Money total, QStringView percentText);

// The taxable lines less their share of the discount as rounded, so a document taxed
// throughout has taxable sales equal to its net and the taxable figure never runs past
// the net.
Money documentTaxable(Money taxableLines, Money discount, Money total);

// `rateText` percent of the taxable figure.
Money documentTax(Money taxable, QStringView rateText);
