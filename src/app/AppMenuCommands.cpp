// The application's own commands: File > New, Open and Quit, the Help and Support menus'
// pages and addresses, the Window menu.

#include "app/App.h"
#include "app/AppWindows.h"
#include "app/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
QWidget* mainWindow() {
    return appWindows().mainWindow ? appWindows().mainWindow() : nullptr;
}
} // namespace

QString App::manualPath() const {
    const QString first = prefsFolder() + QStringLiteral("/Kestol4Manual.pdf");
    if (QFileInfo::exists(first)) return first;
    return QDir(applicationDirPath()).filePath(QStringLiteral("Kestol4Manual.pdf"));
}

bool App::HelpAboutKestol() {
    runSlot(appWindows().aboutBox);
    return true;
}

bool App::FileNew() {
    afterEvent([this] {
        runSlot(appWindows().newBook);
        stopClosing = false;
    });
    return true;
}

bool App::FileOpen() {
    // The file dialog runs inside the menu's event (nothing is replaced yet); the opening
    // once it has returned.
    const QString path = Platform::chooseOpenFile(nullptr, QStringLiteral("kestolDoc"));
    if (path.isEmpty()) return true;
    afterEvent([this, native = QDir::toNativeSeparators(path)] {
        runSlot(appWindows().openBook, native);
        stopClosing = false;
    });
    return true;
}

bool App::HelpAccountChartBuilder() {
    runSlot(appWindows().chartBuilder);
    return true;
}

bool App::HelpKestolHelp() {
    runSlot(appWindows().helpWindow);
    return true;
}

bool App::openAddress(const QUrl& url) {
    if (Platform::openUrl(url)) return true;
    if (url.scheme() == u"mailto")
        runSlot(
            appWindows().addressNotice,
            QStringLiteral("No mail program could be started on this computer. Write to this address from "
                           "the mail program you use:"),
            url.path());
    else
        runSlot(appWindows().addressNotice,
                QStringLiteral("No web browser could open this page on this computer. Open this address in a "
                               "browser you use:"),
                url.toString());
    return false;
}

bool App::HelpSettings() {
    runSlot(appWindows().preferences);
    return true;
}

bool App::HelpKestolManual() {
    const QString path = manualPath();
    // Without a manual beside the program, the help pages that come with it stand in.
    if (QFileInfo::exists(path))
        Platform::openDocument(path);
    else
        HelpKestolHelp();
    return true;
}

bool App::HelpSupportRequest() {
    openAddress(
        QUrl(QStringLiteral("mailto:") + supportAddress + QStringLiteral("?subject=Kestol Support Request")));
    return true;
}

bool App::HelpWhatsNewinthisVersion() {
    openAddress(QUrl(downloadSite + QStringLiteral("/downloads/ReadMe.pdf")));
    return true;
}

bool App::SupportDownloadsPayrollTaxTables() {
    openAddress(QUrl(downloadSite + QStringLiteral("/downloads/Federal_Tax_Tables.html")));
    return true;
}

bool App::SupportDownloadsTarnVideoSample() {
    openAddress(QUrl(downloadSite + QStringLiteral("/downloads/TarnVideo.zip")));
    return true;
}

bool App::SupportDownloadsSampleVoucherChecl() {
    openAddress(QUrl(downloadSite + QStringLiteral("/downloads/CheckPrinting.zip")));
    return true;
}

bool App::WindowBringAlltoFront() {
    return true;
}

bool App::WindowMinimize() {
    const QList<QWidget*> list = shownWindowList();
    if (list.size() > 1) list[1]->showMinimized();
    return true;
}

bool App::WindowZoom() {
    const QList<QWidget*> list = shownWindowList();
    if (list.size() > 1) list[1]->showMaximized();
    return true;
}

bool App::FileQuit() {
    // Not handled: the standard quit runs.
    return false;
}

void App::quitProgram() {
    // The standard quit: the main window's closing asks about unsaved work; its
    // closing ends the program.
    m_quitting = true;
    QWidget* main = mainWindow();
    if (main && !main->close()) {
        m_quitting = false;
        return;
    }
    if (!main) requestQuit();
    m_quitting = false;
}

void App::requestQuit() {
    quitRequested = true;
    if (quitEnabled) quit();
}
