#pragma once

#include "support/ShownAsText.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>

class LedgerWindow;

// What opens one or more of the program's windows and dialogs, as a user opens them on the
// main window of an open book: the dialogs on the way are looked at and answered by `look`.
using Opener = std::function<void(LedgerWindow*, ModalLook&)>;
Q_DECLARE_METATYPE(Opener)

struct WindowOpening {
    QString name;
    Opener open;
};

// Every window and dialog of the program, in three groups, on a book whose every text holds
// `text` (fillWithMarkup): where a user types a name, the openers type `text` too.
// The main window's journals and side bar, and the entry windows with their item dialogs,
// each re-opening a posted entry of the book.
QList<WindowOpening> entryWindowOpenings();
// The reports and the queries that lead to them, every one on the book's names.
QList<WindowOpening> reportWindowOpenings(const QString& text);
// The book's settings, the account settings with their question about a title the chart
// holds, the printing windows, the program's windows and the small dialogs every window
// shares.
QList<WindowOpening> settingsWindowOpenings(const QString& text);

// The windows a row opened go, without questions about their work.
void closeWindowsOf(LedgerWindow* main);
