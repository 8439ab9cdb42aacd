#pragma once

#include "app/Window.h"
#include "book/Bill.h"

#include <QColor>
#include <QStringList>
#include <optional>

class CheckDrawer;
class ListBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct BillDraft;

// "Bills & Payments": the bills still to be paid. Bills are typed into the entry area,
// added to the list, changed and deleted there; a bill dragged out onto the bank journal
// or the checks to print is paid. The list is the book's LedgerWindow::unpaidbills on
// screen: every change of it is written back at once and marks the book changed, so a
// save stores what the window shows. Along the right edge lies the drawer of checks
// waiting to be printed.
class Unpaids : public KWindow, public SingleInstance<Unpaids> {
    Q_OBJECT
  public:
    Unpaids();
    using SingleInstance<Unpaids>::instance;

    // Shows the window in front, made when it is not open.
    static Unpaids* showBills();
    // Shows the window with a bill typed into its fields, not yet added.
    static Unpaids* showDraft(const BillDraft& draft);

    // ------------------------------------------------------------ controls
    QComboBox* AccountField = nullptr;
    QPlainTextEdit* AddressField = nullptr;
    QLineEdit* Amount = nullptr;
    QWidget* Canvas2 = nullptr;
    QPushButton* Print = nullptr;
    QLabel* StaticText11 = nullptr;
    QPushButton* BevelButton5 = nullptr;
    QPushButton* BevelButton4 = nullptr;
    QLabel* Canvas1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* DateField = nullptr;
    QComboBox* Description = nullptr;
    ListBox* ListBox1 = nullptr;
    QLineEdit* Memo = nullptr;
    ListBox* PrintBin = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* PushButton1 = nullptr; // Close
    QPushButton* PushButton2 = nullptr; // Add
    QPushButton* PushButton3 = nullptr; // Edit
    QPushButton* PushButton4 = nullptr; // Delete
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText21 = nullptr;
    QLineEdit* TitleField = nullptr;
    QPushButton* CalBtn = nullptr;

    // ------------------------------------------------------------ properties
    // Set by every change of the list since the window opened.
    bool Changed = false;
    QString acctChars;
    QString namechars;

    // ------------------------------------------------------------ the bills
    // The bills of the list, in its order.
    Bills bills() const;
    // The bill taken into the entry fields by Edit; it stays in the list until Add puts
    // the changed bill in its place.
    std::optional<Bill> billBeingChanged() const { return m_changing; }
    // A bill paid by a drop: the same bill leaves the list.
    void removePaidBill(const Bill& bill);

    // ------------------------------------------------------------ methods
    void totalBills();
    void sortByDate();
    void setListBoxTextSizes(int size);
    static QColor getColor(const QString& text);
    bool validateEntry() const;
    void editEntry();
    // The drawer of checks to print: its list and buttons are the controls above.
    CheckDrawer* drawer() const { return m_drawer; }
    // The background of a row of the bills list (rows past the last one included).
    QColor rowBackground(int row) const;

    // ------------------------------------------------------------ handlers
    void PushButton2_Pressed();
    void PushButton4_Pressed();
    void ListBox1_SelectionChanged();
    void ListBox1_FocusLost();
    bool ListBox1_DragRow(int row);
    // The bill of `payload` dropped within the list before row `newPosition`.
    void ListBox1_DragReorderRows(const QString& payload, int newPosition);
    // True when the window sorted the list itself (every column sorts here).
    bool ListBox1_ColumnSorted(int column);
    void AccountField_TextChanged();
    void AccountField_SelectionChanged();
    void Description_TextChanged();
    void CheckBox1_ValueChanged();
    void Amount_SelectionChanged();
    void CalBtn_Pressed();

    void menuBarSelected(MainMenuBar& bar) override;
    // A bill typed into the entry fields and not yet added (or changed) would be lost:
    // asks "Do you wish to discard this entry?"; true when it may go.
    bool mayDiscard();
    bool cancelClosing(bool appQuitting) override;
    void closing() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildForm();
    void bindEvents();
    void Event_Opening();
    void paintBackground(QWidget* on);
    void fitTotal();
    // The widths the longest date and the longest amount of the list need.
    void setBills(const Bills& bills);
    // Writes the list back into the book and shows the count on the main window's badge.
    void storeBills();
    void clearEntry();
    void endChange();
    // Takes the bill of `row` out of the list and leaves no bill selected.
    void removeBillRow(int row);
    void setAddressText(const QString& mailing);

    CheckDrawer* m_drawer = nullptr;
    // The user typed into an entry field since the fields were last filled or emptied.
    bool m_typed = false;
    std::optional<Bill> m_changing;
    // While Edit fills the fields: the look-ups keep out of it.
    bool m_filling = false;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};

// Fills the main window's seams for the bills window: showing it, a bill typed into it,
// and a bill dropped on the bank journal.
void installBillsWindow();
