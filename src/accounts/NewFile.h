#pragma once

#include "app/Window.h"
#include "book/ChartBuilder.h"
#include "ui/ListBox.h"

#include <QRect>
#include <QVector>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// A group list of the chart builder: the accounts of one account group, numbered from
// the order of the rows (column 0 "Acct"), their titles (column 1 "Title") edited in
// place, rows reordered by dragging them within the list. The first row of Assets, the
// bank account 101, keeps its place.
class ListClass : public ListBox {
    Q_OBJECT
  public:
    ListClass(const QString& name, int group, QWidget* parent = nullptr);

    // The row being dragged in Assets, as the drop is decided.
    qint64 rowdragged = 0;

    // The account group (0 assets to 8 other expenses): the page the list sits on.
    int group() const { return m_group; }
    bool isAssets() const { return m_group == 0; }

    void recount();
    void newAcctNumber() { recount(); }
    // Appends an account (or "--" separator) with an empty number and numbers the list.
    void addNewAccount(const QString& title);
    // The rows, and new rows in their place (numbers as given).
    BuilderGroup groupRows() const;
    void setGroupRows(const BuilderGroup& rows);

    // Decides a drop of the dragged row at `target`: true refuses the move.
    bool Event_DragReorderRows(qint64 target, qint64 parent = 0);
    // The selected row moved to `target`, as a drop does: unless refused, the row takes
    // that place and is selected there. True when it moved.
    bool dropSelectedRowAt(int target);
    void Event_SelectionChanged();

  protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    int m_group;
};

// "Chart of Accounts Builder": the chart of a new company file assembled in nine account
// groups, by hand or from a starter chart, then reviewed and written into a new file.
// The chart lives only in the lists, only while the window is open. Help > Account
// Chart Builder... shows it without waiting; the program's other windows take no input
// meanwhile.
class NewFile : public KDialog, public SingleInstance<NewFile> {
    Q_OBJECT
  public:
    NewFile();
    using SingleInstance<NewFile>::instance;

    // The chart is for a business (true) or a person; the starter chart dialog sets it,
    // the review reads it to propose the new file's name.
    bool IsBusiness = false;

    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr; // "?": the quick-reference picture
    QComboBox* AcctGroups = nullptr;
    QStackedWidget* PagePanel1 = nullptr;
    ListClass* Assets = nullptr;
    ListClass* Liabilities = nullptr;
    ListClass* Capital = nullptr;
    ListClass* Income = nullptr;
    ListClass* Costs = nullptr;
    ListClass* Expenses = nullptr;
    ListClass* Payroll = nullptr;
    ListClass* OtherIncome = nullptr;
    ListClass* OtherExpense = nullptr;
    QPushButton* PushButton1 = nullptr; // Cancel
    QPushButton* PushButton2 = nullptr; // Review
    QPushButton* PushButton3 = nullptr; // Starter Set
    QPushButton* PushButton4 = nullptr; // Remove
    QPushButton* PushButton5 = nullptr; // Add

    // Group list k (0 to 8); null outside.
    ListClass* groupList(int k) const;
    // The list of the page shown; null for none.
    ListClass* shownList() const;
    // The nine lists as they stand.
    BuilderChart chart() const;

    void clearIndex();
    void AcctGroups_SelectionChanged();
    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void PushButton3_Pressed();
    void PushButton4_Pressed();
    void PushButton5_Pressed();
    void StaticText2_MouseUp();

    // Tells why the first row of Assets keeps its place and its title.
    static void refuseBankChange(const QString& line1);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The lists as wide as their widest title needs, the window growing with them.
    void fitLists();
    QVector<ListClass*> m_lists;
    QRect m_panelPlace;
    int m_formWidth = 0;
    QVector<QWidget*> m_rightOfLists;
    QVector<int> m_rightOfListsX;
};
