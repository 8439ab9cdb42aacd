// The application object's commands and its start-up that reach the windows of every
// folder: the main window, the chart, the about, help and preferences windows, the
// dialogs. They fill the application object's slots here, above every window folder, so
// that app/ below them includes none of those windows.

#include "openers/AppCommands.h"
#include "openers/WindowSlots.h"

#include "accounts/Chart.h"
#include "accounts/NewFile.h"
#include "app/App.h"
#include "app/AppWindows.h"
#include "app/Platform.h"
#include "book/Text.h"
#include "ledger/Commands.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "settings/AboutWindow.h"
#include "settings/Defaults.h"
#include "settings/HelpWindow.h"
#include "ui/dialogs/Calendar.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

void aboutBox() {
    QPointer<AboutWindow> about = AboutWindow::instance();
    about->Timer1->stop();
    about->ShowModal();
    // Asked for while the splash was still waiting (the box shown is the splash): the
    // start-up book still opens, once.
    if (about) about->openStartUpBook();
}

bool chartHas(const QString& account) {
    Chart* chart = Chart::instance();
    for (int row = 0; row < chart->rowCount(); ++row)
        if (textEq(chart->cell(row, 0), account)) return true;
    return false;
}

} // namespace

void installAppWindows() {
    installChartWindow();
    windowSlotsFiller() = installWindowSlots;
    Platform::setReplaceQuestion([](const QString& path) {
        PayMessage* question = PayMessage::instance();
        question->OKButton->setText(QStringLiteral("Replace"));
        return textEq(question->askBeforeLosing(
                          QStringLiteral("\"%1\" already exists.").arg(QFileInfo(path).fileName()),
                          QStringLiteral("Do you want to replace it?")),
                      u"OK");
    });

    AppWindows& seam = appWindows();
    seam.mainWindow = []() -> QWidget* { return LedgerWindow::existing(); };
    seam.hiddenMainWindow = [] { LedgerWindow::hidden(); };
    seam.showSplash = [] { AboutWindow::instance()->showSplash(); };
    seam.openBook = [](const QString& nativePath) { handOver(HandOver::Open, nativePath); };
    seam.openDocument = [](const QString& nativePath) { handOver(HandOver::Drop, nativePath); };
    seam.newBook = [] { handOver(HandOver::New); };
    seam.hideChart = [] { Chart::instance()->hide(); };
    seam.chartHas = chartHas;
    seam.aboutBox = aboutBox;
    seam.helpWindow = [] { showInFront(HelpWindow::instance()); };
    seam.chartBuilder = [] { NewFile::instance()->show(); };
    seam.preferences = [] { Defaults::instance()->Show(); };
    seam.calendar = [] { Calendar::instance()->ShowModal(); };
    seam.notice = [](const QString& line1, const QString& line2) { showNotice(line1, line2); };
    seam.addressNotice = [](const QString& line1, const QString& address) {
        showAddressNotice(line1, address);
    };
    seam.cannotBeOpened = [](const QString& shownPath) { tellCannotBeOpened(shownPath); };
}
