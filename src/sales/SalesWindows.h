#pragma once

// Puts the sales windows (invoice, cash receipts) into the main window's seams: the
// blank-entry openers, the drops on the Sales and Retail journals, re-editing a posted
// invoice, and the forms the item dialog serves. Safe to call more than once.
void installSalesWindows();
