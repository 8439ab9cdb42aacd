#pragma once

#include "book/JournalLine.h"

#include "app/Window.h"
#include "entry/DropEntryWindow.h"

#include <QPersistentModelIndex>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class FigureFields;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Bank Account Item": enters one check, deposit or other bank item as one row of the
// bank journal, or replaces or deletes a posted bank row. The window is single-sided:
// it names the other account; the bank side is the journal itself. Its mode is the
// caption of EnterButton: "Enter" appends a row, "Replace" rewrites the row the window
// was opened on.
class EntryWindow : public DropEntryWindow, public SingleInstance<EntryWindow> {
    Q_OBJECT
  public:
    EntryWindow();
    using SingleInstance<EntryWindow>::instance;

    // ------------------------------------------------------------ openings
    // The blank opening (Entry > Bank): leaves Replace mode and starts from an empty
    // form with the next check number, keeping the date. Unposted work is asked about
    // first; the answer Cancel leaves the window as it was. Returns the window.
    static EntryWindow* blankOpening();
    // The blank opening with a payee and its account filled in (a name dropped on the
    // bank journal).
    static EntryWindow* openForName(const QString& name, const QString& account);
    // The replace opening for row `row` of the bank journal: Replace mode, the fields
    // filled from the row, the row kept as the one that Replace and Delete act on.
    // Returns null when the user keeps unposted work instead.
    static EntryWindow* replaceOpening(int row);

    // ------------------------------------------------------------ controls
    QLineEdit* DateField = nullptr;
    QPushButton* CalBtn = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* RefField = nullptr;
    QComboBox* PopupMenu1 = nullptr;
    QLabel* StaticText3 = nullptr;
    QComboBox* DescriptionField = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPlainTextEdit* AddressField = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* JnlField = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* CheckAmt = nullptr;
    QLabel* StaticText6 = nullptr;
    QLineEdit* DepAmt = nullptr;
    QLabel* StaticText4 = nullptr;
    QComboBox* AccountField = nullptr;
    QLabel* StaticText8 = nullptr;
    QLineEdit* TitleField = nullptr;
    QLabel* StaticText9 = nullptr;
    QLineEdit* JobRef = nullptr;
    QPushButton* JobBtn = nullptr;
    QPushButton* EnterButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QLabel* Canvas1 = nullptr;

    // ------------------------------------------------------------ properties
    QString errMsg;
    bool suppressSelChange = false;
    QString nameChars;
    bool editFlag = false;
    QString titleChars;
    bool mouseIsDown = false;
    QString acctChars;

    // ------------------------------------------------------------ methods
    bool checkForBlanks();
    void isThere(const QString& description);
    using DropEntryWindow::enterDropItem;
    void enterDropItem(const QString& payload) override;
    // Whether the window is in Replace mode (the caption of EnterButton).
    bool replaceMode() const;
    // The bank journal row the window was opened on, found again by its contents when
    // rows moved meanwhile; -1 when it is gone or the window holds a new item.
    int keptRow() const;

    // ------------------------------------------------------------ handlers
    void EnterButton_Pressed();
    void CancelButton_Pressed();
    void DeleteButton_Pressed();
    void CalBtn_Pressed();
    void JobBtn_Pressed();
    void DateField_TextChanged();
    void RefField_TextChanged();
    void PopupMenu1_SelectionChanged();
    void CheckAmt_TextChanged();
    void DepAmt_TextChanged();
    void amount_FocusLost(QLineEdit* field);
    void CheckAmt_FocusLost() { amount_FocusLost(CheckAmt); }
    void DepAmt_FocusLost() { amount_FocusLost(DepAmt); }
    void CheckBox1_ValueChanged();
    void AccountField_TextChanged();
    void DescriptionField_TextChanged();
    void TitleField_SelectionChanged();
    // Returns false: the field still processes the key.
    bool TitleField_KeyDown(int key);
    void TitleField_TextChanged();
    void TitleField_FocusLost();

    void menuBarSelected(MainMenuBar& bar) override;
    // Unposted work is asked about first (mayDiscard); Cancel keeps the window.
    bool cancelClosing(bool appQuitting) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildForm();
    void addMenuHandlers();
    // The check and deposit amounts, read and shown through the one figure step.
    FigureFields* m_amounts = nullptr;
    void paintBands(QWidget* on);
    // Empties the item fields after a posting or for a fresh item.
    void clearItem();
    // The fields a user types an item into, to tell whether work would be lost.
    QStringList itemTexts() const;
    bool hasUnpostedWork() const;
    // Asks before unposted work is dropped; true to go on.
    bool mayDiscard();
    void fillFromRow(int row);
    void keepRow(int row);
    void forgetRow();
    // The window, no longer on a posted row; null when the user keeps the unposted work
    // of the open one (it comes to the front).
    static EntryWindow* freedWindow();
    // The checks at posting time that the blank check does not make: a date that
    // reads as a date and amounts that are not negative. Shows why and returns false.
    bool valuesPostable();
    // The item in the form as a bank journal line.
    JournalLine itemLine() const;
    void setTitleText(const QString& text);
    void setAccountText(const QString& text);
    void setTitleColour(const QColor& colour);

    // The row Replace and Delete act on, and its cells when it was opened.
    QPersistentModelIndex m_keptIndex;
    QStringList m_keptCells;
    bool m_keptChecked = false;
    // What the window shows now is what it starts from: nothing typed, nothing changed.
    void keepAsUnchanged();
    // The item texts at the last opening, to tell typed work from an opened row, and
    // whether the user typed into any field since.
    QStringList m_baseline;
    bool m_typed = false;
    bool m_writingTitle = false;
};
