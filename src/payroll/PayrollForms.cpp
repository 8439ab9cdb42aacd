/*
 * Paints the payroll entry windows' bands and puts their questions to the user, bringing the
 * window concerned to the front before the shared PayMessage asks.
 */
#include "payroll/PayrollForms.h"

#include "app/Pictures.h"
#include "app/Window.h"
#include "book/Text.h"
#include "entry/EntryMenus.h"
#include "ui/dialogs/Questions.h"

#include <QPainter>
#include <QPushButton>

void paintPayrollBands(QWidget* content, int top, int bottom) {
    QPainter p(content);
    const QColor band = darkAppearance() ? QColor(95, 103, 103) : QColor(178, 196, 194);
    const int w = content->width();
    const int h = content->height();
    p.fillRect(QRect(0, h - bottom, w, bottom), band);
    p.fillRect(QRect(0, 0, w, top), band);
}

bool askDiscardEntry(QWidget* window, bool editing) {
    showInFront(window);
    // The question every entry window asks, in the same words.
    return entry::askDiscard(*PayMessage::instance(), editing);
}

bool confirmWithCancelFirst(QWidget* window, const QString& action, const QString& line1,
                            const QString& line2) {
    showInFront(window);
    PayMessage* question = PayMessage::instance();
    question->OKButton->setText(action);
    // The answer to test for is "OK" whatever caption the button was given, so it is not compared
    // with action.
    return textEq(question->askBeforeLosing(line1, line2), u"OK");
}
