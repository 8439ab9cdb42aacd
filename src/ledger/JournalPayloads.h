#pragma once

#include <QString>

class ListBox;

// The drag payloads of the main window's lists (tab-joined fields numbered from 1).
// Each travels in the drag's own data (app/DragPayload.h), so a drop target learns what
// was dropped from the dropped item alone.

// A journal row: its first eight cells, Date, Description, Ref, Acct, Debit (Checks),
// Credit (Deposits), the journal code and Title, as they stand. A row of the bank
// journal carries the source tag "fromCashJournal" as a ninth field, which no reader of
// fields 1 to 8 sees.
QString journalRowPayload(const ListBox* list, int row);
bool isBankRowPayload(const QString& payload);
// Whether a dropped payload may join the check print queue: a bank row only when it is
// a check (an amount above zero in Checks).
bool mayQueueForPrinting(const QString& payload);

// A paycheck row of the payroll journal: "fromPayJnl", its date, employee and reference.
QString payrollRowPayload(const ListBox* payJnl, int row);
bool isPaycheckPayload(const QString& payload);

// A name of the side bar: "fromDescriptions", the name and its account.
QString namePayload(const QString& name, const QString& account);
bool isNamePayload(const QString& payload);

// A bill dragged from the bills window: its seven fields and "from unpaids".
bool isBillPayload(const QString& payload);
