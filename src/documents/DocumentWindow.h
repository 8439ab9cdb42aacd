#pragma once

#include "documents/DocumentControls.h"
#include "entry/DropEntryWindow.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QuestionDialog;

// The window of one document posted into a journal (invoice, purchase, folio, cash
// receipts): the controls every document form has, the identity of the entry it was
// re-opened on, and the steps that are the same whatever the document: the question
// about unposted work on closing, the menus, the Return key, the calendar and the Delete
// button.
class DocumentWindow : public DropEntryWindow, public DocumentHeader, public ReopenedEntry {
    Q_OBJECT
  public:
    using DropEntryWindow::DropEntryWindow;

    // The window holds work that is not posted.
    bool Changed = false;

    // Enables Post and Print when the document is complete (disables them otherwise).
    virtual void checkForBlanks() = 0;
    // Asks about unposted work; true when it may be discarded.
    bool mayDiscard();

    void CalBtn_Pressed();
    // The item dialog for a new item; Return and Enter open it too.
    virtual void BevelButton1_Pressed() = 0;
    // Asks, then removes the posted entry the window was opened on, whatever the fields
    // say now, and closes.
    void DeleteButton_Pressed();

    // Removes the rows of the entry the window was opened on; says so and changes
    // nothing when there are none. Returns whether rows were removed.
    virtual bool deleteEntry() = 0;

    // Unposted work is asked about; true keeps the window open.
    bool cancelClosing(bool appQuitting) override;
    // Print and Page Setup while the document may print.
    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    // Where a form puts the controls of its header.
    struct HeaderPlaces {
        QRect calendar;
        QRect date;
        QRect referenceCaption;
        QRect reference;
    };
    // The Date button, which opens the calendar, the date, "Ref:" and the reference at
    // their places on the form, in the header's 10-point captions.
    void buildHeader(const HeaderPlaces& places);
    // Names the window, gives it its menu bar, its form (`buildForm`) and its menu
    // commands, File > Print printing the document with `print`, then sizes and places it.
    void setUpDocument(const QString& name, const QString& title, const std::function<void()>& buildForm,
                       QSize design, int minimumHeight, const std::function<void()>& print);
    // The window holds the posted entry of `date` and `reference` from now on: Replace
    // and Delete act on it, whatever the fields say; Delete shows and Post replaces.
    void keepReopened(const QString& date, const QString& reference);

    // A field of the window still being edited finishes first: its focus-lost handling
    // runs.
    void finishEditing();

    // Return and Enter add an item; other keys go on as in any window.
    void keyPressEvent(QKeyEvent* event) override;
    // The dialog that asks the document's questions.
    virtual QuestionDialog& questions() const = 0;
    // Asked before the entry the window was opened on is deleted; true goes ahead.
    virtual bool agreesToDelete() = 0;
    // Ledger > Job List is offered from the window.
    virtual bool offersJobList() const { return true; }
    // The calendar has put another date into the header.
    virtual void dateChosen() {}
};
