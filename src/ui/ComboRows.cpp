#include "ui/ComboRows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QHash>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

namespace {
// The width of the widest row. A row of Latin characters is drawn no wider than its
// characters' own widths added up (kerning only draws pairs together), so that sum, each
// character measured once, stands for it: a list of thousands of rows is measured in a
// moment. Rows of other scripts are measured whole.
int widestRow(const QFontMetrics& fm, const QStringList& rows) {
    QHash<char16_t, int> advance;
    int widest = 0;
    for (const QString& row : rows) {
        int width = 0;
        for (const QChar c : row) {
            // Beyond the Latin letters start the combining marks and the other scripts.
            if (c.unicode() >= 0x0250) {
                width = fm.horizontalAdvance(row);
                break;
            }
            auto it = advance.constFind(c.unicode());
            if (it == advance.constEnd()) it = advance.insert(c.unicode(), fm.horizontalAdvance(c));
            width += *it;
        }
        widest = std::max(widest, width);
    }
    return widest;
}
} // namespace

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
    // A completion in the field itself has no list of its own.
    if (QCompleter* c = combo->completer(); c && c->popup()) lists.append(c->popup());
    for (QWidget* list : lists) {
        const int widest = widestRow(QFontMetrics(list->font()), rows);
        // The item's margins, the list's frame and its scroll bar.
        const QStyle* style = list->style();
        int wanted = widest + 2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 16 +
                     style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        if (const QScreen* screen = combo->screen())
            wanted = std::min(wanted, screen->availableGeometry().width());
        list->setMinimumWidth(wanted);
    }
}
