#include "app/App.h"

#include "app/AppWindows.h"
#include "app/Errors.h"
#include "app/FileTypes.h"
#include "app/MenuBar.h"
#include "app/PlainText.h"
#include "app/Platform.h"
#include "book/Text.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <optional>
#include <typeinfo>
#include <utility>

AppWindows& appWindows() {
    static AppWindows windows;
    return windows;
}

namespace {
QWidget* mainWindow() {
    return appWindows().mainWindow ? appWindows().mainWindow() : nullptr;
}
} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    // Past a file-size limit a write then fails with EFBIG and is reported like any
    // other failed write, instead of the signal ending the program mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    setQuitOnLastWindowClosed(false);
    installEventFilter(this);
}

App::~App() {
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
    // Documents handed over at start are only recorded before the start-up finishes;
    // the splash's openFile then opens the last one instead of the start-up book.
    for (const QString& doc : std::as_const(m_startDocuments))
        DocumentOpened(doc);
    m_startDocuments.clear();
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

// ---------------------------------------------------------------- closing pass

void App::closeOpenWindows() {
    stopClosing = false;
    QWidget* main = mainWindow();
    const QString mainTitle = main ? main->windowTitle() : QString();
    const QList<QWidget*> list = windowList();
    QList<QPointer<QWidget>> snapshot;
    for (QWidget* w : list)
        snapshot.append(w);
    m_inClosingPass = true;
    for (qsizetype i = snapshot.size() - 1; i >= 0; --i) {
        if (stopClosing) break;
        QWidget* w = snapshot[i];
        if (!w || w == main) continue;
        if (main && w->windowTitle() == mainTitle) continue;
        closeForReplacement(w);
    }
    m_inClosingPass = false;
}

// ---------------------------------------------------------------- after the event

bool App::atOutermostLoop(int ownEvents) const {
    return m_eventDepth <= ownEvents && QThread::currentThread()->loopLevel() <= m_outermostLoopLevel;
}

void App::afterEvent(std::function<void()> command) {
    if (atOutermostLoop() && m_waitingCommands.isEmpty()) {
        command();
        for (const QPointer<QWidget>& w : std::exchange(m_disposedWindows, {}))
            delete w.data();
        return;
    }
    m_waitingCommands.append(std::move(command));
    scheduleWaitingCommands(0);
}

void App::disposeWindow(QWidget* window) {
    window->hide();
    m_disposedWindows.append(window);
    scheduleWaitingCommands(0);
}

void App::scheduleWaitingCommands(int delayMs) {
    if (m_waitingScheduled) return;
    m_waitingScheduled = true;
    QTimer::singleShot(delayMs, this, [this] { runWaitingCommands(); });
}

void App::runWaitingCommands() {
    m_waitingScheduled = false;
    // Reached from a nested loop (a modal dialog, a progress window's turn) or from inside
    // another event: looked at again shortly, once that has ended.
    if (!atOutermostLoop(1)) {
        scheduleWaitingCommands(10);
        return;
    }
    while (!m_waitingCommands.isEmpty()) {
        const std::function<void()> command = m_waitingCommands.takeFirst();
        // A command that fails is reported as any other error and the queue goes on: the
        // commands behind it would otherwise wait, with nothing to run them, until some
        // unrelated later command.
        try {
            command();
        } catch (...) {
            UnhandledException(std::current_exception());
        }
    }
    for (const QPointer<QWidget>& w : std::exchange(m_disposedWindows, {}))
        delete w.data();
}

// ---------------------------------------------------------------- chart services

void App::isChartOpen() {
    chartOpen = false;
    for (QWidget* w : windowList())
        if (w->windowTitle() == QStringLiteral("Chart of Accounts")) chartOpen = true;
    if (!chartOpen) runSlot(appWindows().hideChart);
}

bool App::isNewAccount(const QString& account) {
    isChartOpen();
    if (account.isEmpty()) return false;
    return !(appWindows().chartHas && appWindows().chartHas(account));
}

// ---------------------------------------------------------------- calendar

QString App::showCalendar(const QString& dateText) {
    DateClicked = dateText;
    runSlot(appWindows().calendar);
    return DateClicked;
}

// ---------------------------------------------------------------- errors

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

// ---------------------------------------------------------------- window list

void App::registerWindow(QWidget* window) {
    m_windows.prepend(window);
    connect(window, &QObject::destroyed, this, [this](QObject* o) { forgetWindow(o); });
}

void App::forgetWindow(QObject* window) {
    m_windows.removeIf([window](const QPointer<QWidget>& p) { return !p || p.data() == window; });
}

void App::raiseWindow(QWidget* window) {
    const qsizetype i = m_windows.indexOf(window);
    if (i <= 0) return;
    m_windows.move(i, 0);
}

QList<QWidget*> App::windowList() const {
    QList<QWidget*> list;
    for (const QPointer<QWidget>& p : m_windows) {
        if (!p) continue;
        auto* base = dynamic_cast<WindowBase*>(p.data());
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
    return QApplication::eventFilter(watched, event);
}

// ---------------------------------------------------------------- menus

MainMenuBar* App::menuBar() const {
    return MainMenuBar::application();
}

void App::attachMenuBar(MainMenuBar* bar) {
    if (bar->property("attached").toBool()) return;
    bar->setProperty("attached", true);
    connect(bar, &MainMenuBar::commandTriggered, this, [this](const QString& name) { dispatchMenu(name); });
    connect(bar, &MainMenuBar::aboutToOpen, this, [this, bar] { updateMenus(*bar); });
}

namespace {
// Standard editing of the focused text control serves the Edit commands.
QWidget* focusedEditor() {
    QWidget* f = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(f) || qobject_cast<QTextEdit*>(f) || qobject_cast<QPlainTextEdit*>(f))
        return f;
    return nullptr;
}

enum class EditCommand { Undo, Cut, Copy, Paste, Clear, SelectAll };

std::optional<EditCommand> editCommand(const QString& name) {
    static const QHash<QString, EditCommand> commands{
        {QStringLiteral("editundo"), EditCommand::Undo},
        {QStringLiteral("editcut"), EditCommand::Cut},
        {QStringLiteral("editcopy"), EditCommand::Copy},
        {QStringLiteral("editpaste"), EditCommand::Paste},
        {QStringLiteral("editclear"), EditCommand::Clear},
        {QStringLiteral("editselectall"), EditCommand::SelectAll}};
    const auto it = commands.constFind(name.toLower());
    return it == commands.constEnd() ? std::nullopt : std::optional<EditCommand>(*it);
}

// The same rules for every kind of text control; only the calls differ.
bool selectionOf(QLineEdit* e) {
    return e->hasSelectedText();
}
bool undoOf(QLineEdit* e) {
    return e->isUndoAvailable();
}
bool anyTextOf(QLineEdit* e) {
    return !e->text().isEmpty();
}
void clearSelectionOf(QLineEdit* e) {
    e->del();
}
template <class T> bool selectionOf(T* e) {
    return e->textCursor().hasSelection();
}
template <class T> bool undoOf(T* e) {
    return e->document()->isUndoAvailable() && !e->isReadOnly();
}
template <class T> bool anyTextOf(T*) {
    return true;
}
template <class T> void clearSelectionOf(T* e) {
    e->textCursor().removeSelectedText();
}

template <class T> bool editIn(T* e, EditCommand c, bool enablingOnly, bool* enabled) {
    const bool sel = selectionOf(e);
    const bool ro = e->isReadOnly();
    bool en = false;
    switch (c) {
    case EditCommand::Undo:
        en = undoOf(e);
        break;
    case EditCommand::Cut:
    case EditCommand::Clear:
        en = sel && !ro;
        break;
    case EditCommand::Copy:
        en = sel;
        break;
    case EditCommand::Paste:
        en = !ro;
        break;
    case EditCommand::SelectAll:
        en = anyTextOf(e);
        break;
    }
    if (enabled) *enabled = en;
    if (enablingOnly) return true;
    switch (c) {
    case EditCommand::Undo:
        e->undo();
        break;
    case EditCommand::Cut:
        e->cut();
        break;
    case EditCommand::Copy:
        e->copy();
        break;
    case EditCommand::Paste:
        e->paste();
        break;
    case EditCommand::Clear:
        clearSelectionOf(e);
        break;
    case EditCommand::SelectAll:
        e->selectAll();
        break;
    }
    return true;
}

bool editorHandles(QWidget* editor, const QString& name, bool enablingOnly, bool* enabled = nullptr) {
    const std::optional<EditCommand> c = editCommand(name);
    if (!c) return false;
    if (auto* e = qobject_cast<QLineEdit*>(editor)) return editIn(e, *c, enablingOnly, enabled);
    if (auto* e = qobject_cast<QTextEdit*>(editor)) return editIn(e, *c, enablingOnly, enabled);
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) return editIn(e, *c, enablingOnly, enabled);
    return false;
}
} // namespace

void App::updateMenus(MainMenuBar& bar) {
    WindowBase* front = frontWindow();
    QWidget* editor = focusedEditor();
    for (QAction* a : bar.commands()) {
        const QString name = a->objectName();
        const MenuItemDef* def = bar.definition(name);
        bool enabled = false;
        if (def && def->autoEnabled) {
            if (editor && editorHandles(editor, name, true, &enabled)) {
                // the editor's own state decides
            } else {
                enabled = (front && front->hasMenuHandler(name)) || hasMenuHandler(name);
            }
        }
        a->setEnabled(enabled);
    }
    if (front) front->menuBarSelected(bar);
    menuBarSelected(bar);
}

bool App::dispatchMenu(const QString& itemName) {
    if (QWidget* editor = focusedEditor()) {
        bool enabled = false;
        if (editorHandles(editor, itemName, true, &enabled)) {
            if (enabled) editorHandles(editor, itemName, false);
            return true;
        }
    }
    if (WindowBase* front = frontWindow(); front && front->handleMenu(itemName)) return true;
    if (handleMenu(itemName)) return true;
    if (textEq(itemName, u"FileQuit")) {
        quitProgram();
        return true;
    }
    return false;
}

void App::menuBarSelected(MainMenuBar& bar) {
    auto enable = [&](const char* name, bool on) {
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    enable("HelpAboutKestol", true);
    enable("HelpSettings", true);
    enable("FileNew", true);
    enable("FileOpen", true);
    enable("FileQuit", true);
    enable("HelpKestolHelp", true);
    const QList<QWidget*> list = shownWindowList();
    if (list.size() > 1) {
        QWidget* second = list[1];
        enable("WindowMinimize", second->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        enable("WindowZoom", second->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    } else {
        // Nothing stands behind the front window for these to act on.
        enable("WindowMinimize", false);
        enable("WindowZoom", false);
    }
    if (aboutWindowOpen) {
        enable("FileNew", false);
        enable("FileOpen", false);
        enable("FileClose", true);
    }
}

// ---------------------------------------------------------------- menu handlers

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
