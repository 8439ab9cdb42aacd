// The application object's commands and its start-up that reach the windows of every
// folder: the main window, the chart, the about, help and preferences windows, the
// dialogs. They stand here, above every window folder, so that app/ below them includes
// none of those windows.

#include "app/App.h"

#include "accounts/Chart.h"
#include "accounts/NewFile.h"
#include "app/FileTypes.h"
#include "app/MenuBar.h"
#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/Text.h"
#include "ledger/Commands.h"
#include "ledger/LedgerWindow.h"
#include "settings/AboutWindow.h"
#include "settings/Defaults.h"
#include "settings/HelpWindow.h"
#include "ui/dialogs/Calendar.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <csignal>

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    // Past a file-size limit a write then fails with EFBIG and is reported like any
    // other failed write, instead of the signal ending the program mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    setQuitOnLastWindowClosed(false);
    installEventFilter(this);
    installChartWindow();
    Platform::setReplaceQuestion([](const QString& path) {
        PayMessage* question = PayMessage::instance();
        question->OKButton->setText(QStringLiteral("Replace"));
        return textEq(question->ask(QStringLiteral("\"%1\" already exists.").arg(QFileInfo(path).fileName()),
                                    QStringLiteral("Do you want to replace it?")),
                      u"OK");
    });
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
    if (!QFileInfo::exists(path)) {
        showNotice(
            QStringLiteral("The file \"") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) +
                QStringLiteral("\" cannot be opened."),
            QStringLiteral("The file has either been deleted, or has been moved to a different folder."));
        return;
    }
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!appHasOpened) {
        // The start-up opening takes it instead of the default book.
        dropData = native;
        dropFlag = true;
        return;
    }
    // The questions and the opening run once the event that handed the file over has
    // returned, as for File > Open.
    afterEvent([native] { handOver(HandOver::Drop, native); });
}

void App::closeOpenWindows() {
    stopClosing = false;
    LedgerWindow* main = LedgerWindow::existing();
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

void App::isChartOpen() {
    chartOpen = false;
    for (QWidget* w : windowList())
        if (w->windowTitle() == QStringLiteral("Chart of Accounts")) chartOpen = true;
    if (!chartOpen) Chart::instance()->hide();
}

bool App::isNewAccount(const QString& account) {
    isChartOpen();
    if (account.isEmpty()) return false;
    Chart* chart = Chart::instance();
    for (int row = 0; row < chart->rowCount(); ++row)
        if (textEq(chart->cell(row, 0), account)) return false;
    return true;
}

QString App::showCalendar(const QString& dateText) {
    DateClicked = dateText;
    Calendar::instance()->ShowModal();
    return DateClicked;
}

bool App::HelpAboutKestol() {
    AboutWindow* about = AboutWindow::instance();
    const bool splashWaiting = about->splashPending();
    about->Timer1->stop();
    about->ShowModal();
    // Asked for while the splash was still waiting: the start-up book still opens.
    if (splashWaiting) LedgerWindow::instance()->openFile();
    return true;
}

bool App::FileNew() {
    afterEvent([this] {
        handOver(HandOver::New);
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
        handOver(HandOver::Open, native);
        stopClosing = false;
    });
    return true;
}

bool App::HelpAccountChartBuilder() {
    NewFile::instance()->show();
    return true;
}

bool App::HelpKestolHelp() {
    showInFront(HelpWindow::instance());
    return true;
}

bool App::openAddress(const QUrl& url) {
    if (Platform::openUrl(url)) return true;
    if (url.scheme() == u"mailto")
        showAddressNotice(QStringLiteral("No mail program could be started on this computer. Write to this "
                                         "address from the mail program you use:"),
                          url.path());
    else
        showAddressNotice(QStringLiteral("No web browser could open this page on this computer. Open this "
                                         "address in a browser you use:"),
                          url.toString());
    return false;
}

bool App::HelpSettings() {
    Defaults::instance()->Show();
    return true;
}

void App::quitProgram() {
    // The standard quit: the main window's closing asks about unsaved work; its
    // closing ends the program.
    m_quitting = true;
    LedgerWindow* main = LedgerWindow::existing();
    if (main && !main->close()) {
        m_quitting = false;
        return;
    }
    if (!main) requestQuit();
    m_quitting = false;
}

void App::getPrefs() {
    currencySymbol = QStringLiteral("$ ");
    LedgerWindow::instance()->setVisible(false);
    QDir().mkpath(prefsFolder());

    if (QFileInfo::exists(prefsFile())) {
        const TextFileRead file = readTextLines(prefsFile());
        if (!file.ok) {
            showNotice(QStringLiteral("The preferences could not be read."), file.error);
        } else {
            const QStringList& lines = file.lines;
            auto line = [&](int n) { return n - 1 < lines.size() ? lines.at(n - 1) : QString(); };
            Prefs = line(1);
            const QString colours = line(2);
            defaultData = line(3);
            addressData = line(4);
            // The writer stores the progress setting in field 1; it is read back so the
            // setting survives a restart.
            progressFlag = field(colours, 1) == u"barsOn";
            // Field 2 was always "false", which stays the word for remembering the view.
            rememberView = field(colours, 2) != u"viewOff";
            const int fields = countFields(colours);
            if (fields <= 2) {
                transactionColors = QStringList{QStringLiteral("colorsOff")};
            } else {
                transactionColors = QStringList{field(colours, 3)};
                for (int f = 4; f <= 12; ++f)
                    transactionColors.append(field(colours, f));
            }
            PageSetup.clear();
            for (qsizetype i = 4; i < lines.size(); ++i)
                PageSetup += lines.at(i);
            if (!defaultData.isEmpty()) defaultFlag = true;
        }
    }
    if (const QString error = startInLastBookFolder(); !error.isEmpty())
        showNotice(QStringLiteral("The folder of the last book could not be read."), error);

    AboutWindow* splash = AboutWindow::instance();
    splash->show();
    appHasOpened = true;
}

bool App::writePrefs() {
    QDir().mkpath(prefsFolder());
    QString line2 = rememberView ? QStringLiteral("false") : QStringLiteral("viewOff");
    for (const QString& element : std::as_const(transactionColors))
        line2 += u'\t' + element;
    line2.prepend(progressFlag ? QStringLiteral("barsOn\t") : QStringLiteral("barsOff\t"));
    addressData = QStringLiteral("Deprecated");
    // The page setup is kept on one line so that it reads back unchanged.
    QString setup = PageSetup;
    setup.remove(u'\r').remove(u'\n');
    const QStringList lines{Prefs, line2, defaultData, addressData, setup};
    const QString error = writeTextLines(prefsFile(), lines);
    if (error.isEmpty()) return true;
    showNotice(QStringLiteral("The preferences could not be saved."), error);
    return false;
}
