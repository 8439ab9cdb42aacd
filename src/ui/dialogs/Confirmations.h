#pragma once

#include "app/Window.h"

class QLabel;
class QShowEvent;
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
