/*
 * Shows and edits the open book's company record in six text fields, with its logo beside them.
 * Event_Opening splits LedgerWindow::entityData into the fields and keeps that state in m_opened;
 * OKButton_Pressed compares the fields with it and joins them back into the record when they
 * differ. The logo takes a shorter path: a dropped picture goes straight to
 * LedgerWindow::LogoFile. Both paths mark the book as changed.
 */
#include "settings/EntityWindow.h"

#include "app/MenuBar.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ui/Form.h"
#include "ui/LogoView.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

EntityWindow::EntityWindow() {
    setObjectName(QStringLiteral("EntityWindow"));
    form::frame(this, 552, 260, QStringLiteral("Ledger Info"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    buildForm();
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    form::centreOverFront(this);
    Event_Opening();
    // Watching begins after Event_Opening has put the record's texts into the fields.
    m_changes.watch(this);
}

void EntityWindow::buildForm() {
    ImageViewer1 = new LogoView(this);
    ImageViewer1->setGeometry(20, 15, 128, 128);
    ImageViewer1->setToolTip(QStringLiteral("Drop Logo Image"));
    struct Row {
        const char* label;
        const char* caption;
        int labelTop;
        const char* field;
        int fieldTop;
    };
    // The order of these rows is the order of the record's parts. It must match the fields array
    // below and fieldList(), or a text would appear under one caption and be stored as another
    // part.
    const Row rows[CompanyFieldCount] = {{"StaticText1", "Name:", 15, "NameField", 15},
                                         {"StaticText2", "Address:", 48, "AddressField", 47},
                                         {"StaticText3", "City/State:", 81, "CityField", 79},
                                         {"StaticText4", "Telephone:", 114, "PhoneField", 111},
                                         {"StaticText5", "Email:", 143, "EmailField", 146},
                                         {"StaticText6", "Web Site:", 175, "WebSiteField", 175}};
    for (const Row& r : rows) {
        QLabel* l =
            form::label(this, r.label, QRect(164, r.labelTop, 70, 20), QString::fromLatin1(r.caption), false);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The addresses of the members are listed because the members are still null here; the loop
    // creates each field and stores it through its address.
    QLineEdit** fields[CompanyFieldCount] = {&NameField,  &AddressField, &CityField,
                                             &PhoneField, &EmailField,   &WebSiteField};
    for (int i = 0; i < CompanyFieldCount; ++i) {
        *fields[i] = form::field(this, rows[i].field, QRect(241, rows[i].fieldTop, 291, 22));
        form::blackOnWhite(*fields[i]);
    }
    CancelButton = form::button(this, "CancelButton", QRect(192, 220, 78, 20), QStringLiteral("Cancel"));
    OKButton = form::button(this, "OKButton", QRect(282, 220, 78, 20), QStringLiteral("OK"));
    OKButton->setDefault(true);
    setCancelButton(CancelButton);

    setTabOrder(ImageViewer1, NameField);
    // Six fields make five links, so the loop stops one short of the end. With the links around
    // it, Tab runs from the logo through the fields to Cancel and OK.
    for (int i = 0; i + 1 < CompanyFieldCount; ++i)
        setTabOrder(*fields[i], *fields[i + 1]);
    setTabOrder(WebSiteField, CancelButton);
    setTabOrder(CancelButton, OKButton);

    connect(ImageViewer1, &LogoView::fileDropped, this, &EntityWindow::ImageViewer1_DropObject);
    connect(CancelButton, &QPushButton::clicked, this, &EntityWindow::CancelButton_Pressed);
    connect(OKButton, &QPushButton::clicked, this, &EntityWindow::OKButton_Pressed);
    form::scaleForm(this, form::scaleToShow(this));
}

// Valid only after buildForm has created the fields; before that the list would hold null
// pointers.
QList<QLineEdit*> EntityWindow::fieldList() const {
    return {NameField, AddressField, CityField, PhoneField, EmailField, WebSiteField};
}

CompanyFields EntityWindow::fields() const {
    CompanyFields result;
    const QList<QLineEdit*> list = fieldList();
    for (int i = 0; i < CompanyFieldCount; ++i)
        result.at(i) = list.at(i)->text();
    return result;
}

void EntityWindow::Event_Opening() {
    LedgerWindow* main = LedgerWindow::instance();
    // A logo whose file is gone or is no picture shows nothing and stays the logo.
    ImageViewer1->showFile(main->LogoFile);
    // This copy is what OK compares against, so it has to be taken from the same split that fills
    // the fields.
    m_opened = splitCompanyRecord(main->entityData);
    const QList<QLineEdit*> list = fieldList();
    int widest = 0;
    for (int i = 0; i < CompanyFieldCount; ++i) {
        list.at(i)->setText(m_opened.at(i));
        // Setting a text leaves the cursor at its end, which would scroll a long text; moving it
        // to 0 shows the beginning.
        list.at(i)->setCursorPosition(0);
        // The 12 pixels leave room beside the text. With a field 291 wide, a text of 340 needs
        // 352, which makes extra 61 and takes a window of 552 to 613.
        widest = std::max(widest, list.at(i)->fontMetrics().horizontalAdvance(m_opened.at(i)) + 12);
    }
    // A long name or address shows whole: the fields and the window grow to the longest
    // text, as far as the screen allows.
    int extra = widest - NameField->width();
    // The growth stops at the width the screen has left: with 600 available and a frame of 552, a
    // wish for 61 becomes 48. A frame wider than the screen gives a negative number, and the next
    // check then changes nothing.
    if (const QScreen* screen = this->screen())
        extra = std::min(extra, screen->availableGeometry().width() - frameGeometry().width());
    if (extra <= 0) return;
    // Fields and window grow by the same amount, which keeps the margin to the right of the
    // fields.
    for (QLineEdit* f : list)
        f->resize(f->width() + extra, f->height());
    // Equal minimum and maximum sizes mean a fixed window, which a plain resize could not widen,
    // so the fixed size itself is moved.
    if (minimumSize() == maximumSize())
        setFixedSize(width() + extra, height());
    else
        resize(width() + extra, height());
}

// When the file cannot be shown, LogoFile and the book's changed mark stay untouched.
void EntityWindow::ImageViewer1_DropObject(const QString& path) {
    // Only a regular file that reads as a picture becomes the logo.
    if (!ImageViewer1->showFile(path)) return;
    LedgerWindow* main = LedgerWindow::instance();
    main->LogoFile = path;
    main->setChanged(true);
}

void EntityWindow::OKButton_Pressed() {
    // Selecting text is no edit: the record is written only when a field differs from
    // what the window opened with.
    const CompanyFields now = fields();
    // The comparison is by content, so a text that was altered and then typed back as it was
    // writes nothing and leaves the book unmarked.
    if (now != m_opened) {
        LedgerWindow* main = LedgerWindow::instance();
        main->entityData = joinCompanyRecord(now);
        main->setChanged(true);
    }
    m_changes.forget();
    close();
}

void EntityWindow::CancelButton_Pressed() {
    // The changes are forgotten before the close, since Cancel has already decided to drop them.
    m_changes.forget();
    close();
}

// Enables the menu item that the handler added in the constructor answers; a bar without that item
// is left alone.
void EntityWindow::menuBarSelected(MainMenuBar& bar) {
    if (QAction* a = bar.item(QStringLiteral("FileClose"))) a->setEnabled(true);
}

// Stores a function that opens the window modally. The window is asked for only when the function
// is called.
void installEntityWindow() {
    pendingWindows().entityWindow = [] { EntityWindow::instance()->ShowModal(); };
}

bool EntityWindow::keepsTypedWork() {
    return m_changes.keep(this, OKButton);
}
