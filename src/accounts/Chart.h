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

    // The flat copy of the chart kept by the main window while this window is closed:
    // closing copies the list into LedgerWindow::accountChart, a new window restores it.
    void loadChartArray();
    void loadChartFromArray();
    void closing() override;
};
