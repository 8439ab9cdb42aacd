#include "app/Window.h"

#include "app/App.h"
#include "app/MenuBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

void WindowBase::addMenuHandler(const QString& itemName, MenuHandler handler) {
    m_handlers.insert(itemName.toLower(), std::move(handler));
}

bool WindowBase::hasMenuHandler(const QString& itemName) const {
    return m_handlers.contains(itemName.toLower());
}

bool WindowBase::handleMenu(const QString& itemName) {
    auto it = m_handlers.constFind(itemName.toLower());
    if (it == m_handlers.constEnd()) return false;
    // Copy: the handler may close (and so delete) this window.
    MenuHandler handler = it.value();
    return handler();
}

bool WindowBase::closeCheck(QCloseEvent* event) {
    const bool quitting = App::instance() && App::instance()->isQuitting();
    if (cancelClosing(quitting)) {
        event->ignore();
        return false;
    }
    event->accept();
    markClosed();
    closing();
    return true;
}

KWindow::KWindow(QWidget* parent) : QMainWindow(parent), m_content(new QWidget(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_content);
    m_content->setObjectName(QStringLiteral("content"));
    if (App::instance()) App::instance()->registerWindow(this);
}

void KWindow::installMenuBar() {
    if (m_menuBar) return;
    m_menuBar = new MainMenuBar(this);
    setMenuBar(m_menuBar);
    if (App::instance()) App::instance()->attachMenuBar(m_menuBar);
}

void fitInsideScreen(QWidget* window, bool shrink) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The frame's margins around the window's own area (none before the window system has
    // framed it).
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const int extraWidth = frame.width() - inner.width();
    const int extraHeight = frame.height() - inner.height();
    if (shrink && window->minimumSize() != window->maximumSize() &&
        (frame.width() > area.width() || frame.height() > area.height())) {
        window->resize(
            std::max(window->minimumWidth(), std::min(inner.width(), area.width() - extraWidth)),
            std::max(window->minimumHeight(), std::min(inner.height(), area.height() - extraHeight)));
    }
    const QSize size = window->frameGeometry().size();
    auto place = [](int at, int length, int start, int room) {
        if (at + length > start + room) at = start + room - length;
        return std::max(at, start);
    };
    const QPoint corner(place(frame.x(), size.width(), area.x(), area.width()),
                        place(frame.y(), size.height(), area.y(), area.height()));
    if (corner != frame.topLeft()) window->move(corner);
}

void KWindow::showEvent(QShowEvent* event) {
    // A window without a menu bar of its own still answers the shortcuts of the
    // application's bar while it is in front.
    if (!m_menuBar && !m_shortcutsAttached) {
        m_shortcutsAttached = true;
        for (QAction* a : MainMenuBar::application()->commands())
            if (!a->shortcut().isEmpty()) addAction(a);
    }
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) fitInsideScreen(this);
}

void KWindow::closeEvent(QCloseEvent* event) {
    if (isClosed()) {
        event->accept();
        return;
    }
    closeCheck(event);
}

void KWindow::keyPressEvent(QKeyEvent* event) {
    if (m_escapeCloses && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

KDialog::KDialog(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (App::instance()) App::instance()->registerWindow(this);
}

void KDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) fitInsideScreen(this);
}

void KDialog::ShowModal() {
    if (isClosed()) return;
    setWindowModality(Qt::ApplicationModal);
    // exec() would delete a delete-on-close dialog on return; the caller still has to
    // read ButtonPressed, so the dialog is deleted only once it has been closed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<KDialog> guard(this);
    exec();
    if (!guard) return;
    if (isClosed())
        deleteLater();
    else
        setAttribute(Qt::WA_DeleteOnClose, true);
}

void KDialog::Show() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void KDialog::connectWord(QAbstractButton* button, const QString& word) {
    connect(button, &QAbstractButton::clicked, this, [this, word] {
        ButtonPressed = word;
        hide();
    });
}

void KDialog::closeEvent(QCloseEvent* event) {
    if (isClosed()) {
        event->accept();
        return;
    }
    if (!m_closeWord.isEmpty() && isVisible()) {
        // A choice dialog closed while it is up (its close box) answers its close word
        // (Cancel) and stays open for the caller to read, like a button press. Callers
        // close it for good once it is hidden.
        ButtonPressed = m_closeWord;
        event->ignore();
        hide();
        return;
    }
    if (isVisible() && keepsTypedWork()) {
        event->ignore();
        return;
    }
    // Accepting the event hides the dialog, which ends a modal loop.
    closeCheck(event);
}

void KDialog::reject() {
    if (keepsTypedWork()) return;
    if (m_cancelButton && m_cancelButton->isVisible() && m_cancelButton->isEnabled()) {
        m_cancelButton->click();
        return;
    }
    if (!m_closeWord.isEmpty()) {
        ButtonPressed = m_closeWord;
        hide();
        return;
    }
    close();
}

bool closeForReplacement(QWidget* window) {
    const bool deleteOnClose = window->testAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<QWidget> guard(window);
    const bool closed = window->close();
    if (!guard) return closed;
    // Deleted once the program is back in its outermost loop: a deletion posted from
    // here would still run in the turns a longer task gives the event loop (the opening's
    // progress window) while a menu or button of the window is handling its click.
    if (closed && deleteOnClose) {
        if (App* app = App::instance())
            app->disposeWindow(window);
        else
            window->deleteLater();
    } else
        window->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    return closed;
}

void showInFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}
