#pragma once

#include "app/Window.h"
#include "ledger/PendingWindows.h"

#include "ledger/JnlBox.h"

#include <QList>
#include <QString>
#include <QStringList>

class LedgerWindow;
class ListBox;

// ------------------------------------------------------------------ hand-over
// What a new main window is to do with the book it takes over.
enum class HandOver {
    Open, // a file chosen by File > Open, the open icon or File > Revert (App::openData)
    Drop, // a document handed over by the shell (App::dropData)
    New,  // File > New
};

// Replaces the main window: sets the request's flag in App (with the file's native path
// for Open and Drop) and, unless it is refused, has a new main window open the file or
// start the new book. Another book is opened over the open one only once the other
// windows' and the save question are answered and the file is asked for its password and
// read whole; a file that cannot be opened is refused with a message and leaves the open
// book, its window and its changes as they were. The flag is cleared when the request
// ends, done or refused, so a later close of the main window still quits the program.
// True when the new window took over. Runs from the outermost event loop
// (App::afterEvent): it replaces the window whose menu may have asked for it.
bool handOver(HandOver kind, const QString& nativePath = {});

// Says that a company file cannot be opened (gone, moved, or no file at all): `shownPath`
// as the user knows it; `startUpBook` for the default book the start-up opens.
void tellCannotBeOpened(const QString& shownPath, bool startUpBook = false);

// ------------------------------------------------------------------ journals shown
// The journal list the side bar shows: the last visible of Cash, Sales, General,
// Purchases, PayJnl, Retail, Folios (the side bar keeps one visible); null for none.
ListBox* visibleList(const LedgerWindow& w);
// Selects row `row` of the side bar (1 Bank Account ... 7 Folios / Quotations); the
// side bar's selection change shows that journal.
void selectSideBarRow(LedgerWindow& w, int row);

// ------------------------------------------------------------------ new folio from a posted one
// The item lines of the folio with reference `ref` in the Folios journal, to be copied
// as new lines: one per row of that reference on an income account (class 4) with no
// debit. Discount, tax and balance rows are left out.
QList<FolioLine> folioItemLines(const JnlBox& folios, const QString& ref);

// ------------------------------------------------------------------ employees
// The employees of the payroll journal, each once with the account of its first row,
// in name order; names compare ignoring letter case and an empty name is no employee.
QList<NameEntry> employeeNames(const ListBox& payJnl);

// ------------------------------------------------------------------ list text size
// SmallestListText, LargestListText and StandardListText come from app/Window.h.
