#pragma once

#include "app/Window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "General Entry Item": composes one debit or credit item of the general entry. Add
// appends it to the entry's list; Cancel puts back an item that was taken out to be
// changed. The dialog comes up as soon as it is created and ends with Add or Cancel.
class GenItem : public KDialog, public SingleInstance<GenItem> {
    Q_OBJECT
  public:
    GenItem();
    using SingleInstance<GenItem>::instance;

    QComboBox* Description = nullptr;
    QLineEdit* Debit = nullptr;
    QLineEdit* Credit = nullptr;
    QComboBox* Account = nullptr;
    QLineEdit* TitleField = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* AddButton = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;

    // The item being changed: description, debit, credit, account and title joined by
    // tabs; empty for a new item.
    QString cancelValues;
    QString titleChars;
    bool suppressSelChange = false;
    QString namechars;
    // The row the item being changed had in the entry's list.
    int itemLine = 0;
    QString acctChars;

    // Fills the fields in the order the look-ups need: description, amounts, account,
    // title; later writes win over what earlier ones looked up.
    void fill(const QString& description, const QString& debit, const QString& credit, const QString& account,
              const QString& title);
    void setTitleText(const QString& text);

    void checkForBlanks();
    void isThere(const QString& name);
    void AddButton_Pressed();
    void CancelButton_Pressed();
    void Debit_TextChanged();
    void Credit_TextChanged();
    void Debit_FocusLost();
    // `altDown`: the Alt (or Ctrl) key is held, which asks for a quantity.
    void Credit_FocusLost(bool altDown);
    void Account_TextChanged();
    void Account_SelectionChanged();
    void Description_TextChanged();
    void TitleField_TextChanged();
    void TitleField_SelectionChanged();
    void TitleField_FocusLost();
    bool TitleField_KeyDown(int key);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closing() override;

  private:
    void buildForm();
    bool complete() const;
    bool m_finished = false;
    bool m_writingTitle = false;
};
