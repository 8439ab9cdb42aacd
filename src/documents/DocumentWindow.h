#pragma once

#include "documents/DocumentControls.h"
#include "entry/DropEntryWindow.h"

#include <QColor>
#include <QString>

class JnlBox;
class LogoView;

// The window of a document posted with its items and shown with the company's logo
// (the invoice and the purchase): the controls every document form has, its logo, and
// the steps that are the same whatever the document.
class DocumentWindow : public DropEntryWindow, public DocumentControls {
    Q_OBJECT
  public:
    using DropEntryWindow::DropEntryWindow;

    LogoView* ImageViewer1 = nullptr;
    // The re-opened entry has rows the window cannot show: replacing it would lose them.
    bool partialEntry = false;
    // The window holds work that is not posted.
    bool Changed = false;

    // Enables Post and Print when the document is complete (disables them otherwise).
    virtual void checkForBlanks() = 0;
    // Asks about unposted work; true when it may be discarded.
    bool mayDiscard();
    static QColor getColor(const QString& rgb);

    void CalBtn_Pressed();
    void Customer_TextChanged();
    // A picture file dropped on the logo becomes the company's logo; any other file
    // changes nothing.
    void ImageViewer1_DropObject(const QString& path);
    // Return and Enter open the item dialog for a new item.
    virtual void BevelButton1_Pressed() = 0;
    void CheckBox1_ValueChanged();
    void JobBtn_Pressed();
    void Entry_SelectionChanged(int row);
    // Asks, then removes the posted entry the window was opened on, whatever the fields
    // say now, and closes.
    void DeleteButton_Pressed();

    // Removes the rows of the entry the window was opened on; says so and changes
    // nothing when there are none. Returns whether rows were removed.
    virtual bool deleteEntry() = 0;

    bool cancelClosing(bool appQuitting) override;
    // Print and Page Setup while the document may print.
    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintPanels();
    // The journal the document posts into.
    virtual const JnlBox* journal() const = 0;
    // The window holds an entry re-opened from the journal.
    virtual bool reopened() const = 0;
    // What the document is called in the questions ("invoice").
    virtual QString documentWord() const = 0;
};
