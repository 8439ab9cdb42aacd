#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A report of the financial statements window: everything the window shows for it, so
// nothing of an earlier report stays. The rows are written texts of five cells.
struct StatementListing {
    QString windowTitle;
    QString kind; // chooses the printout's column headings; the export proposes it
    QString company;
    QString title; // the report line under the company
    QStringList headings;
    QList<QStringList> rows;
};
