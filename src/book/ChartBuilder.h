#pragma once

#include "book/Journal.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

// The chart of accounts of a new company file as the chart builder assembles it: nine
// account groups (assets to other expenses), each a list of rows numbered from the order
// of its rows. Group k numbers its accounts (k+1)01 to (k+1)99; a row titled "--" is a
// separator that takes no number and moves the numbering on to the next ten.

constexpr int ChartGroupCount = 9;

// One row of a group list: its account number (text, empty until numbered) and title.
struct BuilderRow {
    QString number;
    QString title;
    bool operator==(const BuilderRow&) const = default;
};
using BuilderGroup = QVector<BuilderRow>;
using BuilderChart = std::array<BuilderGroup, ChartGroupCount>;

// Exactly "--": a blank around it or a third hyphen makes an account title.
bool isSeparatorTitle(const QString& title);

// The group's name as the builder's group popup shows it ("Asset Accounts", ...).
QString builderGroupName(int group);
// "The Asset Accounts are numbered 101 to 199", for the messages about a group's numbers.
QString builderGroupRange(int group);

// The number each row of group `group` takes from the order of its rows: empty for a
// separator and for a row the numbering cannot reach (past (k+1)99).
QStringList groupNumbers(int group, const QStringList& titles);

// Renumbers the rows in place: each account row the numbering reaches gets its number;
// separators and rows past the group's last number keep what their number cell held.
void recount(int group, BuilderGroup& rows);

// Whether an account appended to the group would get a number.
bool groupTakesAccount(int group, const BuilderGroup& rows);

// An account of the chart that would be written without a number of its own: the first
// one the numbering cannot reach, else the first whose number is not the one its place
// gives it (a title changed since the group was last numbered). Rows with an empty title
// are passed over, since the new file leaves them out.
struct MisnumberedAccount {
    int group = -1; // -1: every account holds its own number
    int row = -1;
    QString title;
    bool reachable = false; // true: the number is stale, a renumbering mends it
};
MisnumberedAccount misnumberedAccount(const BuilderChart& chart);

// The rows the review window lists: the accounts of the nine groups in group order, the
// separators left out, with a group separator row (number "\t--", empty title) before
// each group after the first that holds any row.
BuilderGroup reviewRows(const BuilderChart& chart);

// The chart rows (number, title, taxable box, budget) a new company file starts with: one
// per reviewed row whose title is not empty, in list order.
QVector<ListRow> chartOfReview(const BuilderGroup& reviewed);

// The choices of the starter chart dialog.
struct StarterOptions {
    bool personal = true;
    bool capitalDetail = false;
    bool proprietorship = true;
    bool corporation = false;
    bool invoices = false;
    bool purchasing = false;
    bool sales = true;
    bool services = true;
    bool scheduleC = false;
    bool payroll = false;
};

// The starter chart of a kind of book and its options, every group numbered.
BuilderChart starterChart(const StarterOptions& options);
