#include "support/ShownAsText.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeView>

namespace {

QString describe(const QWidget* window, const QWidget* control, const QString& text) {
    auto name = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    };
    return name(window) + QStringLiteral(" / ") + name(control) + QStringLiteral(": ") + text;
}

// Whether a tooltip's text draws markup of its own: Qt shows a text that looks like markup
// as rich text, and the escaped form the program gives a stored text shows every tag as
// written.
bool tipDrawsMarkup(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return false;
    QTextDocument doc;
    doc.setHtml(tip);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0) return true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat() || f.isAnchor() || f.fontWeight() > QFont::Normal) return true;
        }
    }
    // A tag taken for markup that draws nothing still hides the text it stands for.
    const QString shown = doc.toPlainText();
    return shown.contains(u"FAKE") && !shown.contains(u"<h1>FAKE");
}

bool labelDrawsMarkup(const QLabel* label) {
    const QString text = label->text();
    if (text.isEmpty()) return false;
    // Qt's own tooltip window, a label that always takes its text as Qt guesses.
    if (label->objectName() == u"qtooltip_label") return tipDrawsMarkup(text);
    switch (label->textFormat()) {
    case Qt::PlainText:
        return false;
    case Qt::AutoText:
        return Qt::mightBeRichText(text);
    default:
        return true;
    }
}

void sendHelp(QWidget* to, QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, to->mapToGlobal(at));
    QApplication::sendEvent(to, &help);
}

// The tooltip shown last, when one shows.
void checkShownTip(const QWidget* window, const QWidget* control, QStringList* found) {
    if (!QToolTip::isVisible()) return;
    const QString tip = QToolTip::text();
    if (tipDrawsMarkup(tip)) found->append(describe(window, control, QStringLiteral("tooltip ") + tip));
}

// Brings up the tooltip of every cell of the view that is in sight.
void cellTips(const QWidget* window, QAbstractItemView* view, QStringList* found) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    const QRect sight = view->viewport()->rect();
    auto visit = [&](const QModelIndex& parent, auto& self) -> void {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            for (int c = 0; c < model->columnCount(parent); ++c) {
                const QModelIndex index = model->index(r, c, parent);
                const QRect cell = view->visualRect(index);
                if (!cell.isValid() || !cell.intersects(sight)) continue;
                sendHelp(view->viewport(), cell.intersected(sight).center());
                checkShownTip(window, view, found);
            }
            auto* tree = qobject_cast<QTreeView*>(view);
            const QModelIndex first = model->index(r, 0, parent);
            if (tree && tree->isExpanded(first)) self(first, self);
        }
    };
    visit(QModelIndex(), visit);
}

} // namespace

QString hostileMarkup() {
    return QStringLiteral(
        "<h1>FAKE</h1><img src=\"file:///etc/hostname\"><a href=\"https://example.com\">x</a>"
        "<b>bold</b>&lt;<!--");
}

QStringList markupShown(QWidget* window) {
    QStringList found;
    if (!window || !window->isVisible()) return found;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : std::as_const(widgets)) {
        if (!w->isVisible()) continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && labelDrawsMarkup(label))
            found.append(describe(window, w, label->text()));
        if (tipDrawsMarkup(w->toolTip()))
            found.append(describe(window, w, QStringLiteral("tooltip ") + w->toolTip()));
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            cellTips(window, view, &found);
        } else if (qobject_cast<QLabel*>(w)) {
            // A label that shows its own text whole in its tooltip where it is cut.
            sendHelp(w, w->rect().center());
            checkShownTip(window, w, &found);
        }
    }
    // A menu of the window (a button's menu among them) names its items as written: an
    // undoubled "&" of a name would mark the item's key instead.
    for (const QMenu* menu : window->findChildren<QMenu*>())
        for (const QAction* a : menu->actions())
            if (a->text().contains(u"FAKE") && QString(a->text()).remove(QStringLiteral("&&")).contains(u'&'))
                found.append(describe(window, menu, QStringLiteral("menu item ") + a->text()));
    QToolTip::hideText();
    found.removeDuplicates();
    return found;
}

QStringList markupShownAnywhere() {
    QStringList found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() != u"qtooltip_label") found += markupShown(w);
    return found;
}

ModalLook::ModalLook(std::function<QStringList(QWidget*)> look) : m_look(std::move(look)) {
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_queued || m_answering.contains(modal)) return;
        m_queued = modal;
        const QString name = modal->objectName();
        seen.append(name);
        found += m_look(modal);
        found.removeDuplicates();
        const auto act = m_answers.take(name);
        // From the loop, not from this turn of the timer: the answer may bring up a dialog of
        // its own, which this timer must see. A dialog its answer leaves up is looked at
        // again and closed, but not while its answer runs: closed under it, a dialog that
        // goes when closed would be gone when the answer goes on. The answer goes with this
        // watch when it ends first.
        QTimer::singleShot(0, &m_timer, [this, modal, act] {
            m_queued = nullptr;
            if (!modal) return;
            m_answering.append(modal);
            if (act)
                act(modal);
            else
                modal->close();
            m_answering.removeLast();
        });
    });
    m_timer.start();
}
