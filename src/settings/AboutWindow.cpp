#include "settings/AboutWindow.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Platform.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"

#include <QEvent>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

namespace {
void setTextColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}
} // namespace

AboutWindow::AboutWindow() {
    setObjectName(QStringLiteral("AboutWindow"));
    form::frame(this, 300, 300, QStringLiteral("About Kestol"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    App* app = App::instance();
    Canvas1 = form::canvas(this, "Canvas1", QRect(118, 24, 64, 64), Kestol64());
    StaticText1 =
        form::label(this, "StaticText1", QRect(81, 112, 138, 20), QStringLiteral("Kestol"), false, 15);
    StaticText2 = form::label(
        this, "StaticText2", QRect(81, 136, 138, 35),
        QStringLiteral("Version ") + QApplication::applicationVersion() + u'\n' + platformLine(), true, 11);
    StaticText4 = form::label(this, "StaticText4", QRect(50, 246, 200, 15),
                              app ? app->rightsNotice : QString(), true, 11);
    website = form::label(this, "website", QRect(49, 265, 200, 15), QString(), true, 11);
    if (app) website->setText(QUrl(app->downloadSite).host());
    for (QLabel* l : {StaticText1, StaticText2, StaticText4, website}) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setFocusPolicy(Qt::NoFocus);
    }
    setTextColour(website, QColor(4, 51, 255));
    for (QLabel* l : {StaticText4, website}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    website->setAttribute(Qt::WA_Hover);
    // The rights notice and the web address show whole at every text size: the window
    // grows to hold them.
    form::scaleForm(this, form::scaleToShow(this));
    form::growToShow(this, {StaticText2, StaticText4, website});
    form::centreOverFront(this);

    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &AboutWindow::Timer1_Action);
    Timer1->start();
}

QString AboutWindow::platformLine() {
    const QString cpu = QSysInfo::buildCpuArchitecture();
    const QString kind = cpu == u"x86_64" ? QStringLiteral("x86-64") : cpu;
    return QStringLiteral("Linux ") + kind;
}

void AboutWindow::website_MouseUp() {
    if (App* app = App::instance()) app->openAddress(QUrl(app->downloadSite));
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StaticText4 || watched == website) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Claimed, so the release comes to this label wherever it happens.
            return true;
        case QEvent::MouseButtonRelease:
            website_MouseUp();
            return true;
        case QEvent::Enter:
            if (watched == website) setTextColour(website, QColor(255, 0, 0));
            break;
        case QEvent::Leave:
            if (watched == website) setTextColour(website, QColor(0, 0, 255));
            break;
        default:
            break;
        }
    }
    return KDialog::eventFilter(watched, event);
}

void AboutWindow::showSplash() {
    m_splash = true;
    show();
}

bool AboutWindow::splashPending() const {
    return m_splash && !m_opened;
}

void AboutWindow::openStartUpBook() {
    if (!splashPending()) return;
    m_opened = true;
    Timer1->stop();
    LedgerWindow::instance()->openFile();
}

void AboutWindow::Timer1_Action() {
    if (!splashPending()) return;
    // Stopped first, so the closing does not hand on a second time.
    Timer1->stop();
    close();
    openStartUpBook();
}

void AboutWindow::closing() {
    if (App* app = App::instance()) app->aboutWindowOpen = false;
    // The splash closed before its timer fired (a click elsewhere, the close box): the
    // start-up book is still opened, once.
    if (splashPending() && Timer1->isActive() && !(App::instance() && App::instance()->inClosingPass())) {
        m_opened = true;
        Timer1->stop();
        QTimer::singleShot(0, qApp, [] { LedgerWindow::instance()->openFile(); });
    }
}

void AboutWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // An activation that arrives after the window closed (activation is delivered
        // later than the close) must not leave File > New and Open disabled.
        if (isActiveWindow() && isVisible() && !isClosed()) {
            m_wasActive = true;
            if (App* app = App::instance()) app->aboutWindowOpen = true;
        } else if (m_wasActive && isVisible()) {
            // The about box of the Help menu as well as the splash: switching to another
            // window dismisses it.
            QTimer::singleShot(0, this, [this] {
                if (!isActiveWindow() && isVisible()) close();
            });
        }
    }
    KDialog::changeEvent(event);
}
