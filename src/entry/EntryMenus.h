#pragma once

#include <QString>

// Commands the entry windows share with the main window.
namespace entry {
// Offers a command to the main window's own handler (the commands that open its other
// windows); reports it handled either way.
bool forwardToMain(const QString& itemName);
// File > Save and Save As from an entry window: saves the book the main window holds.
bool saveBook(bool saveAs);
// Ledger > Account Chart: the chart of accounts window, in the list size of the book's
// window settings.
bool showChart();
// Ledger > Job List.
bool showJobList();
// The window's enabling of File > Save: on only while the book has unsaved changes.
bool bookChanged();
} // namespace entry
