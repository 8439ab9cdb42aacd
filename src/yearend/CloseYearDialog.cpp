/*
 * Builds the year-end form, fills its account list from the chart of the open book and checks what
 * was entered; closing the year itself is left to the caller. A pick in the list is copied into
 * the number and title fields, and from then on the fields count, not the list. OK passes them
 * through refusal(), which relies on newYear() and on the same chart lookup that capitalTitle()
 * uses. The layout is stretched to the font once, at the first showing, so the list has to be
 * filled before that.
 */
#include "yearend/CloseYearDialog.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "book/AccountClass.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace {
// Asks the ledger window for its book at each call, so the rows are those of the book open now.
// The book must have a chart, since the pointer is followed unchecked.
const ListModel& chart() {
    return *LedgerWindow::instance()->book().chart;
}

// The close posts the year's result to it in the new book, so it follows the entry
// windows' rule: an account number of class 3.
bool isCapital(const QString& account) {
    return classedAccount(account) && accountClass(account) == 3;
}

// The chart row of a capital account; -1 when the chart has none of that number.
int capitalRow(const QString& account) {
    // The first matching row wins. The class is tested on the chart's own number, so an account
    // that is in the chart under another class gives -1 as well.
    const ListModel& c = chart();
    for (int r = 0; r < c.rowCount(); ++r)
        if (isCapital(c.cell(r, 0)) && textEq(c.cell(r, 0), account)) return r;
    return -1;
}

// Moves what lies below `bottom` down by `gain` and makes the window as much taller.
void pushDown(QWidget* window, int bottom, int gain) {
    // A row that did not grow leaves everything where it is; nothing is ever moved up.
    if (gain <= 0) return;
    // Only direct children are moved: their y counts from the window's top, and what lies inside
    // them goes along. With bottom 111 and gain 6, a control at y 119 goes to 125 and one at y 90
    // stays.
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->y() > bottom) w->move(w->x(), w->y() + gain);
    window->setFixedHeight(window->height() + gain);
}

// The width a one-line text needs in `w`'s font, with room for a field's frame.
int needed(const QWidget* w, const QString& text, int frame) {
    return w->fontMetrics().horizontalAdvance(text) + frame;
}
// The width a popup button needs to show `text` beside its arrow.
int comboWidth(const QComboBox* box, const QString& text) {
    // The style is asked because the room for arrow and frame differs from style to style; the
    // text's own width alone would cut it off.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.currentText = text;
    const QSize content(box->fontMetrics().horizontalAdvance(text), box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, box).width();
}
} // namespace

CloseYearDialog::CloseYearDialog() {
    setObjectName(QStringLiteral("CloseYearDialog"));
    form::frame(this, 503, 309, QStringLiteral("Year End Closing"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    EditField1 = form::field(this, "EditField1", QRect(310, 90, 80, 22));
    AccountField = form::field(this, "AccountField", QRect(218, 119, 60, 22));
    TitleField = form::field(this, "TitleField", QRect(280, 119, 155, 22));
    for (QLineEdit* f : {EditField1, AccountField, TitleField})
        form::blackOnWhite(f);
    AcctSelect = form::comboBox(this, "AcctSelect", QRect(438, 120, 45, 20));
    AcctSelect->addItem(QStringLiteral("-"));
    Cancel = form::button(this, "Cancel", QRect(310, 269, 78, 20), QStringLiteral("Cancel"));
    OKButton = form::button(this, "OKButton", QRect(400, 269, 78, 20), QStringLiteral("OK"));
    OKButton->setDefault(true);
    Canvas1 = form::canvas(this, "Canvas1", QRect(24, 17, 64, 64), Kestol64());
    StaticText1 = form::label(this, "StaticText1", QRect(107, 16, 376, 22),
                              QStringLiteral("Close all entries and prepare a new year transaction file:"));
    StaticText5 =
        form::label(this, "StaticText5", QRect(107, 50, 376, 28),
                    QStringLiteral("Enter the beginning date of the new year, and select your capital "
                                   "account (corporations select retained earnings)."),
                    true, 11);
    StaticText3 = form::label(this, "StaticText3", QRect(107, 91, 182, 20),
                              QStringLiteral("Beginning date of new year:"), false);
    StaticText4 =
        form::label(this, "StaticText4", QRect(107, 121, 110, 20), QStringLiteral("Closing account:"), false);
    StaticText2 = form::label(
        this, "StaticText2", QRect(107, 153, 376, 104),
        QStringLiteral(
            "All entries prior to the new year date that have cleared the bank will be removed, new "
            "account balances will be forwarded, and you will be prompted to save the file.\n\n"
            "Closing and preparing a new year transaction file is best done the first day of the "
            "new year.  You may wish to print a bank reconcilement and trial balance from ths "
            "transaction file before continuing."),
        true, 11);

    // Each call links one pair, and together they make the chain date, number, title, list,
    // Cancel, OK.
    setTabOrder(EditField1, AccountField);
    setTabOrder(AccountField, TitleField);
    setTabOrder(TitleField, AcctSelect);
    setTabOrder(AcctSelect, Cancel);
    setTabOrder(Cancel, OKButton);

    // Qt sends activated for the user's choices, not for setCurrentIndex, and also when the item
    // chosen is the current one. The button rests on "-", so picking "-" again still empties the
    // fields.
    connect(AcctSelect, &QComboBox::activated, this, &CloseYearDialog::AcctSelect_SelectionChanged);
    connect(OKButton, &QPushButton::clicked, this, &CloseYearDialog::OKButton_Pressed);
    connect(Cancel, &QPushButton::clicked, this, &CloseYearDialog::Cancel_Pressed);
    setCancelButton(Cancel);
    setCloseWord(QStringLiteral("Cancel"));

    // Comes last because it needs AcctSelect with its "-" item already in place.
    loadAccountSelector();
}

void CloseYearDialog::loadAccountSelector() {
    const QSignalBlocker quiet(AcctSelect);
    // Removing from the end keeps item 0, the "-", so the list can be loaded again at any time
    // without doubling.
    while (AcctSelect->count() > 1)
        AcctSelect->removeItem(AcctSelect->count() - 1);
    AcctSelect->setCurrentIndex(0);
    // Called for its effect, the answer being dropped, and placed ahead of the reading of the
    // chart below.
    App::instance()->isChartOpen();
    const QString settings = LedgerWindow::instance()->InvoiceAccts;
    // Without invoice settings there is no discounts account to leave out.
    const QString discounts = settings.isEmpty() ? QString() : field(settings, 3);
    const ListModel& c = chart();
    QStringList titles;
    int widest = 0;
    for (int r = 0; r < c.rowCount(); ++r) {
        const QString account = c.cell(r, 0), title = c.cell(r, 1);
        if (!isCapital(account) || title.isEmpty()) continue;
        if (!settings.isEmpty() && textEq(account, discounts)) continue;
        // The first account with a title stands for all that share it. With 301 "Capital" and 305
        // "capital" the list offers 301; 305 can still be typed into the number field.
        if (std::any_of(titles.begin(), titles.end(), [&](const QString& t) { return textEq(t, title); }))
            continue;
        titles.append(title);
        AcctSelect->addItem(title, account);
        widest = std::max(widest, needed(AcctSelect, title, 40));
    }
    // The list that drops down shows each title whole, however narrow the button.
    AcctSelect->view()->setMinimumWidth(widest);
}

void CloseYearDialog::AcctSelect_SelectionChanged(int index) {
    // Covers the "-" item and also -1, Qt's index for no item.
    if (index <= 0) {
        AccountField->clear();
        TitleField->clear();
        return;
    }
    AccountField->setText(AcctSelect->itemData(index).toString());
    TitleField->setText(AcctSelect->itemText(index));
    // The title shows in its field; the narrow button goes back to "-" rather than show
    // a piece of it.
    const QSignalBlocker quiet(AcctSelect);
    AcctSelect->setCurrentIndex(0);
}

QDate CloseYearDialog::newYear() const {
    // Read from the field at each call, so the date follows whatever is typed there last.
    return parseDate(EditField1->text().trimmed());
}

QString CloseYearDialog::capitalTitle() const {
    const QString typed = TitleField->text().trimmed();
    // The typed title goes first, even where the chart has another for the account. With 301
    // entered, a blank title field and "Retained Earnings" in the chart, the answer is "Retained
    // Earnings"; with neither it is empty.
    if (!typed.isEmpty()) return typed;
    const int row = capitalRow(AccountField->text().trimmed());
    return row >= 0 ? chart().cell(row, 1) : QString();
}

QStringList CloseYearDialog::refusal() const {
    // The date is checked first and the first problem ends the check, so a notice speaks of one
    // field at a time.
    if (!newYear().isValid())
        return {QStringLiteral("The beginning date of the new year does not read as a date."),
                QStringLiteral("Enter it as month/day/year, for example 1/1/") +
                    QString::number(QDate::currentDate().year()) + u'.'};
    // Looks the number up in the chart, not in the list, so a typed account passes even if the
    // list skips it for a missing or repeated title.
    if (capitalRow(AccountField->text().trimmed()) < 0)
        return {QStringLiteral("The closing account is not a capital account of the chart."),
                QStringLiteral("Choose one from the list beside the title, or enter the number of a chart "
                               "account beginning with 3.")};
    return {};
}

void CloseYearDialog::OKButton_Pressed() {
    // After a refusal the dialog stays up with its fields as they were and ButtonPressed
    // untouched.
    if (const QStringList why = refusal(); !why.isEmpty()) {
        showNotice(why.value(0), why.value(1));
        return;
    }
    // Set before hiding, so that the word is there once the dialog is gone.
    ButtonPressed = QStringLiteral("OK");
    hide();
}

void CloseYearDialog::Cancel_Pressed() {
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

void CloseYearDialog::showEvent(QShowEvent* event) {
    // Fitting takes the present places as the least allowed and moves things on from there, so it
    // runs once. It precedes the centring, which needs the final size.
    if (!m_fitted) {
        m_fitted = true;
        fitText();
    }
    // A spontaneous show event comes from the window system, as when a minimized window is
    // restored; the dialog then stays where the user had it.
    if (!event->spontaneous()) form::centreOverFront(this);
    KDialog::showEvent(event);
}

// Widths are settled before heights, because wrapped text needs fewer lines in a wider label. The
// margin is what the form leaves right of the list button: 503 - (438 + 45) = 20.
void CloseYearDialog::fitText() {
    // Across: each caption as wide as its text, the fields after it moving right, and the
    // window as wide as its widest row. The form's places are the least each control gets.
    const int margin = width() - (AcctSelect->x() + AcctSelect->width());
    StaticText3->resize(std::max(StaticText3->width(), needed(StaticText3, StaticText3->text(), 4)),
                        StaticText3->height());
    // At the form's sizes the caption ends at pixel 288, so 288 + 21 = 309 and the field keeps its
    // 310; a caption 200 wide ends at 306 and moves it to 327. The date is a sample for measuring,
    // not a limit.
    EditField1->setGeometry(
        std::max(EditField1->x(), StaticText3->geometry().right() + 21), EditField1->y(),
        std::max(EditField1->width(), needed(EditField1, QStringLiteral("12/31/2099"), 16)),
        EditField1->height());
    StaticText4->resize(std::max(StaticText4->width(), needed(StaticText4, StaticText4->text(), 4)),
                        StaticText4->height());
    AccountField->move(std::max(AccountField->x(), StaticText4->geometry().right() + 2), AccountField->y());
    AccountField->resize(std::max(AccountField->width(), needed(AccountField, QStringLiteral("39999"), 16)),
                         AccountField->height());
    // The title field shows the longest title the list offers whole.
    int titleWidth = TitleField->width();
    for (int i = 1; i < AcctSelect->count(); ++i)
        titleWidth = std::max(titleWidth, needed(TitleField, AcctSelect->itemText(i), 16));
    // No maximum is needed for x, as the account field has neither moved left nor shrunk: 277 + 3
    // gives the form's own 280.
    TitleField->setGeometry(AccountField->geometry().right() + 3, TitleField->y(), titleWidth,
                            TitleField->height());
    AcctSelect->move(TitleField->geometry().right() + 4, AcctSelect->y());
    // Measuring "-" is enough, since the button returns to it after each choice.
    AcctSelect->resize(std::max(AcctSelect->width(), comboWidth(AcctSelect, AcctSelect->itemText(0))),
                       AcctSelect->height());
    // right() is the last pixel inside a rectangle, hence the + 1: 482 + 1 + 20 gives back 503
    // when nothing grew.
    const int wide = std::max(
        {width(), AcctSelect->geometry().right() + 1 + margin, EditField1->geometry().right() + 1 + margin});
    setFixedWidth(wide);
    for (QLabel* l : {StaticText1, StaticText5, StaticText2})
        l->resize(wide - l->x() - margin, l->height());
    int right = wide - margin;
    // Placed from the right edge leftwards, so OK goes first. In a window 503 wide with buttons of
    // 78, OK lands at 405 and Cancel, 12 pixels before it, at 315.
    for (QPushButton* b : {OKButton, Cancel}) {
        const int w = std::max(b->width(), b->sizeHint().width());
        b->setGeometry(right - w, b->y(), w, b->height());
        right -= w + 12;
    }

    // Down: each row as tall as its text or field needs, what lies below moving down.
    auto fitRow = [this](const QList<QWidget*>& row) {
        int top = row.first()->y(), bottom = top, tallest = 0;
        for (QWidget* w : row) {
            bottom = std::max(bottom, w->geometry().bottom());
            tallest = std::max(tallest, std::max(w->height(), w->sizeHint().height()));
        }
        for (QWidget* w : row)
            if (w->height() < tallest) w->resize(w->width(), tallest);
        // The gain is the row's new lowest pixel less its old one. A caption at y 91 and a field
        // at y 90 end at 111 at first; both made 24 high, they end at 114, and what lies below
        // moves by 3.
        int grown = top;
        for (QWidget* w : row)
            grown = std::max(grown, w->geometry().bottom());
        pushDown(this, bottom, grown - bottom);
    };
    // Rows are fitted from the top down, because each one pushes the later rows to the places they
    // are then measured at.
    fitRow({StaticText3, EditField1});
    fitRow({StaticText4, AccountField, TitleField, AcctSelect});
    fitRow({Cancel, OKButton});
    // Left to the end, when the labels have their final widths and the rows their heights.
    form::growToShow(this, {StaticText1, StaticText5, StaticText2});
}
