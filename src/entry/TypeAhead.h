#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <initializer_list>

class ListBox;
class QComboBox;
class QLineEdit;

// The look-ups behind the entry windows' type-ahead: account numbers and titles from the
// chart, descriptions from a journal. Every comparison ignores letter case; a text
// begins with a prefix when its first characters, as many as the prefix has, equal it.
namespace entry {

bool beginsWith(QStringView text, QStringView prefix);

// The whole number an account field's text reads as: its leading number with the
// fraction cut off; 0 for a text without one (a title, an empty field).
qint64 leadingWhole(QStringView text);

struct AccountCompletion {
    // Titles of the accounts whose numbers begin with the typed text, each once and
    // never empty, in chart order.
    QStringList titles;
    // Whether any account number begins with the typed text.
    bool matched = false;
    // The title of the account whose number is exactly the typed text (the first such
    // row), empty when none is; an exact number wins over longer numbers beginning
    // with it.
    QString title;
};
AccountCompletion completeAccount(const ListBox* chart, const QString& typed);

// Rows of the chart: the last one carrying the title; the first whose title begins
// with the prefix; -1 when none.
int lastRowTitled(const ListBox* chart, const QString& title);
int firstRowTitleBeginning(const ListBox* chart, const QString& prefix);
// Completes a title field from the chart as it is typed: with a chart title that begins
// with `typed`, the field shows the whole title in the completion colour, the caret
// behind the typed part, and `setAccount` gets the title's account; without one, the
// rest of an earlier completion goes and the account empties. With no chart at all
// nothing changes: what stands behind the caret is the user's own.
void completeTitle(QLineEdit* field, const QString& typed, const ListBox* chart,
                   const std::function<void(const QString&)>& setTitle,
                   const std::function<void(const QString&)>& setAccount);

// The distinct descriptions (cell 1) of a journal that begin with the prefix, each in
// the letter case of its first row, sorted; and the last row with the description.
QStringList descriptionsBeginning(const ListBox* journal, const QString& prefix);
int lastRowDescribed(const ListBox* journal, const QString& description);

// The same for item names: a description read from the right, quantity and price taken
// off ("Nut-Bolt" of "Nut-Bolt-5-1.00"). The journals' rows whose whole description
// begins with the prefix give their names, each once in the letter case first met,
// sorted; and the last row of a journal with the name.
QStringList itemNamesBeginning(std::initializer_list<const ListBox*> journals, const QString& prefix);
int lastRowWithItem(const ListBox* journal, const QString& name);

// Sets an editable combo box up for the look-ups: Return adds nothing to its list, and
// its completion shows the list in a pop-up without rewriting the typed text, which
// the look-ups read. `everyRow` shows all the rows, for a list that does not begin
// with the typed text (titles offered for typed account digits).
void setUpTypeAhead(QComboBox* combo, bool everyRow);

// Replaces the drop-down rows of an editable combo box without touching its text,
// caret or change signals. The drop-down and the suggestion list are wide enough for the
// widest row, as far as the screen allows.
void setComboItems(QComboBox* combo, const QStringList& items);
// Offers the titles of the accounts whose numbers begin with the typed digits. Once a
// whole account number is typed the suggestion list closes: the number is complete, and
// the next click goes where it is aimed.
void offerAccountTitles(QComboBox* combo, const AccountCompletion& completion);

} // namespace entry
