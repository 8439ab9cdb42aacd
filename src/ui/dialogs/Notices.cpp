/*
 * Builds the one- and two-line notices and fits them to their text. The derived classes pass a
 * Layout to NoticeDialog, which creates the widgets and keeps the laid-out rectangles; showEvent
 * refits from these, so the texts must be set before the notice is shown. The free functions fill
 * the FindMessage instance and show it, modally or without waiting. They share that one window, so
 * a setting made for one message has to be taken back before the next. refusedAccount picks its
 * wording by asking again what is wrong with the account.
 */
#include "ui/dialogs/Notices.h"

#include "app/Pictures.h"
#include "book/AccountClass.h"
#include "ui/Form.h"

#include <QLabel>
#include <QShowEvent>
#include <algorithm>
#include <utility>

namespace {
constexpr int NoticeHeight = 133;
} // namespace

NoticeDialog::NoticeDialog(const char* name, const Layout& l)
    : m_centred(l.centred), m_width(l.width), m_text1(l.text1), m_text2(l.text2), m_ok(l.ok) {
    setObjectName(QString::fromLatin1(name));
    form::frame(this, l.width, NoticeHeight, QString());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    Canvas1 = form::canvas(this, "Canvas1", QRect(24, 17, 64, 64), Kestol64());
    OKButton = form::button(this, l.okName, l.ok, QStringLiteral("OK"));
    OKButton->setDefault(true);
    StaticText1 = form::label(this, "StaticText1", l.text1, l.line1);
    StaticText2 = form::label(this, "StaticText2", l.text2, l.line2, true, 11);
    // A click goes straight to close(), not through the OKButton_Pressed and Button1_Pressed
    // methods of the derived classes.
    connect(OKButton, &QPushButton::clicked, this, [this] { close(); });
}

void NoticeDialog::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, as when a minimized window is restored; the
    // notice then keeps its size and place. Fitting runs before centring, because the centre
    // depends on the final size.
    if (!event->spontaneous()) fitText();
    if (m_centred && !event->spontaneous()) form::centreOverFront(this);
    KDialog::showEvent(event);
}

void NoticeDialog::fitText() {
    // The longest word of either line sets the least width of the text column.
    int wider = 0;
    for (const QLabel* label : {StaticText1, StaticText2}) {
        const QRect laid = label == StaticText1 ? m_text1 : m_text2;
        const QStringList words = label->text().split(u' ', Qt::SkipEmptyParts);
        // For a column 322 wide, a word of 400 pixels gives 400 + 2 - 322 = 80, so a notice laid
        // out 452 wide becomes 532. Words that fit give a negative number, and wider stays 0.
        for (const QString& word : words)
            wider = std::max(wider, label->fontMetrics().horizontalAdvance(word) + 2 - laid.width());
    }
    setFixedWidth(m_width + wider);
    int shift = 0;
    // Both passes start from the rectangles as laid out, not from the labels' present geometry, so
    // showing the notice again does not add to earlier growth. The order is top to bottom: if the
    // first line needs 48 where 32 was laid out, shift becomes 16 and the second line and the
    // button move down by that much.
    for (auto [label, laid] : {std::pair{StaticText1, m_text1}, std::pair{StaticText2, m_text2}}) {
        QRect r = laid.translated(0, shift);
        r.setWidth(r.width() + wider);
        const int needed = label->wordWrap() ? label->heightForWidth(r.width()) : label->sizeHint().height();
        if (needed > r.height()) {
            shift += needed - r.height();
            r.setHeight(needed);
        }
        label->setGeometry(r);
    }
    // At a larger text the button takes the size its caption needs, keeping its right
    // edge; the notice grows by what it grows.
    QRect ok = m_ok.translated(wider, shift);
    const QSize needed = form::buttonNeeds(OKButton);
    // QRect::right() is left + width - 1, hence the + 1. A button at 351 and 78 wide has its right
    // at 428; if it needs 100, its left becomes 329 and its right stays 428.
    if (needed.width() > ok.width()) ok.setLeft(ok.right() + 1 - needed.width());
    const int taller = std::max(0, needed.height() - ok.height());
    ok.setHeight(ok.height() + taller);
    OKButton->setGeometry(ok);
    setFixedHeight(NoticeHeight + shift + taller);
}

FindMessage::FindMessage()
    : NoticeDialog("FindMessage", {452,
                                   QRect(351, 91, 78, 20),
                                   QRect(107, 16, 322, 32),
                                   QRect(107, 55, 322, 29),
                                   "OKButton",
                                   {},
                                   {},
                                   true}) {}

void FindMessage::OKButton_Pressed() {
    close();
}

FinishedMsg::FinishedMsg()
    : NoticeDialog("FinishedMsg", {449,
                                   QRect(351, 93, 78, 20),
                                   QRect(107, 20, 322, 20),
                                   QRect(107, 47, 322, 36),
                                   "OKButton",
                                   {},
                                   {},
                                   false}) {}

void FinishedMsg::OKButton_Pressed() {
    close();
}

ReportError::ReportError()
    : NoticeDialog("ReportError",
                   {452, QRect(351, 91, 78, 20), QRect(107, 16, 322, 32), QRect(107, 52, 270, 28), "Button1",
                    QStringLiteral("Nothing to report."),
                    QStringLiteral("There were no exact matches of the report criteria in the transactions."),
                    true}) {
    // A second name for the button the base class made, not another widget.
    Button1 = OKButton;
}

void ReportError::Button1_Pressed() {
    close();
}

void showNotice(const QString& line1, const QString& line2) {
    FindMessage* m = FindMessage::instance();
    m->StaticText1->setText(line1);
    if (!line2.isEmpty()) m->StaticText2->setText(line2);
    m->ShowModal();
}

QString notADate(const QString& typed) {
    return QStringLiteral("\"") + typed +
           QStringLiteral("\" is not a date. Write it as month/day/year, for example 3/15/2026.");
}

bool refusedAccount(const QString& account, bool bankRow) {
    QString why = accountRefusal(account, bankRow);
    // An empty reason means the account is accepted. Returning here also guarantees that why has a
    // first character to capitalize.
    if (why.isEmpty()) return false;
    why[0] = why[0].toUpper();
    // The reason is plain text, so the heading comes from testing the account itself. One that
    // passes classedAccount can only have been refused as a bank row; class 0 means it does not
    // begin with a digit from 1 to 9; what remains is an account with tabs or line breaks.
    if (classedAccount(account))
        showNotice(QStringLiteral("Enter the account on the other side of the bank item."),
                   why +
                       QStringLiteral(": a bank row on the bank moves nothing and can never be reconciled."));
    else if (accountClass(account) == 0)
        showNotice(QStringLiteral("Enter an account number of class 1 to 9."),
                   why + QStringLiteral(". An account number begins with its class (1 assets, 2 liabilities, "
                                        "3 capital, 4 revenue ... 9 other expenses)."));
    else
        showNotice(QStringLiteral("Enter the account number without tabs or line breaks."),
                   why + QStringLiteral(", which no journal row can keep."));
    return true;
}

void showNoticeLater(const QString& line1, const QString& line2) {
    FindMessage* m = FindMessage::instance();
    m->StaticText1->setText(line1);
    if (!line2.isEmpty()) m->StaticText2->setText(line2);
    // Unlike ShowModal, this returns while the notice is still on screen, so the caller goes on
    // without an answer.
    m->Show();
}

void showAddressNotice(const QString& line1, const QString& address) {
    FindMessage* m = FindMessage::instance();
    m->StaticText1->setText(line1);
    m->StaticText2->setText(address);
    m->StaticText2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m->ShowModal();
    // The notice serves other messages afterwards, whose text is only read.
    if (FindMessage* open = FindMessage::existing())
        open->StaticText2->setTextInteractionFlags(Qt::NoTextInteraction);
}
