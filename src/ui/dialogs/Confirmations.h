#pragma once

#include "app/Window.h"

class QLabel;
class QShowEvent;
class QAbstractButton;
class QPushButton;

// "Save changes to ... before closing?" with Save, Don't Save and Cancel.
class SaveChanges : public KDialog, public SingleInstance<SaveChanges> {
    Q_OBJECT
  public:
    SaveChanges();
    using SingleInstance<SaveChanges>::instance;

    QPushButton* Cancel = nullptr;
    QLabel* Canvas1 = nullptr;
    QPushButton* DontSave = nullptr;
    QPushButton* Save = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;

    void Save_Pressed();
    void DontSave_Pressed();
    void Cancel_Pressed();

    // Asks about a window's unsaved work; `ending` is " before closing?" or
    // " before continuing?". Returns the word; the close box answers "Cancel". A `warning`
    // takes the place of the usual line on what Don't Save loses.
    static QString ask(const QString& title, const QString& ending = QStringLiteral(" before closing?"),
                       bool offerDontSave = true, const QString& warning = {});

  protected:
    // The texts show whole: labels grow and the dialog with them.
    void showEvent(QShowEvent* event) override;
};

// "Delete this record?" with Delete and Cancel, Cancel the default button.
class DeleteRecord : public KDialog, public SingleInstance<DeleteRecord> {
    Q_OBJECT
  public:
    DeleteRecord();
    using SingleInstance<DeleteRecord>::instance;

    QPushButton* Cancel = nullptr;
    QLabel* Canvas1 = nullptr;
    QPushButton* Delete = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;

    void Delete_Pressed();
    void Cancel_Pressed();

    // Shows the dialog (with the form's texts when both are empty), closes it and
    // returns whether the user chose Delete.
    static bool confirm(const QString& question = {}, const QString& explanation = {});

  protected:
    // The texts show whole: labels grow and the dialog with them.
    void showEvent(QShowEvent* event) override;
};

// What a settings dialog's user typed into it since it opened, and the question its Escape
// and close box ask before dropping it: "Save changes to "<title>" before closing?" Save
// presses the dialog's own OK (which stores the changes and closes the dialog, or stays to
// say why not), Don't Save lets the changes go, Cancel keeps them and the dialog.
class TypedChanges {
  public:
    // Counts what the user types into the fields `dialog` holds now.
    void watch(QWidget* dialog);
    bool typed() const { return m_typed; }
    void note() { m_typed = true; }
    // The dialog's OK stored the changes, or its Cancel dropped them.
    void forget() { m_typed = false; }
    // For KDialog::keepsTypedWork: true keeps the dialog open.
    bool keep(QWidget* dialog, QAbstractButton* save);

  private:
    bool m_typed = false;
};
