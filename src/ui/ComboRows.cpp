#include "ui/ComboRows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

void setComboRows(QComboBox* combo, const QStringList& rows) {
    const QSignalBlocker block(combo);
    QLineEdit* edit = combo->lineEdit();
    const QString text = combo->currentText();
    const int caret = edit ? edit->cursorPosition() : 0;
    QSignalBlocker blockEdit(edit);
    combo->clear();
    combo->addItems(rows);
    combo->setCurrentIndex(-1);
    if (edit) {
        edit->setText(text);
        edit->setCursorPosition(caret);
    }
    QList<QWidget*> lists{combo->view()};
    if (QCompleter* c = combo->completer()) lists.append(c->popup());
    for (QWidget* list : lists) {
        const QFontMetrics fm(list->font());
        int widest = 0;
        for (const QString& row : rows)
            widest = std::max(widest, fm.horizontalAdvance(row));
        // The item's margins, the list's frame and its scroll bar.
        const QStyle* style = list->style();
        int wanted = widest + 2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 16 +
                     style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        if (const QScreen* screen = combo->screen())
            wanted = std::min(wanted, screen->availableGeometry().width());
        list->setMinimumWidth(wanted);
    }
}
