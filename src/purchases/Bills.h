#pragma once

#include "book/Bills.h"

#include <QString>

// Told after a bill has been paid and taken out of LedgerWindow::unpaidbills. The
// bills-to-pay window, once built, takes the same bill out of its open list here and
// refreshes its total and the main window's bills badge.
void billPaid(const QString& bill);
