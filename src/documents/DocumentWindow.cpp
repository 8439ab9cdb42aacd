#include "documents/DocumentWindow.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "ledger/LedgerWindow.h"
#include "ui/ItemListBox.h"
#include "ui/LogoView.h"
#include "ui/dialogs/Questions.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

QColor DocumentWindow::getColor(const QString& rgb) {
    return colourFromText(rgb);
}

void DocumentWindow::CalBtn_Pressed() {
    DateField->setText(App::instance()->showCalendar(DateField->text()));
}

void DocumentWindow::Customer_TextChanged() {
    checkForBlanks();
}

void DocumentWindow::ImageViewer1_DropObject(const QString& path) {
    // Only a file that reads as a picture becomes the logo.
    if (!ImageViewer1->showFile(path)) return;
    LedgerWindow* main = LedgerWindow::instance();
    main->LogoFile = path;
    main->setChanged(true);
}

bool DocumentWindow::mayDiscard() {
    if (!Changed) return true;
    showInFront(this);
    return documents::askDiscard(*InvMessage::instance(), reopened());
}

void DocumentWindow::menuBarSelected(MainMenuBar& bar) {
    documents::enableMenus(bar, PrintButton->isEnabled());
}

bool DocumentWindow::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    // Cancel, and the close box of the question, keep the document.
    return documents::keepOnClosing(*this);
}

void DocumentWindow::keyPressEvent(QKeyEvent* event) {
    if (documents::addsItem(event)) {
        BevelButton1_Pressed();
        return;
    }
    event->accept();
}

void DocumentWindow::paintPanels() {
    documents::paintWells(content(), *this);
}

void DocumentWindow::CheckBox1_ValueChanged() {
    documents::mailBoxToggled(*this, journal());
}

void DocumentWindow::JobBtn_Pressed() {
    entry::showJobList();
}

void DocumentWindow::Entry_SelectionChanged(int row) {
    documents::followSelection(BevelButton2, BevelButton3, row);
}

void DocumentWindow::DeleteButton_Pressed() {
    if (!reopened()) return;
    if (!documents::agreesToDelete(*InvMessage::instance(), documentWord())) return;
    if (deleteEntry()) close();
}
