#pragma once

#include "app/Window.h"

class ListBox;

// The chart of accounts window; its list AccountChart is the live chart. Hiding the
// window keeps it and its list in memory.
class Chart : public KWindow, public SingleInstance<Chart> {
    Q_OBJECT
  public:
    Chart();
    using SingleInstance<Chart>::instance;

    ListBox* AccountChart = nullptr;

    int rowCount() const;
    QString cell(int row, int column) const;

    // The chart lives in this window's list while the window exists; the main window's
    // flat copy (accountChart: an empty placeholder, then one line per account: number,
    // title, "Tx" or empty, budget, tab-joined) holds it in between. Opening the window
    // takes the copy into the list; closing it copies the list back.
    void closing() override;

private:
    void restoreFromCopy();
};
