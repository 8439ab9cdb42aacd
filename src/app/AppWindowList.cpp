// The program's windows, front first, and the pass that closes them before the open book
// is given up.

#include "app/App.h"
#include "app/AppWindows.h"

#include <QPointer>

namespace {
QWidget* mainWindow() {
    return appWindows().mainWindow ? appWindows().mainWindow() : nullptr;
}
} // namespace

// A new window counts as front at once, before any activation event arrives.
void App::registerWindow(QWidget* window) {
    m_windows.prepend(window);
    connect(window, &QObject::destroyed, this, [this](QObject* o) { forgetWindow(o); });
}

void App::forgetWindow(QObject* window) {
    // By the time destroyed is emitted the guarded pointer may already be null, so empty entries
    // are dropped along with a match.
    m_windows.removeIf([window](const QPointer<QWidget>& p) { return !p || p.data() == window; });
}

void App::raiseWindow(QWidget* window) {
    const qsizetype i = m_windows.indexOf(window);
    // Covers both a window not in the list (-1) and one already in front (0). Otherwise, raising C
    // in A, B, C gives C, A, B.
    if (i <= 0) return;
    m_windows.move(i, 0);
}

QList<QWidget*> App::windowList() const {
    QList<QWidget*> list;
    for (const QPointer<QWidget>& p : m_windows) {
        if (!p) continue;
        auto* base = dynamic_cast<WindowBase*>(p.data());
        // A widget that is not a WindowBase has no closed state and stays listed.
        if (base && base->isClosed()) continue;
        list.append(p.data());
    }
    return list;
}

QList<QWidget*> App::shownWindowList() const {
    QList<QWidget*> list = windowList();
    list.removeIf([](QWidget* w) { return !w->isVisible(); });
    return list;
}

// Only the first visible window is considered: if it is not a WindowBase the result is null, even
// with others behind it.
WindowBase* App::frontWindow() const {
    for (QWidget* w : windowList())
        if (w->isVisible()) return dynamic_cast<WindowBase*>(w);
    return nullptr;
}

bool App::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow() && m_windows.contains(w))
            raiseWindow(w);
    }
    // The event is only observed here and goes on to its receiver.
    return QApplication::eventFilter(watched, event);
}

void App::closeOpenWindows() {
    stopClosing = false;
    QWidget* main = mainWindow();
    const QString mainTitle = main ? main->windowTitle() : QString();
    const QList<QWidget*> list = windowList();
    // Closing one window may delete others, so guarded pointers are walked instead of the plain
    // list; a deleted window reads as null and is skipped.
    QList<QPointer<QWidget>> snapshot;
    for (QWidget* w : list)
        snapshot.append(w);
    m_inClosingPass = true;
    // Goes back to front: for A, main, B it closes B, then A. Once stopClosing is set the
    // remaining windows stay open, and the flag is left set for the caller to see.
    for (qsizetype i = snapshot.size() - 1; i >= 0; --i) {
        if (stopClosing) break;
        QWidget* w = snapshot[i];
        if (!w || w == main) continue;
        if (main && w->windowTitle() == mainTitle) continue;
        closeForReplacement(w);
    }
    m_inClosingPass = false;
}
