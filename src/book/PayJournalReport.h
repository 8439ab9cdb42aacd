#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class ListModel;

// The payroll journal report: what the report window shows for one set of criteria. The
// window only shows it; the figures, titles and names are worked out here from the
// payroll journal, the employee records and the payroll preferences.

// The 13 column headings of the report window.
QStringList payJournalHeadings();

// What the criteria dialog chose.
struct PayJournalCriteria {
    QString field; // "Description", "Date" or "Quarter"
    QString ref;   // an employee name, "Summary", "Jan".."Dec", "All", a typed pay date, "Qtr 1".."Qtr 4"
    int year = 0;  // the report year
};

struct PayJournalReport {
    QString title;           // the title line ("Payroll Journal Report - March")
    QString name;            // the report's name, proposed as the export file name ("Payroll-Mar", "Summary")
    bool byEmployee = false; // the window is titled "Payroll Journal" (the employee and summary reports)
    QVector<QStringList> rows; // 13 cells each; the totals row last
    QString refusal;         // why no report was made (a typed pay date that does not read); empty when made
};

// The report for `criteria` over the payroll journal `payJnl` (cells as PayCell), the
// employee records `employees` (Book::employees) and the payroll preferences record
// `payPrefs` (Book::PayPrefs). The "Quarter" choice gives the quarter's journal.
PayJournalReport payJournalReport(const ListModel& payJnl, const ListModel& employees, const QString& payPrefs,
                                  const PayJournalCriteria& criteria);
