#pragma once

#include "app/Window.h"
#include "book/HelpPages.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class MainMenuBar;
class ThreadAside;

// The application object. It holds the preferences in memory, the request flags by
// which another book replaces the open one, the closing-pass flag and the hand-over
// slots for drags and the calendar. It holds no book data: the book lives in the main
// window.
class App : public QApplication, public WindowBase {
    Q_OBJECT
  public:
    App(int& argc, char** argv);
    ~App() override;

    static App* instance() { return qobject_cast<App*>(QCoreApplication::instance()); }

    // --- properties ---
    QString aDropItem;
    bool aboutWindowOpen = false;
    QString aCheckToPrint;
    QString addressData;
    bool appHasOpened = false;
    bool chartOpen = false;
    // Set before any window shows an amount; the preferences may change it.
    QString currencySymbol = QStringLiteral("$ ");
    QString DateClicked;
    QString defaultData;
    bool defaultFlag = false;
    QString dropData;
    bool dropFlag = false;
    bool newFlag = false;
    QString openData;
    bool openFlag = false;
    QString PageSetup;
    QString Prefs;
    bool progressFlag = false;
    // "remember main window view": opening a book lays the main window out as the book
    // last kept it (size, place, columns, side bar); without it the window keeps its own.
    bool rememberView = true;
    bool stopClosing = false;
    QStringList transactionColors{QString()};

    // Settings of the program.
    QString downloadSite = QStringLiteral("https://www.kestol.example");
    QString supportAddress = QStringLiteral("support@kestol.example");
    QString rightsNotice = QStringLiteral("Kestol 4.9 (US). All rights reserved.");
    // The folder of the help pages: the pages that come with the program, or an https
    // address ending in "/".
    QString helpBase = builtInHelpBase();

    // --- start-up ---
    // Declares the document types, installs the menu bar and attaches the application's
    // menu handlers; the opening step runs when the event loop starts. `documents` are the
    // files handed over on the command line.
    void start(const QStringList& documents);
    // The part of start() that runs no start-up: file types, menu bar, handlers.
    void install();
    void Opening();
    void DocumentOpened(const QString& path);

    // --- application services ---
    void getPrefs();
    bool writePrefs();
    void PgSetup();
    void closeOpenWindows();
    void isChartOpen();
    bool isNewAccount(const QString& account);
    QString showCalendar(const QString& dateText);
    // The preferences folder and file.
    static QString prefsFolder();
    static QString prefsFile();
    // The book last opened or saved, kept beside the preferences ("Last Book.txt") so that
    // after a restart the file dialogs start in its folder, as they do after choosing it.
    // Returns what went wrong, empty when it was kept.
    static QString rememberLastBook(const QString& path);
    // The same for the book an opening or a save has just taken: the dialogs' folder at
    // once, the file on a thread of its own, as a new file waits for the disk and the
    // window need not; what went wrong is told once the program waits for the user.
    void keepLastBook(const QString& path);
    // Waits until the book last kept is in the file.
    void lastBookKept();
    static QString lastBookFile();
    // The folder of the book last kept (either way above) becomes the file dialogs' start;
    // returns what went wrong reading it, empty also when no book is kept.
    static QString startInLastBookFolder();

    // --- unhandled errors ---
    bool notify(QObject* receiver, QEvent* event) override;
    static QString unhandledErrorText(const std::exception_ptr& error);
    void UnhandledException(const std::exception_ptr& error);

    // --- windows ---
    QWidget* widget() override { return nullptr; }
    void registerWindow(QWidget* window);
    // The program's open windows (hidden ones included), front to back.
    QList<QWidget*> windowList() const;
    // The windows on screen, front to back: hidden stores (the chart, the employees)
    // are left out, so Window commands never act on them.
    QList<QWidget*> shownWindowList() const;
    WindowBase* frontWindow() const;
    bool isQuitting() const { return m_quitting; }
    // Ends the program (the main window's closing calls it). Tests switch the real quit
    // off and look at quitRequested instead.
    void requestQuit();
    bool quitRequested = false;
    bool quitEnabled = true;
    // True while closeOpenWindows walks the window list.
    bool inClosingPass() const { return m_inClosingPass; }

    // Runs `command` once the event that asked for it has returned to the outermost event
    // loop: a command that replaces the main window never runs inside the menu click, key
    // press or button release that chose it, nor inside a modal dialog, a progress
    // window's turn or any other nested loop. Called with no event under way (a test's own
    // call), it runs at once.
    void afterEvent(std::function<void()> command);
    // Deletes a closed window at the same point: never while one of its own events, or any
    // nested loop, is on the stack.
    void disposeWindow(QWidget* window);
    // True when no event is being handled and no nested loop or modal dialog runs, but
    // for `ownEvents` events of the caller's own.
    bool atOutermostLoop(int ownEvents = 0) const;

    // --- menus ---
    MainMenuBar* menuBar() const;
    void attachMenuBar(MainMenuBar* bar);
    // The enabling step for `bar`, run before a menu opens or a shortcut fires.
    void updateMenus(MainMenuBar& bar);
    // Offers a command to the focused control, the front window and then the application.
    bool dispatchMenu(const QString& itemName);
    void menuBarSelected(MainMenuBar& bar) override;

    // --- menu handlers ---
    bool HelpAboutKestol();
    bool FileNew();
    bool FileOpen();
    bool HelpAccountChartBuilder();
    bool HelpKestolHelp();
    bool HelpKestolManual();
    // Opens a web page or starts a mail through the platform; where the address cannot
    // be opened (no browser, no mail program), says so and shows the address to copy.
    bool openAddress(const QUrl& url);
    bool HelpSupportRequest();
    bool HelpWhatsNewinthisVersion();
    bool SupportDownloadsPayrollTaxTables();
    bool SupportDownloadsTarnVideoSample();
    bool SupportDownloadsSampleVoucherChecl();
    bool WindowBringAlltoFront();
    bool WindowMinimize();
    bool WindowZoom();
    bool HelpSettings();
    bool FileQuit();

    // Where the manual is looked for first and second.
    QString manualPath() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void raiseWindow(QWidget* window);
    void forgetWindow(QObject* window);
    void quitProgram();

    void runWaitingCommands();
    void scheduleWaitingCommands(int delayMs);

    QList<QPointer<QWidget>> m_windows;
    // How deep the GUI thread is in event handlers (App::notify).
    int m_eventDepth = 0;
    // The loop level at which the program waits for the user: inside exec() once started,
    // none when a caller (a test) runs the events itself.
    int m_outermostLoopLevel = 0;
    QList<std::function<void()>> m_waitingCommands;
    QList<QPointer<QWidget>> m_disposedWindows;
    bool m_waitingScheduled = false;
    QStringList m_startDocuments;
    bool m_quitting = false;
    bool m_inClosingPass = false;
    bool m_inNotifyError = false;
    // Joined before anything else of the application goes.
    std::unique_ptr<ThreadAside> m_lastBookWrite;
};
