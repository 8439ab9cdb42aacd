#include "ui/FigureField.h"

#include "book/ShownFigure.h"
#include "ui/dialogs/Notices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

namespace {
bool noticeUp = false;
} // namespace

void refuseFigure(const QString& fieldName, const QString& typed) {
    if (noticeUp) return;
    noticeUp = true;
    showNotice(notAnAmountText(fieldName, typed), howFiguresAreWritten());
    noticeUp = false;
}

std::optional<Money> typedFigure(QLineEdit* field, const QString& fieldName, int decimals) {
    const std::optional<Money> value = typedAmount(field->text(), decimals);
    if (value) return value;
    if (noticeUp) return std::nullopt;
    refuseFigure(fieldName, field->text());
    field->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

void showTypedFigure(QLineEdit* field, const QString& fieldName, QStringView mask, int decimals) {
    const std::optional<Money> value = typedFigure(field, fieldName, decimals);
    if (!value || field->text().isEmpty() || !value->isValid()) return;
    field->setText(formatMask(*value, mask));
}

void showKeptFigure(QLineEdit* field, const QString& fieldName, QStringView mask, int decimals) {
    const std::optional<Money> value = typedFigure(field, fieldName, decimals);
    if (!value || field->text().isEmpty() || !value->isValid()) return;
    field->setText(shownFigure(field->text(), mask));
}

void leaveKeptFigure(QLineEdit* field, const QString& fieldName, QStringView mask, int focusReason) {
    if (checksFigureOnLeaving(focusReason, field))
        showKeptFigure(field, fieldName, mask);
    else if (readsAsTypedAmount(field->text()))
        field->setText(shownFigure(field->text(), mask));
}

bool figureAccepted(QLineEdit* field, const QString& fieldName, int decimals) {
    return typedFigure(field, fieldName, decimals).has_value();
}

bool checksFigureOnLeaving(int focusReason, const QObject* from) {
    if (noticeUp) return false;
    if (focusReason == Qt::ActiveWindowFocusReason || focusReason == Qt::PopupFocusReason) return false;
    const auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (!button) return true;
    // Only a button of the field's own form takes the leaving for its press: the focus
    // still on another window's button (a notice just answered) presses nothing here.
    const auto* field = qobject_cast<const QWidget*>(from);
    return field && button->window() != field->window();
}
