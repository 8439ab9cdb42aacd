/*
 * Carries the behaviour common to the document windows, from building the header to closing and
 * deleting. Typing sets Changed, which mayDiscard consults before the window closes, and
 * keepReopened sets EditFlag, which selects how that question is put. What differs between
 * documents is left to virtual methods such as deleteEntry, agreesToDelete and offersJobList.
 */
#include "documents/DocumentWindow.h"

#include "app/App.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "ui/FigureField.h"
#include "ui/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

void DocumentWindow::setUpDocument(const QString& name, const QString& title,
                                   const std::function<void()>& buildForm, QSize design, int minimumHeight,
                                   const std::function<void()>& print) {
    // buildForm runs inside this call, so the fields exist before typing is watched and the menu
    // handlers are added.
    documents::setUpWindow(this, name, title, buildForm, design, minimumHeight);
    // Whatever the user types into the form is work the closing asks about.
    form::onTyping(content(), [this] { Changed = true; });
    setEscapeCloses(true);
    // offersJobList is virtual and asked here once; called from a constructor, this sees no
    // override of a class derived further.
    entry::addMenuHandlers(this, {print, offersJobList()});
}

void DocumentWindow::buildHeader(const HeaderPlaces& places) {
    QWidget* c = content();
    CalBtn = form::bevel(c, "CalBtn", places.calendar, QStringLiteral("Date"), nullptr,
                         QStringLiteral("Choose Date"));
    DateField = form::field(c, "DateField", places.date);
    StaticText4 = form::label(c, "StaticText4", places.referenceCaption, QStringLiteral("Ref:"), false, 10);
    Reference = form::field(c, "Reference", places.reference);
    // The button's own font is copied and only its size changed, so family and weight stay.
    QFont captions = CalBtn->font();
    captions.setPointSize(10);
    CalBtn->setFont(captions);
    connect(CalBtn, &QPushButton::clicked, this, &DocumentWindow::CalBtn_Pressed);
}

void DocumentWindow::keepReopened(const QString& date, const QString& reference) {
    postDate = date;
    PostRef = reference;
    EditFlag = true;
    entry::showReplaceButtons(PostButton, DeleteButton);
}

void DocumentWindow::finishEditing() {
    // Left here, whether or not the window system reports the focus moving (a window not
    // active is told nothing).
    FigureFields::leaveFocused(this);
    // Focus is cleared only when it lies inside this window; a field in another window keeps it.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
}

void DocumentWindow::CalBtn_Pressed() {
    const QString before = DateField->text();
    DateField->setText(App::instance()->showCalendar(before));
    // Choosing the date already shown changes nothing, so dateChosen runs only when the text
    // differs.
    if (DateField->text() != before) dateChosen();
}

bool DocumentWindow::mayDiscard() {
    // With no changes the answer is yes at once, and the window is not brought forward.
    if (!Changed) return true;
    showInFront(this);
    return entry::askDiscard(questions(), EditFlag);
}

void DocumentWindow::menuBarSelected(MainMenuBar& bar) {
    // The Print button's state decides for the menu too, so the two cannot disagree when the menu
    // is opened.
    entry::enableMenus(bar, PrintButton->isEnabled(), offersJobList());
}

bool DocumentWindow::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    // Cancel, and the close box of the question, keep the document and stop the program
    // quitting.
    if (mayDiscard()) {
        // The work has been given up, so another closing attempt does not ask again.
        Changed = false;
        return false;
    }
    App::instance()->stopClosing = true;
    return true;
}

void DocumentWindow::keyPressEvent(QKeyEvent* event) {
    if (documents::addsItem(event)) {
        // The key ends here and is not passed to the base class, so one press has one effect.
        BevelButton1_Pressed();
        return;
    }
    DropEntryWindow::keyPressEvent(event);
}

void DocumentWindow::DeleteButton_Pressed() {
    if (!agreesToDelete()) return;
    // When deleteEntry removed no rows, the window stays open with its contents.
    if (deleteEntry()) close();
}
