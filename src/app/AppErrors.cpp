// An error no command caught: said in a message box, and the program goes on.

#include "app/App.h"
#include "app/Errors.h"
#include "app/MenuBar.h"
#include "app/PlainText.h"

#include <QMessageBox>
#include <QThread>
#include <typeinfo>

QString App::unhandledErrorText(const std::exception_ptr& error) {
    QString kind = QStringLiteral("An internal programming error has occurred.");
    try {
        std::rethrow_exception(error);
    } catch (const NilObjectException&) {
        kind = QStringLiteral("A NilObject internal programming error has occurred.");
    } catch (const OutOfBoundsException&) {
        kind = QStringLiteral("An OutOfBounds programming error has occurred.");
    } catch (const std::out_of_range&) {
        kind = QStringLiteral("An OutOfBounds programming error has occurred.");
    } catch (const TypeMismatchException&) {
        kind = QStringLiteral("A TypeMismatch programming error has occurred.");
    } catch (const std::bad_cast&) {
        kind = QStringLiteral("A TypeMismatch programming error has occurred.");
    } catch (...) {
    }
    return kind + QStringLiteral("\r\rPlease provide the developer information about this message ") +
           QStringLiteral("(see the Support Request... command in the Help menu).  Thanks.");
}

void App::UnhandledException(const std::exception_ptr& error) {
    if (m_inNotifyError) return;
    m_inNotifyError = true;
    QString text = unhandledErrorText(error);
    text.replace(u'\r', u'\n');
    PlainMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("UnhandledError"));
    box.exec();
    m_inNotifyError = false;
}

bool App::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Work out the enabled items before the shortcut map looks at them.
        if (WindowBase* front = frontWindow()) {
            MainMenuBar* bar = front->ownMenuBar() ? front->ownMenuBar() : MainMenuBar::application();
            updateMenus(*bar);
        }
    }
    // Counted on the GUI thread only: the opening's reader threads deliver nothing here
    // that the commands waiting for the outermost loop care about.
    const bool guiThread = QThread::currentThread() == thread();
    struct Depth {
        int* depth;
        explicit Depth(int* d) : depth(d) {
            if (depth) ++*depth;
        }
        ~Depth() {
            if (depth) --*depth;
        }
    } depth(guiThread ? &m_eventDepth : nullptr);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        UnhandledException(std::current_exception());
        return true;
    }
}
