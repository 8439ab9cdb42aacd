/*
 * Measures a laid-out window for texts and controls that do not show whole, and switches the
 * application's font for one scope so that the same window can be measured at another text size.
 * Each check sets the room a text needs in its widget's own font against the widget's present
 * size, so the window must have its size before cutTexts runs. Findings are gathered by object
 * name, kind by kind, and an empty list means that everything measured fits.
 */
#include "support/FormChecks.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

ScreenTextSize::ScreenTextSize(int points) : m_before(QApplication::font()) {
    if (points <= 0) return;
    QFont f = m_before;
    f.setPointSize(points);
    QApplication::setFont(f);
}

ScreenTextSize::~ScreenTextSize() {
    QApplication::setFont(m_before);
}

QStringList cutTexts(QWidget* window, const QList<QWidget*>& leaveOut) {
    QStringList cut;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        // isVisibleTo asks whether the label would show with the window, so the window itself need
        // not be on the screen.
        if (leaveOut.contains(l) || !l->isVisibleTo(window) || l->text().isEmpty() || !l->pixmap().isNull())
            continue;
        const QFontMetrics fm(l->font());
        // A label of several lines needs its longest line's width and every line's height.
        const QStringList lines = l->text().split(u'\n');
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, fm.horizontalAdvance(line));
        // Three lines in a font of height 15 and line spacing 17 need 15 + 2 * 17 = 49 pixels.
        const int height = fm.height() + int(lines.size() - 1) * fm.lineSpacing();
        const bool fits = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                        : width <= l->width() - 2 * l->margin() && height <= l->height();
        if (!fits) cut.append(l->objectName());
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (leaveOut.contains(b) || !b->isVisibleTo(window) || b->text().isEmpty()) continue;
        const bool box = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
        // The size hint of a check box or radio button counts its indicator too; another button
        // needs its text's width and 4 pixels.
        const int needed = box ? b->sizeHint().width() : b->fontMetrics().horizontalAdvance(b->text()) + 4;
        if (needed > b->width() || b->fontMetrics().height() > b->height()) cut.append(b->objectName());
    }
    for (QComboBox* c : window->findChildren<QComboBox*>())
        if (!leaveOut.contains(c) && c->isVisibleTo(window) && c->sizeHint().width() > c->width())
            cut.append(c->objectName());
    // An empty field shows its hint, which must be read whole too.
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        const QString shown = e->text().isEmpty() ? e->placeholderText() : e->text();
        if (!leaveOut.contains(e) && e->isVisibleTo(window) &&
            (e->fontMetrics().horizontalAdvance(shown) + 8 > e->width() ||
             e->fontMetrics().height() > e->height()))
            cut.append(e->objectName());
    }
    // Nothing stands past the window's edges, but what a scroll area holds (a page larger
    // than the screen) scrolls into view.
    const QRect inside = window->rect();
    // A scroll area's viewport is its direct child, so each ancestor is compared with the viewport
    // of its own parent.
    const auto scrolled = [window](const QWidget* w) {
        for (const QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
            if (auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
                area && area->viewport() == up)
                return true;
        return false;
    };
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisibleTo(window) && !scrolled(w) &&
            !inside.contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size())))
            cut.append(w->objectName() + QStringLiteral(" outside"));
    return cut;
}
