#include "ui/StopGate.h"

#include "app/App.h"
#include "app/AppWindows.h"
#include "app/MenuBar.h"
#include "book/Yield.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWindow>

namespace {
StopGate* g_current = nullptr;

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// The window `watched` belongs to: a widget's own window, or the widget of a window of
// the window system.
QWidget* windowOf(QObject* watched) {
    if (auto* w = qobject_cast<QWidget*>(watched)) return w->window();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (static_cast<QObject*>(top->windowHandle()) == watched) return top;
    return nullptr;
}

// The program's main window: every window of the program is a QMainWindow, but only a
// close request to the one that holds the book asks to quit.
bool isMainWindow(QWidget* window) {
    if (!window) return false;
    if (appWindows().mainWindow) return window == appWindows().mainWindow();
    return qobject_cast<QMainWindow*>(window) != nullptr;
}

// The quit command's key, as the menu bar defines it.
bool isQuitKey(const QKeyEvent* key) {
    QAction* quit = MainMenuBar::application()->item(QStringLiteral("FileQuit"));
    return quit && !quit->shortcut().isEmpty() && !key->isAutoRepeat() &&
           QKeySequence(key->keyCombination()) == quit->shortcut();
}
} // namespace

StopGate::StopGate(QWidget* progress) : m_progress(progress), m_progressGiven(progress), m_outer(g_current) {
    g_current = this;
    qApp->installEventFilter(this);
    letInputThrough(true);
}

StopGate::~StopGate() {
    qApp->removeEventFilter(this);
    g_current = m_outer;
    letInputThrough(m_outer != nullptr);
    if (m_quitAfter) {
        if (m_outer) {
            m_outer->m_stop = true;
            m_outer->m_quitAfter = true;
        } else if (App* app = App::instance()) {
            app->afterEvent([app] { app->dispatchMenu(QStringLiteral("FileQuit")); });
        }
    }
}

StopGate* StopGate::current() {
    return g_current;
}

QWidget* StopGate::progressWindow() const {
    // The opening makes its window only once it has run for a moment.
    if (!m_progressGiven) return OpenProgress::existing();
    return m_progress;
}

bool StopGate::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Close && !isUserInput(type)) return false;
    QWidget* window = windowOf(watched);
    QWidget* progress = progressWindow();
    const bool inProgress = progress && window == progress;
    if (type == QEvent::Close) {
        // Only the window system's close requests; the program's own closes go through.
        if (!event->spontaneous() || watched != window) return false;
        if (inProgress) {
            stop();
        } else if (isMainWindow(window)) {
            stop();
            m_quitAfter = true;
        } else if (window && window == QApplication::activeModalWidget()) {
            // A question of the work's own: its close box answers it.
            return false;
        }
        event->ignore();
        return true;
    }
    // A question of the opening's own (the password, a refusal) takes its input as ever.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != progress) return false;
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) &&
        isQuitKey(static_cast<QKeyEvent*>(event))) {
        stop();
        m_quitAfter = true;
        return true;
    }
    return !inProgress;
}
