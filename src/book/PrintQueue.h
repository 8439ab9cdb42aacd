#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The book's two print queues (checks and paychecks): element 0 is a placeholder that is
// never shown or stored; each later element is one item "date;ref;payee".
struct PrintQueueItem {
    QString date;
    QString ref;
    QString payee; // the payee of a check, the employee of a paycheck

    // The payee is the last field and runs to the end of the item, so a name typed with
    // a ";" reads back whole; missing fields are empty.
    static PrintQueueItem parse(const QString& text);
    // The date and the reference hold no ";" (the queue writer replaces it).
    QString text() const;

    bool operator==(const PrintQueueItem&) const = default;
};

// The index (1 or more) of the first queued item equal to `item`, field by field
// without regard to letter case; -1 when the queue does not hold it.
int findQueueItem(const QStringList& queue, const PrintQueueItem& item);

// The bank row of the queued checks `was` (their date and reference) now reads `now`: each
// such item takes the row's new date, reference and payee, so the queue follows its row.
// The number of items changed.
int followBankRow(QStringList& queue, const PrintQueueItem& was, const PrintQueueItem& now);

// The queue's items, element 0 left out.
QList<PrintQueueItem> queueItems(const QStringList& queue);

// The first bank row (cells read through `cell(row, column)`, columns of the journal row
// layout) that holds the queued check: same date and same reference. -1 when none.
int findCheckRow(int rowCount, const std::function<QString(int row, int column)>& cell,
                 const PrintQueueItem& check);
