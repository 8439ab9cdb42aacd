#pragma once

#include "app/Window.h"

// The ledger query dialog. Its form, type-ahead and remembered queries come with the
// query reports; until then it is an empty dialog that other windows can close.
class QueryDialog : public KDialog, public SingleInstance<QueryDialog> {
    Q_OBJECT
  public:
    QueryDialog();
    using SingleInstance<QueryDialog>::instance;
};

// Fills the main window's seam for the query dialog.
void installQueryDialog();
