/*
 * Edits the application's preferences: the start-up file, the window layout switch, the progress
 * switch and the row colours. Event_Opening copies the settings from App into the controls, and
 * the buttons change only the window's own copy of the path or open another dialog. Save_Pressed
 * gathers everything, including the colour window's choices, into App and then writes the
 * preferences. Changed records choices made by button and reaches the change tracker through
 * keepsTypedWork. Every ending of the window passes the colour window's fate through closing().
 */
#include "settings/Defaults.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Platform.h"
#include "book/RowColours.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "ledger/PendingWindows.h"
#include "ledger/WindowSettings.h"
#include "settings/Colorz.h"
#include "ui/Form.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

Defaults::Defaults() {
    setObjectName(QStringLiteral("Defaults"));
    form::frame(this, 501, 296, QStringLiteral("Kestol Preferences"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    buildForm();
    Event_Opening();
    // Watching begins only after Event_Opening has filled the controls from the stored settings.
    m_changes.watch(this);
}

void Defaults::buildForm() {
    // Built in the order of the tab indices.
    CancelButton = form::button(this, "CancelButton", QRect(175, 252, 69, 20), QStringLiteral("Cancel"));
    Canvas1 = form::canvas(this, "Canvas1", QRect(24, 17, 46, 46), LedgerPad());
    PushButton1 = form::button(this, "PushButton1", QRect(387, 28, 80, 20), QStringLiteral("Colors"));
    PushButton2 = form::button(this, "PushButton2", QRect(256, 162, 95, 20), QStringLiteral("Clear"));
    PushButton3 = form::button(this, "PushButton3", QRect(39, 387, 80, 20), QStringLiteral("Security"));
    rememberWindow = form::checkBox(this, "rememberWindow", QRect(90, 28, 210, 20),
                                    QStringLiteral("remember main window view"));
    // This runs before the toggled signals are connected, and Event_Opening then replaces it with
    // the stored setting.
    rememberWindow->setChecked(true);
    rememberWindow->setToolTip(QStringLiteral(
        "Open each book with the main window's size, place and columns as the book last kept them."));
    Save = form::button(this, "Save", QRect(256, 252, 69, 20), QStringLiteral("Save"));
    SetProgress =
        form::checkBox(this, "SetProgress", QRect(90, 61, 157, 20), QStringLiteral("show progress bars"));
    StaticText1 = form::label(this, "StaticText1", QRect(24, 93, 370, 20),
                              QStringLiteral("When Kestol starts up, open this ledger file:"), false);
    StaticText2 = form::label(this, "StaticText2", QRect(106, 194, 288, 28),
                              QStringLiteral("To set the file you want Kestol to open at Startup, click "
                                             "Transactions to choose the file, then click Save."),
                              true, 11);
    StaticText2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText4 = form::label(this, "StaticText4", QRect(60, 118, 385, 28), QString(), true);
    QFont small = StaticText4->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    StaticText4->setFont(small);
    StaticText6 =
        form::label(this, "StaticText6", QRect(140, 388, 337, 20),
                    QStringLiteral("Set a password required to open this transaction file."), false);
    Transactions =
        form::button(this, "Transactions", QRect(149, 162, 95, 20), QStringLiteral("Transactions"));

    // The progress setting travels through the window unseen; the Security button and
    // its line lie below the window's edge, out of reach.
    for (QWidget* w : std::initializer_list<QWidget*>{SetProgress, PushButton3, StaticText6})
        w->setVisible(false);
    Save->setDefault(true);
    setCancelButton(CancelButton);
    Canvas1->installEventFilter(this);

    connect(CancelButton, &QPushButton::clicked, this, &Defaults::CancelButton_Pressed);
    connect(PushButton1, &QPushButton::clicked, this, &Defaults::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &Defaults::PushButton2_Pressed);
    connect(PushButton3, &QPushButton::clicked, this, &Defaults::PushButton3_Pressed);
    connect(Save, &QPushButton::clicked, this, &Defaults::Save_Pressed);
    connect(Transactions, &QPushButton::clicked, this, &Defaults::Transactions_Pressed);
    // The toggled signal also fires when code calls setChecked, not only on a click, which is why
    // Event_Opening has to clear Changed after filling the boxes.
    connect(SetProgress, &QCheckBox::toggled, this, [this] { Changed = true; });
    connect(rememberWindow, &QCheckBox::toggled, this, [this] { Changed = true; });

    form::scaleForm(this, form::scaleToShow(this, {PushButton3, StaticText6}));
    form::growToShow(this, {StaticText2});
}

void Defaults::Event_Opening() {
    App* app = App::instance();
    SetProgress->setChecked(app->progressFlag);
    rememberWindow->setChecked(app->rememberView);
    setStartupPath(app->defaultData);
    // Cleared last: the setChecked calls above set it whenever a stored value differs from the
    // box's present state.
    Changed = false;
}

// m_startupPath keeps the plain path that Save stores; the break marks go only into the label's
// text. An empty path skips the loop and blanks the label.
void Defaults::setStartupPath(const QString& path) {
    m_startupPath = path;
    // A long path breaks anywhere, not only at blanks, so every character shows.
    QString shown = path;
    // A zero-width space goes in after each slash or backslash that is not the last character.
    // Going from the end keeps the positions still to be visited unshifted: in "/a/b" the first
    // insertion is at 3 and the next at 1.
    for (qsizetype i = shown.size() - 1; i > 0; --i)
        if (shown.at(i - 1) == u'/' || shown.at(i - 1) == u'\\') shown.insert(i, QChar(0x200B));
    StaticText4->setText(shown);
    form::growToShow(this, {StaticText4});
}

bool Defaults::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Canvas1 && event->type() == QEvent::MouseButtonPress) {
        Canvas1_MouseDown(static_cast<QMouseEvent*>(event)->modifiers());
        // Returning false lets the press go on to the canvas after it has been looked at.
        return false;
    }
    return KDialog::eventFilter(watched, event);
}

// Either key is enough. The widths are applied to the main window at once, without waiting for
// Save and without setting Changed.
void Defaults::Canvas1_MouseDown(Qt::KeyboardModifiers modifiers) {
    if (!modifiers.testAnyFlags(Qt::AltModifier | Qt::ControlModifier)) return;
    LedgerWindow* main = LedgerWindow::instance();
    // The shares in each list add up to 100: 9 + 23 + 7 + 7 + 12 + 12 + 11 + 11 + 8. The last 8%
    // stands at the eleventh of 13 entries here and at the thirteenth of 14 for Sales, so the two
    // texts cannot be exchanged.
    applyColumnWidthText(main->Cash, QStringLiteral("9%,23%,7%,7%,12%,12%,11%,11%,0,0,8%,0,0"));
    applyColumnWidthText(main->Sales, QStringLiteral("9%,23%,7%,7%,12%,12%,11%,11%,0,0,0,0,8%,0"));
}

void Defaults::Transactions_Pressed() {
    const QString path = Platform::chooseOpenFile(nullptr, QStringLiteral("kestolDoc;TEXT"));
    // An empty result leaves the earlier path and the Changed mark as they were.
    if (path.isEmpty()) return;
    setStartupPath(QDir::toNativeSeparators(path));
    Changed = true;
}

// Clearing is itself a choice: Save then stores an empty path as the start-up file.
void Defaults::PushButton2_Pressed() {
    setStartupPath(QString());
    Changed = true;
}

// While OK has merely hidden the colour window, this brings back the same instance with the picks
// made earlier.
void Defaults::PushButton1_Pressed() {
    Colorz::instance()->ShowModal();
}

void Defaults::PushButton3_Pressed() {
    PassWSet::instance()->ShowModal();
}

void Defaults::CancelButton_Pressed() {
    // Both marks are dropped before closing, because keepsTypedWork would turn a Changed still set
    // into a noted change.
    Changed = false;
    m_changes.forget();
    close();
}

void Defaults::Save_Pressed() {
    App* app = App::instance();
    app->defaultData = m_startupPath;
    app->progressFlag = SetProgress->isChecked();
    app->rememberView = rememberWindow->isChecked();
    // A colour window first made here loads its switch and colours from transactionColors, so a
    // Save without a visit to it works from the stored choice. The colours have to be read before
    // close(), since closing() also closes that window.
    Colorz* colours = Colorz::instance();
    app->transactionColors =
        savedRowColours(app->transactionColors, colours->RadioGroup1Index() == 0, colours->classColours());
    // A failed write has said so; the windows stay, so the choices can be saved again.
    if (!app->writePrefs()) return;
    // Reached only after a successful write; until then the colour window keeps its picks for
    // another Save.
    colours->close();
    // The colours are the user's, not the book's: the journals repaint in them, and the
    // book is not marked changed.
    if (LedgerWindow* main = LedgerWindow::existing()) {
        // An item view paints its rows on its viewport, so the viewport is what has to be updated.
        for (QAbstractItemView* list : main->findChildren<QAbstractItemView*>())
            list->viewport()->update();
        main->update();
    }
    Changed = false;
    m_changes.forget();
    close();
}

void Defaults::closing() {
    // A visit ended without Save confirms nothing: colours picked in it are dropped with
    // the colour window, so no later Save stores them.
    if (Colorz* colours = Colorz::existing()) colours->close();
}

// Only a function is stored. The window is asked for when that function is called, so installing
// it builds nothing.
void installPreferences() {
    pendingWindows().preferences = [] { Defaults::instance()->Show(); };
}

bool Defaults::keepsTypedWork() {
    // A choice made by a button (the startup file, the colours) counts as typed.
    if (Changed) m_changes.note();
    return m_changes.keep(this, Save);
}
