#include "app/PlainText.h"
#include "app/Window.h"

#include <QLabel>
#include <QShowEvent>
#include <QTextDocument>

PlainMessageBox::PlainMessageBox(Icon icon, const QString& title, const QString& text,
                                 StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, title, text, buttons, parent) {
    setTextFormat(Qt::PlainText);
}

void PlainMessageBox::showEvent(QShowEvent* event) {
    // The message as large as the lists the user chose to read at.
    if (const double factor = chosenTextFactor(); factor > 1 && !event->spontaneous() && !m_grown) {
        m_grown = true;
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * factor);
        setFont(f);
    }
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
        label->setTextInteractionFlags(label->textInteractionFlags() &
                                       ~(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard));
    }
    QMessageBox::showEvent(event);
}

QString plainTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString plainCaption(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}
