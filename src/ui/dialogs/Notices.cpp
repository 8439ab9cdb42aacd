#include "ui/dialogs/Notices.h"

#include "app/Pictures.h"
#include "ui/Form.h"

#include <QShowEvent>

NoticeDialog::NoticeDialog(const char* name, const Layout& l) : m_centred(l.centred) {
    setObjectName(QString::fromLatin1(name));
    form::frame(this, l.width, 133, QString());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    Canvas1 = form::canvas(this, "Canvas1", QRect(24, 17, 64, 64), Kestol64());
    OKButton = form::button(this, l.okName, l.ok, QStringLiteral("OK"));
    OKButton->setDefault(true);
    StaticText1 = form::label(this, "StaticText1", l.text1, l.line1);
    StaticText2 = form::label(this, "StaticText2", l.text2, l.line2, true, 11);
    connect(OKButton, &QPushButton::clicked, this, [this] { close(); });
}

void NoticeDialog::showEvent(QShowEvent* event) {
    if (m_centred && !event->spontaneous()) form::centreOverFront(this);
    KDialog::showEvent(event);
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

void showNoticeLater(const QString& line1, const QString& line2) {
    FindMessage* m = FindMessage::instance();
    m->StaticText1->setText(line1);
    if (!line2.isEmpty()) m->StaticText2->setText(line2);
    m->Show();
}
