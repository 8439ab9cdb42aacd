#pragma once

#include "app/Window.h"
#include "entry/DropEntryWindow.h"
#include "ui/ItemListBox.h"

#include <QColor>

class JnlBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The item list of the general entry: Description, Acct, Debit, Credit, Title. The user
// may drag its rows into another order. Every heading and cell shows whole: the window
// widens for long lines as far as the screen allows, and beyond that the list scrolls
// sideways.
class EntryItemList : public ItemListBox {
    Q_OBJECT
  public:
    explicit EntryItemList(QWidget* parent = nullptr);
};

// "General Entry": composes one balanced entry of debit and credit items and posts it
// into the General journal (or the Sales journal for the journal name "Sales"), or
// replaces or deletes a posted general entry. A posted entry is known by its date,
// reference and journal code; in replace mode the window keeps those of the entry it
// was opened on (postDate, postRef, postJnl) and acts on them whatever the fields say.
class GenEntry : public DropEntryWindow, public SingleInstance<GenEntry> {
    Q_OBJECT
  public:
    GenEntry();
    using SingleInstance<GenEntry>::instance;

    // ------------------------------------------------------------ openings
    // A new entry dated today, from an empty form. Unposted work in an open window is
    // asked about first; null when the user keeps it.
    static GenEntry* newEntry();
    // A posted entry for replacement: the rows of `journalCode`, `date` and `reference`
    // become the items, and those three are kept as the entry's identity. Null when the
    // user keeps unposted work.
    static GenEntry* openForReplace(const QString& journalCode, const QString& date,
                                    const QString& reference);
    // A copy of the General rows of one posted entry (its journal code, date and
    // reference), appended as items of a new entry dated today.
    static GenEntry* copyEntry(const QString& journalCode, const QString& date, const QString& reference);
    // A new entry with the item dialog open on a description and its account (a name
    // dropped on the General journal).
    static void itemForName(const QString& name, const QString& account);
    // The journal list an entry of this journal name lives in: Sales for "Sales",
    // General for every other name.
    static JnlBox* journalFor(const QString& journalName);

    // ------------------------------------------------------------ controls
    QPushButton* CalBtn = nullptr;
    QLineEdit* DateField = nullptr;
    QLabel* StaticText4 = nullptr;
    QLineEdit* Reference = nullptr;
    QPushButton* JobBtn = nullptr;
    QLineEdit* JobRef = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* Journal = nullptr;
    QComboBox* JnlSelect = nullptr;
    EntryItemList* Entry = nullptr;
    QPushButton* BevelButton1 = nullptr;
    QPushButton* BevelButton2 = nullptr;
    QPushButton* BevelButton3 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* Balance = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* PostButton = nullptr;

    // ------------------------------------------------------------ properties
    QString postDate;
    QString postRef;
    QString postJnl;
    bool editFlag = false;
    // The window holds items that are not posted.
    bool Changed = false;

    // ------------------------------------------------------------ methods
    // Enables Post and Print for a complete entry: date, reference and journal filled,
    // at least one debit and one credit item, and debits equal to credits.
    void checkForBlanks();
    void entryBalance();
    using DropEntryWindow::enterDropItem;
    void enterDropItem(const QString& payload) override;
    // Removes the rows of the kept entry from its journal; says so and changes nothing
    // when there are none. Returns whether rows were removed.
    bool deleteEntry();
    static QColor getColor(const QString& rgb);

    // ------------------------------------------------------------ handlers
    void CalBtn_Pressed();
    void fields_TextChanged();
    void DeleteButton_Pressed();
    void JobBtn_Pressed();
    void PostButton_Pressed();
    void PrintButton_Pressed();
    void BevelButton1_Pressed();
    void BevelButton2_Pressed();
    void BevelButton3_Pressed();
    void Entry_DoublePressed();
    void Entry_SelectionChanged(int row);
    void Entry_Opening();
    void JnlSelect_Opening();
    void JnlSelect_SelectionChanged(int index);

    bool cancelClosing(bool appQuitting) override;
    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildForm();
    void addMenuHandlers();
    void resetForm();
    bool mayDiscard();
    // The window with an empty form, out of replace mode; null when the user keeps the
    // unposted work of the open one (it comes to the front).
    static GenEntry* emptyWindow();
    void editSelected(bool fromDoubleClick);
    // The checks at posting time: a date that reads as a date, items that balance
    // with a debit and a credit, no negative amount. Shows why and returns false.
    bool entryPostable();
    // Whether the date reads as a date; if not, says so as posting does.
    bool dateReads();
    // The reference the last journal choice proposed; a reference other than it was typed
    // by the user and stays through the next choice.
    QString m_proposedReference;
};
