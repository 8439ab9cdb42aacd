// The application object and the program's start-up: the menu commands it answers, the
// documents handed over, the preferences read.

#include "app/App.h"

#include "app/AppWindows.h"
#include "app/FileTypes.h"
#include "app/MenuBar.h"
#include "app/Platform.h"
#include "book/ThreadAside.h"
#include "storage/ScratchFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <csignal>
#include <utility>

AppWindows& appWindows() {
    static AppWindows windows;
    return windows;
}

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    // Past a file-size limit a write then fails with EFBIG and is reported like any
    // other failed write, instead of the signal ending the program mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    setQuitOnLastWindowClosed(false);
    installEventFilter(this);
}

App::~App() {
    lastBookKept();
    // Windows given up in the last turn before the loop ended.
    for (const QPointer<QWidget>& w : std::exchange(m_disposedWindows, {}))
        delete w.data();
}

// ---------------------------------------------------------------- start-up

void App::start(const QStringList& documents) {
    install();
    m_outermostLoopLevel = 1;
    m_startDocuments = documents;
    QTimer::singleShot(0, this, [this] { Opening(); });
}

void App::install() {
    FileTypeGroup1::declare();
    // Where the program notes the scratch files it leaves until they go, so that what a
    // killed copy left goes at the next start.
    bookfile::setScratchRecordFolder([] { return prefsFolder() + QStringLiteral("/Scratch files"); });
    setApplicationName(QStringLiteral("Kestol"));
    setApplicationVersion(QStringLiteral("4.9 (US)"));
    setProperty("longVersion", QStringLiteral("4.9.0 (US)"));
    attachMenuBar(MainMenuBar::application());

    addMenuHandler(QStringLiteral("HelpAboutKestol"), [this] { return HelpAboutKestol(); });
    addMenuHandler(QStringLiteral("FileNew"), [this] { return FileNew(); });
    addMenuHandler(QStringLiteral("FileOpen"), [this] { return FileOpen(); });
    addMenuHandler(QStringLiteral("HelpAccountChartBuilder"), [this] { return HelpAccountChartBuilder(); });
    addMenuHandler(QStringLiteral("HelpKestolHelp"), [this] { return HelpKestolHelp(); });
    addMenuHandler(QStringLiteral("HelpKestolManual"), [this] { return HelpKestolManual(); });
    addMenuHandler(QStringLiteral("HelpSupportRequest"), [this] { return HelpSupportRequest(); });
    addMenuHandler(QStringLiteral("HelpWhatsNewinthisVersion"),
                   [this] { return HelpWhatsNewinthisVersion(); });
    addMenuHandler(QStringLiteral("SupportDownloadsPayrollTaxTables"),
                   [this] { return SupportDownloadsPayrollTaxTables(); });
    addMenuHandler(QStringLiteral("SupportDownloadsTarnVideoSample"),
                   [this] { return SupportDownloadsTarnVideoSample(); });
    addMenuHandler(QStringLiteral("SupportDownloadsSampleVoucherChecl"),
                   [this] { return SupportDownloadsSampleVoucherChecl(); });
    addMenuHandler(QStringLiteral("WindowBringAlltoFront"), [this] { return WindowBringAlltoFront(); });
    addMenuHandler(QStringLiteral("WindowMinimize"), [this] { return WindowMinimize(); });
    addMenuHandler(QStringLiteral("WindowZoom"), [this] { return WindowZoom(); });
    addMenuHandler(QStringLiteral("HelpSettings"), [this] { return HelpSettings(); });
    addMenuHandler(QStringLiteral("FileQuit"), [this] { return FileQuit(); });
}

void App::Opening() {
    // The start-up's windows are made next, and their first text needs the fonts.
    Platform::fontsLoaded();
    // Documents handed over at start are only recorded before the start-up finishes;
    // the splash's openFile then opens the last one instead of the start-up book.
    for (const QString& doc : std::as_const(m_startDocuments))
        DocumentOpened(doc);
    m_startDocuments.clear();
    bookfile::removeRememberedScratch();
    getPrefs();
}

void App::DocumentOpened(const QString& path) {
    // A book named on the command line that is not there would otherwise open as an
    // empty book under no name, which looks like lost data.
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!QFileInfo::exists(path)) {
        runSlot(appWindows().cannotBeOpened, native);
        return;
    }
    if (!appHasOpened) {
        // The start-up opening takes it instead of the default book.
        dropData = native;
        dropFlag = true;
        return;
    }
    // The questions and the opening run once the event that handed the file over has
    // returned, as for File > Open.
    afterEvent([native] { runSlot(appWindows().openDocument, native); });
}
