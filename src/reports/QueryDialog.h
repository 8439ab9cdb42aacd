#pragma once

#include "app/Window.h"

#include <QStringList>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The ledger query dialog: the field to look in, the value records must match (typed,
// with the matching values of the books offered as it is typed), a month or a date
// range. Query runs the main window's query report with QueryField and QueryText;
// Cancel, Escape and the close box close the dialog, so the next use starts afresh.
class QueryDialog : public KDialog, public SingleInstance<QueryDialog> {
    Q_OBJECT
  public:
    QueryDialog();
    using SingleInstance<QueryDialog>::instance;

    QPushButton* CancelButton = nullptr;
    QLabel* Canvas1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* FromDate = nullptr;
    QComboBox* PopupMenu1 = nullptr;
    QPushButton* QueryButton = nullptr;
    QWidget* RadioGroup1 = nullptr;
    QCheckBox* RangeButton = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* ToDate = nullptr;

    // The text of the value box at its latest change: what offered values begin with.
    QString namechars;
    // The field the query looks in: "Description", "Account", "Journal", "Memo/Job#",
    // "Account Detail", or "Date" for a month or a range.
    QString QueryField = QStringLiteral("Description");
    // The value the query looks for.
    QString QueryText;
    bool suppressSelChange = false;

    // The field buttons' captions, in their order.
    static const QStringList& fields();
    // The chosen field button: 0 "Description" to 4 "Account Detail".
    int choice() const;
    void setChoice(int index);

    // The value box's text changed, typed or set: the values of the field that begin
    // with it are offered, the value to query is worked out, and Query is enabled only
    // while that value finds rows (and a range, when asked for, has both dates).
    void ComboBox1_TextChanged();
    // The mouse was released over the value box: the same look-up, offering the
    // descriptions, jobs and memos of the journal on show in the main window.
    void ComboBox1_MouseUp(int x, int y);
    // Another field: the value box empties and Query waits for a value; Journal offers
    // the journal codes with "Bank" chosen, Account Detail the month (or the range).
    void RadioGroup1_SelectionChanged();
    // A month chosen: the account detail of that month.
    void PopupMenu1_SelectionChanged();
    // The range ticked: the dates are asked for and stand for the month; cleared: the
    // account detail goes back to its month.
    void RangeButton_ValueChanged();
    // A date typed: Query is enabled once both dates read as dates.
    void DateField_TextChanged();
    // Hides the dialog, runs the query (over the range when it is ticked and both dates
    // read) and closes the dialog.
    void QueryButton_Pressed();
    void CancelButton_Pressed();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The field buttons' places.
    enum Field { DescriptionField, AccountField, JournalField, MemoField, AccountDetailField };
    void lookUp(const std::optional<QString>& shownJournal);
    void monthChosen();
    void enableQuery();
    QButtonGroup* m_fields = nullptr;
    // Whether the value to query finds rows (a month always does).
    bool m_valueMatches = false;
};

// Fills the main window's seam for the query dialog.
void installQueryDialog();
