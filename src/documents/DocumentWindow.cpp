#include "documents/DocumentWindow.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "ledger/LedgerWindow.h"
#include "ui/ItemListBox.h"
#include "ui/LogoView.h"

#include <QKeyEvent>
#include <QLineEdit>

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
