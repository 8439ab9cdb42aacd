/*
 * Reads figures out of line edits, refuses those that cannot be used, and keeps a form's worked
 * figures in step with its fields. A text change leads to rework(), which runs the form's work and
 * then blanks the labels fed by unusable fields; losing the focus leads to leave(), which rewrites
 * the text in its mask. Refusing waits for accepted(). Two flags hold off re-entry: m_working
 * while the work writes fields, noticeUp while a notice is on screen.
 */
#include "ui/FigureField.h"

#include "book/ShownFigure.h"
#include "ui/dialogs/Notices.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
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

void refuseFigureAbove(const QString& fieldName, const QString& typed, Money most, const QString& reason) {
    if (noticeUp) return;
    noticeUp = true;
    showNotice(QStringLiteral("The %1 \"%2\" is more than %3.")
                   .arg(fieldName, typed.trimmed(), formatMask(most, u"###,###,##0.##")),
               reason);
    noticeUp = false;
}

std::optional<Money> typedFigure(QLineEdit* field, const QString& fieldName, int decimals) {
    const std::optional<Money> value = typedAmount(field->text(), decimals);
    if (value) return value;
    // With a notice already up the answer is still none, but the focus is left alone: the call
    // that opened the notice sets it.
    if (noticeUp) return std::nullopt;
    refuseFigure(fieldName, field->text());
    field->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

bool figureAccepted(QLineEdit* field, const QString& fieldName, int decimals) {
    return typedFigure(field, fieldName, decimals).has_value();
}

// ------------------------------------------------------------------ the figure fields

FigureFields::FigureFields(QWidget* form, Work work) : QObject(form), m_work(std::move(work)) {}

// The entry holds plain pointers that rework() goes through, so the field and its labels have to
// live as long as they are listed. A field is added once: a second call would connect it again.
void FigureFields::add(QLineEdit* field, const FigureRule& rule, const QList<QLabel*>& feeds) {
    m_entries.append({field, rule, feeds});
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this, field] { rework(field); });
}

void FigureFields::setRule(QLineEdit* field, const FigureRule& rule) {
    if (Entry* e = entry(field)) e->rule = rule;
}

void FigureFields::propose(QLineEdit* field) {
    if (!m_proposals.contains(field)) m_proposals.append(field);
    field->installEventFilter(this);
}

void FigureFields::onLeaving(std::function<void(QLineEdit*)> step) {
    m_leaving = std::move(step);
}

// The earlier value is kept so that one Filling inside another does not switch the working back on
// when it ends. Ending one works nothing: the form calls rework() if it needs the figures.
FigureFields::Filling::Filling(FigureFields* fields) : m_fields(fields), m_was(fields && fields->m_working) {
    if (m_fields) m_fields->m_working = true;
}

FigureFields::Filling::~Filling() {
    if (m_fields) m_fields->m_working = m_was;
}

void FigureFields::leaveFocused(QWidget* window) {
    auto* field = qobject_cast<QLineEdit*>(window->focusWidget());
    if (!field) return;
    for (FigureFields* fields : window->findChildren<FigureFields*>())
        if (fields->holds(field)) fields->leave(field);
}

void FigureFields::rework(QLineEdit* changed) {
    // A field written by the work emits textChanged and comes back here; without this the work
    // would run inside itself.
    if (m_working) return;
    m_working = true;
    if (m_work) m_work(changed);
    // Done after the work, which may have written a figure into these labels from a field read as
    // 0.
    for (const Entry& e : std::as_const(m_entries))
        if (!takes(e.field))
            for (QLabel* label : e.feeds)
                label->clear();
    m_working = false;
}

const FigureFields::Entry* FigureFields::entry(const QObject* field) const {
    for (const Entry& e : m_entries)
        if (e.field == field) return &e;
    return nullptr;
}

FigureFields::Entry* FigureFields::entry(const QObject* field) {
    for (Entry& e : m_entries)
        if (e.field == field) return &e;
    return nullptr;
}

bool FigureFields::holds(const QObject* field) const {
    return entry(field) != nullptr;
}

// A field never added is read with 2 decimals.
std::optional<Money> FigureFields::figure(const QLineEdit* field) const {
    const Entry* e = entry(field);
    return typedAmount(field->text(), e ? e->rule.decimals : 2);
}

Money FigureFields::figureOr0(const QLineEdit* field) const {
    return figure(field).value_or(Money());
}

bool FigureFields::reads(const QLineEdit* field) const {
    return typedAmount(field->text()).has_value();
}

bool FigureFields::takes(const QLineEdit* field) const {
    const Entry* e = entry(field);
    if (!e || !e->rule.most) return reads(field);
    const std::optional<Money> value = figure(field);
    return value && *value <= *e->rule.most;
}

QString FigureFields::shown(const QLineEdit* field) const {
    const QString text = field->text();
    const Entry* e = entry(field);
    // Blank reads as 0, so without this an empty field would turn into a masked zero when left.
    if (!e || text.trimmed().isEmpty()) return text;
    if (e->rule.kept) return shownFigure(text, e->rule.mask, e->rule.decimals);
    const std::optional<Money> value = typedAmount(text, e->rule.decimals);
    // One beyond the book's range stays as typed, for the command to refuse.
    if (!value || !value->isValid()) return text;
    return formatMask(*value, e->rule.mask);
}

QString FigureFields::recorded(const QLineEdit* field) const {
    const QString text = field->text();
    return text.isEmpty() || isNumberText(text) ? text : shown(field);
}

void FigureFields::show(QLineEdit* field) {
    const QString text = shown(field);
    // Setting the same text again would move the cursor and drop the undo history for nothing.
    if (text != field->text()) field->setText(text);
}

QLineEdit* FigureFields::firstRefused() const {
    for (const Entry& e : m_entries)
        if (!takes(e.field)) return e.field;
    return nullptr;
}

bool FigureFields::accepted(QLineEdit* field) {
    const Entry* e = entry(field);
    if (!e) return true;
    // Text that is no number is refused first, so what fails takes() after it is a figure over the
    // most: 4000 where the most is 100.
    if (!typedFigure(field, e->rule.name, e->rule.decimals)) return false;
    if (takes(field)) return true;
    refuseFigureAbove(e->rule.name, field->text(), *e->rule.most, e->rule.mostReason);
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

bool FigureFields::accepted() {
    QLineEdit* refused = firstRefused();
    return !refused || accepted(refused);
}

void FigureFields::leave(QLineEdit* field) {
    // The step runs first because it may rewrite the field; show() then masks what it left, and
    // the last rework() works from the final text with no field named as changed.
    if (m_leaving) m_leaving(field);
    show(field);
    rework();
}

bool FigureFields::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut: {
        m_clickedInto = nullptr;
        // The window going to the back, or a popup over the field, leaves the focus where it
        // was: the user goes on typing there.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (holds(field) && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) leave(field);
        break;
    }
    case QEvent::FocusIn:
        // Tab selects a line edit's text whole by itself; a click puts the cursor where it
        // falls, so a proposal is selected once the click that entered it is done.
        if (m_proposals.contains(field) && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            m_clickedInto = field;
        break;
    case QEvent::MouseButtonRelease:
        if (m_clickedInto == field) {
            // Cleared at once, so later clicks in the field place the cursor as usual.
            m_clickedInto = nullptr;
            // A part the user dragged over is the user's own selection.
            if (!field->hasSelectedText()) field->selectAll();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
