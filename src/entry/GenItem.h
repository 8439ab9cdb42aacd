#pragma once

#include "entry/ItemDialog.h"

class GenEntry;
class QLabel;
class QLineEdit;
class QPushButton;

// "General Entry Item": composes one debit or credit item of the general entry. Add
// appends it to the entry's list; Cancel puts back an item that was taken out to be
// changed. The dialog comes up as soon as it is created and ends with Add or Cancel.
class GenItem : public ItemDialog, public SingleInstance<GenItem> {
    Q_OBJECT
  public:
    GenItem();
    using SingleInstance<GenItem>::instance;

    QLineEdit* Debit = nullptr;
    QLineEdit* Credit = nullptr;

    // The item being changed: description, debit, credit, account and title joined by
    // tabs; empty for a new item.
    QString cancelValues;
    QString namechars;
    // The row the item being changed had in the entry's list.
    int itemLine = 0;

    // Fills the fields in the order the look-ups need: description, amounts, account,
    // title; later writes win over what earlier ones looked up.
    void fill(const QString& description, const QString& debit, const QString& credit, const QString& account,
              const QString& title);

    void checkForBlanks() override;
    void isThere(const QString& name);
    void AddButton_Pressed();
    void CancelButton_Pressed();
    void Debit_TextChanged();
    void Credit_TextChanged();
    void Debit_FocusLost();
    // `altDown`: the Alt (or Ctrl) key is held, which asks for a quantity.
    void Credit_FocusLost(bool altDown);
    void Description_TextChanged();
    void TitleField_TextChanged();

  protected:
    void closing() override;

  private:
    void buildForm();
    // Puts the item taken out to be changed back at its row of the entry's list.
    void putBackItem(GenEntry* entry);
    bool complete() const;
    bool m_finished = false;
};
