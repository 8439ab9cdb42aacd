/*
 * Builds the frame that report windows share and keeps its buttons at the bottom right. A derived
 * window calls addButtons before placeButtons, which reads both button pointers. Each resize event
 * runs the derived class's layoutControls. The copy callback given to addButtons also decides
 * whether menuBarSelected enables EditCopy.
 */
#include "reports/StatementWindow.h"

#include "app/MenuBar.h"
#include "reports/Financials.h"
#include "reports/LogoCanvas.h"
#include "reports/ReportCommands.h"

#include <QAction>
#include <QPushButton>
#include <algorithm>

StatementWindow::StatementWindow(const QString& name, const QString& title) {
    setObjectName(name);
    setWindowTitle(title);
    installMenuBar();
    resize(720, 400);
    setMinimumSize(600, 360);
    content()->installEventFilter(this);

    Canvas1 = new LogoCanvas(content());
    Canvas1->setGeometry(13, 13, 46, 46);
}

void StatementWindow::addButtons(const std::function<void()>& exportReport,
                                 const std::function<void()>& printReport,
                                 const std::function<bool()>& copy) {
    const ReportButtons buttons = addReportCommands(this, QRect(568, 378, 60, 18), QRect(640, 378, 60, 18),
                                                    exportReport, printReport, copy);
    ExportButton = buttons.exportButton;
    PrintButton = buttons.printButton;
    m_copies = bool(copy);
}

// Works from the right edge leftwards: in a content of 720 by 400, with captions needing no more
// than 60 by 18, Print lands at x 640 and Export at x 568, both at y 378, which are the places
// addButtons gives them.
void StatementWindow::placeButtons() {
    const QSize s = content()->size();
    const int buttonHeight = std::max(18, ExportButton->sizeHint().height());
    const int print = std::max(60, PrintButton->sizeHint().width());
    const int exportWidth = std::max(60, ExportButton->sizeHint().width());
    PrintButton->setGeometry(s.width() - 20 - print, s.height() - buttonHeight - 4, print, buttonHeight);
    // Print must be placed first, since Export takes its x and y from it.
    ExportButton->setGeometry(PrintButton->x() - 12 - exportWidth, PrintButton->y(), exportWidth,
                              buttonHeight);
}

void StatementWindow::resizeEvent(QResizeEvent* event) {
    KWindow::resizeEvent(event);
    layoutControls();
}

void StatementWindow::menuBarSelected(MainMenuBar& bar) {
    for (const char* name : {"FileClose", "FilePageSetup", "FilePrint"})
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(true);
    if (m_copies)
        if (QAction* a = bar.item(QStringLiteral("EditCopy"))) a->setEnabled(true);
}

void StatementWindow::closing() {
    enableSaveCommands();
}
