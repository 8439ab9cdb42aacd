/*
 * Makes text show literally where Qt could read markup or key marks in it: message-box labels,
 * tooltips and menu captions.
 */
#include "app/PlainText.h"

#include <QLabel>
#include <QShowEvent>
#include <QTextDocument>

PlainMessageBox::PlainMessageBox(Icon icon, const QString& title, const QString& text,
                                 StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, title, text, buttons, parent) {
    setTextFormat(Qt::PlainText);
}

void PlainMessageBox::showEvent(QShowEvent* event) {
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
        // Clearing just the link flags leaves a label's other abilities, such as selecting its
        // text, as they were.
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
    // "Rent & Tax" becomes "Rent && Tax", which the menu draws with one "&".
    return text.replace(u'&', QStringLiteral("&&"));
}
