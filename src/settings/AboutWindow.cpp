#include "settings/AboutWindow.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"

#include <QEvent>
#include <QTimer>

AboutWindow::AboutWindow() {
    setObjectName(QStringLiteral("AboutWindow"));
    form::frame(this, 300, 200, QStringLiteral("About Kestol"));
    Canvas1 = form::canvas(this, "Canvas1", QRect(118, 24, 64, 64), Kestol64());
    VersionText = form::label(this, "VersionText", QRect(20, 100, 260, 60),
                              QStringLiteral("Kestol\n") + QApplication::applicationVersion());
    VersionText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &AboutWindow::Timer1_Action);
    Timer1->start();
}

bool AboutWindow::splashPending() const {
    return Timer1->isActive() && !m_opened;
}

void AboutWindow::Timer1_Action() {
    if (m_opened) return;
    m_opened = true;
    Timer1->stop();
    close();
    LedgerWindow::instance()->openFile();
}

void AboutWindow::closing() {
    if (App* app = App::instance()) app->aboutWindowOpen = false;
    // Closed before its timer fired (a click elsewhere, the close box): the start-up
    // book is still opened, once.
    if (Timer1->isActive() && !m_opened && !(App::instance() && App::instance()->inClosingPass())) {
        m_opened = true;
        Timer1->stop();
        QTimer::singleShot(0, qApp, [] { LedgerWindow::instance()->openFile(); });
    }
}

void AboutWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            m_wasActive = true;
            if (App* app = App::instance()) app->aboutWindowOpen = true;
        } else if (m_wasActive && isVisible() && !isModal()) {
            QTimer::singleShot(0, this, [this] {
                if (!isActiveWindow() && isVisible()) close();
            });
        }
    }
    KDialog::changeEvent(event);
}
