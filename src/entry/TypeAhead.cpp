/*
 * Scans chart and journal rows for what the user has typed, and puts the results into combo boxes
 * and title fields. In a chart row cell 0 is the account number and cell 1 the title; in a journal
 * row cell 1 is the description. No results are kept between calls, so each scan reads the rows as
 * they stand. setUpTypeAhead prepares a combo box once, while offerAccountTitles and completeTitle
 * act as the user types. completeTitle writes text through the caller's setters, which lets a
 * dialog guard against its own changes.
 */
#include "entry/TypeAhead.h"

#include "book/ItemDescription.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ui/ComboRows.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
// A click beside an open suggestion list closes the list and still lands where it was
// aimed: the field clicked takes the focus, so typing goes there and not into the field
// the list belonged to, and a button clicked is pressed. The window system keeps the
// release of a press that closed a list from the window below, so the click is handed on
// whole, once the list's own event is over (a button may close the window the list
// belongs to).
class ClickThrough : public QObject {
  public:
    // The popup is the parent, so the filter is deleted with the list it watches.
    explicit ClickThrough(QWidget* popup) : QObject(popup), m_popup(popup) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_popup || event->type() != QEvent::MouseButtonPress) return false;
        auto* press = static_cast<QMouseEvent*>(event);
        // An open popup is also sent presses made outside it, with positions relative to itself;
        // one inside its bounds is a choice from the list and goes on to it.
        if (m_popup->rect().contains(press->position().toPoint())) return false;
        const QPoint global = m_popup->mapToGlobal(press->position().toPoint());
        m_popup->hide();
        QWidget* target = QApplication::widgetAt(global);
        // Away from the program's own widgets there is nothing to hand the click to; the list just
        // closes.
        if (!target || target == m_popup || m_popup->isAncestorOf(target)) return true;
        if (target->focusPolicy() & Qt::ClickFocus) target->setFocus(Qt::MouseFocusReason);
        const Qt::MouseButton button = press->button();
        const Qt::KeyboardModifiers modifiers = press->modifiers();
        // With the target as context, the timer does not fire if the target is deleted first. The
        // position is mapped again at that time, in case the window has moved.
        QTimer::singleShot(0, target, [aimed = QPointer<QWidget>(target), global, button, modifiers] {
            QMouseEvent down(QEvent::MouseButtonPress, aimed->mapFromGlobal(global), global, button, button,
                             modifiers);
            QApplication::sendEvent(aimed, &down);
            // The press may have deleted the target, for instance by closing its window.
            if (!aimed) return;
            QMouseEvent up(QEvent::MouseButtonRelease, aimed->mapFromGlobal(global), global, button,
                           Qt::NoButton, modifiers);
            QApplication::sendEvent(aimed, &up);
        });
        return true;
    }

  private:
    QWidget* m_popup;
};
} // namespace

namespace entry {

// An empty prefix begins every text, so callers that want no match for an empty field must test
// for it themselves.
bool beginsWith(QStringView text, QStringView prefix) {
    if (text.size() < prefix.size()) return false;
    return textEq(text.left(prefix.size()), prefix);
}

qint64 leadingWhole(QStringView text) {
    const double v = std::trunc(readNumber(text));
    // A qint64 ends near 9.22e18 and converting a larger double is undefined, so such a figure
    // counts as no number. "1010.5" gives 1010.
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return 0;
    return qint64(v);
}

namespace {
// The first spelling stays: "Rent" followed by "RENT" leaves "Rent".
void addOnce(QStringList& list, const QString& text) {
    if (text.isEmpty()) return;
    for (const QString& t : std::as_const(list))
        if (textEq(t, text)) return;
    list.append(text);
}
} // namespace

AccountCompletion completeAccount(const ListBox* chart, const QString& typed) {
    AccountCompletion c;
    bool exact = false;
    for (int r = 0; r < chart->rowCount(); ++r) {
        const QString number = chart->cell(r, 0);
        if (!beginsWith(number, typed)) continue;
        c.matched = true;
        addOnce(c.titles, chart->cell(r, 1));
        // With 100 "Cash" and 1000 "Bank", typing "100" offers both titles and sets title to
        // "Cash". An exact account whose own title is empty looks the same to callers as no exact
        // account.
        if (!exact && textEq(number, typed)) {
            exact = true;
            c.title = chart->cell(r, 1);
        }
    }
    return c;
}

int lastRowTitled(const ListBox* chart, const QString& title) {
    for (int r = chart->rowCount() - 1; r >= 0; --r)
        if (textEq(chart->cell(r, 1), title)) return r;
    return -1;
}

// Searches from the top, unlike lastRowTitled: with "Cash" in rows 2 and 5, this gives 2 and the
// other 5.
int firstRowTitleBeginning(const ListBox* chart, const QString& prefix) {
    for (int r = 0; r < chart->rowCount(); ++r)
        if (beginsWith(chart->cell(r, 1), prefix)) return r;
    return -1;
}

QStringList descriptionsBeginning(const ListBox* journal, const QString& prefix) {
    QStringList found;
    for (int r = 0; r < journal->rowCount(); ++r) {
        const QString d = journal->cell(r, 1);
        if (beginsWith(d, prefix)) addOnce(found, d);
        // Events may run here, so the row count is read again on each turn and no cell is held
        // across the call.
        yieldToEvents();
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const QString& a, const QString& b) { return textLess(a, b); });
    return found;
}

int lastRowDescribed(const ListBox* journal, const QString& description) {
    for (int r = journal->rowCount() - 1; r >= 0; --r) {
        if (textEq(journal->cell(r, 1), description)) return r;
        yieldToEvents();
    }
    return -1;
}

QStringList itemNamesBeginning(std::initializer_list<const ListBox*> journals, const QString& prefix) {
    QStringList found;
    for (const ListBox* journal : journals)
        for (int r = 0; r < journal->rowCount(); ++r) {
            const QString d = journal->cell(r, 1);
            // The prefix is tested against the whole description, so typing "Nut-Bolt-5" still
            // offers "Nut-Bolt".
            if (beginsWith(d, prefix)) addOnce(found, splitItemDescription(d).description);
        }
    std::stable_sort(found.begin(), found.end(),
                     [](const QString& a, const QString& b) { return textLess(a, b); });
    return found;
}

int lastRowWithItem(const ListBox* journal, const QString& name) {
    for (int r = journal->rowCount() - 1; r >= 0; --r)
        if (textEq(splitItemDescription(journal->cell(r, 1)).description, name)) return r;
    return -1;
}

void setUpTypeAhead(QComboBox* combo, bool everyRow) {
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (QCompleter* c = combo->completer()) {
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setCompletionMode(everyRow ? QCompleter::UnfilteredPopupCompletion : QCompleter::PopupCompletion);
        QWidget* popup = c->popup();
        popup->installEventFilter(new ClickThrough(popup));
    }
}

void setComboItems(QComboBox* combo, const QStringList& items) {
    setComboRows(combo, items);
}

void offerAccountTitles(QComboBox* combo, const AccountCompletion& completion) {
    setComboItems(combo, completion.titles);
    QCompleter* completer = combo->completer();
    // Without an exact number the list stays open for the user to choose from.
    if (completion.title.isEmpty() || !completer) return;
    // The completion opens its list once the typed key is handled; it is closed after
    // that, while the field still holds the whole number.
    QWidget* popup = completer->popup();
    // A completion in the field itself has no list to close.
    if (!popup) return;
    const QString number = combo->currentText();
    QTimer::singleShot(0, popup, [popup, combo = QPointer<QComboBox>(combo), number] {
        // If another digit came in before the timer, say "100" grown to "1000", the list now
        // belongs to the new text and is left alone.
        if (combo && combo->currentText() == number) popup->hide();
    });
}

void completeTitle(QLineEdit* field, const QString& typed, const ListBox* chart,
                   const std::function<void(const QString&)>& setTitle,
                   const std::function<void(const QString&)>& setAccount) {
    if (chart->rowCount() == 0) return;
    const int r = firstRowTitleBeginning(chart, typed);
    if (r >= 0) {
        // The account goes first, since a dialog's account look-up may write a title of its own;
        // the title set next wins.
        setAccount(chart->cell(r, 0));
        setTitle(chart->cell(r, 1));
        // Setting the text puts the caret at the end, so it is moved back. After "Ca" the field
        // shows "Cash" with the caret at 2; typing "s" makes "Cassh", and the part before the
        // caret, "Cas", is completed afresh.
        field->setCursorPosition(int(typed.size()));
        QPalette p = field->palette();
        p.setColor(QPalette::Text, QColor(80, 80, 255));
        field->setPalette(p);
    } else {
        // Typing "x" into that "Cash" gives "Caxsh"; writing the typed part alone leaves "Cax".
        setTitle(typed);
        field->setCursorPosition(int(typed.size()));
        setAccount(QString());
    }
}

} // namespace entry
