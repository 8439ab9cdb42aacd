/*
 * Gives report windows their shared buttons, menu commands, backdrop, export and layout.
 * addReportCommands makes the two buttons and ties them to the same callbacks as the menu, and
 * layoutReportWindow later places those buttons around the list. The heights in
 * paintReportBackdrop and layoutReportWindow belong together and must be changed together.
 */
#include "reports/ReportCommands.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Platform.h"
#include "app/TextFile.h"
#include "app/Window.h"
#include "reports/QueryDialog.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QPushButton>

ReportButtons addReportCommands(KWindow* window, QRect exportPlace, QRect printPlace,
                                std::function<void()> exportReport, std::function<void()> printReport,
                                std::function<bool()> copy) {
    const ReportButtons buttons{
        form::bevel(window->content(), "ExportButton", exportPlace, QStringLiteral("Export...")),
        form::bevel(window->content(), "PrintButton", printPlace, QStringLiteral("Print..."))};
    for (QPushButton* b : {buttons.exportButton, buttons.printButton}) {
        QFont f = b->font();
        // Scales whatever size the button has: 13 points become 11.05.
        f.setPointSizeF(f.pointSizeF() * 0.85);
        b->setFont(f);
    }
    // The window is the context of both connections, so they end when it is destroyed.
    QObject::connect(buttons.exportButton, &QPushButton::clicked, window, exportReport);
    QObject::connect(buttons.printButton, &QPushButton::clicked, window, printReport);
    // Each handler keeps its own copy of the callback, so whatever the callback captures must live
    // as long as the window can answer the command.
    window->addMenuHandler(QStringLiteral("FilePrint"), [printReport] {
        printReport();
        return true;
    });
    window->addMenuHandler(QStringLiteral("FilePageSetup"), [] {
        App::instance()->PgSetup();
        return true;
    });
    window->addMenuHandler(QStringLiteral("FileExport"), [exportReport] {
        exportReport();
        return true;
    });
    window->addMenuHandler(QStringLiteral("FileClose"), [window] {
        window->close();
        return true;
    });
    // An empty function tests false, and then no handler for EditCopy is added.
    if (copy) window->addMenuHandler(QStringLiteral("EditCopy"), std::move(copy));
    return buttons;
}

void paintReportBackdrop(QWidget* content) {
    QPainter p(content);
    const bool dark = darkAppearance();
    const int w = content->width();
    const int h = content->height();
    p.fillRect(0, h - 25, w, 25, dark ? QColor(95, 103, 103) : QColor(178, 196, 194));
    p.fillRect(0, 0, w, 70, dark ? QColor(70, 83, 113) : QColor(214, 221, 229));
}

QString exportReportLines(QWidget* window, const QString& name, const QStringList& lines) {
    // A report's lines are a text file: a name chosen without ".txt" gets it.
    const QString path = Platform::chooseSaveFileWithSuffix(window, QStringLiteral("TEXT"),
                                                            fileSafeName(name), QStringLiteral("txt"));
    // Done before the path is looked at, so an open query dialog closes even when the user cancels
    // the save.
    if (QueryDialog* query = QueryDialog::existing()) query->close();
    if (path.isEmpty()) return QString();
    const QString error = writeTextLines(path, lines);
    if (!error.isEmpty()) {
        showNotice(QStringLiteral("The report could not be exported."), error);
        return QString();
    }
    return path;
}

// In a content of 600 by 400 with small captions, Print is 60 wide at 520, 378 and Export at 448,
// 378. The list then runs from 70 to 375, exactly between the 70-point band at the top and the
// 25-point band at the bottom. Larger texts or buttons shrink the list instead of overlapping it.
void layoutReportWindow(QWidget* content, ReportTitleLine first, ReportTitleLine second,
                        const ReportButtons& buttons, QWidget* list) {
    const QSize s = content->size();
    for (const ReportTitleLine& line : {first, second})
        line.label->resize(std::max(line.formWidth, line.label->sizeHint().width()),
                           std::max(20, line.label->sizeHint().height()));
    // Needs the first label's new height, so the resizing comes first. A first line at 20 that is
    // 24 high puts the second at 48; 40 is the least.
    second.label->move(second.label->x(), std::max(40, first.label->y() + first.label->height() + 4));
    QPushButton* exportButton = buttons.exportButton;
    QPushButton* printButton = buttons.printButton;
    const int buttonHeight = std::max(18, exportButton->sizeHint().height());
    const int print = std::max(60, printButton->sizeHint().width());
    const int exportWidth = std::max(60, exportButton->sizeHint().width());
    printButton->setGeometry(s.width() - 20 - print, s.height() - buttonHeight - 4, print, buttonHeight);
    exportButton->setGeometry(printButton->x() - 12 - exportWidth, printButton->y(), exportWidth,
                              buttonHeight);
    const int top = std::max(70, second.label->y() + second.label->height() + 6);
    // In a window too short for a list the height stops at 0 instead of going negative.
    list->setGeometry(0, top, s.width(), std::max(0, printButton->y() - 3 - top));
}
